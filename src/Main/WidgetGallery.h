#pragma once

#include "engine/ui/Control.h"

#include <vector>

namespace eng {
class ConfirmationDialog;
class LineEdit;
class OptionButton;
class Renderer;
} // namespace eng

// Every control and text of the engine on one screen, in English, Simplified and Traditional Chinese
// (with a wrapped paragraph that shows the punctuation rules): what reviewers look at and what the
// gallery's pixel test checks. Pictures are made here; without a renderer the controls have none.
class WidgetGallery : public eng::Control {
    ENG_CLASS(WidgetGallery, eng::Control)
public:
    explicit WidgetGallery(eng::Renderer* renderer = nullptr);

    // Opens the drop-down, a dialog and an IME composition, so that one picture shows them too. Call
    // inside a tree.
    void show_overlays();

    eng::OptionButton* get_option_button() const { return option_; }
    eng::ConfirmationDialog* get_dialog() const { return dialog_; }
    eng::LineEdit* get_composing_field() const { return composing_; }

private:
    void build_controls(eng::Control* column, eng::Renderer* renderer);
    void build_simplified(eng::Control* column);
    void build_traditional(eng::Control* column);

    eng::OptionButton* option_ = nullptr;
    eng::ConfirmationDialog* dialog_ = nullptr;
    eng::LineEdit* composing_ = nullptr;
};
