#include "editing/history.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/spoken.h"
#include "editing/rackediting.h"
#include "editing/stackstate.h"

#include <QAction>
#include <QLineEdit>
#include <QUndoStack>

#include <array>
#include <deque>
#include <utility>

namespace
{
// An edit already made when it is recorded: its first redo is the edit itself.
class RackEdit : public QUndoCommand
{
public:
    RackEdit(RackArea& r, const QString& text, RackScene before, RackScene after, RackChange redo, RackChange undo)
        : QUndoCommand(text), area(r), before(std::move(before)), after(std::move(after)), forward(std::move(redo)),
          back(std::move(undo))
    {
    }
    void redo() override
    {
        if (std::exchange(made, false))
            return;
        forward(program().rack, program().catalog);
        area.showScene(after);
    }
    void undo() override
    {
        back(program().rack, program().catalog);
        area.showScene(before);
    }

private:
    RackArea& area;
    RackScene before;
    RackScene after;
    RackChange forward;
    RackChange back;
    bool made = true;
};

// A command sets `modified` as it always has (an add, a delete and a move set it, choosing the rack
// leaves it, Clear Rack and a save or open clear it); a step undone or redone leaves the rack
// unmodified exactly where it was last saved or opened, or without a rack (nothing to lose).
void followHistory()
{
    RackState& rack = program().rack;
    rack.modified = rack.rackChosen && !rackHistory().isClean();
}

// Undo (true) and redo (false) chosen while an add's picture travels, in the order chosen.
std::deque<bool>& waitingSteps()
{
    static std::deque<bool> steps;
    return steps;
}

void step(bool undo)
{
    if (program().replaying)
        return;
    if (program().rack.addInProgress)
    {
        waitingSteps().push_back(undo);
        return;
    }
    const QString text = undo ? rackHistory().undoText() : rackHistory().redoText();
    if (undo)
        rackHistory().undo();
    else
        rackHistory().redo();
    followHistory();
    if (!text.isEmpty())
        say((undo ? "Undo " : "Redo ") + text.toStdString() + ". " + spokenTotals(program().rack, program().options));
}
} // namespace

QUndoStack& rackHistory()
{
    static QUndoStack* history = []
    {
        auto* stack = new QUndoStack;
        return stack;
    }();
    return *history;
}

RackScene RackArea::scene() const
{
    RackScene scene;
    const RackState& rack = program().rack;
    scene.sizing = stackState().sizing;
    scene.selectedSlot = rack.selectedSlot;
    const std::array<QLineEdit*, 4> fields = totalsFields();
    for (int i = 0; i < 4; ++i)
        scene.totals[i] = fields[size_t(i)]->text();
    return scene;
}

void RackArea::showScene(const RackScene& scene)
{
    RackState& rack = program().rack;
    rack.selectedSlot = scene.selectedSlot;
    if (rack.rackChosen)
        showChosenRack();
    else
    {
        resetRackChoice();
        resetRackPicture();
    }
    stackState().sizing = scene.sizing;
    showRackSlots();
    updateHighlight();
    emit rackModel().rackChanged();
    // An empty rack's fields keep the form they had: empty until the first add, 0 after Clear Rack.
    if (rack.slotCount == 0 && (scene.totals[0].isEmpty() || scene.totals[0] == QLatin1String("0")))
    {
        const std::array<QLineEdit*, 4> fields = totalsFields();
        for (int i = 0; i < 4; ++i)
            fields[size_t(i)]->setText(scene.totals[i]);
    }
}

void recordEdit(RackArea& r, const QString& text, RackScene before, RackChange redo, RackChange undo)
{
    if (program().replaying)
        return;
    rackHistory().push(new RackEdit(r, text, std::move(before), r.scene(), std::move(redo), std::move(undo)));
}

bool reorderRack(RackArea& r, const QString& text, const RackChange& redo, const RackChange& undo)
{
    Program& p = program();
    if (p.rack.addInProgress)
        return false;
    // Where each item goes: the change made to a rack whose slots carry their own index.
    RackState marks;
    chooseRack(marks, 44);
    marks.slotCount = p.rack.slotCount;
    for (int k = 0; k < marks.slotCount; ++k)
        marks.slots[size_t(k)].itemType = int16_t(k);
    redo(marks, p.catalog);
    bool moved = false;
    for (int k = 0; k < marks.slotCount; ++k)
        moved = moved || marks.slots[size_t(k)].itemType != k;
    if (!moved)
        return false;

    const RackScene before = r.scene();
    redo(p.rack, p.catalog);
    RackScene after = before;
    for (int k = 0; k < marks.slotCount; ++k)
        after.sizing[size_t(k)] = before.sizing[size_t(marks.slots[size_t(k)].itemType)];
    after.selectedSlot = p.rack.selectedSlot;
    r.showScene(after);
    recordEdit(r, text, before, redo, undo);
    return true;
}

QAction* createUndoAction(QObject* parent)
{
    QAction* undo = rackHistory().createUndoAction(parent, QStringLiteral("&Undo"));
    QObject::disconnect(undo, &QAction::triggered, &rackHistory(), &QUndoStack::undo);
    QObject::connect(undo, &QAction::triggered, undo, [] { step(true); });
    return undo;
}

QAction* createRedoAction(QObject* parent)
{
    QAction* redo = rackHistory().createRedoAction(parent, QStringLiteral("&Redo"));
    QObject::disconnect(redo, &QAction::triggered, &rackHistory(), &QUndoStack::redo);
    QObject::connect(redo, &QAction::triggered, redo, [] { step(false); });
    return redo;
}

void runWaitingSteps()
{
    while (!waitingSteps().empty() && !program().rack.addInProgress)
    {
        const bool undo = waitingSteps().front();
        waitingSteps().pop_front();
        step(undo);
    }
}

void dropWaitingSteps()
{
    waitingSteps().clear();
}
