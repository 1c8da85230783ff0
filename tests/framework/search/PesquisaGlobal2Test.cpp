/*
 * Drives TF_PesquisaGlobal2 through scripted sessions over the companies query, checking the query
 * text it builds, the codes the grid lists, where focus goes and what Open returns. Each test
 * opens the dialog through OpenEmpresas or WhileShown and runs a script while it is shown. The
 * script ends the session itself with Enter, a double click, OK, Escape or the close box, and
 * results and errors_ are checked once it returns. Some tests open the dialog several times in a
 * row to show which settings carry from one Open to the next.
 */
#include "SearchTestSupport.h"

#include "framework/SqlMarkers.h"
#include "framework/U_PesquisaGlobal2.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TSpeedButton.h"


#include <gtest/gtest.h>

#include <memory>

using sql_markers::Lines;

namespace {


// Fixture that pins every session to the companies query, so a test only supplies the script and,
// where needed, the style and the result column.
class PesquisaGlobal2Test : public LookupDialogTest<TF_PesquisaGlobal2> {
protected:
    // Open over the companies: result column 1, search column 2 ("Razão Social"), "Contendo".
    Variant OpenEmpresas(const std::function<void()>& script, pgStyle style = pgWordSearch, int resultField = 1)
    {
        // Tests pass resultField 3 to get a column that can hold NULL and 4 to point past the last
        // column; pgSingle hides the search panel.
        return WhileShown(D(), [&] { return D().Open(kEmpresas, resultField, 2, 1, style); }, script);
    }
};

TEST_F(PesquisaGlobal2Test, SearchThenTitleThenSearchKeepsOneLineOfEachRegion)
{
    std::vector<TCursor> cursors;  // the screen's cursor each time the query opens again
    const Variant result = OpenEmpresas([&] {
        // Hooked inside the script, after the dialog's first open, so the three entries in cursors
        // come only from the two searches and the title click between them.
        D().Query->BeforeOpen = [&](TDataSet&) { cursors.push_back(Screen().Cursor()); };
        EXPECT_EQ(D().ComboBox1->Text(), "Razão Social");
        EXPECT_EQ(D().ComboBox2->Text(), "Contendo");
        EXPECT_EQ(Focused(), D().Word_Search);
        // In the default "Contendo" mode on Razão Social, "ltda" matches four companies, listed in
        // the query's own order before any title click.
        SearchFor("ltda");
        EXPECT_EQ(Focused(), D().DBGrid1) << "Enter in the search panel moves to the grid";
        EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "4", "5", "6"}));

