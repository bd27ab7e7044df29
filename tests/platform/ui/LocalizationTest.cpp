/*
 * Checks the CSV parser by itself and then the lookup table that is filled from it. Parser cases
 * pair a text with the rows it should give, while the other tests load small tables and try
 * lookups, language changes and reloads. Two rules recur: a refused load or language leaves the
 * table as it was, and a lookup without a text gives back its key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/Localization.h"

namespace {

using tv::Localization;

using Rows = std::vector<std::vector<std::string>>;

// The name becomes part of the gtest name, so it must be unique and made of letters and digits.
struct CsvCase {
    const char* name;
    const char* csv;
    Rows rows;
};

class CsvCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvCases, SplitIntoFields) {
    const auto rows = Localization::ParseCsv(GetParam().csv);
    // The parser returns an optional, and reading it while empty is undefined, so the test has to
    // stop here on failure.
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, GetParam().rows);
}

// A blank line gives no row at all, whereas "a,," gives three fields, two of them empty.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvCases,
    ::testing::Values(
        CsvCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"NoFinalNewline", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"CrLfAndBlankLines", "a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"EmptyFields", "a,,\n,b", {{"a", "", ""}, {"", "b"}}},
        CsvCase{"QuotedComma", "k,\"one, two\"", {{"k", "one, two"}}},
        CsvCase{"QuotedNewline", "k,\"line1\nline2\"\nz,y", {{"k", "line1\nline2"}, {"z", "y"}}},
        CsvCase{"DoubledQuote", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
        CsvCase{"QuotedEmpty", "k,\"\"", {{"k", ""}}},
        CsvCase{"ByteOrderMark", "\xEF\xBB\xBFKEY,x", {{"KEY", "x"}}},
        CsvCase{"MarkupSurvives", "k,[ffff66]Gold[-]", {{"k", "[ffff66]Gold[-]"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Localization, RejectsBrokenTablesAndKeepsTheOldOne) {
    Localization table;
    // A good table goes in first, so the last line can tell whether a refused load has wiped or
    // replaced it.
    ASSERT_TRUE(table.LoadCsv("KEY,English\nHello,Hi\n"));
    EXPECT_FALSE(table.LoadCsv("KEY,English\nHello,\"open"));  // unterminated quote
    EXPECT_FALSE(table.LoadCsv(""));
    EXPECT_FALSE(table.LoadCsv("KEY\nHello\n"));  // no language column
    EXPECT_FALSE(table.LoadFile("/nonexistent/Localization.csv"));
    EXPECT_EQ(table.Get("Hello"), "Hi");
}

TEST(Localization, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
    Localization table;
    ASSERT_TRUE(
        table.LoadCsv("KEY,English (US) Pemko,English (US)\n"
                      "Start,Play!,Start\n"
                      "OnlyFirst,First\n"  // short row: the other column is missing
                      "Blank,,Second\n"    // empty cell: missing in that column
                      "Multi,\"a, b\nc\",x\n"
                      "Start,Play again!,Begin\n"));  // a repeated key keeps its last row

    EXPECT_EQ(table.Language(), "English (US) Pemko");  // the first column until chosen
    EXPECT_EQ(table.Get("Start"), "Play again!");
    EXPECT_EQ(table.Get("Multi"), "a, b\nc");
    // The row has a text in the second column only; the lookup does not borrow it and returns the
    // key.
    EXPECT_EQ(table.Get("Blank"), "Blank");
    EXPECT_FALSE(table.Exists("Blank"));
    EXPECT_EQ(table.Get("Missing"), "Missing");
    EXPECT_FALSE(table.Exists("Missing"));

    EXPECT_TRUE(table.SetLanguage("English (US)"));
    EXPECT_EQ(table.Get("Start"), "Begin");
    EXPECT_EQ(table.Get("OnlyFirst"), "OnlyFirst");
    // The same key exists now, because the current language is the column that has its text.
    EXPECT_TRUE(table.Exists("Blank"));

    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_EQ(table.Language(), "English (US)");

    // Reloading keeps a language the new table also has.
    ASSERT_TRUE(table.LoadCsv("KEY,Other,English (US)\nStart,A,B\n"));
    // "A" here would mean that the reload had gone back to the first column.
    EXPECT_EQ(table.Get("Start"), "B");
    ASSERT_TRUE(table.LoadCsv("KEY,Other\nStart,A\n"));
    // The chosen language is gone from this table, so the first column takes over.
    EXPECT_EQ(table.Language(), "Other");
    EXPECT_EQ(table.Get("Start"), "A");
}

TEST(Localization, LoadsFromAFile) {
    const auto path = std::filesystem::temp_directory_path() / "tv_localization_test.csv";
    {
        // Binary mode keeps the CR LF line ends as written on every platform, and the block closes
        // the file so that its content is on disk before the load.
        std::ofstream out(path, std::ios::binary);
        out << "KEY,English\r\nBye,\"See you, soon\"\r\n";
    }
    Localization table;
    EXPECT_TRUE(table.LoadFile(path));
    EXPECT_EQ(table.Get("Bye"), "See you, soon");
    std::filesystem::remove(path);
}

}  // namespace
