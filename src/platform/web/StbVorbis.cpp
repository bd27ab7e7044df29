// stb_vorbis's implementation, on its own (outside the unity batches: its one-letter macros
// would reach the files after it). Its C code is not held to the game's warnings.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb_vorbis.h>
#pragma clang diagnostic pop
