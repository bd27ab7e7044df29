# The page: build-web/ holds index.html, the page's own script, tabbyvale.js, tabbyvale.wasm and
# tabbyvale.data (the edited and the generated assets, mounted at /assets and /generated-assets).
add_executable(tabbyvale src/main.cpp)
# The browser stand-ins for the native-only files of the engine layer.
target_link_libraries(tabbyvale PRIVATE tv_game tv_platform_web)
set_target_properties(tabbyvale PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}" SUFFIX ".js")
target_link_options(tabbyvale PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sINVOKE_RUN=0
  "-sEXPORTED_RUNTIME_METHODS=['callMain','ccall','FS','IDBFS']"
  "-sEXPORTED_FUNCTIONS=['_main','_tv_web_send_message','_malloc','_free']"
  -lidbfs.js
  "SHELL:--preload-file ${TV_SOURCE_ASSETS}@/assets"
  "SHELL:--preload-file ${TV_GENERATED_ASSETS}@/generated-assets")
# The interface toolkit's text (the advert's screen) is drawn with the system's DejaVu Sans, which
# the page has no other way to reach.
set(tv_web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(EXISTS "${tv_web_font}")
  target_link_options(tabbyvale PRIVATE "SHELL:--preload-file ${tv_web_font}@${tv_web_font}")
else()
  message(WARNING "${tv_web_font} is missing (fonts-dejavu-core): the advert's text is not drawn in the browser")
endif()
# The packed data changes with the content; the link must follow it.
file(GLOB_RECURSE tv_web_data CONFIGURE_DEPENDS "${TV_SOURCE_ASSETS}/*" "${TV_GENERATED_ASSETS}/*")
set_property(TARGET tabbyvale APPEND PROPERTY LINK_DEPENDS ${tv_web_data})

file(GLOB tv_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
foreach(f ${tv_page_files})
  get_filename_component(n "${f}" NAME)
  configure_file("${f}" "${CMAKE_BINARY_DIR}/${n}" COPYONLY)
endforeach()
