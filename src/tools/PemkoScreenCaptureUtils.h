#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {
class GameObject;
}

namespace tabbyvale {
// File and object helpers of the screenshot tool.
class PemkoScreenCaptureUtils {
public:
    // The object "_" + name, found or made, carrying one component of the class of that name.
    static tv::GameObject* CreateManagerObject(const std::string& aManagerClassName);
    // The full name of the folder that holds aFullPath.
    static std::string GetParentFolder(const std::string& aFullPath);
    static void CheckAndCreateDirectory(const std::string& aFullPath);
    // aFileName + " " + a three-digit count from aStartCount: the first whose ".png" is not in
    // aPath, without the extension.
    static std::string GetUniqueCountedFileName(const std::string& aPath,
                                                const std::string& aFileName, int aStartCount);
    // Zero-filled on the left to anAmount characters; the fill is always '0'.
    static std::string PadLeft(int anInt);
    static std::string PadLeft(int anInt, int anAmount, char aChar);
    // Creates aFullPath and writes the bytes; false, leaving any existing file untouched, when
    // the file exists already or cannot be written.
    static bool WriteNewFile(const std::string& aFullPath, const std::vector<uint8_t>& aBytes);
};
}  // namespace tabbyvale
