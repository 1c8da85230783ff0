/*
 * Keeps the list of linked translation tables and pushes each language change to all of them.
 * Tables add and remove themselves through Link and Unlink. The destructor tells each table that
 * is still linked that the dispatcher is gone.
 */
#include "platform/ui/TsiLangDispatcher.h"

#include "platform/ui/TsiLang.h"

#include <algorithm>

TsiLangDispatcher::TsiLangDispatcher(TComponent* owner, std::string_view name)
    : QObject(ObjectOf(owner)), TComponent(owner)
{
    SetName(name);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    std::vector<TsiLang*> tables;
    tables.swap(tables_);
    for (TsiLang* table : tables)
        table->DispatcherGone(this);
}

std::string TsiLangDispatcher::LangName(int language)
{
    switch (language) {
    case 2: return "Spanish";
    case 3: return "English";
    default: return "Portuguese";
    }
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    activeLanguage_ = language >= 1 && language <= NumOfLanguages ? language : 1;
    // Iterates over a copy, so a table that links or unlinks during its own switch cannot
    // invalidate the loop.
    std::vector<TsiLang*> tables = tables_;
    for (TsiLang* table : tables)
        table->SetActiveLanguage(activeLanguage_);
}

void TsiLangDispatcher::Link(TsiLang* table)
{
    // A second Link of the same table keeps one entry, so each table is switched only once.
    if (std::find(tables_.begin(), tables_.end(), table) == tables_.end())
        tables_.push_back(table);
}

void TsiLangDispatcher::Unlink(TsiLang* table)
{
    tables_.erase(std::remove(tables_.begin(), tables_.end(), table), tables_.end());
}
