/*
 * Reapplies a fixed layout at Awake, at Start and in every Update while its condition holds, so
 * other changes to the local position or scale are overwritten on the next frame. Nothing is
 * restored once the condition stops holding.
 */
#include "interface/Retransform.h"

#include "framework/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Screen.h"
#include "platform/ui/UISprite.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Retransform) {
    c.Field("branding", &Retransform::branding);
    c.Field("platform", &Retransform::platform);
    c.Field("newPosition", &Retransform::newPosition);
    c.Field("newScale", &Retransform::newScale);
    c.Field("useFullScreenDimension", &Retransform::useFullScreenDimension);
    c.Field("newDimensions", &Retransform::newDimensions);
}

void Retransform::Awake() {
    Check();
}
void Retransform::Start() {
    Check();
}
void Retransform::Update() {
    Check();
}

void Retransform::Check() {
    if (branding.empty() && platform.empty()) {
        Apply();
        return;
    }
    // The current value is looked for inside the field, so one field can name several brandings.
    // Either match is enough; if both match, the layout is just applied twice with the same
    // result.
    if (!branding.empty() && branding.find(Data::branding) != std::string::npos) Apply();
    if (!platform.empty() && platform.find(Data::platform) != std::string::npos) Apply();
}

void Retransform::Apply() {
    transform()->SetLocalPosition(newPosition);
    transform()->SetLocalScale(newScale);
    if (auto* sprite = GetComponent<tv::UISprite>()) {
        if (useFullScreenDimension) {
            // Overwrites the authored size, read afresh each time so the sprite follows a resized
            // window.
            newDimensions = tv::Vector2(static_cast<float>(tv::Screen::width()),
                                        static_cast<float>(tv::Screen::height()));
        }
        sprite->width = static_cast<int>(newDimensions.x);
        sprite->height = static_cast<int>(newDimensions.y);
    }
}
}  // namespace tabbyvale
