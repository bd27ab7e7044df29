/*
 * Keeps the root object under which services place their own objects. CreateServiceObject sets up
 * the root on first use, so services can be initialized before this class.
 */
#include "services/ThirdPartyAssets.h"

#include "framework/Debug.h"
#include "framework/Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ThirdPartyAssets) {}

void ThirdPartyAssets::Initialize() {
    if (initialized) return;
    className = StaticClass().name();
    parentObject = Utils::CreateManagerObject(className);
    initialized = true;
}

tv::GameObject* ThirdPartyAssets::CreateServiceObject(const std::string& aClassName) {
    if (!initialized) Initialize();
    tv::GameObject* const tObject = Utils::CreateManagerObject(aClassName);
    // initialized stays true even if the root is gone; the new object is then returned without
    // being reparented.
    if (tv::GameObject* const tRoot = parentObject.get()) {
        tObject->transform()->SetParent(tRoot->transform());
    }
    return tObject;
}

void ThirdPartyAssets::Awake() {
    pInstance = this;
    DontDestroyOnLoad(gameObject());
    Debug::Log("[" + StaticClass().name() + "] Available...");
}

void ThirdPartyAssets::OnDestroy() {
    if (pInstance.get() == this) pInstance = nullptr;
}

}  // namespace tabbyvale
