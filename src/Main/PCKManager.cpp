/*
 * Answers each request to load a pack with a console message and false.
 */
#include "Main/PCKManager.h"

#include "engine/core/Console.h"

void PCKManager::bind_methods(eng::MethodTable& t) {
    t.bind<&PCKManager::load_pck>("load_pck");
}

bool PCKManager::load_pck(const std::string& file, bool /*replace_files*/) {
    eng::Console::print(file + " failed to load.");
    return false;
}
