/*
 * Checks story scripts and stored trees against each other and against the content around them,
 * collecting the faults as findings that text() and json() print in file and line order. check()
 * sends a content folder to check_content and other scripts to check_file, once open_context has
 * loaded the city, speakers, translations, fonts and media names. check_file parses a script, runs
 * the text checks and then the tree checks, and keeps the result in stories_. The checks across
 * files read stories_, so they must run after all scripts are in. shapes_only_ switches off the
 * checks of single scripts when only names or tree shapes are wanted.
 */
#include "StoryLint.h"
#include "StoryTextLint.h"

#include "Data/FileLoader/FileLoader.h"
#include "Main/Main.h"
#include "SimLogic/ConditionParser/ConditionParser.h"
#include "SimLogic/ConditionParser/Preconds.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/Content/SimSchema.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Locations/Location.h"
#include "SimLogic/SimGame/Sim.h"
#include "StoryMachine/FFCG.h"
#include "StoryMachine/FFCheck.h"
#include "StoryMachine/FFCheckExpression.h"
#include "StoryMachine/FFChoice.h"
#include "StoryMachine/FFChoiceItem.h"
#include "StoryMachine/FFCommand.h"
#include "StoryMachine/FFDialog.h"
#include "StoryMachine/FFEvent.h"
#include "StoryMachine/FFParser.h"
#include "StoryMachine/FFStoredForm.h"
#include "StoryMachine/SpeakersData.h"
#include "StoryMachine/Story.h"
#include "StoryMachine/StoryCommandTable.h"
#include "StoryMachine/StoryLoader.h"
#include "VN/Textbox.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/io/PoCatalogue.h"
#include "engine/io/TranslationServer.h"
#include "engine/text/TextServer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using Media = StoryCommandTable::Media;

namespace {

// Sorted because directory order differs between file systems, and the order of files decides the
// order of checks. A folder that does not exist gives an empty list, since the error code ends the
// loop.
std::vector<std::string> scripts_under(const fs::path& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".flfl")
            files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool is_content_folder(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / Story::STORIES_DIR, ec);
}

// The content folder above a script (the parent of its "stories" folder), or "".
std::string stories_parent(const fs::path& path) {
    // Climbs from the file's folder, so the nearest "stories" folder above it wins.
    // "content/stories/en/x/a.flfl" gives "content", while "stories/en/x/a.flfl" gives "." because
    // nothing stands before "stories".
    for (fs::path p = path.parent_path(); !p.empty(); p = p.parent_path()) {
        if (p.filename() == Story::STORIES_DIR)
            return p.parent_path().empty() ? std::string(".") : p.parent_path().string();
        // The parent of a root such as "/" is itself; without this the loop would not end.
        if (p == p.parent_path())
            break;
    }
    return {};
}

// The content folder above a script (the parent of its "stories" folder), or "". Found in the path as
// written where it shows, so that findings name files the way the author named them.
std::string content_root_of(const fs::path& path) {
    std::string root = stories_parent(path);
    std::error_code ec;
    // The absolute path is tried second, for a script named from inside the stories folder, where
    // the written path does not show "stories".
    return root.empty() ? stories_parent(fs::absolute(path, ec)) : root;
}

// stories/<locale>/<type>/<name>.flfl: the locale and "<type>/<name>.flfl".
void locale_and_key(const std::string& file, std::string& locale, std::string& key) {
    std::vector<std::string> parts;
    for (const auto& part : fs::path(file))
        parts.push_back(part.string());
    // Searches from the end, so the last "stories" folder in the path counts, and only if
    // something follows it. "/w/content/stories/en/x/a.flfl" gives the locale "en" and the key
    // "x/a.flfl". The key is appended to, so the caller must pass it empty.
    for (size_t i = parts.size(); i-- > 0;)
        if (parts[i] == Story::STORIES_DIR && i + 1 < parts.size()) {
            locale = parts[i + 1];
            for (size_t k = i + 2; k < parts.size(); ++k)
                key += (key.empty() ? "" : "/") + parts[k];
            return;
        }
    // Outside a stories folder the locale is left untouched and the bare file name is the key.
    key = fs::path(file).filename().string();
}

// Each event, its lines in order (a menu's items after the menu), then its child events.
template <class Visit>
void walk(const FFEvent& event, Visit&& visit) {
    // Events, lines and options all reach the visitor as FFNode, which must look at kind() before
    // it casts.
    visit(static_cast<const FFNode&>(event));
    for (const auto& line : event.lines) {
        visit(static_cast<const FFNode&>(*line));
        if (line->kind() == FFNode::Kind::CHOICE)
            for (const auto& item : static_cast<const FFChoice&>(*line).items)
                visit(static_cast<const FFNode&>(*item));
    }
    for (const auto& child : event.events)
        walk(*child, visit);
}

// Visits the node itself, then its children in order, down to the leaves.
template <class Visit>
void walk_nodes(const eng::Node& node, Visit&& visit) {
    visit(node);
    for (const eng::Node* child : node.get_children())
        walk_nodes(*child, visit);
}

// Whether the walk goes on after a check's body: its last line read (the one the block's end gives a
// continuation) leads somewhere. When it does not, a failing check ends nothing that would go on.
bool block_goes_on(const FFCheck& check) {
    // Will hold the line of the check's body that comes last in the source, nested blocks
    // included.
    const FFNode* end = nullptr;
    if (check.jump)
        walk(*check.jump, [&](const FFNode& n) {
            // Tree order is not source order, as child events are visited after all lines, so the
            // greatest src_ln is looked for. Options are left out because they are not steps of
            // the walk.
            if (n.is_line() && n.kind() != FFNode::Kind::CHOICE_ITEM && (!end || n.src_ln > end->src_ln))
                end = &n;
        });
    // A check without a body, or with an empty one, has nothing that could go on.
    if (!end)
        return false;
    // The end of a hub's branch goes back to its menu, even with nothing after the menu.
    const bool hub = end->is_jump_after_choice && end->from_choice &&
                     static_cast<const FFChoice&>(*end->from_choice).has_important_item();
    // An empty next_path normally means the event ends there; a hub branch is the exception.
    return !end->next_path.empty() || hub;
}

// Gives the noun for check_media's message about a missing file.
const char* media_word(Media media) {
    switch (media) {
    case Media::SONG:
        return "song";
    case Media::SOUND:
        return "sound";
    case Media::AUDIO_FILE:
        return "audio file";
    default:
        return "picture";
    }
}

