// Commands of the desktop program timed inside its process, in its real main window: Report Rack
// on a full rack until all three report windows have painted (the first command, which creates
// the windows, and repeated ones), and Open of a 20-item rack file until the replay has placed
// its last picture.
#include "bench/fullrack.h"
#include "catalog/program.h"
#include "core/files/rackfile.h"
#include "editing/history.h"
#include "editing/rackediting.h"
#include "files/filecommands.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <string>

namespace
{
// Remembers which top-level windows have painted since the last reset.
class PaintWatch : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget*>(watched)->window());
        return false;
    }
    std::set<QWidget*> painted;
};

PaintWatch& paintWatch()
{
    static PaintWatch* watch = []
    {
        auto* w = new PaintWatch;
        QCoreApplication::instance()->installEventFilter(w);
        return w;
    }();
    return *watch;
}

QWidget* topLevel(const char* objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(objectName))
            return w;
    return nullptr;
}

bool hasPainted(const QWidget* w)
{
    return w != nullptr && w->isVisible() && paintWatch().painted.count(const_cast<QWidget*>(w)) > 0;
}

// Runs the event loop until every named window is visible and has painted since the watch was
// last reset (and the main window too, when given). False after two seconds without that.
bool waitUntilPainted(std::initializer_list<const char*> names, const QWidget* main = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    for (;;)
    {
        QCoreApplication::processEvents();
        bool all = main == nullptr || hasPainted(main);
        for (const char* name : names)
            all = all && hasPainted(topLevel(name));
        if (all)
            return true;
        if (clock.elapsed() > 2000)
            return false;
    }
}

// A control or action of the window, by its name in the layout.
template <typename T> T* part(RackMain& main, const QString& name)
{
    return main.findChild<T*>(name);
}
QAction* action(RackMain& main, const char* name)
{
    return part<QAction>(main, QLatin1String(name));
}
PictureBox* rackPicture(RackMain& main, int i)
{
    return part<PictureBox>(main, QStringLiteral("RackItemPics%1").arg(i));
}

// Every box asked while a benchmark runs is counted: none is expected.
int boxesAsked = 0;

RackMain& mainWindow()
{
    static RackMain* window = []
    {
        hooks().answer = [](const Message& m)
        {
            ++boxesAsked;
            return m.defaultButton;
        };
        paintWatch();
        auto* w = new RackMain;
        w->show();
        waitUntilPainted({}, w);
        return w;
    }();
    return *window;
}

// Empties the rack the way the user does, without the unsaved-work question.
void clearRack(RackMain& main)
{
    markSaved(program().rack);
    action(main, "RackClear")->trigger();
}

// Builds the full rack by the user's own steps: choose 44U, then per item click the type's
// picture, step to the model and double-click, with Instant Move on so that nothing travels.
bool fillFullRack(RackMain& main)
{
    clearRack(main);
    part<QRadioButton>(main, QStringLiteral("Rack44"))->click();
    bool wasInstant = program().options.instantMove;
    if (!wasInstant)
        action(main, "instant")->trigger();
    for (const RackSlot& s : fullRackSlots)
    {
        PictureBox* pool = part<PictureBox>(main, QStringLiteral("Itempool%1").arg(s.itemType));
        Q_EMIT pool->clicked();
        for (int step = 0; step < catalogSubItems && shownSubItem(program().catalog, s.itemType) != s.subItem; ++step)
            part<QPushButton>(main, QStringLiteral("MoreScrollRight"))->click();
        Q_EMIT pool->doubleClicked();
    }
    if (program().options.instantMove != wasInstant)
        action(main, "instant")->trigger();
    QCoreApplication::processEvents();
    return program().rack.slotCount == maxItems;
}

const std::initializer_list<const char*> reportWindows = {"ItemReportForm", "MessageReportForm", "grForm"};

bool reportRackOnce(RackMain& main)
{
    paintWatch().painted.clear();
    action(main, "ReportRack")->trigger();
    return waitUntilPainted(reportWindows);
}

// The timed part of both Report Rack benchmarks: the command, repeated, with no box asked.
void timeReportRack(benchmark::State& state, RackMain& main)
{
    boxesAsked = 0;
    for (auto _ : state)
        if (!reportRackOnce(main))
            state.SkipWithError("the three report windows did not all paint");
    if (boxesAsked != 0)
        state.SkipWithError("Report Rack asked a message box");
}

