/*
 * Builds shader programs and sets their uniforms by name. Build compiles both stages, links them
 * and takes over the new program only once that has succeeded; the Set overloads then find their
 * uniform through a cache of locations. They write to whichever program is current in the context,
 * so this one must be made current first.
 */
#include "platform/render/internal/gl_program.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace gw {

namespace {

// On success the caller owns the shader; on failure it is deleted here, after its log has been
// read.
Result<GLuint> Compile(GLenum kind, const char* source, const std::string& label) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte keeps the text terminated even when the driver reports an empty
    // log.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    return Error{label + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data()};
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

Status GlProgram::Build(const std::string& label, const char* vertexSource, const char* fragmentSource) {
    auto vs = Compile(GL_VERTEX_SHADER, vertexSource, label);
    if (!vs.ok()) return Error{vs.error()};
    auto fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    if (!fs.ok()) {
        // The vertex stage is already compiled and would leak on this path.
        glDeleteShader(*vs);
        return Error{fs.error()};
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so this is right whether
    // or not the link succeeded.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        return Error{label + " program: " + log.data()};
    }
    // A failed rebuild returns before this point and leaves the previous program usable.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    // Locations belong to one linked program and may differ in the next.
    locations_.clear();
    return {};
}

// A name the program does not use gives -1, which is cached too; OpenGL ignores writes to -1, so
// setting such a uniform does nothing.
GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, glm::vec2 v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, glm::vec3 v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, glm::vec4 v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::mat3& v) {
    // GL_FALSE means no transposing: glm already stores columns first, as OpenGL expects.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}


}  // namespace gw
