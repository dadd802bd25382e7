#pragma once

#include "Global/SaveManager/FileSystemView/SavedGameButton.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

class Save;

// One folder of saves in the browser: its .lntsav files, newest first. A rebuild reads the folder
// again and keeps the entries (and what was read of them) of files that did not change, so a
// rebuild after a save reads only the new file. The folder's name is shown, not edited: the save
// manager loads only from its three folders, so a renamed folder or a sub-folder would list saves that
// cannot load.
class DirControl : public eng::Node {
    ENG_CLASS(DirControl, eng::Node)
public:
    DirControl(std::string name, Save& save);

    void set_dir(std::string dir);
    const std::string& get_dir() const { return dir; }
    // Reads the folder again; false (the list emptied, the error logged) when it cannot be listed.
    bool rebuild();
    const std::vector<std::unique_ptr<SavedGameButton>>& get_saved_game_buttons() const { return buttons_; }
    const std::string& get_dir_name() const { return dir_name_; }
    bool is_hidden() const { return hidden_; }

    std::string dir;
    bool can_create_folder = false;
    bool can_remove = false;
    bool can_new_save = true;
    bool can_rename = false;

    eng::Signal<> rebuilded;
    eng::Signal<> removed;

private:
    Save& save_;
    std::vector<std::unique_ptr<SavedGameButton>> buttons_;
    std::string dir_name_;
    bool hidden_ = false;
};
