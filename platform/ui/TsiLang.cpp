/*
 * Stores one form's translated texts, writes property texts into the form's components and answers
 * string lookups in the active language. A property entry is applied once when it is added and
 * again on every language switch; each time, the component is looked up by name under the owner.
 * Strings are only read on demand through GetText. A linked dispatcher drives SetActiveLanguage,
 * and the table unlinks itself on destruction so the dispatcher keeps no pointer to it.
 */
#include "platform/ui/TsiLang.h"

#include "platform/core/TextUtils.h"
#include "platform/ui/TsiLangDispatcher.h"

namespace {

// Pick returns this by reference for an empty text list, so it has to outlive every call.
const std::string kEmpty;

}  // namespace

TsiLang::TsiLang(TComponent* owner, std::string_view name) : QObject(ObjectOf(owner)), TComponent(owner)
{
    SetName(name);
}

TsiLang::~TsiLang()
{
    // Without this the dispatcher would keep this table in its list and call it on the next
    // language switch.
    if (dispatcher_)
        dispatcher_->Unlink(this);
}

void TsiLang::SetDispatcher(TsiLangDispatcher* dispatcher)
{
    if (dispatcher_)
        dispatcher_->Unlink(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->Link(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::DispatcherGone(TsiLangDispatcher* dispatcher)
{
    if (dispatcher_ == dispatcher)
        dispatcher_ = nullptr;
}

void TsiLang::AddCaption(std::string_view component, std::vector<std::string> texts)
{
    AddProperty(component, "Caption", std::move(texts));
}

void TsiLang::AddProperty(std::string_view component, std::string_view property, std::vector<std::string> texts)
{
    entries_.push_back({std::string(component), std::string(property), std::move(texts)});
    Apply(entries_.back());
}

void TsiLang::AddString(std::string_view id, std::vector<std::string> texts)
{
    // An id already present, compared ignoring case, has its texts replaced in place; otherwise
    // the id is appended.
    for (auto& [key, values] : strings_) {
        if (SameText(key, id)) {
            values = std::move(texts);
            return;
        }
    }
    strings_.emplace_back(std::string(id), std::move(texts));
}

const std::string& TsiLang::Pick(const std::vector<std::string>& texts, int language)
{
    // Language 1 maps to index 0. Language 0 or below wraps to a huge index and fails the bounds
    // test. Example: texts {"Sair", "Salir", ""} with language 3 reach the empty third text and
    // return "Sair".
    size_t index = static_cast<size_t>(language - 1);
    if (index < texts.size() && !texts[index].empty())
        return texts[index];
    return texts.empty() ? kEmpty : texts.front();
}

void TsiLang::SetActiveLanguage(int language)
{
    activeLanguage_ = language >= 1 && language <= TsiLangDispatcher::NumOfLanguages ? language : 1;
    for (const Entry& entry : entries_)
        Apply(entry);
}

void TsiLang::Apply(const Entry& entry) const
{
    TComponent* owner = Owner();
    if (!owner)
        return;
    // The owner is checked first, so an entry that names the form sets the form's own text. A name
    // found nowhere leaves the entry unapplied, with no error.
    TComponent* target = SameText(owner->Name(), entry.component) ? owner : owner->FindComponent(entry.component);
    if (target)
        target->SetTextProperty(entry.property, Pick(entry.texts, activeLanguage_));
}

std::string TsiLang::GetText(std::string_view id) const
{
    for (const auto& [key, values] : strings_) {
        if (SameText(key, id))
            return Pick(values, activeLanguage_);
    }
    return {};
}

std::string TsiLang::PropertyText(std::string_view component, std::string_view property, int language) const
{
    for (const Entry& entry : entries_) {
        // Component names compare ignoring case and property names compare exactly. The first
        // matching entry wins.
        if (SameText(entry.component, component) && entry.property == property)
            return Pick(entry.texts, language);
    }
    return {};
}
