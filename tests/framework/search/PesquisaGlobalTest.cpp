/*
 * Tests the TF_PesquisaGlobal lookup dialog, which the caller feeds by assigning the query text
 * and setting ResultField and WordSearch before Open. The search fills the WordSearch parameter
 * from the word box and the checked radio button. The tests check that pattern, the rows it keeps,
 * where focus goes and which keys work where. They also check what GetResults gives after
 * accepting, cancelling or accepting nothing. Title clicks reorder the query, and the tests cover
 * the rewritten text, the cursor, recovery from a failed reordering, and a grid over a data set
 * that is not a query.
 */
#include "SearchTestSupport.h"

#include "framework/TitleOrder.h"
#include "framework/U_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TRadioButton.h"
#include "platform/ui/TScreen.h"
#include "platform/ui/TSpeedButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sql_markers::Lines;

namespace {

const std::string kEmpresaSelect = "SELECT CODIGO_EMPRESA AS \"Código\", RAZAO_SOCIAL AS \"Razão Social\", UF";
const std::string kFrom = "  FROM KORVA_FIS.EMPRESA";
// This is the LIKE parameter the word search fills. Without it, a word-search opening fails, as
// one test shows.
const std::string kWord = " WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch";

class PesquisaGlobalTest : public LookupDialogTest<TF_PesquisaGlobal> {
protected:
    // The caller's protocol: the text into the dialog's query, the two fields, then Open.
    Variant OpenWith(const Lines& text, int resultField, bool wordSearch, const std::function<void()>& script)
    {
        D().Query->SQL().Assign(text);
        D().ResultField = resultField;
        D().WordSearch = wordSearch;
        return WhileShown(D(), [&] { return D().Open(); }, script);
    }
    Variant OpenEmpresas(const std::function<void()>& script, int resultField = 1)
    {
        return OpenWith({kEmpresaSelect, kFrom, kWord}, resultField, true, script);
    }
    std::string Pattern() { return D().Query->ParamByName("WordSearch").AsString(); }
    // Counts the openings of the query from now on.
    void CountOpenings()
    {
        // BeforeOpen fires on each opening of the query, so openings_ counts searches and
        // reorderings from this call on. cursors_ records the screen cursor at each of those
        // moments: crHourGlass during a title reordering, crDefault during a search.
        D().Query->BeforeOpen = [this](TDataSet&) {
            ++openings_;
            cursors_.push_back(Screen().Cursor());
        };
    }

