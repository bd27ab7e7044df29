/*
 * Hands out one shared settings object, kept in one of two places: a reference to the asset that
 * the resources loaded, or an object owned here and made when they have none. Instance() tries the
 * loaded one, then the made one, and only then asks the resources, which read the file through
 * LoadSettings. Reset() empties both places, so the next call searches again.
 */
#include "tools/PemkoScreenCaptureSettings.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/GameState.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/resources/Resources.h"

namespace tabbyvale {
TV_DEFINE_CLASS(PemkoScreenCaptureSettings) {}

namespace {

struct Held {
    tv::Ref<PemkoScreenCaptureSettings> loaded;
    std::unique_ptr<PemkoScreenCaptureSettings> made;
};

Held& TheHeld() {
    static GameState::Part<Held> tHeld;
    return tHeld.value;
}

std::unique_ptr<tv::Object> LoadSettings(const std::filesystem::path& aFile,
                                         const std::string& aPath) {
    std::ifstream tIn(aFile, std::ios::binary);
    std::ostringstream tText;
    tText << tIn.rdbuf();
    // With exceptions off, bad text comes back as a discarded value. A file that cannot be opened
    // reads as empty text, so it ends in the same error, which names the file.
    const nlohmann::json tDoc = nlohmann::json::parse(tText.str(), nullptr, false);
    // No settings yet: anything but an empty object is a file meant for another version.
    if (tDoc.is_discarded() || !tDoc.is_object()) {
        throw std::runtime_error(aFile.string() + ": not a JSON object");
    }
    if (!tDoc.empty()) {
        // Keys are held in sorted order, so for {"b": 1, "a": 2} the message names "a".
        throw std::runtime_error(aFile.string() + ": \"" + tDoc.begin().key() +
                                 "\" is not a setting of the screenshot tool");
    }
    auto tSettings = std::make_unique<PemkoScreenCaptureSettings>();
    tSettings->SetName(aPath);
    return tSettings;
}

}  // namespace

PemkoScreenCaptureSettings& PemkoScreenCaptureSettings::Instance() {
    Held& tHeld = TheHeld();
    if (PemkoScreenCaptureSettings* const tLoaded = tHeld.loaded.get()) return *tLoaded;
    // Once made, this object is used until Reset(): an asset that turns up later is not looked
    // for.
    if (tHeld.made) return *tHeld.made;
    // The loader has to be registered before the first Load() below, and the static keeps it to
    // one registration even when Reset() leads here again.
    static const bool kRegistered = [] {
        tv::Resources::RegisterLoader<PemkoScreenCaptureSettings>({kAssetExtension}, &LoadSettings);
        return true;
    }();
    (void)kRegistered;
    if (PemkoScreenCaptureSettings* const tAsset =
            tv::Resources::Load<PemkoScreenCaptureSettings>(kAssetName)) {
        tHeld.loaded = tAsset;
        return *tAsset;
    }
    tHeld.made = std::make_unique<PemkoScreenCaptureSettings>();
    tHeld.made->SetName(kAssetName);
    return *tHeld.made;
}

bool PemkoScreenCaptureSettings::FromResources() {
    return TheHeld().loaded.get() != nullptr;
}

void PemkoScreenCaptureSettings::Reset() {
    TheHeld().loaded = nullptr;
    // This destroys the object made in memory, so a reference that Instance() returned to it must
    // not be used afterwards.
    TheHeld().made.reset();
}
}  // namespace tabbyvale
