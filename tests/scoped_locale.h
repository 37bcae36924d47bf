#pragma once
// Runs a test in a locale of the C library and restores the previous one afterwards. A locale
// that is not installed leaves the current one in place: the test skips then, saying which is
// missing, except in CI (CI=true), where the machine is set up with it and its absence fails.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name) : previous(std::setlocale(LC_ALL, nullptr))
    {
        installed = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool installed = false;

private:
    std::string previous;
};

inline bool inCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// In a test body: switch to the locale, or skip (fail in CI) when it is not installed.
#define ENTER_LOCALE(scope, name)                                                                                      \
    ScopedLocale scope(name);                                                                                          \
    if (!scope.installed)                                                                                              \
    {                                                                                                                  \
        if (inCi())                                                                                                    \
            FAIL() << "the locale " << (name) << " is not installed; dev.sh generates it when run as root";            \
        GTEST_SKIP() << "the locale " << (name) << " is not installed (locale-gen " << (name) << ")";                  \
    }
