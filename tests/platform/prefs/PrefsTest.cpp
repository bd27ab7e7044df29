/*
 * Checks the key-value store through its static calls and through the bytes it leaves on disk. The
 * fixture tests start with the store open on a fresh folder and call Prefs::Open again whenever
 * values have to come from the file instead of memory. The damage tests plant altered bytes under
 * the store's name first, open it, then look at the log, the keys and the files left behind. One
 * open store is shared by the whole process, so a test that opens it also has to close it. The
 * default-folder tests steer the store through environment variables instead.
 */
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsFile.h"

#include "platform/core/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using tv::Prefs;
using tv::PrefsFile;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so where absence matters the tests check fs::exists as well.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed before this returns and
// the store can open it.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns bare names as a set, because directory iteration has no fixed order. Comparing the whole
// set also catches leftover files that a test did not think to name.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The folder is a member, so it is created before SetUp opens the store and removed only after
// TearDown has closed it.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(dir.Path()); }
    void TearDown() override { Prefs::Close(); }
    fs::path StoreFile() const { return dir.Path() / Prefs::kFileName; }

    TempDir dir;
};

TEST_F(PrefsTest, OddKeysAndValuesSurviveAReopen) {
    // The Nul case passes its length, 6 + 1 + 5 = 12, since a plain literal would end at the zero
    // byte. The Unicode literal is split before its "e" because that letter is a hex digit and
    // would otherwise be read as part of the escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Empty", ""},
        {"Newlines", "line one\nline two\r\n\n"},
        {"Quotes", "\"quoted\" 'single' \\back\\slash"},
        {"Nul", std::string("before\0after", 12)},
        {"Unicode",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xF0\x9F\x90\xB1 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"LooksLikeTheFormat", "1 5\nkey\nvalue\nCRC32 00000000\n"},
        {"Big", std::string(1 << 20, 'x') + "end"},
        {"", "empty key"},
        {"key with\nnewline and spaces ", "v"},
        {"Save", "Version=3\nHappy=0.5\n"},
    };
    for (const auto& [key, value] : cases) {
        Prefs::SetString(key, value);
    }
    // Opening the same folder again makes the checks below depend on what was written to the file.
    Prefs::Open(dir.Path());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Prefs::HasKey(key));
        // No case stores the text "fallback", so a lost entry cannot pass for a stored one.
        EXPECT_EQ(Prefs::GetString(key, "fallback"), value);
    }
}

// The file is decoded without a Close or reopen in between, which proves that each change is
// written as it is made. "a" is set twice and must appear once with its later value, and deleting
// an unknown key must do no harm.
TEST_F(PrefsTest, ChangesAndDeletionsReachDiskAtOnce) {
    Prefs::SetString("a", "1");
    Prefs::SetString("b", "2");
    Prefs::SetString("a", "3");
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never there");
    EXPECT_EQ(PrefsFile::Decode(ReadFile(StoreFile())), (PrefsFile::Entries{{"a", "3"}}));
    // Nothing but the store itself is left in the folder (no temporary file).
    EXPECT_EQ(FileNames(dir.Path()), std::set<std::string>{std::string(Prefs::kFileName)});

    Prefs::DeleteAll();
    Prefs::Open(dir.Path());
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetString("a"), "");
    EXPECT_EQ(Prefs::GetString("a", "fallback"), "fallback");
    // Deleting everything still leaves a file that decodes, one with no entries.
    EXPECT_TRUE(PrefsFile::Decode(ReadFile(StoreFile())).empty());
    EXPECT_TRUE(Prefs::LastSaveSucceeded());
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreAndNotCorrupt) {
    // Neither folder exists yet. Opening must cope with that, and the first change must have
    // created both by the time it returns.
    Prefs::Open(dir.Path() / "new" / "nested");
    EXPECT_FALSE(Prefs::HasKey("x"));
    Prefs::SetString("x", "y");
    EXPECT_TRUE(fs::exists(dir.Path() / "new" / "nested" / Prefs::kFileName));
    EXPECT_EQ(Prefs::FilePath(), dir.Path() / "new" / "nested" / Prefs::kFileName);
}

