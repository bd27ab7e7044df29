#include "rendering/RadialBlurDTD.h"

#include "platform/core/Reflection.h"

TV_DEFINE_CLASS(RadialBlurDTD) {}
