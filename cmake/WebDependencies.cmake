# The browser build (Emscripten). Only header-only libraries from Debian reach it, each one's
# own folder put on the include path through a folder of links: the system include folder itself
# would bring glibc's headers in front of Emscripten's. SDL2, epoxy, libsndfile, OpenSSL and
# liburiparser have no WebAssembly build here; the files that need them are left out (see
# TV_NATIVE_ONLY) and src/platform/web stands in for them.
set(tv_web_inc "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${tv_web_inc}")
foreach(dir glm nlohmann CLI cereal spdlog fmt fast_float)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${tv_web_inc}/${dir}" SYMBOLIC)
endforeach()

function(tv_web_header_lib name)
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE "${tv_web_inc}")
endfunction()
tv_web_header_lib(glm::glm)
tv_web_header_lib(nlohmann_json::nlohmann_json)
tv_web_header_lib(CLI11::CLI11)
tv_web_header_lib(cereal::cereal)
tv_web_header_lib(FastFloat::fast_float)
tv_web_header_lib(spdlog::spdlog)
# Debian's spdlog is a compiled library on the desktop; here it and fmt are used header-only.
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY)
add_library(stb INTERFACE IMPORTED)
target_include_directories(stb SYSTEM INTERFACE /usr/include/stb)

# Emscripten's own: OpenAL on Web Audio, and WebGL 2 (OpenGL ES 3.0) for the GL backend.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
foreach(native SDL2::SDL2 epoxy::epoxy SndFile::sndfile OpenSSL::Crypto uriparser::uriparser)
  add_library(${native} INTERFACE IMPORTED)
endforeach()

# The desktop files that have a counterpart in src/platform/web.
set(TV_NATIVE_ONLY
  platform/app/Uri.cpp
  platform/app/HostPage.cpp
  platform/audio/SoundDecoderSndfile.cpp
  platform/audio/WavFileWriter.cpp
  platform/crypto/Cipher.cpp
  platform/render/Window.cpp
  platform/render/SystemInfo.cpp
  platform/render/WindowEvents.cpp
  platform/input/InputSystemSdl.cpp
  platform/input/SdlInputTranslator.cpp
  CACHE INTERNAL "")

# Exceptions are the game's error path (a bad scene file, a broken replay): without these a
# throw aborts the page.
add_compile_options(-fexceptions)
# The coroutines come from <experimental/coroutine> here (platform/core/CoroutineSupport.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# stb_vorbis's implementation defines one-letter macros: it stays out of the unity batches.
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/platform/web/StbVorbis.cpp"
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
