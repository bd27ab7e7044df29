#pragma once

#include <string>

namespace tabbyvale {
// The two global display operations: quality with the cameras' post-processing, and full screen.
class Options {
public:
    // The quality level for Data::highDetails, then each camera's post-processing and bloom
    // for that level and the kind of device. Throws "Unknown quality setting!" when the level
    // is not among the engine's.
    static void SetVisuals();
    // Leaves full screen, or enters it at the configured size.
    static void ToggleFullScreen();

    // Applies the quality level of the detail setting; shared with GameScript::SetVisuals.
    static void ApplyQualityLevel();
    // "Fantastic" with high details, "Fastest" otherwise.
    static std::string QualityLevelName();

    // The camera components looked up by class name: both live in libraries built on this one
    // and either may be missing from a camera.
    static constexpr const char* POST_PROCESSING_CLASS = "PostProcessingBehaviour";
    static constexpr const char* MOBILE_BLOOM_CLASS = "FastMobileBloom";
};
}  // namespace tabbyvale
