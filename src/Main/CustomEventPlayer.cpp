/*
 * Plays the one story that a specifier file asks for. Once the start-up entry is done, play reads
 * the specifier, prepares the story screen, the language and the replay flag, and only then starts
 * the story. A specifier or script that does not read ends in a console line, and started_ tells
 * whether the story began.
 */
#include "Main/CustomEventPlayer.h"

#include "Global/GameSettings/GameSettings.h"
#include "Main/Main.h"
#include "Main/MainEntry.h"
#include "Main/VN.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/io/IniFile.h"

#include <filesystem>

CustomEventPlayer::CustomEventPlayer(std::string specifier_path, Main& main, MainEntry& entry, Story& story,
                                     GameSettings& settings)
    : Node("CustomEventPlayer"), path_(std::move(specifier_path)), main_(main), entry_(entry), story_(story),
      settings_(settings) {}

// The fields are stored in out before the check for a story, so they are there even when that
// check returns false.
bool CustomEventPlayer::read(const std::string& path, Specifier& out, std::string& error) {
    eng::IniFile file;
    if (file.load(path) != eng::OK) {
        error = file.get_error_message().empty() ? path + ": cannot read the specifier"
                                                 : file.get_error_message();
        return false;
    }
    const auto field = [&](const char* key) { return file.get_value(SECTION, key, "").as_string(); };
    out = {field("locale"), field("event"), field("named_event")};
    if (out.named_event.empty() && out.event.empty()) {
        error = path + ": the specifier names no story: give [CustomEvent] named_event or event";
        return false;
    }
    // An empty event stays empty, as joining it would make it the specifier's folder. With the
    // specifier /a/b/run.ini, the event x/y.yaml becomes /a/b/x/y.yaml.
    if (!out.event.empty() && !std::filesystem::path(out.event).is_absolute())
        out.event = eng::Files::join(eng::Files::parent_dir(path), out.event);
    return true;
}

// The entry may be done before this node is ready, and waiting for its finished signal would then
// be in vain, so is_done is asked first.
void CustomEventPlayer::on_ready() {
    // After the start-up sequence: the main menu under the story, as New Game leaves it.
    if (entry_.is_done())
        play();
    else
        connect(
            entry_.finished, [this] { play(); }, true);
}

void CustomEventPlayer::play() {
    Specifier request;
    std::string error;
    if (!read(path_, request, error)) {
        eng::Console::printf_error("[CustomEvent] {}", error);
        return;
    }
    main_.vn->instance();
    if (!request.locale.empty())
        settings_.set_setting("Locale", request.locale);
    main_.set_flag(Main::IS_REPLAY_MODE, true);
    // named_event wins when both are given, and event is then not loaded.
    if (!request.named_event.empty()) {
        eng::Console::print("* start named event " + request.named_event);
        started_ = story_.start_from_event_name(request.named_event);
        return;
    }
    std::unique_ptr<FFEvent> tree = StoryLoader::load_file(request.event);
    if (!tree) {
        eng::Console::printf_error("[CustomEvent] {}: the event does not load", request.event);
        return;
    }
    eng::Console::print("* start anonymous event " + request.event);
    started_ = story_.start_from_event(std::shared_ptr<FFEvent>(std::move(tree)), true);
}
