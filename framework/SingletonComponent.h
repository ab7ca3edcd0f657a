#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

// Base of every manager: one registered component per T, reached through T::Instance().
// T is the derived manager class (class SaveManager : public SingletonComponent<SaveManager>).
// Main thread only. The registration is a handle, so a destroyed manager (or one from an engine
// that is gone) reads as not registered.
template <class T>
class SingletonComponent : public engine::Component {
public:
    // ---- Settings ----------------------------------------------------------
    // When true, registering the component also keeps its object across scene loads.
    bool dontDestroyOnLoad = true;

    // ---- Access ------------------------------------------------------------
    // The registered component; while none is alive, the first T on an active object is
    // registered (its OnCreate still runs later). None at all: a warning and nullptr.
    static T* Instance();
    // True when a registered component is alive; never searches.
    static bool Exists() { return instance.Get() != nullptr; }

    // ---- Registration ------------------------------------------------------
    // Registers this component unless another living one is registered (warning, false).
    bool SetInstance();

    // Registers the component; a manager overriding OnCreate calls SingletonComponent<T>::OnCreate() first.
    void OnCreate() override { SetInstance(); }

private:
    static inline engine::Handle<T> instance;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    if (!instance) {
        if (T* found = engine::Engine::Current().FindFirst<T>()) instance = found;
    }
    if (!instance) {
        engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                             engine::TypeNameOf<T>() + ".");
        return nullptr;
    }
    return instance.Get();
}

template <class T>
bool SingletonComponent<T>::SetInstance() {
    T* self = static_cast<T*>(this);
    if (T* registered = instance.Get(); registered && registered != self) {
        engine::Log::Warning("[SingletonComponent] Instance already set for type " + engine::TypeNameOf<T>());
        return false;
    }
    instance = self;
    if (dontDestroyOnLoad) engine::KeepAcrossScenes(&GetSceneObject());
    return true;
}

}  // namespace Veltrasko
