/*
 * Turns a GlFrame into GL calls as a fixed run of passes that share one GL state, so each pass
 * depends on what the one before it left set. Draw opens the scene target at the scaled size, runs
 * DrawMeshes, DrawTexts and DrawOverlays into it, resolves it, has the bloom composite it into the
 * output, and then calls DrawOverlays again for the screen UI. Meshes are cached by key through
 * MeshFor, which stamps them with _frame so that EvictUnused can drop stale ones at the end. Texts
 * and shapes both collect in _quads until a Flush.
 */
#include "platform/gl/GlRenderer.hpp"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Meshes not drawn for this many frames give their GPU buffers back.
constexpr int64_t kEvictAfterFrames = 300;

// Below this the stretched scene turns too soft to read the floors and passengers.
constexpr float kSmallestRenderScale = 0.25f;
// On a software rasteriser: about half the pixels to shade, still sharp enough on a phone-sized window.
constexpr float kSoftwareRenderScale = 0.7f;

// Rounds to the nearest pixel but keeps at least one: size 1 at scale 0.25 gives 0.75, which
// truncates to 0 and is raised to 1.
int Scaled(int size, float scale) { return std::max(1, static_cast<int>(static_cast<float>(size) * scale + 0.5f)); }

void CopyColour(float (&out)[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// The frame stores the way the light travels, while the shader's dot products need the way back to
// it, hence the minus. A zero direction falls back to straight up, so the shader still gets a
// usable vector.
Vector3 TowardLight(const GlFrame::DirectionalLight& l) {
    Vector3 d = (-l.direction).normalized();
    return d == Vector3::zero() ? Vector3::up() : d;
}

// Sorting, batching, blending and culling all ask this one test, so they agree on which draws are
// opaque. An alpha of 0.9995 still counts as opaque.
bool SeeThrough(const GlFrame::MeshDraw& d) { return d.colour.a < 0.999f; }

// Determinant of the upper left 3x3 part, so translation plays no role. Its sign is what
// FrontWinding needs: negative means the model mirrors the mesh, zero means it flattens it.
float Determinant3(const GlMatrix& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// For a matrix made of rotation and scale, the column lengths are the scales along the mesh's
// axes: scales of 2, 0.5 and 1 give 2. Taking the largest keeps the scaled radius from falling
// short on the longest axis.
float LargestScale(const GlMatrix& m) {
    float s = 0;
    for (int c = 0; c < 3; ++c) s = std::max(s, Vector3(m.at(0, c), m.at(1, c), m.at(2, c)).magnitude());
    return s;
}

// View depth of the near clip plane: where clip z meets -w.
float NearDepth(const GlMatrix& projection) {
    // On that plane (m22 + m32) * z + (m23 + m33) = 0, so this is the factor of z. When it is zero
    // there is no depth to solve for, and 0 is returned instead of dividing by it.
    const float a = projection.at(2, 2) + projection.at(3, 2);
    return a != 0 ? -(projection.at(2, 3) + projection.at(3, 3)) / a : 0.0f;
}

}  // namespace

// The member initialisers already build shaders, so a GL context must be current before
// construction starts.
GlRenderer::GlRenderer(const Options& options)
    : _lit(GlShaderSources::Lit(), options.dialect),
      _quad(GlShaderSources::Quad(), options.dialect),
      _target(options.samples),
      _bloom(options.dialect),
      _font(options.fontPath) {
    glGenBuffers(1, &_instanceBuffer);
    if (options.renderScale > 0) {
        // A requested scale is kept in range, not rejected: 0.1 becomes 0.25 and 2 becomes 1. Zero
        // or less goes to the driver lookup below.
        _renderScale = std::clamp(options.renderScale, kSmallestRenderScale, 1.0f);
    } else {
        // glGetString can return null, and a string_view must not be built from a null pointer.
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        _renderScale = DriverRenderScale(name ? name : "");
    }
}

// Matches by substring, because the renderer name usually carries more text around the driver's
// name. The comparison is case-sensitive, and a name that matches nothing gets full size.
float GlRenderer::DriverRenderScale(std::string_view rendererName) {
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (rendererName.find(software) != std::string_view::npos) return kSoftwareRenderScale;
    return 1;
}

// Needs the GL context still current, as does the release of the members that follows.
GlRenderer::~GlRenderer() { glDeleteBuffers(1, &_instanceBuffer); }

// The source is read only when its key is new; while the buffer lives, changed geometry under the
// same key is not uploaded, so new geometry needs a new key. The returned reference survives a
// rehash of the map because the buffers are held by pointer, but not an eviction.
GlMeshBuffer& GlRenderer::MeshFor(const GlMeshSource& source) {
    auto it = _meshes.find(source.key);
    if (it == _meshes.end()) {
        it = _meshes.emplace(source.key, std::make_unique<GlMeshBuffer>(source)).first;
    }
    it->second->lastUsedFrame = _frame;
    return *it->second;
}

void GlRenderer::Draw(const GlFrame& frame, GLuint outputFbo) {
    // Counted up before anything is drawn, so meshes used now are stamped with this frame's number
    // and have an age of 0 when EvictUnused runs.
    ++_frame;
    _drawCalls = 0;
    _clock.Begin();
    const GlMatrix viewProjection = frame.projection * frame.view;

    _target.Begin(Scaled(frame.width, _renderScale), Scaled(frame.height, _renderScale));
    const float bg[4] = {frame.background.r, frame.background.g, frame.background.b, 1.0f};
    const float noGlow[4] = {0, 0, 0, 0};
    // Clears obey the depth mask: with depth writes off, the depth clear below would do nothing
    // and the last frame's depths would hide the new scene.
    glDepthMask(GL_TRUE);
    glClearBufferfv(GL_COLOR, 0, bg);
    // The second attachment holds glow, so it starts black; clearing both with the background
    // colour would make the whole backdrop bloom.
    glClearBufferfv(GL_COLOR, 1, noGlow);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    _clock.Mark("clear");

    DrawMeshes(frame, viewProjection);
    _clock.Mark("meshes");

    // Labels and world canvases float over the scene: blended, depth-tested, not depth-writing.
    glEnable(GL_BLEND);
    // Colour blends by source alpha, but alpha itself adds up as coverage: 0.5 over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75, where the colour factors would give only 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawTexts(frame.labels, viewProjection);
    _clock.Mark("labels");
    DrawOverlays(frame.worldUi, viewProjection);
    _clock.Mark("world ui");
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    _target.End();
    _clock.Mark("resolve");

    // Reads the textures that _target.End() has just resolved, so it must come after it. The
    // scene's size goes in beside the output's because the two differ whenever the render scale is
    // below 1.
    _bloom.Composite(_target.colourTexture(), _target.glowTexture(), _target.width(), _target.height(), frame.bloomTint,
                     outputFbo, frame.width, frame.height, _clock);

    // Only the blend switch is set again, not the blend function, and no framebuffer is bound: the
    // screen UI draws with what the earlier passes and Composite leave behind.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Screen UI coordinates are in output pixels, not scaled scene pixels, so this matrix takes
    // the frame's full size.
    DrawOverlays(frame.screenUi, GlMatrix::Pixels(static_cast<float>(frame.width), static_cast<float>(frame.height)));
    _clock.Mark("screen ui");
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo);
    EvictUnused();
}

void GlRenderer::DrawMeshes(const GlFrame& frame, const GlMatrix& viewProjection) {
    if (frame.meshes.empty()) return;
    _lit.Use();
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniformMatrix4fv(_lit.Uniform("uView"), 1, GL_FALSE, frame.view.data());
    // Sends colour already multiplied by intensity, so the shader needs no separate intensity
    // uniform.
    auto light = [&](const char* dir, const char* col, const GlFrame::DirectionalLight& l) {
        Vector3 d = TowardLight(l);
        glUniform3f(_lit.Uniform(dir), d.x, d.y, d.z);
        glUniform3f(_lit.Uniform(col), l.colour.r * l.intensity, l.colour.g * l.intensity, l.colour.b * l.intensity);
    };
    light("uKeyDirection", "uKeyColour", frame.lights[0]);
    light("uFillDirection", "uFillColour", frame.lights[1]);
    glUniform3f(_lit.Uniform("uSkyAmbient"), frame.skyAmbient.r, frame.skyAmbient.g, frame.skyAmbient.b);
    glUniform3f(_lit.Uniform("uGroundAmbient"), frame.groundAmbient.r, frame.groundAmbient.g, frame.groundAmbient.b);
    glUniform3f(_lit.Uniform("uFogColour"), frame.fogColour.r, frame.fogColour.g, frame.fogColour.b);
    // The shader feeds start and end to smoothstep, which is undefined unless the end lies beyond
    // the start. With both at 10 the end becomes 10.001, a near-hard fog edge.
    glUniform3f(_lit.Uniform("uFog"), frame.fogStart, std::max(frame.fogEnd, frame.fogStart + 1e-3f),
                frame.fogStrength);
    glUniform1f(_lit.Uniform("uGlowThreshold"), frame.glowThreshold);

    // Opaque draws grouped by mesh (one instanced call each), near to far so the depth test
    // skips hidden pixels before they are shaded; then see-through ones far to near.
    std::vector<float> depth(frame.meshes.size());
    // Nearest depth of each mesh's opaque copies; it places the whole group in the order.
    std::unordered_map<uint64_t, float> groupDepth;
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const GlMatrix& m = frame.meshes[i].model;
        // The fourth column is the model's origin in the world, so each draw is sorted by its
        // origin, not by its nearest point.
        depth[i] = frame.view.TransformPoint({m.at(0, 3), m.at(1, 3), m.at(2, 3)}).z;
        if (SeeThrough(frame.meshes[i])) continue;
        auto [it, fresh] = groupDepth.emplace(frame.meshes[i].mesh.key, depth[i]);
        if (!fresh) it->second = std::min(it->second, depth[i]);
    }
    std::vector<size_t> order(frame.meshes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Opaque copies at depths 5 and 9 of mesh A and 3 and 12 of mesh B sort as B3, B12, A5, A9:
    // groups go by their nearest copy and then by depth inside the group. See-through draws ignore
    // the mesh, since blending needs strict far to near order across all of them. The stable sort
    // keeps the frame's order for equal depths, so ties do not flicker.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& da = frame.meshes[a];
        const auto& db = frame.meshes[b];
        if (SeeThrough(da) != SeeThrough(db)) return !SeeThrough(da);
        if (SeeThrough(da)) return depth[a] > depth[b];
        if (da.mesh.key != db.mesh.key) {
            const float ga = groupDepth[da.mesh.key], gb = groupDepth[db.mesh.key];
            // The key breaks ties between groups at equal depth. Without it their copies could
            // interleave, and the loop below would split each mesh over several calls.
            return ga != gb ? ga < gb : da.mesh.key < db.mesh.key;
        }
        return depth[a] < depth[b];
    });

    _instances.resize(order.size());
    // Instances are written in sorted order, so position k here and in `order` mean the same draw;
    // the byte offsets given to DrawInstances rely on that.
    for (size_t k = 0; k < order.size(); ++k) {
        const GlFrame::MeshDraw& d = frame.meshes[order[k]];
        GlInstance& inst = _instances[k];
        std::memcpy(inst.model, d.model.data(), sizeof(inst.model));
        CopyColour(inst.colour, d.colour);
        CopyColour(inst.fillColour, d.fillColour);
        inst.params[0] = d.fill;
        inst.params[1] = d.value;
        inst.params[2] = d.emission;
        inst.params[3] = d.selfLight;
        inst.shade[0] = d.gradientTop;
        inst.shade[1] = d.gradientBottom;
        inst.shade[2] = d.gradientSlider;
        inst.shade[3] = d.fogThickness;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // One upload serves every call of the frame. Respecifying the whole store lets the driver hand
    // out fresh memory instead of waiting for draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(GlInstance)), _instances.data(),
                 GL_STREAM_DRAW);

    GLint meshHeight = _lit.Uniform("uMeshHeight");
    const float nearDepth = NearDepth(frame.projection);
    int culling = 0;  // the front winding while back faces are culled, else 0
    size_t k = 0;
    while (k < order.size()) {
        const GlFrame::MeshDraw& first = frame.meshes[order[k]];
        // An opaque run extends while the mesh key stays the same. A see-through draw stays alone,
        // because merging could break the far to near order.
        size_t end = k + 1;
        if (!SeeThrough(first))
            while (end < order.size() && !SeeThrough(frame.meshes[order[end]]) &&
                   frame.meshes[order[end]].mesh.key == first.mesh.key)
                ++end;
        // True only at the first see-through draw: the sort puts those last, so blending goes on
        // and depth writes go off once, after all opaque depths are in place.
        if (SeeThrough(first) && (k == 0 || !SeeThrough(frame.meshes[order[k - 1]]))) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        GlMeshBuffer& mesh = MeshFor(first.mesh);
        // See-through meshes keep both sides, since their back faces can show through the front.
        const int front = SeeThrough(first) ? 0 : FrontWinding(frame, mesh, order, k, end, nearDepth);
        if (front != culling) {
            if (front == 0)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            if (front != 0) glFrontFace(front > 0 ? GL_CCW : GL_CW);
            culling = front;
        }
        // The shader computes (y - lowest) * inverse height: with a lowest y of -1 and an inverse
        // height of 0.5, a vertex at y 0 lies at 0.5 of the height.
        glUniform2f(meshHeight, mesh.lowestY(), mesh.inverseHeight());
        mesh.DrawInstances(_instanceBuffer, k * sizeof(GlInstance), static_cast<int>(end - k));
        ++_drawCalls;
        k = end;
    }
    // Restores the state Draw had set before the call, whichever branches the loop took.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

