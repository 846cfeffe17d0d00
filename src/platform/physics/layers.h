#pragma once
// Named physics layers. An object's `layer` string picks its layer; names get indices in order of
// first use within one engine ("Default" is always 0), up to 32. Masks select layers for ray casts
// and the layer matrix says which layers collide (all pairs collide until told otherwise).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;

    // Index of a layer name, assigning the next free index on first use. -1 once all 32 are taken
    // (such objects are only found by masks that select every layer).
    int IndexOf(std::string_view name);
    // Index of a name already in use, or -1; assigns nothing.
    int Find(std::string_view name) const;
    // Empty for an unused index.
    const std::string& NameOf(int index) const;
    int count() const { return static_cast<int>(names_.size()); }

    // Layer matrix. Changes apply to pairs that start overlapping afterwards.
    void IgnoreCollision(int a, int b, bool ignore = true);
    bool Collides(int a, int b) const;
    // False while every layer collides with every other (the usual case: nothing to look up).
    bool anyIgnored() const { return anyIgnored_; }

private:
    std::vector<std::string> names_{"Default"};
    std::array<uint32_t, kMaxLayers> matrix_ = Full();
    bool anyIgnored_ = false;
    static constexpr std::array<uint32_t, kMaxLayers> Full() {
        std::array<uint32_t, kMaxLayers> m{};
        for (auto& row : m) row = ~0u;
        return m;
    }
};

struct LayerMask {
    uint32_t bits = ~0u;  // every layer

    static constexpr LayerMask All() { return LayerMask{~0u}; }
    static constexpr LayerMask None() { return LayerMask{0u}; }
    // The mask of the named layers in `engine` (names not yet used get their index now).
    static LayerMask Of(Engine& engine, std::initializer_list<std::string_view> names);
    // The same on the engine being stepped or created last on this thread (Engine::Current()).
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static uint32_t GetMask(Engine& engine, std::initializer_list<std::string_view> names) {
        return Of(engine, names).bits;
    }
    static uint32_t GetMask(std::initializer_list<std::string_view> names) { return Of(names).bits; }

    // Layer -1 (beyond the 32 names) is only in the all-layers mask.
    bool Contains(int layer) const {
        if (layer < 0) return bits == ~0u;
        return ((bits >> layer) & 1u) != 0;
    }
    LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
    LayerMask operator~() const { return LayerMask{~bits}; }
    bool operator==(const LayerMask&) const = default;
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace gw
