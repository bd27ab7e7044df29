/*
 * Tests the bridge between the game and a web page, in its base form, through a recording subclass
 * and in its browser form. Static calls go to the one live instance, which Initialize creates or a
 * test adds by hand to an object named "_HTMLHelper". A page's messages arrive by name through
 * SendMessage on that object; the base ignores what they say, while the browser form takes over
 * exact flags.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/core/Transform.h"
#include "services/HTMLHelperWebGL.h"

using namespace tabbyvale;

namespace {

class HTMLHelperTest : public AdsFixture {};

TEST_F(HTMLHelperTest, TheBaseAnswersWithItsDefaults) {
    HTMLHelper::Initialize();
    EXPECT_EQ(HTMLHelper::browser(), "Offline");
    EXPECT_EQ(HTMLHelper::GetBrowser(), "") << "the property and the page query are independent";
    EXPECT_EQ(HTMLHelper::domain(), "localHost");
    EXPECT_EQ(HTMLHelper::playlistURL(), "localHost");
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive());
    EXPECT_FALSE(HTMLHelper::pageVisibility());
    EXPECT_FALSE(HTMLHelper::incognito());
    EXPECT_FALSE(HTMLHelper::CheckPageVisibility());
    EXPECT_EQ(HTMLHelper::GetDivDisplay("Game"), "");
    EXPECT_EQ(HTMLHelper::GetPlaylistURL(), "");
    EXPECT_FALSE(HTMLHelper::callsAllowed) << "a phone is no browser";
    // A phone build never hears from a page: the bridge never blocks a mid-roll.
    Run(1.0f);
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive());
}

TEST_F(HTMLHelperTest, WithoutAnInstanceThePropertiesReadTheDefaultsAndTheCallsFail) {
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive());
    EXPECT_EQ(HTMLHelper::browser(), "Offline");
    // There is no instance to hold the value, so it is dropped and the next read still gives the
    // default.
    HTMLHelper::SetIsAdBlockerActive(true);
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive());
    EXPECT_THROW(HTMLHelper::ReloadPage(), std::logic_error);
}

TEST_F(HTMLHelperTest, TheServicesSitUnderOneRootThatSurvivesSceneLoads) {
    // The capture has to begin before StartServices, as the "Available..." lines checked at the
    // end are logged during start-up.
    const tv::LogCapture log;
    StartServices();
    // A second round of start-up: it must find the instances of the first. A duplicate would show
    // below as a fourth child or a third component.
    HTMLHelper::Initialize();
    Advertisements::Initialize();
    AdNetworkClient::Initialize();

    // Stands in for a scene change; the frame after it completes any destruction still pending
    // before the root is looked up.
    tv::World::Get().DestroySceneObjects();
    Frame();
    tv::GameObject* root = tv::GameObject::Find("_ThirdPartyAssets");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> children;
    for (const tv::Transform* child : root->transform()->children()) {
        children.push_back(child->gameObject()->name());
        EXPECT_EQ(child->gameObject()->components().size(), 2u)
            << "a second Initialize adds nothing to " << child->gameObject()->name();
    }
    // The comparison includes the order, which is the order in which StartServices initialised the
    // services.
    EXPECT_EQ(children,
              (std::vector<std::string>{"_HTMLHelper", "_Advertisements", "_AdNetworkClient"}));
    EXPECT_NE(ThirdPartyAssets::instance(), nullptr);
    EXPECT_TRUE(log.Contains("[ThirdPartyAssets] Available..."));
    EXPECT_TRUE(log.Contains("[HTMLHelper] Available..."));
}

// Records what reaches the virtual operations.
class RecordingHelper : public HTMLHelper {
public:
    std::vector<std::string> calls;

protected:
    void mReloadPage(bool aForceGet) override {
        calls.push_back(std::string("reload ") + (aForceGet ? "force" : "cache"));
    }
    void mOpenWindow(const std::string& anURL, bool aPopUnder) override {
        calls.push_back("open " + anURL + (aPopUnder ? " under" : ""));
    }
    void mShowPlaylist(const std::string& anURL) override { calls.push_back("playlist " + anURL); }
};

TEST_F(HTMLHelperTest, TheShortOverloadsPassTheirDefaults) {
    // Added by hand instead of through Initialize, so that the recorder is the instance the static
    // calls reach.
    RecordingHelper* helper =
        tv::GameObject::Create("_HTMLHelper")->AddComponent<RecordingHelper>();
    HTMLHelper::ReloadPage();
    HTMLHelper::ReloadPage(true);
    HTMLHelper::OpenWindow("https://example.org/");
    // ShowPlaylist without an argument must pass on the URL stored here.
    HTMLHelper::SetPlaylistURL("https://example.org/list");
    HTMLHelper::ShowPlaylist();
    // The missing " under" after the first URL shows that OpenWindow's second argument defaults to
    // false.
    EXPECT_EQ(helper->calls,
              (std::vector<std::string>{"reload cache", "reload force", "open https://example.org/",
                                        "playlist https://example.org/list"}));
}

TEST_F(HTMLHelperTest, APageReachesOnlyTheCallbacks) {
    HTMLHelper::Initialize();
    tv::GameObject* bridge = tv::GameObject::Find("_HTMLHelper");
    ASSERT_NE(bridge, nullptr);
    // SendMessage tells whether a receiver took the name: the callback does, while the operation
    // and the setter below are out of a page's reach.
    EXPECT_TRUE(bridge->SendMessage("AdBlockerActiveCallback", std::string("true")));
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive()) << "the base keeps its defaults";
    EXPECT_FALSE(bridge->SendMessage("mReloadPage", true));
    EXPECT_FALSE(bridge->SendMessage("SetIsAdBlockerActive", true));
}

TEST_F(HTMLHelperTest, TheBrowserBridgeTakesOnlyExactFlags) {
    tv::GameObject* bridge = tv::GameObject::Create("_HTMLHelper");
    bridge->AddComponent<HTMLHelperWebGL>();
    // An empty flag marks a text that must be refused: other case, added blanks or line ends,
    // digits and longer words.
    const struct {
        const char* text;
        std::optional<bool> flag;
    } cases[] = {{"true", true}, {"false", false}, {"TRUE", {}},   {" true", {}},
                 {"1", {}},      {"", {}},         {"true\n", {}}, {"truex", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HTMLHelper::ParsePageFlag(c.text), c.flag);
        // Both starting values are needed to tell "left alone" from "set to false". For "TRUE" the
        // expected value is false and then true, following the start; for "true" it is true both
        // times.
        for (const bool before : {false, true}) {
            HTMLHelper::SetIsAdBlockerActive(before);
            HTMLHelper::SetIncognito(before);
            bridge->SendMessage("AdBlockerActiveCallback", std::string(c.text));
            bridge->SendMessage("IsIncognitoCallback", std::string(c.text));
            EXPECT_EQ(HTMLHelper::isAdBlockerActive(), c.flag.value_or(before));
            EXPECT_EQ(HTMLHelper::incognito(), c.flag.value_or(before));
        }
    }
}

}  // namespace
