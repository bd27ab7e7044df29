/*
 * Appends a formatted line per event to a stream and hands it to the system on Flush, which the
 * destructor also calls.
 */
#include "platform/input/InputRecorder.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/input/ReplayScript.h"

namespace tv {

InputRecorder::InputRecorder(const std::filesystem::path& path) : path_(path) {
    // Truncates, so an earlier recording at this path is lost.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error(path.string() + ": cannot create the record file");
    out_ << "# Tabbyvale input: frame, then what happened (pointer in window pixels, origin bottom "
            "left)\n";
}

InputRecorder::~InputRecorder() {
    Flush();
}

void InputRecorder::Record(long frame, const InputEvent& event) {
    out_ << ReplayScript::FormatLine(frame, event) << '\n';
    dirty_ = true;
}

void InputRecorder::Flush() {
    if (!dirty_) return;
    out_.flush();
    dirty_ = false;
    // A failed stream stays failed, so the flag keeps the error to one log line.
    if (!out_ && !failed_) {
        failed_ = true;
        Log::Error("{}: writing the record file failed", path_.string());
    }
}

}  // namespace tv
