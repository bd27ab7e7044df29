#include <gtest/gtest.h>

#include "framework/Utils.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Window.h"

using namespace tabbyvale;

// Without a window the clipboard lives in the process, so copying works headless too.
TEST(ClipboardAndMemory, CopiedTextReadsBack) {
    Utils::CopyTextToClipboard("plumquartzegon 1.0.0");
    EXPECT_EQ(tv::Window::GetClipboardText(), "plumquartzegon 1.0.0");
    Utils::CopyTextToClipboard("");
    EXPECT_EQ(tv::Window::GetClipboardText(), "");
}

// Clearing memory frees the pooled render textures nobody holds and keeps the ones in use.
TEST(ClipboardAndMemory, ClearingMemoryKeepsTexturesInUse) {
    tv::GraphicsDevice::UseNull(64, 64);
    tv::RenderTexture* const tHeld = tv::RenderTexture::GetTemporary(16, 16);
    tv::RenderTexture* const tReleased = tv::RenderTexture::GetTemporary(32, 32);
    tv::RenderTexture::ReleaseTemporary(tReleased);
    const size_t tBefore = tv::RenderTexture::TemporaryPoolSize();
    Utils::ClearSomeMemory();
    EXPECT_EQ(tv::RenderTexture::TemporaryPoolSize(), tBefore - 1);
    tv::RenderTexture::ReleaseTemporary(tHeld);
    Utils::ClearSomeMemory();
    EXPECT_EQ(tv::RenderTexture::TemporaryPoolSize(), tBefore - 2);
}
