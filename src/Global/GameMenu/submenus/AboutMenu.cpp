/*
 * Builds a scrolling list of credited works beside a panel with the details of the picked one. The
 * constructor loads the credits and makes one Component for each work of a listed kind; pressing
 * it calls pick, which sets the audio and fills the three links and the generator text. A pressed
 * link goes through open_link, which starts as QuitMenu's function and can be replaced. Load
 * errors are printed and kept, and the page is still built from the works that were returned.
 */
#include "Global/GameMenu/submenus/AboutMenu.h"

#include "Data/Credits/Component.h"
#include "Data/Credits/CreditsFile.h"
#include "Global/AudioManager/Audio.h"
#include "Global/GameMenu/submenus/QuitMenu.h"
#include "Global/ScreenHost.h"
#include "engine/core/Console.h"
#include "engine/io/Files.h"
#include "engine/res/ResourceLoader.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinkButton.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"

namespace {

// The kinds in the order the page lists them, with their headings.
constexpr std::pair<const char*, const char*> KINDS[] = {
    {"Music", "Credits-Music"},         {"Sound", "Credits-Sound"}, {"Picture", "Credits-Picture"},
    {"SoundFont", "Credits-SoundFont"}, {"Font", "Credits-Font"},   {"Code", "Credits-Code"},
};
constexpr double DETAILS_WIDTH = 880;

} // namespace

AboutMenu::AboutMenu(const ScreenContext& context, const std::string& credits_path)
    : Control("AboutMenu"), open_link(&QuitMenu::open_link), context_(context) {
    auto* row = create_child<eng::BoxContainer>("Row", false);
    row->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    auto* scroll = row->create_child<eng::ScrollContainer>("Scroll");
    scroll->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* column = scroll->create_child<eng::BoxContainer>("Column", true);
    column->set_h_size_flags(SIZE_EXPAND_FILL);
    column->create_child<eng::Label>("Title", "Lantrens")->set_theme_type_variation("Heading");
    auto* version = column->create_child<eng::Label>("VersionLabel", "GameMenu-Version");
    version->set_auto_translate(true);
    // Without a main in the context there is no version to ask for, and the label gets an empty
    // text.
    column->create_child<eng::Label>("Version",
                                     context.main ? context.main->get_display_version() : std::string());

    const std::string path = credits_path.empty() ? eng::Files::join(eng::ResourceLoader::global().get_root(),
                                                                     CreditsFile::FILE_NAME)
                                                  : credits_path;
    CreditsFile::Result credits = CreditsFile::load(path);
    // Only the errors are moved out of the result; its works are still read below.
    errors_ = std::move(credits.errors);
    for (const std::string& error : errors_)
        eng::Console::print_error("[Credits] " + error);
    // Goes through the works once for each kind, so they are grouped by KINDS and keep their
    // loaded order within a group. A work whose type is not in KINDS gets no entry.
    for (const auto& [kind, heading_key] : KINDS) {
        bool any = false;
        for (const Component::Data& work : credits.works)
            if (work.type == kind) {
                // The heading waits for the first work of its kind, so a kind without works leaves
                // no bare heading.
                if (!any) {
                    auto* heading =
                        column->create_child<eng::Label>(std::string("Heading") + kind, heading_key);
                    heading->set_auto_translate(true);
                    heading->set_theme_type_variation("Heading");
                    any = true;
                }
                auto* component = column->create_child<Component>(work);
                // The pointer is captured by value, because the local variable is gone by the time
                // of a press.
                connect(component->pressed, [this, component] { pick(*component); });
                components_.push_back(component);
            }
    }

    auto* frame = row->create_child<eng::PanelContainer>("Details");
    // The details keep at least this width, and the expanding scroll area takes the rest of the
    // row.
    frame->set_custom_minimum_size({DETAILS_WIDTH, 0});
    auto* details = frame->create_child<eng::BoxContainer>("Column", true);
    auto* hint = details->create_child<eng::Label>("Hint", "Credits-Pick");
    hint->set_auto_translate(true);
    hint->set_autowrap(true);
    hint->set_theme_type_variation("Caption");
    title_ = add_link(*details, "TitleLink", "Credits-Title");
    author_ = add_link(*details, "AuthorLink", "Credits-Author");
    license_ = add_link(*details, "LicenseLink", "Credits-License");
    generator_ = details->create_child<eng::Label>("Generator");
    generator_->set_autowrap(true);
    generator_->set_theme_type_variation("Caption");
    back_ = details->create_child<eng::Button>("Back", "Gallery-Back");
    back_->set_auto_translate(true);
    back_->set_focus_mode(FocusMode::ALL);
    // The page does not hide itself; that is left to whoever listens to closed.
    connect(back_->pressed, [this] { closed.emit(); });
}

// Adds a caption and under it a link that starts disabled, since it has no address until a work is
// picked. The handler reads the address at the press and not when it is connected, because pick
// changes it. With an empty address or no open_link a press does nothing.
eng::LinkButton* AboutMenu::add_link(eng::Control& parent, const char* name, const char* label) {
    auto* caption = parent.create_child<eng::Label>(std::string(name) + "Label", label);
    caption->set_auto_translate(true);
    caption->set_theme_type_variation("Caption");
    auto* link = parent.create_child<eng::LinkButton>(name);
    link->set_focus_mode(FocusMode::ALL);
    link->set_disabled(true);
    connect(link->pressed, [this, link] {
        if (!link->get_uri().empty() && open_link)
            open_link(link->get_uri());
    });
    return link;
}

// Returns the first match in page order by node name, or nullptr when there is none.
Component* AboutMenu::find_component(const std::string& name) const {
    for (Component* component : components_)
        if (component->get_name() == name)
            return component;
    return nullptr;
}

void AboutMenu::pick(Component& component) {
    picked_ = &component;
    const Component::Data& work = component.get_data();
    // The audio may be missing; the details are filled in all the same.
    if (Audio* audio = context_.audio) {
        if (work.type == "Music") {
            // Only the sounds are stopped here, since change_song_to deals with the music.
            audio->stop_all_sounds();
            audio->change_song_to(work.name);
        } else if (work.type == "Sound") {
            audio->stop_music();
            audio->play_sound(work.name);
        } else {
            // A work that cannot be heard silences both, so picking a picture after a song ends
            // the song.
            audio->stop_all_sounds();
            audio->stop_music();
        }
    }
    // Sets the disabled state anew on each pick: a work with a source page but no author page
    // gives a title that can be pressed and an author that is only text, whatever was picked
    // before.
    auto show = [](eng::LinkButton* link, const std::string& text, const std::string& uri) {
        link->set_text(text);
        link->set_uri(uri);
        link->set_disabled(uri.empty());
    };
    show(title_, work.title, work.source_page);
    show(author_, work.author, work.author_page);
    show(license_, work.license, component.get_license_link());
    generator_->set_text(work.generator);
}
