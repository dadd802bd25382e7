#pragma once

#include "engine/ui/Popup.h"

#include <string>

namespace eng {
class Button;
class Label;
} // namespace eng
class Persistent;
class Sim;

// The unlock-all dialog: untitled and centred, it asks before every event counts as seen (so the whole
// gallery opens). Unlocking first keeps the record it replaces (the events seen until then) in the store,
// so Restore in the same dialog, in this run or a later one, puts the player's own record back.
class UnlockAll : public eng::Popup {
    ENG_CLASS(UnlockAll, eng::Popup)
public:
    static constexpr const char* SECTION = "UnlockAll";
    static constexpr const char* KEY = "seen_before";
    static constexpr const char* QUESTION = "UNLOCK_ALL_CONFIRM";

    UnlockAll(Sim* sim, Persistent* store);

    void ask();
    // Keeps the record (unless one is kept already: a second unlock must not keep the unlocked one)
    // and marks every event seen.
    void unlock();
    // Every event not in the kept record counts as unseen again; the kept record goes.
    void restore();
    bool has_kept_record() const;

    eng::Button* get_unlock_button() const { return unlock_; }
    eng::Button* get_restore_button() const { return restore_; }
    eng::Button* get_cancel_button() const { return cancel_; }

private:
    void update_buttons();

    Sim* sim_;
    Persistent* store_;
    eng::Label* question_;
    eng::Button* unlock_;
    eng::Button* restore_;
    eng::Button* cancel_;
};
