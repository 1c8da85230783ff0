#pragma once

#include "platform/ui/ComponentRef.h"

#include <string>
#include <string_view>
#include <vector>

class QObject;

// The root of every named part of a window: a Qt object carrying the component's name as its
// objectName, and the component's place among the components of its owner.
//
// Memory: widgets and actions live in the Qt object tree; the owner's list here is the order
// and the lookup of the components that a window has (FindComponent, Components). `Free` is the
// way to destroy a component: it runs BeforeDestruction first, while the whole object is
// alive (a form runs its OnDestroy there, then frees every component it owns, last first),
// and then deletes it. Components are always allocated with new and given an owner or a Qt
// parent; they are for the user-interface thread only.
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    // The class name the windows compare ("TSpeedButton", "TDBGrid", ...); exact, no descendants.
    virtual const char* ClassName() const { return "TComponent"; }
    virtual QObject* Object() = 0;
    const QObject* Object() const { return const_cast<TComponent*>(this)->Object(); }
    // The Qt object of `component`, or none for none (the parent of a non-visual component).
    static QObject* ObjectOf(TComponent* component) { return component ? component->Object() : nullptr; }

    std::string Name() const { return name_; }
    // Raises EComponentError when the owner already holds a component of that name (compared
    // regardless of the case of a to z). An empty name is always allowed.
    void SetName(std::string_view name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    // The owned component of that name (a to z regardless of case), or none.
    TComponent* FindComponent(std::string_view name) const;
    // Moves a component under this owner (out of its former owner's list).
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Sets a text property by name ("Caption", "Hint", "Text"); false when there is none.
    virtual bool SetTextProperty(std::string_view property, const std::string& value);

    bool Destroying() const { return destroying_; }
    // Runs BeforeDestruction, then deletes the component.
    void Free();

protected:
    // Frees the owned components, last first. Overrides call the base after their own steps.
    virtual void BeforeDestruction();

private:
    friend class ComponentRefBase;
    void AddWatcher(ComponentRefBase* ref);
    void RemoveWatcher(ComponentRefBase* ref);
    void ForgetWatchers();

    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<ComponentRefBase*> watchers_;
    int tag_ = 0;
    bool destroying_ = false;
    bool beforeDestructionDone_ = false;
};

// Frees a component through Free; for unique_ptr owners of windows and other components.
struct ComponentDeleter {
    void operator()(TComponent* component) const
    {
        if (component)
            component->Free();
    }
};
