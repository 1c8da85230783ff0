#pragma once

class TComponent;

// Base of the weak references to components: a component clears every reference to it when
// it is destroyed, so a reference never dangles. For the user-interface thread only.
class ComponentRefBase {
public:
    ComponentRefBase() = default;
    ComponentRefBase(const ComponentRefBase&) = delete;
    ComponentRefBase& operator=(const ComponentRefBase&) = delete;
    virtual ~ComponentRefBase();

protected:
    void Watch(TComponent* component);
    TComponent* Watched() const { return watched_; }

private:
    friend class TComponent;
    void Forget() { watched_ = nullptr; }

    TComponent* watched_ = nullptr;
};

// A weak reference to a component of type T (or none).
template <class T>
class ComponentRef : public ComponentRefBase {
public:
    ComponentRef() = default;
    explicit ComponentRef(T* component) { Set(component); }
    ComponentRef(const ComponentRef& other) : ComponentRefBase() { Set(other.Get()); }
    ComponentRef& operator=(const ComponentRef& other)
    {
        Set(other.Get());
        return *this;
    }
    ComponentRef& operator=(T* component)
    {
        Set(component);
        return *this;
    }

    void Set(T* component)
    {
        target_ = component;
        Watch(component);
    }
    T* Get() const { return Watched() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* target_ = nullptr;
};
