#pragma once
#include <string>
#include <unordered_map>

#include "platform/gl/GlApi.hpp"
#include "platform/gl/GlShaderSources.hpp"
#include "platform/gl/GlslDialect.hpp"

// A linked GL program. Compile and link failures throw std::runtime_error with the
// program's name, the stage and the driver's log, so a broken shader never renders silently.
class GlProgram {
public:
    GlProgram(const GlShaderSource& source, GlslDialect dialect);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    // -1 when the uniform is absent or optimised away; GL ignores writes to -1.
    GLint Uniform(const char* name);
    GLuint id() const { return _id; }

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};
