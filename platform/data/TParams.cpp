/*
 * Keeps a statement's parameters as individually owned TParam objects in a vector, so a reference
 * returned by a lookup stays valid while further parameters are added. Lookups scan the list in
 * order and compare names with SameText. ParseSQL rebuilds the list from a statement's markers,
 * and CreateParam, AssignValues and the indexers then work on the entries it left.
 */
#include "platform/data/TParams.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/SqlScanner.h"

TParams::TParams(const TParams& other)
{
    *this = other;
}

TParams& TParams::operator=(const TParams& other)
{
    if (this == &other) return *this;
    // The copy is built apart and moved in only when complete, so a throw while copying leaves
    // this list as it was.
    std::vector<std::unique_ptr<TParam>> copy;
    copy.reserve(other.items_.size());
    for (const auto& p : other.items_) copy.push_back(std::make_unique<TParam>(*p));
    items_ = std::move(copy);
    return *this;
}

TParam& TParams::operator[](int index)
{
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

const TParam& TParams::operator[](int index) const
{
    // Shares the bounds check of the non-const indexer.
    return const_cast<TParams&>(*this)[index];
}

TParam* TParams::FindParam(std::string_view name)
{
    // The first match wins, and case is ignored, so 'Id' finds a parameter listed from ':ID'.
    for (const auto& p : items_)
        if (SameText(p->Name(), name)) return p.get();
    return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const
{
    return const_cast<TParams&>(*this).FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name)
{
    TParam* p = FindParam(name);
    if (p == nullptr) throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
    return *p;
}

const TParam& TParams::ParamByName(std::string_view name) const
{
    return const_cast<TParams&>(*this).ParamByName(name);
}

TParam& TParams::CreateParam(TFieldType type, std::string_view name)
{
    // An existing name keeps its position and its value; SetDataType converts that value to the
    // new type and may raise EConvertError.
    if (TParam* p = FindParam(name)) {
        p->SetDataType(type);
        return *p;
    }
    items_.push_back(std::make_unique<TParam>(std::string(name), type));
    return *items_.back();
}

void TParams::AssignValues(const TParams& source)
{
    for (const auto& s : source.items_) {
        TParam* p = FindParam(s->Name());
        if (p == nullptr) continue;
        // A fresh parameter takes the source's type and SetValue converts the value to it. It is
        // moved in only after that, so a conversion error leaves the target as it was. The target
        // keeps its own spelling of the name.
        TParam copy(p->Name(), s->DataType());
        copy.SetValue(s->Value());
        *p = std::move(copy);
    }
}

void TParams::ParseSQL(std::string_view sql)
{
    // Clearing first drops every earlier parameter and value, even for names that appear again.
    items_.clear();
    for (std::string& name : SqlScanner::ParamNames(sql)) items_.push_back(std::make_unique<TParam>(std::move(name)));
}
