/*
 * Holds the renderer's GLSL as string constants, paired into named vertex and fragment programs
 * that the accessors hand out by reference. The lit and quad programs draw the scene and write two
 * outputs, colour and glow, matching the scene target's attachments. The other three work on whole
 * images: they share one vertex shader and shrink the glow, blur it and lay it over the scene.
 * Attribute locations, uniform names and the varyings between stages are contracts with the C++
 * code or the partner shader, so a change on one side needs the same change on the other.
 */
#include "platform/gl/GlShaderSources.hpp"

#include <array>

namespace {

// Per-instance data rides in attributes so one draw call covers every copy of a mesh.
// Whatever is the same across an instance is worked out here once per vertex and handed
// on flat, so the rasteriser interpolates only what varies over a face.
constexpr std::string_view kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColour;
layout(location = 6) in vec4 aFillColour;
layout(location = 7) in vec4 aParams;  // x fill, y value, z emission, w self light
layout(location = 8) in vec4 aShade;   // gradient top y, bottom y, slider; fog thickness (< 0: no fog)

uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec2 uMeshHeight;  // object-space lowest y, 1 / height

out vec3 vWorld;
out vec3 vSpan;                // x share of the mesh's height, y view depth, z place between the gradient bounds
flat out vec4 vColour;         // after "_Value"; a is the opacity
flat out vec3 vFillColour;     // after "_Value"
flat out vec4 vParams;         // x fill, y emission, z gradient darkening, w fog thickness
flat out float vSelfLight;

// "_Value" 0.4 shows the colour as authored; lower darkens, higher lightens.
vec3 Valued(vec3 c, float value) {
    c *= mix(0.3, 1.0, clamp(value / 0.4, 0.0, 1.0));
    return mix(c, vec3(1.0), clamp((value - 0.4) / 0.6, 0.0, 1.0) * 0.6);
}

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Building gradient: darker towards the bottom bound by the slider's amount.
    bool gradient = aShade.z > 0.0 && aShade.x > aShade.y;
    float between = gradient ? (world.y - aShade.y) / (aShade.x - aShade.y) : 1.0;
    vSpan = vec3((aPosition.y - uMeshHeight.x) * uMeshHeight.y, (uView * world).z, between);
    vColour = vec4(Valued(aColour.rgb, aParams.y), aColour.a);
    vFillColour = Valued(aFillColour.rgb, aParams.y);
    vParams = vec4(aParams.x, max(aParams.z, 0.0), gradient ? clamp(aShade.z, 0.0, 1.0) : 0.0, aShade.w);
    vSelfLight = max(aParams.w, 0.0);
    gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vSpan;
flat in vec4 vColour;
flat in vec3 vFillColour;
flat in vec4 vParams;
flat in float vSelfLight;

uniform vec3 uKeyDirection;   // towards the light
uniform vec3 uKeyColour;      // colour times intensity
uniform vec3 uFillDirection;
uniform vec3 uFillColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
uniform vec3 uFog;            // start depth, end depth, strength
uniform float uGlowThreshold;

layout(location = 0) out vec4 oColour;
layout(location = 1) out vec4 oGlow;

void main() {
    // Fog volumes: flat colour, thicker towards the top of the mesh.
    if (vParams.w >= 0.0) {
        float a = clamp(vSpan.x * vParams.w, 0.0, 1.0) * vColour.a;
        oColour = vec4(vColour.rgb, a);
        oGlow = vec4(0.0, 0.0, 0.0, a);
        return;
    }

    // Face normal from screen-space derivatives: every triangle shades flat,
    // whatever normals a mesh would carry.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));

    // The body fills with the impatience colour from the feet up; below 0 shows none.
    vec3 base = vSpan.x < vParams.x ? vFillColour : vColour.rgb;
    base *= 1.0 - vParams.z * (1.0 - clamp(vSpan.z, 0.0, 1.0));

    float key = max(dot(n, uKeyDirection), 0.0);
    float fillLight = max(dot(n, uFillDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 glow = base * vParams.y;
    vec3 lit = base * (ambient + uKeyColour * key + uFillColour * fillLight + vec3(vSelfLight)) + glow * 0.6;

    float fog = smoothstep(uFog.x, uFog.y, vSpan.y) * uFog.z;
    lit = mix(lit, uFogColour, fog);

    oColour = vec4(lit, vColour.a);
    oGlow = vec4(glow * (1.0 - fog) + max(lit - vec3(uGlowThreshold), vec3(0.0)), vColour.a);
}
)";

constexpr std::string_view kQuadVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;      // glyphs: atlas uv; shapes: x is the fill amount
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;   // 0..1 across the quad
layout(location = 4) in vec4 aShape;   // kind, width, height, corner radius
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes are signed distances evaluated per pixel, so panels, circles and stars stay
// smooth at any size without image files.
constexpr std::string_view kQuadFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColour;
layout(location = 1) out vec4 oGlow;

float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Star(vec2 p, float r, float inner) {
    // Five points, the first straight up.
    const float an = 3.14159265 / 5.0;
    float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
    vec2 q = length(p) * vec2(cos(bn), abs(sin(bn)));
    vec2 tip = r * vec2(1.0, 0.0);
    vec2 valley = inner * r * vec2(cos(an), sin(an));
    vec2 e = valley - tip;
    vec2 w = q - tip;
    float h = clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
    float d = length(w - e * h);
    float s = e.x * w.y - e.y * w.x;
    return s > 0.0 ? -d : d;
}

void main() {
    int kind = int(vShape.x + 0.5);
    float alpha = 1.0;
    if (kind == 1) {
        // The atlas stores distance to the glyph edge; 0.5 is the outline.
        float d = texture(uAtlas, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.75;
        alpha = smoothstep(0.5 - w, 0.5 + w, d);
    } else if (kind >= 2) {
        if (vLocal.x > vUv.x) discard;  // fill amount, from the left
        vec2 size = vShape.yz;
        vec2 p = (vLocal - 0.5) * size;
        float d;
        if (kind == 2) d = RoundedBox(p, size * 0.5, min(vShape.w, min(size.x, size.y) * 0.5));
        else if (kind == 3) d = length(p) - min(size.x, size.y) * 0.5;
        else d = Star(p, min(size.x, size.y) * 0.5, 0.45);
        float w = max(fwidth(d), 1e-4);
        alpha = clamp(0.5 - d / w, 0.0, 1.0);
    }
    float a = vColour.a * alpha;
    if (a <= 0.0) discard;
    oColour = vec4(vColour.rgb, a);
    oGlow = vec4(0.0, 0.0, 0.0, a);
}
)";

// Vertex ids 0, 1 and 2 give uv (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and
// (-1,3). The visible square is the part where uv runs from 0 to 1. It must be drawn as exactly
// three vertices starting at 0.
constexpr std::string_view kFullscreenVertex = R"(
precision highp float;
out vec2 vUv;
void main() {
    // One triangle that covers the screen; no vertex buffer needed.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Works only if the target is a quarter of the source on each side and the source is filtered
// linearly. The first target texel is centred at source position 2, so its fetches land at 1 and
// 3, right between texels 0 and 1 and between 2 and 3. With nearest filtering, only four of the
// sixteen texels would count.
constexpr std::string_view kDownsampleFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // one source texel in uv
layout(location = 0) out vec4 oColour;
void main() {
    // A quarter-size texel covers 4x4 source texels: four bilinear fetches, each at the
    // middle of a 2x2 block, average all sixteen in one pass.
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb
           + texture(uSource, vUv + uTexel * vec2( 1.0, -1.0)).rgb
           + texture(uSource, vUv + uTexel * vec2(-1.0,  1.0)).rgb
           + texture(uSource, vUv + uTexel * vec2( 1.0,  1.0)).rgb;
    oColour = vec4(c * 0.25, 1.0);
}
)";

// Needs linear filtering too: a fetch at offset 1.3846 blends about 62% of texel 1 with 38% of
// texel 2, standing in for two taps. Offsets and weights therefore belong together and cannot be
// tuned apart. The five weights add up to 1, and so do their products over both axes, so blurring
// spreads the glow without brightening or dimming it. The price of the single pass is 25 fetches
// per pixel.
constexpr std::string_view kBlurFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // one source texel in uv
layout(location = 0) out vec4 oColour;
void main() {
    // A 9x9 Gaussian in one pass: nine taps a side folded into five bilinear fetches,
    // taken on both axes at once (one pass less to wait for than blurring each axis apart).
    const float offsets[5] = float[5](-3.2307692, -1.3846154, 0.0, 1.3846154, 3.2307692);
    const float weights[5] = float[5](0.0702703, 0.3162162, 0.2270270, 0.3162162, 0.0702703);
    vec3 c = vec3(0.0);
    for (int y = 0; y < 5; ++y) {
        vec3 row = vec3(0.0);
        for (int x = 0; x < 5; ++x)
            row += texture(uSource, vUv + uTexel * vec2(offsets[x], offsets[y])).rgb * weights[x];
        c += row * weights[y];
    }
    oColour = vec4(c, 1.0);
}
)";

// With scene 0.8 and bloom 0.5 the result is 1 - 0.2 * 0.5 = 0.9, where plain addition would reach
// 1.3 and clip. Zero bloom returns the scene unchanged. The clamp keeps the bloom factor from
// going negative, which would push the result past 1. The scene's alpha is dropped and the output
// is opaque.
constexpr std::string_view kCompositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec3 uBloomTint;  // tint times intensity
layout(location = 0) out vec4 oColour;
void main() {
    // The scene may be drawn smaller than the output: filtered, it stretches smoothly (at
    // the same size each pixel centre reads its own texel unchanged).
    vec3 scene = texture(uScene, vUv).rgb;
    vec3 bloom = texture(uBloom, vUv).rgb * uBloomTint;
    // Screen blend keeps bright areas from clipping to flat white.
    oColour = vec4(1.0 - (1.0 - scene) * (1.0 - clamp(bloom, 0.0, 1.0)), 1.0);
}
)";

