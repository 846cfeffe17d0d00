#include "platform/render/internal/gl_shaders.h"

namespace gw::shaders {

// Per vertex: position, normal, texture coordinates. Per instance: the model matrix, the normal
// matrix (three columns), the colour (linear) and the texture offset and scale.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iUv;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;  // one colour per instance: nothing to interpolate
out vec4 vLightSpace;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv * iUv.zw + iUv.xy;
    vColor = iColor;
#if SHADOWS
    // Looked up a little way out along the normal: a surface never shadows itself (no acne), at
    // any slope, without a bias so large that shadows come loose from their casters.
    vLightSpace = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uNormalOffset, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Linear-space lighting: a sun with a filtered shadow lookup and a hemisphere of ambient light
// from the sky above and the ground below, then distance fog, then the screen's gamma curve.
// Colours and fog arrive linear; texels are decoded here. Gamma is taken as 2 (a square and a
// square root), close to sRGB and much cheaper than its curve on a software rasteriser, which
// also pays for every branch, taken or not: the variants are separate programs.
const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
in vec4 vLightSpace;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

#if SHADOWS
float Shadow() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z > 1.0) return 1.0;
#ifdef GL_ES
    // ES has no border colour to make the world outside the map lit: its edge texels would be
    // smeared across everything beyond it.
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
#endif
#if SHADOWS > 1
    // Four bilinear comparisons half a texel apart: a 3x3 percentage-closer filter.
    vec2 t = uShadowTexel * 0.5;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-t.x, -t.y), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(t.x, -t.y), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-t.x, t.y), p.z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(t.x, t.y), p.z));
    return sum * 0.25;
#else
    return texture(uShadowMap, p);
#endif
}
#endif

void main() {
    vec4 base = vColor;
#if TEXTURE
    vec4 texel = texture(uTexture, vUv);
    base *= vec4(texel.rgb * texel.rgb, texel.a);
#endif
    vec3 color = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
#if SHADOWS
    if (diffuse > 0.0) diffuse *= Shadow();
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color = base.rgb * (ambient + uLightColor * diffuse);
#endif
    float d = length(vWorld - uEye);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
    fragColor = vec4(sqrt(color), base.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

// The sky behind everything: drawn last among the opaque things, at the far plane, only where
// nothing else was drawn. The view ray of each pixel picks the gradient; the sun adds a glow.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
SCREEN_LINEAR out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // The view ray to the far plane, unnormalised: far.xyz / far.w - eye points the same way as
    // far.xyz - eye * far.w, which is linear across the screen, so it can be interpolated.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz - uEye * far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Powers of the sun's closeness by repeated squaring: a few multiplications where pow() costs a
// logarithm and an exponential per pixel on a software rasteriser.
const char* kSkyFragment = R"(
SCREEN_LINEAR in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    float up = max(dir.y, 0.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    float s = max(dot(dir, -uSunDirection), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s8 = s4 * s4, s16 = s8 * s8, s128 = s16 * s16;
    s128 *= s128;
    s128 *= s128;
    float s256 = s128 * s128;
    color += uSunColor * (s256 * s128 * s16 * 4.0 + s8 * s4 * 0.12);  // s^400 and s^12
    fragColor = vec4(sqrt(color), 1.0);
}
)";

const char* kUiVertex = R"(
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

const char* kUiFragment = R"(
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

}  // namespace gw::shaders