int GlRenderer::FrontWinding(const GlFrame& frame, const GlMeshBuffer& mesh, const std::vector<size_t>& order,
                             size_t begin, size_t end, float nearDepth) {
    // Only a closed mesh hides its back faces, and only while the near plane cuts none of its copies.
    if (mesh.outwardWinding() == 0) return 0;
    // Stays -1 until the first copy sets it to 0 or 1. All copies share one draw call and so one
    // front winding, which is why a mix of mirrored and plain copies gives up culling.
    int mirrored = -1;
    for (size_t k = begin; k < end; ++k) {
        const GlMatrix& m = frame.meshes[order[k]].model;
        const float det = Determinant3(m);
        const Vector3 origin = frame.view.TransformPoint({m.at(0, 3), m.at(1, 3), m.at(2, 3)});
        // Tests the nearest depth the copy can reach: radius 1 at scale 2 with its origin at depth
        // 2.2 reaches 0.2, so a near plane at 0.3 may cut it open and show its inside. A flattened
        // copy has no inside or outside to tell apart.
        if (det == 0 || origin.z - mesh.radius() * LargestScale(m) <= nearDepth) return 0;
        const int flip = det < 0 ? 1 : 0;
        if (mirrored >= 0 && flip != mirrored) return 0;
        mirrored = flip;
    }
    // The camera looks down +z: a face whose right-handed normal points at the camera runs
    // clockwise on screen.
    const int winding = mirrored ? -mesh.outwardWinding() : mesh.outwardWinding();
    // With an outward winding of +1, a plain copy gives -1 (clockwise) and a mirrored one gives
    // +1.
    return -winding;
}

