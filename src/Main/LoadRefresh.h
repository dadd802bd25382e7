#pragma once

class Sim;

// After a save is loaded: the slots, episodes, visibility and automatic-event queue are not saved, so
// the offers of the game that ran before the load would survive until the next turn. The turn sequence's
// refresh rebuilds them from the loaded state before any screen shows them.
class LoadRefresh {
public:
    static void refresh(Sim& sim);
};
