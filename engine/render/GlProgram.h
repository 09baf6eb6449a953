#pragma once

#include <string>

namespace engine {

// A linked GLSL program of a vertex and a fragment shader (GL 3.3 core). A program that fails
// to compile logs the compiler's text and stays invalid; drawing with it does nothing.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace engine
