/*
 * Compiles and links GLSL into a program object, sets its uniforms by name and holds the shader
 * texts. Build has to succeed before the setters are of use: they find a uniform through Location,
 * which caches what the linked program answers until the next successful Build. The setters write
 * to whichever program is current in the context, so this one must be made current first. Failures
 * to compile or link come back as errors carrying the driver's log, and leave an earlier program
 * in place.
 */
#include "platform/render/gl_program.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace gw {

namespace {

// On success the caller owns the shader object and has to delete it; on failure it is deleted here
// and the error names the label, the stage and the driver's message.
Result<GLuint> Compile(GLenum kind, const char* source, const std::string& label) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that data() is a valid empty string even when the driver
    // reports a log length of 0.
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
        // The vertex shader has compiled but belongs to no program yet, so it would leak on this
        // path.
        glDeleteShader(*vs);
        return Error{fs.error()};
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, so this holds
    // whether or not the link worked.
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
    // The old program goes only after a good link. Locations belong to one linked program, so the
    // cached ones must go with it, or Set would write to the wrong uniforms.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    locations_.clear();
    return {};
}

// A name the program lacks, or one dropped as unused, gives -1, which is cached too. GL ignores
// writes to location -1, so setting such a name does nothing and reports nothing.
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
// GL_FALSE means no transpose: glm stores matrices column by column, the order GL reads.
void GlProgram::Set(const char* name, const glm::mat3& v) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v));
}

namespace shaders {

const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    vLightSpace = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Lambert light with a 2x2 hardware-filtered shadow lookup, then linear distance fog. Unlit draws
// (lines, particles) skip the light but still fade into the fog. The variants are separate
// programs: a software rasteriser pays for every branch, taken or not.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

#if SHADOWS
float Shadow(vec3 normal) {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0;
    float slope = 1.0 - max(dot(normal, -uLightDirection), 0.0);
    float bias = 0.0015 + 0.004 * slope;
    vec2 texel = 0.5 / vec2(textureSize(uShadowMap, 0));
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(texel.x, -texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-texel.x, texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), p.z - bias));
    return sum * 0.25;
}
#endif

void main() {
    vec4 base = uColor;
#if TEXTURE
    base *= texture(uTexture, vUv);
#endif
    vec3 color = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
#if SHADOWS
    diffuse *= Shadow(n);
#endif
    color = base.rgb * (vec3(uAmbient) + uLightColor * diffuse);
#endif
    float d = length(vWorld - uEye);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor.rgb, f), base.a);
}
)";

// Only location 0 is read, so a mesh's normals and texture coordinates can stay enabled without
// effect.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions run from 0 to uScreen with the origin at the bottom left: on an 800x600 screen (0, 0)
// maps to (-1, -1), (400, 300) to (0, 0) and (800, 600) to (1, 1).
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uHasTexture != 0) c *= texture(uTexture, vUv);
    fragColor = c;
}
)";

}  // namespace shaders

}  // namespace gw
