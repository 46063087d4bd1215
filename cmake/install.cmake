# What `cmake --install` puts where: the static libraries with their public headers, the CMake package
# and corvel.pc that find them, and programs with their images, launcher, desktop entry and icon.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# A program writes `corvel/corvel.h`, `explosion/cvl_explosion.h`, `platform/...` under this one folder,
# so the generic names `platform` and `explosion` never land in the system's own include folder.
set(CORVEL_INCLUDE_ROOT ${CMAKE_INSTALL_INCLUDEDIR}/corvel)
set(CORVEL_ARCHIVE_DIR ${CMAKE_INSTALL_LIBDIR}/corvel)
set(CORVEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/corvel)
set(CORVEL_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})
set(CORVEL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

# The headers of `dir` that a program may include: all but the internal ones. A header is internal when
# it is named in INTERNAL_HEADERS, includes a header of an outside library (an <...> include with a dot or a
# slash, other than OpenGL's), or includes another internal header of `dir`; so a header that reaches
# SDL, pixman or the layer's tables stays out without anyone listing it.
function(corvel_public_headers out dir)
    cmake_parse_arguments(arg "" "" "INTERNAL_HEADERS" ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    set(internal ${arg_INTERNAL_HEADERS})
    set(changed TRUE)
    while(changed)
        set(changed FALSE)
        foreach(header ${headers})
            get_filename_component(name ${header} NAME)
            if(name IN_LIST internal)
                continue()
            endif()
            file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include")
            foreach(line ${includes})
                set(private FALSE)
                if(line MATCHES "<([^>]*)>" AND CMAKE_MATCH_1 MATCHES "[./]" AND NOT CMAKE_MATCH_1 MATCHES "^GL/")
                    set(private TRUE)
                elseif(line MATCHES "\"${dir}/([^\"]*)\"" AND CMAKE_MATCH_1 IN_LIST internal)
                    set(private TRUE)
                endif()
                if(private)
                    list(APPEND internal ${name})
                    set(changed TRUE)
                    break()
                endif()
            endforeach()
        endforeach()
    endwhile()
    set(public)
    foreach(header ${headers})
        get_filename_component(name ${header} NAME)
        if(NOT name IN_LIST internal)
            list(APPEND public ${header})
        endif()
    endforeach()
    set(${out} ${public} PARENT_SCOPE)
endfunction()

# Installs a static library of the framework and its public headers, and names it corvel::<target> in
# this build too, so a program added as a subdirectory links the same names as one using the package.
function(corvel_install_library target)
    add_library(corvel::${target} ALIAS ${target})
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    corvel_public_headers(headers ${dir} ${ARGN})
    install(FILES ${headers} DESTINATION ${CORVEL_INCLUDE_ROOT}/${dir})
    install(TARGETS ${target} EXPORT corvelTargets
        ARCHIVE DESTINATION ${CORVEL_ARCHIVE_DIR}
        INCLUDES DESTINATION ${CORVEL_INCLUDE_ROOT})
endfunction()

# Installs a program a person starts from anywhere: the binary in its own folder under libexec, the
# pictures it reads in its data folder, a launcher on PATH that runs it there (it reads its images from
# the current directory), a desktop entry and an icon. ASSETS names the target that makes its pictures;
# that target's properties say which files those are: CORVEL_ASSET_FILES the pictures the program reads,
# CORVEL_ICON_FILE its icon, a PNG 128 pixels square (the menu entry names it, so every program has one).
#
#   corvel_install_program(<target> ASSETS <target> NAME <menu name> COMMENT <text> CATEGORIES <category>...)
function(corvel_install_program target)
    # NAME and COMMENT take every piece, as CMake splits a text at its semicolons; quoted, they join again.
    cmake_parse_arguments(arg "" "ASSETS" "NAME;COMMENT;CATEGORIES" ${ARGN})
    set(libexec_dir ${CMAKE_INSTALL_LIBEXECDIR}/${target})
    set(data_dir ${CMAKE_INSTALL_DATADIR}/${target})
    # Paths from the launcher's folder, so the tree works wherever it is installed or moved.
    file(RELATIVE_PATH DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${data_dir})
    file(RELATIVE_PATH BINARY_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${libexec_dir}/${target})
    set(PROGRAM ${target})
    set(DESKTOP_NAME "${arg_NAME}")
    set(DESKTOP_COMMENT "${arg_COMMENT}")
    list(JOIN arg_CATEGORIES ";" DESKTOP_CATEGORIES)
    string(APPEND DESKTOP_CATEGORIES ";")
    set(out ${CMAKE_BINARY_DIR}/packaging/${target})
    configure_file(${CORVEL_PACKAGING}/launcher.in ${out}/${target} @ONLY)
    configure_file(${CORVEL_PACKAGING}/program.desktop.in ${out}/${target}.desktop @ONLY)

    install(TARGETS ${target} RUNTIME DESTINATION ${libexec_dir})
    install(PROGRAMS ${out}/${target} DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES $<TARGET_PROPERTY:${arg_ASSETS},CORVEL_ASSET_FILES> DESTINATION ${data_dir})
    install(FILES ${out}/${target}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES $<TARGET_PROPERTY:${arg_ASSETS},CORVEL_ICON_FILE>
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${target}.png)
endfunction()

# The CMake package and corvel.pc; called once every library has been declared.
function(corvel_install_package)
    install(EXPORT corvelTargets NAMESPACE corvel:: DESTINATION ${CORVEL_CMAKE_DIR})
    configure_package_config_file(${CORVEL_TEMPLATES}/corvelConfig.cmake.in
        ${CMAKE_BINARY_DIR}/cmake/corvelConfig.cmake INSTALL_DESTINATION ${CORVEL_CMAKE_DIR})
    # Before 1.0 a minor release may change the interface.
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/corvelConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/cmake/corvelConfig.cmake ${CMAKE_BINARY_DIR}/cmake/corvelConfigVersion.cmake
        ${CORVEL_TEMPLATES}/corvelDependencies.cmake DESTINATION ${CORVEL_CMAKE_DIR})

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
    install(FILES ${CMAKE_BINARY_DIR}/cmake/corvel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
