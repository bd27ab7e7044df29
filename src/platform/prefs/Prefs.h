#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

// The preferences store: named strings kept in one file under the user's data folder.
// Every change is written through at once with an atomic replace, so a crash or power loss
// leaves either the previous or the new store, never a mix. A file that fails to decode is
// logged, kept beside the store as "*.corrupt", and the store starts empty (or with its entries
// when only the checksum line is damaged). A file that exists but cannot be read is never
// replaced: changes stay in memory and each save tries the read again.
// Using the store before Open opens the default data folder.
class Prefs {
public:
    static void Open(const std::filesystem::path& dataDir);
    // Forgets the store in memory; the next use opens the default data folder again.
    static void Close();

    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Deletes every key but the given ones, in one write.
    static void DeleteAllExcept(const std::vector<std::string>& keep);

    // False after a change that could not be written (it stays in memory and goes out with
    // the next change that can be written).
    static bool LastSaveSucceeded();

    static std::filesystem::path DataDir();
    static std::filesystem::path FilePath();
    // $XDG_DATA_HOME/tabbyvale, or ~/.local/share/tabbyvale when that is unset or relative.
    static std::filesystem::path DefaultDataDir();

    static constexpr const char* kFileName = "prefs.dat";
};

}  // namespace tv
