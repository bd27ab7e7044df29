# Every library comes from Debian's packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(epoxy::epoxy ALIAS PkgConfig::EPOXY)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
add_library(SndFile::sndfile ALIAS PkgConfig::SNDFILE)
pkg_check_modules(URIPARSER REQUIRED IMPORTED_TARGET liburiparser)
add_library(uriparser::uriparser ALIAS PkgConfig::URIPARSER)

if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  target_include_directories(OpenAL::OpenAL INTERFACE ${OPENAL_INCLUDE_DIR})
  target_link_libraries(OpenAL::OpenAL INTERFACE ${OPENAL_LIBRARY})
endif()

# cereal and stb are header-only.
add_library(cereal::cereal INTERFACE IMPORTED)
add_library(stb INTERFACE IMPORTED)
target_include_directories(stb INTERFACE /usr/include/stb)
