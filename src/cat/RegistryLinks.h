#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"

class CatScript;
class MedalsBaseManager;

// The registry entries that the cat's needs and the medals reach: the cat component, the
// medals manager and the interface's medal list. They stand in for the component registry's
// catScript and medalsManager and for the interface's achievementText until the registry
// and the interface exist; then the callers read those instead.
class RegistryLinks {
public:
    static inline tv::Ref<CatScript> catScript;
    static inline std::shared_ptr<MedalsBaseManager> medalsManager;
    // The interface's achievementText; null while there is no interface.
    static inline std::string* achievementText = nullptr;
};
