// GLSL of the built-in programs, in the shared GLSL ES 3.00 / GLSL 3.30 dialect: the renderer
// puts "#version 300 es" (with precision lines) or "#version 330 core" in front.
#pragma once
#include <string_view>

namespace gearbrawl::engine::shaders {

// Lit and unlit meshes, instanced: per-instance model matrix, colour and parameters. Software GL
// runs every branch of a shader and pays for every pixel, so lighting and fog are worked out per
// vertex (exact for the sun on flat faces) and each combination is its own program, chosen by the
// defines LIT (0 unlit, 1 lit, 2 force field), SHADOWS (0 none, 1 hard, 2 soft), POINTS (0 ... 4),
// FOG (0 off, 1 linear, 2 exp, 3 exp2) and CUTOFF (0 or 1).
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
layout(location = 9) in vec4 aParams;   // glossiness, emission, receives shadows, unused (force field: its four values)
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUVTransform;              // scale xy, offset zw
uniform vec3 uSunDirection;             // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec4 uFogParams;                // density, start, end, unused
#if POINTS > 0
uniform vec4 uPointPosition[4];         // xyz, range
uniform vec3 uPointColor[4];
#endif
out vec2 vUV;
out vec4 vColor;
out vec3 vAmbient;                      // everything but the sun (ambient, point lights, emission)
out vec3 vLight;                        // the sun's diffuse and specular strength, and the fog factor
#if SHADOWS > 0
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 vShadow;                       // shadow-map coordinates and depth, and how dark a shadow is here
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor * aTint;
    vec3 toCamera = uCameraPosition - world.xyz;
    float dist = length(toCamera);
#if LIT == 1
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 v = toCamera / max(dist, 1e-4);
    float ndl = max(dot(n, uSunDirection), 0.0);
    vec3 h = normalize(uSunDirection + v);
    float gloss = aParams.x;
    float specular = pow(max(dot(n, h), 0.0), 4.0 + 60.0 * gloss * gloss) * gloss * 0.55 * step(0.0001, ndl);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.15;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vAmbient = ambient * (1.0 + rim) + vec3(aParams.y);
#if POINTS > 0
    for (int i = 0; i < POINTS; ++i) {
        vec3 d = uPointPosition[i].xyz - world.xyz;
        float pd = length(d);
        float att = clamp(1.0 - pd / uPointPosition[i].w, 0.0, 1.0);
        vAmbient += uPointColor[i] * (max(dot(n, d / max(pd, 1e-4)), 0.0) * att * att);
    }
#endif
    vLight = vec3(ndl, specular, 1.0);
#elif LIT == 2
    vec3 n = normalize(mat3(model) * aNormal);
    float rim = pow(1.0 - abs(dot(n, toCamera / max(dist, 1e-4))), max(aParams.y, 0.1));
    float a = clamp((aParams.z * 0.35 + rim) * aParams.x, 0.0, 1.0);
    vAmbient = vec3(a);
    vLight = vec3(0.0, 0.0, 1.0);
#else
    vAmbient = vec3(1.0);
    vLight = vec3(0.0, 0.0, 1.0);
#endif
#if FOG == 1
    vLight.z = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG == 2
    vLight.z = exp(-uFogParams.x * dist);
#elif FOG == 3
    vLight.z = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
#if SHADOWS > 0
    // The sun's projection is orthographic (w = 1), so the map coordinates interpolate exactly.
    vec3 s = (uLightViewProj * world).xyz * 0.5 + 0.5;
    vShadow = vec4(s.xy, s.z - uShadowTexel * 1.5, uShadowStrength * aParams.z);
#endif
    gl_Position = uViewProj * world;
}
)";

inline constexpr std::string_view meshFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vAmbient;
in vec3 vLight;
uniform vec3 uSunColor;
#if SHADOWS > 0
in vec4 vShadow;
#if SHADOWS == 1
uniform highp sampler2D uShadowMap;
#else
uniform mediump sampler2DShadow uShadowMap;
#endif
#endif
uniform sampler2D uTexture;
uniform vec3 uFogColor;
uniform float uAlphaCutoff;
out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUV) * vColor;
#if CUTOFF
    if (albedo.a < uAlphaCutoff) discard;
#endif
#if SHADOWS == 1
    // Hard: one texel, compared here. The map's outermost texels are never drawn into, so
    // everything beyond the map reads as lit.
    float shadow = 1.0 - vShadow.w * step(texture(uShadowMap, vShadow.xy).r, vShadow.z);
#elif SHADOWS == 2
    // Soft: one hardware-filtered tap (2 x 2 texels compared and blended).
    float shadow = 1.0 - vShadow.w * (1.0 - texture(uShadowMap, vShadow.xyz));
#else
    float shadow = 1.0;
#endif
#if LIT == 2
    fragColor = vec4(albedo.rgb * (vAmbient * vLight.z), vAmbient.r);
#else
    vec3 color = albedo.rgb * (vAmbient + uSunColor * (vLight.x * shadow)) + uSunColor * (vLight.y * shadow);
    fragColor = vec4(mix(uFogColor, color, vLight.z), albedo.a);
#endif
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
void main() {}
)";

// Screen-space and world-space quads (sprites, lines, billboards, overlays): position, UV, colour.
// Fog is worked out per corner: quads are small, and their pixels are the costly part.
inline constexpr std::string_view quadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec4 uFogParams;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    vUV = aUV;
    vColor = aColor;
    float d = length(aPosition - uCameraPosition);
