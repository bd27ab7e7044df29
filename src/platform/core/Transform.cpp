/*
 * Maintains the parent and child links between objects and converts poses between local and world
 * space. Only the local position, rotation and scale are stored; world values are worked out on
 * demand by recursing through parent_ up to the root, so moving a parent moves its descendants
 * without touching them. World setters do the reverse, turning the wanted value into the parent's
 * space and storing the result. Sibling order lives in the parent's child list, or in a list held
 * by World for roots.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace tv {

TV_DEFINE_CLASS(Transform) {}

namespace {
// A zero scale cannot be undone, so that axis becomes 0 instead of infinity or NaN.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

// --- hierarchy -------------------------------------------------------------------------------

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also matches the transform itself, so this one test rules out every loop that the
    // upward walks could never leave.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("\"{}\" cannot become a child of itself or of its own child \"{}\"", name(),
                   parent->name());
        return;
    }
    if (parent && parent->gameObject()->isTemplate() != gameObject()->isTemplate()) {
        Log::Error("\"{}\" and \"{}\": a template and a scene object cannot be parented", name(),
                   parent->name());
        return;
    }
    // Read before the links change, since these values are computed through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Transform* oldParent = parent_;
    if (oldParent) {
        auto& siblings = oldParent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    MarkChanged();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Undoes the new parent's scale per axis: world scale 6 under a parent of 2 stores 3. The
        // field is written directly, hence the extra MarkChanged.
        localScale_ = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
        MarkChanged();
    }
    // Reported last, when both the links and the pose are final.
    World::Get().OnParentChanged(this, oldParent);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: {} of {} on \"{}\"", index, childCount(),
                   name());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Matches one name per level among direct children, and the first match in sibling order wins.
// There is no backtracking: if two children are called A and only the second holds B, "A/B" gives
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    size_t start = 0;
    // The <= lets a trailing slash count: "A/" goes on to look for a child of A with an empty
    // name.
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view part = path.substr(start, end - start);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// True for the transform itself as well as for its descendants.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    // Roots have no parent list, so their order comes from the World list for this object.
    const auto& list = parent_ ? parent_->children_ : World::Get().RootListOf(gameObject());
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : World::Get().RootListOf(gameObject());
    // Removed before the index is applied, so the index counts positions among the others: moving
    // A to 1 in A, B, C gives B, A, C.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the list size, which puts it last.
    SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
    // Copied because each SetParent call removes the child from children_.
    const auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

// --- poses -----------------------------------------------------------------------------------

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on entry, because the inverse and the point conversions expect a unit quaternion.
    localRotation_ = SafeNormalize(q);
    MarkChanged();
}

Vector3 Transform::localEulerAngles() const {
    // Angles are not stored but derived from the quaternion, so they may read back as different
    // numbers for the same turn.
    return QuaternionToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = EulerToQuaternion(degrees);
    MarkChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    // The position is stored in the parent's space, so the world point goes back through the whole
    // parent chain first.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

Quaternion Transform::rotation() const {
    // Normalized at each level so rounding errors do not build up in deep hierarchies.
    return parent_ ? SafeNormalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion n = SafeNormalize(q);
    // Solves parent * local = n for local, which puts the parent's inverse on the left.
    localRotation_ = parent_ ? SafeNormalize(glm::inverse(parent_->rotation()) * n) : n;
    MarkChanged();
}

Vector3 Transform::eulerAngles() const {
    return QuaternionToEuler(rotation());
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

// A plain per-axis product, 2 over 3 giving 6. It ignores rotations between levels, so it is only
// approximate when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::forward() const {
    return rotation() * kVectorForward;
}
Vector3 Transform::right() const {
    return rotation() * kVectorRight;
}
Vector3 Transform::up() const {
    return rotation() * kVectorUp;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(LookRotation(direction));
}

void Transform::SetUp(const Vector3& direction) {
    // Built from the world up axis and the direction alone, so the present rotation has no
    // influence on the result.
    SetRotation(FromToRotation(kVectorUp, direction));
}

void Transform::SetRight(const Vector3& direction) {
    SetRotation(FromToRotation(kVectorRight, direction));
}

Matrix4 Transform::localToWorldMatrix() const {
    const Matrix4 local = TRS(localPosition_, localRotation_, localScale_);
    // The local matrix stands on the right, so it is applied to a point before those of the
    // parents.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const {
    // Needs a nonzero scale on every axis up the chain, since a matrix flattened by a zero scale
    // has no inverse.
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotate, then move: with scale 2, no rotation and x position 1, local x 3 becomes
    // 7 in the parent's space.
    const Vector3 inParent = localRotation_ * (localScale_ * localPoint) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // The parents are undone first, from the root down, then this level in reverse order: 7 - 1 =
    // 6, and 6 / 2 = 3.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    // Rotation only, so the length is kept and neither scale nor position matters.
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    // Like TransformPoint but without the position, so scale changes the length while moving the
    // object changes nothing.
    const Vector3 inParent = localRotation_ * (localScale_ * localVector);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(worldVector) : worldVector;
    return SafeDivide(glm::inverse(localRotation_) * inParent, localScale_);
}

// --- movement --------------------------------------------------------------------------------

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled, so its length stays in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = EulerToQuaternion(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
    } else {
        SetRotation(AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // Swings the offset from the pivot: from (1,0,0) about the origin, 180 degrees around y gives
    // (-1,0,0). The same turn is then applied to the rotation, so the object keeps its side
    // towards the pivot.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // With the target at this position there is no direction to face, so the rotation is left
    // alone.
    if (SafeNormalize(direction) == Vector3(0.0f)) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    // A null target is ignored.
    if (target) LookAt(target->position(), worldUp);
}

}  // namespace tv
