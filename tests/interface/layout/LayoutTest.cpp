// Every screen of the shipped game laid out at 16:9, 4:3 and a 9:16 phone held upright: each
// screen is opened as the player opens it (the dispatcher's buttons, the real room switch), and
// then every widget drawn must lie on the screen, the buttons and texts of one group must not
// lie on each other, nothing may lie under the buttons in the top right corner, and every text
// must fit its widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "cat/CatScript.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/FloatText.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr float FRAME = GameBoot::FRAME;

struct Size {
    int width;
    int height;
};

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o, float aSlack) const {
        return left < o.right - aSlack && o.left < right - aSlack && bottom < o.top - aSlack &&
               o.bottom < top - aSlack;
    }
    bool CoversScreen() const {
        return left <= 0.5f && bottom <= 0.5f && right >= tv::Screen::width() - 0.5f &&
               top >= tv::Screen::height() - 0.5f;
    }
};

// The contrast of two colours as the eye weighs their brightness (1 for equal, 21 for black
// on white). Sprites are drawn from light artwork tinted by their colour.
float Contrast(const tv::Color& a, const tv::Color& b) {
    const auto tLight = [](const tv::Color& c) {
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    const float la = tLight(a), lb = tLight(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string Describe(const Box& b) {
    std::ostringstream s;
    s << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
    return s.str();
}

class Layout : public testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        tv::EngineOptions tOptions = GameBoot::Headless(20240612u, FRAME);
        tOptions.width = GetParam().width;
        tOptions.height = GetParam().height;
        pGame.emplace(GameBoot::TempFolder("tv-layout"), tOptions);
        pGame->Launch();
        ASSERT_EQ(tv::Screen::width(), GetParam().width);
    }
    void TearDown() override { pGame.reset(); }

    void Frames(int aCount) { pGame->Frames(aCount); }
    static int FramesFor(float aSeconds) { return static_cast<int>(aSeconds / FRAME + 0.5f); }

    static const tv::Camera* InterfaceCamera() {
        for (const char* tPath : {"Interface/Camera", "LoadingInterface/Camera"}) {
            if (const tv::GameObject* const tCamera = tv::GameObject::Find(tPath))
                return tCamera->GetComponent<tv::Camera>();
        }
        return nullptr;
    }
    static Box ScreenBox(const tv::Camera& aCamera, const tv::UIWidget& aWidget) {
        Box tBox{1e9f, 1e9f, -1e9f, -1e9f};
        for (const tv::Vector3& tCorner : aWidget.worldCorners()) {
            const tv::Vector3 p = aCamera.WorldToScreenPoint(tCorner);
            tBox = {std::min(tBox.left, p.x), std::min(tBox.bottom, p.y), std::max(tBox.right, p.x),
                    std::max(tBox.top, p.y)};
        }
        return tBox;
    }
    // The widget's scale on the screen: screen pixels per interface pixel across its width.
    static float ScreenScale(const tv::Camera& aCamera, const tv::UIWidget& aWidget) {
        const Box tBox = ScreenBox(aCamera, aWidget);
        return aWidget.width > 0 ? (tBox.right - tBox.left) / static_cast<float>(aWidget.width)
                                 : 1.0f;
    }
    static bool IsButton(const tv::UIWidget& aWidget) {
        return aWidget.gameObject()->GetComponent<tv::UIButton>() != nullptr;
    }
    static bool InsideButton(const tv::UIWidget& aWidget) {
        for (const tv::Transform* t = aWidget.transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<tv::UIButton>()) return true;
        return false;
    }
    static const tv::UIPanel* PanelOf(const tv::UIWidget& aWidget) {
        return aWidget.gameObject()->GetComponentInParent<tv::UIPanel>();
    }
    // Faded-in and not on its way in or out: a widget whose panel or parents are still
    // scaled by a tween is not laid out yet.
    static bool Settled(const tv::UIWidget& aWidget) {
        for (const tv::Transform* t = aWidget.transform(); t; t = t->parent()) {
            const tv::Vector3 s = t->localScale();
            if (std::abs(s.x - s.y) > 1e-3f) return false;
        }
        return aWidget.finalAlpha() > 0.99f;
    }

    // Every check on the screen as it stands.
    void ExpectLaidOut(const std::string& aScreen) {
        SCOPED_TRACE(aScreen + " at " + std::to_string(GetParam().width) + "x" +
                     std::to_string(GetParam().height));
        const tv::Camera* const tCamera = InterfaceCamera();
        ASSERT_NE(tCamera, nullptr);
        std::vector<tv::UIWidget*> tWidgets;
        for (tv::UIWidget* const tWidget : tv::UIWidget::Visible(*tCamera)) {
            // The screens' fades and full-screen backdrops cover everything by design.
            if (tWidget->gameObject()->GetComponentInParent<tv::UIPanel>() &&
                tWidget->gameObject()->GetComponentInParent<tv::UIPanel>()->gameObject()->name() ==
                    "FadePanel")
                continue;
            if (!Settled(*tWidget)) continue;
            // A plain widget draws nothing: it only groups the ones below it.
            if (typeid(*tWidget) == typeid(tv::UIWidget)) continue;
            if (ScreenBox(*tCamera, *tWidget).CoversScreen()) continue;
            tWidgets.push_back(tWidget);
        }
        ASSERT_FALSE(tWidgets.empty());
        for (const tv::UIWidget* const tWidget : tWidgets) {
            const Box b = ScreenBox(*tCamera, *tWidget);
            const std::string tName = tWidget->gameObject()->path();
            EXPECT_TRUE(b.left >= -1.0f && b.bottom >= -1.0f &&
                        b.right <= tv::Screen::width() + 1.0f &&
                        b.top <= tv::Screen::height() + 1.0f)
                << tName << " lies off the screen: " << Describe(b);
            if (const auto* const tLabel = dynamic_cast<const tv::UILabel*>(tWidget)) {
                EXPECT_FALSE(!tLabel->key.empty() && tLabel->plainText().empty())
                    << tName << " shows nothing for its text \"" << tLabel->key << "\"";
                if (tLabel->plainText().empty()) continue;
                const tv::Vector2 tPrinted = tLabel->printedSize();
                EXPECT_LE(tPrinted.x, tLabel->width + 1.0f)
                    << tName << " \"" << tLabel->plainText() << "\" is too wide";
                EXPECT_LE(tPrinted.y, tLabel->height + 1.0f)
                    << tName << " \"" << tLabel->plainText() << "\" needs " << tPrinted.y << " of "
                    << tLabel->height << " (it wraps)";
            }
        }
        // Every text reads against what is drawn under its middle (the last sprite drawn before
        // it there): its own colour (the text outside the markup's tags) and each colour its
        // markup gives.
        for (size_t i = 0; i < tWidgets.size(); ++i) {
            const auto* const tLabel = dynamic_cast<const tv::UILabel*>(tWidgets[i]);
            if (!tLabel || tLabel->plainText().empty()) continue;
            const Box tBox = ScreenBox(*tCamera, *tLabel);
            const float tX = (tBox.left + tBox.right) * 0.5f, tY = (tBox.bottom + tBox.top) * 0.5f;
            const tv::UISprite* tUnder = nullptr;
            for (size_t j = 0; j < i; ++j) {
                const auto* const tSprite = dynamic_cast<const tv::UISprite*>(tWidgets[j]);
                const Box b = tSprite ? ScreenBox(*tCamera, *tSprite) : Box{};
                if (tSprite && tX > b.left && tX < b.right && tY > b.bottom && tY < b.top)
                    tUnder = tSprite;
            }
            if (!tUnder) continue;
            std::vector<tv::Color> tInks = {tLabel->color};
            const std::regex tTag("\\[([0-9a-fA-F]{6})\\]");
            for (std::sregex_iterator m(tLabel->text.begin(), tLabel->text.end(), tTag), end;
                 m != end; ++m) {
                const unsigned v = std::stoul((*m)[1].str(), nullptr, 16);
                tInks.push_back(tv::Color(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
                                          (v & 255) / 255.0f, 1));
            }
            for (const tv::Color& tInk : tInks) {
                EXPECT_GE(Contrast(tInk, tUnder->color), 2.0f)
                    << tLabel->gameObject()->path() << " \"" << tLabel->plainText()
                    << "\" is hard to read on " << tUnder->gameObject()->path();
            }
        }
        // Buttons, and texts that are not on a button, each stand alone among the widgets of
        // their group (the same parent); a text's shadow is drawn under it on purpose.
        for (size_t i = 0; i < tWidgets.size(); ++i) {
            for (size_t j = i + 1; j < tWidgets.size(); ++j) {
                const tv::UIWidget& a = *tWidgets[i];
                const tv::UIWidget& b = *tWidgets[j];
                if (a.transform()->parent() != b.transform()->parent()) continue;
                const auto Standalone = [](const tv::UIWidget& w) {
                    return IsButton(w) ||
                           (dynamic_cast<const tv::UILabel*>(&w) && !InsideButton(w) &&
                            w.gameObject()->name().find("Shadow") == std::string::npos);
                };
                if (!Standalone(a) || !Standalone(b)) continue;
                EXPECT_FALSE(ScreenBox(*tCamera, a).Overlaps(ScreenBox(*tCamera, b), 1.0f))
                    << a.gameObject()->path() << " " << Describe(ScreenBox(*tCamera, a))
                    << " lies on " << b.gameObject()->path() << " "
                    << Describe(ScreenBox(*tCamera, b));
            }
        }
        // Nor do two buttons of different groups lie on each other: one would take the other's
        // clicks.
        for (size_t i = 0; i < tWidgets.size(); ++i) {
            for (size_t j = i + 1; j < tWidgets.size(); ++j) {
                const tv::UIWidget& a = *tWidgets[i];
                const tv::UIWidget& b = *tWidgets[j];
                if (!IsButton(a) || !IsButton(b) ||
                    a.transform()->parent() == b.transform()->parent())
                    continue;
                EXPECT_FALSE(ScreenBox(*tCamera, a).Overlaps(ScreenBox(*tCamera, b), 1.0f))
                    << "button " << a.gameObject()->path() << " "
                    << Describe(ScreenBox(*tCamera, a)) << " lies on button "
                    << b.gameObject()->path() << " " << Describe(ScreenBox(*tCamera, b));
            }
        }
        // The sound, quality and pause buttons float over every screen: nothing of another
        // panel may lie under them.
        for (const tv::UIWidget* const tCorner : tWidgets) {
            const tv::UIPanel* const tPanel = PanelOf(*tCorner);
            if (!tPanel || tPanel->gameObject()->name() != "OptionsPanel" || !IsButton(*tCorner))
                continue;
            for (const tv::UIWidget* const tOther : tWidgets) {
                if (PanelOf(*tOther) == tPanel) continue;
                EXPECT_FALSE(
                    ScreenBox(*tCamera, *tCorner).Overlaps(ScreenBox(*tCamera, *tOther), 1.0f))
                    << tOther->gameObject()->path() << " " << Describe(ScreenBox(*tCamera, *tOther))
                    << " lies under " << tCorner->gameObject()->name();
            }
        }
    }

    void Button(const std::string& aName, float aSeconds = 1.5f) {
        ui->OnButton(aName);
        Frames(FramesFor(aSeconds));
    }

    InterfaceScript* ui = nullptr;
    std::optional<GameBoot> pGame;
};

}  // namespace

