/*
 * Renders a known interface with the real graphics device and checks pixels of the captured frame.
 * The window is opened once for the whole suite, and the tests are skipped if there is no display.
 * Before each test the scene is rebuilt, stepped one frame, rendered and captured, and helpers
 * then read the capture in interface coordinates. Expected sprite colours come from the atlas
 * itself, so no reference picture is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/PixelAsserts.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"
#include "platform/ui/UIAssets.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"

using namespace tv;

namespace {

// Both sizes are even, so the halves added in At are whole pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
const Color kClear(0.10f, 0.12f, 0.20f, 1.0f);

// The fixture screen, drawn once by the real renderer in a window (under Xvfb on machines
// without a display): a panel with a button, a label with markup, a half-full slider, a food
// bowl sprite and a sprite with an unknown name. Interface (0, 0) is the screen's centre and
// one interface pixel is one screen pixel.
class InterfaceScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // When opening the window throws DisplayError, the window pointer stays null and the
        // message is kept; SetUp turns the two into a skip with that reason.
        try {
            WindowOptions options;
            options.width = kWidth;
            options.height = kHeight;
            options.vsync = false;
            window() = std::make_unique<Window>(options);
            GraphicsDevice::UseOpenGL(*window());
        } catch (const DisplayError& e) {
            skipReason() = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The device was set up on this window, so it is switched away before the window is
        // destroyed.
        GraphicsDevice::UseNull();
        window().reset();
    }
    // A static local behind a reference lets the static suite functions and SetUp share one window
    // without a definition outside the class.
    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        return w;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }

    void SetUp() override {
        if (!window()) GTEST_SKIP() << skipReason();
        // The world is shared by the whole process, so objects left from an earlier test would
        // otherwise appear in this picture.
        World::Get().Clear();
        Time::SetFixedStep(1.0f / 64.0f);
        Time::Reset();
        layer = LayerMask::NameToLayer("Interface");
        // Build shifts a bit by this number, which is undefined for a negative one, so an unknown
        // layer has to stop the test here.
        ASSERT_GE(layer, 0);
        Build();
        // Comes after Build and before the render, so that the components have had a frame to run
        // when the picture is taken.
        World::Get().StepFrame();
        RenderSystem system(RenderOptions{});
        system.OnRender();
        screen = RenderSystem::CaptureScreen();
        // Kept for a person to look at; each test writes over the same file.
        RenderSystem::WritePNG(*screen, std::string(TV_BUILD_DIR) + "/interface-screenshot.png");
    }
    void TearDown() override { World::Get().Clear(); }

    // Positions are relative to the parent and add up: the caption at (30, 0), in the button at
    // (0, -80), in the panel at (-140, 40), is centred on interface (-110, -40).
    GameObject* Child(GameObject* parent, const char* name, float x, float y) const {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->SetLocalPosition({x, y, 0.0f});
        return object;
    }
    UISprite* Sprite(GameObject* parent, const char* name, const char* sprite, float x, float y,
                     int w, int h, int depth, UISpriteType type = UISpriteType::Simple) const {
        auto* s = Child(parent, name, x, y)->AddComponent<UISprite>();
        s->spriteName = sprite;
        s->type = type;
        s->SetDimensions(w, h);
        s->depth = depth;
        return s;
    }

    void Build() {
        GameObject* root = GameObject::Create("Interface");
        root->SetLayer(layer);
        // The camera is a child of the root and moves with it, so this offset does not change
        // interface coordinates.
        root->transform()->SetPosition({0.0f, -1000.0f, 0.0f});
        root->AddComponent<UIRoot>();
        GameObject* cameraObject = Child(root, "Camera", 0, 0);
        auto* camera = cameraObject->AddComponent<Camera>();
        // A mask with a single bit: an object left off this layer would not be drawn, which is why
        // Child sets the layer on each one.
        camera->cullingMask = 1u << layer;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kClear;
        cameraObject->AddComponent<UICamera>();

        GameObject* panel =
            Sprite(cameraObject, "Panel", "Panel", -140, 40, 300, 280, 0, UISpriteType::Sliced)
                ->gameObject();
        button = Sprite(panel, "PlayButton", "Button", 0, -80, 200, 70, 1, UISpriteType::Sliced);
        button->color = Color(0.3f, 0.6f, 1.0f, 1.0f);
        auto* caption = Child(button->gameObject(), "Label", 30, 0)->AddComponent<UILabel>();
        caption->SetDimensions(120, 60);
        caption->SetText("OK");
        caption->depth = 2;
        caption->color = Color::black;

        auto* label = Child(cameraObject, "Title", 140, 160)->AddComponent<UILabel>();
        label->SetDimensions(300, 70);
        label->fontSize = 56;
        label->bold = true;
        label->SetText("[ff0000]RED[-] [00ff00]GO[-]");

        Sprite(cameraObject, "MeterBackground", "MeterBackground", 140, 0, 240, 32, 0,
               UISpriteType::Sliced);
        fill =
            Sprite(cameraObject, "MeterFill", "MeterFill", 24, 0, 232, 24, 1, UISpriteType::Sliced);
        // From the left pivot at x = 24 the full fill reaches 256, inside a background that spans
        // 20 to 260, which leaves 4 pixels at either end. A lower value then shortens it from the
        // right.
        fill->pivot = UIPivot::Left;
        fill->color = Color(0.2f, 0.9f, 0.3f, 1.0f);
        auto* slider = Child(cameraObject, "HappyMeter", 0, 0)->AddComponent<UISlider>();
        slider->foregroundWidget = fill;
        // The fill is assigned at its full width of 232 before the slider wakes, and only then is
        // the value set; half of 232 is the 116 the slider test expects.
        slider->Awake();
        slider->SetValue(0.5f);

        bowl = Sprite(cameraObject, "FoodBowl", "FoodBowlIcon", 140, -140, 128, 128, 0);
        Sprite(cameraObject, "Unknown", "NoSuchSprite", -140, -190, 80, 40, 5);
    }

    // The screen pixel at an interface position.
    Color At(float x, float y) const {
        // Moves the origin from the centre to the bottom left corner: interface (-140, 100) is
        // pixel (180, 340).
        return screen->GetPixel(static_cast<int>(x + kWidth / 2.0f),
                                static_cast<int>(y + kHeight / 2.0f));
    }
    // The atlas texel of a sprite, counted from the sprite's bottom left.
    static Color Texel(const char* sprite, int x, int y) {
        const AtlasSprite* s = UIAssets::Atlas().Find(sprite);
        auto* atlas = static_cast<Texture2D*>(UIAssets::AtlasMaterial()->mainTexture());
        // The atlas counts a sprite's y from the top and GetPixel from the bottom. In an atlas
        // 1024 high, a sprite with y 100 and height 50 has its bottom row at 874.
        return atlas->GetPixel(s->x + x, atlas->height() - (s->y + s->height) + y);
    }
    // The upper bounds are left out, so an area from (-10, 130) to (140, 195) covers 150 by 65
    // pixels. Matchers are plain function pointers, so a lambda passed here cannot capture.
    int Count(float x0, float y0, float x1, float y1, bool (*match)(const Color&)) const {
        int n = 0;
        for (float y = y0; y < y1; y += 1.0f)
            for (float x = x0; x < x1; x += 1.0f) n += match(At(x, y)) ? 1 : 0;
        return n;
    }

    int layer = -1;
    UISprite* button = nullptr;
    UISprite* fill = nullptr;
    UISprite* bowl = nullptr;
    std::unique_ptr<Texture2D> screen;
};

}  // namespace

TEST_F(InterfaceScreenshot, PanelAndButtonShowTheirSpritesTinted) {
    const AtlasSprite* panel = UIAssets::Atlas().Find("Panel");
    const AtlasSprite* buttonSprite = UIAssets::Atlas().Find("Button");
    // The middle of the panel, above the button: the panel sprite's centre.
    EXPECT_TRUE(
        ColorNear(At(-140, 100), Texel("Panel", panel->width / 2, panel->height / 2), 0.03f));
    // Left of the caption, inside the button's border: its centre, tinted blue.
    const Color middle = Texel("Button", buttonSprite->width / 2, buttonSprite->height / 2);
    // The button spans x -240 to -40 and y -75 to -5, so this point lies well inside it. The tint
    // is a multiplication of texel and sprite colour.
    EXPECT_TRUE(ColorNear(At(-140 - 60, 40 - 80), middle * button->color, 0.03f));
    // The black caption lies over the button.
    EXPECT_GT(Count(-140 + 10, -80 + 20, -140 + 80, -80 + 60,
                    [](const Color& c) { return c.r + c.g + c.b < 0.3f; }),
              20);
}

TEST_F(InterfaceScreenshot, LabelMarkupColoursItsWords) {
    // All three channels are tested, so glyph edges blended with the backdrop are not taken for
    // either colour.
    const auto red = [](const Color& c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; };
    const auto green = [](const Color& c) { return c.g > 0.8f && c.r < 0.3f && c.b < 0.3f; };
    // "RED" on the left of the centred line, "GO" on the right.
    EXPECT_GT(Count(-10, 130, 140, 195, red), 200);
    EXPECT_EQ(Count(-10, 130, 140, 195, green), 0);
    EXPECT_GT(Count(140, 130, 290, 195, green), 150);
    // Starts at 180 and not at the line's centre of 140, because the longer word "RED" can reach
    // past the middle.
    EXPECT_EQ(Count(180, 130, 290, 195, red), 0);
}

TEST_F(InterfaceScreenshot, TheSliderFillsHalfItsBar) {
    EXPECT_EQ(fill->width, 116);
    const auto greenish = [](const Color& c) { return c.g > 0.6f && c.g > c.r + 0.3f; };
    // The half-full fill covers x from 24 to 140: the probes at 82 and 119 lie on it, and the one
    // at 174 lies beyond its end.
    EXPECT_TRUE(greenish(At(24 + 58, 0)));
    EXPECT_TRUE(greenish(At(24 + 95, 0)));
    EXPECT_FALSE(greenish(At(24 + 150, 0)));
    EXPECT_TRUE(ColorNear(At(24 + 150, 0), Texel("MeterBackground", 64, 16), 0.05f));
}

TEST_F(InterfaceScreenshot, SpritesDrawAtOnePixelPerTexelAndUnknownOnesNotAtAll) {
    // Opaque texels of the bowl show exactly where the sprite lies.
    int compared = 0;
    for (int y = 16; y < 112; y += 8) {
        for (int x = 16; x < 112; x += 8) {
            const Color texel = Texel("FoodBowlIcon", x, y);
            // Translucent texels blend with the clear colour behind them, so they would not match
            // the atlas.
            if (texel.a < 1.0f) continue;
            // The bowl is 128 pixels square and centred on (140, -140), so taking off 64 gives its
            // bottom left corner, where Texel also starts counting.
            EXPECT_TRUE(ColorNear(At(140 - 64 + x, -140 - 64 + y), texel, 0.03f)) << x << "," << y;
            ++compared;
        }
    }
    // Without this, a sprite with no opaque samples would pass with nothing compared.
    EXPECT_GT(compared, 20);
    // This is the middle of the unknown sprite's area, below the panel's bottom edge at -100, so
    // only the clear colour can show.
    EXPECT_TRUE(ColorNear(At(-140, -190), kClear, 0.02f));
}
