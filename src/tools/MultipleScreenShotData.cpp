/*
 * Turns JSON shot lists into shot data and picks the folder each shot is written to. Load fetches
 * a text asset and hands its text to Parse, which throws on bad input; Load catches that, logs it
 * and returns null. UpdatePaths is a separate step that fills in the paths once the list exists.
 */
#include "tools/MultipleScreenShotData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/Debug.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"
#include "tools/PemkoScreenCapture.h"

namespace tabbyvale {
namespace {

// Takes a number or a name: 1 gives Portrait and other integers give Landscape, while names must
// match exactly, so "portrait" throws. Any other type makes get<std::string> throw a JSON
// exception, which Parse converts.
Orientation ParseOrientation(const nlohmann::json& aValue) {
    if (aValue.is_number_integer())
        return aValue.get<int>() == 1 ? Orientation::Portrait : Orientation::Landscape;
    const std::string tName = aValue.get<std::string>();
    if (tName == "Landscape") return Orientation::Landscape;
    if (tName == "Portrait") return Orientation::Portrait;
    throw std::invalid_argument("Unknown orientation: " + tName);
}

}  // namespace

std::unique_ptr<MultipleScreenShotData> MultipleScreenShotData::CreateInstance() {
    return std::make_unique<MultipleScreenShotData>();
}

std::unique_ptr<MultipleScreenShotData> MultipleScreenShotData::CreateInstance(
    const ScreenShotData& aScreenShotData) {
    auto tData = CreateInstance();
    tData->screenShotData.push_back(aScreenShotData);
    return tData;
}

std::unique_ptr<MultipleScreenShotData> MultipleScreenShotData::Parse(const std::string& aText) {
    try {
        const nlohmann::json tJson = nlohmann::json::parse(aText);
        auto tData = CreateInstance();
        tData->folderName = tJson.value("folderName", std::string());
        tData->uniqueFolderNamePerResolution = tJson.value("uniqueFolderNamePerResolution", false);
        // Read before the shots, because a shot without its own orientation takes this one.
        if (tJson.contains("orientation"))
            tData->orientation = ParseOrientation(tJson.at("orientation"));
        // at() throws when a key is absent, so the shot array and each shot's width and height are
        // required; value() gives optional keys a default.
        for (const nlohmann::json& tShotJson : tJson.at("screenShotData")) {
            ScreenShotData tShot;
            tShot.name = tShotJson.value("name", std::string());
            tShot.width = tShotJson.at("width").get<int>();
            tShot.height = tShotJson.at("height").get<int>();
            tShot.orientation = tShotJson.contains("orientation")
                                    ? ParseOrientation(tShotJson.at("orientation"))
                                    : tData->orientation;
            tShot.upscale = tShotJson.value("upscale", 1);
            tData->screenShotData.push_back(std::move(tShot));
        }
        return tData;
    } catch (const nlohmann::json::exception& e) {
        // Callers then handle one exception type. The invalid_argument from ParseOrientation is
        // not a JSON exception and passes through unchanged.
        throw std::invalid_argument(std::string("Malformed shot list: ") + e.what());
    }
}

std::unique_ptr<MultipleScreenShotData> MultipleScreenShotData::Load(
    std::string_view aResourcePath) {
    const auto* tAsset = tv::Resources::Load<tv::TextAsset>(aResourcePath);
    if (!tAsset) {
        Debug::LogError(PemkoScreenCapture::classLogName + "No shot list " +
                        std::string(aResourcePath));
        return nullptr;
    }
    try {
        return Parse(tAsset->text());
    } catch (const std::invalid_argument& e) {
        Debug::LogError(PemkoScreenCapture::classLogName + std::string(aResourcePath) + ": " +
                        e.what());
        return nullptr;
    }
}

void MultipleScreenShotData::UpdatePaths(Modes aMode, bool anUseTag) {
    for (ScreenShotData& tShot : screenShotData) {
        const std::string tTag =
            anUseTag ? std::to_string(tShot.width) + "x" + std::to_string(tShot.height) : "";
        // A 640x480 shot gets a folder ending in 640x480/ only when both flags are set; otherwise
        // the shots share the mode's folder. The call also creates the folder.
        tShot.path = anUseTag && uniqueFolderNamePerResolution
                         ? PemkoScreenCapture::GetScreenShotPath(aMode, tTag)
                         : PemkoScreenCapture::GetScreenShotPath(aMode);
    }
}
}  // namespace tabbyvale
