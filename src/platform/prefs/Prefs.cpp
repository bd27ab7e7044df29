#include "platform/prefs/Prefs.h"

#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace tv {

namespace {

struct Store {
    bool open = false;
    std::filesystem::path dataDir;
    PrefsFile::Entries entries;
    bool lastSaveSucceeded = true;
};

Store& TheStore()
{
    static Store store;
    return store;
}

std::filesystem::path FileIn(const std::filesystem::path& dataDir)
{
    return dataDir / Prefs::kFileName;
}

void Load(Store& store)
{
    store.entries.clear();
    const std::filesystem::path file = FileIn(store.dataDir);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec) {
            Log::Error("[Prefs] cannot look for {}: {}", file.string(), ec.message());
        }
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in.is_open() || in.bad()) {
        // Unreadable is not corrupt: leave the file where it is.
        Log::Error("[Prefs] cannot read {}; starting with an empty store", file.string());
        return;
    }
    try {
        store.entries = PrefsFile::Decode(text);
    } catch (const std::runtime_error& e) {
        Log::Error("[Prefs] {} is damaged ({}); starting with an empty store", file.string(), e.what());
        try {
            const std::filesystem::path kept = PrefsFile::MoveAside(file);
            Log::Error("[Prefs] the damaged store is kept as {}", kept.string());
        } catch (const std::system_error& moveError) {
            Log::Error("[Prefs] {}", moveError.what());
        }
    }
}

Store& OpenStore()
{
    Store& store = TheStore();
    if (!store.open) {
        Prefs::Open(Prefs::DefaultDataDir());
    }
    return store;
}

void Save(Store& store)
{
    const std::filesystem::path file = FileIn(store.dataDir);
    try {
        PrefsFile::WriteAtomically(file, PrefsFile::Encode(store.entries));
        store.lastSaveSucceeded = true;
    } catch (const std::system_error& e) {
        store.lastSaveSucceeded = false;
        Log::Error("[Prefs] change not saved: {}", e.what());
    }
}

} // namespace

void Prefs::Open(const std::filesystem::path& dataDir)
{
    Store& store = TheStore();
    store.open = true;
    store.dataDir = dataDir;
    store.lastSaveSucceeded = true;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("[Prefs] cannot create {}: {}", dataDir.string(), ec.message());
    }
    Load(store);
}

void Prefs::Close()
{
    TheStore() = Store{};
}

void Prefs::SetString(const std::string& key, const std::string& value)
{
    Store& store = OpenStore();
    const auto found = store.entries.find(key);
    if (found != store.entries.end() && found->second == value && store.lastSaveSucceeded) {
        return;
    }
    store.entries[key] = value;
    Save(store);
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback)
{
    const Store& store = OpenStore();
    const auto found = store.entries.find(key);
    return found == store.entries.end() ? fallback : found->second;
}

bool Prefs::HasKey(const std::string& key)
{
    return OpenStore().entries.contains(key);
}

void Prefs::DeleteKey(const std::string& key)
{
    Store& store = OpenStore();
    if (store.entries.erase(key) == 0 && store.lastSaveSucceeded) {
        return;
    }
    Save(store);
}

void Prefs::DeleteAll()
{
    Store& store = OpenStore();
    store.entries.clear();
    Save(store);
}

bool Prefs::LastSaveSucceeded()
{
    return TheStore().lastSaveSucceeded;
}

std::filesystem::path Prefs::DataDir()
{
    const Store& store = TheStore();
    return store.open ? store.dataDir : DefaultDataDir();
}

std::filesystem::path Prefs::FilePath()
{
    return FileIn(DataDir());
}

std::filesystem::path Prefs::DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "tabbyvale";
    }
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') {
        home = env;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    } else {
        home = std::filesystem::current_path();
    }
    return home / ".local" / "share" / "tabbyvale";
}

} // namespace tv
