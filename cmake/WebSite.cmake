# Lays out the static site beside the linked game (run after each link by cmake/Web.cmake):
#   cmake -DSOURCE=<source folder> -DSITE=<site folder> -P WebSite.cmake
# The page and manifest from packaging/web, the icons, and the service worker with the list of
# every file and a version made of their contents.
cmake_minimum_required(VERSION 3.25)

file(COPY ${SOURCE}/packaging/web/index.html ${SOURCE}/packaging/web/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${SOURCE}/packaging/icons/pindrift.svg ${SOURCE}/packaging/icons/pindrift-192.png
          ${SOURCE}/packaging/icons/pindrift-512.png DESTINATION ${SITE}/icons)

set(files index.html manifest.webmanifest pindrift.js pindrift.wasm pindrift.data
          icons/pindrift.svg icons/pindrift-192.png icons/pindrift-512.png)
set(listed "'./'")
set(hashes "")
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "WebSite: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND listed ", './${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 PINDRIFT_SITE_VERSION)
set(PINDRIFT_SITE_FILES "${listed}")
configure_file(${SOURCE}/packaging/web/sw.js.in ${SITE}/sw.js @ONLY)
