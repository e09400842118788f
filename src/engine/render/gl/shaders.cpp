#include "engine/render/gl/shaders.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Gl {

namespace {

constexpr const char* HEADER = "#version 300 es\nprecision highp float;\n";

constexpr const char* MESH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
out vec3 v_world;
out vec3 v_local;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_local = a_position;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
)";

// Soft toon light: the key's terminator is a narrow smooth step rather than a hard band, the shadowed side takes
// the cool fill and a tint of its own, and a faint rim lifts the silhouette off the background.
constexpr const char* TOON_FRAGMENT = R"(
in vec3 v_world;
in vec3 v_local;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec3 u_keyDir;
uniform vec4 u_keyColor;
uniform vec3 u_fillDir;
uniform vec4 u_fillColor;
uniform vec4 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _ShadeColor;
uniform float _Softness;
uniform vec4 _RimColor;
#ifdef STRIPED
uniform vec4 _StripeColor;
uniform float _StripeCount;
uniform float _StripeWidth;
uniform vec4 _StripeAxis;
#endif
out vec4 o_color;
void main() {
    vec4 albedo = _Color * v_color * texture(_MainTex, v_uv);
#ifdef STRIPED
    float t = dot(v_local, _StripeAxis.xyz) * _StripeCount;
    float across = abs(fract(t) - 0.5);
    float stripe = clamp((_StripeWidth * 0.5 - across) / max(fwidth(t), 1e-4) + 0.5, 0.0, 1.0);
    albedo.rgb = mix(albedo.rgb, _StripeColor.rgb * v_color.rgb, stripe * _StripeColor.a);
#endif
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(u_cameraPos - v_world);
    float key = dot(n, -u_keyDir);
    float lit = smoothstep(-_Softness, _Softness, key);
    float fill = max(dot(n, -u_fillDir), 0.0);
    vec3 shade = mix(vec3(1.0), _ShadeColor.rgb, _ShadeColor.a * (1.0 - lit));
    vec3 light = u_ambient.rgb * shade + u_keyColor.rgb * lit * (0.72 + 0.28 * max(key, 0.0))
        + u_fillColor.rgb * fill * (1.0 - 0.5 * lit);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * _RimColor.a;
    o_color = vec4(albedo.rgb * light + _RimColor.rgb * rim * (0.4 + 0.6 * lit), albedo.a);
}
)";

constexpr const char* UNLIT_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = _Color * v_color * texture(_MainTex, v_uv);
}
)";

// Particles: a_position is the particle's centre and a_normal.xy the corner's offset in the camera's plane.
constexpr const char* PARTICLE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 centre = u_view * (u_model * vec4(a_position, 1.0));
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_proj * (centre + vec4(a_normal.xy, 0.0, 0.0));
}
)";

// A stroke is the round brush swept along every point in order, so that it is unbroken however fast it moves.
constexpr const char* STROKE_FUNCTIONS = R"(
in vec2 v_uv;
uniform vec4 _uvs[20];
uniform float _radius;
out vec4 o_color;
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 1e-12), 0.0, 1.0);
    return length(p - a - ab * t);
}
float Coverage() {
    float d = 1e9;
    for (int i = 0; i < 20; ++i) {
        d = min(d, Segment(v_uv, _uvs[i].xy, _uvs[i].zw));
        if (i < 19) {
            d = min(d, Segment(v_uv, _uvs[i].zw, _uvs[i + 1].xy));
        }
    }
    float pixel = max(fwidth(v_uv.x), 1e-6);
    return 1.0 - smoothstep(_radius - pixel, _radius + pixel, d);
}
)";

constexpr const char* BRUSH_FRAGMENT = R"(
uniform vec4 _brushColor;
void main() {
    float coverage = Coverage();
    if (coverage <= 0.0) {
        discard;
    }
    o_color = vec4(_brushColor.rgb, _brushColor.a * coverage);
}
)";

// The eraser's blend keeps the smaller alpha and moves the colour towards white by the coverage.
constexpr const char* ERASER_FRAGMENT = R"(
void main() {
    float coverage = Coverage();
    if (coverage <= 0.0) {
        discard;
    }
    o_color = vec4(1.0, 1.0, 1.0, 1.0 - coverage);
}
)";

