// The file dialog's name rules: the 8.3 check, joining, the entered name and the case-blind search.
#include "core/files/filenames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Pins down the file name helpers with two tables of pure string cases and one fixture that works
// on real files. Each table row is a struct handed to a parameterized test, and its first field
// becomes the suffix of the test's name. The string tests touch no disk. The searches run in a
// temporary directory that is built anew for each test and removed afterwards, so a test may add
// entries without affecting the others.
struct NameCase
{
    // Ends up in the generated test name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    // In the non-ASCII row the literal is split after \xa4 because a hex escape takes in every hex
    // digit that follows, and the "c" of "ck" is one.
    const char* entered;
    bool valid;
};

class ValidFileNameRule : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ValidFileNameRule, AcceptsOnlyEightDotThree)
{
    // The entered text is streamed into the failure message, since the test's name shows only the
    // label.
    EXPECT_EQ(ValidFileName(GetParam().entered), GetParam().valid) << GetParam().entered;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ValidFileNameRule,
    ::testing::Values(NameCase{"OneLetterUpperCase", "A.RMF", true}, NameCase{"LettersAndDigits", "rack1.rmf", true},
                      NameCase{"EightCharactersOtherExtension", "ABCDEFGH.xyz", true},
                      NameCase{"DigitsOnly", "12345678.123", true},
                      NameCase{"NineCharactersBeforePoint", "ABCDEFGHI.rmf", false},
                      NameCase{"Underscore", "my_rack.rmf", false}, NameCase{"Hyphen", "my-rack.rmf", false},
                      NameCase{"Blank", "my rack.rmf", false}, NameCase{"TwoCharacterExtension", "rack.rm", false},
                      NameCase{"FourCharacterExtension", "rack.rmff", false}, NameCase{"NoExtension", "rack", false},
                      NameCase{"TwoPoints", "rack.rmf.bak", false}, NameCase{"NothingBeforePoint", ".rmf", false},
                      NameCase{"Empty", "", false}, NameCase{"PathSeparator", "a/b.rmf", false},
                      NameCase{"NonAsciiLetter",
                               "r\xc3\xa4"
                               "ck.rmf",
                               false},
                      NameCase{"Wildcard", "*.rmf", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct EnteredCase
{
    const char* name;
    const char* directory;
    // Whole text of the name box, normally directory, separator and name.
    const char* box;
    const char* joined; // directory joined with "untitled.rmf"
    const char* entered;
};

class EnteredNameRule : public ::testing::TestWithParam<EnteredCase>
{
};

TEST_P(EnteredNameRule, JoinAndTakeTheName)
{
    const EnteredCase& c = GetParam();
    EXPECT_EQ(joinPath(c.directory, "untitled.rmf"), c.joined);
    // The name is cut out by length, without comparing the directory. "/racks" has 6 characters,
    // so with its separator 7 are dropped: "myrack01.rmf" leaves "1.rmf" and "/other/abc.rmf"
    // leaves "abc.rmf". For "/" just 1 is dropped, and a box shorter than the cut gives an empty
    // name.
    EXPECT_EQ(enteredName(c.box, c.directory), c.entered);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EnteredNameRule,
    ::testing::Values(
        EnteredCase{"RootHasNoDoubledSeparator", "/", "/untitled.rmf", "/untitled.rmf", "untitled.rmf"},
        EnteredCase{"Subdirectory", "/racks", "/racks/untitled.rmf", "/racks/untitled.rmf", "untitled.rmf"},
        EnteredCase{"DeeperDirectory", "/home/user/racks", "/home/user/racks/rack1.rmf",
                    "/home/user/racks/untitled.rmf", "rack1.rmf"},
        EnteredCase{"NameTypedOverTheWholeBoxIsCutAtTheWrongPlace", "/racks", "myrack01.rmf", "/racks/untitled.rmf",
                    "1.rmf"},
        EnteredCase{"ShortBoxGivesNoName", "/home/user/racks", "x.rmf", "/home/user/racks/untitled.rmf", ""},
        EnteredCase{"BoxNotBeginningWithThePathIsNotChecked", "/racks", "/other/abc.rmf", "/racks/untitled.rmf",
                    "abc.rmf"},
        EnteredCase{"EmptyBoxInRoot", "/", "", "/untitled.rmf", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class FileSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be a writable array, because mkdtemp replaces the six X's in place.
        char name[] = "/tmp/tierwright-names-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        std::ofstream(dir / "Rack1.RMF") << "x";
        std::ofstream(dir / "exact.rmf") << "x";
        // Differs from the file before it in case alone, so the temporary directory has to be on a
        // case-sensitive file system; elsewhere both names would be one file.
        std::ofstream(dir / "EXACT.rmf") << "x";
        fs::create_directory(dir / "folder.rmf");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileSearch, FindsTheFileWhateverTheLetterCase)
{
    // The result is the spelling on disk, not the one asked for.
    EXPECT_EQ(findFile(dir.string(), "rack1.rmf"), "Rack1.RMF");
    EXPECT_EQ(findFile(dir.string(), "RACK1.rmf"), "Rack1.RMF");
    EXPECT_EQ(findFile(dir.string(), "Rack1.RMF"), "Rack1.RMF");
}

TEST_F(FileSearch, PrefersTheExactSpellingAmongCaseVariants)
{
    // Both spellings exist, so taking the first case-blind match would depend on directory order;
    // asking for each in turn exposes that.
    EXPECT_EQ(findFile(dir.string(), "EXACT.rmf"), "EXACT.rmf");
    EXPECT_EQ(findFile(dir.string(), "exact.rmf"), "exact.rmf");
}

TEST_F(FileSearch, DirectoriesWildcardsAndMissingNamesAreNotFiles)
{
    EXPECT_EQ(findFile(dir.string(), "folder.rmf"), std::nullopt);
    EXPECT_EQ(findFile(dir.string(), "*.rmf"), std::nullopt);
    // As a pattern this would fit Rack1.RMF, so no result shows that the question mark is taken
    // literally.
    EXPECT_EQ(findFile(dir.string(), "rack?.rmf"), std::nullopt);
    EXPECT_EQ(findFile(dir.string(), "none.rmf"), std::nullopt);
    EXPECT_EQ(findFile(dir.string(), ""), std::nullopt);
    // Simply appending this to the directory would give a doubled separator, which the system
    // resolves to the existing file; the search must still refuse it.
    EXPECT_EQ(findFile(dir.string(), "/Rack1.RMF"), std::nullopt);
    // A directory that does not exist gives an empty result, not an exception.
    EXPECT_EQ(findFile((dir / "missing").string(), "Rack1.RMF"), std::nullopt);
}

TEST_F(FileSearch, AnyNameIsFoundForTheReplaceQuestionLinksAndPipesIncluded)
{
    // The link's target does not exist, so a check that follows links would report nothing there;
    // findName has to go by the directory entry itself.
    fs::create_symlink("nowhere.rmf", dir / "Dangling.rmf");
    ASSERT_EQ(::mkfifo((dir / "pipe.rmf").c_str(), 0644), 0);
    EXPECT_EQ(findName(dir.string(), "dangling.RMF"), "Dangling.rmf");
    EXPECT_EQ(findName(dir.string(), "PIPE.rmf"), "pipe.rmf");
    EXPECT_EQ(findName(dir.string(), "folder.rmf"), "folder.rmf");
    EXPECT_EQ(findName(dir.string(), "rack1.rmf"), "Rack1.RMF");
    EXPECT_EQ(findName(dir.string(), "exact.rmf"), "exact.rmf");
    EXPECT_EQ(findName(dir.string(), "none.rmf"), std::nullopt);
    EXPECT_EQ(findName(dir.string(), "*.rmf"), std::nullopt);
    // Opening still looks for files only.
    EXPECT_EQ(findFile(dir.string(), "dangling.rmf"), std::nullopt);
    EXPECT_EQ(findFile(dir.string(), "pipe.rmf"), std::nullopt);
}
