#include "framework/CheckConfig.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"

namespace {

using Json = nlohmann::ordered_json;

Json EntryJson(const DicEntry& anEntry, int aDepth);

Json DictionaryJson(const DicDictionary& aDictionary, int aDepth) {
    Json object = Json::object();
    for (const auto& [key, entry] : aDictionary) {
        object[key] = entry ? EntryJson(*entry, aDepth + 1) : Json();
    }
    return object;
}

Json FloatJson(float aValue) {
    // Non-finite numbers have no JSON form; their names do.
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue > 0 ? "Infinity" : "-Infinity";
    // The value as the configuration text writes it, so 0.1 shows as 0.1.
    const std::string text = TextLoader::FloatText(aValue);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Json EntryJson(const DicEntry& anEntry, int aDepth) {
    if (aDepth > TextLoader::kMaxDepth + 1) {
        return Json();
    }
    switch (anEntry.type) {
        case DicEntry::EntryType::BOOL:
            return {{"kind", "BOOL"}, {"value", anEntry._b}};
        case DicEntry::EntryType::INT:
            return {{"kind", "INT"}, {"value", anEntry._i}};
        case DicEntry::EntryType::FLOAT:
            return {{"kind", "FLOAT"}, {"value", FloatJson(anEntry._f)}};
        case DicEntry::EntryType::STRING:
            return {{"kind", "STRING"}, {"value", anEntry._s}};
        case DicEntry::EntryType::DICT:
            return {{"kind", "DICT"},
                    {"value", anEntry._d ? DictionaryJson(*anEntry._d, aDepth) : Json::object()}};
        case DicEntry::EntryType::LIST: {
            Json elements = Json::array();
            if (anEntry._l) {
                for (const DicEntryPtr& element : *anEntry._l) {
                    elements.push_back(element ? EntryJson(*element, aDepth + 1) : Json());
                }
            }
            return {{"kind", "LIST"}, {"value", elements}};
        }
    }
    return Json();
}

}  // namespace

std::string ConfigTreeJson(const DicDict& aDictionary) {
    return DictionaryJson(*aDictionary, 0).dump(2, ' ', false, Json::error_handler_t::replace);
}

int CheckConfigMain(const std::string& aPath, std::ostream& anOut, std::ostream& anErr) {
    std::ifstream in(aPath, std::ios::binary);
    if (!in) {
        anErr << "cannot read " << aPath << "\n";
        return 2;
    }
    // A folder opens but fails on the first read, by throwing out of the iterator.
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        in.setstate(std::ios::badbit);
    }
    if (in.bad()) {
        anErr << "cannot read " << aPath << "\n";
        return 2;
    }
    const DicDict tree = DicEntry::NewDict();
    try {
        TextLoader::LoadText(text, tree);
    } catch (const TextFormatError& error) {
        anErr << error.what() << "\n";
        return 2;
    }
    anOut << ConfigTreeJson(tree) << "\n";
    return 0;
}
