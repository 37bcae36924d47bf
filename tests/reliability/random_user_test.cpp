// The randomized user: thousands of random clicks, double-clicks, button presses, menu commands
// and answers on the real main window, with every check of the rack run after every action.
//
// Replay a failure with the seed it prints:  TIERWRIGHT_SEED=<seed> random_user_tests
// More or fewer actions:                     TIERWRIGHT_ACTIONS=<count> random_user_tests
#include "random_user.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
unsigned long envNumber(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    return std::strtoul(text, nullptr, 10);
}

struct Session
{
    const char* name;
    unsigned long seed;
    int instantOffPercent; // how often the user leaves Instant Move off and watches the picture travel
};

void PrintTo(const Session& s, std::ostream* os)
{
    *os << s.name;
}

class RandomUserSession : public ::testing::TestWithParam<Session>
{
};

TEST_P(RandomUserSession, KeepsEveryInvariantAfterEveryAction)
{
    if (envNumber("TIERWRIGHT_EXPECT_NO_FONTS", 0))
    {
        // The run without fonts must really have none of the faces the windows and reports name.
        const QStringList families = QFontDatabase::families();
        for (const char* face :
             {"MS Sans Serif", "Arial", "Liberation Sans", "DejaVu Sans", "Bookman Old Style", "Nimbus Sans"})
            ASSERT_FALSE(families.contains(QLatin1String(face))) << face << " is installed after all";
    }
    const unsigned long seed = envNumber("TIERWRIGHT_SEED", GetParam().seed);
    const int actions = int(envNumber("TIERWRIGHT_ACTIONS", 1500));
    RandomUser user(seed, GetParam().instantOffPercent);
    const RandomUser::Outcome outcome = user.run(actions);
    RecordProperty("seed", std::to_string(seed));
    RecordProperty("actions", std::to_string(outcome.actionsDone));
    std::printf("random user: seed %lu, %d actions, %d boxes answered, %d adds, %d saves, %d opens, %d prints\n", seed,
                outcome.actionsDone, outcome.boxes, outcome.adds, outcome.saves, outcome.opens, outcome.prints);
    EXPECT_EQ(outcome.failure, "") << "replay with TIERWRIGHT_SEED=" << seed << "\n"
                                   << "last actions:\n"
                                   << outcome.lastActions;
    EXPECT_EQ(outcome.actionsDone, actions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUserSession,
                         ::testing::Values(Session{"MostlyInstant", 20261222, 10}, Session{"OftenAnimated", 7331, 40},
                                           Session{"AlwaysInstant", 4242, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
