/*
 * Turns a pair of shader texts into a linked program and remembers where its uniforms are. The
 * constructor compiles the vertex stage, then the fragment stage, then links, and whichever step
 * fails deletes what was made so far before it throws. That matters because a destructor does not
 * run for an object whose constructor threw.
 */
#include "platform/gl/GlProgram.hpp"

#include <stdexcept>
#include <string>

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and may be 0; at least one character is kept so
    // that there is a valid buffer.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

GLuint CompileStage(GLenum stage, const std::string& text, std::string_view programName) {
    GLuint shader = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader, so it has to be read before the shader is deleted.
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + std::string(programName) + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") failed to compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const GlShaderSource& source, GlslDialect dialect) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, WithVersionLine(dialect, source.vertex), source.name);
    GLuint fs = 0;
    try {
        fs = CompileStage(GL_FRAGMENT_SHADER, WithVersionLine(dialect, source.fragment), source.name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // An attached shader is only marked here; GL frees it once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(_id, length, nullptr, log.data());
        glDeleteProgram(_id);
        throw std::runtime_error("shader '" + std::string(source.name) + "' failed to link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(_id, name);
    // A -1 is stored too, so an absent uniform costs one driver lookup, not one per call.
    _uniforms.emplace(name, loc);
    return loc;
}
