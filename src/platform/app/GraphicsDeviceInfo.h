#pragma once

#include <string>

namespace tv {

// What the renderer knows about the graphics device; it fills this in once its context exists.
// The defaults describe the headless null renderer.
struct GraphicsDeviceInfo {
    int deviceId = 0;
    std::string deviceName = "Null Device";
    std::string deviceType = "Null";
    std::string deviceVendor = "None";
    int deviceVendorId = 0;
    std::string deviceVersion = "Null";
    int memorySizeMB = 0;
    bool multiThreaded = false;
    int shaderLevel = 0;

    std::string copyTextureSupport = "None";
    int maxTextureSize = 0;
    std::string npotSupport = "None";
    int supportedRenderTargetCount = 0;
    bool supports2DArrayTextures = false;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsImageEffects = false;
    bool supportsInstancing = false;
    bool supportsMotionVectors = false;
    bool supportsRawShadowDepthSampling = false;
    bool supportsRenderToCubemap = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
};

}  // namespace tv
