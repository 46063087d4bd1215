# What every program on the window layer needs in the browser. It travels with the platform library's link
# interface, so a program of one's own gets it by linking corvel, from this tree or from an install:
# Emscripten's emulation of fixed-function GL with our corrections, the frame loop suspended at each swap
# (Asyncify), the program run to its end with its exit code told to the page, one module factory a page can
# call again, and the interface font packed where the desktop finds it.
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/src/web)
set(web_install_dir ${CMAKE_INSTALL_DATADIR}/corvel/web)
set(web_libraries gl_emulation.js program_end.js)

# DejaVu Sans, the font fontconfig gives the desktop, cut to what the layer can draw (interface_font.py).
set(font_source /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(font ${CMAKE_CURRENT_BINARY_DIR}/DejaVuSans.ttf)
find_program(CORVEL_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(OUTPUT ${font}
    COMMAND ${CORVEL_PYTHON3} ${web_dir}/interface_font.py ${font_source} ${font}
    DEPENDS ${web_dir}/interface_font.py ${font_source}
    COMMENT "Cutting the interface font down to Windows-1252")
add_custom_target(interface-font DEPENDS ${font})
add_dependencies(platform interface-font)

# Where a file of the web side is, in this build and once installed.
function(web_file out build_path)
    get_filename_component(name ${build_path} NAME)
    set(${out} "$<BUILD_INTERFACE:${build_path}>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${web_install_dir}/${name}>"
        PARENT_SCOPE)
endfunction()

set(link_options
    -sASYNCIFY
    # The frame loop is suspended only from calls made directly (the swap, the question box); leaving calls
    # through pointers uninstrumented keeps the module small and fast.
    -sASYNCIFY_IGNORE_INDIRECT
    -sASYNCIFY_STACK_SIZE=65536
    -sEXIT_RUNTIME
    -sMODULARIZE
    -sEXPORT_NAME=corvelProgram
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH
    -sEXPORTED_RUNTIME_METHODS=ENV
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=corvel_run_main)
foreach(library ${web_libraries})
    web_file(path ${web_dir}/${library})
    list(APPEND link_options "--js-library=${path}")
    set_property(TARGET platform APPEND PROPERTY INTERFACE_LINK_DEPENDS $<BUILD_INTERFACE:${web_dir}/${library}>)
endforeach()
web_file(path ${font})
list(APPEND link_options "SHELL:--preload-file ${path}@${font_source}")
target_link_options(platform INTERFACE ${link_options})

list(TRANSFORM web_libraries PREPEND ${web_dir}/)
install(FILES ${web_libraries} ${font} DESTINATION ${web_install_dir} COMPONENT development)
