#include "Global/SaveManager/SaveManager.h"
#include "engine/core/Console.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Files.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace eng;

namespace {

// Takes whatever section it is given, as the sim nodes do.
class Member : public Node {
    ENG_CLASS(Member, Node)
public:
    using Node::Node;
    static void bind_methods(MethodTable& t) {
        t.bind<&Member::serialize>("serialize");
        t.bind<&Member::deserialize>("deserialize");
    }
    Dictionary serialize() const { return data; }
    void deserialize(const Dictionary& d) { data = d; }
    Dictionary data;
};

struct World {
    World() {
        Console::set_quiet(true);
        // Only files in the save folders are loaded: give the run documents of its own.
        std::string documents = "/tmp/lantrens_save_fuzz_" + std::to_string(::getpid());
        ::setenv("LANTRENS_DOCUMENTS_DIR", documents.c_str(), 1);
        Files::make_dirs(Save::get_save_dir());
        path = Save::get_save_dir() + "/Fuzz.lntsav";
        save = tree.get_root()->create_child<Save>(nullptr);
        for (const char* name : {"Main", "Story", "Club", "Club", "d1_1"})
            tree.get_root()->create_child<Member>(name)->add_to_group("serializable");
    }
    SceneTree tree;
    Save* save = nullptr;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    // A plain write: the durable one would spend the run waiting for the disk.
    {
        std::ofstream out(world.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0;
    }
    world.save->load_save(world.path);
    // Whatever was restored must make a save that reads back to the same sections.
    IniFile made = world.save->new_save();
    IniFile again;
    if (again.parse(made.to_text()) != OK || again.to_text() != made.to_text())
        std::abort();
    return 0;
}
