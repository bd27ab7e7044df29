// Synthesises every sound of the game into the generated-assets folder given as argv[1].
// With "--report" after it, prints each sound's length and levels (a listening check by numbers).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "Effects.h"
#include "Music.h"
#include "SoundFileWriter.h"
#include "audio/SoundNames.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

// Each sound has its own seed, so changing one recipe leaves every other file as it was.
std::uint64_t SeedOf(std::string_view aName) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : aName) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

bool IsLooped(std::string_view aName) {
    for (const auto looped : SoundNames::LOOPED_EFFECTS) {
        if (looped == aName) return true;
    }
    return false;
}

double Db(double aLevel) {
    return aLevel > 0 ? 20.0 * std::log10(aLevel) : -999.0;
}

void Report(bool aReport, std::string_view aName, const Signal& aSignal) {
    if (aReport) {
        std::printf("%-34s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", std::string(aName).c_str(),
                    aSignal.Seconds(), Db(aSignal.Peak()), Db(aSignal.Rms()));
    }
}

// The 3D form of the audio manager loads effects from a folder of its own; the same files serve.
void Mirror(const fs::path& aFrom, const fs::path& aTo) {
    fs::create_directories(aTo.parent_path());
    fs::remove(aTo);
    std::error_code linkFailed;
    fs::create_hard_link(aFrom, aTo, linkFailed);
    if (linkFailed) fs::copy_file(aFrom, aTo);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GENERATED_ASSETS_DIR [--report]\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const bool report = argc > 2 && std::string_view(argv[2]) == "--report";
    try {
        for (const auto name : SoundNames::EFFECTS) {
            Rng rng(SeedOf(name));
            Signal s = MakeEffect(name, rng);
            if (!IsLooped(name)) s.FadeEdges(0.002, 0.01);
            const std::string file =
                std::string(name) + std::string(SoundNames::SFX_SUFFIX) + ".wav";
            const fs::path path = out / std::string(SoundNames::SFX_FOLDER) / file;
            WriteWav(path, {&s});
            Mirror(path, out / std::string(SoundNames::SFX3D_FOLDER) / file);
            Report(report, name, s);
        }
        for (const auto name : SoundNames::MUSIC) {
            Rng rng(SeedOf(name));
            const StereoSignal s = MakeMusic(name, rng);
            // Music is long: compressed, and streamed by the game rather than held decoded.
            const fs::path base = out / std::string(SoundNames::MUSIC_FOLDER) /
                                  (std::string(name) + std::string(SoundNames::MUSIC_SUFFIX));
            fs::remove(fs::path(base).replace_extension(
                ".wav"));  // an older build's, which would be found first
            WriteVorbis(fs::path(base) += ".ogg", {&s.left, &s.right}, 0.4);
            Report(report, name, s.left);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
