/*
 * Translates the engine's frame into a GlFrame and hands it to the renderer. Draw empties the
 * previous lists, lets BuildScene fill in camera, lights, fog, meshes and labels, has AddUi sort
 * the UI items into world and screen lists, and only then renders. Everything goes through the one
 * _frame member, which is reused between frames, so a setting must be written again or it keeps
 * its old value. Text from labels and from the UI ends up as a string with a model matrix that
 * scales from ems.
 */
#include "platform/gl/GlRenderBackend.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/ui/Canvas.hpp"  // UIService.hpp needs the complete type
#include "platform/ui/UIService.hpp"

namespace {

// A label's outline reaches this share of its line height beyond each glyph.
constexpr float OutlineEm = 0.06f;

// Palettes tint the bloom with their background colour, which is mostly dark: the glow
// takes its hue (brightest channel at 1, black glows white) and keeps half its own light.
Color GlowTint(Color tint) {
    // A tint of (0.2, 0.1, 0.1) has the hue (1, 0.5, 0.5) and ends halfway to white at (1, 0.75,
    // 0.75). The test for a peak above 0 avoids dividing by zero on black.
    const float peak = std::max({tint.r, tint.g, tint.b});
    const Color hue = peak > 0 ? Color(tint.r / peak, tint.g / peak, tint.b / peak, 1) : Color::White();
    return Color::Lerp(Color::White(), hue, 0.5f);
}

// Word at a time: every mesh is keyed each frame, so this runs over every vertex drawn.
template <class T>
void HashBytes(uint64_t& h, const std::vector<T>& v) {
    // Works on raw bytes, so T must have no padding, whose content could differ between equal
    // values.
    const auto* p = reinterpret_cast<const unsigned char*>(v.data());
    const size_t n = v.size() * sizeof(T);
    auto mix = [&h](uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 32;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // Copying avoids reading a 64-bit word through a pointer that may not be aligned for it.
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    // The last 1 to 7 bytes are padded with zeros to a full word.
    uint64_t tail = 0;
    if (i < n) std::memcpy(&tail, p + i, n - i);
    mix(tail);
    // The count separates lists that the padding makes alike: an empty one and one holding a
    // single 0 both give a zero tail.
    mix(v.size());
}

// The result serves both as the text's alignment and as the share of the width at which it is
// anchored.
float Alignment(TextAlignment a) { return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Right ? 1.0f : 0.5f; }

// Built-in UI icons, drawn as glyphs of the UI font.
const char* IconGlyph(const std::string& icon) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"music", "\u266B"}, {"sound", "\u266A"},   {"cross", "\u2715"},       {"close", "\u2715"},
        {"star", "\u2605"},  {"play", "\u25B6"},    {"pause", "\u275A\u275A"}, {"restart", "\u21BB"},
        {"home", "\u2302"},  {"menu", "\u2630"},    {"settings", "\u2699"},    {"check", "\u2714"},
        {"left", "\u25C0"},  {"right", "\u25B6"},   {"up", "\u25B2"},          {"down", "\u25BC"},
        {"info", "\u2139"},  {"warning", "\u26A0"}, {"crown", "\u265B"},       {"trophy", "\u2655"},
        {"lock", "\u25A0"},
    };
    for (const auto& [name, glyph] : kIcons)
        if (icon == name) return glyph;
    // An unknown name shows a question mark instead of leaving a gap.
    return "?";
}

// A plane through `origin` with the given axes, `scale` units per em.
GlMatrix PlaneModel(Vector3 origin, Vector3 xAxis, Vector3 yAxis, float scale) {
    // Only the directions of the axes count; their lengths are dropped, so neither may be zero.
    Vector3 x = xAxis.normalized() * scale, y = yAxis.normalized() * scale;
    Vector3 z = Vector3::Cross(x, y).normalized();
    GlMatrix m;
    const Vector3 cols[4] = {x, y, z, origin};
    for (int c = 0; c < 4; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    return m;
}

}  // namespace

uint64_t GlRenderBackend::KeyOf(const Mesh& mesh) {
    auto it = _keys.find(&mesh);
    if (it != _keys.end()) return it->second;
    // Keyed by contents, so a mesh freed and another allocated at its address never
    // draws the old triangles, and identical primitives share one GPU copy.
    uint64_t h = 14695981039346656037ull;
    HashBytes(h, mesh.vertices);
    HashBytes(h, mesh.indices);
    _keys.emplace(&mesh, h);
    return h;
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
    // The cache goes by address, which stands for the same contents only within a frame, so it is
    // emptied before any mesh is looked up.
    _keys.clear();
    _frame.meshes.clear();
    _frame.labels.clear();
    _frame.worldUi.clear();
    _frame.screenUi.clear();
    _frame.width = frame.screenWidth;
    _frame.height = frame.screenHeight;
    // Without a camera there are no meshes or labels, and the view, lights and fog keep their last
    // values; the UI is still collected and drawn.
    if (frame.camera) BuildScene(frame);
    for (const UIDrawItem& item : _engine.Service<UIService>().Collect()) AddUi(item);
    _renderer.Draw(_frame);
}

