// The pointer's software cursor drawn in a real window: its hot spot is 16 pixels in from the
// texture's top left corner, so the hand's picture lands there around the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "cat/MouseScript.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Camera.h"
#include "platform/render/GLTestWindow.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/Resources.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

struct Box {
    int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    bool empty() const { return right < 0; }
};

bool Near(const tv::Color& a, const tv::Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

using CursorWindow = GLTest;

TEST_F(CursorWindow, TheHandIsDrawnWithItsHotSpotOnThePointer) {
    FreshGame();
    tv::Resources::Install();
    tv::GameObject::Create("Main Camera")->AddComponent<tv::Camera>();
    MouseScript* const tMouse = tv::GameObject::Create("Pointer")->AddComponent<MouseScript>();
    auto* const tHand = dynamic_cast<tv::Texture2D*>(tMouse->cursor.get());
    ASSERT_NE(tHand, nullptr);

    // Where the hand's own picture is, in its texture (rows counted from the bottom).
    Box tPicture;
    for (int y = 0; y < tHand->height(); ++y) {
        for (int x = 0; x < tHand->width(); ++x) {
            if (tHand->GetPixel(x, y).a > 0.5f) tPicture.Add(x, y);
        }
    }
    ASSERT_FALSE(tPicture.empty());

    // Pointer at (100, 120) from the bottom left; the clear colour shows everywhere else.
    const tv::Color kClear(1.0f, 0.0f, 1.0f, 1.0f);
    constexpr int kX = 100;
    constexpr int kY = 120;
    tv::Input::state().ReleaseAll();
    tv::Input::state().Apply(tv::InputEvent::Move(static_cast<float>(kX), static_cast<float>(kY)));
    tv::GUI::BeginFrame();
    tMouse->OnGUI();
    tv::RenderBackend& tBackend = tv::GraphicsDevice::Backend();
    tBackend.BeginFrame(tv::Screen::width(), tv::Screen::height());
    tBackend.SetRenderTarget(nullptr);
    tBackend.Clear(true, true, kClear);
    tv::GUI::EndFrame();
    const std::unique_ptr<tv::Texture2D> tScreen = tv::RenderSystem::CaptureScreen();

    Box tDrawn;
    for (int y = 0; y < tScreen->height(); ++y) {
        for (int x = 0; x < tScreen->width(); ++x) {
            if (!Near(tScreen->GetPixel(x, y), kClear)) tDrawn.Add(x, y);
        }
    }
    ASSERT_FALSE(tDrawn.empty()) << "no cursor on the screen";
    // The texture's top left corner sits 16 pixels left of and above the pointer.
    const int tTextureLeft = kX - 16;
    const int tTextureBottom = kY + 16 - tHand->height();
    EXPECT_NEAR(tDrawn.left, tTextureLeft + tPicture.left, 1);
    EXPECT_NEAR(tDrawn.right, tTextureLeft + tPicture.right, 1);
    EXPECT_NEAR(tDrawn.bottom, tTextureBottom + tPicture.bottom, 1);
    EXPECT_NEAR(tDrawn.top, tTextureBottom + tPicture.top, 1);

    tv::Input::state().ReleaseAll();
    FreshGame();
}

}  // namespace
