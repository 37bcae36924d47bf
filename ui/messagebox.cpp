/*
 * Puts a Message to the user by the first of three routes that applies: the answer hook, then one
 * line on standard error, then a modal Qt box that blocks until it is answered.
 */
#include "ui/messagebox.h"

#include "ui/fonts.h"
#include "ui/hooks.h"

#include <QApplication>
#include <QMessageBox>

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
std::optional<std::string> standardErrorPrefix; // set when boxes go to standard error
} // namespace

void writeBoxesToStandardError(const std::string& prefix)
{
    // Even an empty prefix switches the boxes to standard error, since the optional then holds a
    // value.
    standardErrorPrefix = prefix;
}

MessageAnswer ask(const Message& message)
{
    if (hooks().answer)
        return hooks().answer(message);
    if (standardErrorPrefix)
    {
        // Some of the boxes' texts begin with a blank; the others get one after the prefix.
        std::string line = *standardErrorPrefix;
        if (message.text.empty() || message.text.front() != ' ')
            line += ' ';
        // Line breaks become blanks so that each box stays one line; "\r\n" leaves two.
        for (const char c : message.text)
            line += c == '\n' || c == '\r' ? ' ' : c;
        std::fprintf(stderr, "%s\n", line.c_str());
        // Nobody can answer here, so the message's default button decides a Yes/No question.
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : message.defaultButton;
    }

    QMessageBox box(qtIcon(message.icon), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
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
    // Without this Qt guesses the format, and a file name containing tags could be shown as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setFont(formFont(false)); // the texts name files and may hold any letter
    const int result = box.exec();
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Whatever is not Yes counts as No, including leaving the box with Escape.
    return result == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
