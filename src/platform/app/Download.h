#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace tv {

// A content file fetched from a local "file://" address. It reads one piece per Step, so the
// owner polls it every frame and sees its progress grow, as with a download over a network.
// The address is the scheme followed by the path exactly as written (no percent decoding: the
// game builds these addresses from folder names, spaces included).
class Download {
public:
    // The file extension of content bundles.
    static constexpr const char* kContentBundleExtension = ".bundle";
    static constexpr std::size_t kDefaultPieceBytes = 256 * 1024;

    explicit Download(std::string url, std::size_t pieceBytes = kDefaultPieceBytes);
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    const std::string& url() const { return url_; }
    // Reads the next piece. Nothing happens once the download is done.
    void Step();
    // Finished, with or without an error.
    bool isDone() const { return done_; }
    // 0 to 1; 1 once done.
    float progress() const;
    // Empty unless the download failed (bad address, missing or unreadable file).
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    // The content, complete once the download succeeded.
    const std::vector<char>& bytes() const { return bytes_; }
    // Drops the content; whatever was already taken from it stays with its taker.
    void Unload();
    bool unloaded() const { return unloaded_; }

private:
    void Fail(std::string message);

    std::string url_;
    std::size_t pieceBytes_;
    std::ifstream file_;
    std::size_t size_ = 0;
    std::vector<char> bytes_;
    std::string error_;
    bool opened_ = false;
    bool done_ = false;
    bool unloaded_ = false;
};

}  // namespace tv
