#include "StoryMachine/SpeakersData.h"

#include "engine/core/Console.h"
#include "engine/io/YamlFile.h"

#include <atomic>

uint64_t SpeakersData::next_stamp() {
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
    speakers_.push_back(std::move(speaker));
}

const Speaker* SpeakersData::get_speaker(std::string_view actor) const {
    for (const Speaker& s : speakers_)
        if (s.actor == actor)
            return &s;
    return nullptr;
}

bool SpeakersData::load(const std::string& path) {
    YAML::Node root;
    if (!eng::YamlFile::load(path, root))
        return false;
    if (root.IsNull())
        return true;
    if (!root.IsMap()) {
        eng::Console::printf_error("{}:{}: the speakers are a map of actor keys to colours", path,
                                   eng::YamlFile::line(root));
        return false;
    }
    bool ok = true;
    for (const auto& entry : root) {
        const std::string actor = entry.first.IsScalar() ? entry.first.as<std::string>() : std::string();
        eng::Color color;
        if (actor.empty()) {
            eng::Console::printf_error("{}:{}: a speaker needs an actor key", path,
                                       eng::YamlFile::line(entry.first));
            ok = false;
        } else if (!entry.second.IsScalar() ||
                   !eng::Color::from_html(entry.second.as<std::string>(), color)) {
            eng::Console::printf_error("{}:{}: the colour of '{}' is \"#rrggbb\" or \"#rrggbbaa\"", path,
                                       eng::YamlFile::line(entry.second), actor);
            ok = false;
        } else {
            add_speaker(Speaker(actor, color));
        }
    }
    return ok;
}
