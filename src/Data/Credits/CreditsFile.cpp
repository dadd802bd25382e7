/*
 * Reads the credits list and turns each sound entry into a Component::Data. A fault of the whole
 * file ends the load with one error, while a fault in a work adds errors and skips just that work.
 * The checks run in a fixed order, from the shape of the entry through its required texts, type
 * and links to the uniqueness of its name, and later ones rely on earlier ones having passed.
 */
#include "Data/Credits/CreditsFile.h"

#include "engine/io/YamlFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace {

constexpr const char* TYPES[] = {"Music", "Sound", "Picture", "SoundFont", "Font", "Code"};
constexpr const char* FIELDS[] = {"name",        "title",       "type",    "author",
                                  "author_page", "source_page", "license", "alternative_license_page",
                                  "generator"};

// A field's text; "" when the work leaves it out.
std::string field_of(const YAML::Node& item, const char* key) {
    // Walks the pairs in file order, so the first of two equal keys gives the value.
    for (const auto& field : item)
        if (eng::YamlFile::text(field.first) == key)
            return eng::YamlFile::text(field.second);
    return {};
}

bool is_link(const std::string& text) {
    return text.starts_with("http://") || text.starts_with("https://");
}

} // namespace

CreditsFile::Result CreditsFile::load(const std::string& path) {
    Result result;
    YAML::Node root;
    int line = 0;
    std::string error;
    if (!eng::YamlFile::load(path, root, line, error)) {
        result.errors.push_back(fmt::format("{}:{}: {}", path, line, error));
        return result;
    }
    if (!root.IsSequence()) {
        result.errors.push_back(
            fmt::format("{}:{}: the credits are a list of works", path, eng::YamlFile::line(root)));
        return result;
    }
    std::set<std::string> names;
    for (const YAML::Node& item : root) {
        // Faults in a field are also reported at the line of the work they belong to.
        const int at = eng::YamlFile::line(item);
        auto fault = [&](const std::string& why) {
            result.errors.push_back(fmt::format("{}:{}: {}", path, at, why));
        };
        if (!item.IsMap()) {
            fault("a work is a map of its fields");
            continue;
        }
        bool good = true;
        // The loop goes on after a bad field, so one load reports all the bad fields of a work.
        for (const auto& field : item) {
            const std::string key = eng::YamlFile::text(field.first);
            if (std::find_if(std::begin(FIELDS), std::end(FIELDS), [&](const char* f) { return key == f; }) ==
                std::end(FIELDS)) {
                fault(fmt::format("unknown field '{}'", key));
                good = false;
            } else if (!field.second.IsScalar()) {
                fault(fmt::format("'{}' is a text", key));
                good = false;
            }
        }
        if (!good)
            continue;
        // The values are positional and must follow the order in which Component::Data declares
        // its fields.
        Component::Data work{field_of(item, "name"),        field_of(item, "title"),
                             field_of(item, "type"),        field_of(item, "author"),
                             field_of(item, "author_page"), field_of(item, "source_page"),
                             field_of(item, "license"),     field_of(item, "alternative_license_page"),
                             field_of(item, "generator")};
        // The type is not tested here: a missing one is "" and fails the next check.
        if (work.name.empty() || work.title.empty() || work.author.empty() || work.license.empty()) {
            fault("a work needs its name, title, author and license");
            continue;
        }
        if (std::find_if(std::begin(TYPES), std::end(TYPES), [&](const char* t) { return work.type == t; }) ==
            std::end(TYPES)) {
            fault(
                fmt::format("type '{}' is none of Music, Sound, Picture, SoundFont, Font, Code", work.type));
            continue;
        }
        // Only web pages open in the browser: anything else would be a command or a file.
        bool links = true;
        // Pairs each field name with a pointer into work, so no text is copied. Empty links are
        // allowed.
        for (const auto& [field, value] :
             {std::pair{"author_page", &work.author_page}, std::pair{"source_page", &work.source_page},
              std::pair{"alternative_license_page", &work.alternative_license_page}})
            if (!value->empty() && !is_link(*value)) {
                fault(fmt::format("{} must be an http or https link, not '{}'", field, *value));
                links = false;
            }
        if (!links)
            continue;
        // Names are recorded only for works that passed the other checks. If the first "rain" has
        // a bad type and the second is good, the second is kept and not called a duplicate.
        if (!names.insert(work.name).second) {
            fault(fmt::format("the name '{}' is credited twice", work.name));
            continue;
        }
        result.works.push_back(std::move(work));
    }
    return result;
}
