// The window's own frames are multi-sampled where the display offers it, and a window still
// opens, with fewer samples or none, where it does not offer as many as asked for. (Xvfb's
// software GL reports the samples but draws hard edges all the same, so the edges themselves
// are checked in the game's camera picture, which is multi-sampled in a render texture.)
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace tv;

namespace {

int SamplesOfAWindowAskedFor(int samples) {
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    options.visible = false;
    options.samples = samples;
    // A display that answered a moment ago can refuse a new connection while the machine is
    // loaded (seen with many window tests side by side): ask again before calling it gone.
    for (int attempt = 1;; ++attempt) {
        try {
            const auto window = std::make_unique<Window>(options);
            return window->Samples();
        } catch (const DisplayError&) {
            if (attempt == 3) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
        }
    }
}

}  // namespace

TEST(WindowSamples, TheWindowAsksForSamplesAndSettlesForWhatThereIs) {
    int single = 0;
    try {
        single = SamplesOfAWindowAskedFor(1);
    } catch (const DisplayError& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_EQ(single, 1);
    EXPECT_GT(SamplesOfAWindowAskedFor(WindowOptions{}.samples), 1)
        << "the default asks for samples";
    const int many = SamplesOfAWindowAskedFor(64);
    EXPECT_GE(many, 1) << "too many samples: the window opens with what the display has";
    EXPECT_LE(many, 64);
}
