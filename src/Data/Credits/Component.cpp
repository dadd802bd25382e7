/*
 * Builds the link button of a credited work and chooses its licence page by exact comparison of
 * the licence text.
 */
#include "Data/Credits/Component.h"

#include <utility>

namespace {

constexpr std::pair<const char*, const char*> LICENSE_PAGES[] = {
    {"CC BY-ND 3.0", "https://creativecommons.org/licenses/by-nd/3.0/"},
    {"CC BY-NC-SA 3.0", "https://creativecommons.org/licenses/by-nc-sa/3.0/"},
    {"CC BY 4.0", "https://creativecommons.org/licenses/by/4.0/"},
    {"PIXABAY LICENSE CERTIFICATE", "https://pixabay.com/service/license-summary/"},
};

} // namespace

// The base is initialised first, so it reads the name and title before data is moved from.
Component::Component(Data data) : LinkButton(data.name, data.title), data_(std::move(data)) {
    set_focus_mode(FocusMode::ALL);
}

std::string Component::license_link(const Data& data) {
    // "CC BY 4.0" matches; "cc by 4.0" falls through to the alternative page.
    for (const auto& [license, page] : LICENSE_PAGES)
        if (data.license == license)
            return page;
    if (data.license == "See Source Page")
        return data.source_page;
    if (data.license == "Own work")
        return {};
    return data.alternative_license_page;
}
