#include "framework/CheckConfig.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "platform/core/CharConv.h"

#include <nlohmann/json.hpp>

#include "framework/TextFormatError.h"
#include "framework/TextLoader.h"

namespace tabbyvale {
namespace {

using Json = nlohmann::ordered_json;

// Writes the tree as it goes, in the layout of a JSON dump with an indent of two: a text near
// the reader's size limit holds a million entries, too many to build a JSON tree of first.
class ConfigTreeWriter {
public:
    explicit ConfigTreeWriter(std::ostream& anOut) : pOut(anOut) {}

    void Dictionary(const DicDictionary& aDictionary, int aDepth, int anIndent) {
        if (aDictionary.Empty()) {
            pOut << "{}";
            return;
        }
        pOut << "{\n";
        bool first = true;
        for (const auto& [key, entry] : aDictionary) {
            if (!first) pOut << ",\n";
            first = false;
            pIndent(anIndent + 1);
            pScalar(Json(key));
            pOut << ": ";
            pEntry(entry.get(), aDepth + 1, anIndent + 1);
        }
        pOut << '\n';
        pIndent(anIndent);
        pOut << '}';
    }

private:
    void pEntry(const DicEntry* anEntry, int aDepth, int anIndent) {
        if (anEntry == nullptr || aDepth > TextLoader::kMaxDepth + 1) {
            pOut << "null";
            return;
        }
        pOut << "{\n";
        pIndent(anIndent + 1);
        pOut << "\"kind\": \"" << DicEntry::KindName(anEntry->type) << "\",\n";
        pIndent(anIndent + 1);
        pOut << "\"value\": ";
        switch (anEntry->type) {
            case DicEntry::EntryType::BOOL:
                pOut << (anEntry->_b ? "true" : "false");
                break;
            case DicEntry::EntryType::INT:
                pOut << std::to_string(anEntry->_i);
                break;
            case DicEntry::EntryType::FLOAT:
                pScalar(pFloatJson(anEntry->_f));
                break;
            case DicEntry::EntryType::STRING:
                pScalar(Json(anEntry->_s));
                break;
            case DicEntry::EntryType::DICT:
                if (anEntry->_d) {
                    Dictionary(*anEntry->_d, aDepth, anIndent + 1);
                } else {
                    pOut << "{}";
                }
                break;
            case DicEntry::EntryType::LIST:
                pList(anEntry->_l.get(), aDepth, anIndent + 1);
                break;
        }
        pOut << '\n';
        pIndent(anIndent);
        pOut << '}';
    }

    void pList(const std::vector<DicEntryPtr>* aList, int aDepth, int anIndent) {
        if (aList == nullptr || aList->empty()) {
            pOut << "[]";
            return;
        }
        pOut << "[\n";
        bool first = true;
        for (const DicEntryPtr& element : *aList) {
            if (!first) pOut << ",\n";
            first = false;
            pIndent(anIndent + 1);
            pEntry(element.get(), aDepth + 1, anIndent + 1);
        }
        pOut << '\n';
        pIndent(anIndent);
        pOut << ']';
    }

    static Json pFloatJson(float aValue) {
        // Non-finite numbers have no JSON form; their names do.
        if (std::isnan(aValue)) return "NaN";
        if (std::isinf(aValue)) return aValue > 0 ? "Infinity" : "-Infinity";
        // The value as the configuration text writes it, so 0.1 shows as 0.1.
        const std::string text = TextLoader::FloatText(aValue);
        double value = 0.0;
        tv::FloatFromChars(text.data(), text.data() + text.size(), value);
        return value;
    }

    // Strings are escaped, and bytes that are not UTF-8 replaced, as the JSON library does.
    void pScalar(const Json& aValue) {
        pOut << aValue.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    void pIndent(int aLevel) {
        for (int i = 0; i < aLevel; ++i) pOut << "  ";
    }

    std::ostream& pOut;
};

// The file's text, or false with the reason in anError.
bool ReadConfigFile(const std::string& aPath, std::string& aText, std::string& anError) {
    std::error_code error;
    if (std::filesystem::is_directory(aPath, error)) {
        anError = "cannot read " + aPath + ": it is a folder";
        return false;
    }
    std::ifstream in(aPath, std::ios::binary);
    if (!in) {
        anError = "cannot read " + aPath;
        return false;
    }
    // Never more than the reader would take, whatever the file holds.
    char buffer[1 << 16];
    while (aText.size() <= TextLoader::kMaxTextBytes) {
        in.read(buffer, sizeof buffer);
        aText.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        anError = "cannot read " + aPath;
        return false;
    }
    if (aText.size() > TextLoader::kMaxTextBytes) {
        const std::uintmax_t size = std::filesystem::file_size(aPath, error);
        anError = TextLoader::TooLongMessage(error ? aText.size() : static_cast<std::size_t>(size));
        return false;
    }
    return true;
}

}  // namespace

std::string ConfigTreeJson(const DicDict& aDictionary) {
    std::ostringstream out;
    ConfigTreeWriter(out).Dictionary(*aDictionary, 0, 0);
    return out.str();
}

int CheckConfigMain(const std::string& aPath, std::ostream& anOut, std::ostream& anErr) {
    std::string text;
    std::string readError;
    if (!ReadConfigFile(aPath, text, readError)) {
        anErr << readError << "\n";
        return 2;
    }
    const DicDict tree = DicEntry::NewDict();
    try {
        TextLoader::LoadText(text, tree);
    } catch (const TextFormatError& error) {
        anErr << error.what() << "\n";
        return 2;
    }
    // The text is no longer needed once read.
    std::string().swap(text);
    ConfigTreeWriter(anOut).Dictionary(*tree, 0, 0);
    anOut << "\n";
    return 0;
}
}  // namespace tabbyvale
