#pragma once

#include "platform/ui/TComponent.h"

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

class TsiLangDispatcher;

// The translation table of one form: for each language (1 Portuguese, 2 Spanish, 3 English)
// the captions (or other text properties) of the form's components, found by name, and the
// form's message strings (IDS_0, IDS_1, ...). Texts are given in language order; a missing or
// empty text falls back to the Portuguese one. Linked to a dispatcher, the table follows its
// language; every switch writes the texts into the components at once, and GetText reads a
// string in the language active at the moment of the call.
class TsiLang : public QObject, public TComponent {
public:
    explicit TsiLang(TComponent* owner, std::string_view name = {});
    ~TsiLang() override;

    const char* ClassName() const override { return "TsiLang"; }
    QObject* Object() override { return this; }

    TsiLangDispatcher* Dispatcher() const { return dispatcher_; }
    // Links the table and takes the dispatcher's language; none unlinks it.
    void SetDispatcher(TsiLangDispatcher* dispatcher);

    void AddCaption(std::string_view component, std::vector<std::string> texts);
    void AddProperty(std::string_view component, std::string_view property, std::vector<std::string> texts);
    void AddString(std::string_view id, std::vector<std::string> texts);

    int ActiveLanguage() const { return activeLanguage_; }
    // Outside 1 to 3: Portuguese.
    void SetActiveLanguage(int language);

    // The string in the active language; the empty text for an unknown id.
    std::string GetText(std::string_view id) const;
    std::string GetTextOrDefault(std::string_view id) const { return GetText(id); }
    // A component's property text in a language (for checks and lookups).
    std::string PropertyText(std::string_view component, std::string_view property, int language) const;

    // Called by the dispatcher when it goes away.
    void DispatcherGone(TsiLangDispatcher* dispatcher);

private:
    struct Entry {
        std::string component;
        std::string property;
        std::vector<std::string> texts;
    };
    static const std::string& Pick(const std::vector<std::string>& texts, int language);
    void Apply(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::vector<std::pair<std::string, std::vector<std::string>>> strings_;
    TsiLangDispatcher* dispatcher_ = nullptr;
    int activeLanguage_ = 1;
};
