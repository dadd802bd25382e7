#include "Main/MainEntry.h"

#include "Main/GameMenuHolder.h"
#include "Main/Main.h"
#include "Main/MainMenu.h"
#include "Main/Screen.h"
#include "Main/VN.h"
#include "MainMenu/Splash.h"
#include "SimLogic/SimGame/Sim.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"

MainEntry::MainEntry(std::string run_arguments_path)
    : Node("MainEntry"), run_arguments_path_(std::move(run_arguments_path)) {}

void MainEntry::bind_methods(eng::MethodTable& t) {
    t.bind<&MainEntry::is_done>("is_done");
}

void MainEntry::on_ready() {
    eng::Node* root = get_tree()->get_root();
    main_ = root->get_node_as<Main>("Main");
    if (!main_) {
        eng::Console::print_error("[MainEntry] no Main to start");
        return;
    }

    RunArguments args;
    args.load(run_arguments_path_);
    const bool quick_new_game = args.get_flag("quick_new_game");
    const bool quick_continue = args.get_flag("quick_continue");
    if (quick_new_game)
        eng::Console::print("[Run Args] Quick New Game");
    if (quick_continue)
        eng::Console::print("[Run Args] Quick Continue");

    if (quick_new_game) {
        // A new game on the map at once, with a fresh simulation to play. The map comes first: the
        // game's start may begin an automatic event, which goes on to the visual novel from there.
        main_->change_screen("Map");
        main_->vn->instance();
        main_->set_flag(Main::BLOCK_GAME_MENU, false);
        if (Sim* sim = root->get_node_as<Sim>("Sim")) {
            sim->reset();
            sim->start_game();
        }
        finish();
        return;
    }
    if (quick_continue) {
        main_->change_screen("Map");
        main_->continue_game();
        main_->set_flag(Main::BLOCK_GAME_MENU, false);
        finish();
        return;
    }
    // On the first frame, before it is drawn: the first picture shown is the splash over the main menu,
    // with no frame spent waiting for a scene.
    connect(
        get_tree()->process_frame, [this] { load_scenes(); }, true);
}

void MainEntry::load_scenes() {
    eng::Node& layer = main_->get_splash_layer();
    if (std::unique_ptr<eng::Node> splash = Screen::instantiate_scene(*this, Splash::SCENE_PATH)) {
        if (eng::Node* placeholder = layer.get_node("SplashPlaceholder")) {
            const int index = placeholder->get_index();
            layer.remove_child(placeholder);
            eng::Node* added = layer.add_child(std::move(splash));
            layer.move_child(added, index);
        } else {
            layer.add_child(std::move(splash));
        }
    }
    main_->main_menu->instance();
    main_->vn->instance();
    main_->game_menu->instance();
    open_main_menu();
}

void MainEntry::open_main_menu() {
    Splash* splash = nullptr;
    for (eng::Node* child : main_->get_splash_layer().get_children())
        if ((splash = dynamic_cast<Splash*>(child)))
            break;
    if (splash) {
        splash->show_text();
        connect(splash->closing, [this] {
            if (eng::Node* content = main_->main_menu->get_content())
                content->call("open");
        });
    }
    main_->change_screen("MainMenu");
    finish();
}

void MainEntry::finish() {
    done_ = true;
    finished.emit();
}
