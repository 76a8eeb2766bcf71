/*
 * Implements the object tree: transforms that turn local position, angles and scale into world
 * values, components that pass their requests to the engine, and game objects that own their
 * children and components through unique pointers. Cached answers carry the counter value they
 * were computed at, held in the shared engine state, and are recomputed once that counter has
 * moved on. A mutator therefore changes its fields first, bumps the matching counter next and
 * notifies the engine last, so that engine code reading the object back gets fresh answers.
 * Destruction and scene loads are handed to the engine as requests.
 */
#include "platform/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dump.h"
#include "platform/engine.h"
#include "platform/engine_state.h"

namespace spider {
namespace {

// Euler angles are held in degrees, while std::cos takes radians: 90 becomes about 1.571.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The list that owns an object: its parent's children, or the scene's roots when `parent` is null.
// `scene` is read only in the second case.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& obj, GameObject* parent, Scene* scene);

}  // namespace

namespace {
std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with
    // std::free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}
}  // namespace

void detail::DeadRefUsed(const std::type_info& type, bool wasSet) {
    std::fprintf(stderr, "%s Ref<%s> was dereferenced; test it or call get() first\n",
                 wasSet ? "A destroyed object's" : "An empty", Demangled(type.name()).c_str());
    // abort() need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// ---- Transform ----

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

// Only this transform's local matrix goes stale, but descendants' world matrices depend on it too.
// Bumping the shared counter outdates them all without walking the children.
void Transform::Moved() {
    localValid_ = false;
    ++detail::State().transformVersion;
}

Affine2D Transform::LocalMatrix() const {
    if (!localValid_) {
        // Rotation about x or y squeezes the flat object along the other axis.
        float sx = localScale_.x * std::cos(localEuler_.y * kDegToRad);
        // The axes cross over: a turn about y narrows x, and a turn about x narrows y. With x
        // scale 2 and a y angle of 60, sx is 2 * 0.5 = 1; past 90 degrees the cosine turns
        // negative and mirrors the object.
        float sy = localScale_.y * std::cos(localEuler_.x * kDegToRad);
        local_ = Affine2D::TRS(localPosition_.xy(), localEuler_.z, {sx, sy});
        localValid_ = true;
    }
    return local_;
}

uint64_t Transform::WorldVersion() { return detail::State().transformVersion; }

Affine2D Transform::WorldMatrix() const {
    const uint64_t version = detail::State().transformVersion;
    if (worldVersion_ != version) {
        const Transform* p = parent();
        // The parent's matrix goes on the left, so a point passes through the local transform
        // first. The recursion also refreshes each outdated ancestor, so a sibling asked next
        // needs just one multiplication.
        world_ = p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
        worldVersion_ = version;
    }
    return world_;
}

// Multiplies the plain scales up the chain, axis by axis, and leaves rotation out, including the
// squeeze that LocalMatrix applies. Scale x of 2 under a parent with 3 gives 6.
Vec3 Transform::lossyScale() const {
    const uint64_t version = detail::State().transformVersion;
    if (lossyVersion_ == version) return lossyScale_;
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        Vec3 ps = p->localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    lossyScale_ = s;
    lossyVersion_ = version;
    return s;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    return p->TransformPoint(localPosition_);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = WorldMatrix().Apply(local.xy());
    // The matrix is flat, so depth is carried by hand: scale, then offset, at each level. Local z
    // 2 with own z 1 and scale 3 gives 7; a parent at z 10 with scale 2 makes it 24.
    float z = localPosition_.z + local.z * localScale_.z;
    for (Transform* p = parent(); p; p = p->parent()) z = p->localPosition_.z + z * p->localScale_.z;
    return {xy.x, xy.y, z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = WorldMatrix().Inverse().Apply(world.xy());
    Vec3 here = position();
    float sz = lossyScale().z;
    // Undoes the depth chain of TransformPoint: in its example this origin lies at 10 + 1 * 2 = 12
    // and the total scale is 6, so (24 - 12) / 6 gives back 2. A scale near zero has no inverse,
    // and depth falls back to 0.
    float z = std::fabs(sz) > 1e-9f ? (world.z - here.z) / sz : 0.0f;
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 p) {
    Transform* par = parent();
    if (!par) {
        localPosition_ = p;
        Moved();
        return;
    }
    // The stored position is in the parent's space, so the world point is converted by the
    // parent's inverse, not by this transform's own.
    localPosition_ = par->InverseTransformPoint(p);
    Moved();
}

// Sums the angles per axis without wrapping, so 350 under 20 reads as 370. SetEulerAngles
// subtracts the same sum, which keeps the two consistent.
Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (Transform* p = parent(); p; p = p->parent()) e = e + p->localEuler_;
    return e;
}

void Transform::SetEulerAngles(Vec3 e) {
    Vec3 parentEuler = parent() ? parent()->eulerAngles() : Vec3{};
    localEuler_ = e - parentEuler;
    Moved();
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[static_cast<size_t>(index)]->transform_;
}

// Walks one name per step and takes the first child that matches, active or not. An empty path
// gives this transform, and a trailing '/' is ignored: "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : at->owner_->children_)
            if (ch->name_ == part) {
                next = &ch->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(*owner_, owner_->parent_, owner_->scene_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(*owner_, owner_->parent_, owner_->scene_);
    int from = GetSiblingIndex();
    // Moving out leaves an empty pointer in the slot, which must be erased before anything walks
    // the list.
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // Clamped after the removal, so the list's size is the last valid place: among 4 siblings,
    // index 9 becomes 3. SetAsLastSibling relies on this with its huge index.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    ++detail::State().structureVersion;  // hierarchy order: lookups in children and drawing order
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent_) return;
    for (GameObject* g = np; g; g = g->parent_)
        if (g == owner_) return;  // would make a cycle

    // World values and the active state must be read before the relinking below, since afterwards
    // they would be answered through the new parent.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();

    auto& from = Siblings(*owner_, owner_->parent_, owner_->scene_);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == owner_; });
    // Ownership is held here between the two lists; erasing the entry without this move would
    // destroy the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    // An object detached to the top level stays in its present scene, while one given a parent
    // joins that parent's scene.
    Scene* scene = np ? np->scene_ : owner_->scene_;
    owner_->parent_ = np;
    ++detail::State().hierarchyVersion;
    ++detail::State().structureVersion;
    // The local values are unchanged, so the local matrix stays valid, but world results of the
    // whole subtree now run through another parent. Without this bump the setters below would work
    // from outdated ones.
    ++detail::State().transformVersion;
    Siblings(*owner_, np, scene).push_back(std::move(self));
    owner_->SetSceneRecursive(scene);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        // Divides out the new parent's scale: world scale 6 under a parent of 3 becomes local 2.
        // Where the parent's scale is near zero, the world value is stored undivided.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Moved();
    }
    Engine::Get().OnActiveChanged(*owner_, wasActive);
}

