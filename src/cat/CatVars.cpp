/*
 * Applies named actions to the selected cat's values. SetCatVars has to run first, since it picks
 * the cat's records and binds the catScript whose personality scales the amounts. VarsAfterAction
 * then takes a row of the table through medals, sums, limits and levelling, all worked out in
 * GameData::currentCat, and only afterwards copies the results to the mirrors and the cat's slot
 * and saves. ResetCatVars overwrites the values instead of adding to them and goes straight to the
 * slot and the save.
 */
#include "cat/CatVars.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "cat/CatScript.h"
#include "cat/MedalsManager.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "framework/UserData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Renderer.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CatVars) {}

namespace {

// The order in which an action's amounts are added.
constexpr std::array<const char*, 7> kValueKeys = {"Plays",  "Happy", "Hungry", "Healthy",
                                                   "Energy", "XP",    "Level"};
// Only these four are held between 0 and 1. XP has its own limit in pLevelUp, and Plays simply
// counts up.
constexpr std::array<const char*, 4> kMeterKeys = {"Happy", "Hungry", "Healthy", "Energy"};
// The outfit entries are strings and live in the separate specific record, so the arithmetic on
// actions does not touch them.
constexpr std::array<const char*, 5> kSpecificKeys = {"Hat", "Collar", "Tshirt", "Shoe", "Name"};

// Each personality changes a single key, and the factor works on the action's amount, not on the
// stored value.
struct Personality {
    const char* multiplier;
    const char* key;
    float factor;
};
// The factor applies to gains and losses alike: for "Fat" a Hungry amount of 0.5 becomes 0.4, and
// one of -0.1 becomes -0.08.
constexpr std::array<Personality, 4> kPersonalities = {{
    {"Fat", "Hungry", 0.8f},
    {"Skinny", "Hungry", 1.2f},
    {"Lazy", "Energy", 1.2f},
    {"Enthusiastic", "Energy", 0.8f},
}};

float Value(const char* aKey) {
    return GameData::currentCat->At(aKey)->f();
}

void SetValue(const char* aKey, float aValue) {
    GameData::currentCat->At(aKey)->f(aValue);
}

// The per-second actions are exempt from personality, so time passing costs every cat exactly what
// the table says.
bool IsTick(const std::string& tAction) {
    return tAction == "PerSec" || tAction == "SleepPerSec";
}

}  // namespace

void CatVars::SetCatVars() {
    if (DicDict* const tRecord = pRecordOf(GameData::cat)) {
        GameData::currentCat = *tRecord;
        // Needs no null check of its own: both lookups accept the same six names, so a record
        // found above means this one exists too.
        GameData::currentCatSpecific = *pSpecificRecordOf(GameData::cat);
    }
    catScript = Scripts::catScript;
    if (!catScript) {
        throw std::logic_error("CatVars: no cat is registered");
    }

    const DicDict& tCat = Data::Shared->At("Cats")->d()->At(GameData::cat)->d();
    catScript->skin = tCat->At("Skin")->i();
    catScript->multiplier = tCat->At("Multipliers")->s();

    // Reads the skin set just above. A mesh that can't be dressed is only logged, so the values
    // are still set up afterwards.
    pDressMesh();
    // Has to come last, because scaling the "Save" row reads catScript and its multiplier.
    VarsAfterAction("Save");
}

void CatVars::VarsAfterAction(const std::string& tAction) {
    if (!tAction.empty()) {
        // Comes before the sums because the play medals compare against the counts as they were
        // before this action.
        pUpdateMedals(tAction);

        // Row and scaling are both fetched before the loop, so an unknown action or an unbound cat
        // throws before any of the cat's values change.
        const DicDict tRow = pActionRow(tAction);
        const Scaling tScaling = pScaling(tAction);
        for (const char* tKey : kValueKeys) {
            float tAmount = tRow->At(tKey)->f();
            // Compares text, since the scaling key is a std::string. The empty key of an unscaled
            // action matches none of the value keys.
            if (tScaling.key == tKey) {
                tAmount *= tScaling.factor;
            }
            // A value that is not a number would stay so for good and stop every save.
            const float tNext = Value(tKey) + tAmount;
            // Happy 0.5 plus a NaN amount stays 0.5, while a stored NaN restarts at 0 whatever the
            // amount.
            SetValue(tKey, std::isfinite(tNext)
                               ? tNext
                               : (std::isfinite(Value(tKey)) ? Value(tKey) : 0.0f));
        }

        // The order matters: limits and levelling finish first, so that the mirrors and the slot
        // receive the final values.
        pClampMeters();
        pLevelUp();
        pCopyToMirrors();
        pStoreBack();
    }
    pSaveProgress();
}

