/*
 * Evaluates the input as a check expression, first with a table that answers by simple length
 * rules and then with no table at all.
 */
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFFunctionTable.h"

#include "engine/core/Console.h"

#include <cstddef>
#include <cstdint>

namespace {

class AnyTable : public FFFunctionTable {
public:
    // Names of odd length exist, so "abc" is found and "ab" is not: inputs can reach both
    // outcomes.
    bool has_function(std::string_view name) const override { return name.size() % 2 == 1; }
    bool call(std::string_view, const eng::Array& args, eng::Variant& result, std::string&) override {
        // An even number of arguments, none included, gives true and an odd number gives false.
        result = args.size() % 2 == 0;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Console::set_quiet(true);
    FFCheck check;
    check.expression = std::string_view(reinterpret_cast<const char*>(data), size);
    check.init();
    AnyTable table;
    check.eval(&table);
    check.eval(nullptr);
    return 0;
}
