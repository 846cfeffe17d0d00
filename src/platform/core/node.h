#pragma once
// The transform of one scene object and its place in the hierarchy.
//
// A Node points to its parent and keeps its children in order, but owns neither: the scene owns
// the scene objects, each of which holds exactly one Node. Destroying a Node detaches it from its
// parent and orphans its children, so no Node ever points to a destroyed one.
//
// Local values are stored; world values are computed from the parent chain, with every level
// applied as translate * rotate * scale, and kept until this node or one above it moves. Axes: +x right, +y up, +z forward; angles in
// degrees (see core/math.h for the Euler order).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

class SceneObject;

class Node {
public:
    explicit Node(SceneObject* owner = nullptr);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    Node(Node&&) = delete;
    Node& operator=(Node&&) = delete;

    SceneObject* object() const { return owner_; }

    // --- hierarchy ------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when i is out of range.
    Node* child(int i) const;
    // Index among the parent's children; 0 for a node without parent (the scene orders roots).
    int siblingIndex() const;
    // Moves this node within its parent's children; the index is clamped to the valid range.
    void SetSiblingIndex(int index);

    // Appends this node to newParent's children (null makes it a root). With worldPositionStays
    // the world position, rotation and, as far as the new parent's scale allows, the lossy scale
    // are kept and the local values recomputed; otherwise the local values are kept. Refuses,
    // changing nothing and returning false, a parent that is this node or one of its descendants.
    bool SetParent(Node* newParent, bool worldPositionStays = true);
    // True when ancestor is this node or any node up its parent chain.
    bool IsChildOf(const Node* ancestor) const;
    Node* root();

    // --- local pose -----------------------------------------------------------------------
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    // Normalised on the way in; forgets any written angles.
    void SetLocalRotation(glm::quat rotation);
    // Angles last written with SetLocalEulerAngles read back as Repeat360 of each written value
    // (-1 reads 359, 40 reads exactly 40, 400 reads 40), so a read-modify-write is exact. After
    // any other rotation write they are derived from the quaternion (QuatToEuler).
    glm::vec3 localEulerAngles() const;
    // Stores the angles exactly as given and the rotation they describe.
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);

    // --- world pose -----------------------------------------------------------------------
    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    // Sets the world rotation; forgets any written angles.
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    // The scale left in the world matrix once the world rotation is taken out; exact unless a
    // non-uniformly scaled ancestor has a rotated descendant (which skews).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    // A zero scale component maps that axis to 0 instead of producing infinities.
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    // Directions are rotated only, never scaled.
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    // --- motion ---------------------------------------------------------------------------
    enum class Space { Self, World };
    // Self turns about the node's own axes, World about the world axes.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    // Turns position and rotation about a world point and world axis.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Self moves along the node's own (rotated, unscaled) axes.
    void Translate(glm::vec3 delta, Space space = Space::Self);
    // Points forward at the target with up as close to worldUp as possible; does nothing when
    // the target is at the node's position.
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    // Changes on every write to this node's local pose or parent (a write of an ancestor does
    // not change it). Values come from one process-wide counter and never repeat, so the
    // largest version along a parent chain also changes whenever any node of the chain moves.
    uint64_t poseVersion() const { return poseVersion_; }

private:
    void Touch();
    // Marks this node's world pose and those of its descendants out of date. A node whose world
    // pose is out of date has only such descendants, so the walk stops at the first one.
    void Invalidate();
    void UpdateWorld() const;
    void ComposeWorld() const;  // from the parent's world pose, which is up to date
    void DetachFromParent();
    glm::mat4 LocalMatrix() const;
    glm::mat4 InverseLocalMatrix() const;
    glm::vec3 InverseLocalPoint(glm::vec3 point) const;

    SceneObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The angles as last written; meaningful only while hasWrittenAngles_.
    glm::vec3 writtenAngles_{0.0f};
    bool hasWrittenAngles_ = false;
    mutable bool worldStale_ = true;
    uint64_t poseVersion_;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace gw
