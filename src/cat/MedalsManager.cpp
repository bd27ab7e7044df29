/*
 * Supplies this game's answers to the generic medal rules and reacts when a medal is won. Most
 * answers are empty, which leaves counting and wording to the base class. Only the obtained test
 * and the report to the hosting page add behaviour.
 */
#include "cat/MedalsManager.h"

#include "framework/Data.h"
#include "framework/Debug.h"
#include "platform/app/Application.h"

#include <memory>

namespace tabbyvale {
std::optional<bool> MedalsManager::IsMedalObtainedSpecific(int aMedal) {
    if (aMedal >= USEMEDIKIT && aMedal < MEDAL_COUNT) {
        if (Counter(aMedal)->i() >= Target(aMedal)) {
            return true;
        }
        // Below the target the generic equality test takes over and answers false.
        return std::nullopt;
    }
    Debug::Log("MedalsManager IsMedadalObtainedSpecific called, but doing nothing now!");
    return std::nullopt;
}

std::optional<std::string> MedalsManager::GetMedalProgressionSpecific(int /*aMedal*/) {
    return std::nullopt;
}

std::optional<float> MedalsManager::GetMedalProgressionFloatSpecific(int /*aMedal*/) {
    return std::nullopt;
}

void MedalsManager::CheatNearlyGetAllMedalsSpecific() {}

std::optional<bool> MedalsManager::UpdateMedalSpecific(
    int /*aMedal*/, int /*aValue*/, const std::optional<std::string>& /*aString*/) {
    return std::nullopt;
}

void MedalsManager::MedalObtained(int aMedal) {
    Debug::Log("Unlocked: " + std::to_string(aMedal));
    if (Data::branding != PORTAL_BRANDING) {
        return;
    }
    // The flag is optional in the medal's table entry: a missing one counts as false, and the
    // medal is then not reported.
    const DicEntryPtr tFlag = TargetEntry(aMedal)->TryGet(PORTAL_BRANDING);
    if (!tFlag || !tFlag->b()) {
        return;
    }
    const std::string tText =
        std::string("Sending Medal to ") + PORTAL_BRANDING + ": " + std::to_string(aMedal);
    Debug::LogWarning(tText);
    tv::Application::ExternalCall("console.log", tText + " +1 = " + std::to_string(aMedal + 1));
}
}  // namespace tabbyvale
