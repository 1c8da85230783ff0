#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <vector>

namespace oracle_bridge {

// The items of the select list that follows a SELECT word of one bracket level, and what
// they are made of. Ranges are indexes into that level, [begin, end).
struct SelectItem {
    size_t begin = 0, end = 0;
    std::vector<size_t> significant;  // the significant nodes of the item
    size_t expressionEnd = 0;         // how many of `significant` form the expression (alias excluded)
    bool hasAlias = false;
};

class SelectList {
public:
    // The items after the SELECT at `select` (DISTINCT, UNIQUE and ALL skipped).
    static std::vector<SelectItem> Items(const SqlNodes& level, size_t select);
    // The index just past the select list: the FROM, INTO or clause word that ends it.
    static size_t End(const SqlNodes& level, size_t select);
};

}  // namespace oracle_bridge
