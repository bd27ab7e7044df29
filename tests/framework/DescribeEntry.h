/*
 * Turns value trees into short strings, so that a test can compare a whole tree with one literal.
 * DescribeEntry picks a branch by the entry's type tag and calls itself for the values inside
 * dictionaries and lists; DescribeDictionary puts each top-level key on a line of its own.
 */
#pragma once

#include <string>

#include "framework/DicEntry.h"
#include "framework/TextLoader.h"

using namespace tabbyvale;

// A compact picture of a value tree for table-driven checks: INT 3, FLOAT 0.5,
// LIST[INT 1,INT 2], DICT{a:BOOL true}.
inline std::string DescribeEntry(const DicEntry& anEntry) {
    switch (anEntry.type) {
        case DicEntry::EntryType::BOOL:
            return std::string("BOOL ") + (anEntry._b ? "true" : "false");
        case DicEntry::EntryType::INT:
            return "INT " + std::to_string(anEntry._i);
        case DicEntry::EntryType::FLOAT:
            return "FLOAT " + TextLoader::FloatText(anEntry._f);
        case DicEntry::EntryType::STRING:
            return "STRING " + anEntry._s;
        case DicEntry::EntryType::DICT: {
            std::string text = "DICT{";
            bool first = true;
            for (const auto& [key, value] : *anEntry._d) {
                if (!first) text += ",";
                first = false;
                // Keys come out in the dictionary's own order, so a comparison with a literal
                // checks that order too.
                text += key + ":" + DescribeEntry(*value);
            }
            return text + "}";
        }
        case DicEntry::EntryType::LIST: {
            std::string text = "LIST[";
            bool first = true;
            for (const DicEntryPtr& value : *anEntry._l) {
                if (!first) text += ",";
                first = false;
                text += DescribeEntry(*value);
            }
            return text + "]";
        }
    }
    // Reached when the tag matches none of the cases, which a cast can bring about.
    return "?";
}

inline std::string DescribeDictionary(const DicDictionary& aDictionary) {
    std::string text;
    for (const auto& [key, value] : aDictionary) {
        // The break goes before each later line, so the text has no trailing newline and an empty
        // dictionary gives an empty string.
        if (!text.empty()) text += "\n";
        text += key + ": " + DescribeEntry(*value);
    }
    return text;
}
