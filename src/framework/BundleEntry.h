#pragma once

#include <string>
#include <utility>

namespace tabbyvale {
// One content bundle of a map, as the loading screen fetches it.
class BundleEntry {
public:
    BundleEntry(std::string aMapName, std::string aBundleName)
        : mapName(std::move(aMapName)), bundleName(std::move(aBundleName)) {}

    std::string mapName;
    std::string bundleName;
};
}  // namespace tabbyvale
