/*
 * Feeds configuration texts to TextLoader::LoadText and compares the dictionary, written out as
 * one string, or the error message with what is expected. Load fills a new dictionary, Read
 * describes it, and ErrorOf turns a TextFormatError into its message, so that the tables can hold
 * plain strings. The tables cover the kinds of value, line ends, sets and the exact wording and
 * position of errors. Other tests call LoadText on a dictionary they keep, to show what stays
 * after a second or a failed load. Further ones check the limits on size and nesting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "DescribeEntry.h"
#include "framework/DicEntry.h"
#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"

using namespace tabbyvale;

namespace {

DicDict Load(const std::string& aText) {
    DicDict dictionary = DicEntry::NewDict();
    TextLoader::LoadText(aText, dictionary);
    return dictionary;
}

std::string Read(const std::string& aText) {
    return DescribeDictionary(*Load(aText));
}

// TextFormatError alone is caught; another exception would fail the calling test. A text that
// loads gives "no error", which the nesting test also uses to show success.
std::string ErrorOf(const std::string& aText) {
    try {
        Load(aText);
    } catch (const TextFormatError& error) {
        return error.what();
    }
    return "no error";
}

// Binary mode lets the loader see the file's own line ends. A file that cannot be opened reads as
// an empty string, so the comparison in the test fails instead of this call.
std::string Fixture(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_DIR) + "/tests/framework/fixtures/" + aName,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LineCase {
    std::string line;
    std::string result;
};

TEST(TextLoaderRead, LinesOfTheFormat) {
    // A value ends at "//" even without a space before it, so the Url row keeps just "http:" and
    // loses the rest. In the next row the colon is part of the key, since it ends a key only
    // inside square brackets.
    const LineCase cases[] = {
        {"// sound settings", ""},
        {"SFX true", "SFX: BOOL true"},
        {"Volume 0.5", "Volume: FLOAT 0.5"},
        {"Lives 3 // three", "Lives: INT 3"},
        {"Name Grey cat", "Name: STRING Grey cat"},
        {"Flag TRUE", "Flag: STRING TRUE"},
        {"Counts [1, 2,3]", "Counts: LIST[INT 1,INT 2,INT 3]"},
        {"Empty []", "Empty: LIST[]"},
        {"Box [#size:50, #weight: 20.5, #tags:[a,b]]",
         "Box: DICT{size:INT 50,weight:FLOAT 20.5,tags:LIST[STRING a,STRING b]}"},
        {"Deep [#a:[#b:[#c:x]]]", "Deep: DICT{a:DICT{b:DICT{c:STRING x}}}"},
        {"   Indented\t 7   ", "Indented: INT 7"},
        {"Tabbed\t[ 1 ,\t2 ]", "Tabbed: LIST[INT 1,INT 2]"},
        {"Quoted \"a b\"", "Quoted: STRING \"a b\""},
        {"Url http://example.com", "Url: STRING http:"},
        {"Key:colon 1", "Key:colon: INT 1"},
        // A line break does not end a key: the value is on the next line.
        {"Lonely\nValue 1", "Lonely\nValue: INT 1"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(Read(c.line), c.result) << c.line;
    }
}

TEST(TextLoaderRead, KindsOfBaseValues) {
    // A whole number that fits 32 bits is an INT; 2147483648 is one too many and becomes a FLOAT,
    // shown rounded to seven digits as 2.147484E+09. A comma ends a value, so 1,5 reads as INT 1.
    // Digits may be missing on one side of the point, but after an e there must be some, so 1e
    // stays a STRING.
    const LineCase cases[] = {
        {"1", "INT 1"},
        {"-42", "INT -42"},
        {"+7", "INT 7"},
        // One sign at most.
        {"+-5", "STRING +-5"},
        {"-+5", "STRING -+5"},
        {"++5", "STRING ++5"},
        {"--5", "STRING --5"},
        {"+-2147483648", "STRING +-2147483648"},
        {"+-1.5", "STRING +-1.5"},
        {"-+1e3", "STRING -+1e3"},
        {"+1.5", "FLOAT 1.5"},
        {"-.5", "FLOAT -0.5"},
        {"+", "STRING +"},
        {"007", "INT 7"},
        {"2147483647", "INT 2147483647"},
        {"-2147483648", "INT -2147483648"},
        {"2147483648", "FLOAT 2.147484E+09"},
        {"1.5", "FLOAT 1.5"},
        {"-0.25", "FLOAT -0.25"},
        {".5", "FLOAT 0.5"},
        {"5.", "FLOAT 5.0"},
        {"1e3", "FLOAT 1000.0"},
        {"1.0E+07", "FLOAT 1.0E+07"},
        {"2.5e-3", "FLOAT 0.0025"},
        {"1.0.4", "STRING 1.0.4"},
        {"1,5", "INT 1"},
        {"0x10", "STRING 0x10"},
        {"1e", "STRING 1e"},
        {"e5", "STRING e5"},
        {"-", "STRING -"},
        {"true", "BOOL true"},
        {"True", "BOOL true"},
        {"false", "BOOL false"},
        {"False", "BOOL false"},
        {"FALSE", "STRING FALSE"},
        {"yes", "STRING yes"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(DescribeEntry(*Load("V " + c.line)->At("V")), c.result) << c.line;
    }
}

TEST(TextLoaderRead, FloatSymbolsAndRange) {
    const DicDict values =
        Load("N NaN\nP Infinity\nM -Infinity\nBig 1e40\nSmall -1e-60\nLower nan\n");
    EXPECT_TRUE(std::isnan(values->At("N")->f()));
    EXPECT_EQ(values->At("P")->f(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(values->At("M")->f(), -std::numeric_limits<float>::infinity());
    // 1e40 is beyond the float maximum of about 3.4e38 and becomes infinity instead of an error.
    EXPECT_EQ(values->At("Big")->f(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(values->At("Small")->f(), 0.0f);
    // The tiny negative number becomes minus zero, which compares equal to 0.0f, so the sign needs
    // a check of its own.
    EXPECT_TRUE(std::signbit(values->At("Small")->f()));
    EXPECT_EQ(values->At("Lower")->s(), "nan");
}

TEST(TextLoaderRead, TheReadingExample) {
    EXPECT_EQ(Read(Fixture("ReadingExample.txt")),
              "SFX: BOOL true\n"
              "Volume: FLOAT 0.5\n"
              "Lives: INT 3\n"
              "Name: STRING Grey cat\n"
              "Flag: STRING TRUE\n"
              "Counts: LIST[INT 1,INT 2,INT 3]\n"
              "Empty: LIST[]\n"
              "Box: DICT{size:INT 50,weight:FLOAT 20.5,tags:LIST[STRING a,STRING b]}\n"
              "Player: DICT{Speed:INT 5}");
}

TEST(TextLoaderRead, LineEndsAndTheEndOfTheText) {
    const std::string expected = "A: INT 1\nB: STRING two";
    EXPECT_EQ(Read("A 1\nB two\n"), expected);
    EXPECT_EQ(Read("A 1\nB two"), expected);
    EXPECT_EQ(Read("A 1\r\nB two\r\n"), expected);
    EXPECT_EQ(Read("A 1\r\n\r\n\n  \nB two"), expected);
    // A last line of one character is ignored.
    EXPECT_EQ(Read("A 1\nB two\nx"), expected);
    EXPECT_EQ(Read("A 1\nB two\n "), expected);
    EXPECT_EQ(Read(""), "");
}

TEST(TextLoaderRead, Sets) {
    // Inside a set, keys go into the set's own dictionary; After stands past Player_End and is
    // back at the top level.
    EXPECT_EQ(Read("Player_Begin\nSpeed 5\nName Tom\nPlayer_End\nAfter 1"),
              "Player: DICT{Speed:INT 5,Name:STRING Tom}\nAfter: INT 1");
    // Reopening replaces the earlier contents.
    EXPECT_EQ(Read("S_Begin\nA 1\nS_End\nS_Begin\nB 2\nS_End"), "S: DICT{B:INT 2}");
    // A key that begins with the set's name and "_End" closes the set.
    EXPECT_EQ(Read("S_Begin\nA 1\nS_EndOfIt 9\nB 2"), "S: DICT{A:INT 1}\nB: INT 2");
    // Inside a set "_Begin" is ordinary text, so sets do not nest.
    EXPECT_EQ(Read("S_Begin\nT_Begin 1\nS_End"), "S: DICT{T_Begin:INT 1}");
    // A set left open at the end is accepted.
    EXPECT_EQ(Read("S_Begin\nA 1"), "S: DICT{A:INT 1}");
    EXPECT_EQ(Read("S_Begin // the set\nA 1\nS_End"), "S: DICT{A:INT 1}");
    // A "_Begin" after a comment mark does not open a set.
    EXPECT_EQ(Read("A 1 // A_Begin"), "A: INT 1");
}

TEST(TextLoaderRead, AddsToTheDictionaryWithoutClearingIt) {
    const DicDict dictionary = Load("A 1\nB 2\nC 3");
    // Holding the old entry shows that LoadText puts a new one under the key and does not change
    // the one in place: a holder of the old B still reads 2. In the dictionary B keeps its
    // position between A and C.
    const DicEntryPtr keptB = dictionary->At("B");
    TextLoader::LoadText("B replaced\nD 4", dictionary);
    EXPECT_EQ(DescribeDictionary(*dictionary), "A: INT 1\nB: STRING replaced\nC: INT 3\nD: INT 4");
    EXPECT_EQ(keptB->i(), 2);
}

TEST(TextLoaderRead, AFailedLoadKeepsWhatCameBefore) {
    const DicDict dictionary = DicEntry::NewDict();
    EXPECT_THROW(TextLoader::LoadText("A 1\nB [1,2\nC 3", dictionary), TextFormatError);
    // The list was already under its key when the missing bracket was noticed, so its two values
    // stay. C is never reached. A caller that needs all or nothing has to load into a dictionary
    // of its own.
    EXPECT_EQ(DescribeDictionary(*dictionary), "A: INT 1\nB: LIST[INT 1,INT 2]");
}

TEST(TextLoaderRead, FormatErrors) {
    // An excerpt reaches at most ten characters back from the failing position and ten onwards. In
    // the Box row the word _Begin makes the line open a set, so the mark is expected right after
    // the name, at character 3; the excerpt therefore stops before character 13 and ends in _Begi.
    // Positions count from 0, line breaks included.
    const LineCase cases[] = {
        {"Cat_Toys_Begin", "Did not read _Begin in the following Cat_Toys_Begin"},
        {"Box [#a:_Begin]", "Did not read _Begin in the following Box [#a:_Begi"},
        {"_Begin", "Failed to read identifier at character 0"},
        {"A 1\n,B 2", "Failed to read identifier at character 4"},
        {"Key [#:1]", "Failed to read identifier at character 6"},
        {"Key [#a 1]", "Did not read : in the following Key [#a 1]"},
        {"Key [#a:1//x]", "Did not read ] in the following Key [#a:1//x]"},
        {"A 1\nLongerKeyName [#alpha:1,beta:2]",
         "Did not read # in the following [#alpha:1,beta:2]"},
        {"A 1\rB 2", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"A 1\r", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"\r", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"// comment\r", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"Ke\ry 1", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"Key [1,\r2]", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"Key [#a:1\r]", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"Key [\r", "No Line Feed (/n) after a Carriage Return (/r)"},
        {"Key ", "Unexpected end of text at character 4"},
        {"Key [", "Unexpected end of text at character 5"},
        {"Key [1,2", "Unexpected end of text at character 8"},
        {"Key [#a:1", "Unexpected end of text at character 9"},
        {"Key [#a:", "Unexpected end of text at character 8"},
        {"Key [#a", "Did not read : in the following Key [#a"},
        {"Key ,5", "Missing value at character 4"},
        {"Key [1,,2]", "Missing value at character 7"},
        {"Key [#a:]", "Missing value at character 8"},
        {"Key [[1]]", "A list holds plain values only, at character 5"},
        {"Key [1,[#a:1]]", "A list holds plain values only, at character 7"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ErrorOf(c.line), c.result) << c.line;
    }
}

TEST(TextLoaderRead, TextsBeyondAscii) {
    // Positions count characters; an excerpt holds whole characters, and a byte that is no
    // part of one shows as U+FFFD, so the message is always valid UTF-8.
    const LineCase cases[] = {
        {"Cl\u00e9 ,5", "Missing value at character 4"},
        {"N\u00f6m [1,,2]", "Missing value at character 7"},
        {"\u041a\u043b\u044e\u0447 [[1]]", "A list holds plain values only, at character 6"},
        {"\u20ac 1\n,B 2", "Failed to read identifier at character 4"},
        {"Gr\u00f6\u00dfe [", "Unexpected end of text at character 7"},
        {"\U0001F431 [#a:1", "Unexpected end of text at character 7"},
        {"\xff ,5", "Missing value at character 2"},
        {"\xe2\x82 ,5", "Missing value at character 3"},
        {"K [#\u00e4 1]", "Did not read : in the following K [#\u00e4 1]"},
        {"K [#\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac  1]",
         "Did not read : in the following \u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac  1]"},
        {"K [#a:[1] \u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac",
         "Did not read ] in the following K [#a:[1] "
         "\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"},
        {"K [#a\xff 1]", "Did not read : in the following K [#a\ufffd 1]"},
        {"K [#a\xe2\x82 1]", "Did not read : in the following K [#a\ufffd\ufffd 1]"},
        {"K [#a\xed\xa0\x80 1]", "Did not read : in the following K [#a\ufffd\ufffd\ufffd 1]"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(ErrorOf(c.line), c.result) << c.line;
    }
    std::string deep = "Tiefe ";
    // Each round adds four characters but five bytes. After the 6 characters of "Tiefe " the 65th
    // bracket stands at 6 + 64 * 4 = 262; counted in bytes it would be 326.
    for (int i = 0; i < 65; ++i) deep += "[#\u00e4:";
    EXPECT_EQ(ErrorOf(deep), "Nesting deeper than 64 levels at character 262");
}

TEST(TextLoaderRead, ErrorsTellTheirLine) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"Key ,5", 1},
        {"A 1\nB ,2", 2},
        {"A 1\r\nB 2\r\n\r\nC [", 4},
        {"// one\n// two\nS_Begin\nK [#a 1]", 4},
        {"A 1\nB 2\rC 3", 2},
        {"Lonely\nKey\n", 3},
    };
    for (const auto& [text, line] : cases) {
        try {
            Load(text);
            ADD_FAILURE() << "no error: " << text;
        } catch (const TextFormatError& error) {
            EXPECT_EQ(error.line(), line) << text;
        }
    }
}

TEST(TextLoaderRead, ATextOverTheSizeLimitIsRefused) {
    const std::size_t limit = TextLoader::kMaxTextBytes;
    // The limit itself still loads.
    std::string text = "A 1\n//";
    // The filling is part of a comment, so the text has exactly the limit in bytes and still one
    // entry.
    text.resize(limit, 'x');
    EXPECT_EQ(Read(text), "A: INT 1");

    // One byte more, 4 * 1024 * 1024 + 1 = 4194305, is refused before an entry is stored: the
    // dictionary stays empty and the line is 0, as no single line is to blame.
    text += 'x';
    const DicDict dictionary = DicEntry::NewDict();
    try {
        TextLoader::LoadText(text, dictionary);
        FAIL() << "loaded";
    } catch (const TextFormatError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The text is 4194305 bytes long, more than the 4194304 bytes (4 MiB) a "
                  "configuration text may hold");
        EXPECT_EQ(error.line(), 0u);
    }
    EXPECT_TRUE(dictionary->Empty());
}

TEST(TextLoaderRead, NestingIsLimitedTo64Levels) {
    const auto nested = [](int aLevels) {
        std::string text = "Deep ";
        for (int i = 0; i < aLevels; ++i) text += "[#k:";
        text += "1";
        for (int i = 0; i < aLevels; ++i) text += "]";
        return text;
    };
    EXPECT_EQ(ErrorOf(nested(64)), "no error");
    EXPECT_EQ(ErrorOf(nested(65)).rfind("Nesting deeper than 64 levels", 0), 0u);
    std::string deep = "L ";
    // None of the 100000 brackets is closed, yet the message is about nesting and not about the
    // end of the text, so the limit is checked while going down.
    for (int i = 0; i < 100000; ++i) deep += "[#k:";
    EXPECT_EQ(ErrorOf(deep).rfind("Nesting deeper than 64 levels", 0), 0u);
}

TEST(TextLoaderRead, CannotBeInstantiated) {
    try {
        TextLoader loader;
        FAIL() << "constructed";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "There's no need to create an instance of this class. Use TextLoader.loadText "
                     "instead.");
    }
}

}  // namespace
