/*
 * Keeps a folder's list of save entries in step with the disk. The directory must be set first,
 * since rebuild() creates it, lists it, matches the files against the entries it already holds,
 * sorts them and reports their paths to the save manager. Success and failure alike end with
 * rebuilded, so listeners must not take it as a sign of success.
 */
#include "Global/SaveManager/FileSystemView/DirControl.h"

#include "Global/SaveManager/SaveManager.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <filesystem>

DirControl::DirControl(std::string name, Save& save) : Node(std::move(name)), save_(save) {}

void DirControl::set_dir(std::string new_dir) {
    dir = std::move(new_dir);
    dir_name_ = eng::Files::file_name(dir);
}

bool DirControl::rebuild() {
    // A folder that cannot be created is hidden as a whole; one that exists but cannot be listed
    // stays visible and empty.
    if (eng::Files::make_dirs(dir) != eng::OK) {
        hidden_ = true;
        buttons_.clear();
        rebuilded.emit();
        return false;
    }
    hidden_ = false;
    std::vector<std::string> files, dirs;
    if (eng::Files::list_dir(dir, files, dirs) != eng::OK) {
        eng::Console::printf_error("Could not list contents of: {}", dir);
        buttons_.clear();
        rebuilded.emit();
        return false;
    }
    const std::string suffix = std::string(".") + Save::SAVE_EXT;
    std::vector<std::unique_ptr<SavedGameButton>> next;
    for (const std::string& name : files) {
        if (name.starts_with(".") || !name.ends_with(suffix))
            continue;
        const std::string path = eng::Files::join(dir, name);
        // Nanoseconds: two saves in one second still sort newest first.
        std::error_code ec;
        // If the time cannot be read, last_write_time returns the minimum time, so that file sorts
        // last.
        const int64_t modified = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
        auto same = std::find_if(buttons_.begin(), buttons_.end(), [&](const auto& b) {
            return b && b->get_fn() == path && b->get_modified() == modified;
        });
        // Path and time must both match, so an overwritten file gets a fresh entry. Moving an
        // entry out leaves a null in buttons_, which is why the search tests b first.
        next.push_back(same != buttons_.end() ? std::move(*same)
                                              : std::make_unique<SavedGameButton>(path, modified));
    }
    std::stable_sort(next.begin(), next.end(), [](const auto& a, const auto& b) {
        if (a->get_modified() != b->get_modified())
            return a->get_modified() > b->get_modified();
        // Equal times fall back to the path, descending, so the order does not depend on the
        // directory listing.
        return a->get_fn() > b->get_fn();
    });
    for (const auto& button : next)
        save_.report_save(button->get_fn());
    buttons_ = std::move(next);
    rebuilded.emit();
    return true;
}
