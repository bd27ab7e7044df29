#pragma once

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace tv {

// What a run cost, printed as one line when it ends (--stats): frames, simulated and wall
// seconds, average and worst frame time, peak resident memory, and the sound sources and scene
// objects alive at the end of the last frame. A frame is timed from one frame start to the next,
// so whatever the system's place in the frame, the whole frame is counted (scene loads too).
// Added last, so that its line comes after everything the other systems print at the end.
class RunStats : public EngineSystem {
public:
    struct Figures {
        long frames = 0;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        double averageFrameMs = 0.0;
        double worstFrameMs = 0.0;
        double peakResidentMb = 0.0;
        size_t audioSources = 0;
        size_t sceneObjects = 0;
    };

    explicit RunStats(std::ostream& out);

    std::string_view Name() const override { return "stats"; }
    void OnStartup() override;
    void OnFrameStart() override;
    void OnEndOfFrame() override;
    void OnShutdown() override;

    // The figures of the run so far.
    Figures Measure() const;
    static std::string Format(const Figures& figures);
    // The process's peak resident set, in megabytes (VmHWM, else getrusage); 0 if unknown.
    static double PeakResidentMb();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    Clock::time_point start_;
    Clock::time_point frameStart_;
    bool inFrame_ = false;
    long frames_ = 0;
    double totalFrameSeconds_ = 0.0;
    double worstFrameSeconds_ = 0.0;
    // Counted at the end of every frame: at shutdown the sound device may be closed already.
    size_t audioSources_ = 0;
    size_t sceneObjects_ = 0;
};

}  // namespace tv