// The game writes its entries in key order, but a sound store listing them otherwise (edited by
// hand, written by something else) is still the player's progress, not a damaged file.
TEST_F(PrefsTest, AStoreListingItsEntriesInAnyOrderLoads) {
    // After the header comes the entry count, then for each entry a line with the key and value
    // lengths, the key and the value. "b" stands before "a" here. The checksum belongs to exactly
    // these bytes, so editing the text means computing it anew.
    WriteFile(StoreFile(), "TVPREFS 1\n2\n1 1\nb\nx\n1 1\na\ny\nCRC32 fe52ba42\n");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("a", "lost"), "y");
    EXPECT_EQ(Prefs::GetString("b", "lost"), "x");
    // A store judged damaged would have left a .corrupt copy beside it.
    EXPECT_EQ(FileNames(dir.Path()), std::set<std::string>{std::string(Prefs::kFileName)});
    Prefs::SetString("c", "z");
    // Saving after the load must keep both loaded entries and add the new one.
    EXPECT_EQ(PrefsFile::Decode(ReadFile(StoreFile())),
              (PrefsFile::Entries{{"a", "y"}, {"b", "x"}, {"c", "z"}}));
}

// Every byte that is missing or wrong must be noticed; the bad bytes are kept, never lost.
TEST_F(PrefsTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const std::string good = PrefsFile::Encode({{"Save", "Level=3\nXP=12"}, {"Music", "0.5"}});
    std::vector<std::pair<std::string, std::string>> damaged;
    // Takes every proper prefix, from no bytes at all to all but the last one, so a cut at any
    // position has to be noticed.
    for (std::size_t length = 0; length < good.size(); ++length) {
        damaged.emplace_back("first " + std::to_string(length) + " bytes", good.substr(0, length));
    }
    std::string flipped = good;
    // Offset 6 in "Level=3" is the digit. The length stays the same, so the layout is still valid
    // and only the checksum can reveal the change.
    flipped[good.find("Level=3") + 6] = '4';
    damaged.emplace_back("one value byte changed", flipped);
    damaged.emplace_back("trailing bytes", good + "x");
    damaged.emplace_back("not a store", "{\"Save\": \"json\"}");
    // This length runs far past the end of the file, and the next case has a minus sign. Both must
    // be refused as damage, not used as sizes.
    damaged.emplace_back("huge length", "TVPREFS 1\n1\n99999999999 1\nk\nv\nCRC32 00000000\n");
    damaged.emplace_back("signed length", "TVPREFS 1\n1\n-1 1\nk\nv\nCRC32 00000000\n");

    // Where the checksum line starts: damage from there on leaves every entry whole.
    const std::size_t entriesEnd = good.find("CRC32 ");

    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // A folder for each case keeps the kept-aside copy at its first, unnumbered name; in a
        // shared folder later copies would get numbers.
        TempDir caseDir;
        const fs::path file = caseDir.Path() / Prefs::kFileName;
        WriteFile(file, bytes);
        const tv::LogCapture log;
        Prefs::Open(caseDir.Path());
        EXPECT_TRUE(log.Contains("is damaged", tv::Log::Level::Error));
        EXPECT_EQ(ReadFile(caseDir.Path() / "prefs.dat.corrupt"), bytes);
        // True for "trailing bytes" and for prefixes that reach the checksum line. The flipped
        // value is long enough but differs before entriesEnd, so it counts as not whole.
        const bool entriesWhole =
            bytes.size() >= entriesEnd && bytes.compare(0, entriesEnd, good, 0, entriesEnd) == 0;
        if (entriesWhole) {
            // Offered again (its readers check the values), and stored at once in a sound file.
            EXPECT_EQ(Prefs::GetString("Save"), "Level=3\nXP=12");
            EXPECT_EQ(Prefs::GetString("Music"), "0.5");
            // Opening alone has already rewritten the file, with the same bytes that Encode gives
            // for these entries.
            EXPECT_EQ(ReadFile(file), good);
        } else {
            EXPECT_FALSE(Prefs::HasKey("Save"));
            // With nothing recovered, the damaged file has been moved away and no new one is
            // written until something changes.
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// Only a damaged checksum line, or bytes after an intact one: the entries are whole and kept.
// A well-formed checksum that disagrees says the entries changed, so they are not.
TEST_F(PrefsTest, EntriesPastWhichOnlyTheChecksumIsDamagedAreKept) {
    const std::string good = PrefsFile::Encode({{"Save", "Level=3\nXP=12"}, {"Music", "0.5"}});
    const std::size_t sum = good.find("CRC32 ");
    struct Case {
        const char* name;
        std::string bytes;
        bool kept;
    };
    std::string notHex = good;
    // "CRC32 " is six characters long, so sum + 8 is the third checksum digit. The tag case below
    // hits the "R" at sum + 1 instead.
    notHex[sum + 8] = 'z';
    std::string otherHex = good;
    // Picks a digit that surely differs from the present one, so the line stays well formed but no
    // longer matches the entries.
    otherHex[sum + 8] = otherHex[sum + 8] == '0' ? '1' : '0';
    std::string tagBroken = good;
    tagBroken[sum + 1] = 'X';
    std::string valueChanged = good;
    // Offset 3 is the "1", so the value becomes XP=92 while its length still fits.
    valueChanged[good.find("XP=12") + 3] = '9';
    const std::vector<Case> cases = {
        {"checksum digit not hex", notHex, true},
        {"checksum tag damaged", tagBroken, true},
        {"checksum line cut", good.substr(0, sum + 4), true},
        {"no checksum line", good.substr(0, sum), true},
        {"bytes after the checksum", good + std::string("\0\0garbage", 9), true},
        {"checksum digit another digit", otherHex, false},
        {"value changed", valueChanged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        WriteFile(caseDir.Path() / Prefs::kFileName, c.bytes);
        const tv::LogCapture log;
        Prefs::Open(caseDir.Path());
        EXPECT_TRUE(log.Contains("is damaged", tv::Log::Level::Error));
        // The log must tell the two kinds of damage apart: this extra wording appears exactly when
        // the entries were kept.
        EXPECT_EQ(log.Contains("only after its last entry", tv::Log::Level::Error), c.kept);
        EXPECT_EQ(Prefs::HasKey("Save"), c.kept);
        EXPECT_EQ(ReadFile(caseDir.Path() / "prefs.dat.corrupt"), c.bytes);
        // What was kept is in a sound store for the next start.
        Prefs::Open(caseDir.Path());
        // For the cases not kept, this also shows that the dropped entries do not come back on the
        // next start.
        EXPECT_EQ(Prefs::HasKey("Save"), c.kept);
    }
}

// A store that exists but cannot be read holds progress this run has never seen: it is reported,
// never replaced, and changes wait in memory until it can be read again.
TEST_F(PrefsTest, AStoreThatCannotBeReadIsNeverReplaced) {
    // A folder in the way, and a real I/O error: reading /proc/self/mem at offset 0 fails with EIO.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        // The system's own text for the error, which the log has to pass on.
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a folder named like the store",
         [](const fs::path& file) {
             // A folder with content cannot be cleared away by a plain remove, so a store that
             // tried to replace it would not succeed quietly.
             fs::create_directories(file / "inside");
             WriteFile(file / "inside" / "x", "x");
         },
         "Is a directory"},
        {"an I/O error on read",
         [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); },
         "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir.Path() / Prefs::kFileName;
        c.plant(file);
        // symlink_status looks at the link itself. Following it would report on /proc/self/mem and
        // miss a link that had been swapped for a regular file.
        const auto before = fs::symlink_status(file).type();
        {
            // The capture ends with this block, so the messages checked come from Open and not
            // from the failing saves below.
            const tv::LogCapture log;
            EXPECT_NO_THROW(Prefs::Open(caseDir.Path()));
            EXPECT_TRUE(log.Contains("cannot read", tv::Log::Level::Error));
            EXPECT_TRUE(log.Contains(c.reason, tv::Log::Level::Error));
            EXPECT_TRUE(log.Contains("not being saved", tv::Log::Level::Error));
        }
        Prefs::SetString("Save", "this run");
        Prefs::SetString("Other", "too");
        EXPECT_FALSE(Prefs::LastSaveSucceeded());
        EXPECT_EQ(Prefs::GetString("Save"), "this run");
        // A save that had gone through would have left a regular file here.
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_FALSE(fs::exists(PrefsFile::TemporaryPath(file)));

        // Readable again (permission back, the folder gone): the old store is kept aside and the
        // next change saves everything this run holds.
        fs::remove_all(file);
        // Differs from anything this run stores, so the checks can tell the old file's content
        // from the new.
        const std::string old = PrefsFile::Encode({{"Save", "an earlier run"}});
        WriteFile(file, old);
        Prefs::SetString("Save", "this run, later");
        EXPECT_TRUE(Prefs::LastSaveSucceeded());
        // The old entries are not merged in: the file moves aside byte for byte, and this run's
        // values become the store.
        EXPECT_EQ(ReadFile(caseDir.Path() / "prefs.dat.unread"), old);
        Prefs::Open(caseDir.Path());
        EXPECT_EQ(Prefs::GetString("Save"), "this run, later");
        // "Other" was set only while saving was impossible, so finding it shows that the whole
        // memory state was written, not just the last change.
        EXPECT_EQ(Prefs::GetString("Other"), "too");
    }
}

// A link planted as the temporary file is removed, never followed; a failed save leaves no
// temporary file behind.
TEST_F(PrefsTest, TheTemporaryFileIsAlwaysANewFileOfItsOwn) {
    const fs::path target = dir.Path() / "elsewhere.txt";
    WriteFile(target, "must survive");
    const fs::path temp = PrefsFile::TemporaryPath(StoreFile());
    // Writing through this link would overwrite the target. The test depends on TemporaryPath
    // giving the same path here as during the save.
    fs::create_symlink(target, temp);
    Prefs::SetString("k", "v");
    EXPECT_TRUE(Prefs::LastSaveSucceeded());
    EXPECT_EQ(ReadFile(target), "must survive");
    // Plain fs::exists(path) follows links and would miss a dangling one, so the link's own status
    // is asked for.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "v");

    // A rename that cannot happen (a folder where the file goes).
    const fs::path blocked = dir.Path() / "blocked.dat";
    fs::create_directories(blocked / "inside");
    // A file cannot be renamed over a folder, so the failure comes at the last step, when the
    // temporary file is already written and has to be cleaned up.
    EXPECT_THROW(PrefsFile::WriteAtomically(blocked, "x"), std::system_error);
    EXPECT_FALSE(fs::exists(fs::symlink_status(PrefsFile::TemporaryPath(blocked))));
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
}

TEST_F(PrefsTest, EarlierCorruptCopiesAreNeverOverwritten) {
    const std::vector<std::string> bad = {"first bad", "second bad", "third bad"};
    // Each round puts a new bad file where the last one was moved away from. The names below show
    // the rule: the first copy has no number, later ones count up from 1 before the suffix.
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

TEST_F(PrefsTest, AStaleTemporaryFileFromACrashIsIgnored) {
    Prefs::SetString("k", "old");
    // Cut off right after an entry's lengths, as if the writer had died there. The old store must
    // still load, and the next save must not be stopped by the leftover.
    WriteFile(PrefsFile::TemporaryPath(StoreFile()), "TVPREFS 1\n1\n1 3");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "old");
    Prefs::SetString("k", "new");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::GetString("k"), "new");
}

