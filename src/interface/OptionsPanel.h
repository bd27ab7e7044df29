#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
class UISprite;
}  // namespace tv

namespace tabbyvale {
// The corner buttons over every panel: sound, detail and, in a game, pause. Their presses go to
// the screens; this only lays them out in slots and keeps their icons in step with the settings.
class OptionsPanel : public tv::Behaviour {
    TV_CLASS(OptionsPanel, tv::Behaviour)

public:
    static constexpr float MOBILE_SCALE = 1.2f;
    static constexpr float MOBILE_BOTTOM_OFFSET = -25.0f;

    tv::Ref<tv::GameObject> audioToggleButton;
    tv::Ref<tv::UISprite> audioToggleButtonSprite;
    tv::Ref<tv::GameObject> pauseButton;
    tv::Ref<tv::GameObject> qualityToggleButton;
    tv::Ref<tv::UISprite> qualityToggleButtonSprite;
    tv::Vector3 buttonPosition1{-40.0f, -40.0f, 0.0f};
    tv::Vector3 buttonPosition2{-90.0f, -40.0f, 0.0f};
    tv::Vector3 buttonPosition3{-140.0f, -40.0f, 0.0f};

    void Start() override;
    void Update() override;

    // The icon of a button: the sprite of its child "Icon", else its own.
    static tv::UISprite* IconOf(tv::GameObject* aButton);
};
}  // namespace tabbyvale
