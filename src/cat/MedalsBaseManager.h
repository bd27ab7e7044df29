#pragma once

#include <optional>
#include <set>
#include <string>

#include "framework/DicEntry.h"

namespace tabbyvale {
// The generic medal rules: one int counter per medal in GameData::medalProgression
// ("Medal" + number), its target in the shared "Medals" table ("Medal" + number -> "Data").
// A game's subclass answers each question first; no answer means the generic rule applies.
class MedalsBaseManager {
public:
    virtual ~MedalsBaseManager() = default;

    void UpdateMedal(int aMedal, int aValue);
    // A string update has no generic meaning: the subclass must handle it.
    void UpdateMedal(int aMedal, const std::string& aString);
    // Adds progress, capped at the target. An obtained medal ignores further updates.
    // Nothing is saved here: the progress goes out with the next save.
    void UpdateMedal(int aMedal, int aValue, const std::optional<std::string>& aString);

    bool IsMedalObtained(int aMedal);
    // "counter/target", unless the subclass words it.
    std::string GetMedalProgression(int aMedal);
    // counter / target, 0 for a target of 0, unless the subclass gives a value.
    float GetMedalProgressionFloat(int aMedal);
    // Every int counter to one below its target (a developer aid).
    void CheatNearlyGetAllMedals();

    // The game's answers.
    virtual std::optional<bool> IsMedalObtainedSpecific(int aMedal) = 0;
    virtual std::optional<std::string> GetMedalProgressionSpecific(int aMedal) = 0;
    virtual std::optional<float> GetMedalProgressionFloatSpecific(int aMedal) = 0;
    virtual void CheatNearlyGetAllMedalsSpecific() = 0;
    virtual std::optional<bool> UpdateMedalSpecific(int aMedal, int aValue,
                                                    const std::optional<std::string>& aString) = 0;
    virtual void MedalObtained(int aMedal) { (void)aMedal; }

    // Puts the interface's yellow colour markup around every occurrence of the header in the
    // medal list. An empty header changes nothing.
    static void HighlightHeader(std::string& anAchievementText, const std::string& aHeader);
    // The localised header of a medal; "" when the table has none. Header keys count from 1.
    static std::string HeaderText(int aMedal);

    // The medals obtained since the last BeginTour: the photo at a tour's end shows these, not
    // the ones won on earlier tours.
    void BeginTour() { pWonThisTour.clear(); }
    bool WonThisTour(int aMedal) const { return pWonThisTour.contains(aMedal); }

    static constexpr int UPDATE_WITH_STRING_VALUE = -999;
    static constexpr const char* HIGHLIGHT_BEGIN = "[ffff66]";
    static constexpr const char* HIGHLIGHT_END = "[-]";

protected:
    // Lookups fail with the configuration's key error for a medal without counter or target.
    static const DicEntryPtr& Counter(int aMedal);
    static int Target(int aMedal);
    static DicDict TargetEntry(int aMedal);
    static std::string MedalKey(int aMedal) { return "Medal" + std::to_string(aMedal); }

private:
    void pAnnounce(int aMedal);

    std::set<int> pWonThisTour;
};
}  // namespace tabbyvale
