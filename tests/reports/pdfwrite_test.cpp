// A PDF file of --pdf is whole or not written: a write, flush or rename that fails (through the
// write fault hook) ends the run with status 1, keeps the file that was there byte for byte and
// leaves nothing else behind.
#include "tests/files/filebytes.h"
#include "tests/fresh_program.h"
#include "ui/exports.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The full rack: 20 items in a 44U rack.
const char* const fullRack = "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n20\r\n44\r\n2,2\r\n0,0\r\n0,3\r\n5,1\r\n"
                             "5,0\r\n4,0\r\n3,0\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n7,3\r\n"
                             "7,3\r\n7,3\r\n7,3\r\n7,3\r\n";

struct FaultCase
{
    const char* name;
    WriteStep step;
    int failAt; // the how-manieth time the step is reached fails (1: the first)
};

class PdfWriteFault : public ::testing::TestWithParam<FaultCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Enough racks for the file to be written in several pieces.
        for (int i = 0; i < 12; ++i)
        {
            const fs::path rack = folder() / ("rack" + std::to_string(i) + ".rmf");
            writeBytes(rack, fullRack);
            arguments.files.push_back(rack.string());
        }
        arguments.mode = DesktopMode::Pdf;
        arguments.output = (folder() / "out" / "reports.pdf").string();
        fs::create_directory(folder() / "out");
        arguments.report.nowGiven = true;
        arguments.report.now = {"12-22-2026", "14:05:00"};
        hooks().answer = [](const AskedMessage& m) { return m.defaultButton; };
    }

    fs::path folder() const { return dir.path().toStdString(); }

    int run(std::string& err)
    {
        std::ostringstream out;
        const int status = exportReports(arguments, out);
        err = out.str();
        return status;
    }

    FreshProgram fresh;
    QTemporaryDir dir;
    DesktopArguments arguments;
};

TEST_P(PdfWriteFault, KeepsTheOldFileAndEndsWithStatusOne)
{
    const fs::path output = arguments.output;
    writeBytes(output, "the user's old reports");
    int reached = 0;
    hooks().writeFault = [&](WriteStep step) { return step == GetParam().step && ++reached == GetParam().failAt; };

    std::string err;
    EXPECT_EQ(run(err), 1);
    EXPECT_EQ(reached, GetParam().failAt) << "the step was not reached as often";
    EXPECT_EQ(readBytes(output), "the user's old reports");
    EXPECT_NE(err.find("tierwright: cannot write " + output.string() + ": "), std::string::npos) << err;
    for (const fs::directory_entry& e : fs::directory_iterator(output.parent_path()))
        EXPECT_EQ(e.path(), output) << "left behind";
}

INSTANTIATE_TEST_SUITE_P(Step, PdfWriteFault,
                         ::testing::Values(FaultCase{"TemporaryFileNotMade", WriteStep::Create, 1},
                                           FaultCase{"FirstWrite", WriteStep::Write, 1},
                                           FaultCase{"ThirdWrite", WriteStep::Write, 3},
                                           FaultCase{"Flush", WriteStep::Sync, 1},
                                           FaultCase{"Rename", WriteStep::Rename, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a fault the same run writes every page, in more than one piece.
TEST_F(PdfWriteFault, WithoutAFaultEveryPageIsWritten)
{
    int writes = 0;
    hooks().writeFault = [&](WriteStep step) { return (writes += step == WriteStep::Write) < 0; };
    std::string err;
    EXPECT_EQ(run(err), 0) << err;
    EXPECT_GT(writes, 2);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(arguments.output)});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Pages: +36\\n")))) << pdf.toStdString();
}
} // namespace