// A story line with its indent (tabs, or whatever blanks lead it), comments and blank lines left out.
struct IndentedLine {
    // Counted from 1 in the whole file, skipped lines included, so it can be shown to the author.
    int line;
    // Number of leading blank characters, which equals the level when one tab is used for each.
    size_t depth;
    std::string text;
};

std::vector<IndentedLine> indented_lines(const std::string& text) {
    std::vector<IndentedLine> out;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The carriage return is among the blanks, so a line of a CRLF file that holds nothing
        // else counts as empty.
        const size_t depth = line.find_first_not_of(" \t\r");
        if (depth == std::string::npos || line[depth] == '#')
            continue;
        const size_t end = line.find_last_not_of(" \t\r");
        out.push_back({number, depth, line.substr(depth, end + 1 - depth)});
    }
    return out;
}

// Where two languages' scripts of one story differ only in the indent of some lines (a run of them, one
// way): the first such line here, with the message that says where the tab puts it; none otherwise.
std::optional<std::pair<int, std::string>> stray_indent(const std::string& here, const std::string& there,
                                                        const std::string& there_file) {
    // Lines are paired by their place in these lists, not by their text, which differs between
    // languages.
    const std::vector<IndentedLine> a = indented_lines(here), b = indented_lines(there);
    // With unequal counts the pairs would not match; the caller then compares the trees node by
    // node.
    if (a.size() != b.size())
        return std::nullopt;
    // first equal to a.size() means that no difference has been seen yet.
    size_t first = a.size(), last = 0;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].depth != b[k].depth) {
            // A difference must follow directly on the last one and go the same way. Depths
            // 1,2,2,1 against 1,1,1,1 form one run with first 1 and last 2; depths 2,1,2 against
            // 1,1,1 have a gap and are given up.
            if (first != a.size() &&
                (k != last + 1 || (a[k].depth > b[k].depth) != (a[first].depth > b[first].depth)))
                return std::nullopt;
            first = std::min(first, k);
            last = k;
        }
    // The indents agree throughout, so any difference between the trees has another cause.
    if (first == a.size())
        return std::nullopt;
    const bool deeper = a[first].depth > b[first].depth;
    // The deeper script is the one whose indent puts the line into a block, so the block's opening
    // line is looked up there.
    const std::vector<IndentedLine>& in = deeper ? a : b;
    // Climbs to the nearest line with less indent. With depths 0,1,2,2 and first at index 2 it
    // stops at index 1.
    size_t opener = first;
    while (opener > 0 && in[opener].depth >= in[first].depth)
        --opener;
    // The loop also stops at index 0, which need not be shallower; then there is no block to name.
    if (in[opener].depth >= in[first].depth)
        return std::nullopt;
    const IndentedLine& block = in[opener];
    // Chosen by how the opening line starts, and used only in the wording of the message.
    const char* what = block.text.starts_with("if")  ? "check"
                       : block.text.starts_with('+') ? "option"
                                                     : "line";
    // Both depths are unsigned, so the smaller must be taken from the larger. Only the first line
    // of the run is measured.
    const size_t levels = deeper ? a[first].depth - b[first].depth : b[first].depth - a[first].depth;
    const std::string by = levels == 1 ? "one level" : fmt::format("{} levels", levels);
    // The two messages tell the author which way to move the line; both also name the line in the
    // other script, as either file may be the wrong one.
    if (deeper)
        return std::make_pair(
            a[first].line,
            fmt::format(
                "this line is indented {} deeper than the same line of {}:{}: the indent puts it into "
                "the block of the {} at line {} (\"{}\") in this language only, so the languages' "
                "trees differ; remove the stray tab",
                by, there_file, b[first].line, what, block.line, block.text));
    return std::make_pair(
        a[first].line,
        fmt::format(
            "this line is indented {} less than the same line of {}:{}, where the indent puts it into "
            "the block of the {} at line {} (\"{}\"), so the languages' trees differ; a stray tab "
            "there, or one missing here",
            by, there_file, b[first].line, what, block.line, block.text));
}

} // namespace

// Defined here, where the included headers make the types held by the context's smart pointers
// complete, which their deletion needs.
StoryLint::StoryLint() = default;
StoryLint::~StoryLint() = default;

void StoryLint::add(const std::string& file, int line, Severity severity, std::string message) {
    findings_.push_back({file, line, severity, std::move(message)});
}

// Warnings do not count, so a run with warnings alone passes.
bool StoryLint::has_errors() const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [](const Finding& f) { return f.severity == Severity::ERROR; });
}

// Takes a content folder, another folder or a single file. Findings of several calls add up, so
// one object can check a list of inputs.
void StoryLint::check(const std::string& input) {
    std::error_code ec;
    // A path that does not exist is no folder, so it goes on as a file, and check_file reports
    // that it cannot be read.
    const bool folder = fs::is_directory(input, ec);
    if (folder && is_content_folder(input)) {
        check_content(input);
        return;
    }
    // A file named directly is checked whatever its extension; the search by extension applies to
    // folders only.
    const std::vector<std::string> files = folder ? scripts_under(input) : std::vector<std::string>{input};
    if (files.empty())
        add(input, 0, Severity::ERROR, "no story scripts (*.flfl) here: nothing to check");
    // A content folder inside the input is checked whole; a script elsewhere against the content
    // folder it lies in, when there is one.
    const std::string within = fs::weakly_canonical(input, ec).string() + "/";
    // Content folders already checked in this call. Every script in one leads back to the same
    // root, which must be checked once only.
    std::set<std::string> whole;
    for (const std::string& file : files) {
        const std::string root = content_root_of(file);
        // The closing slash keeps sibling names apart: "/w/ab/" does not start with "/w/a/",
        // though "/w/ab" starts with "/w/a". Canonical paths make differently written names of one
        // folder compare equal.
        if (folder && !root.empty() && (fs::weakly_canonical(root, ec).string() + "/").starts_with(within)) {
            if (whole.insert(root).second)
                check_content(root);
            continue;
        }
        // Opening a context reads many files, so it is kept while consecutive scripts share a
        // root. A script outside any content folder gets an empty context, and the checks that
        // need one pass over it.
        if (root != context_.root) {
            if (root.empty())
                context_ = Context();
            else
                open_context(root);
        }
        check_file(file);
    }
}

