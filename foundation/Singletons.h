#pragma once
// Bases that make a component the single instance of its type, reachable through Inst().
#include "platform/object.h"

namespace spider {

// Lives for the whole run: the first instance keeps its object across scene loads; a later
// copy destroys its whole object.
template <typename T>
class SingletonMono : public Component {
public:
    // The registered instance, or nothing once it has been destroyed. No search, no creation.
    static T* Inst() { return _instance.get(); }

protected:
    void Awake() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
            DontDestroyOnLoad(&gameObject());
            InitOnAwake();
        } else if (_instance.get() != this) {
            Destroy(&gameObject());
        }
    }
    virtual void InitOnAwake() {}

private:
    static inline Ref<T> _instance;
};

// Lives as long as its scene; the copy in the next scene registers once the old one is gone.
template <typename T>
class SingletonInScene : public Component {
public:
    static T* Inst() { return _instance.get(); }

protected:
    void Awake() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
            InitOnAwake();
        }
    }
    virtual void InitOnAwake() {}

private:
    static inline Ref<T> _instance;
};

}  // namespace spider
