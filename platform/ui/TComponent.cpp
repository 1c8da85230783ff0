/*
 * Implements component ownership and the references that watch components. An owner keeps raw
 * pointers to its components, and InsertComponent and RemoveComponent keep that list and each
 * component's owner_ in step. A ComponentRefBase registers itself in the watched component's
 * watchers_ and is told to Forget it when destruction begins. Free runs BeforeDestruction once,
 * which frees the owned components from the back of the list, and then deletes the component.
 */
#include "platform/ui/TComponent.h"

#include "platform/core/TextUtils.h"
#include "platform/ui/EComponentError.h"

#include <QObject>

#include <algorithm>

ComponentRefBase::~ComponentRefBase()
{
    // Unregisters, so the component never calls Forget on a reference that no longer exists.
    Watch(nullptr);
}

void ComponentRefBase::Watch(TComponent* component)
{
    // Watching the same component again changes nothing, so no reference is listed twice in
    // watchers_.
    if (watched_ == component)
        return;
    if (watched_)
        watched_->RemoveWatcher(this);
    watched_ = component;
    if (watched_)
        watched_->AddWatcher(this);
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    destroying_ = true;
    // This matters for a component deleted without Free, which never ran BeforeDestruction; after
    // Free the list is already empty.
    ForgetWatchers();
    // Owned components still alive are left to the Qt object tree; they must not reach back.
    for (TComponent* component : components_)
        component->owner_ = nullptr;
    components_.clear();
    if (owner_)
        owner_->RemoveComponent(this);
}

void TComponent::SetName(std::string_view name)
{
    // An empty name skips the duplicate check, and so does a component without an owner.
    if (!name.empty() && owner_) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + std::string(name) + " already exists");
    }
    name_ = std::string(name);
    if (QObject* object = Object())
        object->setObjectName(QString::fromStdString(name_));
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!owner_)
        return -1;
    auto& list = owner_->components_;
    // This is a linear search of the owner's list; the result is -1 when the component is not
    // listed.
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* component : components_) {
        // The first component that matches regardless of case is returned.
        if (SameText(component->Name(), name))
            return component;
    }
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // A component already owned here is left as it is, so one owner never lists it twice.
    if (!component || component->owner_ == this)
        return;
    if (component->owner_)
        component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it != components_.end())
        components_.erase(it);
    // owner_ is cleared only when it points here, so removing a component from another list leaves
    // its owner unchanged.
    if (component->owner_ == this)
        component->owner_ = nullptr;
}

bool TComponent::SetTextProperty(std::string_view, const std::string&)
{
    return false;
}

void TComponent::Free()
{
    if (!beforeDestructionDone_) {
        // The flag keeps BeforeDestruction to one run per component.
        beforeDestructionDone_ = true;
        BeforeDestruction();
    }
    delete this;
}

void TComponent::BeforeDestruction()
{
    destroying_ = true;
    ForgetWatchers();
    while (!components_.empty())
        components_.back()->Free();
}

void TComponent::AddWatcher(ComponentRefBase* ref)
{
    watchers_.push_back(ref);
}

void TComponent::RemoveWatcher(ComponentRefBase* ref)
{
    auto it = std::find(watchers_.begin(), watchers_.end(), ref);
    if (it != watchers_.end())
        watchers_.erase(it);
}

void TComponent::ForgetWatchers()
{
    std::vector<ComponentRefBase*> watchers;
    // Swapped out first, so calls that Forget makes back into this component cannot change the
    // list being walked.
    watchers.swap(watchers_);
    for (ComponentRefBase* ref : watchers)
        ref->Forget();
}
