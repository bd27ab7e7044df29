// Bad files handed to the real binary: each is reported plainly, with the file named, and either
// ends the run with status 2 (content and replays) or is survived (the store).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefs/PrefsFile.h"
#include "session/SessionProcess.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as stored, which the comparisons of stored text rely on. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const fs::path& aFile) {
    std::ifstream tIn(aFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(tIn), std::istreambuf_iterator<char>()};
}

// Creates the parent folders, which an ofstream does not do, and replaces an existing file. The
// temporary stream closes at the end of the statement, so the text is on its way to disk before a
// game process is started.
void WriteText(const fs::path& aFile, const std::string& aText) {
    fs::create_directories(aFile.parent_path());
    std::ofstream(aFile, std::ios::binary) << aText;
}

// A shipped asset with one piece of text replaced.
std::string AssetWith(const std::string& aPath, const std::string& aFrom, const std::string& aTo) {
    // Only the first match is replaced. If the asset no longer holds the text, the expectation
    // fails the test, so that an unchanged asset is not mistaken for a bad one.
    const std::string tText = ReadText(fs::path(TV_SOURCE_DIR) / "assets" / aPath);
    const auto tAt = tText.find(aFrom);
    EXPECT_NE(tAt, std::string::npos) << aPath << " has no " << aFrom;
    return tAt == std::string::npos ? tText
                                    : tText.substr(0, tAt) + aTo + tText.substr(tAt + aFrom.size());
}

// One case of the table below: the planting function runs on a fresh folder, and the options it
// returns are appended to the common ones.
struct BadFile {
    const char* name;
    // Plants the file under the folder and returns the options that hand it to the game.
    std::function<std::vector<std::string>(const fs::path&)> plant;
    // Each piece must occur somewhere in the output; their order is not checked.
    std::vector<std::string> expected;  // pieces of the message
};

// Runs the game to its end and returns its exit status, with the output handed back for the
// caller's checks and failure messages. The output file lies in the case's folder, so it is
// removed along with it.
int RunToEnd(const std::vector<std::string>& anArgs, const fs::path& aFolder,
             std::string& anOutput) {
    GameProcess tGame(anArgs, aFolder / "out.txt");
    const int tStatus = tGame.Wait(120);
    anOutput = tGame.Output();
    return tStatus;
}

