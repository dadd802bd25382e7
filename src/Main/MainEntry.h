#pragma once

#include "Main/RunArguments.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"

#include <string>

class Main;

// The start-up sequence, started after the root: a quick start from the run arguments, or the splash,
// main-menu, visual-novel and in-game-menu scenes loaded on the first frame, then the main menu under
// the splash.
class MainEntry : public eng::Node {
    ENG_CLASS(MainEntry, eng::Node)
public:
    explicit MainEntry(std::string run_arguments_path = RunArguments::default_path());
    static void bind_methods(eng::MethodTable& t);

    bool is_done() const { return done_; }

    // The sequence reached its last step (the main menu, or a quick start).
    eng::Signal<> finished;

protected:
    void on_ready() override;

private:
    void load_scenes();
    void open_main_menu();
    void finish();

    std::string run_arguments_path_;
    Main* main_ = nullptr;
    bool done_ = false;
};