#if FOG == 1
    vFog = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG == 2
    vFog = exp(-uFogParams.x * d);
#elif FOG == 3
    vFog = exp(-(uFogParams.x * d) * (uFogParams.x * d));
#else
    vFog = 1.0;
#endif
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view quadFragment = R"(
in vec2 vUV;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
#if MASK
    vec4 c = vec4(vColor.rgb, vColor.a * t.r);  // the texture's red channel is coverage (font atlases)
#else
    vec4 c = t * vColor;
#endif
#if FOG > 0
    c.rgb = mix(uFogColor, c.rgb, vFog);
#endif
    fragColor = c;
}
)";

// A triangle covering the viewport; vUV 0..1 across it (full-screen passes and copies).
inline constexpr std::string_view fullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky behind everything: a dome around the camera with the gradient worked out per vertex (a
// panorama texture is looked up per pixel), drawn at the far plane where nothing else was drawn.
inline constexpr std::string_view skyVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;                 // the camera's rotation only
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vDirection;
out vec3 vColor;
void main() {
    vec3 d = normalize(aPosition);
    vDirection = d;
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyGround, min(-y * 5.0, 1.0));
    float s = max(dot(d, uSunDirection), 0.0);
    float halo = s * s;
    halo *= halo;
    halo *= halo;
    vColor = c + uSunColor * (halo * 0.16);
    vec4 p = uViewProj * vec4(d, 1.0);
    gl_Position = p.xyww;
}
)";

inline constexpr std::string_view skyFragment = R"(
in vec3 vDirection;
in vec3 vColor;
uniform sampler2D uTexture;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
#if PANORAMA
    vec3 d = normalize(vDirection);
    float u = atan(d.x, d.z) / 6.2831853 + 0.5;
    float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
    fragColor = vec4(texture(uTexture, vec2(u, v)).rgb * uTint, 1.0);
#else
    fragColor = vec4(vColor, 1.0);
#endif
}
)";

// A plain copy.
inline constexpr std::string_view blitPass = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUV); }
)";

// The character-art effect: the picture is cut into cells of one glyph's size in pixels (from the
// picture's own corner, whatever the viewport), and each cell shows the glyph of the strip whose
// ink matches the cell's brightness (the strip runs from least to most ink), coloured by the cell.
// In a picture drawn turned by 180° (_Turned 1) the glyphs are turned with it, so they read upright
// to the player that half faces.
// ASCII_LINEAR (defined to 0 or 1 in front) picks the gamma-space or the linear-space pass: the
// linear pass reads and writes linear colour and does its work in gamma space.
inline constexpr std::string_view asciiPass = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1 / width, 1 / height, width, height of the picture
uniform sampler2D _FontTexture;
uniform vec4 _FontParams;         // glyph width, glyph height (pixels), columns, rows
uniform float _FontCount;
uniform float _Amount;
uniform float _Saturation;
uniform float _Brightness;
uniform float _Contrast;
uniform float _Gamma;
uniform float _InvertVCoord;
uniform vec4 _Color;
uniform float _Turned;
out vec4 fragColor;
vec3 toGamma(vec3 c) { return ASCII_LINEAR == 1 ? pow(max(c, 0.0), vec3(1.0 / 2.2)) : c; }
vec3 toOutput(vec3 c) { return ASCII_LINEAR == 1 ? pow(max(c, 0.0), vec3(2.2)) : c; }
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 size = _MainTex_TexelSize.zw;
    vec2 glyph = max(_FontParams.xy, vec2(1.0));
    vec2 pixel = vUV * size;
    vec2 cell = floor(pixel / glyph);
    vec2 local = (pixel - cell * glyph) / glyph;
    // The cell's colour: four filtered taps spread over it, so a cell does not flicker as small
    // details cross its centre.
    vec2 lo = cell * glyph, hi = min(lo + glyph, size);
    vec2 q = (hi - lo) * 0.25;
    vec3 src = 0.25 * (texture(_MainTex, (lo + q) / size).rgb + texture(_MainTex, (lo + vec2(3.0, 1.0) * q) / size).rgb +
                       texture(_MainTex, (lo + vec2(1.0, 3.0) * q) / size).rgb + texture(_MainTex, (lo + 3.0 * q) / size).rgb);
    src = toGamma(src);
    src = mix(vec3(luma(src)), src, _Saturation);
    src = (src - 0.5) * _Contrast + 0.5 + _Brightness;
    src = pow(clamp(src, 0.0, 1.0), vec3(_Gamma));
    float count = max(_FontCount, 1.0);
    float index = min(floor(clamp(luma(src), 0.0, 1.0) * count), count - 1.0);
    if (_Turned > 0.5) local = 1.0 - local;
    float v = _InvertVCoord > 0.0 ? 1.0 - local.y : local.y;
    float ink = texture(_FontTexture, vec2((index + local.x) / count, v)).r;
    vec3 art = src * ink * _Color.rgb;
    vec3 orig = toGamma(texture(_MainTex, vUV).rgb);
    fragColor = vec4(toOutput(mix(orig, art, clamp(_Amount, 0.0, 1.0))), 1.0);
}
)";

}  // namespace gearbrawl::engine::shaders
