#pragma once

#include "platform/data/TParam.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parameters of a statement, in order of first appearance of their names. Names match
// regardless of the case of a to z. A copy holds its own parameters with their values.
class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);
    TParams(TParams&&) noexcept = default;
    TParams& operator=(TParams&&) noexcept = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Raises EListError for a position outside 0 to Count() - 1.
    TParam& operator[](int index);
    const TParam& operator[](int index) const;
    TParam& Items(int index) { return (*this)[index]; }

    // Raises EDatabaseError "Parameter 'X' not found" when no parameter has the name.
    TParam& ParamByName(std::string_view name);
    const TParam& ParamByName(std::string_view name) const;
    TParam* FindParam(std::string_view name);
    const TParam* FindParam(std::string_view name) const;

    // Adds a parameter (or returns the one of that name) of the given type.
    TParam& CreateParam(TFieldType type, std::string_view name);
    void Clear() { items_.clear(); }
    // Copies the type and value of every parameter of `source` whose name is also here.
    void AssignValues(const TParams& source);

    // Replaces the list with one fresh parameter per distinct `:name` marker of `sql`.
    void ParseSQL(std::string_view sql);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
