#pragma once
// A drag onto the rack as the user makes it: the picture pressed and moved past the drag distance,
// then the drag's events sent to the rack where it is let go, as the toolkit delivers them. The
// offscreen platform runs no drag loop of its own: the drag hook takes the drag as it starts.

#include "catalog/program.h"
#include "core/catalog/rack.h"
#include "kit/hooks.h"
#include "kit/picturebox.h"
#include "tests/window_parts.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <utility>

// What a drag of picture carries.
inline std::unique_ptr<QMimeData> carriedBy(PictureBox* picture)
{
    auto carried = std::make_unique<QMimeData>();
    auto previous = std::exchange(hooks().drag,
                                  [&carried](QDrag& drag)
                                  {
                                      for (const QString& format : drag.mimeData()->formats())
                                          carried->setData(format, drag.mimeData()->data(format));
                                  });
    const QPoint from(4, picture->height() / 2);
    const QPoint to = from + QPoint(QApplication::startDragDistance() + 3, 0);
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    hooks().drag = std::move(previous);
    return carried;
}

// Drags picture (of the Available Items or of the rack) onto the rack of window at insertion index
// `index` (0 .. slotCount, between slots index - 1 and index), and lets the drop run: let go over
// the lower half of the picture of slot index, or over the upper half of the top one for the top.
inline void dragOntoRack(const QObject& window, PictureBox* picture, int index)
{
    const std::unique_ptr<QMimeData> carried = carriedBy(picture);
    const int n = program().rack.slotCount;
    QWidget* target = n == 0 ? static_cast<QWidget*>(control<PictureBox>(window, "RackPic"))
                             : rackPicture(window, index < n ? index : n - 1);
    const QPoint at(target->width() / 2, n == 0 || index < n ? target->height() - 2 : 1);
    QDragEnterEvent enter(at, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
}
