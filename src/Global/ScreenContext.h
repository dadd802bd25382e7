#pragma once

class Audio;
class BackgroundLoader;
class GameSettings;
class KeyBindings;
class Notifier;
class Persistent;
class Save;
class ScreenHost;
class SeenLines;
class Sim;
class Story;

// What the scene factories hand a screen: the services it uses, typed, instead of look-ups by name
// under the tree's root. The game fills every member; a test fills those its screen drives, and a
// screen does without the others.
struct ScreenContext {
    ScreenHost* main = nullptr;
    Story* story = nullptr;
    Save* save = nullptr;
    GameSettings* settings = nullptr;
    Sim* sim = nullptr;
    Audio* audio = nullptr;
    Notifier* notifier = nullptr;
    SeenLines* seen_lines = nullptr;
    BackgroundLoader* loader = nullptr;
    KeyBindings* bindings = nullptr;
    Persistent* persistent = nullptr;
};
