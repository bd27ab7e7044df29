#pragma once
// The browser build's link to its page: input events gathered by the html5 callbacks, and the
// page's visibility, which pauses the game.

#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tv::web {

// Moves the input events that arrived since the last call into `out`.
void TakeInput(std::vector<InputEvent>& out);
// Keeps the canvas's pixel size equal to its size on the page.
void SyncCanvasSize();
// The page is shown (true) or hidden; false until the page says otherwise.
bool PageHidden();
// window.open for an http or https address, in a new tab; false when the browser refused.
bool OpenWindow(const std::string& url);

}  // namespace tv::web
