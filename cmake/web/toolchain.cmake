# The web build: Debian's Emscripten, with SDL2, SDL2_ttf, freetype, pixman and GLU taken from the prefix that
# scripts/web-deps builds under build-web/deps, never from Emscripten's own ports, which would download them.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(CORVEL_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build-web/deps/prefix" ABSOLUTE)
if(NOT EXISTS "${CORVEL_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake")
    message(FATAL_ERROR "No web libraries in ${CORVEL_WEB_PREFIX}: run scripts/web-deps first")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH "${CORVEL_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${CORVEL_WEB_PREFIX}")
# Emscripten finds packages only under its roots: a prefix a build names (corvel installed for the web, say) is
# made one of them.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
# Ahead of Emscripten's modules: its FindOpenGL names no targets and no GLU.
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
# Emscripten's sysroot holds an SDL2 package of its own that asks for the SDL2 port; naming the package folders
# outright keeps find_package away from it.
set(SDL2_DIR "${CORVEL_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 for the web")
set(SDL2_ttf_DIR "${CORVEL_WEB_PREFIX}/lib/cmake/SDL2_ttf" CACHE PATH "SDL2_ttf for the web")
set(ENV{PKG_CONFIG_LIBDIR} "${CORVEL_WEB_PREFIX}/lib/pkgconfig")
