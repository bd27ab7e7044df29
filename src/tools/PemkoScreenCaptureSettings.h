#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Object.h"

namespace tabbyvale {
// The tool's settings asset; it has no settings of its own yet. Its file is a JSON object
// ("PemkoScreenCaptureSettings.asset" at the root of the built-in resources).
class PemkoScreenCaptureSettings : public tv::Object {
    TV_CLASS(PemkoScreenCaptureSettings, tv::Object)

public:
    static constexpr const char* kAssetName = "PemkoScreenCaptureSettings";
    static constexpr const char* kAssetFolder = "PemkoScreenCapture/Resources";
    static constexpr const char* kAssetExtension = ".asset";

    // The asset from the built-in resources on first use, or an empty one made in memory when
    // there is none.
    static PemkoScreenCaptureSettings& Instance();
    // True when Instance() is the loaded asset rather than the one made in memory.
    static bool FromResources();
    // Forgets the instance, so that the next Instance() looks for the asset again.
    static void Reset();
};
}  // namespace tabbyvale
