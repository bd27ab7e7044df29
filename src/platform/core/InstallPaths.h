#pragma once
// The two asset folders the game reads: the edited assets and the generated ones. A game run
// from its build tree uses the folders of that tree; an installed game (`cmake --install`) uses
// the copies next to its binary, <prefix>/share/tabbyvale/{assets,generated-assets}, so that it
// keeps working once the build tree is gone.

#include <filesystem>
#include <optional>

namespace tv {

class InstallPaths {
public:
    static const std::filesystem::path& SourceAssets();
    static const std::filesystem::path& GeneratedAssets();

    // <prefix>/share/tabbyvale when that folder holds the installed assets, for a binary in
    // <prefix>/bin; empty otherwise.
    static std::optional<std::filesystem::path> InstalledDataDir(
        const std::filesystem::path& executable);

    // The folder of the installed data, relative to the binary's folder.
    static constexpr const char* kDataDirFromBinary = "../share/tabbyvale";
};

}  // namespace tv
