#pragma once
// Engine objects: game objects with a transform hierarchy and components, weak handles,
// scenes by build index, and the callbacks the engine raises on components.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace spider {

class GameObject;
class Component;
class Drawable;
class Scene;
class Dump;

// Base of everything the engine owns. Weak handles watch its life token.
class Object {
public:
    Object() : token_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    std::weak_ptr<char> LifeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

namespace detail {
// Ends the program with a clear message: a handle that reads as empty was dereferenced.
[[noreturn]] void DeadRefUsed(const std::type_info& type, bool wasSet);
}  // namespace detail

// A weak handle to an engine object: reads as empty once the object is destroyed. Ask
// with `get()` or the bool test; in debug builds `->` and `*` on an empty handle stop the
// program with a message naming the type, instead of reaching through a null pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->LifeToken();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* Live() const {
        T* p = get();
#ifndef NDEBUG
        if (!p) detail::DeadRefUsed(typeid(T), ptr_ != nullptr);
#endif
        return p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

// Position, rotation (Euler degrees) and scale relative to the parent. Rotation about x
// and y shows as a squeeze of the flat sprite, as an orthographic camera sees it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (localPosition_ == p) return;  // a layout that sets the same values each frame keeps every matrix
        localPosition_ = p;
        Moved();
    }
    Vec3 position() const;
    void SetPosition(Vec3 p);

    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (localEuler_ == e) return;
        localEuler_ = e;
        Moved();
    }
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 e);

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (localScale_ == s) return;
        localScale_ = s;
        Moved();
    }
    Vec3 lossyScale() const;

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    // Changes whenever any transform moves or gets a new parent: every world matrix holds
    // until then.
    static uint64_t WorldVersion();
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    // Every matrix asked for is remembered: the local one until this transform changes, the
    // world one (and the world scale) until any transform or parent changes.
    void Moved();

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine2D local_{};
    mutable Affine2D world_{};
    mutable bool localValid_ = false;
    mutable uint64_t worldVersion_ = 0;
    mutable Vec3 lossyScale_{};
    mutable uint64_t lossyVersion_ = 0;
};

// Hooks the engine raises, in the engine's order: Awake (once, when the object is first
// active), OnEnable, Start (before the first Update), Update and LateUpdate every frame,
// OnDisable, OnDestroy; and the app notices.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;

    // Routines, ended when this component is destroyed or its object deactivated.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Delayed and repeating calls under a key, so they can be cancelled by key or all at once.
    void Invoke(std::string key, double delay, std::function<void()> fn);
    void InvokeRepeating(std::string key, double delay, double rate, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    bool IsInvoking(std::string_view key) const;

    // What a person would see of this component, for the scene dump. The default names the type.
    virtual void Describe(Dump& out) const;
    // Its rectangle on screen in pixels (top-left origin), when it has one.
    virtual std::optional<Rect> ScreenRect() const { return std::nullopt; }
    // This component as something drawn, without a cast on every frame.
    virtual const Drawable* AsDrawable() const { return nullptr; }
    std::string TypeName() const;

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the engine they are empty, so it stops calling them; an override
    // never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyRequested_ = false;
    size_t registryIndex_ = SIZE_MAX;
};

class GameObject : public Object {
public:
    // A new object at the end of `parent`'s children, or a root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first live, active object of this name, searched in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    const std::string& layer() const { return layer_; }
    void SetLayer(std::string l) { layer_ = std::move(l); }

    // Changes whenever any object gets a new parent or a new place among its siblings, or any
    // component is added or removed: component lookups up and down the hierarchy hold until then.
    static uint64_t StructureVersion();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Names from the root down, joined by '/'.
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* s);

    std::string name_;
    std::string tag_;
    std::string layer_;
    bool activeSelf_ = true;
    mutable bool activeInHierarchy_ = false;  // valid while activeVersion_ is the state's
    mutable uint64_t activeVersion_ = 0;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// The answer of a component lookup, asked again only after the hierarchy's structure changed:
// drawing asks the same questions of the same objects every frame.
template <typename V>
class Remembered {
public:
    template <typename Find>
    const V& Get(Find&& find) const {
        const uint64_t version = GameObject::StructureVersion();
        if (version != version_) {
            value_ = find();
            version_ = version;
        }
        return value_;
    }

private:
    mutable uint64_t version_ = 0;
    mutable V value_{};
};

// A scene: the root objects built for one build index, or the store of kept objects.
class Scene {
public:
    Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Destroy an object (with its children) or a component at the end of this frame.
void Destroy(GameObject* obj);
void Destroy(Component* c);
// Keep this object's root across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// Scenes are made by builders registered per build index. A load takes effect at the
// end of the frame: the current scene's objects are destroyed, then the new scene is
// built; every object it makes is created before any of them is awoken.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterBuilder(int buildIndex, std::string name, Builder builder);
    static void LoadScene(int buildIndex);
    static Scene* GetActiveScene();
};

}  // namespace spider
