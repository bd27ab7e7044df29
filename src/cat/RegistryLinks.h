#pragma once

#include <string>

#include "platform/core/Ref.h"

class CatScript;

// What the medals reach of the interface before the interface exists: its medal list. Once
// the interface is built, the medals read Scripts::interfaceScript's achievementText instead.
class RegistryLinks {
public:
    // The interface's achievementText; null while there is no interface.
    static inline std::string* achievementText = nullptr;
    // Still set by the cat when it is created; nothing reads it any more (the registry's
    // Scripts::catScript took its place), so it goes once the cat stops setting it.
    static inline tv::Ref<CatScript> catScript;
};
