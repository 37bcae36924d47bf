/*
 * Offers the text surface to screen readers as a read-only, multi-line document. Qt's
 * accessibility asks the installed factory by class name and gets an interface for a text surface.
 * That interface keeps no copy of the report, so its answers follow the surface's current lines.
 * Offsets count characters of the joined text, line feeds included; characterRect turns an offset
 * into a screen rectangle and offsetAtPoint goes the other way, both on the surface's grid of
 * fixed columns and lines.
 */
#include "reports/textaccess.h"

#include "reports/textsurface.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <string>
#include <vector>

namespace
{
// A report's text, read line by line: the lines of the surface joined with line feeds.
class ReportTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReportTextAccessible(TextSurface* surface) : QAccessibleWidget(surface, QAccessible::Document) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast selects the text base explicitly: the two bases lie at different addresses, and
        // a void pointer carries no type to correct that later.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t)
        {
        // A name set on the widget wins; without one the window's title is read, such as "Item
        // Report".
        case QAccessible::Name:
            if (widget()->accessibleName().isEmpty())
                return widget()->window()->windowTitle();
            break;
        case QAccessible::Description:
        case QAccessible::Value:
            return surface()->text();
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // QAccessibleTextInterface: no selection and no caret of its own.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // end is exclusive: 3 and 8 give characters 3 to 7. An end past the text stops at its last
    // character.
    QString text(int start, int end) const override { return surface()->text().mid(start, end - start); }
    int characterCount() const override { return int(surface()->text().size()); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    QRect characterRect(int offset) const override
    {
        int line = 0;
        int column = 0;
        const QString all = surface()->text();
        for (int i = 0; i < offset && i < all.size(); ++i)
        {
            if (all[i] == QLatin1Char('\n'))
            {
                ++line;
                column = 0;
            }
            else
                ++column;
        }
        const qreal w = surface()->columnWidth();
        const qreal h = surface()->lineHeight();
        // Truncated only after multiplying, so fractions do not add up: column 10 at 8.4 pixels
        // starts at 84, not 80.
        const QRect local(int(column * w), int(line * h), qMax(1, int(w)), int(h));
        return QRect(surface()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = surface()->mapFromGlobal(point);
        // Also keeps out small negative coordinates, which the conversion to int would turn into
        // line or column 0.
        if (!surface()->rect().contains(at))
            return -1;
        const int line = int(at.y() / surface()->lineHeight());
        const int column = int(at.x() / surface()->columnWidth());
        const std::vector<std::string>& lines = surface()->lines();
        if (line >= int(lines.size()))
            return -1;
        int offset = 0;
        // Measured after conversion from UTF-8, as in text(), since a std::string's size counts
        // bytes. The + 1 is the line feed.
        for (int i = 0; i < line; ++i)
            offset += int(QString::fromStdString(lines[i]).size()) + 1;
        const int length = int(QString::fromStdString(lines[line]).size());
        // Right of a line's last character there is nothing to hit, so an empty line gives -1
        // throughout.
        return column < length ? offset + column : -1;
    }

private:
    // The cast holds because the constructor accepts only a TextSurface.
    const TextSurface* surface() const { return static_cast<const TextSurface*>(widget()); }
};

QAccessibleInterface* reportTextInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("TextSurface"))
        return new ReportTextAccessible(static_cast<TextSurface*>(object));
    // Null leaves objects of other classes to the other factories.
    return nullptr;
}
} // namespace

void useReportTextAccessible()
{
    // The initialiser runs on the first call only, so each report window's constructor can call
    // this.
    static const bool installed = []
    {
        QAccessible::installFactory(reportTextInterface);
        return true;
    }();
    (void)installed;
}
