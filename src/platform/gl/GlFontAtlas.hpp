#pragma once
#include <stb_truetype.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlApi.hpp"

// One TrueType font rasterised into a signed-distance-field atlas, glyph by glyph as
// texts need them: a distance field stays sharp at every size, so one atlas serves
// 3D labels and UI text alike.
class GlFontAtlas {
public:
    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    explicit GlFontAtlas(const std::string& fontPath);
    ~GlFontAtlas();
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    // A glyph placed on a line, in em units: x to the right, y up from the baseline.
    struct PlacedGlyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        std::vector<float> lineWidths;  // per line, em units
        std::vector<int> lineOfGlyph;   // line index of each glyph
        float width = 0;                // widest line
        float lineHeight = 0;           // baseline to baseline
        float ascent = 0;               // baseline below the top of the first line
        int lines() const { return static_cast<int>(lineWidths.size()); }
        float height() const { return lineHeight * static_cast<float>(lines()); }
    };
    // Lays out UTF-8 text; lines break at '\n' and, when maxWidth > 0 (em units), between words.
    Layout LayOut(std::string_view utf8, float maxWidth = 0);

    // Baseline to baseline, em units.
    float lineHeight() const { return _ascent - _descent + _lineGap; }

    // Binds the atlas to the active texture unit, first uploading glyphs added since the last bind.
    void Bind();
    GLuint texture() const { return _texture; }

private:
    struct Glyph {
        bool drawable = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // em units
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    const Glyph& GlyphFor(char32_t codepoint);
    float Advance(char32_t codepoint) { return GlyphFor(codepoint).advance; }

    std::vector<unsigned char> _fontData;
    stbtt_fontinfo _font{};
    float _scale = 0;                               // font units to atlas pixels
    float _ascent = 0, _descent = 0, _lineGap = 0;  // em units

    std::vector<unsigned char> _pixels;
    int _penX = 0, _penY = 0, _rowHeight = 0;
    bool _full = false;
    bool _dirty = true;
    GLuint _texture = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
};
