/*
 * Checks the tagged value DicEntry and the ordered dictionary DicDictionary that holds such
 * values. An entry has one kind at a time: reading it through another kind's accessor throws
 * EntryKindError, while writing through one changes nothing. Copies of an entry share a dictionary
 * or list but have their own string. The dictionary keeps insertion order and tells keys apart by
 * case, and its lookups have to stay right through replacement, removal, growth and clearing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/DicDictionary.h"
#include "framework/DicEntry.h"
#include "framework/EntryKindError.h"
#include "framework/KeyNotFoundError.h"

using namespace tabbyvale;

namespace {

// Runs the read and hands back the message of the EntryKindError it throws, so that success and
// failure can be compared as plain strings. Other exceptions pass through and fail the test.
std::string ErrorOfRead(const std::function<void()>& aRead) {
    try {
        aRead();
    } catch (const EntryKindError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DicEntry, EachAccessorReadsOnlyItsOwnKind) {
    // The literal "text" would rather convert to bool than to std::string, so its row also proves
    // that a C string is stored as text and not as true.
    const DicEntry entries[] = {DicEntry(true),
                                DicEntry(7),
                                DicEntry(0.5f),
                                DicEntry("text"),
                                DicEntry(DicEntry::NewDict()),
                                DicEntry(DicEntry::NewList())};
    const std::pair<std::function<void(const DicEntry&)>, std::string> accessors[] = {
        {[](const DicEntry& e) { (void)e.b(); }, "Got uninitialized boolean"},
        {[](const DicEntry& e) { (void)e.i(); }, "Got uninitialized int"},
        {[](const DicEntry& e) { (void)e.f(); }, "Got uninitialized float"},
        {[](const DicEntry& e) { (void)e.s(); }, "Got uninitialized string"},
        {[](const DicEntry& e) { (void)e.d(); }, "Got uninitialized dictionary"},
        {[](const DicEntry& e) { (void)e.l(); }, "Got uninitialized list"},
    };
    // Both tables list the kinds in the same order, so accessor n fits entry n and the other 30 of
    // the 36 pairs must throw. The message names the kind asked for, not the kind stored.
    for (std::size_t kind = 0; kind < std::size(entries); ++kind) {
        for (std::size_t accessor = 0; accessor < std::size(accessors); ++accessor) {
            const std::string expected = kind == accessor ? "no error" : accessors[accessor].second;
            EXPECT_EQ(ErrorOfRead([&] { accessors[accessor].first(entries[kind]); }), expected)
                << "kind " << kind << " accessor " << accessor;
        }
        // Places 4 and 5 are the dictionary and the list; reordering the table would break this
        // comparison.
        EXPECT_EQ(entries[kind].IsComplexProp(), kind >= 4);
    }
}

TEST(DicEntry, CopiesShareTheirContainers) {
    const DicEntry dictionary(DicEntry::NewDict());
    const DicEntry dictionaryCopy(dictionary);
    // The copy is const, yet its dictionary can be changed: the entry holds a pointer, and
    // constness stops there.
    dictionaryCopy.d()->Set("added", DicEntry::New(1));
    EXPECT_TRUE(dictionary.d()->ContainsKey("added"));

    DicEntry list(DicEntry::NewList());
    // Starts as an int, so the assignment has to replace the kind as well as the container.
    DicEntry listCopy(7);
    listCopy = list;
    listCopy.l()->push_back(DicEntry::New(2));
    EXPECT_EQ(list.l()->size(), 1u);
    EXPECT_EQ(listCopy.type, DicEntry::EntryType::LIST);

    DicEntry text("a");
    const DicEntry textCopy(text);
    text.s("b");
    EXPECT_EQ(textCopy.s(), "a");
}

TEST(DicEntry, CopyingABrokenEntryFails) {
    DicEntry broken(1);
    // The tag is a public field, so a value without a matching case can be forced in; the copy
    // must throw instead of passing on an entry of no known kind.
    broken.type = static_cast<DicEntry::EntryType>(0);
    EXPECT_EQ(ErrorOfRead([&] { DicEntry copy(broken); }), "Copy constructor: unknown type");
}

TEST(DicEntry, WritingThroughTheWrongAccessorKeepsKindAndValue) {
    DicEntry entry(3);
    // A write of the wrong kind is silent, unlike a read: neither call throws, and the int 3
    // stays.
    entry.f(9.5f);
    entry.s("x");
    EXPECT_EQ(entry.type, DicEntry::EntryType::INT);
    EXPECT_EQ(entry.i(), 3);
    entry.i(4);
    EXPECT_EQ(entry.i(), 4);
}

TEST(DicDictionary, KeepsInsertionOrderAndPlaces) {
    DicDictionary dictionary;
    for (const char* key : {"zeta", "alpha", "Alpha", "mid"})
        dictionary.Set(key, DicEntry::New(key));
    // Replacing "alpha" keeps its place, while "zeta", removed and set again, moves from first to
    // last. "Alpha" is a separate key throughout.
    dictionary.Set("alpha", DicEntry::New(2));
    EXPECT_TRUE(dictionary.Remove("zeta"));
    EXPECT_FALSE(dictionary.Remove("zeta"));
    dictionary.Set("zeta", DicEntry::New(3));

    std::string order;
    for (const auto& [key, value] : dictionary) order += key + " ";
    EXPECT_EQ(order, "alpha Alpha mid zeta ");
    EXPECT_EQ(dictionary.At("alpha")->i(), 2);
    EXPECT_EQ(dictionary["Alpha"]->s(), "Alpha");
    EXPECT_EQ(dictionary.At("mid")->s(), "mid");
    EXPECT_EQ(dictionary.TryGet("ALPHA"), nullptr);
    EXPECT_EQ(dictionary.Count(), 4u);
}

TEST(DicDictionary, ManyKeysKeepOrderAndPlacesThroughRemovalsAndGrowth) {
    // Past a handful of keys the dictionary indexes them; the index must follow every change.
    for (const std::size_t reserved : {std::size_t{0}, std::size_t{3}, std::size_t{1000}}) {
        DicDictionary dictionary;
        dictionary.Reserve(reserved);
        std::vector<std::string> expected;
        for (int i = 0; i < 300; ++i) {
            const std::string key = "k" + std::to_string(i);
            dictionary.Set(key, DicEntry::New(i));
            expected.push_back(key);
        }
        // Replacing keeps the place; removing every third key moves the later ones down.
        for (int i = 0; i < 300; i += 5) dictionary.Set("k" + std::to_string(i), DicEntry::New(-i));
        for (int i = 0; i < 300; i += 3) {
            EXPECT_TRUE(dictionary.Remove("k" + std::to_string(i)));
            // The plain vector goes through the same steps as the dictionary and serves as the
            // reference for both order and content.
            std::erase(expected, "k" + std::to_string(i));
        }
        // Down to a few keys and up again.
        for (int i = 1; i < 290; ++i) {
            // Multiples of three went in the loop above. After this one 7 keys are left, k290 to
            // k299 without k291, k294 and k297, and the next loop brings the count to 27.
            if (i % 3 != 0) {
                dictionary.Remove("k" + std::to_string(i));
                std::erase(expected, "k" + std::to_string(i));
            }
        }
        for (int i = 300; i < 320; ++i) {
            dictionary.Set("k" + std::to_string(i), DicEntry::New(i));
            expected.push_back("k" + std::to_string(i));
        }

        std::vector<std::string> order;
        for (const auto& [key, value] : dictionary) order.push_back(key);
        EXPECT_EQ(order, expected) << "reserved " << reserved;
        for (int i = 0; i < 320; ++i) {
            const std::string key = "k" + std::to_string(i);
            const bool kept = std::find(expected.begin(), expected.end(), key) != expected.end();
            ASSERT_EQ(dictionary.ContainsKey(key), kept) << key;
            if (kept) {
                // The sign is dropped because multiples of five hold their negated number; a
                // lookup that landed on a neighbour would still show a different number.
                EXPECT_EQ(std::abs(dictionary.At(key)->i()), i) << key;
            }
        }
        // 295 is a multiple of five but not of three and lies past the last removal loop, so it
        // survives with its replaced value.
        EXPECT_EQ(dictionary.At("k295")->i(), -295);
        EXPECT_EQ(dictionary.TryGet("K10"), nullptr);
        // Clearing has to empty the index too, or the old k310 would still be found, or the new
        // one would not count as the first key.
        dictionary.Clear();
        EXPECT_FALSE(dictionary.ContainsKey("k310"));
        dictionary.Set("k310", DicEntry::New(1));
        EXPECT_EQ(dictionary.Count(), 1u);
    }
}

TEST(DicDictionary, AMissingKeyIsALookupError) {
    DicDictionary dictionary;
    try {
        (void)dictionary.At("Missing");
        // Without this line a lookup that threw nothing would pass, since the checks sit in the
        // handler.
        FAIL() << "found a missing key";
    } catch (const KeyNotFoundError& error) {
        EXPECT_EQ(error.key, "Missing");
        EXPECT_STREQ(error.what(), "The given key 'Missing' was not present in the dictionary.");
    }
}

}  // namespace
