#pragma once

#include "engine/core/Variant.h"

#include <string>
#include <string_view>

// The precondition functions that story checks may call, by name. The simulation provides one.
class FFFunctionTable {
public:
    virtual ~FFFunctionTable() = default;
    virtual bool has_function(std::string_view name) const = 0;
    // Calls the function; false with a message in error when the call cannot be made (wrong arguments).
    virtual bool call(std::string_view name, const eng::Array& args, eng::Variant& result,
                      std::string& error) = 0;
};