void GlRenderBackend::BuildScene(const RenderFrame& frame) {
    const Camera& camera = *frame.camera;
    const Transform& eye = camera.transform();
    _frame.background = frame.background;
    _frame.view = GlMatrix::View(eye.position(), eye.rotation());
    _frame.projection =
        GlMatrix::Orthographic(camera.orthographicSize, camera.aspect(), camera.nearClipPlane, camera.farClipPlane);

    // The number of slots is fixed: unused ones are reset so that a light from the last frame does
    // not linger, and lights beyond the last slot are ignored.
    for (size_t i = 0; i < _frame.lights.size(); ++i) {
        _frame.lights[i] = {};
        if (i < frame.lights.size())
            _frame.lights[i] = {frame.lights[i].direction, frame.lights[i].color, frame.lights[i].intensity};
    }
    // The palette's background colour tints the ambient light and the distance fog.
    const Color bg = frame.background;
    // With a black background, 30% of the way towards it leaves 0.7 of the base colour, so red
    // falls from 0.36 to 0.252.
    _frame.skyAmbient = Color::Lerp(Color(0.36f, 0.37f, 0.4f), bg, 0.3f);
    _frame.groundAmbient = Color::Lerp(Color(0.2f, 0.19f, 0.19f), bg, 0.3f);
    _frame.fogColour = bg;

    // Written before the test, so switching bloom off also clears the tint and threshold of an
    // earlier frame.
    _frame.bloomTint = Color::Black();
    _frame.glowThreshold = 1;
    if (frame.bloom && frame.bloom->enabled) {
        _frame.bloomTint = GlowTint(frame.bloom->tint) * frame.bloom->intensity;
        _frame.glowThreshold = frame.bloom->threshold;
    }

    float nearest = std::numeric_limits<float>::max();
    for (const RenderFrame::MeshItem& item : frame.meshes) {
        // An item skipped here also has no say in where the fog starts.
        if (!item.mesh || !item.material) continue;
        const Material& m = *item.material;
        GlFrame::MeshDraw d;
        d.mesh = {KeyOf(*item.mesh), item.mesh->vertices, item.mesh->indices};
        d.model = GlMatrix::TRS(item.position, item.rotation, item.scale);
        // Falls back from "_Colour" to the main colour and then to white.
        d.colour = m.HasColor("_Colour")              ? m.GetColor("_Colour")
                   : m.HasColor(Material::kMainColor) ? m.GetColor(Material::kMainColor)
                                                      : Color::White();
        // Scales the alpha chosen above, so it must come after it: alpha 0.5 with opacity 0.5
        // gives 0.25.
        if (m.HasFloat("_Opacity")) d.colour.a *= m.GetFloat("_Opacity");
        if (m.HasColor("_FillColour")) d.fillColour = m.GetColor("_FillColour");
        d.fill = m.GetFloat("_Fill");
        // Asking first tells a value that was never set from one set to 0, which is kept.
        d.value = m.HasFloat("_Value") ? m.GetFloat("_Value") : 0.4f;
        d.emission = m.GetFloat("_Emission");
        d.selfLight = m.GetFloat("_SelfLight");
        d.gradientTop = m.GetFloat("_Gradient_Top_Bound");
        d.gradientBottom = m.GetFloat("_Gradient_Bottom_Bound");
        d.gradientSlider = m.GetFloat("_Gradient_Slider");
        // A negative thickness means "not fog" in the instance data, so a fog material's is raised
        // to at least 0. Fog volumes are left out of the nearest depth, which is taken at each
        // other item's origin, not its closest vertex.
        if (m.HasFloat("_Thickness") || m.shader == "Fog")
            d.fogThickness = std::max(m.GetFloat("_Thickness"), 0.0f);
        else
            nearest = std::min(nearest, _frame.view.TransformPoint(item.position).z);
        _frame.meshes.push_back(d);
    }
    // Distance fog starts a little behind the front of the scene: the building stays
    // clear and the city behind it fades into the background.
    if (nearest == std::numeric_limits<float>::max()) nearest = 0;
    // With the nearest origin at depth 30, the fog runs from 42 to 120.
    _frame.fogStart = nearest + 12;
    _frame.fogEnd = nearest + 90;
    _frame.fogStrength = 0.7f;

    const float lineHeight = _renderer.font().lineHeight();
    for (const RenderFrame::LabelItem& l : frame.labels) {
        GlFrame::Text t;
        t.text = l.text;
        t.colour = l.color;
        t.alignment = Alignment(l.alignment);
        // The anchor follows the alignment: left-aligned text starts at the label's position,
        // right-aligned text ends there, and both are centred vertically.
        t.pivot = {t.alignment, 0.5f};
        // Makes one line of text fontSize tall: size 2 with a line height of 1.25 gives 1.6 units
        // per em.
        const float perEm = l.fontSize / lineHeight;
        const Vector3 scale(l.scale.x * perEm, l.scale.y * perEm, l.scale.z);
        if (l.outline.a > 0) {
            // Eight copies a little off each way, under the text, make the outline.
            GlFrame::Text o = t;
            o.colour = l.outline;
            // Lets the outline fade together with the text.
            o.colour.a *= l.color.a;
            const float step = OutlineEm * l.fontSize;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    // The shift is turned with the label, so the copies stay in the text's own
                    // plane; size 2 gives a step of 0.12 before scaling.
                    const Vector3 off = l.rotation * Vector3(static_cast<float>(dx) * step * l.scale.x,
                                                             static_cast<float>(dy) * step * l.scale.y, 0);
                    o.model = GlMatrix::TRS(l.position + off, l.rotation, scale);
                    _frame.labels.push_back(o);
                }
        }
        t.model = GlMatrix::TRS(l.position, l.rotation, scale);
        // Added after its outline copies, so that in list order the text comes on top. Nothing may
        // read t after the move.
        _frame.labels.push_back(std::move(t));
    }
}

