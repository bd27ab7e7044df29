#include "interface/PhotoCaption.h"

#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "interface/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

TV_DEFINE_CLASS(PhotoCaption) {}

namespace {

bool MedalWon(int aMedal) {
    if (!GameData::medalProgression) return false;
    const auto tEntry = GameData::medalProgression->TryGet("Medal" + std::to_string(aMedal));
    if (!tEntry) return false;
    if (tEntry->type == DicEntry::EntryType::FLOAT) return tEntry->f() != 0.0f;
    return tEntry->type == DicEntry::EntryType::INT && tEntry->i() != 0;
}

}  // namespace

std::string PhotoCaption::CaptionText(const std::string& aName, float aLevel) {
    return (aName.empty() ? std::string("Your cat") : aName) + "  -  Level " + FloatText(aLevel);
}

void PhotoCaption::OnEnable() {
    std::string tName;
    if (GameData::currentCatSpecific && GameData::currentCatSpecific->ContainsKey("Name"))
        tName = GameData::currentCatSpecific->At("Name")->s();
    if (tv::Transform* const tCaption = transform()->Find("Caption")) {
        if (tv::UILabel* const tLabel = tCaption->gameObject()->GetComponent<tv::UILabel>())
            tLabel->SetText(CaptionText(tName, GameData::level));
    }
    for (int i = 1; i <= 6; ++i) {
        tv::Transform* const tMedal = transform()->Find("Medals/Medal" + std::to_string(i));
        tv::UISprite* const tSprite = tMedal ? tMedal->gameObject()->GetComponent<tv::UISprite>() : nullptr;
        if (!tSprite) continue;
        tSprite->color = MedalWon(i - 1) ? tv::Color(1, 1, 1, 1) : tv::Color(0.35f, 0.3f, 0.3f, 0.55f);
    }
}
