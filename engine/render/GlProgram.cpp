/*
 * Builds a GL program from two shader sources and owns it until destruction. Build compiles both
 * stages, links them and keeps the program only if every step succeeded. All of it needs a current
 * GL context, the destructor included when a program is held.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/platform/Log.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so text.data() is a valid empty string even when the driver
        // has no log.
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error(std::string("Render: the ") + name + " shader does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both compiles, so one run reports the errors of both shaders.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion here and goes away with that
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Log::Error(std::string("Render: the ") + name + " shader does not link: " + text);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

// GL also answers -1 for a name that is not an active uniform, and glUniform calls ignore that
// location.
int GlProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

}  // namespace engine
