# What `cmake --install` puts where, in two components: `development`, the static libraries with their
# public headers and the CMake package and corvel.pc that find them; `runtime`, the programs with their
# images, launchers, desktop entries and icons. cmake/package.cmake makes a Debian package of each.
#
# Libraries go into the multiarch folder under every prefix, where Debian's pkg-config and CMake look for
# them, cross builds included (GNUInstallDirs does that for /usr alone); -DCMAKE_INSTALL_LIBDIR still rules.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (lib)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A program writes `corvel/corvel.h`, `explosion/cvl_explosion.h`, `platform/...` under this one folder,
# so the generic names `platform` and `explosion` never land in the system's own include folder.
set(CORVEL_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR}/corvel)
set(CORVEL_ARCHIVE_DIR ${CMAKE_INSTALL_LIBDIR}/corvel)
set(CORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvel)
set(CORVEL_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})
set(CORVEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# Installs a static library of the framework and its public headers, and names it corvel::<target> in
# this build too, so a program added as a subdirectory links the same names as one using the package.
# A layer's public headers are the ones in its own folder; what it keeps to itself lives in src/ below it.
function(corvel_install_library target)
    add_library(corvel::${target} ALIAS ${target})
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    install(FILES ${headers} DESTINATION ${CORVEL_INCLUDE_ROOT}/${dir} COMPONENT development)
    install(TARGETS ${target} EXPORT corvelTargets
        ARCHIVE DESTINATION ${CORVEL_ARCHIVE_DIR} COMPONENT development
        INCLUDES DESTINATION ${CORVEL_INCLUDE_ROOT})
    # CMake strips programs alone; a stripped install (the package's) leaves the archives' debugging
    # information and compiler notes out too, as Debian's development packages do.
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug --remove-section=.comment
            --enable-deterministic-archives
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CORVEL_ARCHIVE_DIR}/$<TARGET_FILE_NAME:${target}>\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT development)
endfunction()

# Installs a program a person starts from anywhere: the binary in its own folder under libexec, the
# pictures it reads in its data folder, and a launcher on PATH that starts it with them from wherever it is
# called. ASSETS names the target that makes its pictures; that target's properties say which files those
# are: CORVEL_ASSET_FILES the pictures the program reads, CORVEL_ICON_FILE its icon, a PNG 128 pixels square.
# A program that reads its pictures from the current folder is started in its data folder; one that writes
# where it is called from is told where they are in the environment variable DATA_VARIABLE instead. DATA_OF
# names an installed program whose data folder it reads in place of a folder of its own. NAME, COMMENT and
# CATEGORIES put it on the menu, with its icon.
#
#   corvel_install_program(<target> {ASSETS <target> | DATA_OF <program>} [DATA_VARIABLE <variable>]
#                          [NAME <menu name> COMMENT <text> CATEGORIES <category>...])
function(corvel_install_program target)
    if(EMSCRIPTEN)
        return()  # a program for the web is a page of the site (tools/web/), not a command to install
    endif()
    # NAME and COMMENT take every piece, as CMake splits a text at its semicolons; quoted, they join again.
    cmake_parse_arguments(arg "" "ASSETS;DATA_OF;DATA_VARIABLE" "NAME;COMMENT;CATEGORIES" ${ARGN})
    set(libexec_dir ${CMAKE_INSTALL_LIBEXECDIR}/${target})
    if(arg_DATA_OF)
        set(data_dir ${CMAKE_INSTALL_DATADIR}/${arg_DATA_OF})
    else()
        set(data_dir ${CMAKE_INSTALL_DATADIR}/${target})
        install(FILES $<TARGET_PROPERTY:${arg_ASSETS},CORVEL_ASSET_FILES> DESTINATION ${data_dir} COMPONENT runtime)
    endif()
    # Paths from the launcher's folder, so the tree works wherever it is installed or moved.
    file(RELATIVE_PATH data_from_bin /${CMAKE_INSTALL_BINDIR} /${data_dir})
    file(RELATIVE_PATH BINARY_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${libexec_dir}/${target})
    if(arg_DATA_VARIABLE)
        set(FIND_IMAGES "export ${arg_DATA_VARIABLE}=\"$here/${data_from_bin}\"")
    else()
        set(FIND_IMAGES "cd \"$here/${data_from_bin}\" || exit 1")
    endif()
    set(PROGRAM ${target})
    set(out ${CMAKE_BINARY_DIR}/packaging/${target})
    configure_file(${CORVEL_PACKAGING}/launcher.in ${out}/${target} @ONLY)
    install(TARGETS ${target} RUNTIME DESTINATION ${libexec_dir} COMPONENT runtime)
    install(PROGRAMS ${out}/${target} DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

    if(arg_NAME)
        set(DESKTOP_NAME "${arg_NAME}")
        set(DESKTOP_COMMENT "${arg_COMMENT}")
        list(JOIN arg_CATEGORIES ";" DESKTOP_CATEGORIES)
        string(APPEND DESKTOP_CATEGORIES ";")
        configure_file(${CORVEL_PACKAGING}/program.desktop.in ${out}/${target}.desktop @ONLY)
        install(FILES ${out}/${target}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
        install(FILES $<TARGET_PROPERTY:${arg_ASSETS},CORVEL_ICON_FILE>
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${target}.png COMPONENT runtime)
    endif()
endfunction()

# The CMake package and corvel.pc; called once every library has been declared.
function(corvel_install_package)
    install(EXPORT corvelTargets NAMESPACE corvel:: DESTINATION ${CORVEL_CMAKE_DIR} COMPONENT development)
    configure_package_config_file(${CORVEL_TEMPLATES}/corvelConfig.cmake.in
        ${CMAKE_BINARY_DIR}/cmake/corvelConfig.cmake INSTALL_DESTINATION ${CORVEL_CMAKE_DIR})
    # Before 1.0 a minor release may change the interface.
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/corvelConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/cmake/corvelConfig.cmake ${CMAKE_BINARY_DIR}/cmake/corvelConfigVersion.cmake
        ${CORVEL_TEMPLATES}/corvelDependencies.cmake DESTINATION ${CORVEL_CMAKE_DIR} COMPONENT development)

    # The libraries are static, so plain `pkg-config --libs` must name everything they link; the
    # private ones by their link flags only, so SDL's headers stay out of a program's include path.
    pkg_check_modules(CORVEL_PC_PRIVATE QUIET ${CORVEL_PKGCONFIG_PRIVATE})
    set(flags)
    foreach(dir ${CORVEL_PC_PRIVATE_LIBRARY_DIRS})
        if(NOT dir IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
            list(APPEND flags -L${dir})
        endif()
    endforeach()
    list(APPEND flags ${CORVEL_PC_PRIVATE_LDFLAGS_OTHER})
    list(TRANSFORM CORVEL_PC_PRIVATE_LIBRARIES PREPEND -l OUTPUT_VARIABLE libraries)
    list(APPEND flags ${libraries})
    list(JOIN flags " " PC_PRIVATE_LIBS)
    list(JOIN CORVEL_PKGCONFIG_PUBLIC " " PC_REQUIRES)
    file(RELATIVE_PATH PC_PREFIX_FROM_PCDIR /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCDIR "${PC_PREFIX_FROM_PCDIR}")
    configure_file(${CORVEL_TEMPLATES}/corvel.pc.in ${CMAKE_BINARY_DIR}/cmake/corvel.pc @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/cmake/corvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)
endfunction()