// Sets or unsets an environment variable for one scope and puts back the earlier state afterwards,
// including "not set". The name is kept as a pointer, so it has to outlive the object, as the
// literals used here do.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : pName(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the text, because changing the variable may invalidate the pointer that
            // getenv returned.
            pOld = old;
        }
        Set(value);
    }
    ~EnvVar() { Set(pOld); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(pName, value->c_str(), 1);
        } else {
            ::unsetenv(pName);
        }
    }
    const char* pName;
    std::optional<std::string> pOld;
};

TEST(PrefsDefaultDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. An unset or relative one is passed over, and the
    // path is built from HOME with .local/share added.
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

TEST(PrefsDefaultDir, UsingTheStoreBeforeOpenUsesTheDefaultFolder) {
    const TempDir dir;
    const EnvVar xdg("XDG_DATA_HOME", dir.Path().string());
    // Makes sure no folder is open, so that SetString has to open the default one by itself.
    Prefs::Close();
    Prefs::SetString("k", "v");
    EXPECT_TRUE(fs::exists(dir.Path() / "tabbyvale" / Prefs::kFileName));
    // Closing drops the values held in memory, so the read below must open the default folder
    // again and find the value in its file.
    Prefs::Close();
    EXPECT_EQ(Prefs::GetString("k"), "v");
    Prefs::Close();
}

}  // namespace
