/*
 * Keeps speaker entries in a vector searched from the front, and fills it from a YAML map of actor
 * keys to colours. Each change draws a new stamp from one process-wide counter, by which readers
 * notice that what they cached is out of date.
 */
#include "StoryMachine/SpeakersData.h"

#include "engine/core/Console.h"
#include "engine/io/YamlFile.h"

#include <atomic>

uint64_t SpeakersData::next_stamp() {
    // Shared by all tables, so that no two draw the same stamp. The first one given out is 1,
    // which leaves 0 free to mean "no table".
    static std::atomic<uint64_t> stamps{0};
    return ++stamps;
}

void SpeakersData::add_speaker(Speaker speaker) {
    stamp_ = next_stamp();
    for (Speaker& s : speakers_)
        if (s.actor == speaker.actor) {
            s = std::move(speaker);
            return;
        }
    // Growing may move the entries: a pointer from get_speaker holds only until the next
    // add_speaker.
    speakers_.push_back(std::move(speaker));
}

const Speaker* SpeakersData::get_speaker(std::string_view actor) const {
    for (const Speaker& s : speakers_)
        if (s.actor == actor)
            return &s;
    return nullptr;
}

bool SpeakersData::load(const std::string& path, std::vector<Fault>* faults) {
    auto fail = [&](int line, std::string message) {
        if (faults)
            faults->push_back({line, std::move(message)});
        else
            eng::Console::printf_error("{}:{}: {}", path, line, message);
        return false;
    };
    YAML::Node root;
    int line = 0;
    std::string error;
    if (!eng::YamlFile::load(path, root, line, error))
        return fail(line, error);
    // An empty file is a valid one without entries.
    if (root.IsNull())
        return true;
    if (!root.IsMap())
        return fail(eng::YamlFile::line(root), "the speakers are a map of actor keys to colours");
    bool ok = true;
    for (const auto& entry : root) {
        const std::string actor = entry.first.IsScalar() ? entry.first.as<std::string>() : std::string();
        eng::Color color;
        if (actor.empty())
            ok = fail(eng::YamlFile::line(entry.first), "a speaker needs an actor key");
        else if (!entry.second.IsScalar() || !eng::Color::from_html(entry.second.as<std::string>(), color))
            ok = fail(eng::YamlFile::line(entry.second),
                      fmt::format("the colour of '{}' is \"#rrggbb\" or \"#rrggbbaa\"", actor));
        else
            add_speaker(Speaker(actor, color));
    }
    return ok;
}
