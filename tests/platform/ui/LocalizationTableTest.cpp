// The shipped text table: what the screens and the medal code look up must be there.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/ui/Localization.h"

namespace {

using tv::Localization;

// The order matters: the last test compares it with the order of the languages in the table.
const char* const kLanguages[] = {"English (US) Pemko", "English (US) PemkoGames", "English (US)"};

// Each test runs once per language on a freshly loaded table, and a failed load or an unknown
// language in SetUp keeps the test body from running.
class ShippedTable : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.LoadFile(Localization::DefaultPath())) << Localization::DefaultPath();
        ASSERT_TRUE(table.SetLanguage(GetParam()));
    }
    Localization table;
};

// The search moves on by one character and not by the length of the part, so overlapping matches
// count too: "aa" is found twice in "aaa".
size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_P(ShippedTable, MedalHeadersCanBeFoundInTheMedalList) {
    std::vector<std::string> headers;
    for (int i = 1; i <= 7; ++i) {
        const std::string key = "Achievement" + std::to_string(i) + "HeaderText";
        ASSERT_TRUE(table.Exists(key)) << key;
        headers.push_back(table.Get(key));
        // Square brackets in a header could be read as colour tags once it is placed in the list.
        EXPECT_EQ(headers.back().find_first_of("[]"), std::string::npos) << key;
    }
    // A set drops duplicates, so equal sizes mean that all the headers differ.
    EXPECT_EQ(std::set<std::string>(headers.begin(), headers.end()).size(), headers.size());
    for (size_t a = 0; a < headers.size(); ++a) {
        // Both orders of a pair are checked, since containment works one way only: "Cat" is in
        // "Cat Lover" but not the reverse.
        for (size_t b = 0; b < headers.size(); ++b) {
            if (a == b) continue;
            EXPECT_EQ(headers[a].find(headers[b]), std::string::npos) << a << " " << b;
        }
    }

    // The about panel's list, with one medal already highlighted: each header must be found
    // once and only once, or highlighting one would colour another.
    std::string list;
    // The index starts at 0 while the keys start at 1, so the highlighted entry is the header of
    // Achievement3. Only the first six of the seven headers go into the list.
    for (int i = 0; i < 6; ++i) list += (i == 2 ? "[ffff66]" : "[ffffff]") + headers[i] + "[-] - ";
    for (size_t i = 0; i < headers.size(); ++i) {
        // The seventh header was left out of the list, so finding it would mean that it is hidden
        // inside the other text.
        EXPECT_EQ(CountOccurrences(list, headers[i]), i < 6 ? 1u : 0u) << headers[i];
    }
}

TEST_P(ShippedTable, HoldsMedalPopupsLinksAndEveryScreenLabel) {
    // Popup keys run from 0 to 6, unlike the achievement keys above, which run from 1 to 7.
    for (int n = 0; n <= 6; ++n) {
        EXPECT_TRUE(table.Exists("Medal" + std::to_string(n) + "HeaderText")) << n;
        EXPECT_TRUE(table.Exists("Medal" + std::to_string(n) + "DescriptionText")) << n;
    }
    for (const char* key : {"BrandingURL", "BrandingSplashURL", "BrandingMoreGamesURL",
                            "BrandingMoreGamesURLAndroid", "BrandingMoreGamesURLiOS"}) {
        // The link opener takes a text with a "." as an address, anything else as a key.
        const std::string url = table.Get(key);
        // Get returns the key itself when there is no text, so a missing entry fails here and the
        // message shows the key in place of an address.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << key << " = " << url;
        EXPECT_NE(url.find('.'), std::string::npos) << key;
    }
    for (const char* key : {"LoadingText",
                            "StartButtonText",
                            "AboutButtonText",
                            "MoreGamesButtonText",
                            "AboutTitleText",
                            "AboutBackButtonText",
                            "CatSelectTitleText",
                            "CatSelectBackButtonText",
                            "CookieCollectButtonText",
                            "HappyMeterText",
                            "HungryMeterText",
                            "HealthyMeterText",
                            "EnergyMeterText",
                            "XPMeterText",
                            "LevelMeterText",
                            "LivingRoomButtonText",
                            "DressingRoomButtonText",
                            "ResultsButtonText",
                            "KitchenButtonText",
                            "BackToKitchenButtonText",
                            "BackToLivingRoomButtonText",
                            "BackToDressingRoomButtonText",
                            "NextRoomButtonText",
                            "PauseTitleText",
                            "ResumeButtonText",
                            "MainMenuButtonText",
                            "ResultsTitleText",
                            "ResultsPlaysText",
                            "ResultsRetryButtonText",
                            "ResultsMainMenuButtonText",
                            "ResultsCatSelectButtonText",
                            "HatsText",
                            "CollarsText",
                            "TshirtsText",
                            "ResetClothButtonText",
                            "ShowOffButtonText",
                            "SaveCatButtonText"}) {
        // Exists is also false for an empty cell in the current language, so every one of the
        // languages has to fill in these labels itself.
        EXPECT_TRUE(table.Exists(key)) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTable, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                             // Test names may not hold spaces or brackets, so only letters and
                             // digits are kept: "English (US) Pemko" becomes "EnglishUSPemko". The
                             // results must stay different from each other, as gtest rejects
                             // duplicate names.
                             std::string name;
                             for (const char* c = info.param; *c; ++c) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can have, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// A plain TEST, so it runs once and loads its own table without the fixture's SetUp or a chosen
// language.
TEST(ShippedTable, HasExactlyTheBrandingLanguages) {
    Localization table;
    ASSERT_TRUE(table.LoadFile(Localization::DefaultPath()));
    EXPECT_EQ(table.Languages(),
              std::vector<std::string>(std::begin(kLanguages), std::end(kLanguages)));
    // Equal addresses show that Main hands out one shared table and not a new one per call.
    EXPECT_EQ(&Localization::Main(), &Localization::Main());
    // No language was chosen on the local table, so it answers from its first column, and the
    // shared table must give the same text.
    EXPECT_EQ(Localization::Main().Get("Achievement1HeaderText"),
              table.Get("Achievement1HeaderText"));
}

}  // namespace
