/*
 * Drives the TF_PesquisaGlobal5 lookup dialog over the demo companies and checks what it shows,
 * searches and returns. Every test opens the dialog through WhileShown, so each script lambda runs
 * inside the modal loop and must end it, usually with Esc, Enter or a double click. The Variant
 * that comes back is the accepted code, or null when the dialog was cancelled. Parameterised
 * suites cover how many hits a search finds and how ROWID columns are kept out of the column list
 * and the grid. The plain tests cover the order field, the Localiza button, focus on showing,
 * Enter, the context menus and the designed geometry.
 */
#include "SearchTestSupport.h"

#include "framework/SqlMarkers.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TSpeedButton.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using sql_markers::Lines;

namespace {


class PesquisaGlobal5Test : public LookupDialogTest<TF_PesquisaGlobal5> {
protected:
    // Open over the companies: result column 1, search column 2 ("Razão Social"), "Iniciado".
    Variant OpenEmpresas(const std::function<void()>& script, pgStyle style = pgWordSearch,
                         const std::string& orderField = {})
    {
        // An empty orderField adds no ORDER BY line, which is why the SQL of a plain opening has
        // five lines in the later tests.
        return WhileShown(D(), [&] { return D().Open(kEmpresas, 1, 2, 1, style, orderField); }, script);
    }
    void SearchFor(const QString& word)
    {
        // Clearing first makes the typed word replace, not extend, whatever an earlier showing
        // left selected in the box. Focusing before Return makes the key land on the word box,
        // where Enter runs the search.
        D().Word_Search->SetText({});
        TypeInto(D().Word_Search, word);
        D().Word_Search->SetFocus();
        PressKey(D().Word_Search, Qt::Key_Return);
    }
    // "Código" is the alias of the first column in kEmpresas, so this lists the codes of all
    // fetched rows in the query's current order.
    std::vector<std::string> Codes() { return ColumnTexts(*D().Query, "Código"); }