const GlShaderSource kLit{"lit", kLitVertex, kLitFragment};
// A shape's edge is softened over about one pixel: alpha is 0.5 on the outline and reaches 1 half
// a pixel inside. The corner radius is capped at half the shorter side, so a 4x2 box with radius 3
// uses 1. A fill amount of 0.25 keeps only the left quarter. Visible pixels write black glow with
// their own alpha, so a panel in front of a glowing mesh hides its bloom as well.
const GlShaderSource kQuad{"quad", kQuadVertex, kQuadFragment};
const GlShaderSource kDownsample{"bloom-downsample", kFullscreenVertex, kDownsampleFragment};
const GlShaderSource kBlur{"bloom-blur", kFullscreenVertex, kBlurFragment};
const GlShaderSource kComposite{"composite", kFullscreenVertex, kCompositeFragment};
// Holds pointers to the constants above, not copies. A new program must be added here and the
// array size raised, or All() will not list it.
const std::array<const GlShaderSource*, 5> kAll{&kLit, &kQuad, &kDownsample, &kBlur, &kComposite};

}  // namespace

namespace GlShaderSources {
// The accessors refer to objects that live as long as the program, so callers may keep the
// references and own nothing.
const GlShaderSource& Lit() { return kLit; }
const GlShaderSource& Quad() { return kQuad; }
const GlShaderSource& BloomDownsample() { return kDownsample; }
const GlShaderSource& BloomBlur() { return kBlur; }
const GlShaderSource& Composite() { return kComposite; }
// The span views the static array, so it stays valid after the call.
std::span<const GlShaderSource* const> All() { return kAll; }
}  // namespace GlShaderSources
