/*
 * Takes edited content files into the running game. Changed paths come from the watcher, polled
 * each frame, or from the reload key, and reload_paths() sorts them by folder and extension; a
 * story that fails when asked for goes straight to reload_story(). The reload methods end a failed
 * read in report(), which puts the path in broken_ and the mistake on the overlay, and a good one
 * by clearing both. reload_now() reads broken_ again, so its paths must stay relative to the
 * resource root.
 */
#include "Main/LiveReload.h"

#include "Data/MediaCache/MediaCache.h"
#include "Main/LoadRefresh.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Content/SimContentReload.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryLoader.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/TextTrim.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/LineEdit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr std::string_view BLANKS = " \t\r";

bool starts_with(std::string_view s, std::string_view prefix) {
    // For a string shorter than the prefix, substr() returns what there is and the comparison
    // fails.
    return s.substr(0, prefix.size()) == prefix;
}

// stories/<locale>/<type>/<name>.flfl: its locale and name; false for anything else.
bool story_parts(const std::string& path, std::string& locale, std::string& name) {
    const std::filesystem::path p(path);
    // For stories/en/main/intro.flfl the iterator meets "stories", takes "en" as the locale, then
    // needs two more parts, "main" and the file. stories/en/intro.flfl fails at the second of
    // these. The locale may already be written when false is returned, so the outputs count only
    // on true.
    auto it = p.begin();
    if (p.extension() != std::string(".") + Story::EXTENSION || it == p.end() || *it != Story::STORIES_DIR)
        return false;
    if (++it == p.end())
        return false;
    locale = it->string();
    if (++it == p.end() || ++it == p.end())
        return false;
    name = p.stem().string();
    return true;
}

// The line's text as written (trimmed), "" when the file has no such line.
std::string line_of(const std::string& file, int line) {
    if (line <= 0)
        return {};
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n)
        if (n == line)
            return std::string(eng::TextTrim::trim(text, BLANKS));
    return {};
}

} // namespace

// The story and the translations are held by reference and sim as a bare pointer, so they must
// outlive this node. A null sim makes reload_city() do nothing.
LiveReload::LiveReload(Options options, Story& story, eng::TranslationServer& translations, Sim* sim)
    : eng::Node("LiveReload"), options_(std::move(options)), story_(story), translations_(translations),
      sim_(sim) {
    overlay_ = create_child<ErrorOverlay>();
    overlay_->reload_requested.connect([this] { reload_now(); });
}

LiveReload::~LiveReload() = default;