// The first Report Rack of the process: it creates the three windows. One iteration; run the
// program several times for a spread (bench/run.sh does).
void reportRackFirst(benchmark::State& state)
{
    RackMain& main = mainWindow();
    if (topLevel("ItemReportForm") != nullptr)
    {
        state.SkipWithError("the report windows exist already: run this benchmark first in its process");
        return;
    }
    if (!fillFullRack(main))
    {
        state.SkipWithError("the full rack could not be built through the window");
        return;
    }
    timeReportRack(state, main);
}
BENCHMARK(reportRackFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

// Report Rack with its windows already created and shown, on the same full rack.
void reportRackRepeated(benchmark::State& state)
{
    RackMain& main = mainWindow();
    if (!fillFullRack(main) || !reportRackOnce(main))
    {
        state.SkipWithError("the full rack or its reports could not be produced");
        return;
    }
    timeReportRack(state, main);
}
BENCHMARK(reportRackRepeated)->Unit(benchmark::kMillisecond);

// Open of a 20-item rack file: the read and the replay through the editing commands (with Instant
// Move inverted for the replay, so nothing travels), until the last picture is placed. The rack
// is emptied outside the timing, as File > Open empties it before the dialog is shown.
void openTwentyItems(benchmark::State& state)
{
    RackMain& main = mainWindow();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("full.rmf")).toStdString();
    {
        RackState rack;
        Catalog catalog;
        fill(catalog);
        buildFullRack(rack, catalog);
        std::ofstream(path, std::ios::binary) << rackFileText(rack);
    }
    boxesAsked = 0;
    bool allOpened = true;
    for (auto _ : state)
    {
        state.PauseTiming();
        clearRack(main);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        allOpened = main.openFile(path) && allOpened;
    }
    if (!allOpened || program().rack.slotCount != maxItems)
        state.SkipWithError("the rack file did not open with its 20 items");
    else if (program().options.instantMove)
        state.SkipWithError("the replay left Instant Move inverted");
    else if (boxesAsked != 0)
        state.SkipWithError("Open asked a message box");
}
BENCHMARK(openTwentyItems)->Unit(benchmark::kMillisecond);

// Edit > Undo and Edit > Redo of the last add on the full rack, each until its events have run;
// the other of the two is outside the timing.
void undoOrRedoOnFullRack(benchmark::State& state, bool timeUndo)
{
    RackMain& main = mainWindow();
    if (!fillFullRack(main))
    {
        state.SkipWithError("the full rack could not be built through the window");
        return;
    }
    for (auto _ : state)
    {
        if (!timeUndo)
            state.PauseTiming();
        action(main, "Undo")->trigger();
        QCoreApplication::processEvents();
        if (timeUndo)
            state.PauseTiming();
        else
            state.ResumeTiming();
        action(main, "Redo")->trigger();
        QCoreApplication::processEvents();
        if (timeUndo)
            state.ResumeTiming();
    }
    if (program().rack.slotCount != maxItems)
        state.SkipWithError("undo and redo did not bring the full rack back");
}
void undoOnFullRack(benchmark::State& state)
{
    undoOrRedoOnFullRack(state, true);
}
void redoOnFullRack(benchmark::State& state)
{
    undoOrRedoOnFullRack(state, false);
}
BENCHMARK(undoOnFullRack)->Unit(benchmark::kMillisecond);
BENCHMARK(redoOnFullRack)->Unit(benchmark::kMillisecond);

// Rack > Arrange Items on the full rack with its top item moved to the bottom first (so that it
// has to reorder); the undo that puts the rack back is outside the timing.
void arrangeFullRack(benchmark::State& state)
{
    RackMain& main = mainWindow();
    if (!fillFullRack(main))
    {
        state.SkipWithError("the full rack could not be built through the window");
        return;
    }
    Q_EMIT rackPicture(main, maxItems - 1)->clicked();
    action(main, "moveSelectedToBottom")->trigger();
    QCoreApplication::processEvents();
    for (auto _ : state)
    {
        const int steps = rackHistory().index();
        action(main, "ArrangeItems")->trigger();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (rackHistory().index() != steps + 1)
            state.SkipWithError("Arrange Items left the rack as it was");
        action(main, "Undo")->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(arrangeFullRack)->Unit(benchmark::kMillisecond);

// The top item of the rack dragged as the user drags it and let go over the lower half of the
// bottom one; then the drop's events run.
void dropTopItemAtTheBottom(RackMain& main)
{
    QMimeData carried;
    hooks().drag = [&carried](QDrag& drag)
    {
        for (const QString& format : drag.mimeData()->formats())
            carried.setData(format, drag.mimeData()->data(format));
    };
    PictureBox* top = rackPicture(main, maxItems - 1);
    const QPoint from(4, top->height() / 2);
    const QPoint to = from + QPoint(QApplication::startDragDistance() + 3, 0);
    QMouseEvent press(QEvent::MouseButtonPress, from, top->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(top, &press);
    QMouseEvent move(QEvent::MouseMove, to, top->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(top, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, top->mapToGlobal(to), Qt::LeftButton, {}, {});
    QApplication::sendEvent(top, &release);
    hooks().drag = nullptr;
    PictureBox* bottom = rackPicture(main, 0);
    const QPoint at(bottom->width() / 2, bottom->height() - 2);
    QDragEnterEvent enter(at, Qt::MoveAction, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(bottom, &enter);
    QDropEvent drop(at, Qt::MoveAction, &carried, Qt::LeftButton, {});
    QApplication::sendEvent(bottom, &drop);
    QCoreApplication::processEvents();
}

// A drop on the full rack: its top item dragged to the bottom, one step of the history, until its
// events have run; the undo that puts the rack back is outside the timing.
void dropOnFullRack(benchmark::State& state)
{
    RackMain& main = mainWindow();
    if (!fillFullRack(main))
    {
        state.SkipWithError("the full rack could not be built through the window");
        return;
    }
    for (auto _ : state)
    {
        const int steps = rackHistory().index();
        dropTopItemAtTheBottom(main);
        state.PauseTiming();
        if (rackHistory().index() != steps + 1)
            state.SkipWithError("the drop left the rack as it was");
        action(main, "Undo")->trigger();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(dropOnFullRack)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
