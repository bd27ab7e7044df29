#include "framework/TextLoader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "framework/Debug.h"
#include "framework/TextFormatError.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional sign and decimal digits only, within 32 bits.
bool ParseInt(std::string_view aText, std::int32_t& anOut) {
    std::string_view digits = aText;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    const std::size_t first = !digits.empty() && digits.front() == '-' ? 1 : 0;
    if (digits.size() == first) return false;
    for (std::size_t i = first; i < digits.size(); ++i) {
        if (!IsDigit(digits[i])) return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), anOut);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Optional sign, digits with an optional "." and fraction, an optional exponent; or one of the
// symbols "NaN", "Infinity", "-Infinity". Rounded to 32 bits; past the range of a float a
// number becomes an infinity or a zero.
bool ParseFloat(std::string_view aText, float& anOut) {
    if (aText == "NaN") {
        anOut = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (aText == "Infinity" || aText == "-Infinity") {
        anOut = aText[0] == '-' ? -std::numeric_limits<float>::infinity()
                                : std::numeric_limits<float>::infinity();
        return true;
    }
    std::size_t i = 0;
    const std::size_t size = aText.size();
    bool negative = false;
    if (i < size && (aText[i] == '+' || aText[i] == '-')) {
        negative = aText[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    const std::size_t integerStart = i;
    while (i < size && IsDigit(aText[i])) ++i;
    const std::size_t integerDigits = i - integerStart;
    std::size_t fractionStart = i;
    std::size_t fractionDigits = 0;
    if (i < size && aText[i] == '.') {
        fractionStart = ++i;
        while (i < size && IsDigit(aText[i])) ++i;
        fractionDigits = i - fractionStart;
    }
    if (integerDigits + fractionDigits == 0) return false;
    long long exponent = 0;
    if (i < size && (aText[i] == 'e' || aText[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (aText[i] == '+' || aText[i] == '-')) {
            negativeExponent = aText[i] == '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < size && IsDigit(aText[i])) {
            if (exponent < 1000000000) exponent = exponent * 10 + (aText[i] - '0');
            ++i;
        }
        if (i == exponentStart) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != size) return false;

    // from_chars takes a "-" but no "+".
    const char* const first = aText.data() + (negative ? numberStart - 1 : numberStart);
    const char* const last = aText.data() + size;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Decimal magnitude of the leading significant digit decides overflow or underflow.
        long long magnitude = 0;
        std::size_t k = 0;
        while (k < integerDigits && aText[integerStart + k] == '0') ++k;
        if (k < integerDigits) {
            magnitude = static_cast<long long>(integerDigits - k - 1) + exponent;
        } else {
            std::size_t f = 0;
            while (f < fractionDigits && aText[fractionStart + f] == '0') ++f;
            magnitude = -static_cast<long long>(f + 1) + exponent;
        }
        value = magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
        anOut = negative ? -value : value;
        return true;
    }
    if (error != std::errc() || end != last) return false;
    anOut = value;
    return true;
}

}  // namespace

TextLoader::TextLoader() {
    throw std::logic_error(
        "There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}

void TextLoader::LoadText(const std::string& aTextFileData, const DicDict& aVarDic) {
    pDictionaryVar = aVarDic;
    pCurrentParseSetName.clear();
    pText = aTextFileData;
    pProgress = 0;
    pTextLength = pText.size();
    while (pProgress < pTextLength) {
        pParseLine();
    }
}

void TextLoader::pParseLine() {
    pSkipWhiteSpace();
    if (pAtEnd() || pTestForNewLine() || pTestForString("//")) {
        pSkipUntilNewLine();
        return;
    }
    if (!pCurrentParseSetName.empty()) {
        const std::string end = pCurrentParseSetName + "_End";
        if (pTestForString(end)) {
            pProgress += end.size();
            pCurrentParseSetName.clear();
        } else {
            const std::string key = pGetIdentifier();
            pSkipWhiteSpace();
            const DicDict set = pDictionaryVar->At(pCurrentParseSetName)->d();
            pParseValue(Target{set.get(), key, nullptr}, 1);
        }
        pSkipUntilNewLine();
        return;
    }
    if (pTestForStringWithinLine("_Begin")) {
        const std::string name = pGetIdentifier('_');
        pReadString("_Begin");
        pDictionaryVar->Set(name, DicEntry::New(DicEntry::NewDict()));
        pCurrentParseSetName = name;
        pSkipUntilNewLine();
        return;
    }
    // Lets a text end in one stray character without a line break.
    if (pTextLength - pProgress <= 1) {
        pProgress = pTextLength;
        return;
    }
    const std::string key = pGetIdentifier();
    pSkipWhiteSpace();
    pParseValue(Target{pDictionaryVar.get(), key, nullptr}, 1);
    pSkipUntilNewLine();
}

void TextLoader::pParseValue(const Target& aTarget, int aDepth) {
    if (pAtEnd() || pText[pProgress] != '[') {
        pStore(aTarget, pGetBaseValue());
        return;
    }
    if (aDepth > kMaxDepth) {
        pFail("Nesting deeper than " + std::to_string(kMaxDepth) + " levels at character " +
              std::to_string(pProgress));
    }
    const bool isDictionary = pProgress + 1 < pTextLength && pText[pProgress + 1] == '#';
    ++pProgress;
    if (isDictionary) {
        const DicDict dictionary = DicEntry::NewDict();
        pStore(aTarget, DicEntry::New(dictionary));
        for (;;) {
            pSkipWhiteSpace();
            pReadString("#");
            const std::string key = pGetIdentifier(':');
            pSkipWhiteSpace();
            pReadString(":");
            pSkipWhiteSpace();
            pParseValue(Target{dictionary.get(), key, nullptr}, aDepth + 1);
            pSkipWhiteSpace();
            if (pTakeCharacter() != ',') {
                --pProgress;
                break;
            }
        }
    } else {
        const DicList list = DicEntry::NewList();
        pStore(aTarget, DicEntry::New(list));
        pSkipWhiteSpace();
        if (!pAtEnd() && pText[pProgress] == ']') {
            ++pProgress;
            return;
        }
        for (;;) {
            pSkipWhiteSpace();
            if (!pAtEnd() && pText[pProgress] == '[') {
                pFail("A list holds plain values only, at character " + std::to_string(pProgress));
            }
            list->push_back(pGetBaseValue());
            pSkipWhiteSpace();
            if (pTakeCharacter() != ',') {
                --pProgress;
                break;
            }
        }
    }
    pSkipWhiteSpace();
    pReadString("]");
}

void TextLoader::pStore(const Target& aTarget, DicEntryPtr anEntry) {
    if (aTarget.list != nullptr) {
        aTarget.list->push_back(std::move(anEntry));
    } else {
        aTarget.dictionary->Set(aTarget.key, std::move(anEntry));
    }
}

DicEntryPtr TextLoader::pGetBaseValue() {
    const std::size_t start = pProgress;
    while (!pAtEnd()) {
        const char c = pText[pProgress];
        if (c == '\r') pCheckCarriageReturnAt(pProgress);
        if (c == '\r' || c == '\n' || c == ',' || c == ']') break;
        if (c == '/' && pProgress + 1 < pTextLength && pText[pProgress + 1] == '/') break;
        ++pProgress;
    }
    std::size_t end = pProgress;
    while (end > start && (pText[end - 1] == ' ' || pText[end - 1] == '\t')) --end;
    if (end == start) {
        pFail(pAtEnd() ? "Unexpected end of text at character " + std::to_string(pProgress)
                       : "Missing value at character " + std::to_string(start));
    }
    const std::string_view text(pText.data() + start, end - start);
    std::int32_t asInt = 0;
    if (ParseInt(text, asInt)) return DicEntry::New(asInt);
    float asFloat = 0.0f;
    if (ParseFloat(text, asFloat)) return DicEntry::New(asFloat);
    if (text == "true" || text == "True") return DicEntry::New(true);
    if (text == "false" || text == "False") return DicEntry::New(false);
    return DicEntry::New(std::string(text));
}

std::string TextLoader::pGetIdentifier(char aStopCharacter) {
    const std::size_t start = pProgress;
    while (!pAtEnd()) {
        const char c = pText[pProgress];
        if (c == ' ' || c == '\t' || c == ',' || (aStopCharacter != '\0' && c == aStopCharacter))
            break;
        if (c == '\r') pCheckCarriageReturnAt(pProgress);
        ++pProgress;
    }
    if (pProgress == start) {
        pFail("Failed to read identifier at character " + std::to_string(pProgress));
    }
    return pText.substr(start, pProgress - start);
}

void TextLoader::pReadString(std::string_view anExpected) {
    for (const char expected : anExpected) {
        if (pAtEnd() || pText[pProgress] != expected) {
            if (!pAtEnd()) pCheckCarriageReturnAt(pProgress);
            const std::size_t from = pProgress >= 10 ? pProgress - 10 : 0;
            const std::size_t to = std::min(pTextLength, pProgress + 10);
            pFail("Did not read " + std::string(anExpected) + " in the following " +
                  pText.substr(from, to - from));
        }
        ++pProgress;
    }
}

char TextLoader::pTakeCharacter() {
    if (pAtEnd()) {
        pFail("Unexpected end of text at character " + std::to_string(pProgress));
    }
    pCheckCarriageReturnAt(pProgress);
    return pText[pProgress++];
}

bool TextLoader::pTestForString(std::string_view aString) {
    return pTextLength - pProgress >= aString.size() &&
           std::string_view(pText).substr(pProgress, aString.size()) == aString;
}

bool TextLoader::pTestForStringWithinLine(std::string_view aString) {
    const std::string_view rest = std::string_view(pText).substr(pProgress);
    std::size_t lineEnd = rest.find_first_of("\r\n");
    if (lineEnd == std::string_view::npos) lineEnd = rest.size();
    const std::size_t comment = rest.substr(0, lineEnd).find("//");
    if (comment != std::string_view::npos) lineEnd = comment;
    return rest.substr(0, lineEnd).find(aString) != std::string_view::npos;
}

bool TextLoader::pTestForNewLine() {
    if (pAtEnd()) return false;
    const char c = pText[pProgress];
    if (c == '\r') pCheckCarriageReturnAt(pProgress);
    return c == '\n' || c == '\r';
}

void TextLoader::pSkipWhiteSpace() {
    while (!pAtEnd() && (pText[pProgress] == ' ' || pText[pProgress] == '\t')) ++pProgress;
}

void TextLoader::pSkipUntilNewLine() {
    while (!pAtEnd() && pText[pProgress] != '\r' && pText[pProgress] != '\n') ++pProgress;
    if (pAtEnd()) return;
    if (pText[pProgress] == '\r') {
        pCheckCarriageReturnAt(pProgress);
        ++pProgress;
    }
    ++pProgress;
}

void TextLoader::pCheckCarriageReturnAt(std::size_t aPosition) {
    if (pText[aPosition] == '\r' &&
        (aPosition + 1 >= pTextLength || pText[aPosition + 1] != '\n')) {
        pFail("No Line Feed (/n) after a Carriage Return (/r)");
    }
}

void TextLoader::pFail(const std::string& aMessage) {
    throw TextFormatError(aMessage);
}

std::string TextLoader::SaveText(const DicDict& aVarDic) {
    if (!aVarDic->ContainsKey("SaveList")) {
        pFail("TextLoader::saveText, no save list was given or found");
    }
    std::vector<std::string> names;
    for (const DicEntryPtr& name : *aVarDic->At("SaveList")->l()) {
        names.push_back(name->s());
    }
    return SaveText(aVarDic, names);
}

std::string TextLoader::SaveText(const DicDict& aVarDic,
                                 const std::vector<std::string>& aSaveList) {
    pSaveString.clear();
    for (const std::string& name : aSaveList) {
        const DicEntryPtr entry = aVarDic->TryGet(name);
        if (!entry) {
            Debug::LogError(
                "TextLoader::saveText, property " + name +
                " was not found in given dictionary! Saving of this property is skipped.");
            continue;
        }
        pSaveMainProp(name, *entry);
    }
    return pSaveString;
}

std::string TextLoader::FloatText(float aValue) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::general, 7);
    std::string text(buffer, error == std::errc() ? end : buffer);
    const std::size_t exponent = text.find('e');
    if (exponent != std::string::npos) text[exponent] = 'E';
    if (text.find('.') == std::string::npos) {
        // Before the exponent, so that "1E+07" becomes "1.0E+07" and still reads as a float.
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

void TextLoader::pSaveMainProp(const std::string& aName, const DicEntry& anEntry) {
    pSaveString += aName;
    pSaveString += ' ';
    pSaveProp(aName, anEntry, 1);
    pSaveString += "\r\n";
}

void TextLoader::pSaveProp(const std::string& aName, const DicEntry& anEntry, int aDepth) {
    if (anEntry.IsComplexProp() && aDepth > kMaxDepth) {
        // Deeper text could not be read back; this also stops a dictionary that holds itself.
        pFail("TextLoader::saveText, property " + aName + " is nested deeper than " +
              std::to_string(kMaxDepth) + " levels.");
    }
    static const DicDictionary noDictionary;
    static const std::vector<DicEntryPtr> noList;
    if (anEntry.type == DicEntry::EntryType::DICT) {
        pSaveDict(aName, anEntry._d ? *anEntry._d : noDictionary, aDepth);
    } else if (anEntry.type == DicEntry::EntryType::LIST) {
        pSaveList(aName, anEntry._l ? *anEntry._l : noList, aDepth);
    } else {
        pSaveBaseProp(aName, anEntry);
    }
}

void TextLoader::pSaveBaseProp(const std::string& aName, const DicEntry& anEntry) {
    switch (anEntry.type) {
        case DicEntry::EntryType::BOOL:
            pSaveString += anEntry._b ? "true" : "false";
            return;
        case DicEntry::EntryType::INT:
            pSaveString += std::to_string(anEntry._i);
            return;
        case DicEntry::EntryType::FLOAT:
            if (!std::isfinite(anEntry._f)) {
                // It would read back as another kind or not at all.
                pFail("TextLoader::saveText, property " + aName +
                      " holds a float that is not a finite number and cannot be written.");
            }
            pSaveString += FloatText(anEntry._f);
            return;
        case DicEntry::EntryType::STRING:
            pSaveString += anEntry._s;
            return;
        default:
            pFail("TextLoader::saveText, property " + aName + " has an unknown type.");
    }
}

void TextLoader::pSaveDict(const std::string& aName, const DicDictionary& aDictionary, int aDepth) {
    if (aDictionary.Empty()) {
        pFail("Attempted to write an empty dictionary, this is currently not possible.");
    }
    pSaveString += '[';
    bool first = true;
    for (const auto& [key, entry] : aDictionary) {
        if (!first) pSaveString += ',';
        first = false;
        pSaveString += '#';
        pSaveString += key;
        pSaveString += ':';
        pSaveElement(aName, entry, aDepth + 1);
    }
    pSaveString += ']';
}

void TextLoader::pSaveList(const std::string& aName, const std::vector<DicEntryPtr>& aList,
                           int aDepth) {
    pSaveString += '[';
    bool first = true;
    for (const DicEntryPtr& entry : aList) {
        if (!first) pSaveString += ',';
        first = false;
        pSaveElement(aName, entry, aDepth + 1);
    }
    pSaveString += ']';
}

void TextLoader::pSaveElement(const std::string& aName, const DicEntryPtr& anEntry, int aDepth) {
    if (!anEntry) {
        pFail("TextLoader::saveText, property " + aName + " holds an element without a value.");
    }
    pSaveProp(aName, *anEntry, aDepth);
}
