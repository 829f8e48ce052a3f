// GLSL of the built-in programs, in the shared GLSL ES 3.00 / GLSL 3.30 dialect: the renderer
// puts "#version 300 es" (with precision lines) or "#version 330 core" in front.
#pragma once
#include <string_view>

namespace gearbrawl::engine::shaders {

// Lit and unlit meshes, instanced: per-instance model matrix, colour and parameters.
inline constexpr std::string_view meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec4 aParams;   // glossiness, emission, receives shadows, unused
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUVTransform;              // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor * aTint;
    vParams = aParams;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

inline constexpr std::string_view meshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform mediump sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uShadows;          // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uSunDirection;    // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
uniform int uFogMode;          // 0 off, 1 linear, 2 exp, 3 exp2
uniform vec4 uFogParams;       // density, start, end, unused
uniform vec3 uFogColor;
uniform float uAlphaCutoff;
out vec4 fragColor;

float shadowFactor(vec3 n) {
    if (uShadows == 0 || vParams.z < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float ndl = clamp(dot(n, uSunDirection), 0.0, 1.0);
    float bias = uShadowTexel * (1.0 + 2.0 * sqrt(1.0 - ndl * ndl) / max(ndl, 0.2));
    p.z -= bias;
    float lit;
    if (uShadows == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // Four hardware-filtered taps: a smooth 3x3-texel edge.
        float o = uShadowTexel * 0.75;
        lit = 0.25 * (texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
                      texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0)));
    }
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec4 albedo = texture(uTexture, vUV) * vColor;
    if (albedo.a < uAlphaCutoff) discard;
    vec3 color;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = normalize(uCameraPosition - vWorld);
        float ndl = max(dot(n, uSunDirection), 0.0);
        float shadow = shadowFactor(n);
        float gloss = vParams.x;
        vec3 h = normalize(uSunDirection + v);
        float specPower = exp2(10.0 * gloss + 1.0);
        float spec = pow(max(dot(n, h), 0.0), specPower) * gloss * (specPower + 8.0) / 64.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.18;
        vec3 light = ambient + uSunColor * ndl * shadow;
        vec3 points = vec3(0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i].xyz - vWorld;
            float dist = length(d);
            float att = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
            att *= att;
            points += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att;
        }
        color = albedo.rgb * (light + points) + uSunColor * spec * shadow + ambient * rim;
        color += albedo.rgb * vParams.y;
    } else if (uLit == 2) {
        // Force field: a rim glow scaled by the flicker strength (params: strength, rim power, base, pulse).
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPosition - vWorld);
        float rim = pow(1.0 - abs(dot(n, v)), max(vParams.y, 0.1));
        float a = clamp((vParams.z * 0.35 + rim) * vParams.x, 0.0, 1.0);
        fragColor = vec4(albedo.rgb * a, a);
        return;
    } else {
        color = albedo.rgb;
    }
    if (uFogMode != 0) {
        float d = length(vWorld - uCameraPosition);
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

// Depth only, for the sun's shadow map.
inline constexpr std::string_view shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view shadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Screen-space and world-space quads (sprites, lines, billboards, overlays): position, UV, colour.
inline constexpr std::string_view quadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUV = aUV;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view quadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uAlphaMask;        // the texture's red channel is coverage (font atlases)
uniform int uFogMode;
uniform vec4 uFogParams;
uniform vec3 uFogColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    vec4 c = uAlphaMask == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
    if (uFogMode != 0) {
        float d = length(vWorld - uCameraPosition);
        float f = uFogMode == 1 ? clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0)
                : uFogMode == 2 ? exp(-uFogParams.x * d) : exp(-(uFogParams.x * d) * (uFogParams.x * d));
        c.rgb = mix(uFogColor, c.rgb, f);
    }
    fragColor = c;
}
)";

// A triangle covering the viewport; vUV 0..1 across it.
inline constexpr std::string_view fullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky behind everything: a gradient with a sun, or a panorama texture.
inline constexpr std::string_view skyFragment = R"(
in vec2 vUV;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform int uPanorama;
uniform sampler2D uTexture;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec4 a = uInverseViewProj * vec4(vUV * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vUV * 2.0 - 1.0, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c;
    if (uPanorama == 1) {
        float u = atan(d.x, d.z) / 6.2831853 + 0.5;
        float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
        c = texture(uTexture, vec2(u, v)).rgb * uTint;
    } else {
        float y = d.y;
        if (y >= 0.0) c = mix(uSkyHorizon, uSkyTop, pow(y, 0.55));
        else c = mix(uSkyHorizon, uSkyGround, pow(min(-y * 4.0, 1.0), 0.6));
        float s = max(dot(d, uSunDirection), 0.0);
        c += uSunColor * (pow(s, 900.0 / max(uSunSize, 0.01)) * 2.5 + pow(s, 12.0) * 0.18);
    }
    fragColor = vec4(c, 1.0);
}
)";

// A plain copy.
inline constexpr std::string_view blitPass = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV); }
)";

// The character-art effect: each cell of glyph size shows the glyph of the strip whose density
// matches the cell's brightness, coloured by the cell. ASCII_LINEAR (defined to 0 or 1 in front)
// picks the gamma-space or the linear-space pass.
inline constexpr std::string_view asciiPass = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform sampler2D _FontTexture;
uniform vec4 _FontParams;      // glyph width, glyph height, columns, rows
uniform float _FontCount;
uniform float _Amount;
uniform float _Saturation;
uniform float _Brightness;
uniform float _Contrast;
uniform float _Gamma;
uniform float _InvertVCoord;
uniform vec4 _Color;
out vec4 fragColor;
vec3 toGamma(vec3 c) { return ASCII_LINEAR == 1 ? pow(max(c, 0.0), vec3(1.0 / 2.2)) : c; }
vec3 toOutput(vec3 c) { return ASCII_LINEAR == 1 ? pow(max(c, 0.0), vec3(2.2)) : c; }
void main() {
    vec2 cells = max(_FontParams.zw, vec2(1.0));
    vec2 cell = floor(vUV * cells);
    vec2 local = fract(vUV * cells);
    vec3 src = toGamma(texture(_MainTex, (cell + 0.5) / cells).rgb);
    vec3 orig = toGamma(texture(_MainTex, vUV).rgb);
    float l = dot(src, vec3(0.299, 0.587, 0.114));
    src = mix(vec3(l), src, _Saturation);
    src = (src - 0.5) * _Contrast + 0.5 + _Brightness;
    src = pow(clamp(src, 0.0, 1.0), vec3(_Gamma));
    l = clamp(dot(src, vec3(0.299, 0.587, 0.114)), 0.0, 1.0);
    float count = max(_FontCount, 1.0);
    float glyph = min(floor(l * count), count - 1.0);
    float v = _InvertVCoord > 0.0 ? 1.0 - local.y : local.y;
    float mask = texture(_FontTexture, vec2((glyph + local.x) / count, v)).r;
    vec3 art = src * mask * _Color.rgb;
    fragColor = vec4(toOutput(mix(orig, art, clamp(_Amount, 0.0, 1.0))), 1.0);
}
)";

}  // namespace gearbrawl::engine::shaders
