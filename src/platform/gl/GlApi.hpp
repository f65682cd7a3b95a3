#pragma once
// The one place that picks the GL header: desktop links the GL 3.3 core entry points
// directly (GLVND exports them), the browser gets WebGL 2 through the GLES 3 header.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
