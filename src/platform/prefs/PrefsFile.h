#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tv {

// The on-disk form of the preferences store and the crash-safe way of writing it.
//
// Layout (every length in bytes, so any text round-trips, embedded newlines and NULs too):
//   TVPREFS 1\n
//   <entry count>\n
//   <key length> <value length>\n<key>\n<value>\n      (once per entry, keys sorted)
//   CRC32 <8 hex digits over everything above>\n
// A file that stops anywhere before the last newline, or differs in one byte, fails to decode.
class PrefsFile {
public:
    using Entries = std::map<std::string, std::string>;

    static std::string Encode(const Entries& entries);
    // Throws std::runtime_error naming what is wrong when the text is not a complete store.
    static Entries Decode(std::string_view text);
    // The entries of a text whose every entry reads whole but whose checksum line is damaged or
    // followed by stray bytes (the checksum then vouches for nothing, so the caller must check
    // the values itself); nothing when the entries themselves are damaged or the checksum,
    // intact, disagrees with them.
    static std::optional<Entries> Salvage(std::string_view text);

    // The whole file, read with plain system calls so that every failure (a folder in the way,
    // an I/O error, no permission) comes back as an error code instead of an exception.
    static std::string Read(const std::filesystem::path& file, std::error_code& error);

    // Replaces `file` by `contents` so that a crash at any moment leaves either the old or the
    // new file: temporary file in the same folder, fsync, rename over, fsync the folder.
    // The temporary file is made new (a stale one is removed first, a link there is never
    // followed) and removed again when the write fails.
    // Throws std::system_error on failure; the old file is then untouched.
    static void WriteAtomically(const std::filesystem::path& file, std::string_view contents);

    // Moves a bad store aside as "<file><suffix>" (or "<file>.N<suffix>" when that exists,
    // never overwriting an earlier one) and returns the new name.
    static std::filesystem::path MoveAside(const std::filesystem::path& file,
                                           std::string_view suffix = ".corrupt");

    static std::filesystem::path TemporaryPath(const std::filesystem::path& file);
};

}  // namespace tv
