/*
 * Makes the game's pictures, music, sounds and videos from their sources with external tools, and
 * keeps the results in a cache. plan lists each output with its commands and a key digested from
 * those commands and the input bytes. update makes what the cache lacks in "objects", under names
 * built from the key, then links it into this content folder's view. The view's manifest records
 * which key each output came from, so unchanged files are left alone. Last, remove_orphans clears
 * views and objects that are no longer used.
 */
#include "Data/MediaCache/MediaCache.h"

#include "engine/io/Files.h"
#include "engine/io/TextDigest.h"
#include "engine/io/UserDirs.h"
#include "engine/os/Shell.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Files;

namespace {

// What Media.cmake gives the build: the sound font, the songs' and the sounds' levels.
constexpr const char* SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// Levels and peaks are strings because they go straight into argument vectors.
constexpr const char* SONG_LEVEL = "-24";
constexpr const char* SONG_PEAK = "-10";
constexpr const char* LANTERN_MEDIA = "lantern-media";
// One line per placed file: its key, a space and its output path.
constexpr const char* MANIFEST = ".made-from";
// The content folder a view serves; a view whose folder is gone (a copy for a test) is removed.
constexpr const char* CONTENT_FILE = ".content";

struct Sound {
    const char* name;
    const char* output;
    const char* level;
    const char* peak;
};

// The build's synthesised sounds (Media.cmake): the interface's sit lower, the chimes are the loop's WAVs.
constexpr Sound SOUNDS[] = {
    {"gulls", "audio/gulls.ogg", "-18", "-6"},
    {"foghorn", "audio/foghorn.ogg", "-18", "-6"},
    {"crowd", "audio/crowd.ogg", "-18", "-6"},
    {"rain", "audio/rain.ogg", "-18", "-6"},
    {"waves", "audio/waves.ogg", "-18", "-6"},
    {"door", "audio/door.ogg", "-18", "-6"},
    {"paper", "audio/paper.ogg", "-18", "-6"},
    {"cell_door", "audio/cell_door.ogg", "-18", "-6"},
    {"applause", "audio/applause.ogg", "-18", "-6"},
    {"bell", "audio/bell.ogg", "-18", "-6"},
    {"knock", "audio/knock.ogg", "-18", "-6"},
    {"footsteps", "audio/footsteps.ogg", "-18", "-6"},
    {"glasses", "audio/glasses.ogg", "-18", "-6"},
    {"ui_hover", "audio/ui_hover.ogg", "-28", "-14"},
    {"ui_press", "audio/ui_press.ogg", "-28", "-14"},
    {"page_turn", "audio/page_turn.ogg", "-28", "-14"},
    {"message_in", "audio/message_in.ogg", "-28", "-14"},
    {"chime_1", "audio/loops/lantern_chime/1.wav", "-18", "-6"},
    {"chime_2", "audio/loops/lantern_chime/2.wav", "-18", "-6"},
};

// A tool a file needs and where a player gets it.
struct Need {
    // A name with a slash is checked as a file, any other is looked up as a program.
    std::string tool;
    std::string hint;
};

const Need RSVG{"rsvg-convert", "Debian package librsvg2-bin"};
const Need PYTHON{"python3", "Debian package python3"};
const Need FLUIDSYNTH{"fluidsynth", "Debian package fluidsynth"};
const Need OGGENC{"oggenc", "Debian package vorbis-tools"};
const Need FONT{SOUND_FONT, "Debian package fluid-soundfont-gm"};
// plan takes only the hint from here and builds the tool's full path itself.
const Need MEDIA_TOOL{LANTERN_MEDIA, "made by the build beside the game"};

// An unreadable file counts as an empty one, so a view without a manifest simply holds nothing
// yet.
std::string read_or_empty(const std::string& path) {
    std::string bytes;
    return Files::read_all(path, bytes) == eng::OK ? bytes : std::string();
}

// Returns bare names, sorted so that the plan's order does not depend on the file system.
std::vector<std::string> sorted_files(const std::string& dir, const std::string& extension) {
    std::vector<std::string> files, dirs;
    Files::list_dir(dir, files, dirs);
    std::vector<std::string> out;
    for (const std::string& f : files)
        if (Files::extension(f) == extension)
            out.push_back(f);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> sorted_dirs(const std::string& dir) {
    std::vector<std::string> files, dirs;
    Files::list_dir(dir, files, dirs);
    std::sort(dirs.begin(), dirs.end());
    return dirs;
}

// A made file enters the view as a hard link to the kept one (a copy where links fail).
bool place(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    // A hard link cannot be created over an existing name, so the old file goes first. Each call
    // resets ec, so the result tells only of the link or of the copy that stands in for it.
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (ec)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

bool place_folder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Emptied first, or frames of an earlier, longer set would stay among the new ones.
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    bool ok = !ec;
    // place stands before "&& ok", so one failed file does not keep the rest from being placed.
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
        if (e.is_regular_file())
            ok = place(e.path(), to / e.path().filename()) && ok;
    return ok && !ec;
}

// Trailing line ends go first. Of 1000 remaining bytes the last 600 are kept behind "...", as a
// tool's final lines usually name the error.
std::string last_lines(const std::string& output) {
    std::string trimmed = output;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r'))
        trimmed.pop_back();
    const size_t keep = 600;
    return trimmed.size() > keep ? "..." + trimmed.substr(trimmed.size() - keep) : trimmed;
}

} // namespace

struct MediaCache::Item {
    // Relative to the view; a folder for the frame set.
    std::string output;
    // Gives the object the suffix ".d" and makes update place it file by file.
    bool folder = false;
    // The source a message names (relative to the content folder).
    std::string source;
    // Checked in order; a message names just the first one lacking.
    std::vector<Need> needs;
    // Files whose bytes go into the digest, beside the steps themselves.
    std::vector<std::string> inputs;
    // Argument vectors; "{out}" is the file (or folder) to make, "{work}" a prefix for the tools' files.
    std::vector<std::vector<std::string>> steps;
    // Set at the end of plan, once the steps and inputs are complete.
    std::string key;
};

MediaCache::MediaCache(std::string content_root, std::string cache_dir) {
    // Absolute paths: no argument a tool is given begins like one of its options.
    std::error_code ec;
    content_ = fs::absolute(content_root, ec).lexically_normal().string();
    cache_ = fs::absolute(cache_dir, ec).lexically_normal().string();
    // Normalising keeps a trailing slash, so "/srv/game/" and "/srv/game" would differ without
    // this. The size test spares "/" itself.
    while (content_.size() > 1 && content_.back() == '/')
        content_.pop_back();
    // Links are resolved, so two paths to one folder share a view. If that fails, the plain
    // absolute path is digested.
    const fs::path canonical = fs::weakly_canonical(content_, ec);
    // One view per content folder; the made files themselves are shared by every view.
    root_ = Files::join(Files::join(cache_, "views"),
                        eng::TextDigest::hex(ec ? content_ : canonical.string()).substr(0, 24));
}

std::string MediaCache::default_cache_dir() {
    return Files::join(eng::UserDirs::cache_dir(), "media");
}

bool MediaCache::is_source(const std::string& relative) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    return relative.rfind("media/pictures/", 0) == 0 || relative.rfind("media/scores/", 0) == 0 ||
           relative.rfind("media/tools/", 0) == 0;
}

