#include "platform/prefs/Prefs.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tv::Prefs;

// Value number i: its number, then a body that grows with i and holds the awkward characters.
std::string ValueFor(long i) {
    static const std::string pattern = "cat\n\"q\"\\ \xC3\xBC\xF0\x9F\x90\xB1;";
    std::string value = std::to_string(i) + ":";
    const std::size_t length = 32 * static_cast<std::size_t>(i % 8192);
    for (std::size_t n = 0; n < length; ++n) {
        value += pattern[n % pattern.size()];
    }
    return value;
}

// The number of a value the writer produced, or -1 for anything it never wrote.
long NumberOf(const std::string& value) {
    const std::size_t colon = value.find(':');
    if (colon == std::string::npos || colon == 0) {
        return -1;
    }
    const long i = std::stol(value.substr(0, colon));
    return ValueFor(i) == value ? i : -1;
}

[[noreturn]] void RewriteUntilKilled(const fs::path& dir) {
    ::alarm(30);  // never outlive a parent that failed to kill us
    Prefs::Open(dir);
    // Resume from "b", the one written last, so that "a" never runs two ahead.
    long i = NumberOf(Prefs::GetString("b"));
    for (;;) {
        ++i;
        Prefs::SetString("a", ValueFor(i));
        Prefs::SetString("b", ValueFor(i));
    }
}

// A writer killed at random moments, 200 times: every time the store loads, undamaged, with
// values the writer wrote, in the order it wrote them.
TEST(PrefsCrash, KilledWriterAlwaysLeavesALoadableStore) {
    const TempDir dir;
    Prefs::Open(dir.Path());
    Prefs::SetString("a", ValueFor(0));
    Prefs::SetString("b", ValueFor(0));

    std::mt19937 rng(20240229);
    std::uniform_int_distribution<useconds_t> delay(0, 3000);
    long last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RewriteUntilKilled(dir.Path());
        }
        ::usleep(delay(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended on its own";

        Prefs::Open(dir.Path());
        ASSERT_FALSE(fs::exists(dir.Path() / "prefs.dat.corrupt"));
        const long a = NumberOf(Prefs::GetString("a"));
        const long b = NumberOf(Prefs::GetString("b"));
        ASSERT_GE(a, last);
        // "a" is written first, so "b" is the same value or the one before.
        ASSERT_TRUE(b == a || b == a - 1) << "a=" << a << " b=" << b;
        last = a;
    }
    Prefs::Close();
    RecordProperty("changes_completed", static_cast<int>(last));
    EXPECT_GT(last, 0) << "the writer never completed a change";
}

}  // namespace
