#pragma once
// The text surface of a report window: keeps the report's lines and paints them from the top-left
// corner at fixed-width character columns, one line height apart. A column is as wide as a
// character of the fixed-pitch font; text past the right or bottom edge is cut off, never wrapped.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QWidget>

#include <string>
#include <vector>

// The fixed-pitch font of the report texts: the largest size at which columns 1 to 100 fit into
// each report window beside its scroll bar.
QFont reportTextFont();

class TextSurface : public QWidget
{
    Q_OBJECT
public:
    explicit TextSurface(QWidget* parent = nullptr);

    void setLines(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear();
    // The lines joined with line feeds, as the surface shows them.
    QString text() const;

    qreal columnWidth() const;
    qreal lineHeight() const;
    // How many whole columns the surface shows at its current width.
    int visibleColumns() const;
    // The lines it paints, for printing sheet by sheet: from first, count of them (all for -1).
    void setBand(int first, int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QStaticText& laidOut(const QString& run);

    std::vector<std::string> lines_;
    int bandFirst_ = 0;
    int bandCount_ = -1;
    // Runs of text laid out once for the screen: a repeated report and every uncovering of a
    // window repaint the same runs, and laying them out again is most of a repaint's cost.
    QHash<QString, QStaticText> laidOutRuns_;
};
