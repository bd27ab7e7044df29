#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;
using tv::Prefs;
using tv::PrefsFile;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> FileNames(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(dir.Path()); }
    void TearDown() override { Prefs::Close(); }
    fs::path StoreFile() const { return dir.Path() / Prefs::kFileName; }

    TempDir dir;
};

TEST_F(PrefsTest, OddKeysAndValuesSurviveAReopen)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Empty", ""},
        {"Newlines", "line one\nline two\r\n\n"},
        {"Quotes", "\"quoted\" 'single' \\back\\slash"},
        {"Nul", std::string("before\0after", 12)},
        {"Unicode", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x90\xB1 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"LooksLikeTheFormat", "1 5\nkey\nvalue\nCRC32 00000000\n"},
        {"Big", std::string(1 << 20, 'x') + "end"},
        {"", "empty key"},
        {"key with\nnewline and spaces ", "v"},
        {"Save", "Version=3\nHappy=0.5\n"},
    };
    for (const auto& [key, value] : cases) {
        Prefs::SetString(key, value);
    }
    Prefs::Open(dir.Path());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Prefs::HasKey(key));
        EXPECT_EQ(Prefs::GetString(key, "fallback"), value);
    }
}

TEST_F(PrefsTest, ChangesAndDeletionsReachDiskAtOnce)
{
    Prefs::SetString("a", "1");
    Prefs::SetString("b", "2");
    Prefs::SetString("a", "3");
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never there");
    EXPECT_EQ(PrefsFile::Decode(ReadFile(StoreFile())), (PrefsFile::Entries{{"a", "3"}}));
    // Nothing but the store itself is left in the folder (no temporary file).
    EXPECT_EQ(FileNames(dir.Path()), std::set<std::string>{Prefs::kFileName});

    Prefs::DeleteAll();
    Prefs::Open(dir.Path());
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetString("a"), "");
    EXPECT_EQ(Prefs::GetString("a", "fallback"), "fallback");
    EXPECT_TRUE(PrefsFile::Decode(ReadFile(StoreFile())).empty());
    EXPECT_TRUE(Prefs::LastSaveSucceeded());
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreAndNotCorrupt)
{
    Prefs::Open(dir.Path() / "new" / "nested");
    EXPECT_FALSE(Prefs::HasKey("x"));
    Prefs::SetString("x", "y");
    EXPECT_TRUE(fs::exists(dir.Path() / "new" / "nested" / Prefs::kFileName));
    EXPECT_EQ(Prefs::FilePath(), dir.Path() / "new" / "nested" / Prefs::kFileName);
}

// Every byte that is missing or wrong must be noticed; the bad bytes are kept, never lost.
TEST_F(PrefsTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty)
{
    const std::string good = PrefsFile::Encode({{"Save", "Level=3\nXP=12"}, {"Music", "0.5"}});
    std::vector<std::pair<std::string, std::string>> damaged;
    for (std::size_t length = 0; length < good.size(); ++length) {
        damaged.emplace_back("first " + std::to_string(length) + " bytes", good.substr(0, length));
    }
    std::string flipped = good;
    flipped[good.find("Level=3") + 6] = '4';
    damaged.emplace_back("one value byte changed", flipped);
    damaged.emplace_back("trailing bytes", good + "x");
    damaged.emplace_back("not a store", "{\"Save\": \"json\"}");
    damaged.emplace_back("huge length", "TVPREFS 1\n1\n99999999999 1\nk\nv\nCRC32 00000000\n");
    damaged.emplace_back("signed length", "TVPREFS 1\n1\n-1 1\nk\nv\nCRC32 00000000\n");

    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        TempDir caseDir;
        const fs::path file = caseDir.Path() / Prefs::kFileName;
        WriteFile(file, bytes);
        const tv::LogCapture log;
        Prefs::Open(caseDir.Path());
        EXPECT_TRUE(log.Contains("is damaged", tv::Log::Level::Error));
        EXPECT_FALSE(Prefs::HasKey("Save"));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(caseDir.Path() / "prefs.dat.corrupt"), bytes);
    }
}

TEST_F(PrefsTest, EarlierCorruptCopiesAreNeverOverwritten)
{
    const std::vector<std::string> bad = {"first bad", "second bad", "third bad"};
    for (const std::string& bytes : bad) {
        WriteFile(StoreFile(), bytes);
        Prefs::Open(dir.Path());
    }
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.dat.corrupt"), bad[0]);
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.dat.1.corrupt"), bad[1]);
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.dat.2.corrupt"), bad[2]);

    // The store works again afterwards.
    Prefs::SetString("k", "v");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "v");
}

TEST_F(PrefsTest, AStaleTemporaryFileFromACrashIsIgnored)
{
    Prefs::SetString("k", "old");
    WriteFile(PrefsFile::TemporaryPath(StoreFile()), "TVPREFS 1\n1\n1 3");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "old");
    Prefs::SetString("k", "new");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "new");
}

class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : pName(name)
    {
        if (const char* old = std::getenv(name)) {
            pOld = old;
        }
        Set(value);
    }
    ~EnvVar() { Set(pOld); }

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(pName, value->c_str(), 1);
        } else {
            ::unsetenv(pName);
        }
    }
    const char* pName;
    std::optional<std::string> pOld;
};

TEST(PrefsDefaultDir, FollowsXdgDataHomeThenHome)
{
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/cat", "/data/xdg/tabbyvale"},
        {std::nullopt, "/home/cat", "/home/cat/.local/share/tabbyvale"},
        {"", "/home/cat", "/home/cat/.local/share/tabbyvale"},
        {"relative/dir", "/home/cat", "/home/cat/.local/share/tabbyvale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>"));
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        const EnvVar home("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected);
    }
}

TEST(PrefsDefaultDir, UsingTheStoreBeforeOpenUsesTheDefaultFolder)
{
    const TempDir dir;
    const EnvVar xdg("XDG_DATA_HOME", dir.Path().string());
    Prefs::Close();
    Prefs::SetString("k", "v");
    EXPECT_TRUE(fs::exists(dir.Path() / "tabbyvale" / Prefs::kFileName));
    Prefs::Close();
    EXPECT_EQ(Prefs::GetString("k"), "v");
    Prefs::Close();
}

} // namespace
