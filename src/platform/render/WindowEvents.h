#pragma once

namespace tv {

// What the window system tells a game about its window besides input; on a phone, the system
// sends the application to the background and brings it back instead.
enum class WindowChange {
    FocusLost,
    FocusGained,
    Minimized,
    Restored,
    Hidden,
    Shown,
    Background,
    Foreground
};

// Queues the event the window system sends for this change of the open window, so that it
// reaches the game on the same path as a real one: SDL's queue, drained by the input system in
// the next frame. False when no window is open (headless).
bool PushWindowEvent(WindowChange aChange);

}  // namespace tv
