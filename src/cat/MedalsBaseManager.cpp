/*
 * Keeps medal counters against their targets and announces a medal when an update completes it.
 * Each question goes to the subclass first, and an empty optional falls back to the counter in
 * GameData and the target in Data. UpdateMedal checks for an obtained medal both before and after
 * the change, so the announcement comes only from the update that reaches the target.
 */
#include "cat/MedalsBaseManager.h"

#include <stdexcept>

#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "platform/ui/Localization.h"

namespace tabbyvale {
void MedalsBaseManager::UpdateMedal(int aMedal, int aValue) {
    UpdateMedal(aMedal, aValue, std::nullopt);
}

void MedalsBaseManager::UpdateMedal(int aMedal, const std::string& aString) {
    UpdateMedal(aMedal, UPDATE_WITH_STRING_VALUE, aString);
}

void MedalsBaseManager::UpdateMedal(int aMedal, int aValue,
                                    const std::optional<std::string>& aString) {
    if (IsMedalObtained(aMedal)) {
        return;
    }
    // Any value, even false, means the subclass has dealt with the update. The throw below also
    // keeps the placeholder number of a string update from being added to a counter.
    if (!UpdateMedalSpecific(aMedal, aValue, aString).has_value()) {
        if (aString.has_value()) {
            throw std::invalid_argument(
                "UpdateMedal called with string value must be handled by child!");
        }
        const DicEntryPtr& tCounter = Counter(aMedal);
        const int tTarget = Target(aMedal);
        // With a target of 5, a counter at 4 and a value of 3, the sum 7 is cut back to 5. The
        // generic test for an obtained medal compares for equality and relies on this cap.
        tCounter->i(tCounter->i() + aValue);
        if (tCounter->i() > tTarget) {
            tCounter->i(tTarget);
        }
    }
    if (IsMedalObtained(aMedal)) {
        pAnnounce(aMedal);
    }
}

bool MedalsBaseManager::IsMedalObtained(int aMedal) {
    if (const std::optional<bool> tAnswer = IsMedalObtainedSpecific(aMedal)) {
        return *tAnswer;
    }
    return Counter(aMedal)->i() == Target(aMedal);
}

std::string MedalsBaseManager::GetMedalProgression(int aMedal) {
    if (std::optional<std::string> tAnswer = GetMedalProgressionSpecific(aMedal)) {
        return *tAnswer;
    }
    return std::to_string(Counter(aMedal)->i()) + "/" + std::to_string(Target(aMedal));
}

float MedalsBaseManager::GetMedalProgressionFloat(int aMedal) {
    if (const std::optional<float> tAnswer = GetMedalProgressionFloatSpecific(aMedal)) {
        return *tAnswer;
    }
    const int tTarget = Target(aMedal);
    if (tTarget == 0) {
        return 0.0f;
    }
    return static_cast<float>(Counter(aMedal)->i()) / static_cast<float>(tTarget);
}

void MedalsBaseManager::CheatNearlyGetAllMedals() {
    const DicDict& tTargets = Data::Shared->At("Medals")->d();
    for (const auto& [tKey, tCounter] : *GameData::medalProgression) {
        if (tCounter->type != DicEntry::EntryType::INT) {
            continue;
        }
        // A target of 10 gives 9 and a target of 1 gives 0. Counters already at their target are
        // lowered too, and nothing is announced.
        tCounter->i(tTargets->At(tKey)->d()->At("Data")->i() - 1);
    }
    CheatNearlyGetAllMedalsSpecific();
}

void MedalsBaseManager::HighlightHeader(std::string& anAchievementText,
                                        const std::string& aHeader) {
    // Replacing an empty text would never get past its own insertion.
    if (aHeader.empty()) {
        return;
    }
    const std::string tHighlighted = HIGHLIGHT_BEGIN + aHeader + HIGHLIGHT_END;
    std::size_t tAt = anAchievementText.find(aHeader);
    while (tAt != std::string::npos) {
        anAchievementText.replace(tAt, aHeader.size(), tHighlighted);
        // Continues behind the inserted markup, which contains the header itself; searching from
        // tAt would find it again without end.
        tAt = anAchievementText.find(aHeader, tAt + tHighlighted.size());
    }
}

std::string MedalsBaseManager::HeaderText(int aMedal) {
    // Medal 0 uses "Achievement1HeaderText", although its counter key is "Medal0".
    const std::string tKey = "Achievement" + std::to_string(aMedal + 1) + "HeaderText";
    const tv::Localization& tTable = tv::Localization::Main();
    return tTable.Exists(tKey) ? tTable.Get(tKey) : std::string();
}

const DicEntryPtr& MedalsBaseManager::Counter(int aMedal) {
    return GameData::medalProgression->At(MedalKey(aMedal));
}

int MedalsBaseManager::Target(int aMedal) {
    return TargetEntry(aMedal)->At("Data")->i();
}

DicDict MedalsBaseManager::TargetEntry(int aMedal) {
    return Data::Shared->At("Medals")->d()->At(MedalKey(aMedal))->d();
}

void MedalsBaseManager::pAnnounce(int aMedal) {
    // Recorded before anyone is told, so the medal counts for this tour even when no receiver is
    // listening.
    pWonThisTour.insert(aMedal);
    MedalObtained(aMedal);
    if (GameEvents::medalHeaderObtained.HasReceivers()) {
        GameEvents::medalHeaderObtained.Emit(HeaderText(aMedal));
        Debug::Log("Trying to notify interfacescript!");
    } else {
        Debug::LogError("interface script not existent while awarding trophy");
    }
}
}  // namespace tabbyvale
