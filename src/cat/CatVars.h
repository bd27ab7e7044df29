#pragma once

#include <string>

#include "framework/DicEntry.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tabbyvale {
class CatScript;
class MedalsBaseManager;

// The cat's needs rules. Every change to the selected cat's values is a named action whose
// amounts come from the shared "CatActions" table: add the row, apply the cat's personality,
// clamp the four meters, level up, feed the medals, refresh the GameData mirrors and store
// the progress.
class CatVars : public tv::Behaviour {
    TV_CLASS(CatVars, tv::Behaviour)

public:
    // Binds the cat selected in GameData::cat, reads its skin and personality, dresses its mesh
    // and applies "Save" (which fills the mirrors and stores the progress).
    void SetCatVars();
    // The empty action only stores the progress. An action missing from the table, or a row
    // missing a key, throws the lookup error: the amounts added before it stay and nothing is
    // stored for it.
    void VarsAfterAction(const std::string& tAction);
    // Sets the selected cat to the row's values and its outfit to the row tAction + "Specific",
    // then stores. No clamping, levelling, medals or mirrors: the next action refreshes those.
    void ResetCatVars(const std::string& tAction);

    tv::Ref<CatScript> catScript;

    static constexpr const char* LEVEL_UP_TEXT =
        "LEVEL UP! (Still needs an animation of some sort and sparkles!)";
    static constexpr float MAX_LEVEL = 5.0f;

private:
    // Feeds the medals that this action counts towards, before any value changes.
    static void pUpdateMedals(const std::string& tAction);
    // The personality factor for one key of this action; 1 for every other key.
    struct Scaling {
        std::string key;
        float factor = 1.0f;
    };
    Scaling pScaling(const std::string& tAction) const;
    static void pClampMeters();
    static void pLevelUp();
    static void pCopyToMirrors();
    // Writes currentCat and currentCatSpecific back into the selected cat's slots.
    static void pStoreBack();
    void pDressMesh() const;
    // Where the progress is stored after every action.
    static void pSaveProgress();
    static MedalsBaseManager& pMedalsManager();
    static DicDict pActionRow(const std::string& tAction);
    static DicDict* pRecordOf(const std::string& aCat);
    static DicDict* pSpecificRecordOf(const std::string& aCat);
};
}  // namespace tabbyvale
