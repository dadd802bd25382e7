/*
 * Checks the map's layout in three stages. Parsing turns text lines into places and reports bad
 * lines; check() compares the places with a city's locations; the map then makes controls only for
 * the places that are left. The last test runs the same path on the shipped content.
 */
#include "MainGame/MapLayout.h"

#include "MapFixture.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "engine/io/Files.h"

#include <set>

namespace {

TEST(MapLayoutTest, ReadsPlacesAndSkipsComments) {
    MapLayout layout;
    EXPECT_TRUE(
        layout.parse("# places\n\nDock district 10 20   # the quay\nShop building 2560 1440\n", "m.places"));
    ASSERT_EQ(layout.get_places().size(), 2u);
    EXPECT_EQ(layout.get_places()[0].name, "Dock");
    EXPECT_EQ(layout.get_places()[0].kind, MapLayout::Kind::DISTRICT);
    EXPECT_EQ(layout.get_places()[0].position.y, 20);
    // Lines are counted from 1 in the source text, so the comment and the blank line before Dock
    // count too.
    EXPECT_EQ(layout.get_places()[0].line, 3);
    EXPECT_EQ(layout.get_places()[1].position.x, 2560);
}

TEST(MapLayoutTest, EachBadLineIsToldAtItsLineAndLeftOut) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The words "ten" and "nan" get the same message as a point out of range. The test above
    // accepts 2560 1440, whereas x = 3000 is too far.
    const Case cases[] = {
        {"Dock district 10", "expected: NAME district|building|home|club X Y"},
        {"Dock tower 10 20", "unknown kind \"tower\" of Dock"},
        {"Dock district 10 -1", "the point of Dock lies outside the map"},
        {"Dock district 3000 20", "the point of Dock lies outside the map"},
        {"Dock district ten 20", "the point of Dock lies outside the map"},
        {"Dock district nan 20", "the point of Dock lies outside the map"},
    };
    for (const Case& c : cases) {
        MapLayout layout;
        EXPECT_FALSE(layout.parse(std::string("Shop building 1 1\n") + c.line + "\n", "m.places")) << c.line;
        ASSERT_EQ(layout.get_diagnostics().size(), 1u) << c.line;
        // rfind with position 0 matches only at the start, so the diagnostic may go on after the
        // expected message.
        EXPECT_EQ(layout.get_diagnostics()[0].text().rfind("m.places:2: " + std::string(c.message), 0), 0u)
            << layout.get_diagnostics()[0].text();
        EXPECT_EQ(layout.get_places().size(), 1u);
    }
    MapLayout twice;
    twice.parse("Shop building 1 1\nShop building 2 2\n", "m.places");
    EXPECT_EQ(twice.get_diagnostics()[0].text(), "m.places:2: Shop is placed twice");
}

class MapLayoutCityTest : public MapFixture {};

TEST_F(MapLayoutCityTest, APlaceWithoutItsLocationIsToldAndNeverMade) {
    MapLayout bad;
    // All three lines parse; the last two fail only against the city, which has no Nowhere and
    // where Shop is a building.
    bad.parse("Dock district 10 20\nNowhere building 30 40\nShop district 50 60\n", "city.places");
    EXPECT_FALSE(bad.check(*sim));
    ASSERT_EQ(bad.get_diagnostics().size(), 2u);
    EXPECT_EQ(bad.get_diagnostics()[0].text(),
              "city.places:2: the map's control Nowhere names no location of the city");
    EXPECT_EQ(bad.get_diagnostics()[1].text(),
              "city.places:3: Shop is placed as a district but the city makes it a building");
    // Has to come before make_map(), which hands `layout` to the map.
    layout = bad;
    make_map();
    EXPECT_NE(control("Dock"), nullptr);
    EXPECT_EQ(control("Nowhere"), nullptr);
    EXPECT_EQ(control("Shop"), nullptr);
    EXPECT_EQ(map->get_map_viewport()->get_location_controls().size(), 1u);
}

TEST(MapLayoutShippedTest, EveryShippedLocationIsPlacedOnce) {
    SimContentLoader::Result city = SimContentLoader::load_content(LANTRENS_RESOURCE_ROOT);
    ASSERT_TRUE(city.ok());
    MapLayout layout;
    ASSERT_EQ(layout.load(LANTRENS_RESOURCE_ROOT), eng::OK);
    EXPECT_TRUE(layout.check(*city.sim));
    for (const MapLayout::Diagnostic& d : layout.get_diagnostics())
        ADD_FAILURE() << d.text();
    std::set<std::string> placed;
    for (const MapLayout::Place& p : layout.get_places())
        placed.insert(p.name);
    // The other direction from check(): it looks for locations that no place names.
    for (eng::Node* n : city.sim->location().get_children())
        EXPECT_TRUE(placed.count(n->get_name())) << n->get_name() << " has no place on the map";
}

} // namespace
