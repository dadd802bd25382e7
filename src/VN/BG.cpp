#include "VN/BG.h"

#include "Global/background_loading/background_loader.h"
#include "StoryMachine/FFNode.h"
#include "StoryMachine/Story.h"
#include "VN/CGLoader.h"
#include "VN/CGRectFrom.h"
#include "VN/CGRectTo.h"
#include "VN/TransitionPlayer.h"
#include "VN/VideoPreloader.h"
#include "engine/gfx/Image.h"

BG::BG(const CGLoader& cgs, BackgroundLoader* loader) : eng::Control("BG") {
    set_mouse_filter(MouseFilter::IGNORE);
    set_anchors_and_offsets_preset(Preset::FULL_RECT);
    from_ = create_child<CGRectFrom>();
    to_ = create_child<CGRectTo>();
    player_ = add_child(std::make_unique<TransitionPlayer>(*from_, *to_));
    pool_ = add_child(std::make_unique<VideoPreloader>(cgs, loader));
    // Without a catalogued "black", a black picture of the design's shape.
    if (cgs.has(BLACK))
        black_ = pool_->get_video(BLACK);
    if (!black_)
        black_ = std::make_shared<eng::Image>(16, 9);
}

void BG::on_enter_tree() {
    eng::Control::on_enter_tree();
    add_to_group(Story::LISTENER_GROUP);
}

std::shared_ptr<eng::Resource> BG::resolve(std::string_view name, std::string& shown_name) {
    shown_name = name.empty() ? BLACK : std::string(name);
    // "black" is the story's picture before its first picture line; it needs no file.
    if (shown_name == BLACK && !pool_->get_cg_loader().has(BLACK))
        return black_;
    return pool_->get_video(shown_name);
}

void BG::set_cg(std::string_view name) {
    if (name.empty())
        return;
    std::string shown;
    if (auto cg = resolve(name, shown))
        to_->show_cg(std::move(cg), shown);
}

void BG::queue_transition(std::string_view from, std::string_view to, std::string_view transition) {
    // A picture that cannot be had changes nothing on screen: no transition, and the next one starts
    // from what is shown.
    std::string to_name;
    std::shared_ptr<eng::Resource> to_cg = resolve(to, to_name);
    if (!to_cg)
        return;
    queued_transition_ = transition.empty() ? TransitionPlayer::DEFAULT : std::string(transition);
    // A second picture line before the first has played replaces its transition, which still starts
    // from the picture on screen.
    if (!queued_to_) {
        queued_from_ = resolve(from, queued_from_name_);
        if (!queued_from_) {
            queued_from_ = to_->get_cg() ? to_->get_cg() : black_;
            queued_from_name_ = to_->get_cg() ? to_->get_cg_name() : std::string(BLACK);
        }
    }
    queued_to_ = std::move(to_cg);
    queued_to_name_ = std::move(to_name);
}

void BG::excute_story_node(const FFNode& node, bool) {
    if (node.should_play_queued_transition() && queued_to_)
        play_transition();
}

void BG::play_transition() {
    from_->show_cg(queued_from_, queued_from_name_);
    to_->show_cg(queued_to_, queued_to_name_);
    queued_from_.reset();
    queued_to_.reset();
    player_->play(queued_transition_);
    queued_transition_.clear();
}

bool BG::is_transitioning() const {
    return player_->is_playing();
}

void BG::speed_up_transition() {
    player_->speed_up_transition();
}

void BG::leave_screen() {
    pool_->free_all();
    to_->forget();
}

void BG::follow_screens(eng::Signal<std::string>& screen_exited) {
    screen_exited_.disconnect();
    screen_exited_ = connect(screen_exited, [this](const std::string& screen) {
        if (screen == "VN")
            leave_screen();
    });
}

const std::string& BG::get_from_name() const {
    return from_->get_cg_name();
}

const std::string& BG::get_to_name() const {
    return to_->get_cg_name();
}