        // The title click reorders the same four rows by that column, so 1,4,5,6 becomes 4,6,1,5.
        ClickTitle(*D().DBGrid1, "Razão Social");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "1", "5"}));

        // Identico with item 1 of the second combo ("Iniciado") makes a case-exact prefix match,
        // so the WHERE below has LIKE 'Laticínios%' and no Upper.
        D().RadioIdentico->SetChecked(true);
        D().ComboBox2->SetItemIndex(1);
        SearchFor("Laticínios");
        // After two searches and a title click there is still exactly one WHERE line after W and
        // one ORDER BY line after O, so each new search or order replaces its line rather than
        // adding one.
        EXPECT_EQ(D().Query->SQL().Lines(),
                  (Lines{"SELECT * FROM (", kEmpresas, ")", W, "WHERE \"Razão Social\" LIKE 'Laticínios%' ", O,
                         "ORDER BY \"Razão Social\""}));
        EXPECT_EQ(Codes(), (std::vector<std::string>{"5"}));
        EXPECT_EQ(Screen().Cursor(), crDefault);
        // Enter on the grid accepts the current row, which closes the dialog and ends the script.
        PressKey(D().DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(cursors, (std::vector<TCursor>{crHourGlass, crHourGlass, crHourGlass}));
    // The code column is NUMBER, so the Variant holds a Double; AsInteger still reads it as 5.
    EXPECT_EQ(result.Type(), VarType::Double) << "a NUMBER column comes back as a number";
    EXPECT_EQ(result.AsInteger(), 5);
    EXPECT_FALSE(D().Query->Active());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PesquisaGlobal2Test, TwoTitleClicksLeaveOnlyTheLastOrder)
{
    OpenEmpresas([&] {
        ClickTitle(*D().DBGrid1, "Fantasia");
        // The second title click replaces the Fantasia order: only one ORDER BY line follows O.
        ClickTitle(*D().DBGrid1, "Razão Social");
        EXPECT_EQ(D().Query->SQL().Lines(),
                  (Lines{"SELECT * FROM (", kEmpresas, ")", W, O, "ORDER BY \"Razão Social\""}));
        EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "3", "1", "2", "5"}));
        // Clicking the same title again does not flip to descending; the row order stays the same.
        ClickTitle(*D().DBGrid1, "Razão Social");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "3", "1", "2", "5"})) << "always ascending";
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal2Test, CallerSelectOfSeveralLinesWithAMarkerInsideStaysOneEntry)
{
    // The caller's SELECT spans several lines and carries the W and O marker text inside SQL line
    // comments; the expected SQL keeps all of it as the single entry after "SELECT * FROM (".
    const std::string select = "SELECT CODIGO_EMPRESA AS \"Código\", UF -- " + W + "\r\n" +
                               "  FROM KORVA_FIS.EMPRESA -- " + O + "\r\n WHERE UF = 'PR'";
    // The numeric arguments count from 1: search column 2 is UF and case mode 4 is "=" in the
    // second combo's list, as the generated WHERE shows.
    WhileShown(
        D(), [&] { return D().Open(select, 1, 2, 4, pgWordSearch); },
        [&] {
            SearchFor("PR");
            ClickTitle(*D().DBGrid1, "Código");
            // The lower-case "pr" still finds the rows because the default mode wraps the column
            // in Upper and compares it with the upper-cased word.
            SearchFor("pr");
            EXPECT_EQ(D().Query->SQL().Lines(),
                      (Lines{"SELECT * FROM (", select, ")", W, "WHERE Upper(\"UF\") = 'PR' ", O, "ORDER BY \"Código\""}));
            EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "3"}));
            PressKey(Focused(), Qt::Key_Escape);
        });
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PesquisaGlobal2Test, AWordWithAnApostropheFindsItsRow)
{
    const Variant result = OpenEmpresas([&] {
        // The apostrophe ends up inside a quoted SQL literal; the search still finds company 6 and
        // records no error.
        SearchFor("d'Ávila");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"6"}));
        // A double click on row 0 accepts that row, just as Enter does.
        DoubleClickRow(*D().DBGrid1, 0);
    });
    EXPECT_EQ(result.AsInteger(), 6);
    EXPECT_TRUE(errors_.empty());
}

// One row of the case table: the gtest name, the component name of the radio button to check, the
// word typed and the codes expected.
struct CaseSearch {
    const char* name;
    const char* radio;
    const char* word;
    std::vector<std::string> codes;
};

class CaseModeSearchTest : public PesquisaGlobal2Test, public ::testing::WithParamInterface<CaseSearch> {};

