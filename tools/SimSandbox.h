#pragma once

#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/TranslationServer.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Persistent;
class Sim;
class SimStoryFunctions;
class Story;

// The authors' sandbox behind "lantrens-tool sim run": the real content, simulation and story runner
// in a scene tree of their own, driven one command a line. Time passes only through the commands: each
// command advances the tree clock by one frame, so deferred calls run between commands.
class SimSandbox {
public:
    SimSandbox(std::ostream& out, std::ostream& err);
    ~SimSandbox();
    SimSandbox(const SimSandbox&) = delete;
    SimSandbox& operator=(const SimSandbox&) = delete;

    // Loads DIR's simulation and stories (the scripts of a source folder compile as they are played). The
    // store is `store_path`, or a file in a temporary folder. False with every fault written to err.
    // Messages and stories come in `locale` (empty: the fallback locale) where the content's
    // localization folder has it.
    bool open(const std::string& content_dir, const std::string& store_path, const std::string& locale = "");
    // Runs every line; the exit status: 0, or 1 at the first faulty line ("script:line: message").
    int run(std::istream& script, const std::string& script_name);

private:
    // Every script of a source folder parses; false with each error written to err.
    bool check_stories(const std::string& content_dir);
    // False with the reason in error.
    bool command(const std::string& line, std::string& error);
    bool run_condition(const std::string& line, bool precondition, std::string& error);
    bool start_event(const std::vector<std::string>& words, std::string& error);
    bool press_slot(const std::vector<std::string>& words, std::string& error);
    bool episode(const std::vector<std::string>& words, std::string& error);
    bool visit(const std::vector<std::string>& words, std::string& error);
    bool pass(std::string& error);
    bool state(const std::vector<std::string>& words, std::string& error);
    bool buy(const std::vector<std::string>& words, std::string& error);
    bool team(const std::vector<std::string>& words, std::string& error);
    bool interactions(const std::vector<std::string>& words, std::string& error);
    bool jail(const std::vector<std::string>& words, std::string& error);
    void print_messages();

    std::ostream& out_;
    std::ostream& err_;
    eng::SceneTree tree_;
    eng::TranslationServer translations_;
    Sim* sim_ = nullptr;
    Story* story_ = nullptr;
    Persistent* store_ = nullptr;
    std::unique_ptr<SimStoryFunctions> functions_;
    std::vector<std::string> messages_;
    std::string temp_dir_;
    eng::Console::Sink previous_sink_;
};
