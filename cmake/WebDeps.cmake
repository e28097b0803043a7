# The browser build's libraries, for emcc: Box2D compiled from Debian's source package (unpacked in
# build/web-box2d by scripts/web-box2d.sh, apart from the native build's Box2D), fmt header-only
# and nlohmann's JSON from Debian's headers. Only those two header folders are put on the include
# path, never the rest of /usr/include.
file(GLOB pindrift_web_box2d ${CMAKE_SOURCE_DIR}/build/web-box2d/box2d-*/include/box2d/box2d.h)
if(NOT pindrift_web_box2d)
  message(FATAL_ERROR "Box2D's source is not unpacked: run scripts/web-box2d.sh")
endif()
list(GET pindrift_web_box2d 0 pindrift_web_box2d)
cmake_path(GET pindrift_web_box2d PARENT_PATH pindrift_web_box2d)
cmake_path(GET pindrift_web_box2d PARENT_PATH pindrift_web_box2d)
cmake_path(GET pindrift_web_box2d PARENT_PATH pindrift_web_box2d)
file(GLOB_RECURSE pindrift_web_box2d_sources ${pindrift_web_box2d}/src/*.cpp)
add_library(pindrift_web_box2d STATIC ${pindrift_web_box2d_sources})
target_include_directories(pindrift_web_box2d SYSTEM PUBLIC ${pindrift_web_box2d}/include PRIVATE ${pindrift_web_box2d}/src)
target_compile_options(pindrift_web_box2d PRIVATE -fexceptions)
add_library(box2d::box2d ALIAS pindrift_web_box2d)

set(pindrift_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${pindrift_web_include})
foreach(folder fmt nlohmann)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/setup.sh installs it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${pindrift_web_include}/${folder} SYMBOLIC)
endforeach()
add_library(pindrift_web_headers INTERFACE)
target_include_directories(pindrift_web_headers SYSTEM INTERFACE ${pindrift_web_include})
target_compile_definitions(pindrift_web_headers INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS pindrift_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS pindrift_web_headers)

# Exceptions are caught (bad translations, damaged JSON), so every object file throws and catches.
add_compile_options(-fexceptions)
# emcc's C++ library of this Debian release has coroutines only under std::experimental: a header
# of ours names them in std, and the compiler's reminder that they are experimental is off.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
