/*
 * Fetches queued content bundles one at a time, driven by repeated calls to update(). Names are
 * queued with addDownload(), startDownloads() rewinds to the first, and each finished download
 * makes way for the next name that Data::stringToBundle does not hold yet. That table is shared
 * with other users of Data, so what one loader has fetched another one skips.
 */
#include "framework/BundleLoader.h"

#include <stdexcept>

#include "framework/Data.h"
#include "framework/Debug.h"
#include "platform/app/Application.h"
#include "platform/app/Download.h"

namespace tabbyvale {
void BundleLoader::addDownload(const std::string& aMap, const std::string& aDownload) {
    pMapList.push_back(aMap);
    pDownloadList.push_back(aDownload);
}

void BundleLoader::startDownloads() {
    if (pDownloadList.empty())
        throw std::runtime_error("There were no downloads! How can this be?");
    pDownloadIndex = 0;
    pCurrentDownload.reset();
}

bool BundleLoader::update() {
    if (!pStartedDownloading) {
        // Nothing to start means every queued bundle is in the table already, so the loader is
        // done on its first call.
        if (!startNextDownload()) return true;
        pStartedDownloading = true;
        return false;
    }
    if (!pCurrentDownload) return true;
    pCurrentDownload->Step();
    if (!pCurrentDownload->isDone()) return false;
    // Must run before the index moves on, because it looks up the failed bundle's name by that
    // index.
    pFinishCurrent();
    ++pDownloadIndex;
    return !startNextDownload();
}

void BundleLoader::pFinishCurrent() {
    // The move empties pCurrentDownload, which update() and getProgress() read as nothing running.
    const std::shared_ptr<tv::Download> tDone = std::move(pCurrentDownload);
    if (tDone->succeeded()) return;
    ++pFailedCount;
    const std::string& tBundle = pDownloadList[static_cast<size_t>(pDownloadIndex)];
    Debug::LogError("[BundleLoader] Could not download bundle " + tBundle + " from " +
                    tDone->url() + ": " + tDone->error());
    const auto tEntry = Data::stringToBundle.find(tBundle);
    // Erases the entry only if it still holds this very download, so one stored later under the
    // same name stays.
    if (tEntry != Data::stringToBundle.end() && tEntry->second == tDone) {
        Data::stringToBundle.erase(tEntry);
    }
}

bool BundleLoader::startNextDownload() {
    const int tCount = static_cast<int>(pDownloadList.size());
    // Duplicates in the list are passed over here too, as the first one's entry is in the table by
    // then.
    while (pDownloadIndex < tCount &&
           Data::stringToBundle.contains(pDownloadList[static_cast<size_t>(pDownloadIndex)])) {
        ++pDownloadIndex;
    }
    if (pDownloadIndex >= tCount) return false;
    const auto tIndex = static_cast<size_t>(pDownloadIndex);
    loadNextAssetBundle(pMapList[tIndex] + "/" + pDownloadList[tIndex]);
    return true;
}

std::string BundleLoader::BundleFolderURL() {
    return "file://" + tv::Application::dataPath().string() + "/Project Assets/Bundles/";
}

void BundleLoader::loadNextAssetBundle(const std::string& anAssetBundleName) {
    pCurrentDownload = std::make_shared<tv::Download>(BundleFolderURL() + anAssetBundleName +
                                                      tv::Download::kContentBundleExtension);
    // The table key is the bundle name without its map folder; the full argument serves as key
    // only when the index is past the list.
    const auto tIndex = static_cast<size_t>(pDownloadIndex);
    const std::string& tKey =
        tIndex < pDownloadList.size() ? pDownloadList[tIndex] : anAssetBundleName;
    Data::stringToBundle[tKey] = pCurrentDownload;
}

float BundleLoader::getProgress() const {
    if (pDownloadList.empty()) return 0.0f;
    const auto tCount = static_cast<float>(pDownloadList.size());
    // Skipped bundles count as finished. With four bundles, index 1 and the current one half done,
    // this gives 0.25 + 0.125 = 0.375.
    float tProgress = static_cast<float>(pDownloadIndex) / tCount;
    if (pCurrentDownload && !pCurrentDownload->isDone()) {
        tProgress += pCurrentDownload->progress() / tCount;
    }
    return tProgress;
}

void BundleLoader::UnloadAll() {
    for (const auto& [tName, tDownload] : Data::stringToBundle) {
        // Downloads still running are left alone, and the entries themselves stay in the table.
        if (tDownload && tDownload->isDone()) tDownload->Unload();
    }
}
}  // namespace tabbyvale
