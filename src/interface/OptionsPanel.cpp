/*
 * Lays out the corner buttons and refreshes their icons by polling. Start sets the panel's scale
 * and the slots and looks up the icon sprites once; Update then reads the in-game panel's
 * visibility and the global settings each frame, so whoever changes a setting need not tell this
 * panel. Update relies on the slots and sprites that Start left behind.
 */
#include "interface/OptionsPanel.h"

#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace tabbyvale {
TV_DEFINE_CLASS(OptionsPanel) {
    c.Field("audioToggleButton", &OptionsPanel::audioToggleButton);
    c.Field("pauseButton", &OptionsPanel::pauseButton);
    c.Field("qualityToggleButton", &OptionsPanel::qualityToggleButton);
}

namespace {

void Place(tv::GameObject* aButton, const tv::Vector3& aSlot) {
    if (aButton) aButton->transform()->SetLocalPosition(aSlot);
}

}  // namespace

// An "Icon" child without a sprite of its own does not end the search: the button's own sprite is
// used then. The result may be null.
tv::UISprite* OptionsPanel::IconOf(tv::GameObject* aButton) {
    if (!aButton) return nullptr;
    if (tv::Transform* const tIcon = aButton->transform()->Find("Icon")) {
        if (tv::UISprite* const tSprite = tIcon->gameObject()->GetComponent<tv::UISprite>())
            return tSprite;
    }
    return aButton->GetComponent<tv::UISprite>();
}

void OptionsPanel::Start() {
    if (GameData::isMobile) {
        transform()->SetLocalScale({MOBILE_SCALE, MOBILE_SCALE, 1.0f});
        // Only the first child's bottom anchor is shifted, and only if that child is a widget.
        if (transform()->childCount() > 0) {
            if (tv::UIWidget* const tWidget =
                    transform()->GetChild(0)->gameObject()->GetComponent<tv::UIWidget>()) {
                tWidget->bottomAnchor.absolute = MOBILE_BOTTOM_OFFSET;
            }
        }
    } else {
        transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Replaces any slot values the fields held before. The slots lie 50 apart, counted inwards
    // from the corner.
    buttonPosition1 = {-40.0f, -40.0f, 0.0f};
    buttonPosition2 = {-90.0f, -40.0f, 0.0f};
    buttonPosition3 = {-140.0f, -40.0f, 0.0f};
    audioToggleButtonSprite = IconOf(audioToggleButton.get());
    qualityToggleButtonSprite = IconOf(qualityToggleButton.get());
}

void OptionsPanel::Update() {
    // Looked up anew each frame; with no interface or no in-game panel the menu layout applies.
    const InterfaceScript* const tInterface = Scripts::interfaceScript.get();
    const tv::GameObject* const tInGame = tInterface ? tInterface->interfacePanel.get() : nullptr;
    const bool tInGameShown = tInGame && tInGame->activeInHierarchy();
    if (pauseButton) pauseButton->SetActive(tInGameShown);
    // In a game the pause button takes the corner slot, the toggles move one slot inwards.
    Place(audioToggleButton.get(), tInGameShown ? buttonPosition2 : buttonPosition1);
    // In a game sound sits at x -90 and detail at -140; otherwise they sit at -40 and -90.
    Place(qualityToggleButton.get(), tInGameShown ? buttonPosition3 : buttonPosition2);

    if (tv::UISprite* const tSound = audioToggleButtonSprite.get()) {
        tSound->SetSpriteName(Data::muteAllSound ? "AudioToggleOffIcon" : "AudioToggleOnIcon");
    }
    if (tv::UISprite* const tDetail = qualityToggleButtonSprite.get()) {
        tDetail->SetSpriteName(Data::highDetails ? "QualityHighIcon" : "QualityLowIcon");
    }
}
}  // namespace tabbyvale