void CatVars::ResetCatVars(const std::string& tAction) {
    const DicDict tRow = pActionRow(tAction);
    for (const char* tKey : kValueKeys) {
        SetValue(tKey, tRow->At(tKey)->f());
    }
    const DicDict tSpecificRow = pActionRow(tAction + "Specific");
    for (const char* tKey : kSpecificKeys) {
        GameData::currentCatSpecific->At(tKey)->s(tSpecificRow->At(tKey)->s());
    }
    pStoreBack();
    pSaveProgress();
}

void CatVars::pUpdateMedals(const std::string& tAction) {
    if (tAction == "MediKit") {
        pMedalsManager().UpdateMedal(MedalsManager::USEMEDIKIT, 1);
    } else if (tAction == "RubberDuckToy") {
        pMedalsManager().UpdateMedal(MedalsManager::USEDUCK, 1);
    } else if (tAction == "CompleteRooms") {
        MedalsBaseManager& tMedals = pMedalsManager();
        tMedals.UpdateMedal(MedalsManager::ONEPLAY, 1);
        // The plays are still those from before this one: 9 means this is the tenth.
        if (GameData::plays == 9.0f) {
            tMedals.UpdateMedal(MedalsManager::TENPLAYSONECAT, 10);
        }
        // Counts from the six slots, which pStoreBack keeps up to date after each action. With
        // five other cats played and this one still at 0, the count is 5 + 1 = 6; if this cat had
        // played before, its slot is already among the six.
        int tCatsWithPlays = 0;
        for (const DicDict* tRecord : {&GameData::cat1, &GameData::cat2, &GameData::cat3,
                                       &GameData::cat4, &GameData::cat5, &GameData::cat6}) {
            if ((*tRecord)->At("Plays")->f() != 0.0f) {
                ++tCatsWithPlays;
            }
        }
        // Counting the play that is being completed now.
        if (Value("Plays") == 0.0f) {
            ++tCatsWithPlays;
        }
        if (tCatsWithPlays == 6) {
            tMedals.UpdateMedal(MedalsManager::ONEPLAYALLCATS, 6);
        }
    }
}

CatVars::Scaling CatVars::pScaling(const std::string& tAction) const {
    // Tested before the cat is looked at, so a tick gets the neutral scaling even when no cat is
    // bound.
    if (IsTick(tAction)) {
        return {};
    }
    if (!catScript) {
        throw std::logic_error("CatVars: SetCatVars has not bound the cat");
    }
    for (const Personality& tPersonality : kPersonalities) {
        if (catScript->multiplier == tPersonality.multiplier) {
            return {tPersonality.key, tPersonality.factor};
        }
    }
    return {};
}

// Cuts overshoot from the sums: 1.3 becomes 1 and -0.2 becomes 0.
void CatVars::pClampMeters() {
    for (const char* tKey : kMeterKeys) {
        if (Value(tKey) > 1.0f) {
            SetValue(tKey, 1.0f);
        }
    }
    for (const char* tKey : kMeterKeys) {
        if (Value(tKey) < 0.0f) {
            SetValue(tKey, 0.0f);
        }
    }
}

