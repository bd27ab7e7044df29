// Every clip the code can name is one the cat generator bakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "cat/ClipNames.h"

using namespace tabbyvale;

namespace {

// Reads the header as text, since the language offers no way to list its constants at run time,
// and compares the result with ClipNames::ALL.
TEST(ClipNamesTest, EveryConstantIsListedOnceAndBaked) {
    std::ifstream in(std::filesystem::path(TV_SOURCE_DIR) / "src/cat/ClipNames.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string header = text.str();
    // Group 1 is the constant's name and group 2 its value; X must hold "X_Animation".
    const std::regex constant(R"re(inline constexpr char (\w+)\[\] = "([^"]+)";)re");
    std::set<std::string> declared;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), constant);
         it != std::sregex_iterator(); ++it) {
        declared.insert((*it)[2].str());
        EXPECT_EQ((*it)[2].str(), (*it)[1].str() + "_Animation");
    }
    const std::set<std::string> listed(ClipNames::ALL.begin(), ClipNames::ALL.end());
    // A set drops duplicates, so a repeated clip makes it smaller than ALL.
    EXPECT_EQ(listed.size(), ClipNames::ALL.size()) << "a clip listed twice";
    // Equality catches both a constant left out of ALL and an entry without a matching
    // declaration.
    EXPECT_EQ(declared, listed);
    const std::filesystem::path clips =
        std::filesystem::path(TV_GENERATED_ASSETS) / "BundleAssets/Shared/Animations/Cat";
    for (const std::string_view clip : ClipNames::ALL) {
        EXPECT_TRUE(std::filesystem::exists(clips / (std::string(clip) + ".anim.json"))) << clip;
    }
}

}  // namespace
