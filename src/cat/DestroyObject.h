#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// A marker some templates carry; it does nothing.
class DestroyObject : public tv::Behaviour {
    TV_CLASS(DestroyObject, tv::Behaviour)
};
}  // namespace tabbyvale
