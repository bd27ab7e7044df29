/*
 * Draws a glow over the camera image by blurring its thresholded parts in small temporary
 * textures. A quarter-size thresholded copy of the source is halved step by step, doubled the same
 * number of times, then combined with the source. Each step releases the level it has just read,
 * so a single level is carried from one step to the next. Without a material the image is copied
 * unchanged.
 */
#include "rendering/FastMobileBloom.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace tabbyvale {
TV_DEFINE_CLASS(FastMobileBloom) {
    c.Field("threshold", &FastMobileBloom::threshold);
    c.Field("intensity", &FastMobileBloom::intensity);
    c.Field("blurSize", &FastMobileBloom::blurSize);
    c.Field("blurIterations", &FastMobileBloom::blurIterations);
    c.Field("fastBloomMaterial", &FastMobileBloom::fastBloomMaterial);
}

namespace {

enum Pass { THRESHOLD = 0, DOWNSAMPLE = 1, UPSAMPLE = 2, COMBINE = 3 };

tv::RenderTexture* Level(int aWidth, int aHeight, tv::RenderTextureFormat aFormat) {
    // Integer division gives 0 for a source under 4 pixels across, so sizes are held at 1 or more.
    tv::RenderTexture* const tTexture =
        tv::RenderTexture::GetTemporary(std::max(aWidth, 1), std::max(aHeight, 1), 0, aFormat);
    tTexture->DiscardContents();
    return tTexture;
}

}  // namespace

void FastMobileBloom::OnRenderImage(tv::RenderTexture* source, tv::RenderTexture* destination) {
    tv::Material* const tMaterial = fastBloomMaterial.get();
    if (!tMaterial) {
        tv::Graphics::Blit(source, destination);
        return;
    }
    const tv::RenderTextureFormat tFormat = source->format;
    tv::RenderTexture* tCurrent = Level(source->width() / 4, source->height() / 4, tFormat);
    tMaterial->SetFloat("_Spread", blurSize);
    tMaterial->SetVector("_ThresholdParams", tv::Vector4(1.0f, -threshold, 0.0f, 0.0f));
    tv::Graphics::Blit(source, tCurrent, tMaterial, THRESHOLD);

    // Starts at 1 because the threshold blit already made the first level. With blurIterations at
    // 2, a 1920x1080 source goes 480x270, 240x135, 480x270; at 1 or less both loops are skipped.
    for (int i = 1; i < blurIterations; ++i) {
        tv::RenderTexture* const tNext =
            Level(tCurrent->width() / 2, tCurrent->height() / 2, tFormat);
        tMaterial->SetFloat("_Spread", blurSize);
        tv::Graphics::Blit(tCurrent, tNext, tMaterial, DOWNSAMPLE);
        tv::RenderTexture::ReleaseTemporary(tCurrent);
        tCurrent = tNext;
    }
    // Doubling does not restore a size that was rounded down: a height of 135 halves to 67 and
    // comes back as 134.
    for (int i = 1; i < blurIterations; ++i) {
        tv::RenderTexture* const tNext =
            Level(tCurrent->width() * 2, tCurrent->height() * 2, tFormat);
        tMaterial->SetFloat("_Spread", blurSize);
        tv::Graphics::Blit(tCurrent, tNext, tMaterial, UPSAMPLE);
        tv::RenderTexture::ReleaseTemporary(tCurrent);
        tCurrent = tNext;
    }

    tMaterial->SetFloat("_BloomIntensity", intensity);
    tMaterial->SetTexture("_BloomTex", tCurrent);
    tv::Graphics::Blit(source, destination, tMaterial, COMBINE);
    // The combine blit reads this level through "_BloomTex", so it can be released only now.
    tv::RenderTexture::ReleaseTemporary(tCurrent);
}
}  // namespace tabbyvale
