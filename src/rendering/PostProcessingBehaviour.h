#pragma once

#include <memory>

#include "framework/GameEvents.h"
#include "platform/core/ClassMacros.h"
#include "platform/render/CameraBehaviour.h"

namespace tv {
class Material;
class RenderTexture;
}  // namespace tv

namespace tabbyvale {
// The camera's post-processing on computers: ambient occlusion in the corners and under things
// (from a depth pass of the same view), a soft bloom round the bright parts and a warm colour
// grade. The visual settings switch occlusion and bloom with the detail level and keep the
// grade on; with everything off the picture passes through unchanged.
class PostProcessingBehaviour : public tv::CameraBehaviour {
    TV_CLASS(PostProcessingBehaviour, tv::CameraBehaviour)

public:
    PostProcessingBehaviour();

    // The profile.
    bool ambientOcclusion = false;
    bool bloom = false;
    bool colorGrading = true;
    float occlusionRadius = 0.25f;  // metres
    float occlusionStrength = 0.65f;
    float bloomThreshold = 0.86f;
    float bloomIntensity = 0.22f;
    float gradeStrength = 1.0f;

    void SetAmbientOcclusion(bool anOn) { ambientOcclusion = anOn; }
    void SetBloom(bool anOn) { bloom = anOn; }
    void SetColorGrading(bool anOn) { colorGrading = anOn; }

    // Headless there is no picture to work on: the camera then draws straight to its target.
    bool HasImageEffect() const override;
    void OnRenderImage(tv::RenderTexture* source, tv::RenderTexture* destination) override;

private:
    tv::RenderTexture* pOcclusion(int aWidth, int aHeight);
    tv::RenderTexture* pBloom(tv::RenderTexture* aSource);

    // The visual settings' profile for this camera; connected for the component's whole life, as
    // a settings change reaches a camera whether or not it has woken yet.
    Signal<tv::GameObject*, bool>::Connection pProfile;
    std::unique_ptr<tv::Material> pPost;
    std::unique_ptr<tv::Material> pBlur;
};
}  // namespace tabbyvale
