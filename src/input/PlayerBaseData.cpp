/*
 * Resolves which input sets a player uses from the shared configuration tables. SetKeyInput finds
 * the player's entry and passes each set name to AddInputSet, which looks up the set's type and
 * hands whatever is not keyboard or mouse to the virtual AddInputSetSpecific. Lookups made with
 * TryGet log an error and return, leaving the player's input as it was.
 */
#include "input/PlayerBaseData.h"

#include <utility>

#include "framework/Data.h"
#include "framework/Debug.h"

namespace tabbyvale {
PlayerBaseData::PlayerBaseData(std::string aPlayerName) : name(std::move(aPlayerName)) {}

void PlayerBaseData::SetKeyInput() {
    // The key depends on index, so index must be set before this call: index 0 gives "Player1"
    // followed by the platform text.
    const std::string tKey = pPlayerNumberText() + Data::GetGlobals()->At("Platform")->s();
    const DicDict& tPlayers = Data::Shared->At("Player")->d();
    const DicEntryPtr tPlayer = tPlayers->TryGet(tKey);
    if (!tPlayer) {
        Debug::LogError(pPlayerNumberText() + " was not found in SharedData.txt -> Player");
        return;
    }
    const DicEntryPtr tInput = tPlayer->d()->TryGet("Input");
    if (!tInput) {
        Debug::LogError(pPlayerNumberText() +
                        " input property was not found in SharedData.txt -> Player -> Input");
        return;
    }
    // "Input" may be one set name or a list of names; anything that is not a string is read as a
    // list.
    if (tInput->type == DicEntry::EntryType::STRING) {
        AddInputSet(tInput->s());
        return;
    }
    for (const DicEntryPtr& tSet : *tInput->l()) {
        AddInputSet(tSet->s());
    }
}

void PlayerBaseData::AddInputSet(const std::string& anInputSet) {
    const DicDict& tSets = Data::Shared->At("Input")->d();
    const DicEntryPtr tSet = tSets->TryGet(anInputSet);
    if (!tSet) {
        Debug::LogError("Unable to find property " + anInputSet + " in SharedData.txt -> Input");
        return;
    }
    const std::string& tType = tSet->d()->At("Type")->s();
    // The framework reads keyboard and pointer straight from the engine; they need no getter.
    if (tType == "Keyboard" || tType == "Mouse") {
        return;
    }
    AddInputSetSpecific(tSet->d());
}

// Reached only when a derived class has not supplied its own version; the set is then dropped with
// a warning.
void PlayerBaseData::AddInputSetSpecific(const DicDict& /*anInputSet*/) {
    Debug::LogWarning("PlayerBaseData::AddInputSetSpecific is not overridden by child.");
}

std::string PlayerBaseData::pPlayerNumberText() const {
    return "Player" + std::to_string(index + 1);
}
}  // namespace tabbyvale
