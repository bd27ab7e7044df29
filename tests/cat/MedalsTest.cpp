/*
 * Checks how medals are counted, obtained and announced, using the game's own configuration texts.
 * UpdateMedal raises a counter in GameData::medalProgression towards the target in Data::Shared;
 * reaching it sends the header through GameEvents::medalHeaderObtained and may call the page. The
 * fixture listens at both ends and keeps the results in achievementText and pageCalls. Counters,
 * targets, branding and handlers are global, so SetUp loads the configuration again for each test
 * and TearDown undoes the rest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cat/MedalsManager.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/KeyNotFoundError.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"

using namespace tabbyvale;

namespace {

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that cannot be opened
// gives an empty string here, not an error.
std::string ConfigAsset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's texts and headers, an about-panel medal list as the interface builds it, and
// every page call noted.
class MedalsTest : public testing::Test {
protected:
    void SetUp() override {
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        achievementText =
            "[ffffff]Doctor Whiskers[-] - [ffffff]Rubber Duck Fan[-] - [ffffff]First Photo[-] ";
        // The interface's medal list, as the interface keeps it.
        medalHeaders = GameEvents::medalHeaderObtained.Connect([this](const std::string& aHeader) {
            MedalsBaseManager::HighlightHeader(achievementText, aHeader);
        });
        GameData::enableLogging = true;
        // Notes the function name and then its arguments in one flat list: a call with one
        // argument adds two entries.
        tv::Application::SetExternalCallHandler(
            [this](const std::string& aFunction, const std::vector<std::string>& anArgs) {
                pageCalls.push_back(aFunction);
                for (const std::string& tArg : anArgs) pageCalls.push_back(tArg);
            });
    }
    // The page handler points into this fixture and has to be removed before the fixture is
    // destroyed. Logging and branding would otherwise carry over into the next test.
    void TearDown() override {
        tv::Application::SetExternalCallHandler(nullptr);
        medalHeaders.Disconnect();
        GameData::enableLogging = false;
        Data::branding = "None";
    }

    // Gives the stored entry itself, not a copy of its number, so a test can set the counter that
    // UpdateMedal then reads.
    static const DicEntryPtr& Counter(int aMedal) {
        return GameData::medalProgression->At("Medal" + std::to_string(aMedal));
    }
    // Targets lie under "Medals", the medal's key and "Data". Writing through the entry changes
    // the configuration until the next Data::Init.
    static const DicEntryPtr& Target(int aMedal) {
        return Data::Shared->At("Medals")
            ->d()
            ->At("Medal" + std::to_string(aMedal))
            ->d()
            ->At("Data");
    }
    static int Lines(const tv::LogCapture& aCapture, const std::string& aText) {
        int tCount = 0;
        for (const auto& tLine : aCapture.Lines()) {
            // Compares whole lines, so "Unlocked: 1" would not also count a line such as
            // "Unlocked: 10".
            if (tLine.text == aText) ++tCount;
        }
        return tCount;
    }

    MedalsManager medals;
    std::string achievementText;
    Signal<const std::string&>::Connection medalHeaders;
    std::vector<std::string> pageCalls;
};

TEST_F(MedalsTest, CountersGrowToTheirTargetAndNoFurther) {
    struct Case {
        int target, counter, value;
        int expected;
        bool obtained;
    };
    // A step past the target is cut off: 9 + 5 gives 10, not 14. A counter already beyond its
    // target is left as it is, so 12 stays 12 and is not pulled back to 10.
    const std::vector<Case> cases = {
        {10, 9, 5, 10, true},  {10, 3, 1, 4, false}, {10, 0, 10, 10, true},
        {1, 0, 1, 1, true},    {6, 0, 6, 6, true},   {10, 10, 1, 10, true},  // already obtained
        {10, 12, 1, 12, true},  // a stored counter past its target counts as obtained
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " + " << c.value << " of " << c.target);
        Target(MedalsManager::ONEPLAY)->i(c.target);
        Counter(MedalsManager::ONEPLAY)->i(c.counter);
        medals.UpdateMedal(MedalsManager::ONEPLAY, c.value);
        EXPECT_EQ(Counter(MedalsManager::ONEPLAY)->i(), c.expected);
        EXPECT_EQ(medals.IsMedalObtained(MedalsManager::ONEPLAY), c.obtained);
    }
}

TEST_F(MedalsTest, ObtainingAnnouncesOnceAndHighlightsTheHeader) {
    const tv::LogCapture capture;
    // Medal 0's header is "Achievement1HeaderText".
    medals.UpdateMedal(MedalsManager::USEMEDIKIT, 1);
    // The medal is obtained by the first update; this one must change nothing, which is why the
    // log lines below are counted and not just looked for.
    medals.UpdateMedal(MedalsManager::USEMEDIKIT, 1);

    EXPECT_EQ(achievementText,
              "[ffffff][ffff66]Doctor Whiskers[-][-] - [ffffff]Rubber Duck Fan[-] - [ffffff]First "
              "Photo[-] ");
    EXPECT_EQ(Lines(capture, "Unlocked: 0"), 1);
    EXPECT_EQ(Lines(capture, "Trying to notify interfacescript!"), 1);
    EXPECT_TRUE(pageCalls.empty());

    // Medal 1 needs three updates.
    medals.UpdateMedal(MedalsManager::USEDUCK, 1);
    medals.UpdateMedal(MedalsManager::USEDUCK, 1);
    // Two of three updates leave the medal unobtained, so nothing may be announced yet.
    EXPECT_EQ(Lines(capture, "Unlocked: 1"), 0);
    medals.UpdateMedal(MedalsManager::USEDUCK, 1);
    EXPECT_EQ(Lines(capture, "Unlocked: 1"), 1);
    EXPECT_NE(achievementText.find("[ffff66]Rubber Duck Fan[-]"), std::string::npos);
}

TEST_F(MedalsTest, WithoutTheInterfaceTheMedalIsStillObtained) {
    // With nobody connected the header has no receiver. That is logged as an error, but it must
    // not stop the medal from being counted and unlocked.
    medalHeaders.Disconnect();
    const tv::LogCapture capture;
    medals.UpdateMedal(MedalsManager::FIRSTACTION, 1);
    EXPECT_TRUE(medals.IsMedalObtained(MedalsManager::FIRSTACTION));
    EXPECT_TRUE(capture.Contains("interface script not existent while awarding trophy",
                                 tv::Log::Level::Error));
    EXPECT_EQ(Lines(capture, "Unlocked: 6"), 1);
}

TEST_F(MedalsTest, HighlightingAHeader) {
    struct Case {
        std::string text, header, expected;
    };
    // Each occurrence of the header is wrapped, as the two "Ace" show. An empty header must leave
    // the text alone, since an empty string would match at every position.
    const std::vector<Case> cases = {
        {"Cat Collector - Best Friends", "Best Friends", "Cat Collector - [ffff66]Best Friends[-]"},
        {"Ace, Ace", "Ace", "[ffff66]Ace[-], [ffff66]Ace[-]"},
        {"Best Friends", "Cat Collector", "Best Friends"},
        {"Best Friends", "", "Best Friends"},
        {"", "Ace", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.header);
        std::string tText = c.text;
        MedalsBaseManager::HighlightHeader(tText, c.header);
        EXPECT_EQ(tText, c.expected);
    }
    // Header keys count from 1, and a key the table lacks gives no text (not the key).
    EXPECT_EQ(MedalsBaseManager::HeaderText(0), "Doctor Whiskers");
    // Index 6 reads "Achievement7HeaderText"; index 7 asks for the eighth header, which the texts
    // do not have.
    EXPECT_EQ(MedalsBaseManager::HeaderText(6), "Getting Started");
    EXPECT_EQ(MedalsBaseManager::HeaderText(7), "");
}

TEST_F(MedalsTest, ProgressTexts) {
    struct Case {
        int counter, target;
        std::string text;
        float fraction;
    };
    // A target of 0 gives the fraction 0 instead of a division by zero, even with a counter of 2,
    // while the text still shows both numbers as stored.
    const std::vector<Case> cases = {
        {3, 10, "3/10", 0.3f}, {0, 6, "0/6", 0.0f}, {6, 6, "6/6", 1.0f},
        {0, 0, "0/0", 0.0f},   {2, 0, "2/0", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Counter(MedalsManager::TENPLAYSONECAT)->i(c.counter);
        Target(MedalsManager::TENPLAYSONECAT)->i(c.target);
        EXPECT_EQ(medals.GetMedalProgression(MedalsManager::TENPLAYSONECAT), c.text);
        EXPECT_FLOAT_EQ(medals.GetMedalProgressionFloat(MedalsManager::TENPLAYSONECAT), c.fraction);
    }
}

TEST_F(MedalsTest, CheatingBringsEveryCounterToOneBelowItsTarget) {
    // A text entry among the counters: the cheat has to pass over it and leave it unchanged.
    GameData::medalProgression->Set("Note", DicEntry::New("not a counter"));
    medals.CheatNearlyGetAllMedals();
    for (int tMedal = 0; tMedal < MedalsManager::MEDAL_COUNT; ++tMedal) {
        EXPECT_EQ(Counter(tMedal)->i(), Target(tMedal)->i() - 1) << tMedal;
    }
    EXPECT_EQ(GameData::medalProgression->At("Note")->s(), "not a counter");
    // One below the target means that a single further update obtains the medal.
    medals.UpdateMedal(MedalsManager::TENPLAYSONECAT, 1);
    EXPECT_TRUE(medals.IsMedalObtained(MedalsManager::TENPLAYSONECAT));
}

TEST_F(MedalsTest, UpdatesThatCannotBeCounted) {
    const tv::LogCapture capture;
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                medals.UpdateMedal(MedalsManager::EQUIPSOMBRERO, std::string("Sombrero"));
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(),
                             "UpdateMedal called with string value must be handled by child!");
                throw;
            }
        },
        std::exception);
    EXPECT_EQ(Counter(MedalsManager::EQUIPSOMBRERO)->i(), 0);

    // A medal without counter or target is a configuration error.
    EXPECT_THROW(medals.UpdateMedal(7, 1), KeyNotFoundError);
    EXPECT_TRUE(
        capture.Contains("MedalsManager IsMedadalObtainedSpecific called, but doing nothing now!"));
    // Now the counter exists but the target is still missing. The update throws before it writes,
    // so the counter stays 0.
    GameData::medalProgression->Set("Medal7", DicEntry::New(0));
    EXPECT_THROW(medals.UpdateMedal(7, 1), KeyNotFoundError);
    EXPECT_EQ(GameData::medalProgression->At("Medal7")->i(), 0);
}

TEST_F(MedalsTest, ThePortalHearsOfFlaggedMedalsOnly) {
    struct Case {
        const char* branding;
        std::optional<bool> flag;
        bool sent;
    };
    // The portal is told only if the branding is its own and the medal's flag is true; a missing
    // flag counts the same as false.
    const std::vector<Case> cases = {
        {"None", true, false},      {"PemkoGames", true, false}, {"Brovista", std::nullopt, false},
        {"Brovista", false, false}, {"Brovista", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.branding << " "
                     << (c.flag ? (*c.flag ? "flagged" : "unflagged") : "no flag"));
        // Loads the configuration anew for each case. Otherwise the flag set by the first two
        // cases would still be there in the case that needs it absent.
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        Data::branding = c.branding;
        if (c.flag) {
            Data::Shared->At("Medals")->d()->At("Medal3")->d()->Set("Brovista",
                                                                    DicEntry::New(*c.flag));
        }
        pageCalls.clear();
        const tv::LogCapture capture;
        medals.UpdateMedal(MedalsManager::ONEPLAY, 1);
        if (c.sent) {
            // The portal counts medals from 1, so medal 3 is sent as 4; the message spells out the
            // sum.
            EXPECT_EQ(pageCalls, (std::vector<std::string>{"console.log",
                                                           "Sending Medal to Brovista: 3 +1 = 4"}));
            EXPECT_TRUE(capture.Contains("Sending Medal to Brovista: 3", tv::Log::Level::Warning));
        } else {
            EXPECT_TRUE(pageCalls.empty());
        }
    }
}

}  // namespace
