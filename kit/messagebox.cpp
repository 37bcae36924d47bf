#include "kit/messagebox.h"

#include "kit/fonts.h"
#include "kit/hooks.h"
#include "kit/runmode.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <optional>
#include <string>

namespace
{
QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// What the icon of a box says to a screen reader.
QString iconName(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::Critical:
        return QStringLiteral("Error");
    case MessageIcon::Exclamation:
        return QStringLiteral("Warning");
    case MessageIcon::Question:
        return QStringLiteral("Question");
    case MessageIcon::Information:
        return QStringLiteral("Information");
    case MessageIcon::None:
        break;
    }
    return QString();
}

// The icon and the row of buttons are named for a screen reader.
void nameBoxParts(QMessageBox& box, MessageIcon icon)
{
    for (QLabel* label : box.findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(iconName(icon));
    if (auto* buttons = box.findChild<QDialogButtonBox*>())
        buttons->setAccessibleName(QStringLiteral("Buttons"));
}
} // namespace

void writeBoxesToStandardError(const std::string& prefix)
{
    runMode().boxesToStandardError = prefix;
}

MessageAnswer ask(const Message& message, QWidget* parent)
{
    QWidget* over = parent != nullptr ? parent->window() : nullptr;
    if (hooks().answer)
    {
        AskedMessage asked;
        static_cast<Message&>(asked) = message;
        asked.parent = over;
        return hooks().answer(asked);
    }
    if (const std::optional<std::string>& standardErrorPrefix = runMode().boxesToStandardError)
    {
        // Some of the boxes' texts begin with a blank; the others get one after the prefix.
        std::string line = *standardErrorPrefix;
        if (message.text.empty() || message.text.front() != ' ')
            line += ' ';
        for (const char c : message.text)
            line += c == '\n' || c == '\r' ? ' ' : c;
        std::fprintf(stderr, "%s\n", line.c_str());
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : message.defaultButton;
    }

    QMessageBox box(qtIcon(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::NoButton, over);
    if (message.buttons == MessageButtons::YesNo)
    {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(message.defaultButton == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    }
    else
    {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    box.setTextFormat(Qt::PlainText);
    nameBoxParts(box, message.icon);
    box.setFont(formFont(false)); // the texts name files and may hold any letter
    // The box takes its final size only as it is shown; centred before that, as the toolkit
    // centres a dialog, it would stand too high. So it is shown, then centred over the window,
    // kept on the screen, and then waits for the answer.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    if (over != nullptr)
    {
        const QRect frame = box.frameGeometry();
        QRect place(QPoint(), frame.size());
        place.moveCenter(over->frameGeometry().center());
        if (const QScreen* screen = over->screen())
        {
            const QRect available = screen->availableGeometry();
            place.moveRight(qMin(place.right(), available.right()));
            place.moveBottom(qMin(place.bottom(), available.bottom()));
            place.moveLeft(qMax(place.left(), available.left()));
            place.moveTop(qMax(place.top(), available.top()));
        }
        box.move(place.topLeft());
    }
    const int result = box.exec();
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
