// The browser side of the input system: the page's events (gathered by the window's html5
// callbacks) instead of SDL's queue; the rest is shared with the desktop.

#include "platform/input/InputSystem.h"

#include "platform/web/WebPage.h"

namespace tv {

void InputSystem::PollSdl(std::vector<InputEvent>& out) {
    web::SyncCanvasSize();
    web::TakeInput(out);
}

}  // namespace tv
