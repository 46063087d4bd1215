# The Debian package `corvel-explosion`: the demo on the menu and PATH plus corvel's development files,
# built by `cpack -G DEB` (or plain `cpack`) in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvel-explosion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "corvel")
set(CPACK_PACKAGE_CONTACT "corvel maintainers <corvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "OpenGL particle explosion demo and the corvel framework it is built on")
set(CPACK_PACKAGE_DESCRIPTION
    "A four-layer particle explosion (flash, fire, vapour, smoke) over a lit stone floor, drawn with \
fixed-function OpenGL; start it as explosion-demo. The package also holds corvel and CVL_Explosion as \
static libraries with their headers, a CMake package (find_package(corvel)) and corvel.pc.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the demo loads come from dpkg-shlibdeps; the development packages a static link needs and
# what the programs read at run time (the core X fonts of the start-up question's box, the status bar's
# font) are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CORVEL_DEBIAN_RUNTIME_DATA xfonts-base fonts-dejavu-core)
list(JOIN CORVEL_DEBIAN_DEV ", " dev_packages)
list(JOIN CORVEL_DEBIAN_RUNTIME_DATA ", " data_packages)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${dev_packages}, ${data_packages}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, pkg-config")
include(CPack)
