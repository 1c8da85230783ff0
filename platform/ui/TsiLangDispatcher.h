#pragma once

#include "platform/ui/TComponent.h"

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

class TsiLang;

// The language switch of a library: languages 1 Portuguese, 2 Spanish, 3 English. Setting the
// active language switches every translation table linked to it; a number outside 1 to 3
// selects Portuguese.
class TsiLangDispatcher : public QObject, public TComponent {
public:
    explicit TsiLangDispatcher(TComponent* owner, std::string_view name = {});
    ~TsiLangDispatcher() override;

    const char* ClassName() const override { return "TsiLangDispatcher"; }
    QObject* Object() override { return this; }

    static constexpr int NumOfLanguages = 3;
    static std::string LangName(int language);

    int ActiveLanguage() const { return activeLanguage_; }
    void SetActiveLanguage(int language);

    // Called by TsiLang.
    void Link(TsiLang* table);
    void Unlink(TsiLang* table);

private:
    std::vector<TsiLang*> tables_;
    int activeLanguage_ = 1;
};
