#include "rendering/RadialBlur.h"

#include "platform/core/Reflection.h"

TV_REGISTER_CLASS(RadialBlur) {}
