/*
 * Gives each test a uniquely named folder and deletes it when the object goes out of scope.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-prefs-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs a writable buffer, and pattern
        // holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        pPath = pattern;
    }
    // Two copies would both delete the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(pPath, ec);
    }
    const std::filesystem::path& Path() const { return pPath; }

private:
    std::filesystem::path pPath;
};
