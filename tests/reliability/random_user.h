#pragma once
// A seeded random user of the main window. Each action is something a user can do at that moment
// (a click or double-click on a visible picture, a button, a rack option, a menu command, an
// entry in the file dialog, an answer to a box); after each one every check of the rack and of
// what the window shows is run. The first failing check stops the run and is reported with the
// actions that led to it.

#include "core/catalog/message.h"
#include "tests/fresh_program.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QAction;
class QWidget;
class RackMain;

// What is wrong with the rack picture and its item pictures for the rack model, or an empty text:
// the rack picture of the chosen size in its place, one item picture per slot and no more, each
// of a size its item can have, stacked bottom-up by the restack rule, the highlight only on the
// selected item, and the next add's place 20 twips above the top picture.
std::string rackPictureProblem(RackMain& w);

class RandomUser
{
public:
    struct Outcome
    {
        std::string failure; // empty when every check held after every action
        int actionsDone = 0;
        int boxes = 0;
        int adds = 0;
        int saves = 0;
        int opens = 0;
        int prints = 0; // Print Me presses
        std::string lastActions;
    };

    RandomUser(unsigned long seed, int instantOffPercent);
    ~RandomUser();

    Outcome run(int actions);

private:
    struct Action
    {
        int weight;
        std::string name;
        std::function<void()> run;
    };

    std::vector<Action> possibleActions();
    std::string check();
    std::string checkTotals();
    std::string checkLabels();

    // Actions that predict their own outcome and check it.
    void addFromPool(int t);
    void queueClicksThenAdd(int t);
    void deleteSelected();
    void moveSelected(bool up);
    void clearRack();
    void saveInDialog(const std::string& name);
    void openInDialog(const std::string& name);
    void exitAndCome(QAction* exit); // File > Exit, or the END button when exit is null

    MessageAnswer answer(const Message& m);
    // The answer given to the box of this text during the current action, if it was asked.
    std::optional<MessageAnswer> answerTo(const char* text) const;
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    void fail(const std::string& why);
    void note(const std::string& what);
    std::string pathOf(const std::string& name) const;
    QWidget* dialog() const;
    QWidget* graphReport() const;

    FreshProgram fresh; // first: it outlives the windows
    std::mt19937 rng;
    int instantOffPercent;
    std::unique_ptr<QTemporaryDir> folder;
    std::string previousDirectory;
    std::unique_ptr<RackMain> w;

    std::vector<Message> boxesOfAction; // the boxes the current action asked, in order
    std::vector<MessageAnswer> answers; // and the answers given to them
    // What the totals fields last had written into them: nothing yet, Clear Rack's zeros, the
    // totals, or (after commands queued during an add) one of those for a rack with zero totals.
    enum class Totals
    {
        Start,
        Cleared,
        Shown,
        AnyZero,
    } totals = Totals::Start;
    std::map<std::string, std::string> filesWritten; // file name -> the bytes the program last wrote there
    std::string failure;
    std::deque<std::string> history;
    Outcome outcome;
};
