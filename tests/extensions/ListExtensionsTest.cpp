/*
 * Checks two ways of reordering a list: moving one element to another index, and shuffling. The
 * shuffle is run with scripted and counting generators that expose each draw, with a standard
 * engine to show that elements survive, and with the platform's global generator. That last one
 * holds shared state, so the test seeds it before each sequence it compares.
 */
#include "extensions/ListExtensions.h"
#include "extensions/RandomExtensions.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace tabbyvale;

namespace {

using List = std::vector<std::string>;

TEST(ListExtensions, MoveShiftsTheElementsBetween) {
    struct Case {
        int oldIndex, newIndex;
        List expected;
    };
    // The new index is the element's place in the result, so 0 to 3 puts "a" last. An index below
    // 0 or equal to the count leaves the list as it was.
    const List start = {"a", "b", "c", "d"};
    const Case cases[] = {
        {0, 3, {"b", "c", "d", "a"}},
        {3, 0, {"d", "a", "b", "c"}},
        {1, 2, {"a", "c", "b", "d"}},
        {2, 1, {"a", "c", "b", "d"}},
        {0, 4, start},  // newIndex == count
        {4, 0, start},  // oldIndex == count
        {-1, 2, start},
        {2, -1, start},
        {2, 2, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.oldIndex << " -> " << c.newIndex);
        List list = start;
        ListExtensions::Move(list, c.oldIndex, c.newIndex);
        EXPECT_EQ(list, c.expected);
    }
    // With no elements, index 0 already equals the count and nothing may be touched.
    List empty;
    ListExtensions::Move(empty, 0, 0);
    EXPECT_TRUE(empty.empty());
}

TEST(RandomExtensions, ShuffleDrawsFromTheTopDownAndSwaps) {
    // A generator that answers a fixed script shows the exact steps.
    std::vector<int> asked;
    // Four items need three draws; a fourth would read past the end of this script.
    const std::vector<int> answers = {0, 0, 1};
    auto scripted = [&](int n) {
        asked.push_back(n);
        return answers[asked.size() - 1];
    };
    std::array<char, 4> items = {'a', 'b', 'c', 'd'};
    RandomExtensions::Shuffle(scripted, items);
    EXPECT_EQ(asked, (std::vector<int>{4, 3, 2}));
    // k=0,n=3: d b c a; k=0,n=2: c b d a; k=1,n=1: c b d a.
    EXPECT_EQ(items, (std::array<char, 4>{'c', 'b', 'd', 'a'}));
}

TEST(RandomExtensions, ShortListsDrawNothing) {
    int draws = 0;
    auto counting = [&](int) { return ++draws, 0; };
    std::vector<int> one = {7};
    std::vector<int> none;
    RandomExtensions::Shuffle(counting, one);
    RandomExtensions::Shuffle(counting, none);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(RandomExtensions, ABadGeneratorRaisesInsteadOfWritingOutOfBounds) {
    std::vector<int> items = {1, 2, 3};
    // Valid answers run from 0 to n - 1, so n itself is the closest one that must be refused.
    EXPECT_THROW(RandomExtensions::Shuffle([](int n) { return n; }, items), std::out_of_range);
    EXPECT_THROW(RandomExtensions::Shuffle([](int) { return -1; }, items), std::out_of_range);
}

TEST(RandomExtensions, StandardEnginesKeepEveryElement) {
    // The fixed seed keeps the inequality check below from failing by chance. Sorting afterwards
    // must give back 0 to 49, which rules out lost or doubled elements.
    std::mt19937 rng(7);
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> shuffled = items;
    RandomExtensions::Shuffle(rng, shuffled);
    EXPECT_NE(shuffled, items);
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, items);
}

TEST(ListExtensions, ShuffleUsesTheEngineGeneratorSoASeedRepeats) {
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    tv::Random::InitState(42);
    ListExtensions::Shuffle(first);
    tv::Random::InitState(42);
    ListExtensions::Shuffle(second);
    EXPECT_EQ(first, second);

    // One element: unchanged, and no number drawn (the generator's next value is untouched).
    tv::Random::InitState(7);
    // Reading the next value consumes it, hence the second seeding with 7 before the shuffle.
    const int expectedNext = tv::Random::Range(0, 1000000);
    tv::Random::InitState(7);
    std::vector<std::string> one = {"only"};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    EXPECT_EQ(tv::Random::Range(0, 1000000), expectedNext);
}

}  // namespace
