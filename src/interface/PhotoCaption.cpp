/*
 * Refills the photo's caption and medal row on each enable, from the current cat's data, the level
 * and the medals manager. Children that can't be found are passed over, so a layout may leave some
 * out.
 */
#include "interface/PhotoCaption.h"

#include "cat/MedalsBaseManager.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace tabbyvale {
TV_DEFINE_CLASS(PhotoCaption) {}

namespace {

// The photo celebrates this tour: medals won on earlier tours stay dimmed here (the About
// panel's list shows the whole collection).
bool MedalWon(int aMedal) {
    // Without a medals manager each medal counts as not won, so the whole row is dimmed.
    return Scripts::medalsManager && Scripts::medalsManager->WonThisTour(aMedal);
}

}  // namespace

std::string PhotoCaption::CaptionText(const std::string& aName, float aLevel) {
    return (aName.empty() ? std::string("Your cat") : aName) + "  -  Level " + FloatText(aLevel);
}

void PhotoCaption::OnEnable() {
    std::string tName;
    // Without a current cat or a "Name" entry the name stays empty, and CaptionText puts "Your
    // cat" in its place.
    if (GameData::currentCatSpecific && GameData::currentCatSpecific->ContainsKey("Name"))
        tName = GameData::currentCatSpecific->At("Name")->s();
    if (tv::Transform* const tCaption = transform()->Find("Caption")) {
        if (tv::UILabel* const tLabel = tCaption->gameObject()->GetComponent<tv::UILabel>())
            tLabel->SetText(CaptionText(tName, GameData::level));
    }
    // Objects count from 1 and medals from 0: "Medal1" shows medal 0, "Medal6" medal 5.
    for (int i = 1; i <= 6; ++i) {
        tv::Transform* const tMedal = transform()->Find("Medals/Medal" + std::to_string(i));
        tv::UISprite* const tSprite =
            tMedal ? tMedal->gameObject()->GetComponent<tv::UISprite>() : nullptr;
        if (!tSprite) continue;
        // Both colours are written, since a sprite may still be lit from an earlier showing.
        tSprite->color =
            MedalWon(i - 1) ? tv::Color(1, 1, 1, 1) : tv::Color(0.35f, 0.3f, 0.3f, 0.55f);
    }
}
}  // namespace tabbyvale
