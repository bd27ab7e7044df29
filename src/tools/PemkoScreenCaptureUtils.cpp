/*
 * Finds or makes the tool's manager object, prepares folders and writes files without replacing
 * any. GetUniqueCountedFileName only tells that a name was free when it looked; WriteNewFile
 * decides, because it creates the file exclusively and returns false when the name has been taken
 * since.
 */
#include "tools/PemkoScreenCaptureUtils.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/core/GameObject.h"

namespace tabbyvale {
namespace fs = std::filesystem;

tv::GameObject* PemkoScreenCaptureUtils::CreateManagerObject(const std::string& aManagerClassName) {
    const std::string tObjectName = "_" + aManagerClassName;
    // Inactive objects are searched too, so a manager that is switched off is found again instead
    // of getting a twin.
    tv::GameObject* tObject = tv::GameObject::FindIncludingInactive(tObjectName);
    if (!tObject) tObject = tv::GameObject::Create(tObjectName);
    if (!tObject->GetComponent(aManagerClassName)) tObject->AddComponent(aManagerClassName);
    return tObject;
}

std::string PemkoScreenCaptureUtils::GetParentFolder(const std::string& aFullPath) {
    // Made absolute and normalised first, so "/a/b/../c.png" becomes "/a/c.png" and gives "/a".
    fs::path tPath = fs::absolute(fs::path(aFullPath)).lexically_normal();
    // "a/b/" names the folder b, whose parent is a.
    if (!tPath.has_filename() && tPath.has_parent_path()) tPath = tPath.parent_path();
    return tPath.parent_path().string();
}

void PemkoScreenCaptureUtils::CheckAndCreateDirectory(const std::string& aFullPath) {
    std::error_code tError;
    // Missing parent folders are made as well. The query reports through tError, but a failed
    // creation throws.
    if (!fs::is_directory(aFullPath, tError)) fs::create_directories(aFullPath);
}

std::string PemkoScreenCaptureUtils::GetUniqueCountedFileName(const std::string& aPath,
                                                              const std::string& aFileName,
                                                              int aStartCount) {
    // With "Shot 001.png" and "Shot 002.png" present and a start of 1, the result is "Shot 003".
    // After 999 the count simply grows to four digits.
    for (int tCount = aStartCount;; ++tCount) {
        std::string tName = aFileName + " " + PadLeft(tCount, 3, '0');
        std::error_code tError;
        if (!fs::exists(fs::path(aPath) / (tName + ".png"), tError)) return tName;
    }
}

std::string PemkoScreenCaptureUtils::PadLeft(int anInt) {
    return PadLeft(anInt, 2, '0');
}

std::string PemkoScreenCaptureUtils::PadLeft(int anInt, int anAmount, char aChar) {
    (void)aChar;
    std::string tText = std::to_string(anInt);
    // 7 padded to 3 gives "007"; a number that is already longer, such as 1234, is never cut.
    if (static_cast<int>(tText.size()) < anAmount)
        tText.insert(0, static_cast<size_t>(anAmount) - tText.size(), '0');
    return tText;
}

bool PemkoScreenCaptureUtils::WriteNewFile(const std::string& aFullPath,
                                           const std::vector<uint8_t>& aBytes) {
    // "x": fails when the file exists, so a shot never replaces another.
    std::unique_ptr<FILE, int (*)(FILE*)> tFile(std::fopen(aFullPath.c_str(), "wbx"), &std::fclose);
    if (!tFile) return false;
    const bool tWritten =
        std::fwrite(aBytes.data(), 1, aBytes.size(), tFile.get()) == aBytes.size();
    // release() keeps the deleter from closing the file a second time. The result counts because
    // buffered bytes may reach the disk, or fail to, only on closing.
    const bool tClosed = std::fclose(tFile.release()) == 0;
    if (tWritten && tClosed) return true;
    std::error_code tError;
    fs::remove(aFullPath, tError);  // no half-written image left behind
    return false;
}
}  // namespace tabbyvale
