/*
 * Builds the widget gallery in a scene tree with a CoverageRenderer, opens its overlays, draws one
 * frame and inspects the result. One walk over the node tree gathers class names and labels. The
 * class names show that each listed control is present, and the labels' laid-out runs are checked
 * for screen bounds and for a glyph behind every character that is not a space. All reads come
 * after the draw.
 */
#include "Main/WidgetGallery.h"

#include "engine/core/SceneTree.h"
#include "engine/core/Utf8.h"
#include "engine/text/TextServer.h"
#include "engine/ui/ConfirmationDialog.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/OptionButton.h"
#include "engine/ui/PopupMenu.h"
#include "support/CoverageRenderer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Walks the subtree depth first and adds to both containers without clearing them. The set folds
// repeated classes into one entry, while the labels are borrowed pointers, valid only as long as
// their nodes live.
void collect(const eng::Node* n, std::set<std::string>& classes, std::vector<const eng::Label*>& labels) {
    classes.insert(n->get_class());
    // The cast also accepts classes derived from Label, so their text is checked too.
    if (const auto* l = dynamic_cast<const eng::Label*>(n))
        labels.push_back(l);
    for (const eng::Node* c : n->get_children())
        collect(c, classes, labels);
}

} // namespace

TEST(WidgetGalleryTest, ShowsEveryControlAndDrawsEveryGlyph) {
    CoverageRenderer renderer;
    eng::SceneTree tree;
    eng::Gui* gui = eng::Gui::of(&tree);
    gui->set_renderer(&renderer);
    auto* gallery = tree.get_root()->create_child<WidgetGallery>(&renderer);
    gallery->show_overlays();
    const eng::Gui::Frame& list = gui->draw();

    std::set<std::string> classes;
    std::vector<const eng::Label*> labels;
    collect(gallery, classes, labels);
    for (const char* kind : {"Label",           "RichTextLabel",  "Button",        "CheckButton",
                             "LinkButton",      "TextureButton",  "TextureRect",   "ColorRect",
                             "NinePatchRect",   "PanelContainer", "LineEdit",      "Slider",
                             "OptionButton",    "PopupMenu",      "ProgressBar",   "ConfirmationDialog",
                             "ScrollContainer", "BoxContainer",   "GridContainer", "FlowContainer",
                             "MarginContainer", "CenterContainer"})
        EXPECT_TRUE(classes.count(kind)) << kind;
    EXPECT_TRUE(gallery->get_option_button()->get_popup()->is_open());
    EXPECT_TRUE(gallery->get_dialog()->is_open());
    EXPECT_EQ(gallery->get_composing_field()->get_composition(), "lín");

    // Every control lies on the screen, and every character of every text has a face with its glyph.
    const eng::FontSet& fonts = eng::TextServer::get().get_font_set();
    std::set<std::string> faces_of_han;
    for (const eng::Label* l : labels) {
        const eng::Rect2 r = l->get_global_rect();
        EXPECT_GE(r.left(), 0) << l->get_text();
        EXPECT_LE(r.right(), 2560) << l->get_text();
        EXPECT_LE(r.bottom(), 1440) << l->get_text();
        for (const auto& line : l->get_layout().get_lines()) {
            for (const auto& run : line.runs) {
                // The loop has no increment of its own: decode moves i past the bytes it read, so
                // the continue below still makes progress.
                for (size_t i = 0; i < run.text.size();) {
                    const char32_t c = eng::Utf8::decode(run.text, i);
                    // The plain and the ideographic space draw nothing, so a face need not have a
                    // glyph for them.
                    if (c == ' ' || c == 0x3000)
                        continue;
                    EXPECT_TRUE(fonts.has_glyph(run.face, c)) << l->get_text();
                    // The simplified and the traditional form of one character serve as probes for
                    // the face each Chinese run was given.
                    if (c == U'说' || c == U'說')
                        faces_of_han.insert(fonts.get_face_name(run.face));
                }
            }
        }
    }
    // Each Chinese paragraph in its own regional forms.
    EXPECT_EQ(faces_of_han, (std::set<std::string>{"sc", "tc"}));
    EXPECT_GT(renderer.textures_made, 40);
    EXPECT_GT(list.get_commands().size(), 100u);
}
