#pragma once
#include <string>
#include <string_view>

// Every shader is written once in the common subset of GLSL 3.30 core and GLSL ES 3.00;
// only the version line differs between desktop GL and GLES 3 / WebGL 2.
enum class GlslDialect { Desktop330, Es300 };

inline GlslDialect NativeGlslDialect() {
#ifdef __EMSCRIPTEN__
    return GlslDialect::Es300;
#else
    return GlslDialect::Desktop330;
#endif
}

inline std::string WithVersionLine(GlslDialect dialect, std::string_view body) {
    std::string out = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    out += body;
    return out;
}
