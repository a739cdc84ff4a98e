# The browser build of carom-keep: WebGL 2, the assets and the two fonts (cut to the glyphs the game
# draws) preloaded into the page's file system, the data directory on IndexedDB (web/carom.js).
set(CAROM_WEB_OUT ${CMAKE_BINARY_DIR}/page)
set_target_properties(carom-keep PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CAROM_WEB_OUT} SUFFIX ".js")
set(CAROM_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts CACHE PATH "The cut fonts made by scripts/build-web.sh")
target_link_options(carom-keep PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']
  # SDL's browser audio calls these from its own JavaScript; emscripten's SDL port would add them.
  # (listed in a file: CMake and the shell both read a '$' of their own)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CAROM_WEB_FONTS}@/usr/share/fonts/truetype/dejavu"
  "SHELL:--exclude-file */examples/*" "SHELL:--exclude-file *README.md")
# The packed files are made at link time: relink when an asset or a cut font changes.
file(GLOB_RECURSE CAROM_WEB_PACKED CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CAROM_WEB_FONTS}/*)
set_property(TARGET carom-keep APPEND PROPERTY LINK_DEPENDS ${CAROM_WEB_PACKED})
