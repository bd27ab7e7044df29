#include "rendering/RadialBlurDTD.h"

#include "platform/core/Reflection.h"

TV_REGISTER_CLASS(RadialBlurDTD) {}
