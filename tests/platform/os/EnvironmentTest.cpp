/*
 * Exercises the environment wrappers against the real process environment, with EnvironmentGuard
 * objects covering each variable touched. An empty value is told from an absent one: Find gives an
 * empty string for the first and nullopt for the second, while Get gives an empty string for both.
 * Names match without case and an exact match is preferred, while empty names, names with '=' and
 * values with an embedded NUL are rejected.
 */
#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Environment, SetReadAndRemove)
{
    const EnvironmentGuard guard("KORVA_TEST_VALUE");
    SetEnvironmentVariable("KORVA_TEST_VALUE", "pc-01 ");
    EXPECT_EQ(GetEnvironmentVariable("KORVA_TEST_VALUE"), "pc-01 ");
    EXPECT_STREQ(std::getenv("KORVA_TEST_VALUE"), "pc-01 ");
    SetEnvironmentVariable("KORVA_TEST_VALUE", "");
    EXPECT_EQ(FindEnvironmentVariable("KORVA_TEST_VALUE"), std::optional<std::string>(""));
    RemoveEnvironmentVariable("KORVA_TEST_VALUE");
    EXPECT_EQ(FindEnvironmentVariable("KORVA_TEST_VALUE"), std::nullopt);
    EXPECT_EQ(GetEnvironmentVariable("KORVA_TEST_VALUE"), "");
}

TEST(Environment, NamesMatchWithoutRegardToCaseAsOnWindows)
{
    // Only the upper-case name exists after the mixed-case one is removed, so the first lookup can
    // succeed only through the case-insensitive match.
    const EnvironmentGuard upper("KORVA_CLIENTNAME", "TERMINAL7");
    EnvironmentGuard exact("Korva_ClientName");
    exact.Remove();
    EXPECT_EQ(GetEnvironmentVariable("Korva_ClientName"), "TERMINAL7");
    // A variable of exactly the asked name wins over one that differs only in case.
    exact.Set("exact");
    EXPECT_EQ(GetEnvironmentVariable("Korva_ClientName"), "exact");
}

TEST(Environment, InvalidNames)
{
    EXPECT_EQ(FindEnvironmentVariable(""), std::nullopt);
    EXPECT_EQ(FindEnvironmentVariable("A=B"), std::nullopt);
    EXPECT_THROW(SetEnvironmentVariable("", "x"), EInvalidOperation);
    EXPECT_THROW(SetEnvironmentVariable("A=B", "x"), EInvalidOperation);
    EXPECT_THROW(SetEnvironmentVariable("A", std::string_view("x\0y", 3)), EInvalidOperation);
    EXPECT_THROW(RemoveEnvironmentVariable(""), EInvalidOperation);
}

}  // namespace
