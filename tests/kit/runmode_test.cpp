#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/runmode.h"
#include "tests/fresh_program.h"

#include <gtest/gtest.h>

// A run without a window writes each box as one line on standard error, after the run's prefix,
// and takes the box's default answer; a fresh program has its boxes on the screen again.
TEST(RunMode, BoxesOfARunWithoutAWindowGoToStandardErrorUntilTheProgramIsFresh)
{
    FreshProgram fresh;
    writeBoxesToStandardError("tierwright: rack.rmf:");
    Message m = question("Replace it?\nIt is old.", MessageIcon::Question, MessageAnswer::No);
    testing::internal::CaptureStderr();
    const MessageAnswer answer = ask(m, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tierwright: rack.rmf: Replace it? It is old.\n");
    EXPECT_EQ(answer, MessageAnswer::No);

    FreshProgram::restart();
    EXPECT_FALSE(runMode().boxesToStandardError.has_value());
}
