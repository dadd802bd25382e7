#pragma once

#include "engine/ui/LinkButton.h"

#include <string>

// One credited work on the about page: a link button showing the work's title, named after the name
// the music service knows the work by, with its author and licence.
class Component : public eng::LinkButton {
    ENG_CLASS(Component, eng::LinkButton)
public:
    struct Data {
        std::string name;
        std::string title;
        // "Music", "Sound", "Picture", "SoundFont", "Font" or "Code".
        std::string type;
        std::string author;
        std::string author_page;
        std::string source_page;
        std::string license;
        std::string alternative_license_page;
        // How the build makes the work from its source (our own works).
        std::string generator;
    };

    explicit Component(Data data);

    // The licence's page: Creative Commons' for the three CC options, the stock-media site's for its
    // certificate, source_page for "See Source Page", alternative_license_page for any other licence;
    // "" for our own works, whose source is the repository.
    static std::string license_link(const Data& data);
    std::string get_license_link() const { return license_link(data_); }
    const Data& get_data() const { return data_; }
    const std::string& get_type() const { return data_.type; }

private:
    Data data_;
};
