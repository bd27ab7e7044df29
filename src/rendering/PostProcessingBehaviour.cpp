/*
 * Adds occlusion, bloom and colour grading to a camera's image in one final blit. OnRenderImage
 * creates two materials on first use, has pOcclusion and pBloom each produce a temporary texture
 * if switched on, hands both to pPost and draws the source through it. A part that is off or
 * cannot be made is passed as a null texture with strength 0. The textures returned by the two
 * helpers belong to OnRenderImage, which releases them after the blit. A profile signal sets the
 * switches for this camera.
 */
#include "rendering/PostProcessingBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"

namespace tabbyvale {
TV_DEFINE_CLASS(PostProcessingBehaviour) {
    c.Field("ambientOcclusion", &PostProcessingBehaviour::ambientOcclusion);
    c.Field("bloom", &PostProcessingBehaviour::bloom);
    c.Field("colorGrading", &PostProcessingBehaviour::colorGrading);
    c.Field("occlusionRadius", &PostProcessingBehaviour::occlusionRadius);
    c.Field("occlusionStrength", &PostProcessingBehaviour::occlusionStrength);
    c.Field("bloomThreshold", &PostProcessingBehaviour::bloomThreshold);
    c.Field("bloomIntensity", &PostProcessingBehaviour::bloomIntensity);
    c.Field("gradeStrength", &PostProcessingBehaviour::gradeStrength);
    c.Method("SetAmbientOcclusion", &PostProcessingBehaviour::SetAmbientOcclusion);
    c.Method("SetBloom", &PostProcessingBehaviour::SetBloom);
    c.Method("SetColorGrading", &PostProcessingBehaviour::SetColorGrading);
}

PostProcessingBehaviour::PostProcessingBehaviour()
    : pProfile(GameEvents::postProcessingProfile.Connect(
          [this](tv::GameObject* aCameraObject, bool aHighDetails) {
              // The signal names the camera object it is meant for, so profiles for other cameras
              // are ignored here.
              if (aCameraObject != gameObject()) return;
              SetAmbientOcclusion(aHighDetails);
              SetBloom(aHighDetails);
              SetColorGrading(true);
          })) {}

namespace {

// These pass numbers belong to pPost, and those of PostBloomPass to pBlur. The numbers overlap, so
// using one with the other material would silently run a different pass.
enum PostPass { POST_OCCLUSION = 0, POST_COMBINE = 1, POST_COMPOSITE = 2 };
enum PostBloomPass { POST_THRESHOLD = 0, POST_DOWNSAMPLE = 1, POST_UPSAMPLE = 2 };

tv::RenderTexture* PostTemporary(int aWidth, int aHeight, int aDepth = 0) {
    tv::RenderTexture* const tTexture =
        tv::RenderTexture::GetTemporary(std::max(aWidth, 1), std::max(aHeight, 1), aDepth);
    tTexture->DiscardContents();
    return tTexture;
}

}  // namespace

bool PostProcessingBehaviour::HasImageEffect() const {
    return !tv::GraphicsDevice::IsNull();
}

tv::RenderTexture* PostProcessingBehaviour::pOcclusion(int aWidth, int aHeight) {
    tv::Camera* const tCamera = gameObject()->GetComponent<tv::Camera>();
    tv::Shader* const tDepthShader = tv::Shader::Find("Tabbyvale/PostProcessingDepth");
    // The scale worked out below comes from the field of view, which an orthographic camera does
    // not use. Leaving before any texture is taken means there is nothing to release, and the
    // caller treats null as no occlusion.
    if (!tCamera || !tDepthShader || tCamera->orthographic) return nullptr;
    // The same view again at half size, every surface drawn as its depth.
    tv::RenderTexture* const tDepth = PostTemporary(aWidth / 2, aHeight / 2, 24);
    // The depth pass borrows the camera itself, so its target, clear flags and background are
    // saved and put back straight after the render. Otherwise the camera would go on drawing into
    // a texture that is released below, and OnRenderImage would read the wrong clear flags when it
    // picks its pass.
    const tv::Ref<tv::RenderTexture> tTarget = tCamera->targetTexture;
    const tv::CameraClearFlags tClear = tCamera->clearFlags;
    const tv::Color tBackground = tCamera->backgroundColor;
    tCamera->targetTexture = tDepth;
    tCamera->clearFlags = tv::CameraClearFlags::SolidColor;
    tCamera->backgroundColor = tv::Color(1.0f, 1.0f, 1.0f, 1.0f);
    tCamera->RenderWithShader(tDepthShader, "");
    tCamera->targetTexture = tTarget;
    tCamera->clearFlags = tClear;
    tCamera->backgroundColor = tBackground;

    tv::RenderTexture* const tOcclusion = PostTemporary(tDepth->width(), tDepth->height());
    // Pixels per metre at one metre from the camera, at the depth texture's size.
    const float tPerMetre = 0.5f * static_cast<float>(tDepth->height()) /
                            std::tan(0.5f * tCamera->fieldOfView * 3.14159265f / 180.0f);
    pPost->SetVector("_Params", tv::Vector4(tCamera->nearClipPlane, tCamera->farClipPlane,
                                            occlusionRadius, tPerMetre));
    tv::Graphics::Blit(tDepth, tOcclusion, pPost.get(), POST_OCCLUSION);
    tv::RenderTexture::ReleaseTemporary(tDepth);
    // Softened by one blur pass at the same size.
    tv::RenderTexture* const tSoft = PostTemporary(tOcclusion->width(), tOcclusion->height());
    pBlur->SetFloat("_Spread", 1.0f);
    // Borrows the bloom's downsample pass as a plain blur: source and target have the same size,
    // so nothing shrinks.
    tv::Graphics::Blit(tOcclusion, tSoft, pBlur.get(), POST_DOWNSAMPLE);
    tv::RenderTexture::ReleaseTemporary(tOcclusion);
    return tSoft;
}

tv::RenderTexture* PostProcessingBehaviour::pBloom(tv::RenderTexture* aSource) {
    // The bright parts at a quarter size, blurred down and up again.
    tv::RenderTexture* tCurrent = PostTemporary(aSource->width() / 4, aSource->height() / 4);
    // Used as gain * v + offset, the pair sends the threshold to 0 and, for thresholds up to 0.95,
    // full brightness to 1. At 0.86 the gain is about 7.14 and the offset about -6.14. The floor
    // of 0.05 caps the gain at 20 and prevents a division by zero at a threshold of 1.
    const float tGain = 1.0f / std::max(1.0f - bloomThreshold, 0.05f);
    pBlur->SetVector("_ThresholdParams", tv::Vector4(tGain, -bloomThreshold * tGain, 0.0f, 0.0f));
    tv::Graphics::Blit(aSource, tCurrent, pBlur.get(), POST_THRESHOLD);
    // One step down and one up: a 1920x1080 source gives 480x270, then 240x135, then 480x270
    // again. Each level is released once the next has been drawn from it.
    for (const PostBloomPass tPass : {POST_DOWNSAMPLE, POST_UPSAMPLE}) {
        const bool tDown = tPass == POST_DOWNSAMPLE;
        tv::RenderTexture* const tNext =
            PostTemporary(tDown ? tCurrent->width() / 2 : tCurrent->width() * 2,
                          tDown ? tCurrent->height() / 2 : tCurrent->height() * 2);
        pBlur->SetFloat("_Spread", 1.5f);
        tv::Graphics::Blit(tCurrent, tNext, pBlur.get(), tPass);
        tv::RenderTexture::ReleaseTemporary(tCurrent);
        tCurrent = tNext;
    }
    return tCurrent;
}

void PostProcessingBehaviour::OnRenderImage(tv::RenderTexture* source,
                                            tv::RenderTexture* destination) {
    // Both materials are made together or not at all, so testing pPost also vouches for pBlur. If
    // either shader is not found, the image is copied and the search is repeated on the next call.
    if (!pPost) {
        tv::Shader* const tPost = tv::Shader::Find("Tabbyvale/PostProcessing");
        tv::Shader* const tBlur = tv::Shader::Find("Tabbyvale/FastBloom");
        if (tPost && tBlur) {
            pPost = std::make_unique<tv::Material>(tPost);
            pBlur = std::make_unique<tv::Material>(tBlur);
        }
    }
    if (!pPost || tv::GraphicsDevice::IsNull()) {
        tv::Graphics::Blit(source, destination);
        return;
    }
    tv::RenderTexture* const tOcclusion =
        ambientOcclusion ? pOcclusion(source->width(), source->height()) : nullptr;
    tv::RenderTexture* const tBloom = bloom ? pBloom(source) : nullptr;
    pPost->SetTexture("_AOTex", tOcclusion);
    pPost->SetFloat("_AOAmount", tOcclusion ? occlusionStrength : 0.0f);
    pPost->SetTexture("_BloomTex", tBloom);
    pPost->SetFloat("_BloomIntensity", tBloom ? bloomIntensity : 0.0f);
    pPost->SetFloat("_Grade", colorGrading ? gradeStrength : 0.0f);
    // A camera over others (the sky) lays its picture over theirs.
    const tv::Camera* const tCamera = gameObject()->GetComponent<tv::Camera>();
    const bool tOver = tCamera && (tCamera->clearFlags == tv::CameraClearFlags::Depth ||
                                   tCamera->clearFlags == tv::CameraClearFlags::Nothing);
    pPost->SetFloat("_Composite", tOver ? 1.0f : 0.0f);
    tv::Graphics::Blit(source, destination, pPost.get(), tOver ? POST_COMPOSITE : POST_COMBINE);
    // The material lives on after this frame but the temporaries do not, so it must let go of them
    // before they are released.
    pPost->SetTexture("_AOTex", nullptr);
    pPost->SetTexture("_BloomTex", nullptr);
    if (tOcclusion) tv::RenderTexture::ReleaseTemporary(tOcclusion);
    if (tBloom) tv::RenderTexture::ReleaseTemporary(tBloom);
}
}  // namespace tabbyvale
