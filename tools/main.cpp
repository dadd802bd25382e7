#include "StoreCommands.h"
#include "StoryCommands.h"
#include "StoryPlay.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Lantrens authoring and maintenance tool"};
    app.require_subcommand(1);

    CLI::App* story = app.add_subcommand("story", "Story scripts: compile, check, dump, shape, play");
    story->require_subcommand(1);

    std::string compile_in, compile_out;
    CLI::App* compile = story->add_subcommand("compile", "Compile a story script into its stored tree");
    compile->add_option("IN", compile_in, "Story script (.flfl)")->required()->check(CLI::ExistingFile);
    compile->add_option("-o,--output", compile_out, "Stored tree to write")->required();

    std::vector<std::string> check_inputs;
    CLI::App* check = story->add_subcommand("check", "Report every error of story scripts");
    check->add_option("INPUTS", check_inputs, "Story scripts or folders")
        ->required()
        ->check(CLI::ExistingPath);

    std::string dump_file;
    CLI::App* dump = story->add_subcommand("dump", "Print a story's tree as JSON");
    dump->add_option("FILE", dump_file, "Story script or stored tree")->required()->check(CLI::ExistingFile);

    std::string shape_root;
    CLI::App* shape = story->add_subcommand("shape", "Compare every story's tree across the languages");
    shape->add_option("ROOT", shape_root, "Folder holding stories/<locale>/...")
        ->required()
        ->check(CLI::ExistingDirectory);

    StoryPlay player;
    CLI::App* play = story->add_subcommand("play", "Play a story in the terminal (Enter, b, a number, q)");
    play->add_option("TARGET", player.target, "Story script or stored tree, or the name of a story")
        ->required();
    play->add_option("--locale", player.locale, "Language of the story and of the names (default en_US)");
    play->add_option("--seen", player.seen, "Events that checks count as seen")->delimiter(',');
    play->add_option("--resource-root", player.resource_root, "Folder holding stories/ and localization/");

    CLI::App* store = app.add_subcommand("store", "The persistent store: dump it, set values");
    store->require_subcommand(1);
    std::string store_file;
    CLI::App* store_dump_cmd = store->add_subcommand("dump", "Print the store as plain text");
    std::string set_section, set_key, set_value;
    CLI::App* store_set_cmd = store->add_subcommand("set", "Set a value (typed notation) in the store");
    store_set_cmd->add_option("SECTION", set_section)->required();
    store_set_cmd->add_option("KEY", set_key)->required();
    store_set_cmd->add_option("VALUE", set_value, "Value in the typed notation, e.g. 100, true, \"text\"")
        ->required();
    for (CLI::App* sub : {store, store_dump_cmd, store_set_cmd})
        sub->add_option("--file", store_file, "Store file (default: the one in the documents folder)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (compile->parsed())
        return story_compile(compile_in, compile_out);
    if (check->parsed())
        return story_check(check_inputs);
    if (dump->parsed())
        return story_dump(dump_file);
    if (shape->parsed())
        return story_shape(shape_root);
    if (play->parsed())
        return player.run(std::cin, std::cout);
    if (store_dump_cmd->parsed())
        return store_dump(store_file);
    if (store_set_cmd->parsed())
        return store_set(store_file, set_section, set_key, set_value);
    return 2;
}
