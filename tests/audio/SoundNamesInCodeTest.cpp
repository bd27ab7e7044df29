// Every sound name the game's code plays by a literal is one the generator makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "audio/SoundNames.h"

using namespace tabbyvale;

namespace {

// The element type is left to the list; comparing with a std::string goes by content, so a name
// must match in full, folder and letter case included.
template <class List>
bool Listed(const List& aList, const std::string& aName) {
    return std::find(aList.begin(), aList.end(), aName) != aList.end();
}

TEST(SoundNamesInCodeTest, EveryPlayedLiteralIsAGeneratedSound) {
    // Group 1 is the name between the quotes. \s* also spans a line break, so a call wrapped after
    // its bracket still matches, while a call given a constant does not.
    const std::regex effect(R"re((?:PlaySFX3D|PlaySFX)\(\s*"([^"]+)")re");
    const std::regex music(R"re(PlayMusic\(\s*"([^"]+)")re");
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(TV_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named local that outlives
        // both loops.
        const std::string code = text.str();
        for (auto it = std::sregex_iterator(code.begin(), code.end(), effect);
             it != std::sregex_iterator(); ++it) {
            ++found;
            EXPECT_TRUE(Listed(SoundNames::EFFECTS, (*it)[1].str()))
                << (*it)[1] << " in " << entry.path();
        }
        for (auto it = std::sregex_iterator(code.begin(), code.end(), music);
             it != std::sregex_iterator(); ++it) {
            ++found;
            EXPECT_TRUE(Listed(SoundNames::MUSIC, (*it)[1].str()))
                << (*it)[1] << " in " << entry.path();
        }
    }
    // The number goes into the test report only; no expectation rests on it.
    RecordProperty("literals", found);
}

// The code plays sounds by the header's constants; each one must be in the list that the
// generator makes and the sound tests load, or a new constant would play nothing unnoticed.
TEST(SoundNamesInCodeTest, EveryNamedConstantIsAListedSound) {
    std::ifstream in(std::filesystem::path(TV_SOURCE_DIR) / "src/audio/SoundNames.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    const std::regex constant(R"re(inline constexpr char (\w+)\[\] = "([^"]+)";)re");
    int found = 0;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), constant);
         it != std::sregex_iterator(); ++it) {
        ++found;
        const std::string name = (*it)[2].str();
        EXPECT_TRUE(Listed(SoundNames::EFFECTS, name) || Listed(SoundNames::MUSIC, name))
            << (*it)[1] << " = " << name;
        // A constant holding "Characters/CatPurr" has to be called CatPurr.
        EXPECT_EQ(SoundNames::LastName(name), (*it)[1].str()) << "named by its last element";
    }
    // This covers the other direction: a list entry without a constant makes the numbers differ,
    // and so does a listed constant declared in a form the pattern misses, such as one broken over
    // two lines.
    EXPECT_EQ(found, static_cast<int>(SoundNames::EFFECTS.size() + SoundNames::MUSIC.size()));
}

}  // namespace