    std::unique_ptr<TF_PesquisaGlobal5, ComponentDeleter> dialog_;
};

struct SingleHitCase {
    const char* name;
    const char* word;
    bool closes;             // one hit: accepted at once
    int current;             // the code current afterwards (0: no row)
    bool focusStaysInWord;   // two or more hits end the search silently
};

class SingleHitTest : public PesquisaGlobal5Test, public ::testing::WithParamInterface<SingleHitCase> {};

TEST_P(SingleHitTest, ZeroOneOrMoreHits)
{
    const SingleHitCase& c = GetParam();
    bool stillOpen = false;
    // A ModalResult other than mrNone after the search means the single hit was accepted and the
    // modal loop is ending. Only a dialog that is still open has its current row and focus
    // checked, and is then cancelled with Esc.
    const Variant result = OpenEmpresas([&] {
        SearchFor(c.word);
        stillOpen = D().ModalResult() == mrNone;
        if (!stillOpen) return;
        // An empty query counts as code 0. Otherwise the first field is "Código", so for "c" the
        // current code 3 is the first of the two hits, 3 and 6.
        EXPECT_EQ(D().Query->IsEmpty() ? 0 : D().Query->Fields(0).AsInteger(), c.current);
        // For "xyz" nothing matches and focus moves to the grid, while "c" or an empty word leaves
        // it in the word box. The cast gives both branches of the conditional the same pointer
        // type.
        EXPECT_EQ(Focused(), c.focusStaysInWord ? static_cast<QWidget*>(D().Word_Search) : D().DBGrid1);
        PressKey(Focused(), Qt::Key_Escape);
    });
    // A dialog that closed returns the accepted code (2 for "ind"), and a cancelled one returns
    // null.
    EXPECT_EQ(stillOpen, !c.closes);
    if (c.closes)
        EXPECT_EQ(result.AsInteger(), c.current);
    else
        EXPECT_TRUE(result.IsNull());
    EXPECT_TRUE(errors_.empty()) << "the silent end shows nothing";
}

// "ind" matches one company and is accepted as code 2. "c" matches companies 3 and 6. An empty
// word matches all six under "Iniciado", leaving code 1 current.
INSTANTIATE_TEST_SUITE_P(Cases, SingleHitTest,
                         ::testing::Values(SingleHitCase{"NoHit", "xyz", false, 0, false},
                                           SingleHitCase{"OneHit", "ind", true, 2, false},
                                           SingleHitCase{"TwoHits", "c", false, 3, true},
                                           SingleHitCase{"SixHits", "", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RowIdCase {
    const char* name;
    const char* select;
    int defaultField;
    const char* selected;  // "" for no selection
};

class RowIdTest : public PesquisaGlobal5Test, public ::testing::WithParamInterface<RowIdCase> {};

TEST_P(RowIdTest, IsNeitherSearchableNorShown)
{
    const RowIdCase& c = GetParam();
    WhileShown(
        D(), [&] { return D().Open(c.select, 1, c.defaultField, 1, pgWordSearch, {}); },
        [&] {
            EXPECT_EQ(D().ComboBox1->Items(), (TStringList{"CODIGO_EMPRESA", "RAZAO_SOCIAL"}));
            // defaultField is a 1-based position in a select list that counts ROWID. In
            // UpperFirst, ROWID is 1, CODIGO_EMPRESA 2 and RAZAO_SOCIAL 3, so 3 selects
            // RAZAO_SOCIAL. In DefaultOnRowId, position 2 is the ROWID itself, which leaves the
            // combo without text.
            EXPECT_EQ(D().ComboBox1->Text(), c.selected) << "the default column counts ROWID";
            const std::vector<std::string> shown{"CODIGO_EMPRESA", "RAZAO_SOCIAL"};
            EXPECT_EQ(VisibleColumns(*D().DBGrid1), shown);
            // Index 1 picks RAZAO_SOCIAL, so the search that follows reopens the query on that
            // column, and the grid columns are checked again after the reopening.
            D().ComboBox1->SetItemIndex(1);
            SearchFor("c");
            EXPECT_EQ(VisibleColumns(*D().DBGrid1), shown) << "hidden again after every open";
            PressKey(Focused(), Qt::Key_Escape);
        });
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowIdTest,
    ::testing::Values(
        RowIdCase{"UpperFirst", "SELECT ROWID, CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", 3, "RAZAO_SOCIAL"},
        RowIdCase{"LowerFirst", "SELECT ROWID AS \"rowid\", CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", 2,
                  "CODIGO_EMPRESA"},
        RowIdCase{"MixedInTheMiddle", "SELECT CODIGO_EMPRESA, ROWID AS \"RowId\", RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", 3,
                  "RAZAO_SOCIAL"},
        RowIdCase{"DefaultOnRowId", "SELECT CODIGO_EMPRESA, ROWID AS \"RowId\", RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA", 2,
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Test, OrderFieldOrdersUntilATitleClickReplacesIt)
{
    OpenEmpresas(
        [&] {
            // The order field is trimmed of its blanks, quoted and written as a last ORDER BY line
            // after the wrapped select and its W and O lines.
            EXPECT_EQ(D().Query->SQL().Lines(),
                      (Lines{"SELECT * FROM (", kEmpresas, ")", W, O, "ORDER BY \"Razão Social\""}));
            EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "3", "1", "2", "5"}));
            // Item 2 of the mode combo with "ltda" keeps companies 4, 6, 1 and 5, still sorted by
            // "Razão Social".
            D().ComboBox2->SetItemIndex(2);
            SearchFor("ltda");
            EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "1", "5"})) << "a search keeps the order";
            // A title click swaps the last line for an ORDER BY on that column, so the same four
            // rows come back in code order.
            ClickTitle(*D().DBGrid1, "Código");
            EXPECT_EQ(D().Query->SQL().Lines().back(), "ORDER BY \"Código\"");
            EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "4", "5", "6"}));
            PressKey(Focused(), Qt::Key_Escape);
        },
        pgWordSearch, "  Razão Social ");
}

TEST_F(PesquisaGlobal5Test, ABlankOrderFieldFailsBeforeTheDialogShows)
{
    bool shown = true;
    // Open raises EDatabaseError before showing. The timer dies with WhileShown's frame, so the
    // script never runs and shown stays false.
    EXPECT_THROW(
        WhileShown(D(), [&] { return D().Open(kEmpresas, 1, 2, 1, pgWordSearch, "   "); }, [] {}, &shown),
        EDatabaseError);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobal5Test, LocalizaFollowsTheWordForTheMouseOnly)
{
    EXPECT_FALSE(D().B_Localiza->Enabled());
    OpenEmpresas([&] {
        EXPECT_TRUE(D().B_Localiza->Visible());
        QTest::mouseClick(D().B_Localiza, Qt::LeftButton);
        // The count still at five shows that the click on the disabled button started no search.
        EXPECT_EQ(D().Query->SQL().Count(), 5) << "a disabled button takes no click";
        TypeInto(D().Word_Search, "C");
        EXPECT_TRUE(D().B_Localiza->Enabled());
        QTest::mouseClick(D().B_Localiza, Qt::LeftButton);
        // "C" under "Iniciado" matches companies 3 and 6.
        EXPECT_EQ(Codes(), (std::vector<std::string>{"3", "6"}));
        PressKey(D().Word_Search, Qt::Key_Backspace);
        EXPECT_FALSE(D().B_Localiza->Enabled());
        // F3 runs the search even though the button is disabled, using the bare '%' pattern.
        PressKey(D().Word_Search, Qt::Key_F3);
        EXPECT_EQ(D().Query->SQL()[4], "WHERE Upper(\"Razão Social\") LIKE '%' ") << "F3 searches an empty word";
        PressKey(Focused(), Qt::Key_Escape);
    });
    EXPECT_FALSE(D().B_Localiza->Enabled()) << "kept from the last call";
    // pgSingle hides the search panel and the button, sets Tag to 0 instead of the 1 of the
    // word-search style, and puts focus straight on the grid.
    OpenEmpresas(
        [&] {
            EXPECT_FALSE(D().B_Localiza->Visible());
            EXPECT_FALSE(D().Panel1->Visible());
            EXPECT_EQ(D().Tag(), 0);
            EXPECT_EQ(Focused(), D().DBGrid1);
            PressKey(Focused(), Qt::Key_Escape);
        },
        pgSingle);
}

