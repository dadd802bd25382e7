#pragma once

#include "Main/ScreenContent.h"
#include "StoryMachine/StoryListener.h"
#include "engine/core/Variant.h"

#include <string>

// The visual-novel screen's content until the real one exists: a story listener that keeps the dialog
// line and the menu it would show, over the background picture "BG" and the sound node.
class VNContent : public ScreenContent, public StoryListener<VNContent> {
    ENG_CLASS(VNContent, ScreenContent)
public:
    VNContent();

    void dialog(const Speaker& speaker, const std::string& name, const std::string& message) override;
    void choice(const std::vector<std::string>& messages) override;
    void excute_story_node(const FFNode& node, bool obverse) override;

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