namespace {
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& obj, GameObject* parent, Scene* scene) {
    (void)obj;
    // This function is no friend of the classes, so it goes through their public read-only
    // accessors. Casting const away is valid because the vectors themselves are not const members.
    if (parent) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent->children());
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->roots());
}
}  // namespace

// ---- Component ----

Component::~Component() { Engine::Get().UnregisterComponent(this); }

Transform& Component::transform() const { return gameObject_->transform(); }

// The flag tells the two hooks apart: false for Update, true for LateUpdate.
void Component::Update() { Engine::Get().MarkNoUpdate(*this, false); }
void Component::LateUpdate() { Engine::Get().MarkNoUpdate(*this, true); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    ++detail::State().enabledVersion;
    Engine::Get().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

Coroutine Component::StartCoroutine(Routine routine) { return Engine::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(Coroutine c) { Engine::Get().StopRoutine(this, c); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

void Component::Invoke(std::string key, double delay, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, std::move(key), delay, 0, false, std::move(fn));
}
void Component::InvokeRepeating(std::string key, double delay, double rate, std::function<void()> fn) {
    Engine::Get().AddInvoke(this, std::move(key), delay, rate, true, std::move(fn));
}
// No key means every pending call of this component.
void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, std::nullopt); }
void Component::CancelInvoke(std::string_view key) { Engine::Get().CancelInvokes(this, key); }
bool Component::IsInvoking(std::string_view key) const { return Engine::Get().IsInvoking(this, key); }

std::string Component::TypeName() const {
    std::string name = Demangled(typeid(*this).name());
    // Template arguments are cut before the namespace, because they may hold "::" themselves:
    // "a::Box<b::Item>" becomes "a::Box", then "Box".
    if (auto angle = name.find('<'); angle != std::string::npos) name = name.substr(0, angle);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void Component::Describe(Dump& out) const { out.Set("type", TypeName()); }

// ---- GameObject ----

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, as the engine tears an object down.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene_ : Engine::Get().SceneForNewObjects();
    // The constructor is private, which rules out std::make_unique. Ownership then passes to the
    // parent's children or the scene's roots, and the caller gets a plain pointer that it must not
    // delete.
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = &parent->gameObject();
        raw->parent_->children_.push_back(std::move(obj));
    } else {
        scene->roots_.push_back(std::move(obj));
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        // The callback has no way to stop the walk, so testing `found` keeps the first match and
        // skips the other checks for the rest.
        if (!found && g.name_ == name && g.activeInHierarchy()) found = &g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        if (!found && g.tag_ == tag && g.activeInHierarchy()) found = &g;
    });
    return found;
}

bool GameObject::activeInHierarchy() const {
    // Asked for every component every frame; the answer changes only with SetActive or SetParent.
    const uint64_t version = detail::State().hierarchyVersion;
    if (activeVersion_ != version) {
        // An object switched off itself is inactive whatever its ancestors are; otherwise the
        // parent answers, from its own cache when that is current.
        activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
        activeVersion_ = version;
    }
    return activeInHierarchy_;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Taken before the change so the engine can compare. Switching on a child of an inactive
    // parent changes activeSelf_, yet the object is inactive both before and after.
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    ++detail::State().hierarchyVersion;
    Engine::Get().OnActiveChanged(*this, wasActive);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) path = g->name_ + "/" + path;
    return path;
}

uint64_t GameObject::StructureVersion() { return detail::State().structureVersion; }

void GameObject::Attach(std::unique_ptr<Component> c) {
    ++detail::State().structureVersion;
    Component* raw = c.get();
    // Set before registration, so the engine can reach the object through the component. Until
    // here the pointer is null, so a component's constructor must not call gameObject() or
    // transform().
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::Get().RegisterComponent(raw);
    Engine::Get().OnComponentAttached(raw);
}

// Each object keeps its own scene pointer, so a move has to update the whole subtree; Create reads
// it to place new children.
void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

// ---- free functions ----

void Destroy(GameObject* obj) {
    if (obj) Engine::Get().RequestDestroy(obj);
}
void Destroy(Component* c) {
    if (c) Engine::Get().RequestDestroy(c);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::Get().KeepAcrossLoads(*obj);
}

void SceneManager::RegisterBuilder(int buildIndex, std::string name, Builder builder) {
    Engine::Get().RegisterBuilder(buildIndex, std::move(name), std::move(builder));
}
void SceneManager::LoadScene(int buildIndex) { Engine::Get().RequestSceneLoad(buildIndex); }
Scene* SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

}  // namespace spider
