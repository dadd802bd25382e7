/*
 * Puts a wrapping text beside a button; MessagePanel and HintPanel fetch both through the getters
 * and connect the press themselves.
 */
#include "Global/Notifier/MessageRow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

MessageRow::MessageRow(std::string button_name) : BoxContainer("Row", false) {
    set_mouse_filter(MouseFilter::IGNORE);
    label_ = create_child<eng::Label>("Text");
    label_->set_auto_translate(false);
    label_->set_autowrap(true);
    // The label takes the spare width, which keeps the button at the end of the row.
    label_->set_h_size_flags(SIZE_EXPAND_FILL);
    label_->set_vertical_alignment(eng::Label::VAlign::CENTER);
    label_->set_mouse_filter(MouseFilter::IGNORE);
    button_ = create_child<eng::Button>(std::move(button_name), "\u00d7");
    button_->set_theme_type_variation("MessageClose");
    button_->set_v_size_flags(SIZE_SHRINK_CENTER);
}
