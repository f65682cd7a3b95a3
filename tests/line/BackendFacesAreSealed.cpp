// Compiled with the executables' include roots: the backends' public faces, and the
// window game that is built on them, bring in no GL, GLFW, OpenAL or emscripten header.
#include "main/game/WindowGame.hpp"
#include "platform/gl/GlScreenshot.hpp"
#include "platform/gl/GlfwGameLoop.hpp"
#include "platform/gl/GlfwWindow.hpp"
#include "platform/openal/OpenAlAudio.hpp"

#if defined(GL_VERSION_1_0) || defined(GL_ES_VERSION_2_0) || defined(__gl_h_) || defined(__glcorearb_h_)
#error "a GL header is reachable from a backend's public face"
#endif
#if defined(GLFW_VERSION_MAJOR)
#error "a GLFW header is reachable from a backend's public face"
#endif
#if defined(AL_VERSION_1_0) || defined(ALC_VERSION_0_1)
#error "an OpenAL header is reachable from a backend's public face"
#endif
#if defined(EMSCRIPTEN_KEEPALIVE)
#error "an emscripten header is reachable from a backend's public face"
#endif
