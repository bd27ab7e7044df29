#include "cat/DestroyObject.h"

#include "platform/core/Reflection.h"

TV_REGISTER_CLASS(DestroyObject) {}
