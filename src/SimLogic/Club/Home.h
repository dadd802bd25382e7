#pragma once

#include "SimLogic/SimGame/SimManager.h"

#include <string>

// Which home view the map opens next.
class Home : public SimManager {
    ENG_CLASS(Home, SimManager)
public:
    static constexpr const char* DEFAULT_HOME = "MCRoom";

    std::string next_home = DEFAULT_HOME;

    Home() : SimManager("Home", RESET_AND_SERIALIZE) {}
    static void bind_methods(eng::MethodTable& t);

    // The scene of `next_home` under the resource root; "" for an unknown key.
    std::string get_next_home_path() const;

    void reset() override { next_home = DEFAULT_HOME; }
    eng::Dictionary serialize() const override { return eng::Dictionary{{"next_home", next_home}}; }
    void deserialize(const eng::Dictionary& data) override;
};
