#pragma once

#include "SimLogic/SimGame/SimManager.h"
#include "engine/core/Signal.h"

#include <string>

class Character;

// The simulation's copy of the main character's name (the story text uses the story runner's own).
class MC : public SimManager {
    ENG_CLASS(MC, SimManager)
public:
    std::string mc_path;
    Character* mc = nullptr;
    std::string mc_name = "MC";

    eng::Signal<const std::string&> mc_name_changed;

    MC() : SimManager("MC", RESET_AND_SERIALIZE) {}
    static void bind_methods(eng::MethodTable& t);

    void change_name(const std::string& new_name);

    void reset() override { mc_name.clear(); }
    eng::Dictionary serialize() const override { return eng::Dictionary{{"mc_name", mc_name}}; }
    void deserialize(const eng::Dictionary& data) override;

protected:
    void on_ready() override;
};