    int openings_ = 0;
    std::vector<TCursor> cursors_;
};

struct MatchModeCase {
    const char* name;
    const char* radio;
    const char* word;
    const char* pattern;
    std::vector<std::string> codes;
};

class MatchModeTest : public PesquisaGlobalTest, public ::testing::WithParamInterface<MatchModeCase> {};

// The parameter is always the word in upper case, trimmed, with the mode's percent signs.
TEST_P(MatchModeTest, FillsTheParameterWithAnUpperCasePattern)
{
    const MatchModeCase& c = GetParam();
    OpenEmpresas([&] {
        // The hook is installed only after the mode change, so cursors_ ends up holding just the
        // search's opening.
        dynamic_cast<TRadioButton*>(D().FindComponent(c.radio))->SetChecked(true);
        CountOpenings();
        SearchFor(QString::fromUtf8(c.word));
        EXPECT_EQ(Pattern(), c.pattern);
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(Focused(), D().DBGrid1) << "Enter in the search panel moves to the grid";
        EXPECT_EQ(cursors_, std::vector<TCursor>{crDefault}) << "the search changes no cursor";
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.empty());
}

// RadioButton1 wraps the word in percent signs, RadioButton2 appends one and RadioButton3 prepends
// one. In "são" the non-ASCII letter keeps its case, giving "SãO", and then no company matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchModeTest,
    ::testing::Values(MatchModeCase{"Conteudo", "RadioButton1", "  ltda ", "%LTDA%", {"1", "4", "5", "6"}},
                      MatchModeCase{"IniciadoPorWithBlanksAround", "RadioButton2", "  coop ", "COOP%", {"3"}},
                      MatchModeCase{"FinalizadoPor", "RadioButton3", "s.a.", "%S.A.", {"2"}},
                      MatchModeCase{"ApostropheStaysOneValue", "RadioButton1", "d'", "%D'%", {"6"}},
                      MatchModeCase{"OnlyPlainLettersChangeCase", "RadioButton1", "são", "%SãO%", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobalTest, EveryShowingStartsWithAnEmptyWordAndTheModeOfTheLastCall)
{
    EXPECT_TRUE(D().RadioButton1->Checked()) << "as created";
    OpenEmpresas([&] {
        D().RadioButton2->SetChecked(true);
        SearchFor("coop");
        EXPECT_EQ(Codes(), std::vector<std::string>{"3"});
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    // The radio choice carries over to the next showing but the word box is emptied. The pattern
    // is therefore "%" under "Iniciado", listing all six companies.
    OpenEmpresas([&] {
        EXPECT_EQ(D().Word_Search->Text(), "");
        EXPECT_EQ(Focused(), D().Word_Search);
        EXPECT_TRUE(D().RadioButton2->Checked());
        EXPECT_EQ(Pattern(), "%");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    // Closing the dialog also closes its query.
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobalTest, AcceptedRowStaysForGetResultsUntilTheNextAcceptedOne)
{
    // GetResults reads the last accepted row by 1-based column. With ResultField 2 the result is
    // the name, column 1 is code 3 and column 3 is UF "PR".
    EXPECT_THROW(D().GetResults(1), EConvertError) << "no row accepted yet";
    const Variant name = OpenEmpresas(
        [&] {
            SearchFor("coop");
            PressKey(D().DBGrid1, Qt::Key_Return);
        },
        2);
    EXPECT_EQ(name.AsString(), "Cooperativa Agroindustrial Três Fronteiras");
    EXPECT_EQ(D().GetResults(1).AsInteger(), 3);
    EXPECT_EQ(D().GetResults(3).AsString(), "PR");
    // Columns 0 and 4 lie outside the three select columns, and each raises an EConvertError whose
    // message names the index.
    for (int outside : {0, 4}) {
        try {
            D().GetResults(outside);
            ADD_FAILURE() << outside;
        } catch (const EConvertError& error) {
            EXPECT_NE(error.Message().find("index " + std::to_string(outside)), std::string::npos) << error.Message();
        }
    }
    const Variant cancelled = OpenEmpresas([&] {
        SearchFor("ltda");
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(cancelled.IsNull());
    EXPECT_EQ(D().GetResults(1).AsInteger(), 3) << "a cancel keeps the earlier row";
    // "nada disso" matches nothing. OK on the empty grid still accepts, returns null and replaces
    // the kept row with nulls.
    const Variant empty = OpenEmpresas([&] {
        SearchFor("nada disso");
        D().B_OK->Click();
    });
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(D().GetResults(1).IsNull()) << "an accepted empty result gives a row of nulls";
    EXPECT_FALSE(D().Query->Active());
}

// Only the grid carries PopupMenu1: in the search panel Enter searches, Esc and F3 do nothing.
TEST_F(PesquisaGlobalTest, MenuKeysWorkFromTheGridOnly)
{
    const Variant result = OpenEmpresas([&] {
        EXPECT_EQ(D().PopupMenu(), nullptr);
        EXPECT_EQ(D().DBGrid1->PopupMenu(), D().PopupMenu1);
        EXPECT_EQ(D().Panel1->PopupMenu(), D().PopupMenu2);
        CountOpenings();
        TypeInto(D().Word_Search, "LTDA");
        PressKey(D().Word_Search, Qt::Key_F3);
        PressKey(D().Word_Search, Qt::Key_Escape);
        EXPECT_EQ(D().ModalResult(), mrNone);
        // F3 and Esc in the word box neither opened the query nor closed the dialog.
        EXPECT_EQ(openings_, 0);
        PressKey(D().Word_Search, Qt::Key_Return);
        EXPECT_EQ(openings_, 1);
        // Enter searched once and moved focus to the grid, where F3 repeats the search.
        ASSERT_EQ(Focused(), D().DBGrid1);
        PressKey(D().DBGrid1, Qt::Key_F3);
        EXPECT_EQ(openings_, 2) << "F3 from the grid";
        PressKey(D().DBGrid1, Qt::Key_Down);
        PressKey(D().DBGrid1, Qt::Key_Return);
    });
    // With "LTDA" the rows are 1, 4, 5 and 6, so Down then Enter accepts code 4. The two later
    // showings start from the full list, where row index 2 is code 3.
    EXPECT_EQ(result.AsInteger(), 4);
    EXPECT_TRUE(OpenEmpresas([&] { PressKey(D().DBGrid1, Qt::Key_Escape); }).IsNull());
    EXPECT_EQ(OpenEmpresas([&] { DoubleClickRow(*D().DBGrid1, 2); }).AsInteger(), 3);
}

TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelIsHiddenAndTheParametersLeftAlone)
{
    const Lines text{kEmpresaSelect, kFrom, " WHERE UF = :UF"};
    D().Query->SQL().Assign(text);
    // The caller's UF parameter survives Open because WordSearch is false, and only companies 1, 2
    // and 3 are in PR.
    D().Query->ParamByName("UF").SetAsString("PR");
    D().ResultField = 1;
    D().WordSearch = false;
    const Variant result = WhileShown(
        D(), [&] { return D().Open(); },
        [&] {
            EXPECT_FALSE(D().Panel1->Visible());
            EXPECT_FALSE(D().Pesquisar1->Enabled());
            EXPECT_EQ(Focused(), D().DBGrid1);
            EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "2", "3"}));
            CountOpenings();
            // With the panel hidden the search action is disabled, so F3 opens nothing.
            PressKey(D().DBGrid1, Qt::Key_F3);
            EXPECT_EQ(openings_, 0);
            PressKey(D().DBGrid1, Qt::Key_Down);
            PressKey(D().DBGrid1, Qt::Key_Return);
        });
    EXPECT_EQ(result.AsInteger(), 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PesquisaGlobalTest, WordSearchWithoutTheParameterFailsTheShowingAndOkThenRaises)
{
    // Without :WordSearch the opening raises inside the shown dialog: the application handler
    // records it and the grid stays empty. Enter then accepts, and Open raises EDatabaseError to
    // the caller.
    EXPECT_THROW(OpenWith({kEmpresaSelect, kFrom}, 1, true,
                          [&] {
                              ASSERT_EQ(errors_.size(), 1u);
                              EXPECT_NE(errors_[0].find("WordSearch"), std::string::npos) << errors_[0];
                              EXPECT_TRUE(D().Visible());
                              EXPECT_EQ(D().DBGrid1->model()->rowCount(), 0);
                              D().DBGrid1->SetFocus();
                              PressKey(D().DBGrid1, Qt::Key_Return);
                          }),
                 EDatabaseError);
    // ResultField 4 is past the three select columns, so accepting raises EListError.
    EXPECT_THROW(OpenEmpresas([&] { PressKey(D().DBGrid1, Qt::Key_Return); }, 4), EListError);
    EXPECT_FALSE(D().Query->Active());
}

TEST_F(PesquisaGlobalTest, TitleClicksAlternateTheOrderAndKeepTheWord)
{
    OpenEmpresas([&] {
        SearchFor("ltda");
        CountOpenings();
        // The first click sorts ascending by "Razão Social", giving 4, 6, 1, 5. The whole text
        // collapses into a single SQL entry ending in title_order::kAscending.
        ClickTitle(*D().DBGrid1, "Razão Social");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"4", "6", "1", "5"}));
        ASSERT_EQ(D().Query->SQL().Count(), 1) << "the text becomes one entry";
        EXPECT_EQ(D().Query->SQL()[0].substr(D().Query->SQL()[0].size() - title_order::kAscending.size()),
                  title_order::kAscending);
        // A second click on the same title reverses the order. Both reorderings keep the
        // parameter's value and open under the hourglass, which is reset afterwards.
        ClickTitle(*D().DBGrid1, "Razão Social");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"5", "1", "6", "4"}));
        EXPECT_EQ(Pattern(), "%LTDA%") << "the parameter's value is kept";
        EXPECT_EQ(cursors_, (std::vector<TCursor>{crHourGlass, crHourGlass}));
        EXPECT_EQ(Screen().Cursor(), crDefault);
        D().RadioButton2->SetChecked(true);
        // The later search keeps the descending order, so Cooperativa (3) comes before Charcutaria
        // (6).
        SearchFor("c");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"3", "6"})) << "a search keeps the order";
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.empty());
}

