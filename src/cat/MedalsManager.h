#pragma once

#include "cat/MedalsBaseManager.h"

namespace tabbyvale {
// This game's seven medals.
class MedalsManager : public MedalsBaseManager {
public:
    enum Medal {
        USEMEDIKIT = 0,
        USEDUCK = 1,
        EQUIPSOMBRERO = 2,
        ONEPLAY = 3,
        TENPLAYSONECAT = 4,
        ONEPLAYALLCATS = 5,
        FIRSTACTION = 6,
    };
    static constexpr int MEDAL_COUNT = 7;

    // A counter at or past its target counts as obtained.
    std::optional<bool> IsMedalObtainedSpecific(int aMedal) override;
    std::optional<std::string> GetMedalProgressionSpecific(int aMedal) override;
    std::optional<float> GetMedalProgressionFloatSpecific(int aMedal) override;
    void CheatNearlyGetAllMedalsSpecific() override;
    std::optional<bool> UpdateMedalSpecific(int aMedal, int aValue,
                                            const std::optional<std::string>& aString) override;
    // Logs the medal and, for the portal that hosts the browser build, reports the medals
    // its table flags to the hosting page.
    void MedalObtained(int aMedal) override;

    static constexpr const char* PORTAL_BRANDING = "Brovista";
};
}  // namespace tabbyvale
