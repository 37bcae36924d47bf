#pragma once
// The rack's history of edits, for Edit > Undo and Edit > Redo. Every command that changes the
// rack (an add, Delete, the moves, the rack size, Clear Rack, Arrange Items, Fill With Fillers)
// makes its change as it always has and then records it here as one step; undoing and redoing a
// step changes the rack model by the core's operations (so the totals stay running sums: an undone
// add subtracts what it added), puts back the item pictures and the selection the step began or
// ended with, and announces the rack through rackModel().
//
// The history lives in memory only. Start-up and reading a rack file begin a new one; the file's
// replay records nothing. `modified` follows it through Undo and Redo: a step undone or redone
// leaves the rack unmodified exactly when the history stands where the rack was last saved or
// opened, or when no rack is chosen (nothing to lose); the commands themselves set it as they
// always have.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/editing/geometry.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QObject;
class QUndoStack;
class RackArea;

// The one history of the desktop program.
QUndoStack& rackHistory();

// What the rack area shows besides the model: how each slot's picture was sized, the selection,
// and the totals fields (shown again only for an empty rack whose fields had no units: empty
// before the first add, "0" after Clear Rack).
struct RackScene
{
    SlotSizings sizing{};
    int16_t selectedSlot = 0;
    QString totals[4];
};
// RackArea::scene() takes the scene of the area, RackArea::showScene shows one.

// A change of the rack model by the core's operations; a step has one for each direction.
using RackChange = std::function<void(RackState&, const Catalog&)>;

// Records an edit that has just been made: `before` is the scene it began with, the scene now is
// the one it ended with. Nothing is recorded while a rack file is replayed.
void recordEdit(RackArea& r, const QString& text, RackScene before, RackChange redo, RackChange undo);

// Reorders the rack by `redo` (undone by `undo`) as one step, each picture going with its item.
// False, and nothing recorded, when the order stays as it was or an add is still running.
bool reorderRack(RackArea& r, const QString& text, const RackChange& redo, const RackChange& undo);

// Edit > Undo and Edit > Redo, their texts naming the step ("&Undo Add Corsant XS 100-1") and
// unavailable without one. Chosen while an add's picture travels, they take effect once it has
// landed (runWaitingSteps, called by the add).
QAction* createUndoAction(QObject* parent);
QAction* createRedoAction(QObject* parent);
void runWaitingSteps();
// Forgets the steps chosen while an add's picture travelled, when the window it was travelling in
// has gone.
void dropWaitingSteps();
