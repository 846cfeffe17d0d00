/*
 * Keeps a tree of nodes with local position, rotation and scale, and derives world poses from it.
 * Each change of the local pose ends in Touch, which renews the node's version and marks its world
 * cache and those of its descendants stale. rotation() and localToWorldMatrix() refill that cache
 * on demand, from the topmost stale ancestor down. World setters convert their input through the
 * parent and then use the local setters. Links between nodes do not own: destroying a node turns
 * its children into roots.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/math.h"
#include "platform/core/structure_version.h"

namespace gw {

namespace {

// One counter serves all nodes, so no two calls of Touch give the same version.
std::atomic<uint64_t> g_poseCounter{0};

glm::quat Normalized(glm::quat q) {
    const float len = glm::length(q);
    // Written as a negated test so that a NaN length gives identity too.
    if (!(len > 1e-20f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

float SafeInverse(float s) { return s != 0.0f ? 1.0f / s : 0.0f; }

glm::vec3 Diagonal(const glm::mat3& m) { return glm::vec3(m[0][0], m[1][1], m[2][2]); }

}  // namespace

Node::Node(SceneObject* owner) : owner_(owner) { Touch(); }

Node::~Node() {
    // Has to be checked first, since the steps below remove the links it looks at.
    if (parent_ || !children_.empty()) StructureChanged();
    DetachFromParent();
    for (Node* c : children_) {
        c->parent_ = nullptr;
        // The child's local values now count as its world pose, so what it cached under this
        // parent no longer holds.
        c->Touch();
    }
    children_.clear();
}

// Only this node gets a new version. Descendants are marked stale but keep theirs, so a moved
// parent does not show in a child's poseVersion_.
void Node::Touch() {
    poseVersion_ = ++g_poseCounter;
    Invalidate();
}

// Both walks keep their own stack: hierarchies may be deeper than the call stack allows.
void Node::Invalidate() {
    // A stale node has only stale descendants, because ComposeWorld runs on a node only once its
    // parent is fresh. The walk can therefore stop at any node already marked.
    if (worldStale_) return;
    worldStale_ = true;
    if (children_.empty()) return;
    thread_local std::vector<Node*> todo;
    // The vector stays alive per thread to reuse its memory; base marks where this call's entries
    // begin.
    const size_t base = todo.size();
    for (Node* c : children_) todo.push_back(c);
    while (todo.size() > base) {
        Node* n = todo.back();
        todo.pop_back();
        if (n->worldStale_) continue;
        n->worldStale_ = true;
        for (Node* c : n->children_)
            if (!c->worldStale_) todo.push_back(c);
    }
}

// Reads the parent's cached values directly, so the parent must be fresh before this runs.
void Node::ComposeWorld() const {
    if (parent_) {
        world_ = parent_->world_ * LocalMatrix();
        // Normalizing at each level keeps rounding errors from growing with depth.
        worldRotation_ = Normalized(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = LocalMatrix();
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
}

void Node::UpdateWorld() const {
    if (!parent_ || !parent_->worldStale_) return ComposeWorld();
    thread_local std::vector<const Node*> chain;  // stale ancestors, nearest first
    const size_t base = chain.size();
    // Stops at the first fresh ancestor, as everything above it is fresh too. With A fresh and B
    // and C below it stale, a query on C composes B and then C.
    for (const Node* n = parent_; n && n->worldStale_; n = n->parent_) chain.push_back(n);
    while (chain.size() > base) {
        chain.back()->ComposeWorld();
        chain.pop_back();
    }
    ComposeWorld();
}

// Leaves the cached pose and the version alone; the caller has to deal with both.
void Node::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// --- hierarchy ----------------------------------------------------------------------------

Node* Node::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    // The index is the place after the move: in [A, B, C], moving A to 2 gives [B, C, A]. Values
    // outside the list go to its nearest end.
    index = std::clamp(index, 0, last);
    siblings.erase(siblings.begin() + siblingIndex());
    siblings.insert(siblings.begin() + index, this);
    StructureChanged();
}

bool Node::SetParent(Node* newParent, bool worldPositionStays) {
    // IsChildOf counts the node itself, so this refuses both a node as its own parent and a loop
    // through a descendant.
    if (newParent && newParent->IsChildOf(this)) return false;
    if (newParent == parent_) return true;

    // The world pose has to be read before the link changes, or it would be worked out through the
    // new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::mat3 world3 = glm::mat3(localToWorldMatrix());

    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    StructureChanged();

    if (worldPositionStays) {
        if (parent_) {
            // Until the Touch below, this node's own cache may still hold the old pose, so only
            // the new parent is queried here.
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = Normalized(glm::conjugate(parent_->rotation()) * worldRotation);
            // Take the new parent's whole 3x3 out of the old world matrix, then the new local
            // rotation; what remains on the diagonal is the scale that best keeps the world
            // shape. A parent squashed to zero on some axis cannot be undone: keep the local scale.
            const glm::mat3 parent3 = glm::mat3(parent_->localToWorldMatrix());
            // The determinant is a volume, so a uniform world scale below about 0.0001 also counts
            // as squashed.
            if (std::fabs(glm::determinant(parent3)) > 1e-12f) {
                const glm::mat3 local3 = glm::inverse(parent3) * world3;
                // Without rotation, a world scale of 6 under a parent of scale 2 leaves 3 on the
                // diagonal.
                localScale_ = Diagonal(glm::mat3_cast(glm::conjugate(localRotation_)) * local3);
            }
        } else {
            localPosition_ = worldPosition;
            localRotation_ = Normalized(worldRotation);
            localScale_ = Diagonal(glm::mat3_cast(glm::conjugate(localRotation_)) * world3);
        }
        // The local rotation was recomputed, so the written angles no longer describe it. When the
        // local pose is kept they stay valid.
        hasWrittenAngles_ = false;
    }
    Touch();
    return true;
}

bool Node::IsChildOf(const Node* ancestor) const {
    if (!ancestor) return false;
    for (const Node* n = this; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// --- local pose ---------------------------------------------------------------------------

void Node::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    Touch();
}

void Node::SetLocalRotation(glm::quat rotation) {
    localRotation_ = Normalized(rotation);
    hasWrittenAngles_ = false;
    Touch();
}

glm::vec3 Node::localEulerAngles() const {
    // Angles come back as they were written, only wrapped into [0, 360). Going through the
    // quaternion, (100, 0, 0) would read as (80, 180, 180).
    if (hasWrittenAngles_) {
        return glm::vec3(Repeat360(writtenAngles_.x), Repeat360(writtenAngles_.y),
                         Repeat360(writtenAngles_.z));
    }
    return QuatToEuler(localRotation_);
}

void Node::SetLocalEulerAngles(glm::vec3 degrees) {
    writtenAngles_ = degrees;
    hasWrittenAngles_ = true;
    localRotation_ = EulerToQuat(degrees);
    Touch();
}

void Node::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    Touch();
}

// --- world pose ---------------------------------------------------------------------------

// Positions go through the chain point by point, as they always have: the same rounding, so that
// what machines add up step by step lands exactly where it did. Rotations and matrices are kept.
glm::vec3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Node::rotation() const {
    if (!parent_) return localRotation_;
    if (worldStale_) UpdateWorld();
    return worldRotation_;
}

void Node::SetRotation(glm::quat rotation) {
    rotation = Normalized(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left: 120 degrees
    // about y under a parent at 90 gives a local 30.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation);
}

glm::vec3 Node::eulerAngles() const { return QuatToEuler(rotation()); }

void Node::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

void Node::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Node::lossyScale() const {
    if (!parent_) return localScale_;
    const glm::mat3 world3 = glm::mat3(localToWorldMatrix());
    // Removing the rotation leaves the scale on the diagonal. Shear, as from a turned node under
    // an unevenly scaled parent, lies partly off the diagonal and is dropped there.
    return Diagonal(glm::mat3_cast(glm::conjugate(rotation())) * world3);
}

glm::vec3 Node::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Node::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Node::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the columns applies scale before rotation, along the node's own axes.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 Node::InverseLocalMatrix() const {
    // (T R S)^-1 = S^-1 R^T T^-1, with a zero scale flattening its axis rather than blowing up.
    const glm::vec3 inv(SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                        SafeInverse(localScale_.z));
    const glm::mat3 rt = glm::mat3_cast(glm::conjugate(localRotation_));
    glm::mat3 m3;
    for (int c = 0; c < 3; ++c) {
        // The first index is the column, so inv[r] scales whole rows, which puts the inverse scale
        // after the inverse rotation.
        for (int r = 0; r < 3; ++r) m3[c][r] = rt[c][r] * inv[r];
    }
    glm::mat4 m(m3);
    // Chosen so that localPosition_ itself maps to the origin.
    m[3] = glm::vec4(-(m3 * localPosition_), 1.0f);
    return m;
}

glm::vec3 Node::InverseLocalPoint(glm::vec3 point) const {
    const glm::vec3 inv(SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                        SafeInverse(localScale_.z));
    // Undoes TransformPoint's steps in reverse. With position (10, 0, 0), scale 2 and no rotation,
    // (14, 0, 0) becomes (2, 0, 0).
    return inv * (glm::conjugate(localRotation_) * (point - localPosition_));
}

glm::mat4 Node::localToWorldMatrix() const {
    if (worldStale_) UpdateWorld();
    return world_;
}

glm::mat4 Node::worldToLocalMatrix() const {
    return parent_ ? InverseLocalMatrix() * parent_->worldToLocalMatrix() : InverseLocalMatrix();
}

glm::vec3 Node::TransformPoint(glm::vec3 point) const {
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * point);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

glm::vec3 Node::InverseTransformPoint(glm::vec3 point) const {
    return InverseLocalPoint(parent_ ? parent_->InverseTransformPoint(point) : point);
}

// Uses rotation alone, so scale does not change the length of a direction.
glm::vec3 Node::TransformDirection(glm::vec3 direction) const { return rotation() * direction; }

glm::vec3 Node::InverseTransformDirection(glm::vec3 direction) const {
    return glm::conjugate(rotation()) * direction;
}

// --- motion -------------------------------------------------------------------------------

void Node::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // A turn on the right acts about the node's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Node::Rotate(glm::vec3 axis, float degrees, Space space) {
    const glm::quat turn = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Node::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = AngleAxis(degrees, axis);
    // Turns the arm from the point to the node: 90 degrees about +y around the origin takes (0, 0,
    // 2) to (2, 0, 0). The next line turns the node by the same amount, so it keeps facing the
    // point the same way.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Node::Translate(glm::vec3 delta, Space space) {
    // Self follows the node's axes but not its scale, so (0, 0, 1) moves one world unit forward at
    // any size.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Node::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (!(glm::length(direction) > 1e-12f)) return;
    SetRotation(LookRotation(direction, worldUp));
}

}  // namespace gw
