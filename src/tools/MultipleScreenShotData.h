#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/Modes.h"
#include "tools/Orientation.h"
#include "tools/ScreenShotData.h"

namespace tabbyvale {
// A list of shots, as the shot-list assets hold them (JSON: folderName,
// uniqueFolderNamePerResolution, orientation, screenShotData [{name, width, height,
// orientation, upscale}]).
class MultipleScreenShotData {
public:
    std::string folderName;
    bool uniqueFolderNamePerResolution = false;
    Orientation orientation = Orientation::Landscape;
    std::vector<ScreenShotData> screenShotData;

    static std::unique_ptr<MultipleScreenShotData> CreateInstance();
    static std::unique_ptr<MultipleScreenShotData> CreateInstance(
        const ScreenShotData& aScreenShotData);
    // A fresh copy of the list asset at aResourcePath ("Data/iOS"); null (logged) when it is
    // missing or not a valid list.
    static std::unique_ptr<MultipleScreenShotData> Load(std::string_view aResourcePath);
    // Parses the asset text; throws std::invalid_argument on a malformed list.
    static std::unique_ptr<MultipleScreenShotData> Parse(const std::string& aText);

    // Points every shot at the mode's folder, with a folder per size when asked.
    void UpdatePaths(Modes aMode, bool anUseTag);
};
}  // namespace tabbyvale
