#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// Keeps the cat-selection screen in step: a star with the plays on each cat's button, the treat
// counter and the one-time free treat button. The buttons themselves go to the screens.
class CatSelectPanelScript : public tv::Behaviour {
    TV_CLASS(CatSelectPanelScript, tv::Behaviour)

public:
    static constexpr int CAT_COUNT = 6;
    static constexpr const char* COOKIE_LABEL_PATH = "CatSelectPanel/CookieImage/Label";

    // Cat 1 to cat 6; each has a child "Star" with a label at "Star/Label".
    std::vector<tv::Ref<tv::GameObject>> catSelectButtons =
        std::vector<tv::Ref<tv::GameObject>>(CAT_COUNT);
    std::array<float, CAT_COUNT> amountOfPlays{};
    tv::Ref<tv::GameObject> cookieCollectButton;

    // Plays change only during a game, so the stars are refreshed when the panel is shown.
    void OnEnable() override;
    void Update() override;
};
}  // namespace tabbyvale
