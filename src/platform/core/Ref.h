/*
 * Shares the liveness cell that each Object creates and nulls in its destructor, so copies of a
 * handle turn null together without being told.
 */
#pragma once
// A non-owning handle that reads as null once its object has been destroyed.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace tv {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) cell_ = static_cast<const Object*>(object)->LivenessCell();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        // No cell means an empty handle; a cell holding null means a destroyed object.
        if (!cell_ || !*cell_) return nullptr;
        return static_cast<T*>(*cell_);
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void reset() { cell_.reset(); }

private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace tv
