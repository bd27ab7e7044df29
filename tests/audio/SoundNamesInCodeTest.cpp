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

template <class List>
bool Listed(const List& aList, const std::string& aName) {
    return std::find(aList.begin(), aList.end(), aName) != aList.end();
}

TEST(SoundNamesInCodeTest, EveryPlayedLiteralIsAGeneratedSound) {
    const std::regex effect(R"re((?:PlaySFX3D|PlaySFX)\(\s*"([^"]+)")re");
    const std::regex music(R"re(PlayMusic\(\s*"([^"]+)")re");
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(TV_SOURCE_DIR) / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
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
    RecordProperty("literals", found);
}

}  // namespace
