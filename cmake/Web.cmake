# The browser build: the game's layers, the web backend and the desktop parts that are plain SDL
# or SQLite (the store, the sound device, the frame presenter, the letterbox, the key map and the
# pointer),
# linked into index.html with its .js, .wasm and .data (the fonts).
pkg_check_modules(WEBLIBS REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer sqlite3)
tirvo_layer(web DEPS tirvo_app tirvo_shell PkgConfig::WEBLIBS)
target_sources(tirvo_web PRIVATE
  src/desktop/SqliteStore.cpp src/desktop/SdlSoundDevice.cpp src/desktop/FramePresenter.cpp
  src/desktop/Viewport.cpp src/desktop/KeyMap.cpp src/desktop/SdlPointer.cpp
  src/desktop/FrameOutput.cpp)
# Clang warns about more of the game code than the desktop's GCC; the backend itself stays clean.
target_compile_options(tirvo_web PRIVATE -Werror)

set(TIRVO_WEB_FONTS "/usr/share/fonts/truetype" CACHE PATH "where the Debian font packages put their files")
set(TIRVO_WEB_FONT_FILES
  comfortaa/Comfortaa-Regular.ttf comfortaa/Comfortaa-Bold.ttf
  dejavu/DejaVuSans.ttf)
set(TIRVO_WEB_PACKED "")
foreach(font ${TIRVO_WEB_FONT_FILES})
  get_filename_component(name ${font} NAME)
  list(APPEND TIRVO_WEB_PACKED "SHELL:--preload-file ${TIRVO_WEB_FONTS}/${font}@/fonts/${name}")
endforeach()

find_file(TIRVO_WEB_QRCODE_JS qrcode.js PATH_SUFFIXES share/js REQUIRED)
set(TIRVO_WEB_JSQR_JS "" CACHE FILEPATH "jsQR's dist/jsQR.js (scripts/web-build.sh fetches it)")
if(NOT EXISTS "${TIRVO_WEB_JSQR_JS}")
  message(FATAL_ERROR "TIRVO_WEB_JSQR_JS must name jsQR.js (scripts/web-build.sh fetches it)")
endif()

add_executable(tirvo_page src/web/main.cpp)
set_target_properties(tirvo_page PROPERTIES OUTPUT_NAME index SUFFIX .html)
# Static libraries need their own dependencies too. By path: to emcc, -lSDL2 would mean its own
# downloaded SDL port.
foreach(lib pixman-1 expat png16 z freetype)
  find_library(TIRVO_WEB_${lib} ${lib} REQUIRED)
  target_link_libraries(tirvo_page PRIVATE ${TIRVO_WEB_${lib}})
endforeach()
target_link_libraries(tirvo_page PRIVATE tirvo_web)
tirvo_warnings(tirvo_page)
target_link_options(tirvo_page PRIVATE
  -fexceptions -O2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tirvo_web_answered,_tirvo_web_picked,_tirvo_web_takes_text -sEXPORTED_RUNTIME_METHODS=ccall
  # Debian's htmlmin crashes on the page.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/camera.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/text-input.js"
  "SHELL:--pre-js ${TIRVO_WEB_QRCODE_JS}"
  "SHELL:--pre-js ${TIRVO_WEB_JSQR_JS}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/fonts.conf@/fontconfig/fonts.conf"
  ${TIRVO_WEB_PACKED})
set_property(TARGET tirvo_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/camera.js ${CMAKE_SOURCE_DIR}/web/text-input.js
  ${CMAKE_SOURCE_DIR}/web/fonts.conf)

# The installable app's files sit beside the page.
configure_file(web/manifest.webmanifest ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/manifest.webmanifest COPYONLY)
configure_file(web/service-worker.js ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/service-worker.js @ONLY)
