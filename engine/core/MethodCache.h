#pragma once

#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {

// One method name with its look-up remembered per class, so that calling the same name on many
// objects (group calls, listener protocols) costs a pointer compare instead of a hash find.
class MethodCache {
public:
    explicit MethodCache(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // The method of the object's class, or nullptr when it has none.
    const MethodTable::Method* find(const Object& object) { return resolve(object).method; }
    // Its result-less direct call (see MethodTable::Invoker), empty when the class lacks the method.
    MethodTable::Invoker find_invoker(const Object& object) { return resolve(object).invoker; }

    struct Entry {
        const MethodTable* table;
        const MethodTable::Method* method;
        MethodTable::Invoker invoker;
    };
    // Both look-ups of the object's class at once.
    const Entry& resolve(const Object& object) { return resolve(object.method_table()); }
    // The same for a class's table that the caller already holds.
    const Entry& resolve(const MethodTable& class_table) {
        const MethodTable* table = &class_table;
        for (const Entry& e : entries_)
            if (e.table == table)
                return e;
        entries_.push_back({table, table->find(name_), table->find_invoker(name_)});
        return entries_.back();
    }

    // Calls the method on the object; false when its class lacks it.
    bool call(Object& object, const Array& args, Variant* result = nullptr) {
        const MethodTable::Method* m = find(object);
        if (!m)
            return false;
        if (result)
            *result = (*m)(object, args);
        else
            (*m)(object, args);
        return true;
    }

private:
    std::string name_;
    std::vector<Entry> entries_;
};

} // namespace eng
