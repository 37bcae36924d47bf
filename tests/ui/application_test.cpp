// The set-up the desktop program makes before its first window.
#include "ui/application.h"

#include "core/catalog/numbers.h"
#include "tests/packaging/runprogram.h"
#include "tests/scoped_locale.h"

#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace
{
// Takes a variable out of the environment for the life of the guard.
class Unset
{
public:
    explicit Unset(const char* name) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        qunsetenv(name);
    }
    ~Unset()
    {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

// The toolkit takes a desktop's launch feedback out of the environment while it connects to the
// display; the font configuration, read from the environment as well, is read ahead only without it.
TEST(ReadFontConfigurationAhead, StartsUnlessTheToolkitWillChangeTheEnvironment)
{
    const Unset startup("DESKTOP_STARTUP_ID");
    const Unset autostart("DESKTOP_AUTOSTART_ID");
    for (const char* name : {"DESKTOP_STARTUP_ID", "DESKTOP_AUTOSTART_ID"})
    {
        qputenv(name, "launch-feedback-1");
        EXPECT_FALSE(readFontConfigurationAhead().joinable()) << name;
        qunsetenv(name);
    }
    std::jthread reading = readFontConfigurationAhead();
    ASSERT_TRUE(reading.joinable());
    reading.join();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
// The windows write the numbers of the user's locale, as the report tool does: started under a
// German locale, this test program (set up as the desktop program is) writes German separators.
TEST(ApplicationLocale, ComesFromTheEnvironment)
{
    if (const char* expected = std::getenv("TIERWRIGHT_EXPECTED_WEIGHT"))
    {
        // The run started below.
        EXPECT_EQ(fixedTwo(81 / 2.2), expected);
        EXPECT_EQ(groupedNumber(4713), std::getenv("TIERWRIGHT_EXPECTED_HEAT"));
        return;
    }
    ENTER_LOCALE(probe, "de_DE.UTF-8");
    const RunResult run = runProgram({"/proc/self/exe", "--gtest_filter=ApplicationLocale.ComesFromTheEnvironment"},
                                     {"LC_ALL=de_DE.UTF-8", "TIERWRIGHT_EXPECTED_WEIGHT=36,82",
                                      "TIERWRIGHT_EXPECTED_HEAT=4.713", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}
} // namespace