// Runs no tool, but reads and digests every input on each call. The items of a group are added
// only when its sources exist, so an absent folder or script adds none.
std::vector<MediaCache::Item> MediaCache::plan() const {
    const std::string media = Files::join(content_, "media");
    const std::string tools = Files::join(media, "tools");
    const std::string score_py = Files::join(tools, "score.py");
    const std::string finish_py = Files::join(tools, "finish.py");
    const std::string sounds_py = Files::join(tools, "sounds.py");
    std::vector<Item> items;

    const std::string pictures = Files::join(media, "pictures");
    // The folder's name is the kind: "harbour.svg" in "images" becomes
    // "assets/main/images/harbour.png".
    for (const std::string& kind : sorted_dirs(pictures))
        for (const std::string& svg : sorted_files(Files::join(pictures, kind), "svg")) {
            const std::string name = Files::base_name(svg);
            Item item;
            // As the build places them: portraits among the story pictures, the menu's where it reads them.
            if (kind == "menu")
                item.output = "src/MainMenu/PreRender/" + name + ".png";
            else if (kind == "portraits")
                item.output = "assets/main/images/portraits/" + name + ".png";
            else
                item.output = "assets/main/" + kind + "/" + name + ".png";
            item.source = "media/pictures/" + kind + "/" + svg;
            const std::string path = Files::join(content_, item.source);
            item.needs = {RSVG};
            item.inputs = {path};
            item.steps = {{RSVG.tool, path, "-o", "{out}"}};
            items.push_back(std::move(item));
        }

    for (const std::string& file : sorted_files(Files::join(media, "scores"), "score")) {
        Item item;
        item.output = "audio/" + Files::base_name(file) + ".ogg";
        item.source = "media/scores/" + file;
        const std::string score = Files::join(content_, item.source);
        item.needs = {PYTHON, FLUIDSYNTH, FONT, OGGENC};
        // The scripts are inputs too, so editing one remakes every song.
        item.inputs = {score, score_py, finish_py};
        // The steps hand files on through the "{work}" prefix: score to .mid, .mid to .raw.wav,
        // that to .wav, and the last step encodes it to "{out}".
        item.steps = {
            {PYTHON.tool, score_py, score, "{work}.mid"},
            {FLUIDSYNTH.tool, "-n", "-i", "-q", "-F", "{work}.raw.wav", "-r", "44100", "-g", "0.5", "-O",
             "s16", "-T", "wav", SOUND_FONT, "{work}.mid"},
            {PYTHON.tool, finish_py, "{work}.raw.wav", "{work}.wav", "--level", SONG_LEVEL, "--peak",
             SONG_PEAK, "--loop-file", "{work}.mid.len"},
            {OGGENC.tool, "-Q", "-q", "3", "-s", "1", "{work}.wav", "-o", "{out}"},
        };
        items.push_back(std::move(item));
    }

    if (Files::exists(sounds_py))
        for (const Sound& sound : SOUNDS) {
            Item item;
            item.output = sound.output;
            // The sound's name is added because all sounds share one script, and a message must
            // tell which one failed.
            item.source = std::string("media/tools/sounds.py ") + sound.name;
            // A WAV output is finished by the second step, which then writes "{out}" itself, so
            // oggenc is neither run nor needed.
            const bool ogg = Files::extension(item.output) == "ogg";
            item.needs = {PYTHON};
            if (ogg)
                item.needs.push_back(OGGENC);
            item.inputs = {sounds_py, finish_py};
            item.steps = {{PYTHON.tool, sounds_py, sound.name, "{work}.raw.wav"},
                          {PYTHON.tool, finish_py, "{work}.raw.wav", ogg ? "{work}.wav" : "{out}", "--level",
                           sound.level, "--peak", sound.peak}};
            if (ogg)
                item.steps.push_back({OGGENC.tool, "-Q", "-q", "3", "-s", "1", "{work}.wav", "-o", "{out}"});
            items.push_back(std::move(item));
        }

    // The video and the frame set come from the build's own generator, when it lies beside the program.
    const std::string generator_source = Files::join(tools, "lantern_media.cpp");
    // Only the generator's source is tested here. When the program itself is absent the items are
    // still planned, and update reports the missing tool.
    if (Files::exists(generator_source)) {
        const std::string generator = Files::join(eng::UserDirs::executable_dir(), LANTERN_MEDIA);
        const Need need{generator, MEDIA_TOOL.hint};
        Item video;
        video.output = "assets/main/videos/lantern_rise.webm";
        video.source = "media/tools/lantern_media.cpp";
        video.needs = {need};
        video.inputs = {generator_source};
        video.steps = {{generator, "video", "{out}"}};
        // Copied before video is moved into the list below; the frame set and the still keep its
        // source, needs and inputs.
        Item frames = video;
        frames.output = "assets/main/frames/lantern_sway";
        frames.folder = true;
        frames.steps = {{"mkdir", "-p", "{out}"}, {generator, "frames", "{out}"}};
        // The set's first frame is also the still picture of its name.
        Item still = video;
        still.output = "assets/main/images/lantern_sway.png";
        // The still needs a whole frame set made in the work folder, where it is thrown away after
        // the first picture is copied out.
        still.steps = {{"mkdir", "-p", "{work}.frames"},
                       {generator, "frames", "{work}.frames"},
                       {"cp", "{work}.frames/1.png", "{out}"}};
        items.push_back(std::move(video));
        items.push_back(std::move(frames));
        items.push_back(std::move(still));
    }

    // The output path is part of the digest, so two outputs never share a key just because their
    // commands and inputs agree.
    for (Item& item : items) {
        std::string what = item.output + '\n';
        // Where the content folder lies makes no difference: its copies share what was made.
        for (const auto& step : item.steps) {
            // With the content folder at /srv/game, "/srv/game/media/a.svg" is digested as
            // "{content}/media/a.svg". The zero byte closes each argument, so "ab", "c" and "a",
            // "bc" give different digests.
            for (const std::string& arg : step)
                what +=
                    (arg.rfind(content_, 0) == 0 ? "{content}" + arg.substr(content_.size()) : arg) + '\0';
            what += '\n';
        }
        // The bytes count, not the time stamps: touching a source remakes nothing.
        for (const std::string& input : item.inputs)
            what += eng::TextDigest::hex(read_or_empty(input));
        item.key = eng::TextDigest::hex(what).substr(0, 32);
    }
    return items;
}

