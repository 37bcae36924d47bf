// The floor that Qt sets: an empty fixed-size main window of the desktop program's client size
// with one menu, shown the same way. Linked with the same quit-after-first-paint hook.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal");
    QMenu* file = window.menuBar()->addMenu("&File");
    file->addAction("E&xit", &window, &QWidget::close);
    // 7545 x 6240 twips at 15 twips a pixel, as the desktop program's client area.
    window.setFixedSize(503, 416 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
