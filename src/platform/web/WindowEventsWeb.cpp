#include "platform/render/WindowEvents.h"

namespace tv {

// The page's canvas has no event queue of its own to post to: the browser's focus and
// visibility events reach the game through the page, so nothing is queued here.
bool PushWindowEvent(WindowChange) {
    return false;
}

}  // namespace tv
