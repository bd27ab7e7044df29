/*
 * Runs the menu's typed input and the start of a level. Awake either registers the component in
 * Scripts and applies the visual settings or, outside the menu scene, removes it. From then on
 * Update gathers typed characters in pCheatText and compares them with cheatCode on Enter, while
 * StartGame hands over to the scene "Loading" through the shared Data settings.
 */
#include "framework/MenuScript.h"

#include "framework/AudioManagerCalls.h"
#include "framework/BundleEntry.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace tabbyvale {
TV_DEFINE_CLASS(MenuScript) {
    c.Field("cheatCode", &MenuScript::cheatCode);
    c.Method("StartGame", &MenuScript::StartGame);
}

void MenuScript::Awake() {
    if (Data::scene != "Menu") {
        // Set before Destroy, so that Update and OnDestroy do nothing for a component that never
        // registered itself.
        pRemoved = true;
        Destroy(this);
        return;
    }
    Scripts::menuScript = this;
    Options::SetVisuals();
}

void MenuScript::OnDestroy() {
    // The entry is cleared only while it still points here, so a menu registered later keeps its
    // place.
    if (!pRemoved && Scripts::menuScript.get() == this) Scripts::menuScript.reset();
}

void MenuScript::Update() {
    if (pRemoved) return;
    if (tv::Input::anyKey()) {
        const std::string& tTyped = tv::Input::inputString();
        for (const char tChar : tTyped) {
            if (tChar == '\n' || tChar == '\r') {
                // The match is exact and case-sensitive. Right or wrong, Enter empties the text
                // and the next try starts afresh.
                if (pCheatText == cheatCode) pEnableCheats();
                pCheatText.clear();
            } else {
                pCheatText += tChar;
            }
        }
        if (tTyped.size() > cheatCode.size()) pCheatText.clear();
    }
    // Left alone while exactly the start of the code has been typed.
    if (tv::Input::GetKeyDown(tv::KeyCode::F) && pCheatText != cheatCode.substr(0, 2)) {
        Options::ToggleFullScreen();
    }
}

// Also lifts the mute, both in the setting and for the sound effects.
void MenuScript::pEnableCheats() {
    Data::cheats = true;
    Data::muteAllSound = false;
    AudioManagerCalls::MuteSFX(false);
    Debug::Log("CHEATS ENABLED!");
}

void MenuScript::StartGame() {
    // The target scene and its bundle are recorded before the load is requested. Each call appends
    // another bundle entry.
    Data::scene = "Level";
    AudioManagerCalls::PrepareSceneChange();
    Data::requiredBundles.emplace_back("Shared", "Shared");
    tv::SceneManager::LoadScene("Loading");
}
}  // namespace tabbyvale
