# The browser build (emcc): the backend in src/platform/web, the app without its desktop parts, and
# the static site in <build>/site: the page, its script and WebAssembly, the assets' package, the
# web app manifest, the icons and the offline service worker. Any static web server can serve it.
pindrift_library(pindrift_web DIRS platform/web DEPS pindrift_platform)
pindrift_library(pindrift_web_app DIRS app EXCLUDE "/src/app/(App|main)\\.cpp$" DEPS pindrift_game pindrift_web)

set(pindrift_site ${CMAKE_BINARY_DIR}/site)
set(pindrift_glue ${CMAKE_SOURCE_DIR}/src/platform/web/BrowserGlue.js)
add_executable(pindrift src/app/main.cpp)
target_link_libraries(pindrift PRIVATE pindrift_web_app)
set_target_properties(pindrift PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${pindrift_site})
# The texts and sounds go into one preloaded package (pindrift.data), read as files at /assets.
target_link_options(pindrift PRIVATE
  -fexceptions
  "SHELL:--js-library ${pindrift_glue}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/text@/assets/text"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sounds@/assets/sounds"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_pd_answer,_malloc,_free
  $<$<NOT:$<CONFIG:Debug>>:-sASSERTIONS=0>)

# The page, manifest, icons and service worker; the worker's cache is named after the build's
# files, so a new build replaces what the players' browsers kept.
file(GLOB pindrift_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/*)
file(GLOB pindrift_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*/*)
add_custom_command(TARGET pindrift POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DSITE=${pindrift_site} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  VERBATIM)
# Relinked when the glue, an asset or a page file changes.
set_property(TARGET pindrift PROPERTY LINK_DEPENDS ${pindrift_glue} ${pindrift_assets} ${pindrift_page_files}
             ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake)
