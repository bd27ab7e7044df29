#include "tools/PemkoScreenCaptureSettings.h"

#include <memory>

PemkoScreenCaptureSettings& PemkoScreenCaptureSettings::Instance() {
    // The asset holds no settings yet, so the in-memory one is all there is.
    static const std::unique_ptr<PemkoScreenCaptureSettings> tInstance = std::make_unique<PemkoScreenCaptureSettings>();
    return *tInstance;
}
