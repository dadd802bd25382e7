#include "StoreCommands.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Lantrens authoring and maintenance tool"};
    app.require_subcommand(1);

    CLI::App* store = app.add_subcommand("store", "The persistent store: dump it, set values");
    store->require_subcommand(1);
    std::string store_file;
    store->add_option("--file", store_file, "Store file (default: the one in the documents folder)");

    CLI::App* store_dump_cmd = store->add_subcommand("dump", "Print the store as plain text");
    std::string set_section, set_key, set_value;
    CLI::App* store_set_cmd = store->add_subcommand("set", "Set a value (typed notation) in the store");
    store_set_cmd->add_option("SECTION", set_section)->required();
    store_set_cmd->add_option("KEY", set_key)->required();
    store_set_cmd->add_option("VALUE", set_value, "Value in the typed notation, e.g. 100, true, \"text\"")
        ->required();
    for (CLI::App* sub : {store_dump_cmd, store_set_cmd})
        sub->add_option("--file", store_file, "Store file (default: the one in the documents folder)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (store_dump_cmd->parsed())
        return store_dump(store_file);
    if (store_set_cmd->parsed())
        return store_set(store_file, set_section, set_key, set_value);
    return 2;
}