// Loads what the scripts are checked against. Each part is optional: one that is absent stays
// unset and its checks are skipped, so a lone folder of scripts gives no false findings.
void StoryLint::open_context(const std::string& root) {
    // Starts from a fresh Context so that nothing of the folder checked before, such as its audio
    // names or broken locales, carries over.
    context_ = Context();
    context_.root = root;
    const fs::path dir(root);
    std::error_code ec;
    if (fs::is_regular_file(dir / SimContentLoader::SIM_DIR / SimContentLoader::SIM_FILE, ec)) {
        SimContentLoader::Result city = SimContentLoader::load_content(root);
        // The city's faults are reported even when it cannot be used.
        for (const SimContentLoader::Diagnostic& d : city.diagnostics)
            add(d.file, d.line, Severity::ERROR, d.message);
        // A city with faults is left out, since looking up names in half a city would blame the
        // stories for them.
        if (city.ok()) {
            // Sim nodes register their names as they enter a tree.
            context_.scene = std::make_unique<eng::SceneTree>();
            context_.sim = context_.scene->get_root()->add_child(std::move(city.sim));
        }
    }
    // The table stays in use even when some of its lines are faulty; those are reported here.
    if (const fs::path speakers = dir / SpeakersData::FILE_NAME; fs::exists(speakers, ec)) {
        context_.speakers = std::make_unique<SpeakersData>();
        std::vector<SpeakersData::Fault> faults;
        context_.speakers->load(speakers.string(), &faults);
        for (SpeakersData::Fault& f : faults)
            add(speakers.string(), f.line, Severity::ERROR, std::move(f.message));
    }
    if (fs::is_directory(dir / "localization", ec)) {
        context_.translations = std::make_unique<eng::TranslationServer>();
        // A catalogue that does not read is told once, as a finding, not on the console too.
        const bool silent = eng::Console::is_silent();
        // The earlier state is put back below, so a caller that had silenced the console finds it
        // so.
        eng::Console::set_quiet(true);
        context_.translations->load_folder((dir / "localization").string());
        // Reads the catalogues again one by one, to get the error text of each.
        check_catalogues(dir / "localization");
        eng::Console::set_quiet(silent);
    }
    if (const fs::path fonts = dir / "fonts.yaml"; fs::is_regular_file(fonts, ec)) {
        const bool silent = eng::Console::is_silent();
        eng::Console::set_quiet(true);
        // When nothing was loaded, check_line_fits does nothing, because without fonts a line
        // cannot be measured.
        context_.fonts = eng::TextServer::get().load_fonts(fonts.string());
        eng::Console::set_quiet(silent);
    }
    // The media are looked up where they are made, when that is elsewhere (the built resources).
    const fs::path media = media_root_.empty() ? dir : fs::path(media_root_);
    if (fs::is_directory(media / "assets", ec)) {
        // Made only when there is an assets folder; without a catalogue check_media does not
        // report pictures.
        context_.catalogue = std::make_unique<FileLoader>();
        context_.catalogue->load_or_scan(media.string());
        // A source folder holds its pictures as SVG sources, which the build renders to PNG files.
        for (auto it = fs::recursive_directory_iterator(media / "assets", ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".svg")
                continue;
            // "assets/main/images/a.svg" becomes "assets/main/images/a.png", relative to the media
            // folder. classify() is asked about the rendered name because that is the file the
            // game will have.
            const std::string rendered = fs::relative(it->path(), media).replace_extension(".png").string();
            if (FileLoader::classify(rendered) == FileLoader::Kind::PICTURE)
                context_.catalogue->cgs[it->path().stem().string()] = rendered;
        }
    }
    // Songs and sounds by file name; a loop's sample set is a folder of its name.
    for (auto it = fs::recursive_directory_iterator(media / "audio", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        context_.audio.insert(it->is_directory(ec) ? it->path().filename().string()
                                                   : it->path().stem().string());
    // With a separate media root the built files are what counts, so sources that are not built
    // yet are not added.
    if (media_root_.empty())
        add_media_sources(dir);
}

// Finds the catalogues that fail to load, reports the fault with its line and notes the locale for
// check_dialog.
void StoryLint::check_catalogues(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".po")
            continue;
        eng::PoCatalogue catalogue;
        if (catalogue.load(it->path().string()) == eng::OK)
            continue;
        // "source:line: message"; the catalogue is left out, so its language's look-ups all fail.
        const std::string& fault = catalogue.error_text();
        // Splits "fr.po:12: bad string" into 12 and "bad string". The shortest prefix is taken, so
        // a later ":number: " inside the message stays in the message.
        static const std::regex located(R"(^.*?:(\d+): (.*)$)");
        std::smatch m;
        if (std::regex_match(fault, m, located))
            add(it->path().string(), std::stoi(m[1]), Severity::ERROR,
                m[2].str() + "; the game reads none of this catalogue's translations");
        else
            add(it->path().string(), 0, Severity::ERROR, fault);
        // check_dialog skips these locales; otherwise one broken file would give a finding for
        // each line with a speaker.
        context_.broken_locales.insert(eng::PoCatalogue::normalize_locale(it->path().stem().string()));
    }
}

