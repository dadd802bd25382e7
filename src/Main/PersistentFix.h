#pragma once

class Persistent;

// One-time migrations of the persistent store, run once as the last step of the root's start.
class PersistentFix {
public:
    explicit PersistentFix(Persistent& store) : store_(store) {}
    void fix();

private:
    [[maybe_unused]] Persistent& store_;
};
