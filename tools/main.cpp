/*
 * Builds the command line as a tree of groups (story, store, save, catalogue, sim), each with its
 * own subcommands, and hands the chosen one to the function that does the work. Options are first
 * bound to local variables, then one parse fills those variables, then a chain of tests finds the
 * subcommand that was given. The order matters: no variable holds user input before the parse. The
 * value that the chosen function returns becomes the exit status, and bad usage gives 2.
 */
#include "CatalogueCommands.h"
#include "SaveCommands.h"
#include "SimCommands.h"
#include "SimLinks.h"
#include "StoreCommands.h"
#include "StoryCommands.h"
#include "StoryPlay.h"
#include "StoryReference.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Lantrens authoring and maintenance tool"};
    // Exactly one group must be named, and each group asks the same of its own subcommands, so a
    // bare "story" fails in the parse and never reaches the dispatch below.
    app.require_subcommand(1);

    CLI::App* story = app.add_subcommand("story", "Story scripts: compile, check, dump, shape, play");
    story->require_subcommand(1);

    // CLI11 keeps references to the variables given to add_option and writes to them during the
    // parse, so they are declared at this level and must outlive app.parse. The same holds for the
    // variables of the other subcommands.
    std::string compile_in, compile_out;
    CLI::App* compile = story->add_subcommand("compile", "Compile a story script into its stored tree");
    compile->add_option("IN", compile_in, "Story script (.flfl)")->required()->check(CLI::ExistingFile);
    compile->add_option("-o,--output", compile_out, "Stored tree to write")->required();

    std::vector<std::string> check_inputs;
    CLI::App* check = story->add_subcommand("check", "Report every error of story scripts");
    bool check_json = false;
    // INPUTS is not required: with none given, check_inputs stays empty and story_check receives
    // the empty list. Each path that is given must exist, as a file or a folder.
    check
        ->add_option("INPUTS", check_inputs,
                     "Content folders, story scripts or folders of them (default: the content)")
        ->check(CLI::ExistingPath);
    check->add_flag("--json", check_json, "Print the findings as JSON on stdout");
    std::string check_media;
    check
        ->add_option("--media", check_media,
                     "Folder whose assets/ and audio/ hold the media (the built resources)")
        ->check(CLI::ExistingDirectory);
    CLI::App* reference = story->add_subcommand(
        "reference", "Print the README's reference of the story format and the functions");

    std::string dump_file;
    CLI::App* dump = story->add_subcommand("dump", "Print a story's tree as JSON");
    dump->add_option("FILE", dump_file, "Story script or stored tree")->required()->check(CLI::ExistingFile);

    std::string shape_root;
    CLI::App* shape = story->add_subcommand("shape", "Compare every story's tree across the languages");
    shape->add_option("ROOT", shape_root, "Folder holding stories/<locale>/...")
        ->required()
        ->check(CLI::ExistingDirectory);

    // The options below write straight into this object's fields. An option left out doesn't touch
    // its field, so the defaults are those player was built with.
    StoryPlay player;
    CLI::App* play = story->add_subcommand("play", "Play a story in the terminal (Enter, b, a number, q)");
    // There is no ExistingFile check here, because TARGET may also be the name of a story, which
    // need not be a path.
    play->add_option("TARGET", player.target, "Story script or stored tree, or the name of a story")
        ->required();
    play->add_option("--locale", player.locale, "Language of the story and of the names (default en_US)");
    // The delimiter splits one argument at its commas: "--seen a,b" gives the two values a and b.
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
    // The option is added to the group and to both of its subcommands, all bound to store_file, so
    // "store --file F dump" and "store dump --file F" do the same.
    for (CLI::App* sub : {store, store_dump_cmd, store_set_cmd})
        sub->add_option("--file", store_file, "Store file (default: the one in the documents folder)");

    // Save files and the asset catalogue.
    CLI::App* save = app.add_subcommand("save", "Save files: dump");
    save->require_subcommand(1);
    std::string save_file;
    CLI::App* save_dump_cmd = save->add_subcommand("dump", "Print a save file as JSON");
    save_dump_cmd->add_option("FILE", save_file, "Save file (.lntsav)")->required();
    CLI::App* catalogue = app.add_subcommand("catalogue", "The asset catalogue: build");
    catalogue->require_subcommand(1);
    std::string catalogue_root, catalogue_out;
    CLI::App* catalogue_build_cmd = catalogue->add_subcommand("build", "Scan ROOT/assets into the catalogue");
    catalogue_build_cmd->add_option("ROOT", catalogue_root, "Resource root")->required();
    // Without -o, catalogue_out goes to catalogue_build empty; main does not put the default path
    // in itself.
    catalogue_build_cmd->add_option("-o,--output", catalogue_out,
                                    "Catalogue to write (default ROOT/catalogue.ini)");
    CLI::App* sim =
        app.add_subcommand("sim", "The simulation content: check it, relink its episodes, run the sandbox");
    sim->require_subcommand(1);
    std::string sim_check_dir, sim_content, sim_store, sim_locale, sim_script;
    // An optional keeps "no seed given" apart from "--seed 0", which a plain integer starting at 0
    // could not do.
    std::optional<uint64_t> sim_seed;
    CLI::App* sim_check_cmd =
        sim->add_subcommand("check", "Report every fault of a content folder's simulation");
    sim_check_cmd->add_option("DIR", sim_check_dir, "Content folder holding sim/sim.yaml")
        ->required()
        ->check(CLI::ExistingDirectory);
    std::string sim_links_dir;
    bool sim_links_check = false;
    CLI::App* sim_links_cmd = sim->add_subcommand(
        "links", "Rebuild the episodes' pre_events and post_events from their preconditions");
    sim_links_cmd->add_option("DIR", sim_links_dir, "Content folder holding sim/sim.yaml")
        ->required()
        ->check(CLI::ExistingDirectory);
    sim_links_cmd->add_flag("--check", sim_links_check,
                            "Only tell the links that differ (status 1), write nothing");
    CLI::App* sim_run_cmd = sim->add_subcommand("run", "Run a script of commands against the simulation");
    sim_run_cmd->add_option("--content", sim_content, "Content folder (default: the built resource root)")
        ->check(CLI::ExistingDirectory);
    sim_run_cmd->add_option("--seed", sim_seed, "Seed of the random source");
    sim_run_cmd->add_option("--store", sim_store,
                            "Persistent store file (default: one in a temporary folder)");
    sim_run_cmd->add_option("--locale", sim_locale,
                            "Language of the messages and the stories (default en_US)");
    // A lone "-" is a valid value here, so an ExistingFile check would refuse standard input.
    sim_run_cmd->add_option("SCRIPT", sim_script, "Script file, or - for standard input")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, which is no error: exit prints the help and returns 0. For
        // real errors it prints the message and returns a nonzero code of its own.
        int code = app.exit(e);
        // All of the library's error codes become 2, which keeps bad usage apart from the status 1
        // that "sim links --check" describes for differing links.
        return code == 0 ? 0 : 2;
    }

    // The tests are made on the subcommands, not on their groups, since a group counts as parsed
    // along with the subcommand under it. At most one test holds, so their order is free.
    if (compile->parsed())
        return story_compile(compile_in, compile_out);
    if (check->parsed())
        return story_check(check_inputs, check_media, check_json);
    if (reference->parsed()) {
        std::cout << StoryReference::markdown();
        return 0;
    }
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
    if (save_dump_cmd->parsed())
        return save_dump(save_file);
    if (catalogue_build_cmd->parsed())
        return catalogue_build(catalogue_root, catalogue_out);
    if (sim_check_cmd->parsed())
        return sim_check(sim_check_dir);
    if (sim_links_cmd->parsed())
        return sim_links(sim_links_dir, sim_links_check);
    if (sim_run_cmd->parsed())
        return sim_run(sim_content, sim_seed, sim_store, sim_locale, sim_script);
    // The parse has already refused a command line without a subcommand, so this is reached only
    // if a subcommand is registered above without a branch here. A new one needs both.
    return 2;
}
