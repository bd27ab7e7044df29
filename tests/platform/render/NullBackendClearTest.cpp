// The headless backend keeps a clear of the whole screen pending until the screen's pixels are
// used; whatever comes after must see exactly what an immediate clear would have left.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderTexture.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// The sides differ, so mixing up width and height would show.
constexpr int W = 8, H = 6;
const tv::Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1);
constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// A null source means the screen. Reading counts as a use of the pixels, so a pending clear has to
// be carried out first, and the call is thus part of what is tested.
Rgba PixelAt(tv::NullBackend& aBackend, tv::RenderTexture* aSource, int anX, int aY) {
    std::vector<uint8_t> tPixels;
    aBackend.ReadPixels(aSource, anX, aY, 1, 1, tPixels);
    return {tPixels[0], tPixels[1], tPixels[2], tPixels[3]};
}

struct Case {
    std::string name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*draw)(tv::NullBackend&);
    std::vector<std::pair<std::array<int, 2>, Rgba>> expected;  // screen pixel -> colour
};

TEST(NullBackendClear, ScreenShowsWhatImmediateClearsWouldLeave) {
    const Case kCases[] = {
        {"one full clear",
         [](tv::NullBackend& b) { b.Clear(true, true, kRed); },
         {{{0, 0}, RED}, {{W - 1, H - 1}, RED}}},
        {"the last full clear wins",
         [](tv::NullBackend& b) {
             b.Clear(true, true, kRed);
             // Replaces the pending red, which need not reach the pixels at all.
             b.Clear(true, true, kGreen);
         },
         {{{0, 0}, GREEN}, {{W - 1, H - 1}, GREEN}}},
        {"a part cleared over a full clear",
         [](tv::NullBackend& b) {
             b.Clear(true, true, kRed);
             b.SetViewport(0, 0, W / 2, H / 2);
             // Covers x 0 to 3 and y 0 to 2. The pending red must be written before the blue part,
             // or it would be lost or later paint over it: 3, 2 is the last blue pixel and 4, 0
             // the first red one beside it.
             b.Clear(true, true, kBlue);
         },
         {{{0, 0}, BLUE},
          {{W / 2 - 1, H / 2 - 1}, BLUE},
          {{W / 2, 0}, RED},
          {{W - 1, H - 1}, RED}}},
        {"a full clear over a part",
         [](tv::NullBackend& b) {
             b.SetViewport(0, 0, 2, 2);
             b.Clear(true, true, kBlue);
             // The viewport must be widened again, or the next clear would count as a partial one.
             b.SetViewport(0, 0, W, H);
             b.Clear(true, true, kGreen);
         },
         {{{0, 0}, GREEN}, {{W - 1, H - 1}, GREEN}}},
        {"a depth-only clear leaves the colour",
         [](tv::NullBackend& b) {
             b.Clear(true, true, kRed);
             // The colour flag is off, so the blue is ignored, and the pending red must outlast
             // this call.
             b.Clear(false, true, kBlue);
         },
         {{{3, 3}, RED}}},
        {"switching to the screen again keeps a pending clear",
         [](tv::NullBackend& b) {
             b.Clear(true, true, kRed);
             // Selects the target that is already in use, which must not discard what is waiting.
             b.SetRenderTarget(nullptr);
         },
         {{{0, 0}, RED}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case, so no viewport or pending clear carries over.
        tv::NullBackend tBackend(W, H);
        tBackend.SetRenderTarget(nullptr);
        c.draw(tBackend);
        for (const auto& [point, colour] : c.expected) {
            EXPECT_EQ(PixelAt(tBackend, nullptr, point[0], point[1]), colour)
                << point[0] << "," << point[1];
        }
    }
}

TEST(NullBackendClear, RenderTextureClearsDoNotTouchTheScreen) {
    tv::NullBackend tBackend(W, H);
    tv::RenderTexture tTexture(4, 4, 16);
    tBackend.SetRenderTarget(nullptr);
    tBackend.Clear(true, true, kRed);
    tBackend.SetRenderTarget(&tTexture);
    // The screen's red is still pending here; it must neither be lost nor end up in the texture
    // when the target changes.
    tBackend.Clear(true, true, kBlue);
    tBackend.SetRenderTarget(nullptr);
    EXPECT_EQ(PixelAt(tBackend, nullptr, W - 1, H - 1), RED);
    // The last pixel of the texture, so a clear that stops short would be noticed.
    EXPECT_EQ(PixelAt(tBackend, &tTexture, 3, 3), BLUE);
}

// A texture cleared whole and then inside a rim, frame after frame, as the blob shadow does;
// what each frame asks for must be what the pixels hold however the frames vary.
TEST(NullBackendClear, TexturesHoldEveryFramesClears) {
    struct Frame {
        std::string name;
        tv::Color whole, inner;
    };
    // The order matters: a frame equal to the one before it, then a change of one colour at a
    // time, then a return to an earlier pair. A backend that reuses earlier work must notice each
    // of these changes.
    const Frame kFrames[] = {
        {"first", kRed, kBlue},
        {"the same again", kRed, kBlue},
        {"the rim changes", kGreen, kBlue},
        {"the inside changes", kGreen, kRed},
        {"back to the first", kRed, kBlue},
    };
    tv::NullBackend tBackend(W, H);
    tv::RenderTexture tTexture(4, 4, 16);
    // The frames use channels of 0 and 1 alone, which become exactly 0 and 255, so the cast loses
    // nothing.
    const auto toRgba = [](const tv::Color& c) {
        return Rgba{static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                    static_cast<uint8_t>(c.b * 255), static_cast<uint8_t>(c.a * 255)};
    };
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.name);
        tBackend.BeginFrame(W, H);
        tBackend.SetRenderTarget(&tTexture);
        tBackend.SetViewport(0, 0, 4, 4);
        tBackend.Clear(true, true, f.whole);
        tBackend.SetRenderTarget(&tTexture);
        // Leaves a rim one pixel wide around the middle 2x2 pixels.
        tBackend.SetViewport(1, 1, 2, 2);
        tBackend.Clear(true, true, f.inner);
        // Read straight from the texture, as a test of a camera would.
        const std::vector<uint8_t>& tPixels = tTexture.CpuPixels();
        const auto at = [&](int x, int y) {
            // Four bytes per pixel and four pixels per row: 3, 2 is (2 * 4 + 3) * 4 = byte 44.
            const size_t i = (static_cast<size_t>(y) * 4 + static_cast<size_t>(x)) * 4;
            return Rgba{tPixels[i], tPixels[i + 1], tPixels[i + 2], tPixels[i + 3]};
        };
        EXPECT_EQ(at(0, 0), toRgba(f.whole));
        // One pixel right of the inner area, where a clear one column too wide would show.
        EXPECT_EQ(at(3, 2), toRgba(f.whole));
        EXPECT_EQ(at(1, 1), toRgba(f.inner));
        EXPECT_EQ(at(2, 2), toRgba(f.inner));
        tBackend.SetRenderTarget(nullptr);
        tBackend.Present();
    }
}

