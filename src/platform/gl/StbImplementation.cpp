// Debian links stb's code from libstb; emscripten cannot link that library, so the
// browser build compiles the implementation from the same system headers.
#ifdef __EMSCRIPTEN__
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#endif
