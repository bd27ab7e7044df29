#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tv {
class Download;
}

namespace tabbyvale {
// Fetches content bundles one after the other; its owner calls update() every frame. Every
// started download is kept in Data::stringToBundle under its bundle name, so a bundle is
// fetched once per run. A download that fails is logged, taken out of that table again (so it
// does not count as present and a later loader tries it again) and counted in failedCount().
class BundleLoader {
public:
    void addDownload(const std::string& aMap, const std::string& aDownload);
    // Throws when nothing was added.
    void startDownloads();
    // True once nothing is left to fetch (check failedCount() for bundles that did not come).
    bool update();
    // 0 to 1; 0 for an empty list.
    float getProgress() const;
    bool startNextDownload();
    void loadNextAssetBundle(const std::string& anAssetBundleName);

    int failedCount() const { return pFailedCount; }
    // The folder the bundles are fetched from: the data folder's "Project Assets/Bundles".
    static std::string BundleFolderURL();
    // Drops the content of every finished download in Data::stringToBundle (at quit).
    static void UnloadAll();

private:
    // The current download has ended: a failure is logged and forgotten.
    void pFinishCurrent();

    std::vector<std::string> pDownloadList;
    std::vector<std::string> pMapList;
    int pDownloadIndex = 0;
    std::shared_ptr<tv::Download> pCurrentDownload;
    bool pStartedDownloading = false;
    int pFailedCount = 0;
};
}  // namespace tabbyvale