// Only a to z change case: an accented letter typed in the other case never matches.
TEST_P(CaseModeSearchTest, OnlyPlainLettersChangeCase)
{
    const CaseSearch& c = GetParam();
    OpenEmpresas([&] {
        // The radio names in the table must name TRadioButton components of the dialog.
        dynamic_cast<TRadioButton*>(D().FindComponent(c.radio))->SetChecked(true);
        SearchFor(QString::fromUtf8(c.word));
        EXPECT_EQ(Codes(), c.codes);
        PressKey(Focused(), Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.empty());
}

// With Maiuscula only a to z are upper-cased, so "são joão" finds nothing while "SÃO JOÃO" finds 1
// and "carnes" finds 2. With Minuscula, "SãO" matches and "SÃO" does not. Identico compares the
// word as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseModeSearchTest,
    ::testing::Values(CaseSearch{"UpperAccentTypedLower", "RadioMaiuscula", "são joão", {}},
                      CaseSearch{"UpperAccentTypedUpper", "RadioMaiuscula", "SÃO JOÃO", {"1"}},
                      CaseSearch{"UpperPlainLettersTypedLower", "RadioMaiuscula", "carnes", {"2"}},
                      CaseSearch{"LowerAccentTypedUpper", "RadioMinuscula", "SÃO", {}},
                      CaseSearch{"LowerAccentTypedLower", "RadioMinuscula", "SãO", {"1"}},
                      CaseSearch{"IdenticalAsStored", "RadioIdentico", "São", {"1"}},
                      CaseSearch{"IdenticalOtherCase", "RadioIdentico", "são", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal2Test, AcceptingANullResultColumnReturnsNull)
{
    // The company found by "Ávila" has NULL in result column 3, so the Variant is null; the one
    // found by "carnes" has text there.
    const Variant trade = OpenEmpresas(
        [&] {
            SearchFor("Ávila");
            PressKey(D().DBGrid1, Qt::Key_Return);
        },
        pgWordSearch, 3);
    EXPECT_TRUE(trade.IsNull());
    const Variant named = OpenEmpresas(
        [&] {
            SearchFor("carnes");
            PressKey(D().DBGrid1, Qt::Key_Return);
        },
        pgWordSearch, 3);
    EXPECT_EQ(named.AsString(), "Carnes Paraná");
}

TEST_F(PesquisaGlobal2Test, EmptyResultAndCancelReturnNull)
{
    // Three ways to end with nothing: OK on an empty result, Escape and the window's close box.
    // Each one returns a null Variant.
    EXPECT_TRUE(OpenEmpresas([&] {
                    SearchFor("nada disso");
                    EXPECT_EQ(D().Query->RecordCount(), 0);
                    D().B_OK->Click();
                }).IsNull());
    EXPECT_TRUE(OpenEmpresas([&] { PressKey(Focused(), Qt::Key_Escape); }).IsNull());
    EXPECT_TRUE(OpenEmpresas([&] { D().close(); }).IsNull()) << "the window's close box";
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobal2Test, WordAndCaseModeCarryOverAndSingleStyleLeavesThemHidden)
{
    // The first session only sets Minuscula and the word "frigo", so that the third session can
    // show they were kept.
    OpenEmpresas([&] {
        D().RadioMinuscula->SetChecked(true);
        SearchFor("frigo");
        PressKey(Focused(), Qt::Key_Escape);
    });
    OpenEmpresas(
        [&] {
            EXPECT_FALSE(D().Panel1->Visible());
            EXPECT_FALSE(D().Pesquisar1->Enabled());
            EXPECT_EQ(Focused(), D().DBGrid1);
            EXPECT_EQ(D().Query->SQL().Count(), 5) << "no search in the fresh text";
            PressKey(Focused(), Qt::Key_F3);
            EXPECT_EQ(D().Query->SQL().Count(), 5) << "F3 does nothing in single style";
            PressKey(D().DBGrid1, Qt::Key_Down);
            PressKey(D().DBGrid1, Qt::Key_Return);
        },
        pgSingle);
    // The third session shows the panel again with the word and the case mode from the first
    // session, so the pgSingle session in between did not reset them.
    OpenEmpresas([&] {
        EXPECT_TRUE(D().Panel1->Visible());
        EXPECT_EQ(D().Word_Search->Text(), "frigo");
        EXPECT_TRUE(D().RadioMinuscula->Checked());
        EXPECT_EQ(Focused(), D().Word_Search);
        PressKey(Focused(), Qt::Key_F3);
        EXPECT_EQ(Codes(), (std::vector<std::string>{"1"}));
        EXPECT_EQ(Focused(), D().Word_Search) << "F3 leaves the focus where it was";
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal2Test, SingleStyleAcceptsTheRowMovedTo)
{
    const Variant result = OpenEmpresas(
        [&] {
            // Two Down keys from the first row reach the third row of the unsorted query, whose
            // code is 3.
            PressKey(D().DBGrid1, Qt::Key_Down);
            PressKey(D().DBGrid1, Qt::Key_Down);
            PressKey(D().DBGrid1, Qt::Key_Return);
        },
        pgSingle);
    EXPECT_EQ(result.AsInteger(), 3);
}

TEST_F(PesquisaGlobal2Test, EnterInAnyControlOfTheSearchPanelSearchesAndMovesToTheGrid)
{
    OpenEmpresas([&] {
        D().Word_Search->SetText("carnes");
        for (TWinControl* control : std::initializer_list<TWinControl*>{D().ComboBox1, D().ComboBox2, D().RadioIdentico}) {
            // The query is closed before each Enter, so Active proves that this Enter reopened it.
            D().Query->Close();
            control->SetFocus();
            PressKey(Focused(), Qt::Key_Return);
            EXPECT_TRUE(D().Query->Active()) << control->Name();
            EXPECT_EQ(Codes(), (std::vector<std::string>{"2"})) << control->Name();
            EXPECT_EQ(Focused(), D().DBGrid1) << control->Name();
        }
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal2Test, ASelectThatFailsRaisesBeforeTheDialogShows)
{
    // Starts true so that a false after the throw proves the dialog was never shown and the script
    // never ran.
    bool shown = true;
    EXPECT_THROW(WhileShown(
                     D(), [&] { return D().Open("SELECT * FROM KORVA.NAO_EXISTE", 1, 1, 1, pgWordSearch); }, [] {},
                     &shown),
                 EDatabaseError);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(D().Query->Active());
    EXPECT_FALSE(D().Visible());
}

TEST_F(PesquisaGlobal2Test, AFailingSearchKeepsTheDialogOpenAndOkThenRaises)
{
    // Search column 0 lies outside ComboBox1's list, so the search builds Upper("") and the server
    // rejects it.
    const auto open = [&] { return D().Open(kEmpresas, 1, 0, 1, pgWordSearch); };
    EXPECT_THROW(WhileShown(D(), open,
                            [&] {
                                EXPECT_EQ(D().ComboBox1->ItemIndex(), -1) << "a default column outside the list";
                                std::vector<TCursor> cursors;
                                D().Query->BeforeOpen = [&](TDataSet&) { cursors.push_back(Screen().Cursor()); };
                                SearchFor("x");
                                EXPECT_EQ(cursors, (std::vector<TCursor>{crHourGlass}));
                                // The failure is reported through errors_ rather than thrown. The
                                // dialog stays up with the cursor restored, the query closed, the
                                // grid empty and the focus left in Word_Search.
                                ASSERT_EQ(errors_.size(), 1u);
                                EXPECT_NE(errors_[0].find("ORA-01741"), std::string::npos) << errors_[0];
                                EXPECT_EQ(Screen().Cursor(), crDefault);
                                EXPECT_TRUE(D().Visible());
                                EXPECT_FALSE(D().Query->Active());
                                EXPECT_EQ(D().DBGrid1->model()->rowCount(), 0);
                                EXPECT_EQ(D().Query->SQL()[4], "WHERE Upper(\"\") LIKE '%X%' ");
                                EXPECT_EQ(Focused(), D().Word_Search) << "the failure skips the move to the grid";
                                // F3 repeats the failing search and adds a second error.
                                PressKey(Focused(), Qt::Key_F3);
                                EXPECT_EQ(errors_.size(), 2u);
                                // Enter on the empty grid then raises EDatabaseError out of the
                                // session.
                                PressKey(D().DBGrid1, Qt::Key_Return);
                            }),
                 EDatabaseError);
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobal2Test, AResultFieldOutsideTheColumnsRaisesAtOk)
{
    // Result column 4 lies past the query's columns, so accepting the row raises EListError; the
    // query is still left closed.
    EXPECT_THROW(OpenEmpresas([&] { PressKey(D().DBGrid1, Qt::Key_Return); }, pgSingle, 4), EListError);
    EXPECT_FALSE(D().Query->Active());
}

// A right click shows the menu of the control it lands on, else that of the nearest container.
TEST_F(PesquisaGlobal2Test, RightClickShowsTheMenuOfWhereItLands)
{
    OpenEmpresas([&] {
        // The grid's viewport and the toolbar panel show PopupMenu1, while the search panel shows
        // PopupMenu2.
        ExpectMenuOnRightClick(D().DBGrid1->viewport(), D().PopupMenu1);
        ExpectMenuOnRightClick(D().Panel1, D().PopupMenu2);
        ExpectMenuOnRightClick(D().Panel_ToolBar, D().PopupMenu1);
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal2Test, TheWindowAsDesigned)
{
    OpenEmpresas([&] {
        // Checks the window's designed caption, client size and case-mode list, then saves an
        // image after a search so the layout can be inspected.
        EXPECT_EQ(D().Caption(), "Pesquisa ");
        EXPECT_EQ(D().ClientWidth(), 705);
        EXPECT_EQ(D().ClientHeight(), 440);
        EXPECT_EQ(D().ComboBox2->Items(),
                  (TStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
        SearchFor("ltda");
        SaveImage(D(), "PesquisaGlobal2");
        PressKey(Focused(), Qt::Key_Escape);
    });
}

}  // namespace
