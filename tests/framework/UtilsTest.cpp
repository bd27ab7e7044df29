/*
 * Exercises the static helpers of Utils that need no game world: text formatting, address
 * splitting, grid and curve maths, random strings, and files. The formatting and geometry tests
 * feed tables of inputs and expected results, with NaN, huge and negative values among them. The
 * file tests share a small record, Progress, which is saved and read back both as binary and as
 * JSON. They work in a TempFolder that lasts as long as the test body, so the order of saves and
 * overwrites inside one test matters. Failed loads are part of the contract: a record comes back
 * fresh, an int or a string comes back as no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include "framework/Crypto.h"
#include "framework/Utils.h"

using namespace tabbyvale;

namespace {

// Sample record with a string, a number and a list. Its member defaults matter: Progress{} is the
// value the tests expect after a failed load.
struct Progress {
    std::string name;
    int level = 0;
    std::vector<float> meters;

    template <class Archive>
    void serialize(Archive& anArchive) {
        anArchive(name, level, meters);
    }
    // Floats are compared exactly, so the sample meters are values such as 0.25 and 0.5 that
    // binary floats hold without rounding.
    bool operator==(const Progress&) const = default;
};
// With this variant a key absent from the JSON takes its value from a default Progress instead of
// failing the load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, name, level, meters)

class TempFolder {
public:
    // The process id and test name keep test processes that run side by side apart. The name comes
    // from the running test, so a TempFolder can be built only inside a test. Leftovers of an
    // earlier run are removed first, because one test counts the files it finds.
    TempFolder()
        : path(std::filesystem::temp_directory_path() /
               ("tv-utils-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    const std::filesystem::path path;
};

// The unnamed stream closes at the end of the statement, so the content is in the file before the
// caller's next line reads it.
void WriteFile(const std::filesystem::path& aPath, const std::string& aContent) {
    std::ofstream(aPath, std::ios::binary) << aContent;
}

TEST(UtilsFormatting, TimesAsMinutesAndSeconds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fractions are dropped, not rounded: 75.9 is 1 minute and 15 seconds. From 600 up the text
    // stays at 9:59, which keeps it to one minute digit; NaN and negative times read as zero.
    const std::pair<float, std::string> cases[] = {
        {75.9f, "1:15"}, {599.9f, "9:59"}, {600.0f, "9:59"}, {5.0f, "0:05"},  {0.0f, "0:00"},
        {60.0f, "1:00"}, {1e30f, "9:59"},  {nan, "0:00"},    {-5.5f, "0:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Utils::ConvertTimeToStringMSS(seconds), text) << seconds;
    }
    // The integer overload takes milliseconds: 75900 is 75 whole seconds, and 999 does not yet
    // make one.
    EXPECT_EQ(Utils::ConvertTimeToStringMSS(75900), "1:15");
    EXPECT_EQ(Utils::ConvertTimeToStringMSS(999), "0:00");
}

// The minus sign counts as a digit when the groups are cut.
TEST(UtilsFormatting, Separators) {
    // Groups of three are cut from the right over the whole text: "-999" has four characters, so
    // the sign is left alone before the separator, while "-1000" leaves "-1".
    const std::pair<int, std::string> cases[] = {
        {1000, "1.000"},        {999, "999"},        {0, "0"},
        {1234567, "1.234.567"}, {100000, "100.000"}, {-99, "-99"},
        {-999, "-.999"},        {-1000, "-1.000"},   {-123456, "-.123.456"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(Utils::AddSeparatorInInt(number, "."), text) << number;
    }
    // A separator of two characters must not shift the grouping.
    EXPECT_EQ(Utils::AddSeparatorInInt(1234567, ", "), "1, 234, 567");
}

TEST(UtilsFormatting, Addresses) {
    struct Case {
        std::string url, clean, protocol, domain;
    };
    const Case cases[] = {
        {"https://www.example.com/games/cat.html", "https://www.example.com/games/", "https",
         "example.com"},
        {"http://example.com", "http://", "http", "example.com"},
        {"file:///home/cat/index.html", "file:///home/cat/", "file", ""},
        {"", "", "", "Unknown"},
        {"localhost", "", "localhos", "Unknown"},
        {"/relative/path", "/relative/", "", "path"},
        {"a/b", "a/", "", "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::CleanURL(c.url), c.clean) << c.url;
        EXPECT_EQ(Utils::GetPageProtocol(c.url), c.protocol) << c.url;
        EXPECT_EQ(Utils::GetDomain(c.url), c.domain) << c.url;
    }
}

TEST(UtilsGeometry, GridsAndRotations) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Cells come from x and z; the height of 9 has no effect.
    EXPECT_EQ(Utils::GetGrid({1.5f, 9.0f, -1.5f}), (std::array<int, 2>{2, -2}));
    EXPECT_EQ(Utils::GetGrid({0.49f, 0.0f, -0.49f}), (std::array<int, 2>{0, 0}));
    // Converting NaN or 1e20 straight to int is undefined in C++, so the helper has to settle
    // both: zero and the largest int.
    EXPECT_EQ(Utils::GetGrid({nan, 0.0f, 1e20f}),
              (std::array<int, 2>{0, std::numeric_limits<int>::max()}));

    const std::vector<int> a{1, 2}, b{1, 2}, c{1, 3}, d{1, 2, 3};
    EXPECT_TRUE(Utils::GridsEqual(a, b));
    EXPECT_FALSE(Utils::GridsEqual(a, c));
    EXPECT_FALSE(Utils::GridsEqual(a, d));

    for (const float degrees : {0.0f, 90.0f, -45.0f, 180.0f, 270.0f}) {
        const tv::Vector3 forward =
            Utils::ConvertDegreesToQuaternion(degrees) * tv::Vector3(0.0f, 0.0f, 1.0f);
        // Degrees to radians. A turn about the y axis takes forward to (sin, 0, cos), so 90
        // degrees points along +x.
        const float r = degrees * 0.017453292f;
        EXPECT_NEAR(forward.x, std::sin(r), 1e-5f) << degrees;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << degrees;
        EXPECT_NEAR(forward.z, std::cos(r), 1e-5f) << degrees;
        // The forward vector alone would not reveal a roll around itself; up staying up rules that
        // out.
        const tv::Vector3 up =
            Utils::ConvertDegreesToQuaternion(degrees) * tv::Vector3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << degrees;
    }
}

TEST(UtilsCurves, EndsAndMiddles) {
    EXPECT_FLOAT_EQ(Utils::StandardSCurve(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Utils::StandardSCurve(1.0f), 1.0f);
    // The S-curve 3x² - 2x³ at 0.25 is 0.1875 - 0.03125 = 0.15625, and the inverse is one minus
    // that.
    EXPECT_FLOAT_EQ(Utils::StandardSCurveInverseY(0.25f), 1.0f - 0.15625f);
    EXPECT_FLOAT_EQ(Utils::StandardParabole(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Utils::StandardParaboleInverseY(0.5f), 0.75f);
    // Tells 1 - (1 - x)² from 1 - x²: both give 0.75 at 0.5, but at 1 the second would be 0.
    EXPECT_FLOAT_EQ(Utils::StandardParaboleInverseY(1.0f), 1.0f);
}

TEST(UtilsRandom, RandomStringsUseTheAlphabetEvenly) {
    EXPECT_EQ(Utils::CreateRandomString(0), "");
    EXPECT_EQ(Utils::CreateRandomString(-3), "");
    EXPECT_EQ(Utils::kRandomStringAlphabet.size(), 60u);
    const std::string text = Utils::CreateRandomString(60000);
    ASSERT_EQ(text.size(), 60000u);
    std::map<char, int> counts;
    for (const char c : text) ++counts[c];
    // A character that was not drawn has no entry in the map and would escape the loop below, so
    // the number of entries is checked first.
    EXPECT_EQ(counts.size(), 60u);
    EXPECT_EQ(counts.count('l') + counts.count('I'), 0u);
    // 1000 expected per letter; a draw that favoured the first letters would give 'a' about 1067.
    for (const auto& [letter, count] : counts) {
        // For even draws the standard deviation is about 31, so a margin of 180 is more than five
        // deviations and chance failures are very rare.
        EXPECT_GT(count, 820) << letter;
        EXPECT_LT(count, 1180) << letter;
    }
}

TEST(UtilsFiles, BinaryObjects) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path / "progress.bin";
    // The result is an optional, so equality with Progress{} also proves that a value is there.
    EXPECT_EQ(Utils::Load<Progress>(file), Progress{});
    EXPECT_FALSE(Utils::Load<int>(file).has_value());
    EXPECT_FALSE(Utils::Load<std::string>(file).has_value());

    const Progress saved{"Tabby", 3, {0.5f, 1.0f}};
    Utils::Save(file, saved);
    EXPECT_EQ(Utils::Load<Progress>(file), saved);
    Utils::Save(folder.path / "number.bin", 42);
    EXPECT_EQ(Utils::Load<int>(folder.path / "number.bin"), 42);

    // A cut-off file does not deserialise.
    WriteFile(file, "\x05\x00\x00");
    // Too few bytes for either type, so the two kinds of fallback apply again.
    EXPECT_EQ(Utils::Load<Progress>(file), Progress{});
    EXPECT_FALSE(Utils::Load<int>(file).has_value());

    // Replaced whole, with nothing left beside it.
    Utils::Save(file, saved);
    // The two are progress.bin and number.bin; a temporary file left by the save would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(UtilsFiles, JsonObjects) {
    const TempFolder folder;
    const std::string plain = (folder.path / "plain.json").string();
    const std::string secret = (folder.path / "secret.json").string();
    const Progress saved{"Luna", 2, {0.25f}};

    Utils::SaveJSON(plain, saved, false);
    const std::string plainText = Utils::ReadTextFile(plain);
    EXPECT_NE(plainText.find("\n    \"level\": 2"), std::string::npos) << plainText;
    EXPECT_EQ(Utils::LoadJSON<Progress>(plain, false), saved);

    Utils::SaveJSON(secret, saved);
    const std::string secretText = Utils::ReadTextFile(secret);
    EXPECT_EQ(secretText.find("Luna"), std::string::npos);
    // The encrypted form is compact, and its keys are in alphabetical order because the JSON
    // library keeps objects sorted by key.
    EXPECT_EQ(Crypto::Decrypt(secretText), R"({"level":2,"meters":[0.25],"name":"Luna"})");
    EXPECT_EQ(Utils::LoadJSON<Progress>(secret), saved);

    // Wrong key, missing file, not JSON, JSON of another shape: a fresh object.
    EXPECT_EQ(Utils::LoadJSON<Progress>(plain), Progress{});
    EXPECT_EQ(Utils::LoadJSON<Progress>((folder.path / "missing.json").string()), Progress{});
    WriteFile(folder.path / "bad.json", "{ not json");
    EXPECT_EQ(Utils::LoadJSON<Progress>((folder.path / "bad.json").string(), false), Progress{});
    WriteFile(folder.path / "shape.json", R"({"level":"high"})");
    // Valid JSON, but text cannot become the integer level. The absent name and meters would not
    // fail the load by themselves.
    EXPECT_EQ(Utils::LoadJSON<Progress>((folder.path / "shape.json").string(), false), Progress{});
    EXPECT_FALSE(Utils::LoadJSON<int>((folder.path / "missing.json").string(), false).has_value());
    // Without ".json" the path names a text asset, and there is none by this name.
    EXPECT_EQ(Utils::LoadJSON<Progress>("Config/NoSuchAsset", false), Progress{});
}

TEST(UtilsFiles, Directories) {
    const TempFolder folder;
    const std::filesystem::path deep = folder.path / "a" / "b";
    // Both levels are missing at first, so parents have to be created too; the second call finds
    // the folder and must leave it in place.
    Utils::CheckAndCreateDirectory(deep);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    Utils::CheckAndCreateDirectory(deep);
    EXPECT_TRUE(std::filesystem::is_directory(deep));
}

}  // namespace
