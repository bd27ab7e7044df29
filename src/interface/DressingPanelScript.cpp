/*
 * Looks up the clothes panel's bars and buttons by scene path once, at start, and keeps them for
 * the accessors.
 */
#include "interface/DressingPanelScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(DressingPanelScript) {
    (void)c;
}

void DressingPanelScript::Start() {
    const std::string tPanel = PANEL_PATH;
    pHatBar = tv::GameObject::Find(tPanel + "HatBar");
    pCollarBar = tv::GameObject::Find(tPanel + "CollarBar");
    pHatList.clear();
    pCollarList.clear();
    for (int i = 1; i <= LISTED_BUTTONS; ++i) {
        // A button that is not found still takes its place, so index i holds button i + 1.
        const std::string tNumber = std::to_string(i);
        pHatList.emplace_back(
            tv::GameObject::Find(tPanel + "HatsBackground/Hat" + tNumber + "Button"));
        pCollarList.emplace_back(
            tv::GameObject::Find(tPanel + "CollarsBackground/Collar" + tNumber + "Button"));
    }
}
}  // namespace tabbyvale
