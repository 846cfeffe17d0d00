#pragma once
// A linked OpenGL shader program with its uniform locations looked up by name once.
// Needs a current OpenGL 3.3 core context.
#include <string>
#include <unordered_map>

#include "platform/render/internal/gl_api.h"
#include <glm/glm.hpp>

#include "platform/core/result.h"

namespace gw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; the error names `label` and carries the driver's log.
    Status Build(const std::string& label, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }

    // Setting a uniform the program does not have is a no-op (the driver may drop unused ones).
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, glm::vec2 v);
    void Set(const char* name, glm::vec3 v);
    void Set(const char* name, glm::vec4 v);
    void Set(const char* name, const glm::mat3& v);
    void Set(const char* name, const glm::mat4& v);

private:
    GLint Location(const char* name);
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace gw
