#include "ui/messagebox.h"

#include "ui/fonts.h"
#include "ui/hooks.h"

#include <QMessageBox>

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
} // namespace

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

    // A dialog with a parent is centred over it when it is shown (and kept on the screen).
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
    box.setFont(formFont(false)); // the texts name files and may hold any letter
    const int result = box.exec();
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
