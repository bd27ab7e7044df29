/*
 * Times frames with a steady clock and prints one line of figures at shutdown. OnFrameStart closes
 * the previous frame and opens the next, OnEndOfFrame notes the object counts, and OnShutdown has
 * Measure combine these with the frame still open. Measure changes nothing, so it can also be
 * called in the middle of a run.
 */
#include "platform/engine/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace tv {

RunStats::RunStats(std::ostream& out) : out_(out) {}

void RunStats::OnStartup() {
    start_ = Clock::now();
    inFrame_ = false;
    frames_ = 0;
    totalFrameSeconds_ = 0.0;
    worstFrameSeconds_ = 0.0;
    audioSources_ = 0;
    sceneObjects_ = 0;
}

void RunStats::OnFrameStart() {
    const Clock::time_point now = Clock::now();
    // The first call has no frame to close. With starts at 0, 10 and 30 ms, two frames are counted
    // by the third call, 30 ms in total and 20 ms at worst.
    if (inFrame_) {
        const double seconds = std::chrono::duration<double>(now - frameStart_).count();
        totalFrameSeconds_ += seconds;
        worstFrameSeconds_ = std::max(worstFrameSeconds_, seconds);
        ++frames_;
    }
    frameStart_ = now;
    inFrame_ = true;
}

void RunStats::OnEndOfFrame() {
    audioSources_ = AudioDevice::Get().sources().size();
    sceneObjects_ = World::Get().objectCount();
}

RunStats::Figures RunStats::Measure() const {
    Figures figures;
    const Clock::time_point now = Clock::now();
    // The frame running now (or the last one, at shutdown) counts up to this moment.
    double total = totalFrameSeconds_;
    double worst = worstFrameSeconds_;
    long frames = frames_;
    // Works on copies, so the open frame is not counted twice later. Continuing that example, a
    // call at 35 ms gives 3 frames, 35 ms in total and an average of 11.667 ms.
    if (inFrame_) {
        const double seconds = std::chrono::duration<double>(now - frameStart_).count();
        total += seconds;
        worst = std::max(worst, seconds);
        ++frames;
    }
    figures.frames = frames;
    figures.simulatedSeconds = Time::unscaledTimeAsDouble();
    figures.wallSeconds = std::chrono::duration<double>(now - start_).count();
    // Without any frame the average is 0 rather than a division by zero.
    figures.averageFrameMs = frames > 0 ? 1000.0 * total / static_cast<double>(frames) : 0.0;
    figures.worstFrameMs = 1000.0 * worst;
    figures.peakResidentMb = PeakResidentMb();
    figures.audioSources = audioSources_;
    figures.sceneObjects = sceneObjects_;
    return figures;
}

void RunStats::OnShutdown() {
    out_ << Format(Measure()) << std::endl;
}

std::string RunStats::Format(const Figures& f) {
    char line[320];
    // snprintf cuts the text off at the buffer's size, so a longer line would lose its end.
    std::snprintf(line, sizeof line,
                  "stats: frames %ld, simulated %.3f s, wall %.3f s, frame avg %.3f ms, "
                  "worst %.3f ms, peak memory %.1f MB, audio sources %zu, scene objects %zu",
                  f.frames, f.simulatedSeconds, f.wallSeconds, f.averageFrameMs, f.worstFrameMs,
                  f.peakResidentMb, f.audioSources, f.sceneObjects);
    return line;
}

double RunStats::PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long kilobytes = 0;
        // The result is 1 only on the line that starts with this label and has a number; other
        // lines are passed over.
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kilobytes) == 1) {
            return static_cast<double>(kilobytes) / 1024.0;
        }
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024.0;
    return 0.0;
}

}  // namespace tv
