#pragma once

#include "StoryMachine/StoryCommandTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class FFCheck;
class FFChoiceItem;
class FFCommand;
class FFDialog;
class FFEvent;
class FFLine;
class FileLoader;
class Sim;
class SpeakersData;

namespace eng {
class SceneTree;
class TranslationServer;
} // namespace eng

// The authors' check behind "lantrens-tool story check" (also run by the build): every mistake of the
// stories that the parser lets through, judged against the content folder they belong to (its city,
// its translations, its pictures and audio). Each finding names a file and a line.
class StoryLint {
public:
    enum class Severity { WARNING, ERROR };
    // Missing pictures, videos, songs and sounds: the shipped stories have all of theirs, so a missing
    // one fails the build.
    static constexpr Severity MEDIA_SEVERITY = Severity::ERROR;
    // The pictures the media generator makes (cmake/Media.cmake runs it): the video and the frame set.
    static constexpr const char* GENERATED_PICTURES[] = {"lantern_rise", "lantern_sway"};

    struct Finding {
        std::string file;
        int line = 0;
        Severity severity = Severity::ERROR;
        std::string message;
    };

    StoryLint();
    ~StoryLint();
    StoryLint(const StoryLint&) = delete;
    StoryLint& operator=(const StoryLint&) = delete;

    // A content folder (one holding stories/) is checked whole: every story, the city's events against
    // the stories, the shapes across the languages. Other paths are scripts or folders of scripts,
    // checked against the content folder they lie in, when there is one.
    void check(const std::string& input);
    // Pictures, videos, songs and sounds are looked up under `root` (its assets/ and audio/, as the
    // built resources hold them) instead of in the content folder itself.
    void set_media_root(const std::string& root) { media_root_ = root; }
    // Only the city's events and location stories without a story in some language, as warnings (sim
    // check).
    void check_city_stories(const std::string& root);
    // Only the tree shapes across the languages under root/stories.
    void check_shapes(const std::string& root);

    const std::vector<Finding>& findings() const { return findings_; }
    bool has_errors() const;
    // "path:line: message" a line, warnings marked as such, in file and line order.
    std::string text() const;
    // {"findings": [{"file", "line", "severity", "message"}...], "errors": n, "warnings": n}, in the
    // same order.
    std::string json() const;

private:
    struct Script {
        std::string file;
        std::string locale;
        // The folder below the locale and the file name: "Episode/d1_1.flfl".
        std::string key;
        std::shared_ptr<FFEvent> tree;
        // The script as written; empty for a stored tree.
        std::string text;
        // It has a mistake of its own (the parser's or the text's).
        bool broken = false;
    };
    // What a content folder gives the checks; any part may be missing.
    struct Context {
        std::string root;
        std::unique_ptr<eng::SceneTree> scene;
        Sim* sim = nullptr;
        std::unique_ptr<eng::TranslationServer> translations;
        // None when the folder has no speakers file.
        std::unique_ptr<SpeakersData> speakers;
        std::unique_ptr<FileLoader> catalogue;
        std::set<std::string> audio;
        // Languages whose catalogue does not read: their missing translations are not told again.
        std::set<std::string> broken_locales;
        // The folder's fonts file was read: lines can be measured as the game draws them.
        bool fonts = false;
    };

    void add(const std::string& file, int line, Severity severity, std::string message);
    void open_context(const std::string& root);
    // The pictures and the audio a source folder's content/media makes, as present.
    void add_media_sources(const std::filesystem::path& dir);
    // A catalogue that does not read, once, at the line where it stops.
    void check_catalogues(const std::filesystem::path& dir);
    void check_content(const std::string& root);
    // Reads, parses and checks one script; the story is kept for the checks across files.
    void check_file(const std::string& file);
    // Lines indented with spaces (those a text finding explains better are only collected in `lines`).
    void check_indentation(const std::string& file, const std::string& text, const std::set<int>& explained,
                           std::set<int>& lines);
    // StoryTextLint's mistakes; the lines whose parser errors they explain go into explained.
    void check_text(const std::string& file, const std::string& text, const FFEvent* tree,
                    std::set<int>& explained);
    // The findings from index `from` on (the tree checks of one script) at a line a text finding explains.
    void drop_follow_ons(const std::set<int>& explained, size_t from);
    void check_tree(const Script& story);
    void check_dialog(const Script& story, const FFDialog& dialog);
    // In Chinese stories: ASCII ? ! , : ; beside a Chinese character, which is drawn narrow against it.
    void check_zh_punctuation(const Script& story, int line, std::string_view text);
    // A line longer than the textbox shows at once, measured with the game's fonts at design size.
    void check_line_fits(const Script& story, int line, std::string_view text);
    void check_expression(const Script& story, const FFCheck& check);
    void check_command(const Script& story, const FFCommand& command);
    void check_media(const Script& story, int line, StoryCommandTable::Media media, const std::string& name);
    void check_hub(const Script& story, const FFLine& line);
    // A hub's option with one line and no "<-": the hub rule turns back before that line shows.
    void check_one_line_branch(const Script& story, const FFLine& line, const FFChoiceItem& item);
    // Stories in a folder the game does not read, and an event with stories in two type folders.
    void check_story_folders(const std::string& root, const std::vector<std::string>& files);
    void check_city_events();
    void compare_shapes();
    // The line of the city's files where `key: name` stands (key a regular expression of keys).
    int city_line(const std::string& key, const std::string& name, std::string& file) const;
    std::vector<Finding> sorted() const;

    Context context_;
    std::vector<Script> stories_;
    std::vector<Finding> findings_;
    std::string media_root_;
    // Only reading the trees, for the comparison of their shapes.
    bool shapes_only_ = false;
};
