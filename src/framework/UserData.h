#pragma once

#include <string>

#include "framework/DicEntry.h"

// The player's progress: the globals keys named by "SaveList", stored as one configuration
// text under the preferences key "Save".
class UserData {
public:
    // Refreshes the globals from the typed fields and stores them. A value that cannot be
    // written (a float that is not a finite number) is logged and the stored progress stays.
    static void Save();
    // Takes the stored progress into the globals, all or nothing. An empty store, another
    // version, a missing name or an unreadable text stores the current state instead; an
    // unreadable text is first kept under kUnreadableKey.
    static void Load();
    // Wipes the whole preferences store and stores the current state.
    static void Reset();

    static constexpr const char* kSaveKey = "Save";
    static constexpr const char* kUnreadableKey = "SaveUnreadable";

private:
    static void pWipeAndSave(const std::string& aMessage);
    // Why the stored entry cannot stand in for the default one ("" when it can): the same kind,
    // and in dictionaries the same kind under every key the default has.
    static std::string pShapeMismatch(const std::string& aPath, const DicEntry& aDefault,
                                      const DicEntry& aStored);
};
