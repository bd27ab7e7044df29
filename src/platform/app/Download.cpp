/*
 * Reads a local file into memory in pieces, one for each Step call. The first Step checks the
 * address, takes the file's size, opens it and reads the first piece; later calls append until
 * that size is reached. Failures all end in Fail, which also marks the download done, so an owner
 * polling for completion stops either way and then looks at the error.
 */
#include "platform/app/Download.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tv {

namespace {

constexpr std::string_view kFileScheme = "file://";

bool HasFileScheme(std::string_view url) {
    if (url.size() < kFileScheme.size()) return false;
    return std::equal(kFileScheme.begin(), kFileScheme.end(), url.begin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
    });
}

}  // namespace

Download::Download(std::string url, std::size_t pieceBytes)
    : url_(std::move(url)), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)) {}

void Download::Fail(std::string message) {
    error_ = std::move(message);
    bytes_.clear();
    file_.close();
    done_ = true;
}

void Download::Step() {
    if (done_) return;
    if (!opened_) {
        opened_ = true;
        if (!HasFileScheme(url_)) {
            Fail("only file:// addresses can be fetched: " + url_);
            return;
        }
        const std::filesystem::path path(url_.substr(kFileScheme.size()));
        std::error_code code;
        if (!std::filesystem::is_regular_file(path, code)) {
            Fail("no such file: " + path.string());
            return;
        }
        size_ = static_cast<std::size_t>(std::filesystem::file_size(path, code));
        if (code) {
            Fail("cannot read the size of " + path.string() + ": " + code.message());
            return;
        }
        file_.open(path, std::ios::binary);
        if (!file_) {
            Fail("cannot open " + path.string());
            return;
        }
        bytes_.reserve(size_);
    }
    // With 256 KB pieces a 600 KB file takes three steps: 256, 256 and 88 KB. An empty file wants
    // nothing and finishes in its first step.
    const std::size_t wanted = std::min(pieceBytes_, size_ - bytes_.size());
    if (wanted > 0) {
        const std::size_t start = bytes_.size();
        bytes_.resize(start + wanted);
        file_.read(bytes_.data() + start, static_cast<std::streamsize>(wanted));
        if (static_cast<std::size_t>(file_.gcount()) != wanted) {
            Fail("the file ended early or could not be read: " + url_);
            return;
        }
    }
    if (bytes_.size() >= size_) {
        file_.close();
        done_ = true;
    }
}

float Download::progress() const {
    if (done_) return 1.0f;
    // The size is zero until the first step has read it, so this also avoids dividing by zero.
    if (size_ == 0) return 0.0f;
    return static_cast<float>(bytes_.size()) / static_cast<float>(size_);
}

void Download::Unload() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace tv
