// The UI pass of the OpenGL backend: triangle lists and texts in screen pixels, back to front.
#include <cmath>

#include "platform/render/internal/gl_backend.h"

namespace gw {

namespace {

// Anchors are numbered in rows of three, left to right and top to bottom: 5 gives column 2 (right)
// and row 1 (middle).
int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

// Appends two triangles sharing the diagonal from min to max. Texture v grows with y, matching
// textures stored bottom row first.
void PushQuad(std::vector<UiVertex>& out, glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    const UiVertex a{min, {0, 0}, color}, b{{max.x, min.y}, {1, 0}, color}, c{max, {1, 1}, color},
        d{{min.x, max.y}, {0, 1}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// Draws the items in list order with depth testing off, so later ones cover earlier ones. Each
// item refills the same stream buffer just before its own draw call.
void GlBackend::UiPass(const RenderFrame& frame, const std::string& dataRoot) {
    if (frame.ui.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Use();
    ui_.Set("uScreen", frame.uiSize);
    ui_.Set("uTexture", 0);
    glBindVertexArray(uiStream_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, uiStream_.vbo);
    // Declared outside the loop because vertices may point to it until the draw, and its storage
    // is reused.
    std::vector<UiVertex> textQuad;
    for (const UiDraw& d : frame.ui) {
        const std::vector<UiVertex>* vertices = &d.vertices;
        GLuint texture = 0;
        if (d.kind == UiDraw::Kind::Text) {
            const int h = HorizontalOf(d.alignment);
            // The horizontal column doubles as the alignment of wrapped lines.
            const GlText* t = texts_.Get(fontFile, d.text, d.fontSize, static_cast<int>(d.rectSize.x), h);
            if (!t) continue;
            const glm::vec2 size(t->width, t->height);
            glm::vec2 min = d.rectMin;
            // An 80 pixel text in a 200 pixel box moves right by 60 when centred and by 120 when
            // right-aligned.
            if (h == 1) min.x += (d.rectSize.x - size.x) * 0.5f;
            if (h == 2) min.x += d.rectSize.x - size.x;
            const int v = VerticalOf(d.alignment);
            // The y axis points up, so upper text takes all the spare height and lower text stays
            // at rectMin.
            if (v == 0) min.y += d.rectSize.y - size.y;
            if (v == 1) min.y += (d.rectSize.y - size.y) * 0.5f;
            min = glm::round(min);  // whole pixels keep glyphs sharp
            textQuad.clear();
            PushQuad(textQuad, min, min + size, d.color);
            vertices = &textQuad;
            texture = t->texture;
        } else if (d.image) {
            texture = textures_.Get(d.image);
        } else if (!d.texture.empty()) {
            texture = textures_.Get(dataRoot, d.texture);
        }
        if (vertices->empty()) continue;
        // With texture 0 the shader uses the vertex colour alone.
        ui_.Set("uHasTexture", texture ? 1 : 0);
        BindTexture(texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices->size() * sizeof(UiVertex)), vertices->data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices->size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace gw
