#pragma once
// What the GUI tests start from: a fresh program, and for most of them a fresh main window.

#include "editing/rackediting.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// An answer hook for tests that foresee every question: each box is handed to record, a box with
// OK alone is answered OK, a question with the next of answers; a question nobody queued an answer
// for fails the test and gets its default button.
inline std::function<MessageAnswer(const AskedMessage&)> answerQuestionsFrom(std::deque<MessageAnswer>& answers,
                                                                             std::function<void(const Message&)> record)
{
    return [&answers, record](const AskedMessage& m)
    {
        record(m);
        if (m.buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
        {
            ADD_FAILURE() << "unexpected question: " << m.title << ": " << m.text;
            return m.defaultButton;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    };
}

// A fresh main window per test, shown on the offscreen screen. Every message box is recorded in
// boxes and answered with the next of answers, or OK when none is left.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks().answer = [this](const Message& m)
        {
            boxes.push_back(m);
            if (answers.empty())
                return MessageAnswer::Ok;
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        };
        w = std::make_unique<RackMain>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    void TearDown() override { w.reset(); }

    RackState& rack() { return program().rack; }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void doubleClick(QWidget* widget) { QTest::mouseDClick(widget, Qt::LeftButton); }

    void instantMoveOn()
    {
        action(*w, "instant")->trigger();
        ASSERT_TRUE(program().options.instantMove);
    }

    // Selects type t in the pool and steps right until model s is on show.
    void showModel(int t, int s)
    {
        click(pool(*w, t));
        for (int i = 0; i < 10 && shownSubItem(program().catalog, t) != s; ++i)
            click(control<QPushButton>(*w, "MoreScrollRight"));
        ASSERT_EQ(shownSubItem(program().catalog, t), s);
    }

    // Double-clicks the pool picture of t after bringing model s on show.
    void add(int t, int s = 0)
    {
        showModel(t, s);
        doubleClick(pool(*w, t));
    }

    // Rack > Clear Rack, with no question about unsaved work.
    void clearRack()
    {
        rack().modified = false;
        action(*w, "RackClear")->trigger();
    }

    PictureBox* pic(int i) { return rackPicture(*w, i); }

    FreshProgram fresh;
    std::unique_ptr<RackMain> w;
    std::vector<Message> boxes;
    std::deque<MessageAnswer> answers;
};
