// The orderings the list window and the record editor write into their own query texts.

#include "framework/MarkerLines.h"
#include "framework/SqlMarkers.h"

#include <gtest/gtest.h>

#include <string>

using namespace sql_markers;

namespace {

// The query head that every case starts from.
const std::string kSelect = "SELECT M.NOME FROM KORVA_MAT.MATERIAL M";
// The order line each rewrite must end with; it is the same text OrderByLine("NOME") gives below.
const std::string kOrder = "ORDER BY \"NOME\"";

// One case holds the starting text and the expected result of each of the two rewrites.
struct OrderCase {
    const char* name;
    Lines start;
    Lines list;    // after ApplyListOrder
    Lines editor;  // after ApplyEditorOrder
};

class TitleOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TitleOrderTest, ListAndEditorRewrites)
{
    const OrderCase& c = GetParam();
    // Each rewrite works on its own copy of start, so neither sees the other's result.
    Lines list = c.start;
    ApplyListOrder(list, kOrder);
    EXPECT_EQ(list, c.list);
    Lines editor = c.start;
    ApplyEditorOrder(editor, kOrder);
    EXPECT_EQ(editor, c.editor);
}

// The last lambda turns each case's name into its test name, so gtest requires the names to use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleOrderTest,
    ::testing::Values(
        OrderCase{"BothMarkersKeepTheWherePart",
                  {kSelect, W, "WHERE \"NOME\" LIKE 'A%'", O, "ORDER BY \"UNIDADE\" DESC"},
                  {kSelect, W, "WHERE \"NOME\" LIKE 'A%'", O, kOrder},
                  {kSelect, W, "WHERE \"NOME\" LIKE 'A%'", O, kOrder}},
        OrderCase{"NoMarkerAppendsBoth", {kSelect, " ORDER BY M.NOME"}, {kSelect, " ORDER BY M.NOME", W, O, kOrder},
                  {kSelect, " ORDER BY M.NOME", W, O, kOrder}},
        OrderCase{"OrderMarkerOnlyGetsTheWhereMarkerBeforeIt",
                  {kSelect, "WHERE M.ATIVO = 1", O, " ORDER BY M.NOME"},
                  {kSelect, "WHERE M.ATIVO = 1", W, O, kOrder},
                  {kSelect, "WHERE M.ATIVO = 1", O, kOrder}},
        // the editor appends a WHERE marker whenever it finds no ORDER marker
        OrderCase{"WhereMarkerOnly", {kSelect, W, "WHERE M.ATIVO = 1"}, {kSelect, W, "WHERE M.ATIVO = 1", O, kOrder},
                  {kSelect, W, "WHERE M.ATIVO = 1", W, O, kOrder}},
        // a marker on line 0 is no marker; the list still sees the WHERE text there
        OrderCase{"MarkersOnTheFirstLineCountAsNone", {kSelect + " " + W + " " + O},
                  {kSelect + " " + W + " " + O, O, kOrder}, {kSelect + " " + W + " " + O, W, O, kOrder}},
        OrderCase{"TheLastOrderMarkerCounts",
                  {"SELECT * FROM (", kSelect + " " + O, ")", W, O, "ORDER BY \"UNIDADE\""},
                  {"SELECT * FROM (", kSelect + " " + O, ")", W, O, kOrder},
                  {"SELECT * FROM (", kSelect + " " + O, ")", W, O, kOrder}},
        OrderCase{"EmptyText", {}, {W, O, kOrder}, {W, O, kOrder}}),
    [](const auto& info) { return std::string(info.param.name); });

// The field is wrapped in double quotes and its inner quotes are doubled: Razão "Social" becomes
// "Razão ""Social""". A direction, when given, follows after a space, and an empty field still
// yields "".
TEST(TitleOrderLineTest, QuotesTheFieldAndAddsTheDirection)
{
    EXPECT_EQ(OrderByLine("NOME"), "ORDER BY \"NOME\"");
    EXPECT_EQ(OrderByLine("Razão \"Social\"", "DESC"), "ORDER BY \"Razão \"\"Social\"\"\" DESC");
    EXPECT_EQ(OrderByLine("", "ASC"), "ORDER BY \"\" ASC");
}

}  // namespace
