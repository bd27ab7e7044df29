#pragma once

#include <filesystem>
#include <fstream>

#include "platform/input/InputEvent.h"

namespace tv {

// Writes what the player did as a replay file, one line per event.
class InputRecorder {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit InputRecorder(const std::filesystem::path& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Record(long frame, const InputEvent& event);
    // Once per frame that recorded something, so a crash loses at most one frame.
    void Flush();

private:
    std::filesystem::path path_;
    std::ofstream out_;
    bool dirty_ = false;
    bool failed_ = false;
};

}  // namespace tv