void StoryLint::add_media_sources(const fs::path& dir) {
    // A source folder holds its media as what the build makes them from (content/media): a picture or
    // a song whose source is there counts as present, as it will be once built.
    const fs::path sources = dir / "media";
    std::error_code ec;
    if (!fs::is_directory(sources, ec))
        return;
    // The folder may have no assets yet, and the loops below write into the catalogue.
    if (!context_.catalogue)
        context_.catalogue = std::make_unique<FileLoader>();
    // The source "images/a.svg" is entered under the name "a" with the path
    // "assets/main/images/a.png".
    for (const char* kind : {"images", "posters"})
        for (fs::directory_iterator it(sources / "pictures" / kind, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".svg")
                context_.catalogue->cgs[it->path().stem().string()] =
                    (fs::path("assets/main") / kind / it->path().stem()).string() + ".png";
    for (fs::directory_iterator it(sources / "scores", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".score")
            context_.audio.insert(it->path().stem().string());
    // The synthesised sounds are the keys of SOUNDS in the sounds tool.
    std::string tool, error;
    // A folder without this tool adds no names and is no fault.
    if (StoryLoader::read_text((sources / "tools" / "sounds.py").string(), tool, error)) {
        // The table is cut out of the text up to the first closing brace, so that quoted words
        // elsewhere in the tool are not taken for sounds.
        const size_t start = tool.find("SOUNDS = {");
        const std::string table =
            start == std::string::npos ? std::string() : tool.substr(start, tool.find('}', start) - start);
        // Matches a quoted word followed by a colon: from "SOUNDS = {"bell": f, "rain": g}" come
        // bell and rain.
        static const std::regex key("\"(\\w+)\":");
        for (std::sregex_iterator it(table.begin(), table.end(), key), end; it != end; ++it)
            context_.audio.insert((*it)[1]);
    }
    // What the media generator (tools/lantern_media.cpp) makes: the video and the frame set's still.
    if (fs::exists(sources / "tools" / "lantern_media.cpp", ec))
        for (const char* made : GENERATED_PICTURES)
            context_.catalogue->cgs[made] = std::string("assets/main/images/") + made + ".png";
}

// Checks a whole folder: first the context, then each script by itself, then the checks that need
// all scripts together.
void StoryLint::check_content(const std::string& root) {
    open_context(root);
    // What the checks across files compare is this folder's stories only.
    stories_.clear();
    // The folder holds all languages, so one run covers every locale.
    const std::vector<std::string> files = scripts_under(fs::path(root) / Story::STORIES_DIR);
    if (files.empty())
        add((fs::path(root) / Story::STORIES_DIR).string(), 0, Severity::ERROR,
            "no story scripts (*.flfl) here: nothing to check");
    for (const std::string& file : files)
        check_file(file);
    // These three come last: the city and shape checks read stories_, which the loop above fills.
    check_story_folders(root, files);
    check_city_events();
    compare_shapes();
}

// Judges each script by its place alone, without reading it: first whether the game looks there,
// then whether another script of that name comes before it.
void StoryLint::check_story_folders(const std::string& root, const std::vector<std::string>& files) {
    // stories/<locale>/<type>/<name>.flfl: the game looks in the four type folders only, in their order,
    // and plays the first story of a name it finds.
    std::vector<std::string_view> types(Story::TYPE_FOLDERS.begin(), Story::TYPE_FOLDERS.end());
    std::map<std::string, std::map<size_t, std::string>> found; // locale/name -> type order -> file
    std::error_code ec;
    for (const std::string& file : files) {
        // Relative to the stories folder, a script the game reads has exactly three parts: locale,
        // type and file name.
        const fs::path relative = fs::relative(file, fs::path(root) / Story::STORIES_DIR, ec);
        std::vector<std::string> parts;
        for (const auto& part : relative)
            parts.push_back(part.string());
        const auto type = parts.size() == 3 ? std::find(types.begin(), types.end(), parts[1]) : types.end();
        if (type == types.end()) {
            // A suggestion makes sense only at the right depth, where the middle part was meant as
            // a type folder.
            const std::string near = parts.size() == 3 ? StoryTextLint::did_you_mean(parts[1], types) : "";
            add(file, 1, Severity::ERROR,
                fmt::format("the game never reads this story: it reads stories/<language>/<{}>/<name>.flfl "
                            "only{}",
                            fmt::join(types, "|"),
                            near.empty() ? "" : "; did you mean the folder \"" + near + "\"?"));
            continue;
        }
        // The key is the folder's position in the game's order, so the first entry of the inner
        // map is the script that gets played.
        found[parts[0] + "/" + fs::path(parts[2]).stem().string()][type - types.begin()] = file;
    }
    // An inner map exists only because something was put into it, so stepping past its first entry
    // is valid. With scripts in folders 0 and 2, the one in 2 is reported.
    for (const auto& [key, by_type] : found)
        for (auto it = std::next(by_type.begin()); it != by_type.end(); ++it)
            add(it->second, 1, Severity::ERROR,
                fmt::format(
                    "the event {} has a story in an earlier folder too ({}); the game plays that one only",
                    key.substr(key.find('/') + 1), by_type.begin()->second));
}

// Reads one script or stored tree, checks it and keeps it for the checks across files. A file that
// gives no tree is reported and not kept, so stories_ holds only entries whose tree is set.
void StoryLint::check_file(const std::string& file) {
    std::string data, error;
    std::error_code ec;
    if (!StoryLoader::read_text(file, data, error)) {
        add(file, 0, Severity::ERROR, "cannot read: " + error);
        return;
    }
    Script story;
    story.file = file;
    // The absolute path is used so that a script named from inside its locale folder still shows
    // its locale and key.
    locale_and_key(fs::absolute(file, ec).string(), story.locale, story.key);
    // A stored tree has no source text, so the text and indentation checks do not apply and
    // story.text stays empty.
    if (FFStoredForm::has_magic(data)) {
        std::unique_ptr<FFEvent> tree = FFStoredForm::decode(std::move(data), error);
        if (!tree) {
            add(file, 0, Severity::ERROR, "not a readable story tree: " + error);
            return;
        }
        story.tree = std::move(tree);
    } else {
        // Sets of line numbers that keep one mistake from being told twice: explained holds lines
        // whose fault check_text has put into words, spaced those indented with spaces.
        std::set<int> spaced, explained;
        // Marks where this file's findings begin, as findings_ also holds those of earlier files.
        const size_t before = findings_.size();
        FFParser parser;
        FFParseResult result = parser.to_event(data, file);
        // check_text must come first, because check_indentation reads the explained lines it fills
        // in.
        if (!shapes_only_) {
            check_text(file, data, result.event.get(), explained);
            check_indentation(file, data, explained, spaced);
        }
        // A line indented with spaces also upsets the depth; the spaces are what the author must hear.
        for (const auto& e : result.errors)
            if (!spaced.count(e.ln) && !explained.count(e.ln))
                add(file, e.ln, Severity::ERROR, e.msg);
        // Taken before check_tree runs, so an unknown speaker, say, does not exclude the script
        // from the shape comparison; only faults in text, indent or parsing do.
        story.broken = std::any_of(findings_.begin() + static_cast<std::ptrdiff_t>(before), findings_.end(),
                                   [](const Finding& f) { return f.severity == Severity::ERROR; });
        // Lines the format cannot place leave no tree to check further.
        if (!result.event)
            return;
        story.tree = std::move(result.event);
        // Kept for stray_indent, which compares the raw lines of two languages. It is moved only
        // now, after the last use of data.
        story.text = std::move(data);
        StoryLoader::resolve_escapes(*story.tree);
        // Must come after the escapes are resolved and before check_tree, which reads the paths
        // and links between nodes.
        story.tree->init();
        // Only findings from here on may be dropped below; those of the text check on the same
        // lines must stay.
        const size_t tree_findings = findings_.size();
        if (!shapes_only_)
            check_tree(story);
        drop_follow_ons(explained, tree_findings);
        // Moved away last, as check_tree still reads it.
        stories_.push_back(std::move(story));
        return;
    }
    story.tree->init();
    if (!shapes_only_)
        check_tree(story);
    stories_.push_back(std::move(story));
}

// The tree may be null when the parser gave none. The line numbers put into explained silence
// later findings on those lines.
void StoryLint::check_text(const std::string& file, const std::string& text, const FFEvent* tree,
                           std::set<int>& explained) {
    for (StoryTextLint::Finding& f : StoryTextLint::check(text, tree, explained))
        add(file, f.line, f.error ? Severity::ERROR : Severity::WARNING, std::move(f.message));
}

// Removes the findings from index from onwards whose line already has a better explanation.
// Everything before that index is left as it is.
void StoryLint::drop_follow_ons(const std::set<int>& explained, size_t from) {
    findings_.erase(std::remove_if(findings_.begin() + static_cast<std::ptrdiff_t>(from), findings_.end(),
                                   [&](const Finding& f) { return explained.count(f.line) > 0; }),
                    findings_.end());
}

// Scans the raw text for spaces in the indent of lines that hold content, and collects their
// numbers in lines so that check_file can hold back the parser's follow-on errors.
void StoryLint::check_indentation(const std::string& file, const std::string& text,
                                  const std::set<int>& explained, std::set<int>& lines) {
    int number = 0;
    size_t start = 0;
    // With "<=" the piece after a final newline is looked at too; it is empty and counts as blank.
    // After the last piece start is one past the size, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        const std::string_view line(text.data() + start, end - start);
        size_t lead = 0;
        // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and
        // would be taken for blanks.
        while (lead < line.size() && static_cast<unsigned char>(line[lead]) <= 32)
            ++lead;
        const std::string_view indent = line.substr(0, lead);
        const bool blank = lead == line.size() || line[lead] == '#';
        // A single space anywhere in the lead is enough, even after tabs.
        if (!blank && indent.find(' ') != std::string_view::npos) {
            if (!explained.count(number))
                add(file, number, Severity::ERROR,
                    "indentation with spaces where the format wants tabs (one tab a level)");
            // Noted even when the message was held back, since the parser may stumble over this
            // line as well.
            lines.insert(number);
        }
        start = end + 1;
    }
}

// Visits every node and sends it to the checks for its kind. The tree must have been through
// init(), because the hub and check rules read links between nodes.
void StoryLint::check_tree(const Script& story) {
    walk(*story.tree, [&](const FFNode& node) {
        switch (node.kind()) {
        case FFNode::Kind::DIALOG:
            check_dialog(story, static_cast<const FFDialog&>(node));
            check_zh_punctuation(story, node.src_ln, static_cast<const FFDialog&>(node).message.view());
            check_line_fits(story, node.src_ln, static_cast<const FFDialog&>(node).message.view());
            break;
        case FFNode::Kind::CHECK:
            check_expression(story, static_cast<const FFCheck&>(node));
            break;
        case FFNode::Kind::COMMAND:
            check_command(story, static_cast<const FFCommand&>(node));
            break;
        case FFNode::Kind::CHOICE_ITEM: {
            const auto& item = static_cast<const FFChoiceItem&>(node);
            check_zh_punctuation(story, node.src_ln, item.message.view());
            // An option with a jump but an empty block is told apart from one without a jump,
            // which gives no warning here.
            if (item.jump && item.jump->lines.empty())
                add(story.file, node.src_ln, Severity::WARNING,
                    "this option has no lines under it: picking it ends the whole event");
            break;
        }
        case FFNode::Kind::CG: {
            const auto& cg = static_cast<const FFCG&>(node);
            // This one name needs no picture in the content.
            if (cg.cg_name != "black")
                check_media(story, node.src_ln, Media::PICTURE, cg.cg_name.str());
            break;
        }
        default:
            break;
        }
        // Options are nodes of the menu rather than steps of the walk, so the hub rule does not
        // concern them.
        if (node.is_line() && node.kind() != FFNode::Kind::CHOICE_ITEM)
            check_hub(story, static_cast<const FFLine&>(node));
    });
}

// Checks that the speaker is in the table and that the name has a translation in the script's
// locale. Each test is made only if its source was loaded.
void StoryLint::check_dialog(const Script& story, const FFDialog& dialog) {
    // A line without a speaker shows no name.
    if (dialog.actor.empty())
        return;
    const std::string actor = dialog.actor.str();
    // The speaker "Ann" is looked up as "Ann:name".
    const std::string key = actor + ":name";
    const std::string_view locale =
        story.locale.empty() ? std::string_view(FFParser::FALLBACK_LOCALE) : std::string_view(story.locale);
    // The branches below set it for the first fault found, and return when there is none. The
    // table comes first, since a speaker outside it is shown by key even where a translation
    // exists.
    std::string message;
    // An actor outside the speaker table is shown by its key, whatever the translations say; the MC of
    // the table shows the name the player gave.
    if (context_.speakers && !context_.speakers->get_speaker(actor))
        message = fmt::format("speaker \"{}\" is not in {}: the line shows \"{}\" as the name, untranslated",
                              actor, SpeakersData::FILE_NAME, actor);
    else if (context_.translations && !(context_.speakers && actor == "MC") &&
             !context_.broken_locales.count(std::string(locale)) &&
             !context_.translations->has_translation(key, locale))
        message = fmt::format("speaker \"{}\" has no translation \"{}\" in {}", actor, key, locale);
    else
        return;
    // Speakers are single names; a phrase before the colon is narration that happens to hold one.
    if (actor.find_first_of(" ,.!?") != std::string::npos || actor.find("，") != std::string::npos ||
        actor.find("。") != std::string::npos)
        message += "; this looks like narration holding a colon, which the format reads as a speaker: "
                   "write it without the colon";
    add(story.file, dialog.src_ln, Severity::ERROR, std::move(message));
}

// Looks for ASCII marks that touch a Chinese character. Only the first in a text is reported, as
// the author will look over the whole line anyway.
void StoryLint::check_zh_punctuation(const Script& story, int line, std::string_view text) {
    static constexpr std::pair<char, const char*> FULL_WIDTH[] = {
        {'?', "？"}, {'!', "！"}, {',', "，"}, {':', "："}, {';', "；"}};
    // Covers each locale starting with "zh", regional ones included.
    if (!story.locale.starts_with("zh"))
        return;
    // The ranges take in CJK punctuation, ideographs, compatibility ideographs and full-width
    // forms, so a mark next to a full-width one counts too.
    auto is_chinese = [](char32_t c) {
        return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    };
    // Zero stands for no neighbour at the start or end of the text; it lies in none of the ranges.
    char32_t before = 0;
    for (size_t pos = 0; pos < text.size();) {
        // decode() moves pos past the character, which is what advances the loop.
        const char32_t c = eng::Utf8::decode(text, pos);
        const auto mark = std::find_if(std::begin(FULL_WIDTH), std::end(FULL_WIDTH), [c](const auto& entry) {
            return static_cast<char32_t>(entry.first) == c;
        });
        // A copy, so that peeking at the next character does not move the loop's own position.
        size_t next_pos = pos;
        const char32_t after = pos < text.size() ? eng::Utf8::decode(text, next_pos) : 0;
        // One Chinese neighbour is enough: "好,ok" is reported, while "ok, go" and "3:30" are not.
        if (mark != std::end(FULL_WIDTH) && (is_chinese(before) || is_chinese(after))) {
            add(story.file, line, Severity::WARNING,
                fmt::format("ASCII \"{}\" in a Chinese line is drawn narrow against its neighbour: write the "
                            "full-width \"{}\"",
                            mark->first, mark->second));
            return;
        }
        before = c;
    }
}

// Lays the text out with the textbox's own font size and inner width, and compares the height with
// the room between the margins.
void StoryLint::check_line_fits(const Script& story, int line, std::string_view text) {
    if (!context_.fonts || text.empty())
        return;
    eng::TextLayout::Params params;
    params.font_size = Textbox::MESSAGE_FONT_SIZE;
    // The side margin is taken off twice, once for each side.
    params.width = Textbox::DESIGN_WIDTH - 2 * Textbox::MESSAGE_MARGIN_SIDE;
    // A script without a locale is measured as one in the fallback locale.
    params.language = story.locale.empty() ? std::string(FFParser::FALLBACK_LOCALE) : story.locale;
    const eng::TextLayout layout = eng::TextServer::get().layout(text, params);
    const double room =
        Textbox::BASE_MAX_HEIGHT - Textbox::MESSAGE_MARGIN_TOP - Textbox::MESSAGE_MARGIN_BOTTOM;
    if (layout.get_size().y <= room)
        return;
    const auto& lines = layout.get_lines();
    const size_t fit = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.y + l.height <= room; }));
    add(story.file, line, Severity::WARNING,
        fmt::format("this line is too long for the textbox: at the usual text size it takes {} lines, and "
                    "the box has room for {}; split it into two lines",
                    lines.size(), fit));
}