TEST_F(PesquisaGlobal5Test, ShowingSelectsTheWordOfTheLastCallSoTypingReplacesIt)
{
    OpenEmpresas([&] {
        EXPECT_EQ(D().Tag(), 1);
        TypeInto(D().Word_Search, "COOP");
        PressKey(Focused(), Qt::Key_Escape);
    });
    const Variant result = OpenEmpresas([&] {
        // The second showing focuses the word box with the earlier "COOP" selected, so the typed
        // "IND" replaces it. Enter on its single hit then accepts code 2.
        EXPECT_EQ(Focused(), D().Word_Search);
        EXPECT_EQ(D().Word_Search->selectedText().toStdString(), "COOP");
        TypeInto(D().Word_Search, "IND");
        EXPECT_EQ(D().Word_Search->Text(), "IND");
        PressKey(D().Word_Search, Qt::Key_Return);
    });
    EXPECT_EQ(result.AsInteger(), 2);
}

TEST_F(PesquisaGlobal5Test, EnterOutsideTheWordBoxAccepts)
{
    // Enter in the column combo accepts the current row without searching, which gives the first
    // company, code 1.
    const Variant fromColumnBox = OpenEmpresas([&] {
        D().Word_Search->SetText("c");
        D().ComboBox1->SetFocus();
        PressKey(Focused(), Qt::Key_Return);
        EXPECT_EQ(D().Query->SQL().Count(), 5) << "no search";
    });
    EXPECT_EQ(fromColumnBox.AsInteger(), 1);
    const Variant fromGrid = OpenEmpresas([&] {
        D().DBGrid1->SetFocus();
        // Down moves from row 0 to row 1, code 2. The double click below on row index 2 accepts
        // code 3.
        PressKey(D().DBGrid1, Qt::Key_Down);

        PressKey(D().DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(fromGrid.AsInteger(), 2);
    const Variant fromDoubleClick = OpenEmpresas([&] { DoubleClickRow(*D().DBGrid1, 2); });
    EXPECT_EQ(fromDoubleClick.AsInteger(), 3);
}

// The search panel has no menu of its own: only the word box carries the Enter of the search.
TEST_F(PesquisaGlobal5Test, RightClickShowsTheMenuOfWhereItLands)
{
    OpenEmpresas([&] {
        // The word box carries its own menu, while the panel and the grid's viewport both show
        // PopupMenu1.
        ExpectMenuOnRightClick(D().Word_Search, D().PopupMenu2);
        ExpectMenuOnRightClick(D().Panel1, D().PopupMenu1);
        ExpectMenuOnRightClick(D().DBGrid1->viewport(), D().PopupMenu1);
        PressKey(Focused(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5Test, TheWindowAsDesigned)
{
    OpenEmpresas([&] {
        EXPECT_EQ(D().ClientWidth(), 540);
        EXPECT_EQ(D().ClientHeight(), 438);
        EXPECT_EQ(D().Left(), 209);
        EXPECT_EQ(D().Top(), 128);
        EXPECT_EQ(D().ComboBox2->Text(), "Iniciado");
        EXPECT_EQ(D().Pesquisar1->Caption(), "&Localizar");
        EXPECT_EQ(D().B_Localiza->Hint(), "Localiza um registro");
        D().ComboBox2->SetItemIndex(2);
        SearchFor("ltda");
        // The picture is taken after an "ltda" search, for looking at by eye.
        SaveImage(D(), "PesquisaGlobal5");
        PressKey(Focused(), Qt::Key_Escape);
    });
}

}  // namespace
