# OpenGL in the browser: OpenGL::GL is Emscripten's emulation of the fixed-function pipeline over WebGL, which the
# link brings in; OpenGL::GLU is the part of GLU that scripts/web-deps builds (the emulation lacks its mipmaps).
find_library(OPENGL_glu_LIBRARY NAMES libGLU.a REQUIRED)
find_path(OPENGL_GLU_INCLUDE_DIR GL/glu.h REQUIRED)
set(OPENGL_FOUND TRUE)
set(OpenGL_FOUND TRUE)
set(OPENGL_GLU_FOUND TRUE)
set(OpenGL_OpenGL_FOUND TRUE)
if(NOT TARGET OpenGL::GL)
    add_library(OpenGL::GL INTERFACE IMPORTED)
    set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sLEGACY_GL_EMULATION")
    add_library(OpenGL::GLU STATIC IMPORTED)
    set_target_properties(OpenGL::GLU PROPERTIES IMPORTED_LOCATION "${OPENGL_glu_LIBRARY}"
                          INTERFACE_INCLUDE_DIRECTORIES "${OPENGL_GLU_INCLUDE_DIR}" INTERFACE_LINK_LIBRARIES OpenGL::GL)
endif()
