/*
 * Checks how TextLoader writes a dictionary back as text, and which values survive being written
 * and read again. Several tests parse a small text with Load, write chosen names with SaveText and
 * compare the exact characters. The error and loss tests build their dictionaries by hand and
 * expect a TextFormatError or a changed value. One test depends on GameData::enableLogging, which
 * is shared by the whole process, so it switches the flag back off when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "DescribeEntry.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"
#include "platform/core/Log.h"

using namespace tabbyvale;

namespace {

DicDict Load(const std::string& aText) {
    DicDict dictionary = DicEntry::NewDict();
    TextLoader::LoadText(aText, dictionary);
    return dictionary;
}

// Returns the message instead of throwing, so a case is one comparison. A save that wrongly
// succeeds shows up as "no error" in the failure output.
std::string ErrorOfSave(const DicDict& aDictionary, const std::vector<std::string>& aSaveList) {
    try {
        TextLoader::SaveText(aDictionary, aSaveList);
    } catch (const TextFormatError& error) {
        return error.what();
    }
    return "no error";
}

TEST(TextLoaderWrite, TheWritingExample) {
    const DicDict values =
        Load("SFX true\nVolume 0.5\nLives 3\nBox [#size:50, #weight: 20.5, #tags:[a,b]]\n");
    // Lives is in the dictionary but not in the list, so it is left out. The output is also
    // normalised: the input has "\n" and a space after some colons, the writer gives "\r\n" and no
    // such spaces.
    EXPECT_EQ(TextLoader::SaveText(values, {"SFX", "Volume", "Box"}),
              "SFX true\r\nVolume 0.5\r\nBox [#size:50,#weight:20.5,#tags:[a,b]]\r\n");
}

TEST(TextLoaderWrite, TheSaveListOrderDecides) {
    const DicDict values = Load("A 1\nB 2\nC 3\nSaveList [C,A]\n");
    // Without a list argument the dictionary's own SaveList entry picks the names and their order.
    EXPECT_EQ(TextLoader::SaveText(values), "C 3\r\nA 1\r\n");
    EXPECT_EQ(TextLoader::SaveText(values, {"B", "SaveList"}), "B 2\r\nSaveList [C,A]\r\n");
    // An empty list is still a list: it writes nothing and does not fall back to SaveList.
    EXPECT_EQ(TextLoader::SaveText(values, {}), "");
}

TEST(TextLoaderWrite, ASetIsWrittenAsOneLine) {
    // The _Begin and _End lines read as one nested dictionary under Player, which the writer puts
    // out in the bracket form.
    const DicDict values = Load("Player_Begin\nSpeed 5\nName Tom\nPlayer_End\n");
    EXPECT_EQ(TextLoader::SaveText(values, {"Player"}), "Player [#Speed:5,#Name:Tom]\r\n");
}

TEST(TextLoaderWrite, AMissingNameIsLoggedAndSkipped) {
    const DicDict values = Load("A 1\n");
    // The message is only expected with the flag on. It goes off again before the checks, so the
    // tests that follow start without it.
    GameData::enableLogging = true;
    const tv::LogCapture log;
    const std::string text = TextLoader::SaveText(values, {"Gone", "A"});
    GameData::enableLogging = false;
    EXPECT_EQ(text, "A 1\r\n");
    EXPECT_TRUE(
        log.Contains("TextLoader::saveText, property Gone was not found in given dictionary! "
                     "Saving of this property is skipped.",
                     tv::Log::Level::Error));
}

TEST(TextLoaderWrite, Errors) {
    const DicDict values = DicEntry::NewDict();
    values->Set("EmptyDict", DicEntry::New(DicEntry::NewDict()));
    values->Set("NaN", DicEntry::New(std::numeric_limits<float>::quiet_NaN()));
    values->Set("Inf", DicEntry::New(-std::numeric_limits<float>::infinity()));
    const DicDict inner = DicEntry::NewDict();
    inner->Set("bad", DicEntry::New(std::numeric_limits<float>::infinity()));
    values->Set("Nested", DicEntry::New(inner));
    const DicDict self = DicEntry::NewDict();
    // The dictionary holds itself, so descending into it never ends by itself; the limit of 64
    // levels is what turns this into an error.
    self->Set("me", DicEntry::New(self));
    values->Set("Self", DicEntry::New(self));

    EXPECT_EQ(ErrorOfSave(values, {"EmptyDict"}),
              "Attempted to write an empty dictionary, this is currently not possible.");
    EXPECT_EQ(ErrorOfSave(values, {"NaN"}),
              "TextLoader::saveText, property NaN holds a float that is not a finite number and "
              "cannot be written.");
    EXPECT_EQ(ErrorOfSave(values, {"Inf"}),
              "TextLoader::saveText, property Inf holds a float that is not a finite number and "
              "cannot be written.");
    // The message names the property from the save list, not the inner key "bad" that holds the
    // infinity.
    EXPECT_EQ(ErrorOfSave(values, {"Nested"}),
              "TextLoader::saveText, property Nested holds a float that is not a finite number and "
              "cannot be written.");
    EXPECT_EQ(ErrorOfSave(values, {"Self"}),
              "TextLoader::saveText, property Self is nested deeper than 64 levels.");
    // The dictionary has no SaveList entry either, so there is nothing to choose names by.
    try {
        TextLoader::SaveText(values);
        FAIL() << "saved without a save list";
    } catch (const TextFormatError& error) {
        EXPECT_STREQ(error.what(), "TextLoader::saveText, no save list was given or found");
    }
    self->Remove("me");  // the cycle would outlive the test
}

TEST(TextLoaderWrite, FloatTexts) {
    // The cases sit around the limits of the plain notation. 1234567 has seven digits and stays
    // plain, while 12345678 has eight and is rounded to 1.234568E+07; 0.0001 stays plain and
    // 0.00001 becomes 1.0E-05. Whole numbers keep a ".0", without which they would read back as
    // INT.
    const std::pair<float, std::string> cases[] = {
        {1.0f, "1.0"},
        {0.5f, "0.5"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {20.5f, "20.5"},
        {0.0f, "0.0"},
        {1234567.0f, "1234567.0"},
        {100000.0f, "100000.0"},
        {12345678.0f, "1.234568E+07"},
        {1.0e7f, "1.0E+07"},
        {3.0e-8f, "3.0E-08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1.0E-05"},
        {1.0f / 3.0f, "0.3333333"},
        {-1.0e20f, "-1.0E+20"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(TextLoader::FloatText(value), text) << value;
        // Every float text reads back as a float.
        EXPECT_EQ(DescribeEntry(*Load("F " + text)->At("F")), "FLOAT " + text);
    }
}

TEST(TextLoaderWrite, RoundTripKeepsKeysKindsAndValues) {
    // The text is already in the writer's own form, so the output can be compared character by
    // character.
    const std::string text =
        "B true\r\nI -12\r\nF 0.25\r\nS Grey cat\r\nV 1.0.4\r\nL [1,2.5,x,false]\r\nE []\r\n"
        "D [#a:1,#b:[#c:two,#d:[3,4]],#e:0.5]\r\nBig 1.0E+07\r\n";
    const DicDict first = Load(text);
    std::vector<std::string> names;
    // Names are taken in the dictionary's own iteration order, so the comparison with the text
    // also requires that order to be the order of reading.
    for (const auto& [key, value] : *first) names.push_back(key);
    const std::string written = TextLoader::SaveText(first, names);
    EXPECT_EQ(written, text);
    EXPECT_EQ(DescribeDictionary(*Load(written)), DescribeDictionary(*first));
}

TEST(TextLoaderWrite, ValuesThatDoNotSurviveARoundTrip) {
    // Writes the entry under K, reads the text again and describes what comes back. The try covers
    // both steps, so an "error: " result can come from either of them.
    const auto roundTrip = [](const DicEntryPtr& anEntry) -> std::string {
        const DicDict values = DicEntry::NewDict();
        values->Set("K", anEntry);
        try {
            const DicDict back = Load(TextLoader::SaveText(values, {"K"}));
            return back->ContainsKey("K") ? DescribeEntry(*back->At("K")) : "missing";
        } catch (const TextFormatError& error) {
            return std::string("error: ") + error.what();
        }
    };
    const DicList nestedList = DicEntry::NewList();
    nestedList->push_back(DicEntry::New(DicEntry::NewList()));
    // Strings are written without quoting, so the reader applies its syntax to their content: a
    // comma, a bracket or "//" cuts them short, and "12" turns into an INT. With the line break
    // the text is "K line\nbreak\r\n", 14 characters long; "break" is taken as a name without a
    // value, and the reader runs into the end at 14.
    const std::pair<DicEntryPtr, std::string> cases[] = {
        {DicEntry::New("a,b"), "STRING a"},
        {DicEntry::New("a]b"), "STRING a"},
        {DicEntry::New("a//b"), "STRING a"},
        {DicEntry::New("  padded  "), "STRING padded"},
        {DicEntry::New("12"), "INT 12"},
        {DicEntry::New("1.5"), "FLOAT 1.5"},
        {DicEntry::New("True"), "BOOL true"},
        {DicEntry::New("x_Begin"), "error: Did not read _Begin in the following K x_Begin\r\n"},
        {DicEntry::New("line\nbreak"), "error: Unexpected end of text at character 14"},
        {DicEntry::New(""), "error: Missing value at character 2"},
        {DicEntry::New(nestedList), "error: A list holds plain values only, at character 3"},
        {DicEntry::New(DicEntry::NewList()), "LIST[]"},
    };
    for (const auto& [entry, back] : cases) {
        EXPECT_EQ(roundTrip(entry), back) << DescribeEntry(*entry);
    }
    // Seven digits lose the rest of a large float.
    const DicDict values = DicEntry::NewDict();
    // Seven digits give 1.234568E+08, which reads back as 123456800.
    values->Set("K", DicEntry::New(123456789.0f));
    EXPECT_EQ(Load(TextLoader::SaveText(values, {"K"}))->At("K")->f(), 123456800.0f);
}

}  // namespace