bool LiveReload::is_source_folder(const std::string& resource_root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string extension = std::string(".") + Story::EXTENSION;
    // The error_code overloads report trouble without throwing: a missing stories folder sets ec,
    // the loop does not run and the answer is false.
    for (auto it = fs::recursive_directory_iterator(fs::path(resource_root) / Story::STORIES_DIR, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        char head[FFStoredForm::MAGIC.size()] = {};
        in.read(head, sizeof head);
        // The first story file met decides for the whole folder. gcount() limits the view to the
        // bytes really read when the file is shorter than the magic.
        return !FFStoredForm::has_magic(std::string_view(head, static_cast<size_t>(in.gcount())));
    }
    return false;
}

void LiveReload::on_ready() {
    set_process(true);
    set_process_input(true);
    // A story that does not load when it is asked for shows its mistake as a saved one does.
    connect(story_.event_unavailable, [this](const std::string& name) {
        const std::string file = story_.find_story_file(name);
        // The closing slash keeps a sibling folder out: with root /game/res, /game/res-old/x does
        // not match, while /game/res/stories/en/a/b.flfl is cut to stories/en/a/b.flfl.
        const std::string prefix = options_.resource_root + "/";
        if (starts_with(file, prefix))
            reload_story(file.substr(prefix.size()));
    });
    set_watching(options_.watch);
}

void LiveReload::set_watching(bool watching) {
    options_.watch = watching;
    if (!watching) {
        watcher_.stop();
        return;
    }
    // Calling this again while already watching does not restart the watcher.
    if (!watcher_.is_watching() && watcher_.start(options_.resource_root, options_.watch_mode))
        eng::Console::printf("[Reload] watching {} ({})", options_.resource_root,
                             watcher_.uses_inotify() ? "inotify" : "polled");
}

void LiveReload::on_process(double) {
    if (!watcher_.is_watching())
        return;
    const std::vector<std::string> changed = watcher_.poll();
    if (!changed.empty())
        reload_paths(changed);
}

void LiveReload::on_input(eng::InputEvent& event) {
    // Echoes are dropped so that holding the key down reloads once.
    if (event.get_kind() != eng::InputEvent::Kind::KEY || !event.is_pressed() || event.is_echo())
        return;
    const bool key = event.is_action_pressed(ACTION) ||
                     (options_.debug_keys && event.get_key() == "F5" && event.get_modifiers() == 0);
    if (!key)
        return;
    // Typing a capital R into a name field is no reload.
    if (const eng::Gui* gui = eng::Gui::of(get_tree()))
        if (dynamic_cast<const eng::LineEdit*>(gui->get_focus_owner()))
            return;
    reload_now();
    event.set_handled();
}

std::string LiveReload::full_path(const std::string& path) const {
    return eng::Files::join(options_.resource_root, path);
}

void LiveReload::reload_paths(const std::vector<std::string>& paths) {
    // City and media changes are only noted in the loop, so ten changed city files in one poll
    // lead to one reload after it.
    bool city = false, media = false;
    for (const std::string& path : paths) {
        const std::string extension = eng::Files::extension(path);
        if (starts_with(path, std::string(Story::STORIES_DIR) + "/") && extension == Story::EXTENSION)
            reload_story(path);
        else if (starts_with(path, "localization/") && extension == "po")
            reload_catalogue(path);
        else if (path == SpeakersData::FILE_NAME)
            reload_speakers(path);
        else if (starts_with(path, std::string(SimContentLoader::SIM_DIR) + "/") && extension == "yaml")
            city = true;
        else if (MediaCache::is_source(path))
            media = true;
    }
    // The whole city is read together whichever of its files changed; this path only names where a
    // mistake without a file of its own is shown.
    if (city)
        reload_city(std::string(SimContentLoader::SIM_DIR) + "/" + SimContentLoader::SIM_FILE);
    if (media && options_.media_changed)
        options_.media_changed();
}

void LiveReload::reload_now() {
    // A copy, because report() and clear() change broken_ while reload_paths() is still walking
    // the list.
    std::vector<std::string> paths = broken_;
    const std::shared_ptr<const FFEvent>& root = story_.get_current_root();
    if (story_.is_running() && root) {
        const std::string file = story_.find_story_file(root->name.str());
        const std::string prefix = options_.resource_root + "/";
        if (starts_with(file, prefix))
            paths.push_back(file.substr(prefix.size()));
    }
    eng::Console::printf("[Reload] reading {} file(s) again", paths.size());
    reload_paths(paths);
}

void LiveReload::reload_story(const std::string& path) {
    std::string locale, name;
    if (!story_parts(path, locale, name))
        return;
    std::vector<FFParseResult::Error> errors;
    std::shared_ptr<const FFEvent> tree = StoryLoader::reload(options_.resource_root, path, errors);
    if (!tree) {
        // A deleted or renamed story is no mistake: its entry goes away and nothing is reported.
        if (!eng::Files::exists(full_path(path))) {
            clear(path);
            return;
        }
        for (const FFParseResult::Error& e : errors)
            eng::Console::printf_error("{}:{}: {}", full_path(path), e.ln, e.msg);
        const FFParseResult::Error& first =
            errors.empty() ? FFParseResult::Error{0, "does not load"} : errors[0];
        report(path, first.ln, first.msg);
        return;
    }
    clear(path);
    const std::shared_ptr<const FFEvent>& playing = story_.get_current_root();
    // Only the story on screen is swapped, and only in the language being played: with "intro"
    // running in "en", saving the "de" script checks it but swaps nothing. The count rises only if
    // swap_tree() accepts the tree.
    if (story_.is_running() && playing && playing->name == name && locale == story_.get_locale() &&
        story_.swap_tree(tree))
        ++swaps_;
}

void LiveReload::reload_catalogue(const std::string& path) {
    auto catalogue = std::make_shared<eng::PoCatalogue>();
    const std::string file = full_path(path);
    // A catalogue that is gone is not taken out; what was loaded from it still answers.
    if (!eng::Files::exists(file))
        return;
    if (catalogue->load(file) != eng::OK) {
        // "file:line: message"
        const std::string& text = catalogue->error_text();
        const std::string rest = starts_with(text, file + ":") ? text.substr(file.size() + 1) : text;
        char* end = nullptr;
        const long line = std::strtol(rest.c_str(), &end, 10);
        const std::string message =
            end && *end == ':' ? std::string(eng::TextTrim::trim(std::string_view(end + 1), BLANKS)) : rest;
        report(path, static_cast<int>(line), message);
        return;
    }
    if (catalogue->locale().empty())
        catalogue->set_locale(eng::Files::base_name(path));
    auto old =
        std::find_if(catalogues_.begin(), catalogues_.end(), [&](const auto& c) { return c.first == path; });
    // Reached only after the new file has parsed, so a broken edit leaves the earlier catalogue in
    // use. The one read at start is not in this list and stays underneath.
    if (old != catalogues_.end()) {
        translations_.remove_catalogue(old->second);
        catalogues_.erase(old);
    }
    // Added last, it answers before the catalogue read at start.
    translations_.add_catalogue(catalogue);
    // The move must come after add_catalogue(), since it leaves the local pointer empty.
    catalogues_.emplace_back(path, std::move(catalogue));
    clear(path);
    eng::Console::printf("[Reload] {} read again; it counts from the next line", path);
}

void LiveReload::reload_speakers(const std::string& path) {
    auto* speakers =
        is_inside_tree()
            ? dynamic_cast<SpeakersData*>(get_tree()->get_first_node_in_group(SpeakersData::GROUP))
            : nullptr;
    if (!speakers)
        return;
    std::vector<SpeakersData::Fault> faults;
    if (!speakers->load(full_path(path), &faults) && !faults.empty()) {
        report(path, faults.front().line, faults.front().message);
        return;
    }
    clear(path);
    eng::Console::printf("[Reload] {} read again; it counts from the next line", path);
}

void LiveReload::reload_city(const std::string& path) {
    if (!sim_)
        return;
    SimContentLoader::Result read = SimContentLoader::load_content(options_.resource_root);
    if (!read.ok()) {
        const SimContentLoader::Diagnostic first =
            read.diagnostics.empty() ? SimContentLoader::Diagnostic{path, 0, "the city does not load"}
                                     : read.diagnostics.front();
        for (const SimContentLoader::Diagnostic& d : read.diagnostics)
            eng::Console::print_error(d.text());
        const std::string prefix = options_.resource_root + "/";
        // Cut to a relative path because report() puts the resource root in front again.
        const std::string file =
            starts_with(first.file, prefix) ? first.file.substr(prefix.size()) : first.file;
        // The first mistake may be in another city file, so an older entry under the main file is
        // dropped before the new one is reported.
        clear(path);
        report(file, first.line, first.message);
        return;
    }
    // A good read covers the whole city, so every city entry goes, not just the changed file.
    // clear() cannot be used here: it would erase from broken_ while erase_if() is walking it.
    std::erase_if(broken_, [this](const std::string& p) {
        const bool city = starts_with(p, std::string(SimContentLoader::SIM_DIR) + "/");
        if (city)
            overlay_->clear_file(full_path(p));
        return city;
    });
    const SimContentReload::Outcome outcome = SimContentReload::apply(*sim_, *read.sim);
    // The files can be valid and still be refused for the running city; the reason belongs to no
    // single line, hence 0.
    if (!outcome.applied) {
        report(path, 0, outcome.reason);
        return;
    }
    // Refills the turn sequence under the new conditions, then puts the locations' saved offers
    // back.
    LoadRefresh::refresh(*sim_);
    eng::Console::printf("[Reload] the city read again; conditions changed in {} node(s)",
                         outcome.changed.size());
}

void LiveReload::report(const std::string& path, int line, const std::string& message) {
    const std::string file = full_path(path);
    eng::Console::printf_error("[Reload] {}:{}: {}", file, line, message);
    // Kept even when the overlay is off, so the reload key still tries the file again; each path
    // is listed once.
    if (std::find(broken_.begin(), broken_.end(), path) == broken_.end())
        broken_.push_back(path);
    if (options_.show_errors)
        overlay_->show_error({file, line, message, line_of(file, line)});
}

void LiveReload::clear(const std::string& path) {
    std::erase(broken_, path);
    overlay_->clear_file(full_path(path));
}