// Goes through the whole plan, so it costs the reading of every input.
std::vector<std::string> MediaCache::get_outputs() const {
    std::vector<std::string> out;
    for (const Item& item : plan())
        out.push_back(item.output);
    return out;
}

// Sorts the plan into files already in place, files to place and files to make, runs the makers,
// and then changes the view on this thread alone. A stop leaves files not yet begun out of the
// counts, and the next update finds them still to make.
MediaCache::Report MediaCache::update(int jobs, const std::atomic<bool>* stop) {
    const std::vector<Item> items = plan();
    Report report;
    const fs::path objects = fs::path(cache_) / "objects";
    // Lies inside objects so that a finished file can be renamed into place on the same file
    // system. The process id keeps parallel runs apart, and the leading dot makes remove_orphans
    // pass it by.
    const fs::path work = objects / fmt::format(".work-{}", ::getpid());
    const fs::path view = root_;
    std::error_code ec;
    fs::create_directories(work, ec);
    fs::create_directories(view, ec);

    // What the view holds now, by the key it was made from.
    std::map<std::string, std::string> placed;
    {
        std::istringstream in(read_or_empty((view / MANIFEST).string()));
        std::string key, output;
        while (in >> key >> output)
            placed[output] = key;
    }

    // A tool missing is told once, with how many files wait for it.
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> missing;
    std::vector<const Item*> to_make;
    std::vector<const Item*> ready;
    for (const Item& item : items) {
        const fs::path object =
            objects / (item.key + (item.folder ? ".d" : "." + Files::extension(item.output)));
        // The file must still exist as well, so one deleted from the view is placed again although
        // its key is unchanged.
        if (placed.count(item.output) && placed[item.output] == item.key && fs::exists(view / item.output)) {
            ++report.reused;
            continue;
        }
        // Made earlier, perhaps for another view: it needs placing but no tools.
        if (fs::exists(object)) {
            ready.push_back(&item);
            continue;
        }
        const auto lacking = std::find_if(item.needs.begin(), item.needs.end(), [](const Need& need) {
            return need.tool.find('/') != std::string::npos ? !Files::exists(need.tool)
                                                            : eng::Shell::find_program(need.tool).empty();
        });
        if (lacking != item.needs.end()) {
            // Grouped by tool: twelve songs that lack only fluidsynth give one message that counts
            // 12 files.
            auto& entry = missing[lacking->tool];
            entry.first = lacking->hint;
            entry.second.push_back(item.output);
            ++report.failed;
            // Without its entry the output cannot pass as reused in the next run.
            placed.erase(item.output);
            continue;
        }
        to_make.push_back(&item);
    }
    for (const auto& [tool, entry] : missing)
        report.messages.push_back(
            fmt::format("[Media] {} is missing ({}): {} file(s) cannot be made from their "
                        "sources, the first {}",
                        tool, entry.first, entry.second.size(), entry.second.front()));

    std::mutex mutex;
    std::atomic<size_t> next{0};
    const auto make = [&] {
        // The shared counter gives each index to one worker. stop is tested first, so a stopped
        // worker takes no further item.
        for (size_t i; (!stop || !*stop) && (i = next++) < to_make.size();) {
            const Item& item = *to_make[i];
            const std::string ext = item.folder ? "d" : Files::extension(item.output);
            const fs::path out = work / (item.key + "." + ext);
            const std::string prefix = (work / item.key).string();
            bool ok = true;
            for (const auto& step : item.steps) {
                // Looked at between steps, so a running tool is left to finish. The item then
                // counts as failed, without a message.
                if (stop && *stop) {
                    ok = false;
                    break;
                }
                std::vector<std::string> argv;
                for (const std::string& arg : step) {
                    std::string a = arg;
                    // "{out}" must be the whole argument, while "{work}" may have a tail:
                    // "{work}.mid" becomes the prefix plus ".mid", 6 being the length of "{work}".
                    if (a == "{out}")
                        a = out.string();
                    else if (a.rfind("{work}", 0) == 0)
                        a = prefix + a.substr(6);
                    argv.push_back(std::move(a));
                }
                std::string output;
                const int status = eng::Shell::run(argv, &output);
                if (status != 0) {
                    // Workers share the report and the ready list, so both are touched only under
                    // this lock.
                    std::lock_guard guard(mutex);
                    report.messages.push_back(
                        fmt::format("[Media] {}: {} failed ({}){}{}", item.source, Files::file_name(step[0]),
                                    status < 0 ? "did not run" : fmt::format("status {}", status),
                                    output.empty() ? "" : ": ", last_lines(output)));
                    ok = false;
                    break;
                }
            }
            std::error_code e;
            const fs::path kept = objects / (item.key + "." + ext);
            // Moved under its key only after the last step has succeeded, so a half-made file
            // never passes for a finished object.
            if (ok && fs::exists(out, e))
                fs::rename(out, kept, e);
            std::lock_guard guard(mutex);
            if (ok && !e && fs::exists(kept)) {
                ++report.made;
                ready.push_back(&item);
            } else {
                // The steps all succeeded and yet no file came of them; failed steps have already
                // left their message.
                if (ok)
                    report.messages.push_back(
                        fmt::format("[Media] {}: made no {}", item.source, item.output));
                ++report.failed;
            }
        }
    };
    std::vector<std::thread> workers;
    // At least one worker even for jobs of 0 or less, but none beyond the number of files. With
    // nothing to make no thread starts.
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(jobs, 1)), to_make.size());
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back(make);
    for (std::thread& t : workers)
        t.join();
    // Only after the joins, as the workers write in this folder.
    fs::remove_all(work, ec);

    for (const Item* item : ready) {
        // Must build the same name as the existence check and the makers do, or a made file is not
        // found.
        const fs::path kept =
            objects / (item->key + (item->folder ? ".d" : "." + Files::extension(item->output)));
        if (item->folder ? place_folder(kept, view / item->output) : place(kept, view / item->output)) {
            placed[item->output] = item->key;
        } else {
            report.messages.push_back(fmt::format("[Media] {}: cannot be placed in {}", item->output, root_));
            // The old file may be gone already, so the entry goes too and the next run tries
            // again.
            placed.erase(item->output);
            ++report.failed;
        }
    }

    // What no source makes any more leaves the view, so the catalogue drops it.
    std::set<std::string> outputs;
    for (const Item& item : items)
        outputs.insert(item.output);
    // Collected first and removed afterwards, so the walk does not lose the folders it is in.
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(view, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), view, ec).string();
        if (rel == MANIFEST || rel == CONTENT_FILE)
            continue;
        // Kept are an output itself, a folder above one, such as "assets/main", and a file inside
        // a folder output, such as "assets/main/frames/lantern_sway/3.png".
        const bool kept = std::any_of(outputs.begin(), outputs.end(), [&](const std::string& o) {
            return rel == o || o.rfind(rel + "/", 0) == 0 || rel.rfind(o + "/", 0) == 0;
        });
        if (!kept)
            stale.push_back(it->path());
    }
    // A folder comes before its contents here; removing a path that is already gone is no error.
    for (const fs::path& p : stale)
        fs::remove_all(p, ec);
    for (auto it = placed.begin(); it != placed.end();)
        it = outputs.count(it->first) ? std::next(it) : placed.erase(it);

    std::string manifest;
    for (const auto& [output, key] : placed)
        manifest += key + " " + output + "\n";
    // Written after the placing: a run cut short leaves the old keys, which no longer match, so
    // the next run places those files again.
    Files::write_atomic((view / MANIFEST).string(), manifest);
    Files::write_atomic((view / CONTENT_FILE).string(), content_);
    // Must follow the manifest, since this view's new keys count as used only once they are
    // written there.
    remove_orphans();
    return report;
}

