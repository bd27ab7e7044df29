/*
 * Turns a sorted map of strings into a length-prefixed, checksummed text and back, and moves such
 * text to and from disk with plain POSIX calls. Encode and Decode mirror each other field by
 * field. Decode and Salvage share ReadStoreEntries and differ in how they treat the checksum line
 * after it. Parse errors travel as std::runtime_error, which Salvage turns into an empty result,
 * while Read reports through its error code and the writing side throws std::system_error.
 */
#include "platform/prefs/PrefsFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "platform/app/HostPage.h"
#endif

namespace tv {

namespace {

// The newline belongs to the literal: a text starting with "TVPREFS 10" fails here instead of
// passing as format 1.
constexpr std::string_view kHeader = "TVPREFS 1\n";
constexpr std::string_view kChecksumTag = "CRC32 ";

// Builds the lookup table of the reflected CRC-32 at compile time: entry i is what eight
// single-bit steps make of i. For i = 128, seven plain shifts bring it down to 1 and the eighth
// step yields 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        table[i] = c;
    }
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    static constexpr auto table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Lower case and padded to eight digits, so 0x1a2b becomes "00001a2b"; the ninth byte takes
// snprintf's terminator. Decode compares this text itself, which makes an upper-case digit a
// mismatch.
std::string Hex8(std::uint32_t value) {
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", value);
    return std::string(text.data(), 8);
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Reads the text of a file front to back; every step fails loudly instead of guessing.
class Reader {
public:
    explicit Reader(std::string_view text) : pText(text) {}

    std::size_t Position() const { return pPos; }
    std::size_t Remaining() const { return pText.size() - pPos; }

    void Expect(std::string_view literal, const char* what) {
        // substr stops at the end of the text, so a truncated file compares unequal here and
        // nothing past the end is read.
        if (pText.substr(pPos, literal.size()) != literal) {
            Fail(std::string("bad or missing ") + what + " at byte " + std::to_string(pPos));
        }
        pPos += literal.size();
    }

    // A plain decimal number (no sign, no leading zeros except "0") ended by `terminator`.
    std::uint64_t Number(char terminator, const char* what) {
        const std::size_t end = pText.find(terminator, pPos);
        // At most 19 digits: the largest such number, 9999999999999999999, still fits in 64 bits,
        // so the value cannot overflow. An empty field is refused too.
        if (end == std::string_view::npos || end == pPos || end - pPos > 19) {
            Fail(std::string("bad or missing ") + what + " at byte " + std::to_string(pPos));
        }
        const std::string_view digits = pText.substr(pPos, end - pPos);
        if (digits.size() > 1 && digits.front() == '0') {
            Fail(std::string("bad ") + what + " at byte " + std::to_string(pPos));
        }
        std::uint64_t value = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // from_chars stops at the first non-digit, so for "12x" the end pointer, not the error
        // code, gives the damage away.
        if (ec != std::errc{} || ptr != digits.data() + digits.size()) {
            Fail(std::string("bad ") + what + " at byte " + std::to_string(pPos));
        }
        pPos = end + 1;
        return value;
    }

    std::string_view Bytes(std::uint64_t count, const char* what) {
        // Compares with what is left instead of adding to the position, since a huge damaged
        // length could wrap the sum round.
        if (count > Remaining()) {
            Fail(std::string(what) + " runs past the end of the file at byte " +
                 std::to_string(pPos));
        }
        const std::string_view bytes = pText.substr(pPos, count);
        pPos += count;
        return bytes;
    }

private:
    std::string_view pText;
    std::size_t pPos = 0;
};

// Owns a POSIX file descriptor.
class Fd {
public:
    explicit Fd(int fd) : pFd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (pFd >= 0) {
            ::close(pFd);
        }
    }
    int Get() const { return pFd; }
    // Closing can report a deferred write error, so the writer checks it.
    int Close() {
        const int fd = pFd;
        // Given up before the close, even if that fails, so the destructor cannot close the number
        // again after the system has reused it.
        pFd = -1;
        return ::close(fd);
    }

private:
    int pFd;
};

[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

// One entry "a" = "hi" gives the lines "TVPREFS 1", "1", "1 2", "a", "hi" and then the checksum.
// The map iterates in key order, so equal stores encode to equal bytes.
std::string PrefsFile::Encode(const Entries& entries) {
    std::string out(kHeader);
    out += std::to_string(entries.size());
    out += '\n';
    for (const auto& [key, value] : entries) {
        out += std::to_string(key.size());
        out += ' ';
        out += std::to_string(value.size());
        out += '\n';
        out += key;
        out += '\n';
        out += value;
        out += '\n';
    }
    // Taken before the tag is appended: it covers everything through the newline after the last
    // value, the same span Decode measures with Position().
    const std::uint32_t crc = Crc32(out);
    out += kChecksumTag;
    out += Hex8(crc);
    out += '\n';
    return out;
}

namespace {

// Header and entries; the reader is left at the checksum line.
PrefsFile::Entries ReadStoreEntries(Reader& reader) {
    reader.Expect(kHeader, "header");
    const std::uint64_t count = reader.Number('\n', "entry count");
    PrefsFile::Entries entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t keyLength = reader.Number(' ', "key length");
        const std::uint64_t valueLength = reader.Number('\n', "value length");
        std::string key(reader.Bytes(keyLength, "key"));
        reader.Expect("\n", "separator after key");
        std::string value(reader.Bytes(valueLength, "value"));
        reader.Expect("\n", "separator after value");
        // emplace leaves an existing key alone and reports it. Encode writes from a map, so a
        // repeated key means damage.
        if (!entries.emplace(std::move(key), std::move(value)).second) {
            Fail("duplicate key in entry " + std::to_string(i));
        }
    }
    return entries;
}

bool IsChecksumDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

PrefsFile::Entries PrefsFile::Decode(std::string_view text) {
    Reader reader(text);
    Entries entries = ReadStoreEntries(reader);
    // The entries have to be parsed first, as only their lengths tell where the checksum line
    // begins; nothing is returned until the checks below have passed.
    const std::size_t checkedLength = reader.Position();
    reader.Expect(kChecksumTag, "checksum");
    const std::string_view stored = reader.Bytes(8, "checksum");
    reader.Expect("\n", "end of checksum");
    if (reader.Remaining() != 0) {
        Fail("unexpected bytes after the checksum");
    }
    if (stored != Hex8(Crc32(text.substr(0, checkedLength)))) {
        Fail("checksum mismatch");
    }
    return entries;
}

std::optional<PrefsFile::Entries> PrefsFile::Salvage(std::string_view text) {
    Reader reader(text);
    Entries entries;
    try {
        entries = ReadStoreEntries(reader);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    const std::size_t checkedLength = reader.Position();
    const std::string_view line = text.substr(checkedLength);
    // The 9 is eight digits plus the newline, so the line needs at least 15 bytes. The length is
    // tested first, which keeps the indexing after it in range; bytes beyond the newline are
    // tolerated.
    const bool lineIntact = line.size() >= kChecksumTag.size() + 9 &&
                            line.substr(0, kChecksumTag.size()) == kChecksumTag &&
                            line[kChecksumTag.size() + 8] == '\n';
    // A character outside 0-9 and a-f marks the line itself as damaged, and the entries are
    // returned unchecked. Eight valid digits that disagree with the entries reject them instead.
    bool digitsIntact = lineIntact;
    for (std::size_t i = 0; digitsIntact && i < 8; ++i) {
        digitsIntact = IsChecksumDigit(line[kChecksumTag.size() + i]);
    }
    // An intact checksum that disagrees says the entries changed.
    if (digitsIntact &&
        line.substr(kChecksumTag.size(), 8) != Hex8(Crc32(text.substr(0, checkedLength)))) {
        return std::nullopt;
    }
    return entries;
}

// An empty file also yields an empty string, so only the error code tells it from a failure.
std::string PrefsFile::Read(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    struct stat info {};
    if (::fstat(in.Get(), &info) != 0) {
        error.assign(errno, std::generic_category());
        return {};
    }
    // Opening a folder read-only succeeds, so it has to be recognised here.
    if (S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return {};
    }
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error.assign(errno, std::generic_category());
            return {};
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// "prefs.dat" becomes "prefs.dat.tmp" in the same folder, because rename cannot cross file
// systems.
std::filesystem::path PrefsFile::TemporaryPath(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

void PrefsFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path temp = TemporaryPath(file);
    // A leftover of a crash, or something planted there: removing it unlinks a link itself,
    // never its target.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno("cannot remove the stale", temp);
    }
    {
        // O_EXCL refuses a file that appeared since the unlink, and 0600 keeps the new one to its
        // owner.
        Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.Get() < 0) {
            // Nothing of ours to remove: whatever is there was not made by this call.
            const int cause = errno;
            throw std::system_error(cause, std::generic_category(),
                                    "cannot create " + temp.string());
        }
        try {
            WriteAll(out.Get(), contents, temp);
            // The data must reach the disk before the rename; otherwise a power loss could leave
            // the new name on an incomplete file.
            if (::fsync(out.Get()) != 0) {
                ThrowErrno("cannot flush", temp);
            }
            if (out.Close() != 0) {
                ThrowErrno("cannot close", temp);
            }
            if (::rename(temp.c_str(), file.c_str()) != 0) {
                ThrowErrno("cannot replace", file);
            }
        } catch (const std::system_error&) {
            ::unlink(temp.c_str());
            throw;
        }
    }
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory; the page writes them out to IndexedDB, which keeps
    // them across reloads.
    HostPage::SyncFiles();
#endif
    // The rename itself is only durable once the folder's entry is on disk.
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path, which open would refuse.
    if (folder.empty()) {
        folder = ".";
    }
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) {
        ThrowErrno("cannot open folder", folder);
    }
    if (::fsync(dir.Get()) != 0) {
        ThrowErrno("cannot flush folder", folder);
    }
}

namespace {
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
    // The browser's file system has no renameat2; the caller falls back to test-then-rename.
    (void)from;
    (void)to;
    // The same error a file system without the flag gives, so MoveAside needs one fallback for
    // both.
    errno = EINVAL;
    return -1;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}
}  // namespace

std::filesystem::path PrefsFile::MoveAside(const std::filesystem::path& file,
                                           std::string_view suffix) {
    // Tries "prefs.dat.corrupt", then "prefs.dat.1.corrupt", "prefs.dat.2.corrupt" and so on until
    // a name is free.
    for (int n = 0;; ++n) {
        std::filesystem::path target = file;
        target += n == 0 ? std::string(suffix) : "." + std::to_string(n) + std::string(suffix);
        // RENAME_NOREPLACE: an earlier corrupt copy is evidence and must survive.
        if (RenameNoReplace(file, target) == 0) {
            return target;
        }
        if (errno == EINVAL) {
            // File systems without RENAME_NOREPLACE: test first, then a plain rename.
            std::error_code ec;
            if (std::filesystem::exists(target, ec)) {
                continue;
            }
            if (ec) {
                throw std::system_error(ec, "cannot move aside " + file.string());
            }
            if (::rename(file.c_str(), target.c_str()) == 0) {
                return target;
            }
        }
        // A taken name moves on to the next number; any other error, including one from the plain
        // rename, ends the search.
        if (errno != EEXIST) {
            ThrowErrno("cannot move aside", file);
        }
    }
}

}  // namespace tv
