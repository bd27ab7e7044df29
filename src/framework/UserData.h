#pragma once

#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/GameState.h"

namespace tabbyvale {
// The player's progress: the globals keys named by "SaveList", stored as one configuration
// text under the preferences key "Save".
class UserData {
public:
    // Refreshes the globals from the typed fields and stores them. A value that cannot be
    // written (a float that is not a finite number) is logged, reported on stderr once, and the
    // stored progress stays.
    static void Save();
    // Takes the stored progress into the globals, all or nothing. An empty store, another
    // version, a missing name or an unreadable text (a float that is not a finite number too)
    // stores the current state instead; an unreadable text is first kept under kUnreadableKey.
    static void Load();
    // Wipes the preferences store but the kept unreadable texts and stores the current state.
    static void Reset();

    static constexpr const char* kSaveKey = "Save";
    // The newest unreadable text; older ones under kUnreadableKey + "1", + "2".
    static constexpr const char* kUnreadableKey = "SaveUnreadable";
    static constexpr int kKeptUnreadable = 3;
    static std::vector<std::string> KeptUnreadableKeys();

private:
    static void pWipeAndSave(const std::string& aMessage);
    static void pWipe();
    // Keeps a text the progress reader refused as the newest kept copy.
    static void pKeepUnreadable(const std::string& aText);
    // "Cat1.Happy is NaN" for the first float under the entry that is not a finite number.
    static std::string pNonFinite(const std::string& aPath, const DicEntry& anEntry);
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        bool pRefusalReported = false;
    };
    static inline GameState::Part<State> pState;

    static inline constinit bool& pRefusalReported = pState.value.pRefusalReported;
    // Why the stored entry cannot stand in for the default one ("" when it can): the same kind,
    // and in dictionaries the same kind under every key the default has.
    static std::string pShapeMismatch(const std::string& aPath, const DicEntry& aDefault,
                                      const DicEntry& aStored);
};
}  // namespace tabbyvale
