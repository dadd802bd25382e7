#pragma once

class Sim;

// After a save is loaded: visibility and the automatic-event queue are not saved, so the offers of the
// game that ran before the load would survive until the next turn. The turn sequence's refresh rebuilds
// them from the loaded state before any screen shows them, and the slots and episodes the save held are
// put back over its new draw, so the map looks as it did when saved.
class LoadRefresh {
public:
    static void refresh(Sim& sim);
};
