#pragma once
#include <span>
#include <string_view>

// A program's two stages, without the version line (see GlslDialect.hpp).
struct GlShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

namespace GlShaderSources {
// Flat-shaded, instanced scene meshes: key and fill light, fog, "_Fill"/"_Value"/"_Emission".
const GlShaderSource& Lit();
// Coloured quads and signed-distance-field glyphs: UI images, UI text and 3D labels.
const GlShaderSource& Quad();
// Bloom: shrink the glow buffer to a quarter, blur it, screen it over the scene with the tint.
const GlShaderSource& BloomDownsample();
const GlShaderSource& BloomBlur();
const GlShaderSource& Composite();
std::span<const GlShaderSource* const> All();
}  // namespace GlShaderSources
