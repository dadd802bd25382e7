/*
 * Spends and refills action points, reporting each change with its sign. The value is stored
 * before the signals go out, so listeners read the new amount. Resetting and loading send no
 * signal.
 */
#include "SimLogic/Club/AP.h"

#include "Global/Utils/G.h"
#include "engine/core/Console.h"

void AP::bind_methods(eng::MethodTable& t) {
    t.bind<&AP::consume_ap>("consume_ap");
    t.bind<&AP::refill_ap>("refill_ap");
}

bool AP::consume_ap(int64_t value) {
    if (value < 0) {
        eng::Console::print_error("negative ap comsuming");
        return false;
    }
    if (value > ap) {
        eng::Console::print_error("not enough ap to consume");
        return false;
    }
    ap -= value;
    // A listener that refills here sends its own change first, and the spending is reported after
    // it.
    if (ap == 0)
        ap_exhausted.emit();
    ap_changed.emit(-value);
    return true;
}

void AP::refill_ap() {
    const int64_t old = ap;
    ap = max_ap;
    ap_refilled.emit();
    // The real difference: 2 when refilling from 0 to 2, and 0 when already full.
    ap_changed.emit(G::sub_sat(ap, old));
}

void AP::reset() {
    max_ap = DEFAULT_MAX_AP;
    ap = max_ap;
}

eng::Dictionary AP::serialize() const {
    return eng::Dictionary{{"max_ap", max_ap}, {"ap", ap}};
}

void AP::deserialize(const eng::Dictionary& data) {
    max_ap = data.get("max_ap", max_ap).as_int(max_ap);
    ap = data.get("ap", ap).as_int(ap);
}
