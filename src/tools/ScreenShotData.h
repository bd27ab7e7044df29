#pragma once

#include <string>

#include "tools/Orientation.h"

namespace tabbyvale {
// One shot of the screenshot tool: its size and the folder its file goes into. name,
// orientation and upscale are carried for the shot lists' editors only.
class ScreenShotData {
public:
    std::string name;
    int width = 0;
    int height = 0;
    Orientation orientation = Orientation::Landscape;
    int upscale = 1;
    std::string path;
    std::string fileName;  // set when the file is written

    // One shot of the current screen size into the default folder.
    void Initialize();
};
}  // namespace tabbyvale
