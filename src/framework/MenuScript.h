#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Lives only while Data::scene is "Menu": watches the typed text for the cheat code and the
// F key for full screen, and can start the level flow.
class MenuScript : public tv::Behaviour {
    TV_CLASS(MenuScript, tv::Behaviour)

public:
    static constexpr const char* DEFAULT_CHEAT_CODE = "plumquartzegon";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();

    // Set in the scene: what has to be typed, followed by Enter, to switch the cheats on.
    std::string cheatCode = DEFAULT_CHEAT_CODE;

    const std::string& cheatText() const { return pCheatText; }

private:
    void pEnableCheats();

    std::string pCheatText;
    // Awake removed this component: the scene is not the menu.
    bool pRemoved = false;
};
}  // namespace tabbyvale
