/*
 * Builds a small tree with one node that keeps two lists of names and six child characters, runs
 * Fix400::after on it with a save put together in memory, and checks which names end up in which
 * list. The list node is a type private to these tests, so the fix can reach it only through the
 * names bound in bind_methods. The fix then runs a second time on the same tree, where what the
 * first run left behind decides the outcome.
 */
#include "Global/SaveManager/Fix400.h"

#include "engine/core/SceneTree.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class Character : public Node {
    ENG_CLASS(Character, Node)
public:
    Character(std::string name, bool known) : Node(std::move(name)), known(known) {}
    static void bind_methods(MethodTable& t) { t.bind_property("known", &Character::is_known); }
    bool is_known() const { return known; }
    bool known;
};

// The characters manager's lists as its names.
class Characters : public Node {
    ENG_CLASS(Characters, Node)
public:
    Characters() : Node("Characters") {}
    static void bind_methods(MethodTable& t) {
        t.bind_property("mp_characters", &Characters::get_mp);
        t.bind<&Characters::add_rb>("add_character_to_rb");
        t.bind<&Characters::add_mp>("add_character_to_mp");
    }
    Array get_mp() const {
        Array out;
        for (const auto& c : mp)
            out.push_back(c);
        return out;
    }
    void add_rb(const std::string& c) { rb.push_back(c); }
    void add_mp(const std::string& c) { mp.push_back(c); }
    std::vector<std::string> rb, mp;
};

} // namespace

TEST(Fix400, KnownCharactersFillTheRecordBookAndSeenEventsTheMainPlans) {
    SceneTree tree;
    auto* characters = tree.get_root()->create_child<Node>("Sim")->create_child<Characters>();
    // C is the one character created as unknown, and the record book is expected to hold the other
    // five in child order.
    for (const char* name : {"A", "B", "C", "E", "J", "L"})
        characters->create_child<Character>(name, std::string(name) != "C");
    IniFile save;
    save.set_value("d1_1", "seen", true);
    // An event can have its section and still be unseen, so the value of seen has to be read.
    save.set_value("d2_1", "seen", false);
    save.set_value("club_up_3", "seen", true);
    save.set_value("j_inti_1", "seen", true);
    Fix400::after(tree, save);
    EXPECT_EQ(characters->rb, (std::vector<std::string>{"A", "B", "E", "J", "L"}));
    EXPECT_EQ(characters->mp, (std::vector<std::string>{"A", "J", "L"}));

    // With plans already made, the record book is left alone.
    characters->rb.clear();
    // mp still holds A, J and L from the first run, so an empty rb is not enough to have it filled
    // again.
    Fix400::after(tree, save);
    EXPECT_TRUE(characters->rb.empty());
}
