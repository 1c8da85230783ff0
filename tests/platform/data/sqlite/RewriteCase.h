#pragma once

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/SqlNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// One case of a rewrite table: the Oracle text and what the rewrite makes of it, or, with
// `expected` null, the text of the error it raises.
struct RewriteCase {
    const char* sql;
    const char* expected;
    const char* error = nullptr;
};

using Rewrite = std::function<void(oracle_bridge::SqlNodes&)>;

inline void CheckRewrites(const Rewrite& rewrite, const RewriteCase* begin, const RewriteCase* end)
{
    for (const RewriteCase* c = begin; c != end; ++c) {
        try {
            oracle_bridge::SqlNodes nodes = oracle_bridge::ParseSql(c->sql);
            rewrite(nodes);
            if (c->expected) EXPECT_EQ(oracle_bridge::PrintSql(nodes), c->expected) << c->sql;
            else ADD_FAILURE() << "no error for: " << c->sql;
        } catch (const EDatabaseError& e) {
            if (c->error) EXPECT_NE(std::string(e.what()).find(c->error), std::string::npos) << c->sql << " -> " << e.what();
            else ADD_FAILURE() << c->sql << " -> " << e.what();
        }
    }
}

template <size_t N>
void CheckRewrites(const Rewrite& rewrite, const RewriteCase (&cases)[N])
{
    CheckRewrites(rewrite, cases, cases + N);
}
