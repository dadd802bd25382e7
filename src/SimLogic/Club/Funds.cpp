#include "SimLogic/Club/Funds.h"

void Funds::bind_methods(eng::MethodTable& t) {
    t.bind("has_funds", &Funds::has_funds);
    t.bind("add_funds", &Funds::add_funds);
    t.bind("use_funds", &Funds::use_funds);
}

bool Funds::add_funds(int64_t value) {
    funds += value;
    funds_changed.emit(value);
    return true;
}

bool Funds::use_funds(int64_t value) {
    funds -= value;
    funds_changed.emit(-value);
    return true;
}
