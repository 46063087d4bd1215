# The outside libraries the corvel libraries link, found the same way by this build and by a program that
# uses the installed package (corvelConfig.cmake includes this file). A new dependency is one line below.
#
#   corvel_dependency(<name> [PACKAGE <find_package arguments>] PKGCONFIG <modules> DEBIAN <packages> [PUBLIC])
#
# With PACKAGE it is found by find_package; without, by pkg-config, as the imported target PkgConfig::<name>.
# PKGCONFIG names its pkg-config modules (corvel.pc links them), DEBIAN the Debian packages with its
# development files (the Debian package depends on them). PUBLIC: programs on corvel use it directly too
# (corvel's headers expose it); otherwise only the static archives need it, at link time.

macro(corvel_dependency name)
    cmake_parse_arguments(_corvel_dep "PUBLIC" "" "PACKAGE;PKGCONFIG;DEBIAN" ${ARGN})
    if(_corvel_dep_PACKAGE)
        if(corvel_CONSUMER)
            find_dependency(${_corvel_dep_PACKAGE})
        else()
            find_package(${_corvel_dep_PACKAGE} REQUIRED)
        endif()
    else()
        if(corvel_CONSUMER)
            find_dependency(PkgConfig)
            pkg_check_modules(${name} QUIET IMPORTED_TARGET ${_corvel_dep_PKGCONFIG})
            if(NOT ${name}_FOUND)
                set(corvel_FOUND FALSE)
                set(corvel_NOT_FOUND_MESSAGE "corvel needs the pkg-config modules ${_corvel_dep_PKGCONFIG}")
                return()
            endif()
        else()
            find_package(PkgConfig REQUIRED)
            pkg_check_modules(${name} REQUIRED IMPORTED_TARGET ${_corvel_dep_PKGCONFIG})
        endif()
    endif()
    if(_corvel_dep_PUBLIC)
        list(APPEND CORVEL_PKGCONFIG_PUBLIC ${_corvel_dep_PKGCONFIG})
    else()
        list(APPEND CORVEL_PKGCONFIG_PRIVATE ${_corvel_dep_PKGCONFIG})
    endif()
    list(APPEND CORVEL_DEBIAN_DEV ${_corvel_dep_DEBIAN})
endmacro()

# GLU's entry points are OpenGL 1.1's companions, so the legacy libGL is the one to link.
set(OpenGL_GL_PREFERENCE LEGACY)
corvel_dependency(OpenGL PACKAGE OpenGL COMPONENTS OpenGL PKGCONFIG gl glu DEBIAN libgl-dev libglu1-mesa-dev PUBLIC)
corvel_dependency(SDL2 PACKAGE SDL2 PKGCONFIG sdl2 DEBIAN libsdl2-dev)
corvel_dependency(PIXMAN PKGCONFIG pixman-1 DEBIAN libpixman-1-dev)
corvel_dependency(SDL2_ttf PACKAGE SDL2_ttf PKGCONFIG SDL2_ttf DEBIAN libsdl2-ttf-dev)
# A static-only SDL2_ttf (the web's) names only its static target.
if(TARGET SDL2_ttf::SDL2_ttf-static AND NOT TARGET SDL2_ttf::SDL2_ttf)
    add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()
# The desktop finds the interface font through fontconfig; the web packs it with the program.
if(NOT EMSCRIPTEN)
    corvel_dependency(Fontconfig PACKAGE Fontconfig PKGCONFIG fontconfig DEBIAN libfontconfig-dev)
endif()
