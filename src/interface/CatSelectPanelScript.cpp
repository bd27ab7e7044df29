/*
 * Fills the cat-selection panel from the saved game data. OnEnable copies the six play counts and
 * then walks the buttons, setting each name label and showing or hiding each star. Update keeps
 * the treat counter current and hides the collect button once the free treat is gone. Missing
 * child objects or labels are skipped, so a partly built panel still works for the rest.
 */
#include "interface/CatSelectPanelScript.h"

#include <charconv>
#include <string>

#include "framework/Debug.h"
#include "framework/GameData.h"
#include "interface/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CatSelectPanelScript) {
    c.Field("catSelectButtons", &CatSelectPanelScript::catSelectButtons);
    c.Field("cookieCollectButton", &CatSelectPanelScript::cookieCollectButton);
}

namespace {

// Shortest round-trip form, so 2.0 reads "2".
float PlaysOf(const DicDict& aCat) {
    // A cat with no dictionary or no "Plays" entry counts as never played.
    return aCat && aCat->ContainsKey("Plays") ? aCat->At("Plays")->f() : 0.0f;
}

}  // namespace

void CatSelectPanelScript::OnEnable() {
    // Pointers to the GameData entries let one index pair each cat's data with its button; both
    // tables must stay in the same order as catSelectButtons.
    const std::array<const DicDict*, CAT_COUNT> tCats = {&GameData::cat1, &GameData::cat2,
                                                         &GameData::cat3, &GameData::cat4,
                                                         &GameData::cat5, &GameData::cat6};
    for (int i = 0; i < CAT_COUNT; ++i) amountOfPlays[i] = PlaysOf(*tCats[i]);
    const std::array<const DicDict*, CAT_COUNT> tSpecifics = {
        &GameData::cat1Specific, &GameData::cat2Specific, &GameData::cat3Specific,
        &GameData::cat4Specific, &GameData::cat5Specific, &GameData::cat6Specific};

    // The button list is a registered field and may hold fewer than six entries, so both limits
    // apply; extra buttons are ignored.
    for (int i = 0; i < CAT_COUNT && i < static_cast<int>(catSelectButtons.size()); ++i) {
        const tv::GameObject* const tButton = catSelectButtons[i].get();
        // Each button is labelled with the name the save gives its cat.
        if (tv::Transform* const tName = tButton ? tButton->transform()->Find("Name") : nullptr) {
            const DicDict& tSpecific = *tSpecifics[i];
            tv::UILabel* const tText = tName->gameObject()->GetComponent<tv::UILabel>();
            // Without a saved, non-empty name the label keeps the text it already has.
            if (tText && tSpecific && tSpecific->ContainsKey("Name") &&
                !tSpecific->At("Name")->s().empty())
                tText->SetText(tSpecific->At("Name")->s());
        }
        tv::Transform* const tStar = tButton ? tButton->transform()->Find("Star") : nullptr;
        if (!tStar) {
            // An empty button slot also ends up here, as its star lookup yields null. Numbers are
            // reported from 1, so slot 0 is button 1.
            Debug::LogWarning("CatSelectPanelScript: cat button " + std::to_string(i + 1) +
                              " has no Star");
            continue;
        }
        const bool tPlayed = amountOfPlays[i] != 0.0f;
        // Set either way, so a star left over from an earlier showing disappears when the count is
        // back at 0.
        tStar->gameObject()->SetActive(tPlayed);
        if (!tPlayed) continue;
        if (tv::Transform* const tLabel = tStar->Find("Label")) {
            if (tv::UILabel* const tText = tLabel->gameObject()->GetComponent<tv::UILabel>()) {
                tText->SetText(FloatText(amountOfPlays[i]));
            }
        }
    }
}

void CatSelectPanelScript::Update() {
    // Looked up by path on every frame, so no pointer to the counter is kept; if it is not found,
    // the update is skipped.
    if (tv::GameObject* const tCounter = tv::GameObject::Find(COOKIE_LABEL_PATH)) {
        if (tv::UILabel* const tLabel = tCounter->GetComponent<tv::UILabel>()) {
            tLabel->SetText(std::to_string(GameData::AmountOfCookies));
        }
    }
    // This only hides the button; nothing here shows it again.
    if (!GameData::freeKittyTreat && cookieCollectButton) cookieCollectButton->SetActive(false);
}
}  // namespace tabbyvale
