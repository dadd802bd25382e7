/*
 * Changes the balance and reports the signed amount asked for.
 */
#include "SimLogic/Club/Funds.h"

#include "Global/Utils/G.h"

void Funds::bind_methods(eng::MethodTable& t) {
    t.bind<&Funds::has_funds>("has_funds");
    t.bind<&Funds::add_funds>("add_funds");
    t.bind<&Funds::use_funds>("use_funds");
}

bool Funds::add_funds(int64_t value) {
    funds = G::add_sat(funds, value);
    funds_changed.emit(value);
    return true;
}

bool Funds::use_funds(int64_t value) {
    funds = G::sub_sat(funds, value);
    // Subtracting from 0 through the helper avoids a plain minus, which overflows for the lowest
    // int64_t.
    funds_changed.emit(G::sub_sat(0, value));
    return true;
}
