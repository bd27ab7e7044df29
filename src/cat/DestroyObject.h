#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

// A marker some templates carry; it does nothing.
class DestroyObject : public tv::Behaviour {
    TV_CLASS(DestroyObject, tv::Behaviour)
};
