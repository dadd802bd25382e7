/*
 * Migrates in two steps that share the story's event path: before() edits the save's own data,
 * while after() reads the save and acts on the events in the scene tree.
 */
#include "Global/SaveManager/Fix300.h"

#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"

using namespace eng;

namespace {

std::string current_event_path(const IniFile& save) {
    return save.get_value("Story", "current_event_path", "").to_string();
}

} // namespace

void Fix300::before(IniFile& save) {
    save.set_value("Main", "current_screen", current_event_path(save).empty() ? "Map" : "VN");
}

void Fix300::after(SceneTree& tree, const IniFile& save) {
    // The story names its event by path ("stories/en_US/Episode/d1_1.flfl"); the event node by name.
    const std::string current = Files::base_name(current_event_path(save));
    for (Node* event : tree.get_nodes_in_group("Event")) {
        const std::string& name = event->get_name();
        // A missing section or playing key defaults to false, so events that the save does not
        // mention are left alone.
        if (name != current && save.get_value(name, "playing", false).truthy())
            event->call("reset");
    }
}
