/*
 * Keeps string preferences in memory and writes the whole set to one file on each change. A single
 * Store holds the entries, the directory and the outcome of the last save; accessors open it in
 * the default directory if nobody called Open first. Loading tells a missing file from an
 * unreadable or a damaged one, and a file that could not be read must be moved aside before a save
 * may take its place. Failed saves are logged and remembered, not thrown.
 */
#include "platform/prefs/Prefs.h"

#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace tv {

namespace {

// Close resets the whole state by assigning a fresh Store, so a new member needs a default that
// means "not opened yet".
struct Store {
    bool open = false;
    std::filesystem::path dataDir;
    PrefsFile::Entries entries;
    bool lastSaveSucceeded = true;
    // The file exists but could not be read: it holds progress this run has not seen, so it is
    // never replaced; changes stay in memory and every save tries the read again.
    bool unreadable = false;
    std::string unreadableWhy;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::filesystem::path FileIn(const std::filesystem::path& dataDir) {
    return dataDir / Prefs::kFileName;
}

enum class ReadResult { Missing, Read, Unreadable };

// The file's text, or why it is not there or cannot be read.
ReadResult ReadStore(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    // Looks at the path itself without following a link, so a dangling link still counts as
    // present here and is sorted out after the read.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        why = ec.message();
        return ReadResult::Unreadable;
    }
    if (!std::filesystem::exists(status)) {
        return ReadResult::Missing;
    }
    text = PrefsFile::Read(file, ec);
    // The same error on a path that was not a link falls through to Unreadable, since something
    // was there a moment ago.
    if (ec == std::errc::no_such_file_or_directory && std::filesystem::is_symlink(status)) {
        return ReadResult::Missing;  // a link to nothing: nothing to lose
    }
    if (ec) {
        why = ec.message();
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

// Returns true when the entries read must be written back at once (salvaged from a damaged
// file that has been moved aside: until then no store holds them).
bool Load(Store& store) {
    // Entries of an earlier directory must not survive into this one, so the early returns below
    // leave an empty store.
    store.entries.clear();
    store.unreadable = false;
    store.unreadableWhy.clear();
    const std::filesystem::path file = FileIn(store.dataDir);
    std::string text;
    std::string why;
    switch (ReadStore(file, text, why)) {
        case ReadResult::Missing:
            return false;
        case ReadResult::Unreadable:
            // Unreadable is not corrupt: the file stays where it is, untouched.
            store.unreadable = true;
            // Kept so that RetryUnreadable can tell a new reason from one already logged.
            store.unreadableWhy = why;
            Log::Error(
                "[Prefs] cannot read {} ({}); progress is not being saved until it can be read, "
                "and the file is left as it is",
                file.string(), why);
            return false;
        case ReadResult::Read:
            break;
    }
    try {
        store.entries = PrefsFile::Decode(text);
        return false;
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    // Yields entries when the damage lies after the last of them, and nothing otherwise.
    const std::optional<PrefsFile::Entries> salvaged = PrefsFile::Salvage(text);
    if (salvaged) {
        Log::Error(
            "[Prefs] {} is damaged ({}), but only after its last entry; the entries are "
            "read again and checked by their readers",
            file.string(), why);
    } else {
        Log::Error("[Prefs] {} is damaged ({}); starting with an empty store", file.string(), why);
    }
    try {
        // The move comes before any write, because the next save puts a new file at this path.
        const std::filesystem::path kept = PrefsFile::MoveAside(file);
        Log::Error("[Prefs] the damaged store is kept as {}", kept.string());
    } catch (const std::system_error& moveError) {
        Log::Error("[Prefs] {}", moveError.what());
        if (salvaged) {
            // Keep the evidence rather than write over it.
            store.unreadable = true;
            // With the mark set, the next Save goes through RetryUnreadable, which attempts the
            // move again before writing. The salvaged entries can be used from memory until then.
            store.unreadableWhy = moveError.what();
        }
    }
    if (!salvaged) {
        return false;
    }
    store.entries = *salvaged;
    // True once the damaged file has been moved away; if the move failed, writing now would
    // replace it.
    return !store.unreadable;
}

// The file could not be read when the store was opened: try again. True when saving may go
// ahead; a file that reads now holds progress this run never saw, so it is kept aside first.
bool RetryUnreadable(Store& store) {
    const std::filesystem::path file = FileIn(store.dataDir);
    std::string text;
    std::string why;
    const ReadResult result = ReadStore(file, text, why);
    if (result == ReadResult::Unreadable) {
        // Every change attempts a save, so an unchanged reason is not logged again.
        if (why != store.unreadableWhy) {
            Log::Error("[Prefs] still cannot read {} ({}); progress is not being saved",
                       file.string(), why);
            store.unreadableWhy = why;
        }
        return false;
    }
    if (result == ReadResult::Read) {
        try {
            // The entries in that file are not merged: what this run holds in memory becomes the
            // new store. If the move fails, the mark stays and the save is refused.
            const std::filesystem::path kept = PrefsFile::MoveAside(file, ".unread");
            Log::Error("[Prefs] {} can be read again; the progress it held is kept as {}",
                       file.string(), kept.string());
        } catch (const std::system_error& e) {
            Log::Error("[Prefs] {}; progress is not being saved", e.what());
            return false;
        }
    }
    // Also reached when the file has gone missing, as there is then nothing left to protect.
    store.unreadable = false;
    store.unreadableWhy.clear();
    return true;
}

Store& OpenStore() {
    Store& store = TheStore();
    if (!store.open) {
        // Open works on TheStore directly; calling OpenStore from there would recurse.
        Prefs::Open(Prefs::DefaultDataDir());
    }
    return store;
}

void Save(Store& store) {
    // A refused save leaves the entries changed in memory, and a later save writes them all.
    if (store.unreadable && !RetryUnreadable(store)) {
        store.lastSaveSucceeded = false;
        return;
    }
    const std::filesystem::path file = FileIn(store.dataDir);
    try {
        PrefsFile::WriteAtomically(file, PrefsFile::Encode(store.entries));
        store.lastSaveSucceeded = true;
    } catch (const std::system_error& e) {
        store.lastSaveSucceeded = false;
        Log::Error("[Prefs] change not saved: {}", e.what());
    }
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    Store& store = TheStore();
    store.open = true;
    store.dataDir = dataDir;
    // Set before loading, because the Save below may turn it false.
    store.lastSaveSucceeded = true;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Not fatal: the store still works from memory, and a save that fails for this reason reports
    // itself.
    if (ec) {
        Log::Error("[Prefs] cannot create {}: {}", dataDir.string(), ec.message());
    }
    if (Load(store)) {
        Save(store);
    }
}

void Prefs::Close() {
    // Nothing is written here, so changes whose save failed are dropped. The next access opens the
    // default directory, not the one last passed to Open.
    TheStore() = Store{};
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Store& store = OpenStore();
    const auto found = store.entries.find(key);
    // Setting an equal value costs no write, unless the last save failed; then even an unchanged
    // value is a chance to get the pending changes onto disk.
    if (found != store.entries.end() && found->second == value && store.lastSaveSucceeded) {
        return;
    }
    store.entries[key] = value;
    Save(store);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    const Store& store = OpenStore();
    const auto found = store.entries.find(key);
    return found == store.entries.end() ? fallback : found->second;
}

bool Prefs::HasKey(const std::string& key) {
    return OpenStore().entries.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Store& store = OpenStore();
    // As in SetString, a key that was not there still leads to a save when an earlier one is
    // outstanding.
    if (store.entries.erase(key) == 0 && store.lastSaveSucceeded) {
        return;
    }
    Save(store);
}

void Prefs::DeleteAll() {
    Store& store = OpenStore();
    store.entries.clear();
    Save(store);
}

void Prefs::DeleteAllExcept(const std::vector<std::string>& keep) {
    Store& store = OpenStore();
    PrefsFile::Entries kept;
    // Keys not in the store are skipped, and a key listed twice is inserted once. Building the set
    // first means a single save, with no half-deleted state on disk.
    for (const std::string& key : keep) {
        if (const auto found = store.entries.find(key); found != store.entries.end()) {
            kept.insert(*found);
        }
    }
    store.entries = std::move(kept);
    Save(store);
}

bool Prefs::LastSaveSucceeded() {
    // Reads the state without opening the store; before any save the answer is true.
    return TheStore().lastSaveSucceeded;
}

std::filesystem::path Prefs::DataDir() {
    const Store& store = TheStore();
    // Asking for the path neither opens the store nor creates the directory.
    return store.open ? store.dataDir : DefaultDataDir();
}

std::filesystem::path Prefs::FilePath() {
    return FileIn(DataDir());
}

std::filesystem::path Prefs::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as it would make the location depend on the working directory.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "tabbyvale";
    }
    std::filesystem::path home;
    // An unset or empty HOME falls back to the user database, and then to the working directory.
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid());
               user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    } else {
        home = std::filesystem::current_path();
    }
    return home / ".local" / "share" / "tabbyvale";
}

}  // namespace tv