// Lays the text out and appends one quad per glyph to _quads, already moved into the model's
// space; nothing is drawn until the caller flushes. LayOut must run before the atlas is bound.
void GlRenderer::AddText(const GlFrame::Text& text) {
    GlFontAtlas::Layout layout = _font.LayOut(text.text, text.wrapWidth);
    if (layout.glyphs.empty()) return;
    // Block origin at its bottom left; the pivot picks which point of the block sits at the model's origin.
    const float blockWidth = layout.width;
    const float blockHeight = layout.height();
    // A pivot of 0 puts the block's left edge at the model's origin and 1 its right edge; 0.5 on a
    // block 4 wide starts it at -2.
    const float originX = -text.pivot.x * blockWidth;
    const float originY = -text.pivot.y * blockHeight;
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const auto& g = layout.glyphs[i];
        int line = layout.lineOfGlyph[i];
        float dx = originX + (blockWidth - layout.lineWidths[static_cast<size_t>(line)]) * text.alignment;
        // Lines count down from the top: with a block height of 2, ascent 0.8, line height 1 and
        // originY 0, the baselines are 1.2 and 0.2.
        float baseline = originY + blockHeight - layout.ascent - layout.lineHeight * static_cast<float>(line);
        const GlQuadBatch::Corners corners{
            text.model.TransformPoint({dx + g.x0, baseline + g.y0, 0}),
            text.model.TransformPoint({dx + g.x1, baseline + g.y0, 0}),
            text.model.TransformPoint({dx + g.x1, baseline + g.y1, 0}),
            text.model.TransformPoint({dx + g.x0, baseline + g.y1, 0}),
        };
        _quads.AddGlyph(corners, g.u0, g.v0, g.u1, g.v1, text.colour);
    }
}