// Checks the syntax, then each function call against its declaration, then node names against the
// city, and last whether a failing check cuts the event short.
void StoryLint::check_expression(const Script& story, const FFCheck& check) {
    FFCheckExpression expression;
    // An expression that does not parse has no reliable calls, so nothing more is checked.
    if (!expression.parse(check.expression.view())) {
        add(story.file, check.src_ln, Severity::ERROR,
            fmt::format("check \"{}\": {}", check.expression.view(), expression.error()));
        return;
    }
    const Preconds& library = Preconds::instance();
    for (const FFCheckExpression::Call& call : expression.calls()) {
        // Tests the call against the declarations alone, so it works without a city.
        const std::string fault = ConditionParser::validate({call.name, call.args}, library);
        if (!fault.empty()) {
            add(story.file, check.src_ln, Severity::ERROR, fault);
            continue;
        }
        if (!context_.sim)
            continue;
        // Relies on validate() having passed: the declaration found here is used without a null
        // test.
        const eng::Array params = library.find_declaration(call.name)->get("args").as_array();
        // Bounded by both lists, as a call may give fewer arguments than the declaration has.
        for (size_t i = 0; i < params.size() && i < call.args.size(); ++i) {
            const eng::Dictionary param = params[i].as_dictionary();
            // Only parameters declared with a node type hold the name of a node; the others are
            // skipped.
            const std::string node_class = param.get("node_type").as_string();
            if (node_class.empty())
                continue;
            const std::string path = call.args[i].as_string();
            // A path without "%" is not looked up; target stays null, and the message adds a hint
            // on how to write one.
            const eng::Node* target = path.starts_with('%') ? context_.sim->get_node(path) : nullptr;
            if (target && SimSchema::is_a(*target, node_class))
                continue;
            add(story.file, check.src_ln, Severity::ERROR,
                fmt::format("In function {}, arg #{}({}) names no {} in the city: \"{}\"{}", call.name, i,
                            param.get("name").as_string(), node_class, path,
                            path.starts_with('%') ? "" : " (a node path is \"%\" and the name)"));
        }
    }
    // Warns only where all of this holds: a failing check has no next line, it sits in a block
    // below the root event, and its body would have gone on. At the end of the root event,
    // stopping is the natural outcome.
    if (check.next_path.empty() && check.parent && check.parent != check.root && block_goes_on(check))
        add(story.file, check.src_ln, Severity::WARNING,
            "when this check fails the whole event ends: it is the last line of its block, with no line "
            "after it to go on to");
}

