#include "Main/PersistentFix.h"

#include "engine/core/Console.h"

// This version has no migrations; later ones read and rewrite store_ here.
void PersistentFix::fix() {
    eng::Console::print("[Fixer] Fixing data.");
}
