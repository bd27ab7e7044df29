# Precompiled headers: the JSON reader reaches almost every file through the reflection tables,
# and with GLM and the standard containers it is most of each file's compile time. One header
# is built per tree for the game's folders and one for the tests; every target reuses them.
option(TV_PCH "Reuse precompiled standard, GLM and JSON headers" ON)
# Batched compilation: each game library compiles its files twelve at a time, so the headers
# they share are read once per batch; `-DTV_UNITY=OFF` compiles file by file (quicker when
# changing one file).
option(TV_UNITY "Compile each source folder's files in batches" ON)
set(TV_PCH_HEADERS <string> <vector> <memory> <algorithm> <functional> <map> <optional>
    <string_view> <filesystem> <fstream> <sstream> <cmath> <stdexcept> <array>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

function(tv_pch_donors)
  if(NOT TV_PCH)
    return()
  endif()
  # With the standard headers precompiled, GCC 12 reports its known false bounds and overflow warnings
  # on inlined std::string copies; the sanitizer tree checks real out-of-bounds access.
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  set(stub "${CMAKE_BINARY_DIR}/pch-stub.cpp")
  file(WRITE "${stub}.in" "// Holds the precompiled headers that the other targets reuse.\n")
  configure_file("${stub}.in" "${stub}" COPYONLY)
  add_library(tv_pch STATIC "${stub}")
  target_link_libraries(tv_pch PUBLIC glm::glm nlohmann_json::nlohmann_json)
  target_precompile_headers(tv_pch PRIVATE ${TV_PCH_HEADERS})
  add_library(tv_test_pch STATIC "${stub}")
  target_link_libraries(tv_test_pch PUBLIC glm::glm nlohmann_json::nlohmann_json GTest::gtest)
  target_precompile_headers(tv_test_pch PRIVATE ${TV_PCH_HEADERS} <gtest/gtest.h>)
endfunction()

function(tv_use_pch target donor)
  if(TV_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endif()
endfunction()

# tv_whole_archive(target libs...): link every object of the static libraries, then the libraries
# themselves for their usage requirements and the order of the build.
function(tv_whole_archive target)
  set(files "")
  foreach(lib ${ARGN})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PRIVATE)
  endif()
  target_link_libraries(${target} ${scope} "-Wl,--whole-archive" ${files} "-Wl,--no-whole-archive" ${ARGN})
endfunction()

# tv_module(folder DEPS ...): a static library tv_<folder with _> from src/<folder>/*.cpp.
function(tv_module folder)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name "tv_${folder}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(native ${TV_NATIVE_ONLY})
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/src/${native}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set_property(GLOBAL APPEND PROPERTY TV_STATIC_MODULES ${name})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    target_compile_definitions(${name} PUBLIC
      TV_SOURCE_ASSETS="${TV_SOURCE_ASSETS_AT}"
      TV_GENERATED_ASSETS="${TV_GENERATED_ASSETS_AT}")
    tv_use_pch(${name} tv_pch)
    if(TV_UNITY)
      set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# Every folder under tests/ that holds *.cpp files is one test program, test_<folder with _>.
# It links the library of the same folder under src/ when there is one, and the whole game
# otherwise (tests/scenes, tests/e2e). tests/support holds header-only helpers for all of them.
function(tv_add_tests)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*.cpp")
  set(dirs "")
  foreach(f ${all_tests})
    get_filename_component(d "${f}" DIRECTORY)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${d}")
    if(NOT rel MATCHES "^(support|fuzz)")
      list(APPEND dirs "${rel}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(rel ${dirs})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp")
    string(REPLACE "/" "_" name "test_${rel}")
    string(REPLACE "/" "_" lib "tv_${rel}")
    add_executable(${name} ${sources})
    get_property(static_modules GLOBAL PROPERTY TV_STATIC_MODULES)
    if("${rel}" IN_LIST TV_WHOLE_GAME_TESTS)
      # Tests that load the game's own templates need every component class there is.
      target_link_libraries(${name} PRIVATE tv_game)
    elseif(TARGET ${lib} AND "${lib}" IN_LIST static_modules)
      # Whole archive: classes that only data names register themselves from static constructors.
      tv_whole_archive(${name} ${lib})
    elseif(TARGET ${lib})
      target_link_libraries(${name} PRIVATE ${lib})
    else()
      target_link_libraries(${name} PRIVATE tv_game)
      add_dependencies(${name} tabbyvale)
    endif()
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(${name} PRIVATE
      TV_BUILD_DIR="${CMAKE_BINARY_DIR}" TV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    add_dependencies(${name} tv_content)
    tv_use_pch(${name} tv_test_pch)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()
