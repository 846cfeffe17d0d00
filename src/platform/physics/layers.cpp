/*
 * Hands out layer indices by name and keeps the collision matrix as one 32-bit row per layer,
 * where bit b of row a says whether a and b collide. Masks are built through IndexOf, so merely
 * naming a layer in a mask can use up an index.
 */
#include "platform/physics/layers.h"

#include "platform/core/engine.h"
#include "platform/physics/world.h"

namespace gw {

int PhysicsLayers::IndexOf(std::string_view name) {
    if (int i = Find(name); i >= 0) return i;
    if (count() >= kMaxLayers) return -1;
    names_.emplace_back(name);
    return count() - 1;
}

int PhysicsLayers::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

// The reference may point into names_, so don't hold it across an IndexOf call that can add a
// name.
const std::string& PhysicsLayers::NameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < count() ? names_[static_cast<size_t>(index)] : none;
}

void PhysicsLayers::IgnoreCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    // Both rows are written to keep the matrix symmetric: ignoring 0 and 3 clears bit 3 of row 0
    // and bit 0 of row 3.
    auto set = [ignore](uint32_t& row, int bit) {
        if (ignore) row &= ~(1u << bit);
        else row |= 1u << bit;
    };
    set(matrix_[static_cast<size_t>(a)], b);
    set(matrix_[static_cast<size_t>(b)], a);
    // Recomputed from every row, because restoring one pair says nothing about the others.
    anyIgnored_ = false;
    for (uint32_t row : matrix_) anyIgnored_ = anyIgnored_ || row != ~0u;
}

bool PhysicsLayers::Collides(int a, int b) const {
    // Only negative indices are handled here; callers must keep both below kMaxLayers.
    if (a < 0 || b < 0) return true;
    return ((matrix_[static_cast<size_t>(a)] >> b) & 1u) != 0;
}

LayerMask LayerMask::Of(Engine& engine, std::initializer_list<std::string_view> names) {
    PhysicsLayers& layers = engine.System<PhysicsWorld>().layers();
    LayerMask m{0};
    for (std::string_view n : names) {
        int i = layers.IndexOf(n);
        // A name that got no index adds no bit, so it can't widen the mask.
        if (i >= 0) m.bits |= 1u << i;
    }
    return m;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    Engine* e = Engine::Current();
    return e ? Of(*e, names) : None();
}

}  // namespace gw
