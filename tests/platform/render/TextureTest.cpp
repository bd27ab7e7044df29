/*
 * Checks Texture2D on the CPU side: reading pixels inside and outside the edges, blending between
 * texels, the PNG round trip and loading from disk. Colours are mostly compared with ColorNear,
 * because storing and blending them rounds.
 */
#include "PixelAsserts.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace tv;

TEST(Texture2D, PixelsOutsideFollowTheWrapMode) {
    Texture2D texture(4, 2);
    texture.SetPixel(0, 0, Color::red);
    texture.SetPixel(3, 1, Color::blue);
    struct Case {
        TextureWrapMode mode;
        int x, y;
        Color expected;
    };
    // On this 4 by 2 texture Repeat wraps 4 to 0 and 2 to 0, which is the red corner, and -1 to 3
    // and 1, the blue one. A plain remainder would leave -1 negative. Clamp pulls 9 to the last
    // column and row, and -5 to 0.
    const Case cases[] = {
        {TextureWrapMode::Repeat, 4, 2, Color::red}, {TextureWrapMode::Repeat, -1, -1, Color::blue},
        {TextureWrapMode::Clamp, 9, 9, Color::blue}, {TextureWrapMode::Clamp, -5, -5, Color::red},
        {TextureWrapMode::Repeat, 0, 0, Color::red},
    };
    for (const Case& c : cases) {
        // The mode is applied when a pixel is read, so one texture serves all cases.
        texture.wrapMode = c.mode;
        EXPECT_TRUE(ColorNear(texture.GetPixel(c.x, c.y), c.expected)) << c.x << "," << c.y;
    }
}

TEST(Texture2D, BilinearSamplingBlendsBetweenTexelCentres) {
    Texture2D texture(2, 1);
    texture.wrapMode = TextureWrapMode::Clamp;
    texture.SetPixel(0, 0, Color::black);
    texture.SetPixel(1, 0, Color::white);
    // With two texels across, their centres lie at u = 0.25 and 0.75, where one texel counts
    // alone. At 0.5 both weigh half, which gives grey.
    EXPECT_TRUE(ColorNear(texture.GetPixelBilinear(0.25f, 0.5f), Color::black));
    EXPECT_TRUE(ColorNear(texture.GetPixelBilinear(0.5f, 0.5f), Color::gray));
    EXPECT_TRUE(ColorNear(texture.GetPixelBilinear(0.75f, 0.5f), Color::white));
    EXPECT_TRUE(ColorNear(texture.GetPixelBilinear(1.5f, 0.5f), Color::white))
        << "clamped beyond the edge";
}

TEST(Texture2D, PngRoundTripKeepsPixelsAndBottomUpRows) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color::red);  // bottom left
    texture.SetPixel(2, 1, Color(0.0f, 1.0f, 0.0f, 0.5f));
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell "PNG".
    EXPECT_EQ(png[1], 'P');
    // Starts at another size on purpose: LoadImage has to take the size from the file.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    ASSERT_EQ(decoded.width(), 3);
    ASSERT_EQ(decoded.height(), 2);
    EXPECT_TRUE(ColorNear(decoded.GetPixel(0, 0), Color::red));
    EXPECT_TRUE(ColorNear(decoded.GetPixel(2, 1), Color(0.0f, 1.0f, 0.0f, 0.5f)));
}

TEST(Texture2D, Rgb24IsOpaque) {
    Texture2D texture(1, 1, TextureFormat::RGB24);
    texture.SetPixel(0, 0, Color(1.0f, 0.0f, 0.0f, 0.2f));
    // The format has no alpha, so the 0.2 written is dropped and reads back as 1.
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).a, 1.0f);
}

TEST(Texture2D, UnreadableFilesBecomeTheMagentaPlaceholderLoggedOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "tv_texture_test";
    std::filesystem::create_directories(dir);
    // A name of its own each run: a file is reported once for the life of the process.
    static int sRun = 0;
    const auto bad = dir / ("broken" + std::to_string(++sRun) + ".png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(bad) << "not a png";
    // A file that is not there gives null; the placeholder is for a file that exists but cannot be
    // decoded.
    EXPECT_EQ(Texture2D::LoadFile((dir / "missing.png").string()), nullptr);

    // Capturing has to start before the first load, as that is the one that reports.
    LogCapture capture;
    Texture2D* first = Texture2D::LoadFile(bad.string());
    Texture2D* second = Texture2D::LoadFile(bad.string());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(ColorNear(first->GetPixel(1, 1), Color::magenta));
    size_t reports = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find(bad.filename().string()) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    std::filesystem::remove_all(dir);
}
