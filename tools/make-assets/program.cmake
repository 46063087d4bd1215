# The generator program itself, for the machine that runs the build: included by this folder's build and,
# when the build makes programs for another machine (the web's), by the build of its own in host/.
file(GLOB MAKE_ASSETS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
find_package(PNG REQUIRED)
add_executable(make-assets ${MAKE_ASSETS_SOURCES})
target_link_libraries(make-assets PRIVATE PNG::PNG)
