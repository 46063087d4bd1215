# The Debian packages, one for each install component, built by `cpack -G DEB` (or plain `cpack`) in the
# build folder: `corvel-explosion`, the programs for a person who runs them, and `libcorvel-dev`, what a
# program of one's own on corvel compiles and links against. Neither needs the other.
set(CORVEL_RUNTIME_PACKAGE corvel-explosion)
set(CORVEL_DEVELOPMENT_PACKAGE libcorvel-dev)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_PACKAGE_NAME ${CORVEL_RUNTIME_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "corvel")
set(CPACK_PACKAGE_CONTACT "corvel maintainers <corvel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Both are built from this one tree, the source their changelog speaks for.
set(CPACK_DEBIAN_PACKAGE_SOURCE ${CORVEL_RUNTIME_PACKAGE})

# Each description is its synopsis line, then lines of the long description, none past 80 columns.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${CORVEL_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "OpenGL particle explosion demo and its showcase
A four-layer particle explosion (flash, fire, vapour, smoke) over a lit stone
floor, drawn with fixed-function OpenGL; Z restarts it and the mouse turns and
moves the camera. Start it as explosion-demo.
.
corvel-showcase plays the same scene with image buttons, menus, a status bar
and the frame rate in its title. corvel-record draws either scene frame by
frame in a hidden window and writes the frames as PNG files or an animated
WebP image.")
# The libraries the programs load come from dpkg-shlibdeps; what they read at run time is named here: the
# status bar's font, found through fontconfig, and the core X fonts SDL draws its message boxes with (the
# demo's start-up question), which Debian's policy lets a package recommend but not depend on.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "xfonts-base")
# corvel-record's hidden window needs a display; xvfb-run gives it one on a machine without a screen.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS "xvfb")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${CORVEL_DEVELOPMENT_PACKAGE})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "framework for fixed-function OpenGL demos (development files)
corvel wraps what a small OpenGL demonstration needs: its window and context, a
message pump with keyboard, mouse and camera state, projection and lighting,
camera-facing sprites and sprite sheets, TGA and BMP textures, image buttons,
menus and a status bar. CVL_Explosion adds a four-layer particle explosion.
.
This package holds both as static libraries with their headers, a CMake
package (find_package(corvel)) and corvel.pc.")
# A static link needs the development files of every library the archives use (corvelDependencies.cmake
# names them); the CMake package finds some of those through pkg-config. A program built on corvel reads
# the same fonts at run time as the demo does.
list(JOIN CORVEL_DEBIAN_DEV ", " dev_packages)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${dev_packages}, pkg-config")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "fonts-dejavu-core, xfonts-base")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SUGGESTS "cmake")

# Every package carries the copyright file and the changelog in its documentation folder, the changelog
# compressed the way Debian's tools do it: at the highest level, without a name or time stamp.
set(CORVEL_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(CORVEL_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CORVEL_CHANGELOG})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9 -n -c ${CORVEL_CHANGELOG} OUTPUT_FILE ${CORVEL_CHANGELOG_GZ} COMMAND_ERROR_IS_FATAL ANY)
foreach(component runtime development)
    string(TOUPPER ${component} upper)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CORVEL_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME} COMPONENT ${component})
endforeach()
include(CPack)
