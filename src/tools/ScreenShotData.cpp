/*
 * Fills a shot with the screen size at the time of the call, so a later resize leaves it
 * unchanged.
 */
#include "tools/ScreenShotData.h"

#include "platform/render/Screen.h"
#include "tools/PemkoScreenCapture.h"

namespace tabbyvale {
void ScreenShotData::Initialize() {
    name = "Default";
    width = tv::Screen::width();
    height = tv::Screen::height();
    orientation = Orientation::Landscape;
    upscale = 1;
    path = PemkoScreenCapture::GetScreenShotPath(Modes::Default);
}
}  // namespace tabbyvale
