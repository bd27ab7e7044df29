# `cmake --install`: the game, its assets (the edited ones and the generated ones), a menu entry
# and an icon. The binary looks for its data at <its folder>/../share/tabbyvale (see
# platform/core/InstallPaths), so these destinations are fixed rather than taken from
# GNUInstallDirs.
if(TARGET tabbyvale AND EXISTS "${CMAKE_SOURCE_DIR}/src/main.cpp")
  install(TARGETS tabbyvale RUNTIME DESTINATION bin)
  # The installed game carries no symbols (a third of its size before); the build tree keeps
  # them for debugging.
  if(CMAKE_STRIP)
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tabbyvale\" RESULT_VARIABLE tv_strip)
if(NOT tv_strip EQUAL 0)
  message(FATAL_ERROR \"could not strip the installed bin/tabbyvale\")
endif()")
  endif()
endif()
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/tabbyvale/assets)
# Filled at build time; install runs after the build.
install(DIRECTORY "${TV_GENERATED_ASSETS}/" DESTINATION share/tabbyvale/generated-assets)
add_subdirectory("${CMAKE_SOURCE_DIR}/packaging" "${CMAKE_BINARY_DIR}/packaging")
# Building the game also draws the icon, so that installing after `--target tabbyvale` works.
if(TARGET tabbyvale)
  add_dependencies(tabbyvale tv_icon_run)
endif()