TEST(BadFiles, ContentAndReplaysThatCannotBeUsedExitWithStatus2AndAreNamed) {
    const std::vector<BadFile> tCases = {
        {"a position past the double range in a scene",
         [](const fs::path& aFolder) {
             // The largest double is about 1.8e308, so 1e400 cannot be held at all. The message
             // must name the element, position[0], and quote the number as written.
             WriteText(
                 aFolder / "assets/Scenes/Loading.scene.json",
                 AssetWith(
                     "Scenes/Loading.scene.json", R"("name": "LoaderCamera", "active": false,)",
                     R"("name": "LoaderCamera", "active": false, "transform": {"position": [1e400, 0, 0]},)"));
             return std::vector<std::string>{"--assets", (aFolder / "assets").string()};
         },
         {"Loading.scene.json", "object \"LoaderCamera\"", "field \"transform.position[0]\"",
          "1e400"}},
        {"a field past the double range in a template",
         [](const fs::path& aFolder) {
             // The same number in a whole-number field: it already fails as a double, so the
             // message quotes 1e400 and the int range does not come into it.
             WriteText(
                 aFolder / "assets/Prefabs/Fade.prefab.json",
                 AssetWith("Prefabs/Fade.prefab.json", R"("depth": 0,)", R"("depth": 1e400,)"));
             return std::vector<std::string>{"--assets", (aFolder / "assets").string()};
         },
         {"Fade.prefab.json", "object \"Fade\"", "field \"UISprite.depth\"", "1e400"}},
        {"a whole number past the int range in a template",
         [](const fs::path& aFolder) {
             // 99999999999 fits a double easily but is past the largest 32-bit int, 2147483647, so
             // this reaches the later check of the int range.
             WriteText(aFolder / "assets/Prefabs/Fade.prefab.json",
                       AssetWith("Prefabs/Fade.prefab.json", R"("depth": 0,)",
                                 R"("depth": 99999999999,)"));
             return std::vector<std::string>{"--assets", (aFolder / "assets").string()};
         },
         {"Fade.prefab.json", "object \"Fade\"", "field \"UISprite.depth\"", "int range"}},
        {"a float past the float range in a template",
         [](const fs::path& aFolder) {
             // 1e300 is a valid double but far past the largest float, about 3.4e38, so only the
             // narrowing to float can refuse it.
             WriteText(aFolder / "assets/Prefabs/Fade.prefab.json",
                       AssetWith("Prefabs/Fade.prefab.json", R"("color": [0, 0, 0, 0])",
                                 R"("color": [1e300, 0, 0, 0])"));
             return std::vector<std::string>{"--assets", (aFolder / "assets").string()};
         },
         {"Fade.prefab.json", "object \"Fade\"", "field \"UISprite.color\"", "float range"}},
        {"a replay that does not exist",
         [](const fs::path& aFolder) {
             return std::vector<std::string>{"--replay", (aFolder / "missing.replay").string()};
         },
         {"missing.replay: cannot open the replay file"}},
        {"a folder as the replay",
         [](const fs::path& aFolder) {
             // On Linux a folder can be opened for reading and fails only at the read, hence
             // "cannot read" here against "cannot open" for the missing file.
             fs::create_directories(aFolder / "folder.replay");
             return std::vector<std::string>{"--replay", (aFolder / "folder.replay").string()};
         },
         {"folder.replay: cannot read the replay file"}},
        {"a replay with NUL bytes",
         [](const fs::path& aFolder) {
             // The length of 12 is given because a string built from the bare literal would stop
             // at the NUL, after "1 mo". The message must show that byte as the four characters
             // \x00.
             WriteText(aFolder / "nul.replay", std::string("1 mo\0ve 1 2\n", 12));
             return std::vector<std::string>{"--replay", (aFolder / "nul.replay").string()};
         },
         {"nul.replay:1: expected", "mo\\x00ve"}},
    };
    for (const BadFile& c : tCases) {
        SCOPED_TRACE(c.name);
        const fs::path tFolder = SessionFolder("tv-badfile");
        // 600 frames of 0.02 s are 12 s of game time: a game that wrongly accepts the file still
        // comes to an end, and then fails on its status. The data folder is the case's own, so no
        // case sees another's store.
        std::vector<std::string> tArgs = {"--headless",
                                          "--fixed-dt",
                                          "0.02",
                                          "--frames",
                                          "600",
                                          "--data-dir",
                                          (tFolder / "data").string()};
        for (const std::string& tArg : c.plant(tFolder)) tArgs.push_back(tArg);
        std::string tOutput;
        EXPECT_EQ(RunToEnd(tArgs, tFolder, tOutput), 2) << tOutput;
        for (const std::string& tPiece : c.expected) {
            EXPECT_NE(tOutput.find(tPiece), std::string::npos) << tPiece << " in:\n" << tOutput;
        }
        // Checked for every case, though it matters most for the replay with the NUL: the byte
        // must appear escaped, not copied into the output.
        EXPECT_EQ(tOutput.find('\0'), std::string::npos) << "a raw NUL byte in the message";
        fs::remove_all(tFolder);
    }
}

// The folder exists and is passed where a file is expected, so the failure is one of reading and
// must be reported with the full path.
TEST(BadFiles, CheckConfigOnAFolderIsAReadError) {
    const fs::path tFolder = SessionFolder("tv-badfile");
    std::string tOutput;
    EXPECT_EQ(RunToEnd({"--check-config", tFolder.string()}, tFolder, tOutput), 2) << tOutput;
    EXPECT_NE(tOutput.find("cannot read " + tFolder.string()), std::string::npos) << tOutput;
    fs::remove_all(tFolder);
}

