#pragma once

namespace tv {
class Engine;
}

namespace tv::web {

// Hands the started engine's frames to the browser (one per display refresh) and returns to
// the page; the engine shuts down when it is asked to stop. Never returns to the caller.
[[noreturn]] void RunFrames(Engine& engine);

}  // namespace tv::web
