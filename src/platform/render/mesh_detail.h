#pragma once
// How detailed a mesh is drawn, from its size on screen. A software rasteriser transforms every
// vertex it is given, so a part only a few dozen pixels across is drawn as its file's coarse copy
// (or a primitive as its coarse mesh), and a part a dozen or so across as the primitive it fills
// (its file's shadow proxy), which looks the same at that size. The shadow pass always draws the
// simplest a mesh has.
#include <glm/glm.hpp>

#include "platform/render/frame.h"

namespace gw {

enum class MeshDetail {
    Full,   // the file's surfaces, or the primitive's full mesh
    Far,    // the file's coarse copy, or the primitive's coarse mesh
    Proxy,  // the coarse mesh of the file's proxy primitive
};

struct DetailRule {
    // Below these sizes on screen (pixels across its bounds) a mesh is drawn as its proxy, or as
    // its coarse copy.
    static constexpr float kProxyBelowPixels = 16;
    static constexpr float kFarBelowPixels = 64;

    bool simplest = false;  // the simplest the mesh has, whatever its size
    glm::vec3 eye{0};
    float pixelsAtUnitDistance = 0;  // pixels across one unit of length one unit from the eye

    // The rule of a view drawn into a viewport that many pixels high.
    static DetailRule ForView(const ViewSetup& view, glm::ivec2 viewport);
    static DetailRule Simplest();
};

// A sphere round the primitive, the file's bounds, or (with `proxy`) the file's proxy primitive, in
// the mesh's own space: the centre in xyz, the radius in w.
glm::vec4 LocalBounds(const MeshDraw& draw, bool proxy);
// The largest scale of a placement along any of its axes.
float LargestScale(const glm::mat4& model);
// Pixels across the draw's bounds, as the rule's view sees them.
float PixelsAcross(const MeshDraw& draw, const DetailRule& rule);
// The detail the draw is drawn at: never a level the mesh does not have (a file without a coarse
// copy stays full, one without a proxy primitive goes no further than its coarse copy).
MeshDetail ChooseDetail(const MeshDraw& draw, const DetailRule& rule);
// The colour a draw's proxy primitive is drawn in: as its file's surfaces look from afar (MeshFile),
// with the renderer's opacity; the renderer's colour for a plain primitive.
glm::vec4 ProxyColor(const MeshDraw& draw);

}  // namespace gw
