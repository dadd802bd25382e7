#pragma once

// A map panel over the shipped city, drawn by the software renderer at 1600x900: the city loaded from
// the built resources and reset, A, B, E and L on the plans list (in the order E, A, B, L), some values
// set, the translations of the resources.
#include "Main/Game.h"
#include "ReferencePicture.h"
#include "SimLogic/Characters/Character.h"
#include "SimLogic/Characters/Characters.h"
#include "SimLogic/Club/Club.h"
#include "SimLogic/Content/SimContentLoader.h"
#include "SimLogic/SimGame/SimState.h"
#include "engine/core/SceneTree.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/SoftwareRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Files.h"
#include "engine/io/TranslationServer.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Theme.h"

#include <gtest/gtest.h>

#include "MainGame/Controls/PanelPopup.h"

class MapPanelPixels : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = eng::SoftwareRenderer::create(1600, 900);
        ASSERT_TRUE(renderer);
        eng::ResourceLoader::global().set_root(LANTRENS_RESOURCE_ROOT);
        eng::ImageCodec::register_decoders(eng::ResourceLoader::global());
        Game::load_ui_files(LANTRENS_RESOURCE_ROOT, theme);
        gui = eng::Gui::of(&tree);
        gui->set_theme(&theme);
        gui->set_renderer(renderer.get());
        gui->set_viewport(renderer->get_visible_rect());
        gui->set_translations(&translations());
        translations().load_folder(eng::Files::join(LANTRENS_RESOURCE_ROOT, "localization"));
        translations().set_locale("en_US");
        SimContentLoader::Result loaded = SimContentLoader::load_content(LANTRENS_RESOURCE_ROOT);
        ASSERT_TRUE(loaded.ok()) << SimContentLoader::report(loaded.diagnostics);
        loaded.sim->translate = [](const std::string& key) { return translations().tr(key); };
        sim = tree.get_root()->add_child(std::move(loaded.sim));
        sim->reset();
        for (const char* name : {"E", "A", "B", "L"})
            sim->character().add_character_to_mp(character(name));
        character("A")->inti = 7;
        character("A")->hare = 40;
        character("E")->subm = 120;
        sim->club().club_name = "The Paper Moon";
    }

    void TearDown() override {
        translations().set_locale("en_US");
        while (!tree.get_root()->get_children().empty())
            tree.get_root()->remove_child(tree.get_root()->get_children().back());
        gui->set_renderer(nullptr);
    }

    static eng::TranslationServer& translations() { return eng::TranslationServer::get_default(); }
    Character* character(const char* name) const {
        return sim->get_node_as<Character>(std::string("%") + name);
    }

    template <class Panel>
    Panel* open_panel() {
        auto* panel = tree.get_root()->create_child<Panel>(*sim);
        advance(PanelPopup::OPEN_SECONDS + 0.1);
        return panel;
    }

    // A left click on the middle of a control, as the pointer gives it.
    void click(const eng::Control& control) {
        const eng::Vector2 at = control.get_global_position() + control.get_size() / 2;
        for (bool pressed : {true, false}) {
            eng::InputEvent e(eng::InputEvent::Kind::MOUSE_BUTTON);
            e.set_position(at);
            e.set_button(eng::InputEvent::LEFT);
            e.set_pressed(pressed);
            tree.push_input(e);
        }
        advance(1.0 / 60);
    }

    // An action pressed and let go, as the keys and the pad give it.
    void press(const char* action) {
        for (bool pressed : {true, false}) {
            eng::InputEvent e(action, pressed);
            tree.push_input(e);
        }
        advance(1.0 / 60);
    }

    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            tree.step(1.0 / 60);
            gui->update_layout();
        }
    }

    // The panel as drawn against the reference a person read, region by region.
    void expect_like_reference(const std::string& name) {
        renderer->begin_frame({0.11, 0.18, 0.29, 1});
        gui->draw().play(*renderer);
        renderer->end_frame();
        const ReferencePicture::Result r = ReferencePicture::compare(*renderer->capture(), name, 50);
        ASSERT_TRUE(r.loaded) << r.message;
        EXPECT_LE(r.colour_off, 4) << "regions whose colour differs, at:" << r.where;
        EXPECT_LE(r.ink_off, 4) << "regions whose text differs, at:" << r.where;
    }

    std::unique_ptr<eng::SoftwareRenderer> renderer;
    eng::SceneTree tree;
    eng::Theme theme;
    eng::Gui* gui = nullptr;
    Sim* sim = nullptr;
};