// A store the game cannot read is reported on every start, left exactly where and as it is, and
// the game plays on; a save never puts a new store in its place.
TEST(BadFiles, AStoreThatCannotBeReadIsLeftAloneAndTheGamePlaysOn) {
    // Each case plants something unreadable at the store's own path and names the system's reason
    // that the message must carry.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    } tCases[] = {
        {"a folder in the way",
         [](const fs::path& aStore) { WriteText(aStore / "kept.txt", "the folder's own file"); },
         "Is a directory"},
        // Reading /proc/self/mem at offset 0 fails with EIO: a real I/O error on every read.
        {"an I/O error",
         [](const fs::path& aStore) { fs::create_symlink("/proc/self/mem", aStore); },
         "Input/output error"},
    };
    for (const auto& c : tCases) {
        SCOPED_TRACE(c.name);
        const fs::path tFolder = SessionFolder("tv-badstore");
        const fs::path tStore = tFolder / "data" / "prefs.dat";
        fs::create_directories(tStore.parent_path());
        c.plant(tStore);
        // symlink_status looks at the link itself and does not follow it, so a link replaced by a
        // regular file would show as a changed type.
        const auto tType = fs::symlink_status(tStore).type();
        // The second run starts on what the first left behind: the same report again shows that
        // the store was neither repaired nor replaced.
        for (int tRun = 0; tRun < 2; ++tRun) {
            std::string tOutput;
            // A whole tour: every action tries to save.
            EXPECT_EQ(
                RunToEnd({"--headless", "--autoplay", "--tours", "1", "--fixed-dt", "0.015625",
                          "--seed", "3", "--data-dir", tStore.parent_path().string()},
                         tFolder, tOutput),
                0)
                << tOutput;
            EXPECT_NE(tOutput.find("cannot read " + tStore.string()), std::string::npos) << tOutput;
            EXPECT_NE(tOutput.find(c.reason), std::string::npos) << tOutput;
            EXPECT_NE(tOutput.find("progress is not being saved"), std::string::npos) << tOutput;
            // The tour's own line shows that play went on to the end of a tour and did not just
            // exit with status 0.
            EXPECT_NE(tOutput.find("autoplay: tour 1"), std::string::npos) << tOutput;
            EXPECT_EQ(fs::symlink_status(tStore).type(), tType);
            // No temporary file may be left from a save that was given up. Taking the status
            // without following links would reveal a dangling link as well.
            EXPECT_FALSE(fs::exists(fs::symlink_status(tv::PrefsFile::TemporaryPath(tStore))));
        }
        // The type alone does not prove the store untouched, so the folder's content or the link's
        // target is compared too.
        if (tType == fs::file_type::directory) {
            EXPECT_EQ(ReadText(tStore / "kept.txt"), "the folder's own file");
        } else {
            EXPECT_EQ(fs::read_symlink(tStore), "/proc/self/mem");
        }
        fs::remove_all(tFolder);
    }
}

// A stored progress that passes the checksum but holds a NaN: kept aside, and every save of the
// tour after it succeeds (nothing about a refused save on stderr).
TEST(BadFiles, AProgressHoldingNaNIsKeptAsideAndTheToursAreStored) {
    const fs::path tFolder = SessionFolder("tv-badfile");
    const fs::path tData = tFolder / "data";
    std::string tOutput;
    // A run of three frames makes the game write a valid store of its own, which is then altered.
    // Without it there is nothing to work on, hence the ASSERT.
    ASSERT_EQ(
        RunToEnd({"--headless", "--frames", "3", "--data-dir", tData.string()}, tFolder, tOutput),
        0)
        << tOutput;
    std::error_code tError;
    tv::PrefsFile::Entries tEntries =
        tv::PrefsFile::Decode(tv::PrefsFile::Read(tData / "prefs.dat", tError));
    // Replaces the first Happy value up to the next comma or closing bracket: "#Happy:0.5,", for
    // example, becomes "#Happy:NaN,".
    const std::string tPoisoned =
        std::regex_replace(tEntries.at("Save"), std::regex("#Happy:[^,\\]]*"), "#Happy:NaN",
                           std::regex_constants::format_first_only);
    // Had the pattern matched nothing, the save would still be healthy and the rest of the test
    // would prove nothing.
    ASSERT_NE(tPoisoned, tEntries.at("Save"));
    tEntries["Save"] = tPoisoned;
    // Encoding the changed entries again gives the store a matching checksum, so the file is
    // accepted and only the value inside the progress is bad.
    tv::PrefsFile::WriteAtomically(tData / "prefs.dat", tv::PrefsFile::Encode(tEntries));

    EXPECT_EQ(RunToEnd({"--headless", "--autoplay", "--tours", "1", "--fixed-dt", "0.015625",
                        "--seed", "2", "--data-dir", tData.string()},
                       tFolder, tOutput),
              0)
        << tOutput;
    EXPECT_EQ(tOutput.find("not saved"), std::string::npos) << tOutput;
    const tv::PrefsFile::Entries tAfter =
        tv::PrefsFile::Decode(tv::PrefsFile::Read(tData / "prefs.dat", tError));
    // The unreadable progress must be kept character for character under its own key, while "Save"
    // holds a new progress without NaN that counts the tour just played.
    ASSERT_TRUE(tAfter.contains("SaveUnreadable"));
    EXPECT_EQ(tAfter.at("SaveUnreadable"), tPoisoned);
    EXPECT_EQ(tAfter.at("Save").find("NaN"), std::string::npos);
    EXPECT_NE(tAfter.at("Save").find("#Plays:1"), std::string::npos) << tAfter.at("Save");
    fs::remove_all(tFolder);
}

}  // namespace
