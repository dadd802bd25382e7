#pragma once

#include "Main/ScreenContent.h"
#include "engine/core/Variant.h"

#include <string>

// The visual-novel screen's content until the real one exists: a story listener that keeps the dialog
// line and the menu it would show.
class VNContent : public ScreenContent {
    ENG_CLASS(VNContent, ScreenContent)
public:
    VNContent() : ScreenContent("VN") {}
    static void bind_methods(eng::MethodTable& t);

    void dialog(const eng::Variant& speaker, const std::string& message);
    void choice(const eng::Variant& messages);
    void excute_story_node(const eng::Variant& node, bool obverse);

    const std::string& get_speaker_name() const { return speaker_name_; }
    const std::string& get_message() const { return message_; }
    // The options of the menu shown, empty while none is.
    const eng::StringArray& get_menu() const { return menu_; }

protected:
    void on_enter_tree() override;

private:
    std::string speaker_name_;
    std::string message_;
    eng::StringArray menu_;
};