void CatVars::pLevelUp() {
    // One level per action at most, even when XP is past 2.
    const float tXp = Value("XP");
    const float tLevel = Value("Level");
    // XP must exceed 1, so exactly 1 does not level up. The surplus carries over: XP 1.3 at level
    // 2 becomes 0.3 at level 3.
    if (tXp > 1.0f && tLevel < MAX_LEVEL) {
        SetValue("XP", tXp - 1.0f);
        SetValue("Level", tLevel + 1.0f);
        Debug::Log(LEVEL_UP_TEXT);
    } else if (tXp > 1.0f && tLevel == MAX_LEVEL) {
        // At the top level XP is held at 1 and does not pile up: 1.2 goes back to 1.
        SetValue("XP", 1.0f);
    }
}

void CatVars::pCopyToMirrors() {
    GameData::plays = Value("Plays");
    GameData::happy = Value("Happy");
    GameData::hungry = Value("Hungry");
    GameData::healthy = Value("Healthy");
    GameData::energy = Value("Energy");
    GameData::xp = Value("XP");
    GameData::level = Value("Level");
}

// A cat name outside the six slots stores nothing. Both callers run this before saving.
void CatVars::pStoreBack() {
    if (DicDict* const tRecord = pRecordOf(GameData::cat)) {
        *tRecord = GameData::currentCat;
        *pSpecificRecordOf(GameData::cat) = GameData::currentCatSpecific;
    }
}

void CatVars::pDressMesh() const {
    const int tSkin = catScript->skin;
    // Skins count from 1 and the material list from 0, so skin 3 uses entry 2. The number is
    // checked against the list's real size too, as fewer materials may be assigned than there are
    // skins.
    if (tSkin < 1 || tSkin > CatScript::SKIN_COUNT ||
        tSkin > static_cast<int>(catScript->CatMaterial.size())) {
        Debug::LogError("CatVars: Skin " + std::to_string(tSkin) +
                        " is not one of the cat's materials 1 to 6");
        return;
    }
    tv::Material* const tMaterial =
        catScript->CatMaterial[static_cast<std::size_t>(tSkin - 1)].get();
    if (!tMaterial) {
        Debug::LogError("CatVars: no material for skin " + std::to_string(tSkin));
        return;
    }
    // Looked up by name on each call, so no reference to an earlier mesh is kept.
    tv::GameObject* const tMesh = tv::GameObject::Find("CatMesh");
    tv::Renderer* const tRenderer = tMesh ? tMesh->GetComponent<tv::Renderer>() : nullptr;
    if (!tRenderer) {
        Debug::LogError("CatVars: no renderer on CatMesh");
        return;
    }
    tRenderer->SetSharedMaterial(tMaterial);
}

void CatVars::pSaveProgress() {
    UserData::Save();
}

MedalsBaseManager& CatVars::pMedalsManager() {
    if (!Scripts::medalsManager) {
        throw std::logic_error("CatVars: no medals manager is registered");
    }
    return *Scripts::medalsManager;
}

DicDict CatVars::pActionRow(const std::string& tAction) {
    return Data::Shared->At("CatActions")->d()->At(tAction)->d();
}

// Turns "Cat1" to "Cat6" into the address of the matching slot, so assigning through the result
// replaces the slot itself. Any other name gives null.
DicDict* CatVars::pRecordOf(const std::string& aCat) {
    static const std::array<DicDict*, 6> kRecords = {&GameData::cat1, &GameData::cat2,
                                                     &GameData::cat3, &GameData::cat4,
                                                     &GameData::cat5, &GameData::cat6};
    for (std::size_t i = 0; i < kRecords.size(); ++i) {
        if (aCat == "Cat" + std::to_string(i + 1)) {
            return kRecords[i];
        }
    }
    return nullptr;
}

// Must accept the same names in the same order as pRecordOf: callers test only that one for null
// and dereference this result directly.
DicDict* CatVars::pSpecificRecordOf(const std::string& aCat) {
    static const std::array<DicDict*, 6> kRecords = {
        &GameData::cat1Specific, &GameData::cat2Specific, &GameData::cat3Specific,
        &GameData::cat4Specific, &GameData::cat5Specific, &GameData::cat6Specific};
    for (std::size_t i = 0; i < kRecords.size(); ++i) {
        if (aCat == "Cat" + std::to_string(i + 1)) {
            return kRecords[i];
        }
    }
    return nullptr;
}
}  // namespace tabbyvale
