#pragma once

// The tool's settings asset; it has no settings of its own yet.
class PemkoScreenCaptureSettings {
public:
    static constexpr const char* kAssetName = "PemkoScreenCaptureSettings";
    static constexpr const char* kAssetFolder = "PemkoScreenCapture/Resources";
    static constexpr const char* kAssetExtension = ".asset";

    // The asset from the built-in resources on first use, or an empty one made in memory.
    static PemkoScreenCaptureSettings& Instance();
};
