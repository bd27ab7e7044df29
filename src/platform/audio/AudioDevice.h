#pragma once
// The one OpenAL device and context of the process. It opens the default output when one
// exists; otherwise (a machine without a sound card, CI) it mixes on OpenAL Soft's loopback
// device, advanced by the frame time, so that timing, looping and playing states behave the same
// everywhere. The loopback mix can be written to a WAV file, and tests can capture it. Both
// paths limit the mix so that it never clips.
//
// Engine-internal: the game sees AudioSource, AudioClip and AudioListener only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class AudioSource;
class AudioClip;

class AudioDevice {
public:
    enum class Mode { Closed, Speakers, Loopback };

    struct Settings {
        bool forceLoopback = false;  // tests and --audio-out: always the loopback mix
        std::string outputWav;       // when set, the loopback mix is written there
    };

    static constexpr int MIX_RATE = 44100;
    static constexpr int MIX_CHANNELS = 2;

    static AudioDevice& Get();

    // Opens a device (closing any open one first). Never throws: with no OpenAL at all the mode
    // stays Closed, sources stay silent and the game goes on. Returns whether a device runs.
    bool Open(const Settings& settings);
    // Opens with default settings unless something is open already.
    bool EnsureOpen();
    // Releases every source and buffer, finishes the WAV file.
    void Close();
    Mode mode() const { return mode_; }
    bool isOpen() const { return mode_ != Mode::Closed; }

    // Loopback only: mixes the given span of time (fractions of a sample carry over), writes it
    // to the WAV file and the capture. Does nothing on speakers, which run on their own clock.
    void Render(double seconds);

    // Test hook: collects every loopback frame rendered from now on (interleaved stereo).
    void BeginCapture();
    std::vector<int16_t> EndCapture();

    // Everything that holds an OpenAL name registers while it holds one, so that closing the
    // device can release it first (the holder's handle then reads 0).
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioClip* clip);
    void Unregister(AudioClip* clip);
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // OpenAL Soft extensions used when present.
    bool hasSourceDistanceModel() const { return sourceDistanceModel_; }
    bool hasSourceRadius() const { return sourceRadius_; }

    ~AudioDevice();

private:
    AudioDevice() = default;
    bool OpenSpeakers();
    bool OpenLoopback();
    bool CreateContext(const int* attributes);
    void ReleaseEverything();
    void Limit(std::vector<float>& interleaved);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Mode mode_ = Mode::Closed;
    Settings settings_;
    double pendingFrames_ = 0.0;
    float limiterGain_ = 1.0f;
    bool capturing_ = false;
    std::vector<int16_t> capture_;
    std::vector<float> mixed_;
    std::vector<int16_t> block_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioClip*> clips_;
    bool sourceDistanceModel_ = false;
    bool sourceRadius_ = false;
};

}  // namespace tv
