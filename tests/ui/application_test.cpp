// The set-up the desktop program makes before its first window.
#include "ui/application.h"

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
} // namespace
