// The installation's settings file in every state a machine can leave it in: missing, empty,
// garbage, a directory, a pipe, an endless device. The about and contact windows open with the
// built-in values, nothing hangs, and the main window goes on working.
//
// This program lives in a folder of its own (reliability-install/bin), so the settings file it
// reads, ../share/tierwright/tierwright.ini, is its own to break.
#include "catalog/program.h"
#include "editing/stackstate.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/settings.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/helpwindows.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct SettingsState
{
    const char* name;
    void (*make)(const fs::path& ini);
};

void PrintTo(const SettingsState& s, std::ostream* os)
{
    *os << s.name;
}

void missing(const fs::path&) {}

void writeText(const fs::path& ini, const std::string& text)
{
    std::ofstream(ini, std::ios::binary) << text;
}

void empty(const fs::path& ini)
{
    writeText(ini, "");
}

void garbage(const fs::path& ini)
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919) % 256);
    writeText(ini, "[Contact\nWeb=\n\x01\x02=\xff\n[[[\n=\n" + bytes);
}

void sectionsWithoutValues(const fs::path& ini)
{
    writeText(ini, "[Maker]\nCompanyName=\nCopyrightYear=   \n[Contact]\nWeb\nEmail==\n");
}

void veryLongValues(const fs::path& ini)
{
    writeText(ini, "[Maker]\nCompanyName=" + std::string(200000, 'K') + "\n[Contact]\nWeb=" + std::string(100000, 'w') +
                       "\n");
}

void directory(const fs::path& ini)
{
    fs::create_directory(ini);
}

void pipe(const fs::path& ini)
{
    mkfifo(ini.c_str(), 0644);
}

void endlessZeros(const fs::path& ini)
{
    fs::create_symlink("/dev/zero", ini);
}

void danglingLink(const fs::path& ini)
{
    fs::create_symlink(ini.parent_path() / "gone" / "tierwright.ini", ini);
}

class SettingsFileState : public ::testing::TestWithParam<SettingsState>
{
protected:
    FreshProgram fresh; // first: it outlives the windows

    void SetUp() override
    {
        ini = installedSettingsPath().toStdString();
        fs::create_directories(fs::path(ini).parent_path());
        clearIni();
        GetParam().make(ini);
        hooks().answer = [](const Message&) { return MessageAnswer::Ok; };
    }

    void TearDown() override { clearIni(); }

    void clearIni()
    {
        std::error_code ec;
        fs::remove_all(ini, ec);
    }

    std::string ini;
};

// Runs what under a watchdog: if it has not returned after a while the test fails, a reader stuck
// on the pipe is let go, and a reader of an endless file ends the test program.
template <typename F> bool finishesInTime(const std::string& ini, F what)
{
    std::atomic<bool> done{false};
    std::thread watchdog(
        [&]
        {
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done)
                return;
            const int fd = ::open(ini.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            for (int i = 0; i < 50 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done)
            {
                std::fprintf(stderr, "reading the settings file %s never ended\n", ini.c_str());
                std::_Exit(1);
            }
        });
    const auto started = std::chrono::steady_clock::now();
    what();
    done = true;
    watchdog.join();
    return std::chrono::steady_clock::now() - started < std::chrono::seconds(20);
}

TEST_P(SettingsFileState, HelpWindowsShowTheBuiltInValuesAndTheProgramGoesOn)
{
    const ContactSettings builtIn;
    RackMain w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    EXPECT_TRUE(finishesInTime(ini, [&] { action(w, "contactKelvane")->trigger(); }))
        << "the contact window waited on the file";
    ASSERT_NE(findPart<ContactForm>(w, "ContactForm"), nullptr);
    ContactForm& contact = *part<ContactForm>(w, "ContactForm");
    EXPECT_TRUE(contact.isVisible());
    QString shown;
    for (QLabel* l : contact.findChildren<QLabel*>())
        shown += l->text() + QLatin1Char('\n');
    EXPECT_TRUE(shown.contains(builtIn.web)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(builtIn.telephoneUsCanada)) << shown.toStdString();

    EXPECT_TRUE(finishesInTime(ini, [&] { action(w, "About")->trigger(); })) << "the about window waited on the file";
    ASSERT_NE(findPart<AboutForm>(w, "AboutForm"), nullptr);
    QString about;
    for (QLabel* l : part<AboutForm>(w, "AboutForm")->findChildren<QLabel*>())
        about += l->text() + QLatin1Char('\n');
    EXPECT_TRUE(about.contains(copyrightLine(builtIn))) << about.toStdString();

    // The main window is untouched by all this.
    QTest::mouseClick(control<QRadioButton>(w, "Rack24"), Qt::LeftButton);
    action(w, "instant")->trigger();
    QTest::mouseDClick(pool(w, KeyboardTray), Qt::LeftButton);
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_EQ(checkInvariants(program().rack, program().catalog), "");
}

INSTANTIATE_TEST_SUITE_P(
    States, SettingsFileState,
    ::testing::Values(SettingsState{"Missing", missing}, SettingsState{"Empty", empty},
                      SettingsState{"Garbage", garbage}, SettingsState{"KeysWithoutValues", sectionsWithoutValues},
                      SettingsState{"DirectoryInItsPlace", directory}, SettingsState{"PipeWithNoWriter", pipe},
                      SettingsState{"LinkToEndlessZeros", endlessZeros}, SettingsState{"DanglingLink", danglingLink}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileLongValues, ShowWithoutStoppingTheProgram)
{
    // Not the built-in values, but the program must survive them.
    const std::string ini = installedSettingsPath().toStdString();
    fs::create_directories(fs::path(ini).parent_path());
    veryLongValues(ini);
    FreshProgram fresh;
    {
        RackMain w;
        w.show();
        action(w, "contactKelvane")->trigger();
        action(w, "About")->trigger();
        EXPECT_NE(findPart<ContactForm>(w, "ContactForm"), nullptr);
        EXPECT_NE(findPart<AboutForm>(w, "AboutForm"), nullptr);
    }
    fs::remove(ini);
}
} // namespace