// Tests the name, then the number of arguments, then the media file named. Each step needs the one
// before it, so the first fault ends the check.
void StoryLint::check_command(const Script& story, const FFCommand& command) {
    const StoryCommandTable::Command* known = StoryCommandTable::find(command.function.view());
    if (!known) {
        add(story.file, command.src_ln, Severity::ERROR,
            fmt::format("command @{}: no listener answers it", command.function.view()));
        return;
    }
    const int given = static_cast<int>(command.parameters.size());
    if (given < known->min_args || given > known->max_args) {
        // The text is "2" when both limits are 2, and "1 to 2" when they differ.
        const std::string wanted = known->min_args == known->max_args
                                       ? std::to_string(known->min_args)
                                       : fmt::format("{} to {}", known->min_args, known->max_args);
        add(story.file, command.src_ln, Severity::ERROR,
            fmt::format("command @{} takes {} argument{} ({}), but {} {} given", known->name, wanted,
                        wanted == "1" ? "" : "s", known->parameters.empty() ? "none" : known->parameters,
                        given, given == 1 ? "is" : "are"));
        return;
    }
    // An AUDIO_FILE command names its file in the second argument, the other media commands in the
    // first.
    const size_t media_arg = known->media == Media::AUDIO_FILE ? 1 : 0;
    // The name may be an optional argument that was left out, so the index is tested first.
    if (known->media != Media::NONE && media_arg < command.parameters.size())
        check_media(story, command.src_ln, known->media, command.parameters[media_arg].to_string());
}

// Looks a name up among what open_context collected. Where nothing was collected for want of a
// catalogue or root, it reports nothing.
void StoryLint::check_media(const Script& story, int line, Media media, const std::string& name) {
    if (media == Media::PICTURE) {
        if (!context_.catalogue || context_.catalogue->has_cg(name))
            return;
        add(story.file, line, MEDIA_SEVERITY,
            fmt::format("picture \"{}\" is not in the content (assets/<set>/images/{}.png, or a video under "
                        "assets)",
                        name, name));
        return;
    }
    // open_context stores file names without extension, so the extension is cut here too:
    // "rain.ogg" and "rain" both look for "rain".
    if (context_.root.empty() || context_.audio.count(fs::path(name).stem().string()))
        return;
    add(story.file, line, MEDIA_SEVERITY,
        fmt::format("{} \"{}\" is not in the content (a file of that name under audio/)", media_word(media),
                    name));
}