void GlRenderBackend::AddUi(const UIDrawItem& item) {
    // UI corners run bottom left, top left, top right, bottom right.
    const Vector3 bl = item.corners[0], tl = item.corners[1], tr = item.corners[2], br = item.corners[3];
    // Measured along the edges, so a turned or tilted rectangle still gives its true size.
    const float width = (br - bl).magnitude(), height = (tl - bl).magnitude();
    auto& out = item.screenSpace ? _frame.screenUi : _frame.worldUi;
    // Besides skipping what would not show, this keeps zero-length axes away from PlaneModel,
    // which normalises them.
    if (width <= 0 || height <= 0 || item.color.a <= 0) return;

    auto addText = [&](const std::string& text, float emSize, float alignment, float wrap) {
        GlFrame::Overlay o;
        o.kind = GlFrame::Overlay::Kind::Text;
        o.text.text = text;
        o.text.colour = item.color;
        o.text.alignment = alignment;
        o.text.pivot = {alignment, 0.5f};
        const Vector3 left = (bl + tl) * 0.5f, right = (br + tr) * 0.5f;
        // A point on the line halfway up the rectangle: at its left end for 0, in the middle for
        // 0.5, at its right end for 1.
        const Vector3 origin = left + (right - left) * alignment;
        o.text.model = PlaneModel(origin, br - bl, tl - bl, emSize);
        o.text.wrapWidth = wrap;
        out.push_back(std::move(o));
    };

    if (item.kind == UIDrawItem::Kind::Text) {
        // The model scales by the font size, so the wrap width is given in ems: 300 wide at size
        // 20 wraps at 15. Here the size is the em itself, while for labels it is the line height.
        // A size of 0 must not reach the division.
        if (item.fontSize > 0) addText(item.text, item.fontSize, Alignment(item.alignment), width / item.fontSize);
        return;
    }
    if (item.shape == UIImage::Shape::Icon) {
        // Takes 80% of the shorter side, so a 100 by 40 box gets a glyph of size 32 in its centre.
        addText(IconGlyph(item.icon), std::min(width, height) * 0.8f, 0.5f, 0);
        return;
    }
    GlFrame::Overlay o;
    // The batch wants the corners counter-clockwise from the bottom left, so top left and bottom
    // right change places.
    o.shape.corners = {bl, br, tr, tl};
    o.shape.width = width;
    o.shape.height = height;
    // Keeps the share within 0 to 1; the default case below relies on a full shape being exactly
    // 1.
    o.shape.fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    o.shape.colour = item.color;
    switch (item.shape) {
        case UIImage::Shape::RoundedRect:
            o.shape.kind = GlQuadBatch::Kind::RoundedRect;
            o.shape.radius = item.cornerRadius;
            break;
        case UIImage::Shape::Circle:
            o.shape.kind = GlQuadBatch::Kind::Circle;
            break;
        case UIImage::Shape::Star:
            o.shape.kind = GlQuadBatch::Kind::Star;
            break;
        default:
            // A partly filled rectangle needs the shape path, which honours the fill.
            o.shape.kind = o.shape.fill < 1 ? GlQuadBatch::Kind::RoundedRect : GlQuadBatch::Kind::Plain;
            break;
    }
    out.push_back(std::move(o));
}