constexpr const char* SHADOW_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.15, 1.0, r)));
}
)";

constexpr const char* INTERFACE_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_clip;
layout(location = 4) in float a_slot;
uniform vec2 u_canvasSize;
out vec2 v_canvas;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_clip;
out float v_slot;
void main() {
    v_canvas = a_position;
    v_uv = a_uv;
    v_color = a_color;
    v_clip = a_clip;
    v_slot = a_slot;
    gl_Position = vec4(a_position / u_canvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sampler arrays may not be indexed by a varying in this shading language, hence the chain; the gradients are taken
// outside it so that mipmapped pictures stay sharp. A software rasteriser runs every arm of the chain for every pixel,
// so each program has only the arms its draw uses, and slot 0, always plain white, samples nothing.
constexpr const char* INTERFACE_FRAGMENT = R"(
in vec2 v_canvas;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_clip;
in float v_slot;
#if TEXTURES > 1
uniform sampler2D u_textures[TEXTURES];
#endif
out vec4 o_color;
void main() {
    if (v_canvas.x < v_clip.x || v_canvas.y < v_clip.y || v_canvas.x >= v_clip.z || v_canvas.y >= v_clip.w) {
        discard;
    }
    vec4 texel = vec4(1.0);
#if TEXTURES > 1
    vec2 dx = dFdx(v_uv);
    vec2 dy = dFdy(v_uv);
    int slot = int(v_slot + 0.5);
    SAMPLE_CHAIN
#endif
    o_color = texel * v_color;
}
)";

std::string Join(const char* defines, const char* body)
{
    return std::string(HEADER) + defines + body;
}

} // namespace

ShaderSource InterfaceSourceOf(std::size_t textures)
{
    textures = std::clamp<std::size_t>(textures, 1, INTERFACE_TEXTURES);
    std::string chain;
    for (std::size_t slot = 1; slot < textures; ++slot) {
        chain += fmt::format("{}if (slot == {}) texel = textureGrad(u_textures[{}], v_uv, dx, dy);\n",
                             slot > 1 ? "    else " : "", slot, slot);
    }
    std::string fragment = Join(fmt::format("#define TEXTURES {}\n", textures).c_str(), INTERFACE_FRAGMENT);
    fragment.replace(fragment.find("SAMPLE_CHAIN"), std::string_view("SAMPLE_CHAIN").size(), chain);
    return {Join("", INTERFACE_VERTEX), fragment};
}

ShaderSource SourceOf(ProgramId id)
{
    switch (id) {
    case ProgramId::ToonLit:
    case ProgramId::Textured:
        return {Join("", MESH_VERTEX), Join("", TOON_FRAGMENT)};
    case ProgramId::Striped:
        return {Join("", MESH_VERTEX), Join("#define STRIPED\n", TOON_FRAGMENT)};
    case ProgramId::Unlit:
    case ProgramId::Sprite:
        return {Join("", MESH_VERTEX), Join("", UNLIT_FRAGMENT)};
    case ProgramId::Particle:
        return {Join("", PARTICLE_VERTEX), Join("", UNLIT_FRAGMENT)};
    case ProgramId::Brush:
        return {Join("", MESH_VERTEX), Join("", STROKE_FUNCTIONS) + BRUSH_FRAGMENT};
    case ProgramId::Eraser:
        return {Join("", MESH_VERTEX), Join("", STROKE_FUNCTIONS) + ERASER_FRAGMENT};
    case ProgramId::Shadow:
        return {Join("", MESH_VERTEX), Join("", SHADOW_FRAGMENT)};
    case ProgramId::Interface:
        return InterfaceSourceOf(INTERFACE_TEXTURES);
    }
    return {};
}

const char* NameOf(ProgramId id)
{
    constexpr const char* NAMES[] = {"toon",     "striped", "textured", "unlit",  "sprite",
                                     "particle", "brush",   "eraser",   "shadow", "interface"};
    return NAMES[static_cast<int>(id)];
}

} // namespace Engine::Gl
