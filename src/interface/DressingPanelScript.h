/*
 * Declares the component that keeps the clothes panel's bars and numbered buttons. Start fills the
 * references, so before it has run the lists are empty and the bars null.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The clothes panel's references to its bars and buttons; the buttons go to the screens.
class DressingPanelScript : public tv::Behaviour {
    TV_CLASS(DressingPanelScript, tv::Behaviour)

public:
    static constexpr int LISTED_BUTTONS = 6;
    static constexpr const char* PANEL_PATH = "Interface/Camera/DressingPanel/";

    void Start() override;

    // Entry i is button i + 1. Check an entry before use, since a button missing from the scene
    // leaves an empty reference.
    const std::vector<tv::Ref<tv::GameObject>>& hatList() const { return pHatList; }
    const std::vector<tv::Ref<tv::GameObject>>& collarList() const { return pCollarList; }
    tv::GameObject* hatBar() const { return pHatBar.get(); }
    tv::GameObject* collarBar() const { return pCollarBar.get(); }

private:
    std::vector<tv::Ref<tv::GameObject>> pHatList;
    std::vector<tv::Ref<tv::GameObject>> pCollarList;
    tv::Ref<tv::GameObject> pHatBar;
    tv::Ref<tv::GameObject> pCollarBar;
    std::string pNameInput;
};
}  // namespace tabbyvale
