// The map's tutorials over a stand-in HUD: opened by their trigger events, paged by Next, Previous, a
// click on the overlay; the highlight sits on the element its step explains, also after a resize.
#include "Global/GameMenu/PictureRect.h"
#include "MainGame/Controls/CharPicture.h"
#include "MainGame/Tutorial/Tutorial.h"
#include "MainGame/TutorialAnchor.h"
#include "MapPanelPixels.h"
#include "SimLogic/Events/Event.h"
#include "SimLogic/Events/Events.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TutorialPixels : public MapPanelPixels {
protected:
    void SetUp() override {
        MapPanelPixels::SetUp();
        auto* map = tree.get_root()->create_child<PictureRect>("Map");
        map->set_anchors_and_offsets_preset(eng::Control::Preset::FULL_RECT);
        map->set_picture(CharPicture::load("bg_harbour_day"));
        // The HUD elements the steps point at, each with its anchor.
        const std::pair<const char*, eng::Vector2> hud[] = {
            {"Clock", {120, 60}}, {"AP", {380, 60}}, {"PassTime", {2300, 60}}, {"Fame", {640, 60}}};
        for (const auto& [name, at] : hud) {
            auto* element = map->create_child<eng::Label>(name, name);
            place(*element, at, {200, 60});
            element->create_child<TutorialAnchor>();
        }
        tutorial = tree.get_root()->create_child<Tutorial>(*sim);
        advance(1.0 / 60);
    }

    static void place(eng::Control& element, eng::Vector2 at, eng::Vector2 size) {
        element.set_offset(eng::Control::LEFT, at.x);
        element.set_offset(eng::Control::TOP, at.y);
        element.set_offset(eng::Control::RIGHT, at.x + size.x);
        element.set_offset(eng::Control::BOTTOM, at.y + size.y);
    }

    void ends(const char* name) {
        sim->event().event_ended.emit(sim->get_node_as<Event>(std::string("%") + name));
        advance(1.0);
    }
    std::string indicator() const { return tutorial->get_indicator()->get_text(); }
    eng::Vector2 centre_of(const char* name) const {
        const auto* c = dynamic_cast<const eng::Control*>(tree.get_root()->find_child(name));
        return c->get_global_position() + c->get_size() / 2;
    }
    // How far the element's highlight sits from the element's middle, in design pixels.
    double off_centre(const char* name) const {
        const eng::Vector2 d =
            centre_of(name) - (highlight(name).get_global_position() + highlight(name).get_size() / 2);
        return std::max(std::abs(d.x), std::abs(d.y));
    }
    const eng::Control& highlight(const char* name) const {
        return *dynamic_cast<const eng::Control*>(tutorial->find_child(name, false));
    }
    void next() {
        click(*tutorial->get_next());
        advance(1.0);
    }

    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialPixels, TheFirstTutorialPagesToItsEndAndCloses) {
    ends("d1_1");
    EXPECT_FALSE(tutorial->is_visible());
    ends("d2_1");
    ASSERT_TRUE(tutorial->is_visible());
    EXPECT_EQ(indicator(), "1/7");
    expect_like_reference("tutorial_1_first_en");

    // Previous on the first step stays there.
    click(*tutorial->get_previous());
    EXPECT_EQ(indicator(), "1/7");
    for (int step = 2; step <= 6; ++step)
        next();
    EXPECT_EQ(indicator(), "6/7");
    EXPECT_EQ(tutorial->get_list()[tutorial->get_index()], "time");
    // The clock's highlight is on the clock and shown.
    EXPECT_LT(off_centre("Clock"), 1);
    EXPECT_GT(highlight("Clock").get_modulate().a, 0.9);
    EXPECT_LT(highlight("AP").get_modulate().a, 0.1);
    expect_like_reference("tutorial_1_time_en");

    // A click anywhere on the overlay pages on: the last step, then the end.
    click(*tutorial);
    advance(1.0);
    EXPECT_EQ(indicator(), "7/7");
    next();
    EXPECT_FALSE(tutorial->is_visible());
    EXPECT_EQ(tutorial->get_index(), 7u);
    EXPECT_TRUE(tutorial->is_newly_started());
    next();
    EXPECT_EQ(tutorial->get_index(), 7u);
}

TEST_F(TutorialPixels, TheSecondTutorialStartsAfreshAndItsLastStep) {
    ends("d2_1");
    next();
    translations().set_locale("zh_CN");
    ends("d13_1");
    EXPECT_EQ(indicator(), "1/5");
    for (int step = 2; step <= 5; ++step)
        next();
    EXPECT_EQ(indicator(), "5/5");
    expect_like_reference("tutorial_2_last_zh");
}

TEST_F(TutorialPixels, HighlightsFollowTheirElements) {
    auto* clock = dynamic_cast<eng::Control*>(tree.get_root()->find_child("Clock"));
    place(*clock, {900, 400}, {300, 80});
    advance(2.0 / 60);
    EXPECT_LT(off_centre("Clock"), 1);
}

} // namespace
