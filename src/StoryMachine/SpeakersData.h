#pragma once

#include "StoryMachine/Speaker.h"

#include "engine/core/Node.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The speaker table: one Speaker entry per actor key. The runner uses the first member of the group
// "speakers_data", which this node joins when it enters the tree.
class SpeakersData : public eng::Node {
    ENG_CLASS(SpeakersData, eng::Node)
public:
    static constexpr const char* GROUP = "speakers_data";
    // The content's speakers file, at the resource root.
    static constexpr const char* FILE_NAME = "speakers.yaml";

    SpeakersData() : eng::Node("SpeakersData"), stamp_(next_stamp()) {}

    // Replaces an entry of the same actor in its place.
    void add_speaker(Speaker speaker);
    struct Fault {
        int line = 0;
        std::string message;
    };
    // Adds the entries of a speakers file, a map of actor keys to colours ("#rrggbb"); a fault is a
    // console line "file:line: message" (or goes into faults when given) and false; the good entries
    // are kept.
    bool load(const std::string& path, std::vector<Fault>* faults = nullptr);
    const Speaker* get_speaker(std::string_view actor) const;
    const std::vector<Speaker>& get_speakers() const { return speakers_; }
    // Changes with every entry added or replaced, and differs between tables, so that a reader may keep
    // what it made of the entries while it stays.
    uint64_t get_stamp() const { return stamp_; }

protected:
    void on_enter_tree() override { add_to_group(GROUP); }

private:
    static uint64_t next_stamp();

    std::vector<Speaker> speakers_;
    uint64_t stamp_;
};
