/*
 * Turns configuration text into a tree of DicEntry values and writes such a tree back as text.
 * Loading moves one static cursor, pProgress, over a view of the caller's text: LoadText repeats
 * pParseLine, which tells comments, set borders and keyed values apart, and pParseValue calls
 * itself for nested dictionaries. Saving appends to the static pSaveString: each named property
 * goes through pSaveProp, which chooses by type and comes back through pSaveElement for nested
 * values. Both directions count depth the same way against kMaxDepth. Format errors leave as
 * TextFormatError, with the line number when a place in the text is known.
 */
#include "framework/TextLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/CharConv.h"

#include <fast_float/fast_float.h>

#include "framework/Debug.h"
#include "framework/TextFormatError.h"

namespace tabbyvale {
namespace {

// Independent of the locale and, unlike std::isdigit, defined for a negative char, which bytes of
// UTF-8 text can be.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Optional sign and decimal digits only, within 32 bits.
bool ParseInt(std::string_view aText, std::int32_t& anOut) {
    const bool plus = !aText.empty() && aText.front() == '+';
    const std::size_t first = !aText.empty() && (plus || aText.front() == '-') ? 1 : 0;
    // Refuses the empty text (0 == 0) and a lone sign (1 == 1).
    if (aText.size() == first) return false;
    // Checked by hand because the plus is skipped below: without this "+-5" would reach from_chars
    // as "-5" and pass.
    for (std::size_t i = first; i < aText.size(); ++i) {
        if (!IsDigit(aText[i])) return false;
    }
    // from_chars takes a "-" but no "+".
    const char* const begin = aText.data() + (plus ? 1 : 0);
    const char* const last = aText.data() + aText.size();
    // A number past 32 bits fails here although it is all digits. "2147483648" gives a range
    // error, and pGetBaseValue then goes on to ParseFloat, which takes it.
    const auto [end, error] = std::from_chars(begin, last, anOut);
    return error == std::errc() && end == last;
}

// Optional sign, digits with an optional "." and fraction, an optional exponent; or one of the
// symbols "NaN", "Infinity", "-Infinity". Rounded to 32 bits; past the range of a float a
// number becomes an infinity or a zero.
bool ParseFloat(std::string_view aText, float& anOut) {
    // The symbols are compared exactly, so "nan" or "inf" stay ordinary text. The shape check
    // below keeps those spellings from the parser, which would accept them.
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
    const bool plus = i < size && aText[i] == '+';
    if (i < size && (plus || aText[i] == '-')) ++i;
    const std::size_t integerStart = i;
    while (i < size && IsDigit(aText[i])) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass with one digit
    // each, while "." and "-." are refused with none.
    std::size_t digits = i - integerStart;
    if (i < size && aText[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < size && IsDigit(aText[i])) ++i;
        digits += i - fractionStart;
    }
    if (digits == 0) return false;
    if (i < size && (aText[i] == 'e' || aText[i] == 'E')) {
        ++i;
        if (i < size && (aText[i] == '+' || aText[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < size && IsDigit(aText[i])) ++i;
        // An exponent needs at least one digit: "1e" and "1e+" are no numbers and end up as
        // strings.
        if (i == exponentStart) return false;
    }
    if (i != size) return false;

    // The parser takes a "-" but no "+", and rounds exactly; out of range it gives the
    // infinity or the zero of the number's sign.
    const char* const first = aText.data() + (plus ? 1 : 0);
    const char* const last = aText.data() + size;
    // Parsed into a local first, so that a refused text leaves anOut as it was.
    float value = 0.0f;
    const auto [end, error] = fast_float::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    anOut = value;
    return true;
}

// The length of the UTF-8 sequence that starts at aPosition, or 0 when the bytes there are not
// one (a stray byte counts as one character of its own).
std::size_t Utf8SequenceLength(std::string_view aText, std::size_t aPosition) {
    // Past the end a byte reads as 0, which is no continuation byte. A sequence cut off by the end
    // of the text therefore gives length 0 without reading outside the view.
    const auto byte = [&](std::size_t anOffset) -> unsigned {
        return aPosition + anOffset < aText.size()
                   ? static_cast<unsigned char>(aText[aPosition + anOffset])
                   : 0u;
    };
    const auto continuation = [&](std::size_t anOffset, unsigned aLow = 0x80,
                                  unsigned aHigh = 0xbf) {
        const unsigned b = byte(anOffset);
        return b >= aLow && b <= aHigh;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    // The leads 0xc0 and 0xc1 are left out: they could only spell ASCII characters in two bytes,
    // which UTF-8 forbids.
    if (lead >= 0xc2 && lead <= 0xdf) return continuation(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // After 0xe0 a second byte below 0xa0 would be an overlong form of a shorter character;
        // after 0xed one above 0x9f would be a surrogate, U+D800 to U+DFFF.
        const unsigned low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned high = lead == 0xed ? 0x9f : 0xbf;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // The same for four bytes: 0xf0 needs at least 0x90 to rule out overlong forms, and 0xf4
        // at most 0x8f to stay within U+10FFFF.
        const unsigned low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xf4 ? 0x8f : 0xbf;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// Moves at least one byte even where the sequence length is 0, so the loops that step through a
// text with this always advance.
std::size_t Utf8CharacterEnd(std::string_view aText, std::size_t aPosition) {
    return aPosition + std::max<std::size_t>(1, Utf8SequenceLength(aText, aPosition));
}

// The characters from aFrom to aTo, each byte that is no part of a character given as U+FFFD,
// so that the message stays valid UTF-8 whatever the text holds.
std::string ValidUtf8Text(std::string_view aText, std::size_t aFrom, std::size_t aTo) {
    std::string out;
    for (std::size_t i = aFrom; i < aTo;) {
        const std::size_t length = Utf8SequenceLength(aText, i);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            ++i;
        } else {
            out.append(aText.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The 10 characters before aPosition and the 10 from it on, clipped to the text.
std::string ErrorExcerpt(std::string_view aText, std::size_t aPosition) {
    // The starts of the last ten characters are kept in a ring, so one forward pass is enough;
    // UTF-8 with stray bytes is awkward to walk backwards.
    constexpr std::size_t kSide = 10;
    std::size_t starts[kSide] = {};
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < aPosition) {
        const std::size_t next = Utf8CharacterEnd(aText, at);
        // A position inside a character stops the walk at that character's start, so the excerpt
        // never begins or ends in the middle of one.
        if (next > aPosition) break;
        starts[count % kSide] = at;
        ++count;
        at = next;
    }
    // Once the ring is full, the next slot to be written holds the oldest start. With 12 ASCII
    // characters before the position, slots 0 and 1 were overwritten by 10 and 11, so slot 12 % 10
    // = 2 holds 2, and characters 2 to 11 are shown.
    const std::size_t from = count >= kSide ? starts[count % kSide] : 0;
    std::size_t to = at;
    for (std::size_t k = 0; k < kSide && to < aText.size(); ++k) to = Utf8CharacterEnd(aText, to);
    return ValidUtf8Text(aText, from, std::min(to, aText.size()));
}

// Characters that end a base value, "/" only as the start of "//".
struct BaseValueStops {
    // Indexed by the byte as unsigned char; a plain char could be negative for bytes from 0x80 on.
    bool stop[256] = {};
    constexpr BaseValueStops() {
        for (const char c : {'\r', '\n', ',', ']', '/'}) stop[static_cast<unsigned char>(c)] = true;
    }
};
constexpr BaseValueStops kBaseValueStops;

}  // namespace

// Throws a logic_error, not a TextFormatError, so code that handles bad texts does not swallow
// this misuse.
TextLoader::TextLoader() {
    throw std::logic_error(
        "There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}

// The shift by 20 turns bytes into MiB: 4194304 becomes 4.
std::string TextLoader::TooLongMessage(std::size_t aSize) {
    return "The text is " + std::to_string(aSize) + " bytes long, more than the " +
           std::to_string(kMaxTextBytes) + " bytes (" + std::to_string(kMaxTextBytes >> 20) +
           " MiB) a configuration text may hold";
}

void TextLoader::LoadText(const std::string& aTextFileData, const DicDict& aVarDic) {
    // Checked before any state or the dictionary is touched, so a refused text adds nothing. The
    // error names no line, and its line() is 0.
    if (aTextFileData.size() > kMaxTextBytes) {
        throw TextFormatError(TooLongMessage(aTextFileData.size()));
    }
    pDictionaryVar = aVarDic;
    // Forget below does not clear the name, so a load that threw or ended inside an open set
    // leaves it behind. Kept, it would make the first line here part of that set, with no
    // dictionary to store into.
    pCurrentParseSetName.clear();
    pCurrentSet = nullptr;
    pText = aTextFileData;
    pProgress = 0;
    pTextLength = pText.size();
    // Room for every key at once: at most one a line, and a key line takes several characters
    // (the cap keeps a text of empty lines from reserving much).
    const std::size_t lines =
        static_cast<std::size_t>(std::count(pText.begin(), pText.end(), '\n'));
    // The smaller bound wins. Two line breaks in 40 bytes give min(3, 6) = 3 extra places; 1000
    // bare line breaks give min(1001, 126) = 126.
    aVarDic->Reserve(aVarDic->Count() + std::min(lines + 1, pTextLength / 8 + 1));
    // The view must not outlive the caller's text, nor the tree be kept alive once the caller
    // lets it go.
    struct Forget {
        // A destructor, so that it also runs when a line below throws.
        ~Forget() {
            pText = {};
            pCurrentSet = nullptr;
            pDictionaryVar.reset();
        }
    } forget;
    // Each call steps past a line break, reaches the end or throws, so the loop cannot stand
    // still.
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
        const std::size_t nameLength = pCurrentParseSetName.size();
        // The "_End" is looked up only after the name has matched, so the start of that substr is
        // at most the text's length and cannot throw.
        if (pTestForString(pCurrentParseSetName) &&
            pText.substr(pProgress + nameLength, 4) == "_End") {
            pProgress += nameLength + 4;
            pCurrentParseSetName.clear();
            pCurrentSet = nullptr;
        } else {
            // Inside a set every other line is a key with its value. The test for "_Begin" comes
            // after this branch returns, so sets do not nest.
            const std::string_view key = pGetIdentifier();
            pSkipWhiteSpace();
            pParseValue(Target{pCurrentSet, key, nullptr}, 1);
        }
        pSkipUntilNewLine();
        return;
    }
    if (pTestForStringWithinLine("_Begin")) {
        // A set name ends at its first "_" and "_Begin" must follow at once, so it can hold no
        // underscore itself: "My_Set_Begin" yields "My" and then fails in pReadString.
        const std::string_view name = pGetIdentifier('_');
        pReadString("_Begin");
        DicDict set = DicEntry::NewDict();
        // Taken before the move; from then on the tree owns the dictionary. The pointer stays good
        // while the set is open, because its lines are stored into the set and none can replace
        // the set's own entry.
        pCurrentSet = set.get();
        pDictionaryVar->Set(name, DicEntry::New(std::move(set)));
        pCurrentParseSetName = name;
        pSkipUntilNewLine();
        return;
    }
    // Lets a text end in one stray character without a line break.
    if (pTextLength - pProgress <= 1) {
        pProgress = pTextLength;
        return;
    }
    const std::string_view key = pGetIdentifier();
    pSkipWhiteSpace();
    // Depth 1 is the value of a key at the top or in a set; each dictionary level inside it adds
    // one.
    pParseValue(Target{pDictionaryVar.get(), key, nullptr}, 1);
    pSkipUntilNewLine();
}

void TextLoader::pParseValue(const Target& aTarget, int aDepth) {
    // Without a bracket, or with nothing left, the value is a plain one; pGetBaseValue raises the
    // error for a text that ends here.
    if (pAtEnd() || pText[pProgress] != '[') {
        pStore(aTarget, pGetBaseValue());
        return;
    }
    // Bounds the recursion, and so the stack, for any text. A value in 64 nested brackets still
    // loads; the 65th opening bracket fails.
    if (aDepth > kMaxDepth) {
        pFailAt("Nesting deeper than " + std::to_string(kMaxDepth) + " levels at character " +
                    std::to_string(pCharacterAt(pProgress)),
                pProgress);
    }
    // Only a "#" directly after the bracket makes a dictionary: "[#a:1]" is one, but "[ #a:1]" is
    // a list with the string "#a:1".
    const bool isDictionary = pProgress + 1 < pTextLength && pText[pProgress + 1] == '#';
    // Has to come before pCountElements, which counts from the cursor and would take this bracket
    // for a nested one.
    ++pProgress;
    if (isDictionary) {
        DicDict dictionary = DicEntry::NewDict();
        DicDictionary* const into = dictionary.get();
        into->Reserve(pCountElements());
        // Stored before it is filled, so the elements read before an error stay in the tree. The
        // tree now owns the dictionary, and the pointer into it remains usable.
        pStore(aTarget, DicEntry::New(std::move(dictionary)));
        for (;;) {
            pSkipWhiteSpace();
            pReadString("#");
            const std::string_view key = pGetIdentifier(':');
            pSkipWhiteSpace();
            pReadString(":");
            pSkipWhiteSpace();
            pParseValue(Target{into, key, nullptr}, aDepth + 1);
            pSkipWhiteSpace();
            // A character other than the comma is given back, so that the pReadString at the end
            // checks it as the closing bracket and reports it if it is not one.
            if (pTakeCharacter() != ',') {
                --pProgress;
                break;
            }
        }
    } else {
        DicList list = DicEntry::NewList();
        std::vector<DicEntryPtr>& into = *list;
        pStore(aTarget, DicEntry::New(std::move(list)));
        pSkipWhiteSpace();
        // Only a list can be empty. A dictionary is recognised by its "#", after which a key must
        // follow.
        if (!pAtEnd() && pText[pProgress] == ']') {
            ++pProgress;
            return;
        }
        into.reserve(pCountElements());
        for (;;) {
            pSkipWhiteSpace();
            // Without this test "[a,[b]]" would give the string "[b" as its second element, since
            // a plain value may contain an opening bracket.
            if (!pAtEnd() && pText[pProgress] == '[') {
                pFailAt("A list holds plain values only, at character " +
                            std::to_string(pCharacterAt(pProgress)),
                        pProgress);
            }
            into.push_back(pGetBaseValue());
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

std::size_t TextLoader::pCountElements() {
    // A value ends on its own line: one more than the commas outside nested brackets before
    // the closing one is at most the number of elements, so the container never grows again.
    std::size_t commas = 0;
    // Starts at 0 just inside the container. For "#a:1, #b:[2,3]]" the first comma counts, the one
    // in the inner list does not, and the last bracket takes the depth to -1 and ends the scan: 1
    // + 1 = 2 elements.
    int depth = 0;
    for (std::size_t i = pProgress; i < pTextLength; ++i) {
        const char c = pText[i];
        if (c == '\n' || c == '\r') break;
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (--depth < 0) break;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
    }
    // Only used to reserve room. Reading does not depend on it, so a count that is too high costs
    // memory and nothing else.
    return commas + 1;
}

void TextLoader::pStore(const Target& aTarget, DicEntryPtr anEntry) {
    if (aTarget.list != nullptr) {
        aTarget.list->push_back(std::move(anEntry));
    } else {
        aTarget.dictionary->Set(aTarget.key, std::move(anEntry));
    }
}

// Reads up to a stop character and leaves the cursor on it for the caller. A plain value therefore
// cannot contain a comma, a closing bracket, a line break or "//", while "a/b" is read whole
// because its slash stands alone.
DicEntryPtr TextLoader::pGetBaseValue() {
    const std::size_t start = pProgress;
    const char* const text = pText.data();
    while (!pAtEnd()) {
        const char c = text[pProgress];
        if (kBaseValueStops.stop[static_cast<unsigned char>(c)]) {
            if (c == '\r') pCheckCarriageReturnAt(pProgress);
            if (c != '/' || (pProgress + 1 < pTextLength && text[pProgress + 1] == '/')) break;
        }
        ++pProgress;
    }
    // Blanks before a stop or a comment do not belong to the value: "5 // note" gives "5". Blanks
    // in front were skipped by the callers.
    std::size_t end = pProgress;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    // An empty value is an error, not an empty string: "[1,]" fails at the closing bracket.
    if (end == start) {
        if (pAtEnd()) {
            pFailAt(
                "Unexpected end of text at character " + std::to_string(pCharacterAt(pProgress)),
                pProgress);
        }
        pFailAt("Missing value at character " + std::to_string(pCharacterAt(start)), start);
    }
    const std::string_view value(text + start, end - start);
    // Only these first characters can begin a number or one of the words; the order of the
    // kinds is whole number, float, then the words.
    const char first = value.front();
    if (IsDigit(first) || first == '+' || first == '-' || first == '.' || first == 'N' ||
        first == 'I') {
        std::int32_t asInt = 0;
        // Comes before the float because ParseFloat would take "5" too, and a whole number would
        // then never be stored as an INT.
        if (ParseInt(value, asInt)) return DicEntry::New(asInt);
        float asFloat = 0.0f;
        if (ParseFloat(value, asFloat)) return DicEntry::New(asFloat);
    } else if (first == 't' || first == 'T' || first == 'f' || first == 'F') {
        // Just these spellings are truth values; "TRUE" stays a string.
        if (value == "true" || value == "True") return DicEntry::New(true);
        if (value == "false" || value == "False") return DicEntry::New(false);
    }
    // What fits no other kind is text, including near misses such as "-" or "1.5x". There are no
    // quotes in the format; a quote mark becomes part of the string.
    return DicEntry::New(std::string(value));
}

// The default '\0' means that no further character ends the identifier besides blank, tab and
// comma. The stop character stays unread, so callers consume it with pReadString.
std::string_view TextLoader::pGetIdentifier(char aStopCharacter) {
    const std::size_t start = pProgress;
    while (!pAtEnd()) {
        const char c = pText[pProgress];
        if (c == ' ' || c == '\t' || c == ',' || (aStopCharacter != '\0' && c == aStopCharacter))
            break;
        if (c == '\r') pCheckCarriageReturnAt(pProgress);
        ++pProgress;
    }
    // Refuses an empty key, as in "[#:1]", where the stop character comes first.
    if (pProgress == start) {
        pFailAt("Failed to read identifier at character " + std::to_string(pCharacterAt(pProgress)),
                pProgress);
    }
    // Not a copy but a view into the caller's text, good for as long as the load runs; LoadText
    // drops pText afterwards.
    return pText.substr(start, pProgress - start);
}

// Advances character by character, so the message points at the first one that differs: for
// "_Begin" against "_Bag" that is the "a".
void TextLoader::pReadString(std::string_view anExpected) {
    for (const char expected : anExpected) {
        if (pAtEnd() || pText[pProgress] != expected) {
            // Gives a lone carriage return its own, clearer message before the general one.
            if (!pAtEnd()) pCheckCarriageReturnAt(pProgress);
            pFailAt("Did not read " + std::string(anExpected) + " in the following " +
                        ErrorExcerpt(pText, pProgress),
                    pProgress);
        }
        ++pProgress;
    }
}

// Throws at the end instead of returning a marker, so a caller that steps back by one always
// undoes a real step.
char TextLoader::pTakeCharacter() {
    if (pAtEnd()) {
        pFailAt("Unexpected end of text at character " + std::to_string(pCharacterAt(pProgress)),
                pProgress);
    }
    pCheckCarriageReturnAt(pProgress);
    return pText[pProgress++];
}

// Looks without moving the cursor. Near the end the substr is shorter than aString and so unequal;
// it does not throw, because the cursor never passes the text's length.
bool TextLoader::pTestForString(std::string_view aString) {
    return pText.substr(pProgress, aString.size()) == aString;
}

// aString must not be empty, since its first character is used to skip most positions cheaply.
bool TextLoader::pTestForStringWithinLine(std::string_view aString) {
    // The line is cut at its break or at a "//"; neither can be part of aString.
    for (std::size_t i = pProgress; i < pTextLength; ++i) {
        const char c = pText[i];
        if (c == '\r' || c == '\n') return false;
        if (c == '/' && i + 1 < pTextLength && pText[i + 1] == '/') return false;
        if (c == aString.front() && pText.substr(i, aString.size()) == aString) return true;
    }
    return false;
}

// A carriage return counts as a break only together with its line feed; alone it throws.
bool TextLoader::pTestForNewLine() {
    if (pAtEnd()) return false;
    const char c = pText[pProgress];
    if (c == '\r') pCheckCarriageReturnAt(pProgress);
    return c == '\n' || c == '\r';
}

// Line breaks are not skipped here, which is what holds a bracketed value to one line.
void TextLoader::pSkipWhiteSpace() {
    while (!pAtEnd() && (pText[pProgress] == ' ' || pText[pProgress] == '\t')) ++pProgress;
}

// Drops the rest of the line unread, which also covers a comment behind a value, and steps over
// the break: two characters for "\r\n", one for "\n". The last line may lack one.
void TextLoader::pSkipUntilNewLine() {
    while (!pAtEnd() && pText[pProgress] != '\r' && pText[pProgress] != '\n') ++pProgress;
    if (pAtEnd()) return;
    if (pText[pProgress] == '\r') {
        pCheckCarriageReturnAt(pProgress);
        ++pProgress;
    }
    ++pProgress;
}

// aPosition must lie inside the text. Any character other than a carriage return passes.
void TextLoader::pCheckCarriageReturnAt(std::size_t aPosition) {
    if (pText[aPosition] == '\r' &&
        (aPosition + 1 >= pTextLength || pText[aPosition + 1] != '\n')) {
        pFailAt("No Line Feed (/n) after a Carriage Return (/r)", aPosition);
    }
}

// Walks from the start of the text each time, which is acceptable because it runs only while an
// error message is built. In "é5" the "5" is at byte 2 but at character 1.
std::size_t TextLoader::pCharacterAt(std::size_t aPosition) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < aPosition; ++count) {
        const std::size_t next = Utf8CharacterEnd(pText, at);
        if (next > aPosition) break;
        at = next;
    }
    return count;
}

// For errors that belong to no line of a text: line() gives 0.
void TextLoader::pFail(const std::string& aMessage) {
    throw TextFormatError(aMessage);
}

void TextLoader::pFailAt(const std::string& aMessage, std::size_t aPosition) {
    const std::size_t upTo = std::min(aPosition, pText.size());
    const auto breaks =
        std::count(pText.begin(), pText.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
    throw TextFormatError(aMessage, static_cast<std::size_t>(breaks) + 1);
}

std::string TextLoader::SaveText(const DicDict& aVarDic) {
    if (!aVarDic->ContainsKey("SaveList")) {
        pFail("TextLoader::saveText, no save list was given or found");
    }
    std::vector<std::string> names;
    // The list only supplies names; it is written itself only if it names "SaveList" as well.
    for (const DicEntryPtr& name : *aVarDic->At("SaveList")->l()) {
        names.push_back(name->s());
    }
    return SaveText(aVarDic, names);
}

std::string TextLoader::SaveText(const DicDict& aVarDic,
                                 const std::vector<std::string>& aSaveList) {
    // A save that threw leaves its partial text here, so each one starts by clearing it.
    pSaveString.clear();
    for (const std::string& name : aSaveList) {
        const DicEntryPtr entry = aVarDic->TryGet(name);
        // A missing key is logged and left out instead of thrown, so the other properties are
        // still written.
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
    const auto [end, error] = tv::FloatToCharsGeneral(buffer, buffer + sizeof buffer, aValue, 7);
    std::string text(buffer, error == std::errc() ? end : buffer);
    const std::size_t exponent = text.find('e');
    if (exponent != std::string::npos) text[exponent] = 'E';
    // A value of 5 gives "5", which would read back as an INT. With ".0" it stays a FLOAT, and
    // UserData's comparison of kinds accepts it.
    if (text.find('.') == std::string::npos) {
        // Before the exponent, so that "1E+07" becomes "1.0E+07" and still reads as a float.
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

// The blank is what ends the key on reading. Dictionaries are always written in brackets, so a set
// loaded from "_Begin" and "_End" lines comes out as "[#...]".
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
    // Stand in for a null pointer in the entry: a list without one is written as "[]", a
    // dictionary without one is refused by pSaveDict as empty.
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
    // Empty brackets would read back as an empty list, since only the "#" marks a dictionary.
    if (aDictionary.Empty()) {
        pFail("Attempted to write an empty dictionary, this is currently not possible.");
    }
    pSaveString += '[';
    // The comma goes before every element but the first, which gives "[#a:1,#b:2.5]" with none
    // left at the end.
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
    // Nothing to refuse here when the list is empty: "[]" reads back as an empty list.
    pSaveString += '[';
    bool first = true;
    for (const DicEntryPtr& entry : aList) {
        if (!first) pSaveString += ',';
        first = false;
        pSaveElement(aName, entry, aDepth + 1);
    }
    pSaveString += ']';
}

// The name passed down remains that of the top-level property, however deep the element lies, and
// serves only the error messages.
void TextLoader::pSaveElement(const std::string& aName, const DicEntryPtr& anEntry, int aDepth) {
    if (!anEntry) {
        pFail("TextLoader::saveText, property " + aName + " holds an element without a value.");
    }
    pSaveProp(aName, *anEntry, aDepth);
}
}  // namespace tabbyvale