// Warns about lines after a hub's branch that the walk would not reach while important options are
// left. A hub is a menu with at least one important option.
void StoryLint::check_hub(const Script& story, const FFLine& line) {
    // A JUMP_BACK line is left out, as going back to the menu is its purpose.
    if (!line.is_jump_after_choice || line.kind() == FFNode::Kind::JUMP_BACK || !line.from_choice)
        return;
    const auto& choice = static_cast<const FFChoice&>(*line.from_choice);
    if (!choice.has_important_item())
        return;
    // The end of a branch is reached by a step forward, which the hub turns back to the menu while an
    // important option is left; a branch's only line is that step's first target too.
    if (line.get_line_num() == 0)
        for (const auto& item : choice.items)
            if (item->jump == line.parent) {
                // The line is the first of an option's own block and also its end, so it is the
                // only one there. This case gets its own message, because picking the option
                // passes over the line.
                check_one_line_branch(story, line, *item);
                return;
            }
    add(story.file, line.src_ln, Severity::WARNING,
        fmt::format("the hub rule makes this line unreachable until every important option (+!) of the menu "
                    "at line {} is picked: the walk goes back to the menu instead; end the branch with <-",
                    choice.src_ln));
}

// Names both the option and the menu's line, since the cure is an added line and not a change to
// this one.
void StoryLint::check_one_line_branch(const Script& story, const FFLine& line, const FFChoiceItem& item) {
    add(story.file, line.src_ln, Severity::WARNING,
        fmt::format("picking \"{}\" skips this line, the only one of its branch: with no \"<-\" after it, "
                    "it is the branch's end, and the hub rule goes back to the menu at line {} from there "
                    "until every important option (+!) is picked; put \"<-\" on a line of its own below it",
                    item.message.view(), line.from_choice->src_ln));
}

// Finds where the city's YAML files name an event, so that a finding can point there. The return
// value is the line, and file receives the path.
int StoryLint::city_line(const std::string& key, const std::string& name, std::string& file) const {
    // The key must follow the line's start, a blank, a brace or a comma, and the name must be
    // complete. For the key "name" and the name "fair", "{name: "fair", day: 2}" matches, while
    // "nickname: fair" and "name: fair_2" do not.
    const std::regex pattern("(^|[\\s{,])(" + key + "):\\s*[\"']?" + name + "[\"']?\\s*($|[,}#])");
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(fs::path(context_.root) / SimContentLoader::SIM_DIR, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".yaml")
            files.push_back(it->path().string());
    // Sorted so that the same file is found each time when several match.
    std::sort(files.begin(), files.end());
    for (const std::string& candidate : files) {
        std::ifstream in(candidate);
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            if (std::regex_search(text, pattern)) {
                file = candidate;
                return number;
            }
        }
    }
    file = (fs::path(context_.root) / SimContentLoader::SIM_DIR / SimContentLoader::SIM_FILE).string();
    return 0;
}

// Compares the names the city starts with the names of the stories, both ways: a started name
// without a story in some locale is an error, a story that nothing starts is a warning.
void StoryLint::check_city_events() {
    std::set<std::string> locales;
    std::map<std::string, std::set<std::string>> names; // name -> locales that have it
    std::map<std::string, const Script*> first_file;
    for (const Script& story : stories_) {
        locales.insert(story.locale);
        names[story.tree->name.str()].insert(story.locale);
        // Keeps the first script of each name, where the warning about an unused story will be
        // placed. The pointers hold because stories_ does not grow in this method.
        first_file.try_emplace(story.tree->name.str(), &story);
    }
    // Without a city there is nothing that could start a story, and each one would be reported.
    if (!context_.sim)
        return;
    // A language with a catalogue is a language the game offers, stories or not.
    if (context_.translations)
        for (const std::string& locale : context_.translations->get_loaded_locales())
            locales.insert(locale);
    // Every name something in the city starts, and what names it, for the message.
    struct Start {
        std::string what, key;
    };
    // The first event is started by the game, not by the city. Its empty Start marks it as known,
    // so its story gives no warning.
    std::map<std::string, Start> started{{Main::FIRST_EVENT, {}}};
    walk_nodes(*context_.sim, [&](const eng::Node& node) {
        // emplace keeps an entry already there, so a name used twice is reported for its first use
        // only.
        if (dynamic_cast<const Event*>(&node))
            started.emplace(node.get_name(), Start{"city event", "name"});
        if (const auto* location = dynamic_cast<const Location*>(&node)) {
            // An empty name means the location has no such story.
            if (!location->day_story_event_name.empty())
                started.emplace(location->day_story_event_name,
                                Start{"day story of location " + node.get_name(), "day_story_event_name"});
            if (!location->night_story_event_name.empty())
                started.emplace(
                    location->night_story_event_name,
                    Start{"night story of location " + node.get_name(), "night_story_event_name"});
        }
    });
    // These views point at the keys of names, which must outlive them.
    std::vector<std::string_view> known;
    for (const auto& [name, in] : names)
        known.push_back(name);
    for (const auto& [name, start] : started) {
        // Only names that come from the city are required, since only they have a place in its
        // files to point at.
        if (start.what.empty())
            continue;
        // A suggestion is made only if no locale has the name; if one does, the spelling is right
        // and a translation is missing.
        const std::string near = names.count(name) ? std::string() : StoryTextLint::did_you_mean(name, known);
        for (const std::string& locale : locales) {
            // For an unknown name the index operator adds an empty set. A std::map leaves its
            // other keys in place when it grows, so the views in known stay valid.
            if (names[name].count(locale))
                continue;
            std::string file;
            const int line = city_line(start.key, name, file);
            add(file, line, Severity::ERROR,
                fmt::format("{} {} has no story in {}: stories/{}/<{}>/{}.flfl{}", start.what, name, locale,
                            locale, fmt::join(Story::TYPE_FOLDERS, "|"), name,
                            near.empty() ? "" : "; did you mean \"" + near + "\"?"));
        }
    }
    for (const auto& [name, story] : first_file)
        if (!started.count(name))
            add(story->file, 1, Severity::WARNING,
                fmt::format("story {} is started by no city event, menu or command", name));
}