TEST_P(Layout, EveryScreenFits) {
    // The loading screen, while its bar runs (it stays at least 0.3 s).
    Frames(FramesFor(0.15f));
    ASSERT_EQ(tv::SceneManager::GetActiveScene().name, "Loading");
    ExpectLaidOut("loading");
    ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
    ui = Scripts::interfaceScript.get();
    ASSERT_NE(ui, nullptr);
    Frames(FramesFor(1.5f));
    ExpectLaidOut("menu");
    Button("AboutButton");
    ExpectLaidOut("about");
    Button("AboutBackButton");
    Button("StartButton");
    ExpectLaidOut("cat selection");
    Button("Cat1SelectButton", 3.0f);
    auto* const tPanel = InterfacePanelScript::Of(ui->interfacePanel.get());
    ASSERT_NE(tPanel, nullptr);
    const auto tWayOn = [&] {
        tPanel->forwardButtons->SetActive(true);
        Frames(FramesFor(1.0f));
    };
    ExpectLaidOut("kitchen");
    tWayOn();
    ExpectLaidOut("kitchen, the way on");
    Button("LivingRoomButton", 3.0f);
    tWayOn();
    ExpectLaidOut("living room, the way on");
    Button("PauseButton");
    ExpectLaidOut("pause");
    Button("ResumeButton");
    Button("DressingRoomButton", 3.0f);
    tWayOn();
    ExpectLaidOut("dressing room, the way on");
    Button("ResultsButton");
    ExpectLaidOut("photo");
    // The photo is captioned with the cat's name and level, under a row of the medals.
    const tv::GameObject* const tCaption =
        tv::GameObject::Find("Interface/Camera/ResultsPanel/Caption");
    ASSERT_NE(tCaption, nullptr);
    EXPECT_EQ(tCaption->GetComponent<tv::UILabel>()->text,
              "Tabby  -  Level " + FloatText(GameData::level));
    for (int i = 1; i <= 6; ++i)
        EXPECT_NE(
            tv::GameObject::Find("Interface/Camera/ResultsPanel/Medals/Medal" + std::to_string(i)),
            nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         testing::Values(Size{1280, 720}, Size{1024, 768}, Size{720, 1280}),
                         [](const testing::TestParamInfo<Size>& anInfo) {
                             return std::to_string(anInfo.param.width) + "x" +
                                    std::to_string(anInfo.param.height);
                         });

// The cat buttons carry the names the save holds, and a renamed cat shows its new name.
TEST(CatSelectionNames, EachButtonShowsItsCatsStoredName) {
    GameBoot tGame(GameBoot::TempFolder("tv-cat-names"), GameBoot::Headless(20240613u, FRAME));
    tGame.Launch();
    ASSERT_NO_FATAL_FAILURE(tGame.EnterGame());
    GameData::cat4Specific->Set("Name", DicEntry::New(std::string("Biscuit")));
    Scripts::interfaceScript->OnButton("StartButton");
    tGame.Frames(2);
    const DicDict* const tSpecifics[] = {&GameData::cat1Specific, &GameData::cat2Specific,
                                         &GameData::cat3Specific, &GameData::cat4Specific,
                                         &GameData::cat5Specific, &GameData::cat6Specific};
    std::vector<std::string> tShown;
    for (int i = 0; i < 6; ++i) {
        const tv::GameObject* const tName = tv::GameObject::Find(
            "Interface/Camera/CatSelectPanel/Cat" + std::to_string(i + 1) + "SelectButton/Name");
        ASSERT_NE(tName, nullptr);
        const std::string tText = tName->GetComponent<tv::UILabel>()->text;
        EXPECT_EQ(tText, (*tSpecifics[i])->At("Name")->s());
        EXPECT_EQ(tText.rfind("Cat ", 0), std::string::npos) << tText;
        tShown.push_back(tText);
    }
    EXPECT_EQ(tShown[0], "Tabby");
    EXPECT_EQ(tShown[3], "Biscuit");
}
