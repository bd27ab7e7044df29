#pragma once

#include <string>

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
    static inline tv::Ref<tv::GameObject> parentObject;
    static inline bool initialized = false;
    static inline std::string className;

    void Awake() override;
    void OnDestroy() override;

    // As at program start (tests).
    static void ClearStaticState();

private:
    static inline tv::Ref<ThirdPartyAssets> pInstance;
};
}  // namespace tabbyvale
