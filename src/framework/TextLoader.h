#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/GameState.h"

namespace tabbyvale {
// Reads and writes the game's line-oriented configuration text:
//
//   // a comment
//   Volume 0.5
//   Counts [1, 2,3]
//   Box [#size:50, #weight: 20.5, #tags:[a,b]]
//   Player_Begin
//   Speed 5
//   Player_End
//
// Every format error is thrown as TextFormatError. The parse state is static: one load or save
// at a time, on the main thread.
class TextLoader {
public:
    // There is nothing to construct; this throws.
    TextLoader();

    // Adds the entries the text defines to aVarDic (which is not cleared first). On an error
    // the entries stored before it stay.
    static void LoadText(const std::string& aTextFileData, const DicDict& aVarDic);
    // The text of the keys named by the dictionary's own "SaveList".
    static std::string SaveText(const DicDict& aVarDic);
    // The text of the keys in aSaveList, in that order: one line per key, ended by "\r\n".
    static std::string SaveText(const DicDict& aVarDic, const std::vector<std::string>& aSaveList);

    // The float in the 7-digit general format, as the writer puts it; always with a "."
    // (before the exponent when there is one) so that it reads back as a float.
    static std::string FloatText(float aValue);

    static constexpr int kMaxDepth = 64;
    // Longer texts are refused before reading: the game's own texts are a few kilobytes, and
    // each byte of text may cost some twenty in the tree.
    static constexpr std::size_t kMaxTextBytes = 4u << 20;
    // The error message for a text of aSize bytes, over kMaxTextBytes.
    static std::string TooLongMessage(std::size_t aSize);

private:
    struct Target {
        DicDictionary* dictionary;
        std::string_view key;
        std::vector<DicEntryPtr>* list;
    };

    static void pParseLine();
    static void pParseValue(const Target& aTarget, int aDepth);
    static void pStore(const Target& aTarget, DicEntryPtr anEntry);
    static std::size_t pCountElements();
    static DicEntryPtr pGetBaseValue();
    static std::string_view pGetIdentifier(char aStopCharacter = '\0');
    static void pReadString(std::string_view anExpected);
    static char pTakeCharacter();
    static bool pTestForString(std::string_view aString);
    static bool pTestForStringWithinLine(std::string_view aString);
    static bool pTestForNewLine();
    static void pSkipWhiteSpace();
    static void pSkipUntilNewLine();
    static void pCheckCarriageReturnAt(std::size_t aPosition);
    static bool pAtEnd() { return pProgress >= pTextLength; }
    // The position as the messages give it: in characters (UTF-8 code points), from 0.
    static std::size_t pCharacterAt(std::size_t aPosition);
    [[noreturn]] static void pFail(const std::string& aMessage);
    [[noreturn]] static void pFailAt(const std::string& aMessage, std::size_t aPosition);

    static void pSaveMainProp(const std::string& aName, const DicEntry& anEntry);
    static void pSaveProp(const std::string& aName, const DicEntry& anEntry, int aDepth);
    static void pSaveElement(const std::string& aName, const DicEntryPtr& anEntry, int aDepth);
    static void pSaveBaseProp(const std::string& aName, const DicEntry& anEntry);
    static void pSaveDict(const std::string& aName, const DicDictionary& aDictionary, int aDepth);
    static void pSaveList(const std::string& aName, const std::vector<DicEntryPtr>& aList,
                          int aDepth);

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        DicDict pDictionaryVar;
        std::string pCurrentParseSetName;
        DicDictionary* pCurrentSet = nullptr;
        std::string_view pText;
        std::size_t pProgress = 0;
        std::size_t pTextLength = 0;
        std::string pSaveString;
    };
    static inline GameState::Part<State> pState;

    static inline constinit DicDict& pDictionaryVar = pState.value.pDictionaryVar;
    static inline constinit std::string& pCurrentParseSetName = pState.value.pCurrentParseSetName;
    // The open set's dictionary, held by pDictionaryVar under pCurrentParseSetName.
    static inline constinit DicDictionary*& pCurrentSet = pState.value.pCurrentSet;
    // The caller's text, for the length of one load.
    static inline constinit std::string_view& pText = pState.value.pText;
    static inline constinit std::size_t& pProgress = pState.value.pProgress;
    static inline constinit std::size_t& pTextLength = pState.value.pTextLength;
    static inline constinit std::string& pSaveString = pState.value.pSaveString;
};
}  // namespace tabbyvale
