/*
 * Chooses the two asset folders once per process: the installed data next to the running binary
 * when it is there, otherwise the paths compiled in. Both getters read one function-local static,
 * so the choice is fixed at the first call.
 */
#include "platform/core/InstallPaths.h"

#include <system_error>

namespace tv {

namespace {

struct Folders {
    std::filesystem::path source = TV_SOURCE_ASSETS;
    std::filesystem::path generated = TV_GENERATED_ASSETS;
};

const Folders& TheFolders() {
    static const Folders folders = [] {
        Folders found;
        std::error_code error;
        // On Linux this link names the running executable. The error code keeps a failed read from
        // throwing, so the compiled-in folders stay in use.
        const std::filesystem::path executable =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) return found;
        if (const auto data = InstallPaths::InstalledDataDir(executable)) {
            found.source = *data / "assets";
            found.generated = *data / "generated-assets";
        }
        return found;
    }();
    return folders;
}

}  // namespace

const std::filesystem::path& InstallPaths::SourceAssets() {
    return TheFolders().source;
}

const std::filesystem::path& InstallPaths::GeneratedAssets() {
    return TheFolders().generated;
}

std::optional<std::filesystem::path> InstallPaths::InstalledDataDir(
    const std::filesystem::path& executable) {
    std::error_code error;
    // For /opt/bin/game this gives /opt/share/tabbyvale. A missing folder is no error here, which
    // leaves the directory tests to reject it.
    const std::filesystem::path data =
        std::filesystem::weakly_canonical(executable.parent_path() / kDataDirFromBinary, error);
    if (error) return std::nullopt;
    // Both folders, so that a stray share/tabbyvale (or a half-finished install) is not taken.
    if (!std::filesystem::is_directory(data / "assets", error)) return std::nullopt;
    if (!std::filesystem::is_directory(data / "generated-assets", error)) return std::nullopt;
    return data;
}

}  // namespace tv
