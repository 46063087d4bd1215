# corvel_web_page: a corvel program built for the web, made into a page of a static site. The program's
# script, its WebAssembly and its packed files are written into the site folder beside the page, with the
# page's own script and style, shared by every page of the site.
#
#   corvel_web_page(<target> [PAGE <file name>] [ASSETS <target>] [FILES <file>...] [ICON <png>]
#                   [CONTROLS <html>] [LINK <address> <html>])
#
# PAGE names the page (default <target>.html). The program reads its files from its current folder: FILES
# are packed there, and so are the files an ASSETS target lists in its CORVEL_ASSET_FILES property (ASSETS
# also builds that target first, and its CORVEL_ICON_FILE becomes the page's icon unless ICON names one).
# CONTROLS is a line on how to use the program, LINK a link to another page; both are HTML.
set(CORVEL_WEB_PAGE_FILES ${CMAKE_CURRENT_LIST_DIR})
set(CORVEL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "The folder the web pages and everything they load go to")

function(corvel_web_page target)
    cmake_parse_arguments(arg "" "PAGE;ASSETS;ICON;CONTROLS" "FILES;LINK" ${ARGN})
    set(page ${target}.html)
    if(arg_PAGE)
        set(page ${arg_PAGE})
    endif()
    set(files ${arg_FILES})
    set(icon ${arg_ICON})
    if(arg_ASSETS)
        add_dependencies(${target} ${arg_ASSETS})
        get_target_property(assets ${arg_ASSETS} CORVEL_ASSET_FILES)
        list(APPEND files ${assets})
        if(NOT icon)
            get_target_property(icon ${arg_ASSETS} CORVEL_ICON_FILE)
        endif()
    endif()
    # A file named relative to the calling CMakeLists.txt's folder, as CMake names sources.
    list(TRANSFORM files REPLACE "^([^/])" "${CMAKE_CURRENT_SOURCE_DIR}/\\1")
    foreach(file ${files})
        get_filename_component(name ${file} NAME)
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}@/${name}")
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CORVEL_WEB_SITE})

    # The page, filled in now; the icon is copied when the build has made it.
    set(PROGRAM ${target})
    set(CONTROLS "${arg_CONTROLS}")
    set(LINK "")
    if(arg_LINK)
        list(GET arg_LINK 0 address)
        list(GET arg_LINK 1 text)
        set(LINK "<a href=\"${address}\">${text}</a>")
    endif()
    set(ICON "data:,")
    if(icon AND NOT icon MATCHES "-NOTFOUND$")
        set(ICON ${target}.png)
        add_custom_command(OUTPUT ${CORVEL_WEB_SITE}/${ICON}
            COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${CORVEL_WEB_SITE}/${ICON} DEPENDS ${icon})
        add_custom_target(${target}-icon ALL DEPENDS ${CORVEL_WEB_SITE}/${ICON})
        if(arg_ASSETS)
            add_dependencies(${target}-icon ${arg_ASSETS})
        endif()
    endif()
    configure_file(${CORVEL_WEB_PAGE_FILES}/page.html.in ${CORVEL_WEB_SITE}/${page} @ONLY)
    foreach(shared page.js page.css)
        configure_file(${CORVEL_WEB_PAGE_FILES}/${shared} ${CORVEL_WEB_SITE}/${shared} COPYONLY)
    endforeach()
endfunction()