// Works in two passes over the whole cache: the views give the set of keys in use, then objects
// outside that set are removed by age.
void MediaCache::remove_orphans() const {
    std::error_code ec;
    std::set<std::string> used;
    for (const fs::directory_entry& v : fs::directory_iterator(fs::path(cache_) / "views", ec)) {
        const std::string content = read_or_empty((v.path() / CONTENT_FILE).string());
        // A view without a content note is kept, as nothing shows that its folder is gone. The
        // keys of a removed view are not counted as used.
        if (!content.empty() && !fs::exists(content)) {
            fs::remove_all(v.path(), ec);
            continue;
        }
        std::istringstream in(read_or_empty((v.path() / MANIFEST).string()));
        for (std::string key, output; in >> key >> output;)
            used.insert(key);
    }
    // What no view holds goes after a week (a newer one may be another run's, not placed yet).
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 7);
    for (const fs::directory_entry& o : fs::directory_iterator(fs::path(cache_) / "objects", ec)) {
        const std::string name = o.path().filename().string();
        // The key is the name up to its first dot, for files and ".d" folders alike. Dotted names
        // are the work folders of runs that may still be going.
        if (name.empty() || name[0] == '.' || used.count(name.substr(0, name.find('.'))))
            continue;
        std::error_code time_ec;
        // On an error last_write_time returns the earliest time, which would look old, so time_ec
        // is tested too and such an object stays.
        if (fs::last_write_time(o.path(), time_ec) < old && !time_ec)
            fs::remove_all(o.path(), ec);
    }
}
