#pragma once

#include "engine/core/Node.h"

#include <string>
#include <utility>
#include <vector>

class Sim;
class SimNode;

// Turns changes of the simulation into short on-screen messages: a translated key whose named
// placeholders ("{value}") are filled after translation.
class Notification : public eng::Node {
    ENG_CLASS(Notification, eng::Node)
public:
    Notification() { set_name("Notification"); }

protected:
    void on_ready() override;

private:
    using Fields = std::vector<std::pair<std::string, std::string>>;
    void send(const std::string& key, const Fields& fields = {});
    // The translated display name of a node; "" for none.
    std::string name_of(const SimNode* node) const;
    std::string value_name(const std::string& var_name) const;

    Sim* sim_ = nullptr;
};
