#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/CanvasLayer.h"

#include <memory>
#include <string>

class Main;

// A drawing layer of the root that shows one screen's content, hidden until a transition shows it. The
// root's transitions call the six hooks (see ScreenTransitions); each base hook only emits the signal of
// its name.
class Screen : public eng::CanvasLayer {
    ENG_CLASS(Screen, eng::CanvasLayer)
public:
    explicit Screen(std::string name);
    static void bind_methods(eng::MethodTable& t);

    // Creates the screen's content; nothing in the base.
    virtual void instance() {}

    virtual void _entering() { entering.emit(); }
    virtual void _entered() { entered.emit(); }
    virtual void _exiting() { exiting.emit(); }
    virtual void _exited() { exited.emit(); }
    virtual void _reentering() { reentering.emit(); }
    virtual void _reentered() { reentered.emit(); }

    // The content, attached or kept aside; nullptr when there is none.
    eng::Node* get_content() const { return content_; }

    // A new subtree from a scene: the background loader's finished one when it has it, else loaded now;
    // nullptr (and a console line) when no scene loads from the path.
    static std::unique_ptr<eng::Node> instantiate_scene(const eng::Node& near, const std::string& path);

    eng::Signal<> entering;
    eng::Signal<> entered;
    eng::Signal<> exiting;
    eng::Signal<> exited;
    eng::Signal<> reentering;
    eng::Signal<> reentered;

protected:
    Main* get_main() const;
    // Asks the music service, when there is one, for a song.
    void change_song_to(const std::string& song) const;

    eng::Node* content_ = nullptr;
};
