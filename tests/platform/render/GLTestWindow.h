#pragma once

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <memory>

// One real window with its GL context for a test suite; the suite skips when no display is
// available (the test command runs under xvfb-run, so there always is one there).
class GLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            tv::WindowOptions options;
            options.width = 320;
            options.height = 240;
            options.vsync = false;
            // Pixel-exact checks (picking, clears) read single-sampled frames.
            options.samples = 1;
            window() = std::make_unique<tv::Window>(options);
            tv::GraphicsDevice::UseOpenGL(*window());
        } catch (const tv::DisplayError& e) {
            skipReason() = e.what();
        }
    }
    static void TearDownTestSuite() {
        tv::GraphicsDevice::UseNull();
        window().reset();
    }
    void SetUp() override {
        if (!window()) GTEST_SKIP() << skipReason();
    }
    static std::unique_ptr<tv::Window>& window() {
        static std::unique_ptr<tv::Window> w;
        return w;
    }
    static std::string& skipReason() {
        static std::string reason;
        return reason;
    }
};
