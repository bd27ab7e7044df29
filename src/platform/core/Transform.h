#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// children. World values are derived from the parent chain on demand.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tv {

class Transform final : public Component {
    TV_CLASS(Transform, Component)

public:
    Transform();
    ~Transform() override;

    // --- hierarchy ---------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Appends to the new parent's children (or to the roots). worldPositionStays keeps the world
    // position, rotation and (as far as it can) scale; otherwise the local values are kept.
    // Parenting to itself or to one of its descendants is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null (logged) out of range
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by path "a/b/c"; inactive objects included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();

    // --- local pose --------------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        if (p != localPosition_) MarkChanged();
        localPosition_ = p;
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);  // normalised
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        if (s != localScale_) MarkChanged();
        localScale_ = s;
    }
    Vector3 localEulerAngles() const;  // degrees in [0, 360)
    void SetLocalEulerAngles(const Vector3& degrees);

    // --- world pose --------------------------------------------------------------------------
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;  // degrees in [0, 360)
    void SetEulerAngles(const Vector3& degrees);
    // The world scale as a vector (exact without rotated non-uniform scales in the chain).
    Vector3 lossyScale() const;

    Vector3 forward() const;  // rotation * +z
    Vector3 right() const;    // rotation * +x
    Vector3 up() const;       // rotation * +y
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetRight(const Vector3& direction);

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    // --- movement ----------------------------------------------------------------------------
    enum class Space { World, Self };
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns +z towards the target; nothing changes when the target is at the position.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = kVectorUp);
    void LookAt(const Transform* target, const Vector3& worldUp = kVectorUp);

    // Goes up whenever any transform's local pose or parent changes.
    static uint64_t changeCount() { return changeCount_; }
    // The changeCount() of the last change to this transform or one of its parents: while it is
    // not above a count taken earlier, the world pose is what it was then, so values derived
    // from it (collider bounds) can be kept.
    uint64_t lastChangeAbove() const {
        uint64_t last = changedAt_;
        for (const Transform* t = parent_; t; t = t->parent_) last = std::max(last, t->changedAt_);
        return last;
    }

private:
    friend class GameObject;
    friend class World;

    void MarkChanged() { changedAt_ = ++changeCount_; }

    static inline uint64_t changeCount_ = 1;
    uint64_t changedAt_ = 1;
    uint64_t subtreeChangedAt_ = 0;  // on roots: World::HierarchyVersionOf

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
};

}  // namespace tv