// "where" inside the alias cuts the text there: the reordered text fails at the server.
TEST_F(PesquisaGlobalTest, AReorderingThatFailsBringsTheOldTextBack)
{
    ScriptedResponder responder;
    // While the scope lives, message dialogs go to the responder, which records them instead of
    // showing them.
    DialogService::Scope scope(responder);
    const Lines text{"SELECT CODIGO_EMPRESA AS \"Código\", RAZAO_SOCIAL AS \"Somewhere\"", kFrom, kWord};
    OpenWith(text, 1, true, [&] {
        SearchFor("ltda");
        ClickTitle(*D().DBGrid1, "Somewhere");
        ASSERT_EQ(responder.Messages().size(), 1u);
        EXPECT_EQ(responder.Messages()[0].text, "Erro no filtro!");
        EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtError);
        // After the failure, the original three lines, the pattern and the rows are all back, and
        // the cursor is reset.
        EXPECT_EQ(D().Query->SQL().Lines(), text);
        EXPECT_EQ(Pattern(), "%LTDA%");
        EXPECT_EQ(Codes(), (std::vector<std::string>{"1", "4", "5", "6"})) << "opened again";
        EXPECT_EQ(Screen().Cursor(), crDefault);
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(errors_.empty()) << "the action ends silently";
}

// A data set of one row that is no query.
class OneRow : public TDataSet {
protected:
    // A single string column "X" of width 10.
    void OpenSource(std::vector<TFieldDef>& columns) override { columns = {{"X", ftString, 10}}; }
    bool FetchRow(std::vector<Variant>& row) override
    {
        // fetched_ lets the one row come out once per opening. CloseSource clears it, so a
        // reopening yields the row again.
        if (fetched_) return false;
        row = {Variant(std::string("a"))};
        fetched_ = true;
        return true;
    }
    void CloseSource() override { fetched_ = false; }
    void ApplyChanges(const std::vector<PendingUpdate>&) override {}
    // The data set is read-only, and ApplyChanges ignores any pending updates.
    bool SourceCanModify() const override { return false; }

private:
    bool fetched_ = false;
};

TEST_F(PesquisaGlobalTest, AGridOverAnythingButAQueryIsLeftAlone)
{
    OneRow rows;
    rows.Open();
    TDataSource source(&rows);
    TDBGrid grid(nullptr, "DBGrid9");
    grid.SetDataSource(&source);
    TColumn* column = grid.AddColumn("X");
    // On a grid whose source is not a TQuery the ordering does nothing: no exception, the data set
    // stays open and the cursor stays at its default.
    EXPECT_NO_THROW(OrdenaGridPorTitulo(&grid, column));
    EXPECT_TRUE(rows.Active());
    EXPECT_EQ(Screen().Cursor(), crDefault);
}

TEST_F(PesquisaGlobalTest, TheWindowAsDesigned)
{
    OpenEmpresas([&] {
        // The caption keeps its trailing blank, and the picture is saved after an "ltda" search.
        EXPECT_EQ(D().Caption(), "Pesquisa ");
        EXPECT_EQ(D().ClientWidth(), 426);
        EXPECT_EQ(D().ClientHeight(), 336);
        EXPECT_EQ(D().Pesquisar2->Caption(), "&Localizar");
        EXPECT_TRUE(D().RadioButton3->font().italic());
        SearchFor("ltda");
        SaveImage(D(), "PesquisaGlobal");
        PressKey(D().DBGrid1, Qt::Key_Escape);
    });
}

}  // namespace
