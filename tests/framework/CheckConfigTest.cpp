/*
 * Runs CheckConfigMain the way a command line would: a path and two string streams go in, and the
 * return code and both texts are checked. A readable text gives 0 and a JSON tree on the first
 * stream. A bad format, a missing file, a folder or too long a text gives 2 and a message on the
 * second. The inputs are a fixture or files that the tests write to the temporary folder and
 * remove again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/CheckConfig.h"

using namespace tabbyvale;

namespace {

std::string Fixture(const std::string& aName) {
    return std::string(TV_SOURCE_DIR) + "/tests/framework/fixtures/" + aName;
}

TEST(CheckConfig, PrintsTheTreeOfTheReadingExample) {
    std::ostringstream out, err;
    EXPECT_EQ(CheckConfigMain(Fixture("ReadingExample.txt"), out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The ordered type keeps the keys as they were printed. The plain json type sorts them by
    // name, which would hide a wrong order from the check of the key list.
    const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(out.str());
    std::string keys;
    for (const auto& [key, value] : tree.items()) keys += key + " ";
    EXPECT_EQ(keys, "SFX Volume Lives Name Flag Counts Empty Box Player ");
    EXPECT_EQ(tree["SFX"], nlohmann::ordered_json::parse(R"({"kind":"BOOL","value":true})"));
    EXPECT_EQ(tree["Volume"], nlohmann::ordered_json::parse(R"({"kind":"FLOAT","value":0.5})"));
    EXPECT_EQ(tree["Lives"], nlohmann::ordered_json::parse(R"({"kind":"INT","value":3})"));
    // TRUE in capitals is text, not a BOOL.
    EXPECT_EQ(tree["Flag"], nlohmann::ordered_json::parse(R"({"kind":"STRING","value":"TRUE"})"));
    EXPECT_EQ(tree["Empty"], nlohmann::ordered_json::parse(R"({"kind":"LIST","value":[]})"));
    EXPECT_EQ(tree["Box"], nlohmann::ordered_json::parse(R"({"kind":"DICT","value":{
        "size":{"kind":"INT","value":50},
        "weight":{"kind":"FLOAT","value":20.5},
        "tags":{"kind":"LIST","value":[{"kind":"STRING","value":"a"},{"kind":"STRING","value":"b"}]}}})"));
    // Each level of the tree wraps its content in kind and value, so a path alternates between a
    // name and "value".
    EXPECT_EQ(tree["Player"]["value"]["Speed"]["value"], 5);
}

TEST(CheckConfig, FloatsAndNumbersWithoutJsonForm) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tv-check-config-floats.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(file) << "Tenth 0.1\nNo NaN\nUp Infinity\n";
    std::ostringstream out, err;
    ASSERT_EQ(CheckConfigMain(file.string(), out, err), 0);
    std::filesystem::remove(file);
    const nlohmann::json tree = nlohmann::json::parse(out.str());
    // A float 0.1 widened to double would print as 0.10000000149011612, so the tree has to carry
    // the short form.
    EXPECT_EQ(tree["Tenth"]["value"].dump(), "0.1");
    // JSON has no literal for NaN or infinity, so these values are written as strings.
    EXPECT_EQ(tree["No"]["value"], "NaN");
    EXPECT_EQ(tree["Up"]["value"], "Infinity");
}

TEST(CheckConfig, ReportsFormatErrorsAndUnreadableFiles) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tv-check-config-bad.txt";
    std::ofstream(file) << "Good 1\nCat_Toys_Begin\n";
    std::ostringstream out, err;
    EXPECT_EQ(CheckConfigMain(file.string(), out, err), 2);
    std::filesystem::remove(file);
    // The valid first line is not printed either: a text with a format error gives no partial
    // tree.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "Did not read _Begin in the following ood 1\nCat_Toys_Begin\n");

    std::ostringstream out2, err2;
    EXPECT_EQ(CheckConfigMain("/nonexistent/config.txt", out2, err2), 2);
    EXPECT_EQ(err2.str(), "cannot read /nonexistent/config.txt\n");
}

TEST(CheckConfig, RefusesFoldersAndTextsOverTheSizeLimit) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "tv-check-config-folder";
    std::filesystem::create_directories(folder);
    std::ostringstream out, err;
    EXPECT_EQ(CheckConfigMain(folder.string(), out, err), 2);
    std::filesystem::remove(folder);
    EXPECT_EQ(err.str(), "cannot read " + folder.string() + ": it is a folder\n");

    // Ten megabytes of list: refused whole, without being read past the limit.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "tv-check-config-long.txt";
    {
        // Binary mode keeps the line end at one byte on each platform, which the exact size in the
        // message relies on. The block closes the stream before the check runs.
        std::ofstream text(file, std::ios::binary);
        text << "L [";
        for (int i = 0; i < 10; ++i) {
            std::string chunk;
            // 131072 repeats of 8 characters make 1048576 per chunk. Ten chunks plus three
            // characters before and three after give the 10485766 of the message.
            for (int k = 0; k < (1 << 20) / 8; ++k) chunk += "1234567,";
            text << chunk;
        }
        text << "1]\n";
    }
    std::ostringstream out2, err2;
    EXPECT_EQ(CheckConfigMain(file.string(), out2, err2), 2);
    std::filesystem::remove(file);
    EXPECT_EQ(out2.str(), "");
    EXPECT_EQ(err2.str(),
              "The text is 10485766 bytes long, more than the 4194304 bytes (4 MiB) a "
              "configuration text may hold\n");
}

}  // namespace
