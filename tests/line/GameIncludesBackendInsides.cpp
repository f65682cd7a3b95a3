// Must not compile: game code that reaches past a backend's public face into its GL
// insides. The first include resolves (the face is public); the second must not.
#include "platform/gl/GlApi.hpp"
#include "platform/gl/GlfwGameLoop.hpp"
