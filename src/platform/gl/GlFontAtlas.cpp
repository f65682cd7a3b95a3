/*
 * Turns UTF-8 text into placed quads over a distance-field atlas that fills up as new characters
 * appear. LayOut decodes the text, breaks it into lines and asks GlyphFor for each character,
 * which rasterises it on first use and caches the result. New glyphs land only in the pixel copy
 * in memory, so Bind must run after layout and before drawing to send them to the GPU. Glyphs are
 * never moved or evicted, which keeps the texture coordinates of earlier layouts valid.
 */
#include "platform/gl/GlFontAtlas.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int kAtlasSize = 1024;
constexpr float kPixelHeight = 40.0f;  // em height of the rasterised glyphs
constexpr int kPadding = 5;            // distance-field spread in atlas pixels
constexpr unsigned char kOnEdge = 128;
// The field drops by 25.6 per pixel, from 128 on the outline to 0 five pixels outside it, right
// where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD and advance one byte.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 0xC3 starts with 110, so one.
    // A stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // Also catches a sequence cut off by the end of the text, so the loop below can't read past
    // it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. 0xC3 0xA9 gives
    // 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

GlFontAtlas::GlFontAtlas(const std::string& fontPath) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) throw std::runtime_error(fontPath + ": cannot open the font file");
    // stb keeps pointing into these bytes, so they must stay unchanged as long as _font is used.
    _fontData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = _fontData.empty() ? -1 : stbtt_GetFontOffsetForIndex(_fontData.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_font, _fontData.data(), offset))
        throw std::runtime_error(fontPath + ": not a TrueType font");
    _scale = stbtt_ScaleForPixelHeight(&_font, kPixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_font, &ascent, &descent, &gap);
    // stb scales the font so that ascent to descent spans kPixelHeight, which makes that span 1 in
    // the units used here. The descent is negative, hence the subtraction in the line height.
    float em = _scale / kPixelHeight;
    _ascent = static_cast<float>(ascent) * em;
    _descent = static_cast<float>(descent) * em;
    _lineGap = static_cast<float>(gap) * em;
    _pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    _dirty = false;
}

GlFontAtlas::~GlFontAtlas() {
    if (_texture) glDeleteTextures(1, &_texture);
}

// The returned reference stays good while more glyphs are added, because unordered_map doesn't
// move its elements when it grows.
const GlFontAtlas::Glyph& GlFontAtlas::GlyphFor(char32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    int index = stbtt_FindGlyphIndex(&_font, static_cast<int>(codepoint));
    // Index 0 means the font lacks the character, so the replacement glyph is cached under its
    // code. Excluding U+FFFD itself stops the recursion when the font lacks that too.
    if (index == 0 && codepoint != 0xFFFD && codepoint > 0x20) return _glyphs[codepoint] = GlyphFor(0xFFFD);
    float em = _scale / kPixelHeight;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_font, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * em;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&_font, _scale, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        // Glyphs fill rows from left to right, with one pixel between neighbours and between rows.
        if (_penX + w > kAtlasSize) {
            _penX = 0;
            _penY += _rowHeight + 1;
            _rowHeight = 0;
        }
        if (_penY + h > kAtlasSize) {
            // The glyph is still cached with its advance but not as drawable, so the text keeps
            // its spacing. The message appears once.
            if (!_full) std::fprintf(stderr, "font atlas full: further glyphs are not drawn\n");
            _full = true;
        } else {
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    _pixels[static_cast<size_t>(_penY + row) * kAtlasSize + static_cast<size_t>(_penX + col)] =
                        sdf[row * w + col];
            g.drawable = true;
            // stb's offsets are in pixels with y down; glyph boxes here are em units with y up.
            g.x0 = static_cast<float>(xoff) / kPixelHeight;
            g.x1 = static_cast<float>(xoff + w) / kPixelHeight;
            // With yoff -30 and h 35 the box runs from -5 / 40 = -0.125 below the baseline up to
            // 0.75.
            g.y0 = -static_cast<float>(yoff + h) / kPixelHeight;
            g.y1 = -static_cast<float>(yoff) / kPixelHeight;
            g.u0 = static_cast<float>(_penX) / kAtlasSize;
            g.u1 = static_cast<float>(_penX + w) / kAtlasSize;
            // The glyph's top row is stored first, so its bottom edge has the larger v.
            g.v0 = static_cast<float>(_penY + h) / kAtlasSize;
            g.v1 = static_cast<float>(_penY) / kAtlasSize;
            _penX += w + 1;
            if (h > _rowHeight) _rowHeight = h;
            _dirty = true;
        }
    }
    // Glyphs without an outline, such as a space, have no field but are cached for their advance.
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return _glyphs[codepoint] = g;
}

GlFontAtlas::Layout GlFontAtlas::LayOut(std::string_view utf8, float maxWidth) {
    std::vector<char32_t> text;
    for (size_t i = 0; i < utf8.size();) text.push_back(NextCodepoint(utf8, i));

    Layout out;
    out.lineHeight = _ascent - _descent + _lineGap;
    out.ascent = _ascent;
    float penX = 0;
    int line = 0;
    auto endLine = [&](float width) {
        out.lineWidths.push_back(width);
        if (width > out.width) out.width = width;
        ++line;
        penX = 0;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'\n') {
            endLine(penX);
            ++i;
            continue;
        }
        // Take the next word with its trailing spaces; break before it when it would overflow.
        size_t end = i;
        float wordWidth = 0;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') wordWidth += Advance(text[end++]);
        // A word at the start of a line is never moved down, so one wider than maxWidth overflows
        // instead of leaving an empty line.
        if (maxWidth > 0 && penX > 0 && penX + wordWidth > maxWidth) {
            // The spaces before the break don't count towards the line's width. With advances of
            // 0.5 and maxWidth 2, "ab cd" breaks at 1.5 + 1 and the first line is recorded as 1,
            // not 1.5.
            float trimmed = penX;
            size_t k = i;
            while (k > 0 && text[k - 1] == U' ') trimmed -= Advance(text[--k]);
            endLine(trimmed);
        }
        while (end < text.size() && text[end] == U' ') ++end;
        // The spaces after a word were not part of the overflow test, so they may run past
        // maxWidth.
        for (; i < end; ++i) {
            const Glyph& g = GlyphFor(text[i]);
            if (g.drawable) {
                out.glyphs.push_back({penX + g.x0, g.y0, penX + g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
                out.lineOfGlyph.push_back(line);
            }
            penX += g.advance;
        }
    }
    // Closes the last line, so empty text has one line of width 0 and a final '\n' adds an empty
    // line.
    endLine(penX);
    return out;
}

void GlFontAtlas::Bind() {
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (!_dirty) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends the whole atlas, however few glyphs are new; _dirty limits this to binds that follow
    // an addition.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kAtlasSize, kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
    _dirty = false;
}
