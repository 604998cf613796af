/*
 * Converts between Euler angles and quaternions, and keeps a tree of local poses from which world
 * poses are worked out on demand by walking the parent links. No world matrix is stored, so moving
 * a parent needs no update of its children, at the price of a walk up the chain per query. World
 * setters convert into the parent's space and end in the local fields. Re-parenting edits parent_
 * and the parent's children_ together, since sibling order and name lookups read that list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// The rightmost factor acts first on a vector, which gives the z, x, y order. QuatToEuler takes
// its formulas from this same product, so the two must change together.
glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// Reads the angles off the rotation matrix. asin limits x to -90 to 90 before wrapping, so a
// rotation may come back as another triple that means the same: (120, 0, 0) returns as about (60,
// 180, 180).
glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    float sx = -m[2][1];
    // Rounding can leave the value slightly past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90, y and z turn about the same axis and can't be told apart. z is set
        // to 0 and y takes over its share: (90, 30, 10) comes back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        // A tiny negative angle wraps to just under 360; the snap returns -0.0001 as 0, not as
        // 359.9999.
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Children are not told: their version_ stays as it was although their world pose has moved,
    // so a cached world pose has to watch the ancestors' versions too.
    ++version_;
}
void Transform::SetLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    ++version_;
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++version_;
}
glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(EulerToQuat(d)); }

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// A transform's own rotation and scale cannot move its origin, so the parent's matrix is enough.
glm::vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(parent_->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Transform::Rotation() const {
    glm::quat q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// Multiplies axis by axis and ignores the rotations in between, so under a turned parent with
// uneven scale the result is an approximation.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

void Transform::SetRotation(const glm::quat& r) {
    if (!parent_) {
        SetLocalRotation(r);
        return;
    }
    // World rotation is parent * local, so the local part is the parent's inverse times r.
    SetLocalRotation(glm::inverse(parent_->Rotation()) * r);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    if (!parent_) {
        localPosition_ = p;
    } else {
        // The parent's matrix and rotation once for both.
        localPosition_ = glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(p, 1.0f));
    }
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
    ++version_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

// Counts a transform as a child of itself, which makes SetParent refuse the transform itself as
// well as its descendants.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;
    // Owner state and world pose are read before the links change, because afterwards the pose
    // calls would answer for the new parent. OnParentChanged gets the old values at the very end,
    // once links and pose are settled.
    bool wasActive = owner_->ActiveInHierarchy();
    Scene* oldScene = owner_->GetScene();
    bool wasRoot = parent_ == nullptr;
    glm::vec3 wp = Position();
    glm::quat wr = Rotation();
    glm::vec3 ws = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++version_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        glm::vec3 ls;
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A parent axis of 0
        // cannot be divided by, so the old world value is used as it is.
        for (int i = 0; i < 3; ++i) ls[i] = ps[i] != 0.0f ? ws[i] / ps[i] : ws[i];
        SetLocalScale(ls);
    }
    owner_->OnParentChanged(wasActive, oldScene, wasRoot);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootSiblingIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootSiblingIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    // The index counts places after this transform has been taken out: in [A, B, C], moving A to 2
    // leaves [B, C] and then gives [B, C, A]. Clamping to the shortened list is what lets
    // SetAsLastSibling pass a huge index.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    ++version_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Takes the first child matching a name and does not go back: for "Panel/Title", a second "Panel"
// is not tried when the first lacks a "Title". An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->Name() == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats the second child itself.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_->Name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

}  // namespace engine