// Reports, as warnings only, the city's events that lack a story. has_errors() is false
// afterwards, because everything else is removed.
void StoryLint::check_city_stories(const std::string& root) {
    open_context(root);
    // The city's own faults are what sim check reports first; the stories are read for their names.
    findings_.clear();
    // The scripts are read for their names and locales only. The flag stays on for this object.
    shapes_only_ = true;
    for (const std::string& file : scripts_under(fs::path(root) / Story::STORIES_DIR))
        check_file(file);
    // Drops what reading the scripts reported, so that only the findings of the next call remain.
    findings_.clear();
    check_city_events();
    // Told, not failed on: a city is whole without its stories (the story check fails the build on them).
    std::erase_if(findings_, [](const Finding& f) { return f.severity != Severity::ERROR; });
    for (Finding& f : findings_)
        f.severity = Severity::WARNING;
}

// Compares the trees of all locales without loading a context.
void StoryLint::check_shapes(const std::string& root) {
    shapes_only_ = true;
    // Only the path is set; compare_shapes needs it to name the place of a missing script.
    context_.root = root;
    for (const std::string& file : scripts_under(fs::path(root) / Story::STORIES_DIR))
        check_file(file);
    compare_shapes();
}

// Groups the scripts by key, reports the locales that lack one, then compares each script with a
// reference language. Only the first difference is reported, since everything after it tends to
// shift.
void StoryLint::compare_shapes() {
    struct Node {
        std::string path, kind;
        int line;
        // The line is left out of the comparison, as comments and blank lines may differ between
        // languages.
        bool operator==(const Node& o) const { return path == o.path && kind == o.kind; }
    };
    std::map<std::string, std::map<std::string, const Script*>> by_key; // key -> locale -> story
    // The locales seen in any story; each story is expected in all of them.
    std::set<std::string> locales;
    for (const Script& story : stories_) {
        by_key[story.key][story.locale] = &story;
        locales.insert(story.locale);
    }
    // Flattens a tree into a list of path and kind, so that two trees can be compared by position.
    auto shape_of = [](const Script& story) {
        std::vector<Node> nodes;
        walk(*story.tree, [&](const FFNode& n) {
            // Options are not listed on their own; their number is added to the menu's kind, so
            // menus with 2 and 3 options differ at the menu itself.
            if (n.kind() == FFNode::Kind::CHOICE_ITEM)
                return;
            Node node{n.get_path_without_root(), n.get_class(), n.src_ln};
            if (n.kind() == FFNode::Kind::CHOICE)
                node.kind += fmt::format(" of {} options", static_cast<const FFChoice&>(n).items.size());
            nodes.push_back(std::move(node));
        });
        return nodes;
    };
    for (const auto& [key, stories] : by_key) {
        for (const std::string& locale : locales)
            if (!stories.count(locale)) {
                // Any script of the story will do to show where it exists. A group is made only by
                // putting a script into it, so it is not empty.
                const Script& present = *stories.begin()->second;
                add((fs::path(context_.root) / Story::STORIES_DIR / locale / key).string(), 0,
                    Severity::ERROR,
                    fmt::format("story missing in {} (present in {}: {})", locale, present.locale,
                                present.file));
            }
        // Without a script in the fallback locale, the first locale in alphabetical order serves
        // as the reference.
        auto reference = stories.find(FFParser::FALLBACK_LOCALE);
        if (reference == stories.end())
            reference = stories.begin();
        const Script& ref = *reference->second;
        const std::vector<Node> ref_nodes = shape_of(ref);
        for (const auto& [locale, story] : stories) {
            // A script with a mistake differs in its shape as a follow-on: its mistake says it all.
            if (story == &ref || story->broken || ref.broken)
                continue;
            // Languages that differ only in the indent of a line: the tab is what the author must hear.
            if (auto stray = stray_indent(story->text, ref.text, ref.file)) {
                // Points at the first line that was moved and skips the node comparison, which
                // would only describe the consequences.
                add(story->file, stray->first, Severity::ERROR, stray->second);
                continue;
            }
            const std::vector<Node> nodes = shape_of(*story);
            // Runs to the first position where the lists differ or one of them ends.
            size_t i = 0;
            while (i < nodes.size() && i < ref_nodes.size() && nodes[i] == ref_nodes[i])
                ++i;
            // Both lists ended together, so the shapes are the same.
            if (i == nodes.size() && i == ref_nodes.size())
                continue;
            std::string detail;
            int line = 0, ref_line = 0;
            // Three cases are left: differing nodes, extra nodes here, or nodes missing here. With
            // 5 nodes here, 7 there and the first 5 equal, i is 5 and the last case applies.
            if (i < nodes.size() && i < ref_nodes.size()) {
                line = nodes[i].line;
                ref_line = ref_nodes[i].line;
                detail = fmt::format("node \"{}\" {} here, but \"{}\" {} there", nodes[i].path, nodes[i].kind,
                                     ref_nodes[i].path, ref_nodes[i].kind);
            } else if (i < nodes.size()) {
                line = nodes[i].line;
                ref_line = ref_nodes.empty() ? 0 : ref_nodes.back().line;
                detail = fmt::format("node \"{}\" {} is not there", nodes[i].path, nodes[i].kind);
            } else {
                // A missing node has no line here, so the last node's line is shown as the place
                // to look.
                line = nodes.empty() ? 0 : nodes.back().line;
                ref_line = ref_nodes[i].line;
                detail = fmt::format("node \"{}\" {} is missing here", ref_nodes[i].path, ref_nodes[i].kind);
            }
            add(story->file, line, Severity::ERROR,
                fmt::format("tree shape differs from {}:{}: {}", ref.file, ref_line, detail));
        }
    }
}

// Sorts a copy, as check_file works with positions in findings_ that sorting in place would upset.
// The stable sort keeps findings on one line in the order they were made.
std::vector<StoryLint::Finding> StoryLint::sorted() const {
    std::vector<Finding> out = findings_;
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

// Errors carry no label; only warnings are marked.
std::string StoryLint::text() const {
    std::string out;
    for (const Finding& f : sorted())
        out += fmt::format("{}:{}: {}{}\n", f.file, f.line,
                           f.severity == Severity::WARNING ? "warning: " : "", f.message);
    return out;
}

std::string StoryLint::json() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int errors = 0;
    for (const Finding& f : sorted()) {
        const bool error = f.severity == Severity::ERROR;
        // The bool adds 1 for an error and 0 for a warning.
        errors += error;
        list.push_back({{"file", f.file},
                        {"line", f.line},
                        {"severity", error ? "error" : "warning"},
                        {"message", f.message}});
    }
    nlohmann::ordered_json out;
    out["findings"] = std::move(list);
    out["errors"] = errors;
    // Whatever is not an error is a warning: 5 findings with 2 errors give 3.
    out["warnings"] = static_cast<int>(findings_.size()) - errors;
    return out.dump(2);
}
