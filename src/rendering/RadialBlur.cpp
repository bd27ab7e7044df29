#include "rendering/RadialBlur.h"

#include "platform/core/Reflection.h"

TV_DEFINE_CLASS(RadialBlur) {}
