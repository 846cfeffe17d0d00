/*
 * Follows each pointer from Down to Up and turns its motion into UI events, overlay calls, or look
 * and pinch amounts. Down decides which of these the pointer serves by storing an overlay id, a
 * look flag or the hit element in its Pointer entry; Move and Up branch on that entry, so the
 * choice holds until release. Look and pinch amounts add up over a frame until FrameEnd clears
 * them.
 */
#include "platform/ui/pointer_input.h"

#include "platform/core/engine.h"
#include "platform/ui/events.h"

namespace gw {

namespace {

bool InSubtree(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void PointerInput::Down(int pointerId, glm::vec2 position, bool lookOnly) {
    // Ending the old press where it was last seen gives its pressed object a PointerUp before the
    // new state replaces the entry.
    if (IsDown(pointerId)) Up(pointerId, pointers_[pointerId].last);
    Pointer p;
    p.downAt = p.last = position;
    if (!lookOnly) {
        // Copied: an overlay's handler may add or remove overlays.
        const std::vector<Overlay> overlays = overlays_;
        for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
            if (!it->down(position)) continue;
            p.overlay = it->id;
            pointers_[pointerId] = std::move(p);
            return;
        }
    }
    SceneObject* hit = lookOnly ? nullptr : ui::HitTest(engine_, position);
    if (!hit) {
        p.look = true;
        pointers_[pointerId] = std::move(p);
        return;
    }
    p.element = hit->ref();
    ui::PointerEvent e;
    e.position = position;
    e.pointerId = pointerId;
    SceneObject* handler = ui::SendPointerDown(*hit, e);
    // Without a PointerDown handler the hit element itself counts as pressed, so a component that
    // handles just clicks still gets them.
    p.pressed = handler ? handler->ref() : hit->ref();
    pointers_[pointerId] = std::move(p);
}

void PointerInput::Move(int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    const glm::vec2 delta = position - p.last;
    p.last = position;
    if (p.overlay) return;
    if (p.look) {
        auto [a, b] = PinchPair();
        if (a && b) {
            // `p.last` already holds the new position, so `position - delta` is the old one. With
            // the other finger at x = 0, a move from x = 100 to x = 130 adds 130 - 100 = 30.
            const glm::vec2 other = (a == &p ? b : a)->last;
            pinchDelta_ += glm::length(position - other) - glm::length(position - delta - other);
        } else {
            lookDelta_ += delta;
        }
        return;
    }
    ui::PointerEvent e;
    e.position = position;
    e.pointerId = pointerId;
    if (!p.dragStarted) {
        if (glm::length(position - p.downAt) < kDragThreshold) return;
        // Set before the event is sent, so BeginDrag is tried once per press. If no object handles
        // it, later moves send nothing and a click is still possible.
        p.dragStarted = true;
        SceneObject* element = p.element.get();
        if (!element) return;
        // BeginDrag gets the whole way from the press, the Drag after it just the last step: with
        // moves to 3 and then 7 pixels, 7 and 4.
        e.delta = position - p.downAt;
        e.dragged = p.element;
        SceneObject* handler = ui::SendBeginDrag(*element, e);
        if (!handler) return;
        p.dragged = handler->ref();
        if (p.pressed && p.pressed.get() != handler) {
            ui::PointerEvent up = e;
            ui::SendPointerUp(*p.pressed, up);
            p.pressed.reset();
            p.clickable = false;
        }
    }
    // The move that starts a drag is its first drag step too.
    if (SceneObject* dragged = p.dragged.get()) {
        e.delta = delta;
        e.dragged = p.dragged;
        ui::SendDrag(*dragged, e);
    }
}

void PointerInput::Up(int pointerId, glm::vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // The entry is taken out before any callback runs, so handlers already see the pointer as up,
    // and one that presses the same id again does not lose its new entry.
    Pointer p = std::move(it->second);
    pointers_.erase(it);
    if (p.overlay) {
        for (const Overlay& o : overlays_)
            if (o.id == p.overlay) {
                // Copied because the callback may remove its own overlay, which would destroy the
                // function while it runs. If the overlay is already gone, the release is dropped.
                auto up = o.up;
                up(position);
                break;
            }
        return;
    }
    if (p.look) {
        lookDelta_ += position - p.last;
        return;
    }
    ui::PointerEvent e;
    e.position = position;
    e.pointerId = pointerId;
    e.dragged = p.dragged;
    SceneObject* under = ui::HitTest(engine_, position);
    if (SceneObject* pressed = p.pressed.get()) {
        ui::SendPointerUp(*pressed, e);
        // Released over empty space, `under` is null and no click follows. The click starts at the
        // element first hit, not at the pressed object, so a click handler below the pressed
        // object is found first.
        if (p.clickable && InSubtree(under, pressed))
            if (SceneObject* element = p.element.get()) ui::SendPointerClick(*element, e);
    }
    if (p.dragged) {
        if (under) ui::SendDrop(*under, e);
        // Looked up again because the Drop handler may have destroyed the dragged object.
        if (SceneObject* dragged = p.dragged.get()) ui::SendEndDrag(*dragged, e);
    }
}

int PointerInput::AddOverlay(std::function<bool(glm::vec2)> down, std::function<void(glm::vec2)> up) {
    // Ids start at 1, which leaves 0 free to mean no overlay in Pointer.
    overlays_.push_back({nextOverlay_, std::move(down), std::move(up)});
    return nextOverlay_++;
}

void PointerInput::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

std::pair<PointerInput::Pointer*, PointerInput::Pointer*> PointerInput::PinchPair() {
    Pointer* found[2] = {nullptr, nullptr};
    int n = 0;
    for (auto& [id, p] : pointers_) {
        if (!p.look || id == kMouseRight) continue;
        // A third look pointer ends the pinch, and all of them add to lookDelta_ again.
        if (n == 2) return {nullptr, nullptr};
        found[n++] = &p;
    }
    return n == 2 ? std::pair{found[0], found[1]} : std::pair<Pointer*, Pointer*>{nullptr, nullptr};
}

void PointerInput::ReleaseAll() {
    std::map<int, glm::vec2> where;
    // Up erases from `pointers_` and runs handlers, so the positions are collected first. An id
    // that a handler has already released is ignored by Up.
    for (auto& [id, p] : pointers_) where[id] = p.last;
    for (auto& [id, at] : where) Up(id, at);
}

bool PointerInput::IsPressed(const SceneObject& object) const {
    for (auto& [id, p] : pointers_)
        if (p.pressed.get() == &object) return true;
    return false;
}

}  // namespace gw
