/*
 * Implements enabling, coroutine sequences and delayed calls by name for every component.
 * Sequences and invokes are stored with the frame in which their wait began, and the tick methods
 * skip them until a later frame. Cancelling only marks an entry; the entry is erased at a point
 * where no loop or running coroutine still depends on it. The engine drives both tick methods,
 * sequences first.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace gw {

namespace {
// Absorbs rounding left by repeated subtraction, so a wait that is short by a hair does not cost
// another frame.
constexpr double kTimeEpsilon = 1e-6;
}

Component::~Component() {
    // Destroying a suspended coroutine frame is legal and runs its locals' destructors.
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
}

Node& Component::node() const { return object_->node(); }

Engine& Component::engine() const { return *object_->engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag is set before the engine is called because ActivateComponent reads it. In a scene
    // that is not live only the flag changes, and MakeLive acts on it later.
    enabled_ = enabled;
    Engine* e = object_ ? object_->engine() : nullptr;
    if (!e || !object_->scene() || !object_->scene()->live()) return;
    if (enabled) e->ActivateComponent(*this);
    else e->DeactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::StartSequence(Sequence sequence) {
    auto h = sequence.release();
    if (!h) return;
    // Each entry has its own allocation, so the pointer taken below stays valid when the running
    // coroutine starts more sequences and the vector grows.
    sequences_.push_back(std::make_unique<RunningSequence>(RunningSequence{h}));
    RunningSequence* s = sequences_.back().get();
    // A sequence started on an object that is not active never runs.
    if (!object_ || !object_->activeInHierarchy()) {
        s->cancelled = true;
        PruneSequences();
        return;
    }
    Resume(*s);
    PruneSequences();
}

void Component::Resume(RunningSequence& s) {
    s.running = true;
    // While the depth is above zero PruneSequences does nothing, so a coroutine that stops all
    // sequences does not destroy its own frame; it runs on to its next suspension.
    ++sequenceDepth_;
    s.handle.resume();
    --sequenceDepth_;
    s.running = false;
    // A finished coroutine is marked cancelled for pruning. Otherwise the wait is stamped with the
    // current frame, so the next resume comes in a later frame at the earliest.
    if (s.handle.done()) s.cancelled = true;
    else s.handle.promise().wait.frame = object_ && object_->engine() ? object_->engine()->time().frameCount : 0;
}

void Component::StopAllSequences() {
    for (auto& s : sequences_) s->cancelled = true;
    PruneSequences();
}

int Component::runningSequences() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->cancelled; }));
}

void Component::PruneSequences() {
    // Frames are destroyed only when no sequence of this component is executing.
    if (sequenceDepth_ > 0) return;
    std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
        if (!s->cancelled || s->running) return false;
        if (s->handle) s->handle.destroy();
        return true;
    });
}

void Component::TickSequences(float scaledDelta, float unscaledDelta, uint64_t frame) {
    // The size is read again each round because a resumed coroutine may add sequences; the frame
    // check skips those.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        RunningSequence* s = sequences_[i].get();
        if (s->cancelled || s->running) continue;
        WaitState& w = s->handle.promise().wait;
        if (w.frame >= frame) continue;  // began waiting in this frame
        bool due = false;
        switch (w.kind) {
            case WaitState::Kind::None:
            case WaitState::Kind::Frame: due = true; break;
            case WaitState::Kind::Scaled:
                // A wait of 0.05 with deltas of 0.02 goes to 0.03, 0.01 and -0.01, and resumes on
                // the third tick.
                w.remaining -= scaledDelta;
                due = w.remaining <= kTimeEpsilon;
                break;
            case WaitState::Kind::Unscaled:
                w.remaining -= unscaledDelta;
                due = w.remaining <= kTimeEpsilon;
                break;
            case WaitState::Kind::Until: due = !w.until || w.until(); break;
        }
        if (due) {
            // Cleared before resuming, as clearing afterwards would wipe the next wait that the
            // coroutine sets.
            w = WaitState{};
            Resume(*s);
        }
    }
    PruneSequences();
}

void Component::Invoke(std::string_view operation, float seconds) {
    uint64_t frame = object_ && object_->engine() ? object_->engine()->time().frameCount : 0;
    invokes_.push_back(PendingInvoke{std::string(operation), seconds, frame, false});
}

void Component::CancelInvoke(std::string_view operation) {
    for (auto& i : invokes_)
        if (i.operation == operation) i.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& i : invokes_) i.cancelled = true;
}

bool Component::IsInvoking(std::string_view operation) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& i) { return !i.cancelled && i.operation == operation; });
}

void Component::TickInvokes(float scaledDelta, uint64_t frame) {
    // Calls added by the operations below lie past this count and wait for a later tick.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].frame >= frame) continue;
        invokes_[i].remaining -= scaledDelta;
        if (invokes_[i].remaining > kTimeEpsilon) continue;
        // Marked done before the call, so the operation sees IsInvoking as false and can invoke
        // itself again without the new entry being lost.
        invokes_[i].cancelled = true;
        std::string name = invokes_[i].operation;  // the call may add invokes
        const OperationInfo* op = type_ ? type_->FindOperation(name, ArgKind::None) : nullptr;
        if (op) op->call(*this, Arg{});
        else engine().log().Write("Invoke: " + (type_ ? type_->name : std::string("component")) + " has no operation " + name);
    }
    std::erase_if(invokes_, [](const PendingInvoke& i) { return i.cancelled; });
}

}  // namespace gw
