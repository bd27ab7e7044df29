#include "cat/DestroyObject.h"

#include "platform/core/Reflection.h"

TV_DEFINE_CLASS(DestroyObject) {}
