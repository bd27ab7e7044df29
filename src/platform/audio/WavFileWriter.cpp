/*
 * Writes 16-bit WAV data through libsndfile, holding the file as an untyped pointer whose Closer
 * casts it back.
 */
#include "platform/audio/WavFileWriter.h"

#include <sndfile.h>

#include "platform/core/Log.h"

namespace tv {

void WavFileWriter::Closer::operator()(void* file) const {
    sf_close(static_cast<SNDFILE*>(file));
}

WavFileWriter::WavFileWriter(const std::string& path, int sampleRate, int channels) {
    // For writing, libsndfile needs the rate, channels and format filled in before the open.
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        Log::Error("Audio: cannot write {}: {}", path, sf_strerror(nullptr));
        // file_ stays null, so isOpen reports false and Write does nothing.
        return;
    }
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    file_.reset(file);
}

WavFileWriter::~WavFileWriter() = default;

// Counts frames, not samples: 100 stereo frames read 200 values.
void WavFileWriter::Write(const int16_t* interleaved, int64_t frames) {
    if (file_ && frames > 0)
        sf_writef_short(static_cast<SNDFILE*>(file_.get()), interleaved, frames);
}

}  // namespace tv