void GlRenderer::DrawTexts(const std::vector<GlFrame::Text>& texts, GlMatrix space) {
    if (texts.empty()) return;
    _quad.Use();
    glUniformMatrix4fv(_quad.Uniform("uViewProjection"), 1, GL_FALSE, space.data());
    glUniform1i(_quad.Uniform("uAtlas"), 0);
    // All texts are laid out before the bind below, as in DrawOverlays.
    for (const auto& t : texts) AddText(t);
    glActiveTexture(GL_TEXTURE0);
    _font.Bind();
    _quads.Flush();
    ++_drawCalls;
}

void GlRenderer::DrawOverlays(const std::vector<GlFrame::Overlay>& overlays, const GlMatrix& viewProjection) {
    if (overlays.empty()) return;
    _quad.Use();
    glUniformMatrix4fv(_quad.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniform1i(_quad.Uniform("uAtlas"), 0);
    // Text and shapes share one program and one batch, added in list order, so a label can sit on
    // its panel without a program switch between them.
    for (const auto& o : overlays) {
        if (o.kind == GlFrame::Overlay::Kind::Text) {
            AddText(o.text);
            continue;
        }
        const GlFrame::Shape& sh = o.shape;
        _quads.AddShape(sh.corners, sh.kind, sh.width, sh.height, sh.radius, sh.fill, sh.colour);
    }
    // Glyphs are added only now, so the atlas is complete before it is bound.
    glActiveTexture(GL_TEXTURE0);
    _font.Bind();
    _quads.Flush();
    ++_drawCalls;
}

void GlRenderer::EvictUnused() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // A mesh last drawn in frame 10 survives frame 310, where its age is exactly 300, and goes
        // in frame 311.
        if (_frame - it->second->lastUsedFrame > kEvictAfterFrames)
            it = _meshes.erase(it);
        else
            ++it;
    }
}
