#pragma once

#include <string>

#include "framework/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The root manager object under which the framework's services (web-page bridge, adverts) are
// made, so that they sit together in one object that survives scene loads.
class ThirdPartyAssets : public tv::Behaviour {
    TV_CLASS(ThirdPartyAssets, tv::Behaviour)

public:
    static void Initialize();
    // A service's manager object, made under the root (which is made first when needed).
    static tv::GameObject* CreateServiceObject(const std::string& aClassName);

    static ThirdPartyAssets* instance() { return pInstance.get(); }

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<tv::GameObject> parentObject;
        bool initialized = false;
        std::string className;
        tv::Ref<ThirdPartyAssets> pInstance;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<tv::GameObject>& parentObject = pState.value.parentObject;
    static inline constinit bool& initialized = pState.value.initialized;
    static inline constinit std::string& className = pState.value.className;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline constinit tv::Ref<ThirdPartyAssets>& pInstance = pState.value.pInstance;
};
}  // namespace tabbyvale
