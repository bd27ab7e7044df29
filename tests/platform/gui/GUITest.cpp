/*
 * Draws GUI elements into a real window and checks the pixels that come out. A test calls
 * GUI::BeginFrame, issues its GUI calls and then DrawFrame, which clears the screen, lets the GUI
 * draw and returns a captured copy. Points are given in GUI coordinates and flipped to screen
 * pixels for reading.
 */
#include "../render/GLTestWindow.h"
#include "../render/PixelAsserts.h"

#include "platform/gui/GUI.h"
#include "platform/gui/TrueTypeFont.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"

using namespace tv;

namespace {

Texture2D* Solid(const Color& c) {
    auto* t = Object::Own<Texture2D>(2, 2);
    t->Fill(c);
    t->Apply();
    return t;
}

// GUI rectangles are given from the top left; screen pixels count from the bottom left.
Color ScreenPixelAtGUI(const Texture2D& screen, int x, int y) {
    return screen.GetPixel(x, Screen::height() - 1 - y);
}

// The GUI calls made earlier appear on top of this clear because they are held back until
// GUI::EndFrame. The clear must therefore stay before EndFrame, and the capture after it.
std::unique_ptr<Texture2D> DrawFrame() {
    RenderBackend& backend = GraphicsDevice::Backend();
    backend.BeginFrame(Screen::width(), Screen::height());
    backend.SetRenderTarget(nullptr);
    backend.Clear(true, true, Color::black);
    GUI::EndFrame();
    return RenderSystem::CaptureScreen();
}

}  // namespace

using ImmediateGUI = GLTest;

TEST_F(ImmediateGUI, TexturesLandFromTheTopLeftAndLowerDepthsDrawOnTop) {
    GUI::BeginFrame();
    GUI::depth = 0;
    GUI::DrawTexture(Rect(0, 0, 20, 20), Solid(Color::blue));
    GUI::depth = 5;
    // The two rectangles overlap from x 10 to 20, so x = 15 shows which one is on top and x = 25
    // shows red alone.
    GUI::DrawTexture(Rect(10, 0, 20, 20), Solid(Color::red));  // drawn first, under the blue
    const auto screen = DrawFrame();
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 5, 5), Color::blue));
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 15, 5), Color::blue)) << "depth 0 over depth 5";
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 25, 5), Color::red));
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 5, 30), Color::black));
}

TEST_F(ImmediateGUI, GUIColorTintsAndBoxesFillTheirBackground) {
    GUI::BeginFrame();
    GUI::color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    GUI::DrawTexture(Rect(0, 0, 10, 10), Solid(Color::white));
    // The tint is taken when DrawTexture is called, so this change does not affect the texture
    // above. White at half alpha over black gives 0.5 gray.
    GUI::color = Color::white;
    GUIStyle style;
    style.backgroundColor = Color::green;
    GUI::Box(Rect(50, 50, 30, 30), "", style);
    const auto screen = DrawFrame();
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 5, 5), Color::gray, 0.03f));
    EXPECT_TRUE(ColorNear(ScreenPixelAtGUI(*screen, 60, 60), Color::green));
}

TEST_F(ImmediateGUI, LabelsDrawTextInsideTheirRectangle) {
    ASSERT_NE(TrueTypeFont::Default(), nullptr);
    GUI::BeginFrame();
    GUIStyle style;
    style.fontSize = 32;
    GUI::Label(Rect(10, 10, 200, 60), "Tabbyvale", style);
    const auto screen = DrawFrame();
    // Counts bright pixels inside and outside the rectangle instead of comparing glyph shapes, so
    // the check does not depend on exact letter forms.
    int lit = 0, outside = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool inside = x >= 10 && x < 210 && y >= 10 && y < 70;
            if (ScreenPixelAtGUI(*screen, x, y).r > 0.5f) (inside ? lit : outside)++;
        }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}

// Measuring needs no window, hence no GL fixture. The width is that of the widest line, so a
// repeated line doubles the height and leaves the width alone.
TEST(TrueTypeFontLayout, MeasuresLinesAndWidth) {
    TrueTypeFont* font = TrueTypeFont::Default();
    ASSERT_NE(font, nullptr);
    const Vector2 one = font->Measure("Cat", 20);
    const Vector2 two = font->Measure("Cat\nCat", 20);
    EXPECT_GT(one.x, 20.0f);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * one.y);
    EXPECT_GT(font->Measure("Cats", 20).x, one.x);
}
