#pragma once
// OpenAL Soft's extensions on the desktop. The browser's OpenAL (Emscripten's, on Web Audio)
// ships no extension header and offers none of them; the game asks for each one at run time
// before using it, so there only the names must exist.

#include <AL/al.h>
#include <AL/alc.h>

#ifdef __EMSCRIPTEN__
#define AL_SOURCE_DISTANCE_MODEL 0x200
#define AL_SOURCE_RADIUS 0x1031
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
#else
#include <AL/alext.h>
#endif