TEST(NullBackendClear, AWaitingTextureClearIsSeenByReadsAndCopiesAndDroppedWithTheTexture) {
    tv::NullBackend tBackend(W, H);
    // Declared outside the block, so the copy outlives the texture it was made from.
    tv::RenderTexture tCopy(4, 4, 0);
    {
        tv::RenderTexture tTexture(4, 4, 16);
        tBackend.SetRenderTarget(&tTexture);
        tBackend.Clear(true, true, kGreen);
        EXPECT_EQ(PixelAt(tBackend, &tTexture, 3, 3), GREEN) << "read back";
        tBackend.SetRenderTarget(&tTexture);
        tBackend.Clear(true, true, kBlue);
        // The blit reads its source, so the waiting blue must be in the pixels before they are
        // copied. A leftover green would mean that the copy used the old contents.
        tBackend.Blit(&tTexture, &tCopy, tv::Material(nullptr), 0);
        EXPECT_EQ(PixelAt(tBackend, &tCopy, 0, 0), BLUE) << "copied";
        tBackend.SetRenderTarget(&tTexture);
        tBackend.Clear(true, true, kRed);  // still waiting when the texture goes
    }
    // A texture made in its place starts empty, not with the old one's clear.
    tv::RenderTexture tNext(4, 4, 16);
    // The new texture may lie at the address of the old one, so a clear remembered by address
    // alone could reach it by mistake.
    tBackend.SetRenderTarget(&tNext);
    EXPECT_EQ(PixelAt(tBackend, &tNext, 2, 2), (Rgba{0, 0, 0, 0}));
    // The copy holds pixels of its own and is not affected by the end of its source.
    EXPECT_EQ(PixelAt(tBackend, &tCopy, 0, 0), BLUE);

    // Released while a clear waits: its pixels were dropped, so it comes back empty.
    tBackend.SetRenderTarget(&tNext);
    tBackend.Clear(true, true, kRed);
    // Unlike above, the object lives on and is used again, so the waiting red has to be forgotten
    // here and not in the destructor.
    tNext.Release();
    EXPECT_EQ(PixelAt(tBackend, &tNext, 2, 2), (Rgba{0, 0, 0, 0}));
}

}  // namespace
