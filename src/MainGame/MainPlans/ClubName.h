#pragma once

#include "engine/ui/Label.h"

class Club;

// The club's name, following its renames.
class ClubName : public eng::Label {
    ENG_CLASS(ClubName, eng::Label)
public:
    explicit ClubName(Club& club);

protected:
    void on_visibility_changed() override;

private:
    Club& club_;
};
