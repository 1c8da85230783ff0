// The criteria filter dialog over the demo database, alone and through the list window's
// filter button: its rows and lists, the value rules, the text it writes, the trial, the
// messages, the kept criteria, and the values that must never reach the database unquoted.

#include "framework/MarkerLines.h"
#include "framework/list-window/ListWindowFixture.h"
#include "framework/list-window/TestWindows.h"

#include "framework/FrameworkSql.h"
#include "framework/SqlMarkers.h"
#include "framework/U_FiltroGlobal2.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBNavigator.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The criteria error text that the tests expect each refused filter to show.
const std::string kErro = "Erro no Critério de Seleção!";

// The material list's text with this WHERE block in place of its empty one.
Lines MaterialText(const Lines& conditions)
{
    // The expected text of the materials query after a filter. With no conditions, neither the
    // WHERE marker nor its "WHERE " line is added, which matches the rewrite for no rows; the
    // ORDER marker and the ordering line always close the text.
    Lines text = {"SELECT M.CODIGO_MATERIAL", "      ,M.NOME", "      ,M.UNIDADE", "  FROM KORVA_MAT.MATERIAL M"};
    if (!conditions.empty()) {
        text.push_back(W);
        text.push_back("WHERE ");
        text.insert(text.end(), conditions.begin(), conditions.end());
    }
    text.insert(text.end(), {O, " ORDER BY M.CODIGO_MATERIAL ASC"});
    return text;
}

// The values of the first field over the rows of an open query, "|"-separated.
std::string Codes(TQuery& query)
{
    std::string out;
    // Walks from First to Eof, so an empty query gives "". Two rows give a string such as
    // "1004|1011".
    for (query.First(); !query.Eof(); query.Next()) out += (out.empty() ? "" : "|") + query.Fields(0).AsString();
    return out;
}

// Chooses the item of a list-only box as the user does.
void Pick(TComboBox* combo, const std::string& item)
{
    // Focus and pump come first, so focus handlers run before the choice, as they would with a
    // real click.
    combo->SetFocus();
    Pump();
    // An exact match is required. On a miss, the ASSERT ends only this helper, and the test goes
    // on with its failure recorded.
    const int index = combo->findText(QString::fromStdString(item), Qt::MatchExactly);
    ASSERT_GE(index, 0) << item;
    combo->setCurrentIndex(index);
    // setCurrentIndex emits no activated signal in Qt, so it is emitted by hand; that runs the
    // box's handlers as a user's choice would.
    emit combo->activated(index);
    Pump();
}

// Appends criteria rows as a caller does (each new row takes its defaults first).
void AddRows(TF_FiltroGlobal2& dialog, const std::vector<Lines>& rows)
{
    TQuery& q = *dialog.Q_Criterio;
    // Append needs an open query, so a closed criteria query is opened first.
    if (!q.Active()) q.Open();
    for (const Lines& row : rows) {
        // Append runs before the five fields are overwritten, so each row first takes its
        // defaults. The fields go in the order CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2, and
        // every row must have at least five entries.
        q.Append();
        for (int i = 0; i < 5; ++i) q.Fields(i).SetAsString(row[static_cast<size_t>(i)]);
        q.Post();
    }
}

class FiltroGlobal2Test : public ListWindowTest {
protected:
    // Runs Filtro on `query` with the dialog's step acting in place of the user; the step
    // closes the dialog (OK by default, after `act`).
    void RunFiltro(TF_FiltroGlobal2& dialog, TQuery& query, const std::function<void(TF_FiltroGlobal2&)>& act = {},
                   bool ok = true)
    {
        // Filtro shows the dialog modally, so this handler, keyed by the form's name, runs the
        // step and then closes the dialog with OK or Cancela. Without a closing click, Filtro
        // would wait for a user.
        watch_->On("F_FiltroGlobal2", [act, ok](TForm& form) {
            auto& shown = dynamic_cast<TF_FiltroGlobal2&>(form);
            if (act) act(shown);
            (ok ? shown.B_OK : shown.B_Cancela)->Click();
        });
        // On OK, Filtro rewrites and reopens `query`; the pump lets queued events finish before
        // the test checks anything.
        dialog.Filtro(&query);
        Pump();
    }
    // Clicks the list's filter button with the mouse (Ctrl+F with `key`), the dialog's step
    // acting in place of the user.
    void Filter(TF_ListaMateriais& lista, const std::function<void(TF_FiltroGlobal2&)>& act, bool ok = true,
                bool key = false)
    {
        watch_->On("F_FiltroGlobal2", [act, ok](TForm& form) {
            auto& shown = dynamic_cast<TF_FiltroGlobal2&>(form);
            // Unlike RunFiltro, the step here is called unconditionally, so callers must always
            // pass one.
            act(shown);
            (ok ? shown.B_OK : shown.B_Cancela)->Click();
        });
        // Ctrl+F on the list and a click on B_Filtro are both expected to open the same dialog.
        if (key)
            Press(&lista, Qt::Key_F, Qt::ControlModifier);
        else
            QTest::mouseClick(lista.B_Filtro, Qt::LeftButton);
        Pump();
    }
    // The materials query of the list, open.
    std::unique_ptr<TQuery> Materials()
    {
        // The query uses the list's own text on the same connection, so its rows match what the
        // list shows.
        auto query = std::make_unique<TQuery>("Data_Base");
        query->SQL().Assign(TF_ListaMateriais::Texto());
        query->Open();
        return query;
    }
    // The kept criteria of a list as "CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2" lines.
    static std::string Kept(TQuery& q)
    {
        std::string out;
        for (q.First(); !q.Eof(); q.Next()) {
            // Fields 0 to 4 are written in criteria order, one line per row, each ending in "\n";
            // no rows give "".
            for (int i = 0; i < 5; ++i) out += (i ? "|" : "") + q.Fields(i).AsString();
            out += "\n";
        }
        return out;
    }
};

TEST_F(FiltroGlobal2Test, TheDialogHoldsItsRowControlsAndListsAndCancelChangesNothing)
{
    auto dialog = MakeForm<TF_FiltroGlobal2>();
    EXPECT_EQ(dialog->Name(), "F_FiltroGlobal2");
    EXPECT_EQ(dialog->Caption(), "Filtro");
    EXPECT_EQ(dialog->ClientWidth(), 602);
    EXPECT_EQ(dialog->ClientHeight(), 309);
    EXPECT_EQ(dialog->BorderStyle(), TFormBorderStyle::bsSingle);
    EXPECT_EQ(dialog->BorderIcons(), biSystemMenu);
    EXPECT_EQ(dialog->Position(), TPosition::poScreenCenter);
    EXPECT_EQ(dialog->B_OK->Caption(), "&OK");
    EXPECT_EQ(dialog->B_Cancela->Caption(), "&Cancela");
    EXPECT_EQ(dialog->B_OK->Width(), 76);
    EXPECT_EQ(dialog->B_OK->Height(), 25);
    EXPECT_EQ(dialog->Label5->Caption(), "Critério de Seleção");
    EXPECT_EQ(dialog->Label1->Caption() + "|" + dialog->Label2->Caption() + "|" + dialog->Label3->Caption(),
              "Campo|Operador|Valor");
    // Only insert and delete are shown, and delete asks nothing, so the tests can delete rows
    // without answering a question.
    EXPECT_EQ(dialog->DBNavigator1->VisibleButtons(),
              NavButton(TNavigateBtn::nbInsert) | NavButton(TNavigateBtn::nbDelete));
    EXPECT_FALSE(dialog->DBNavigator1->ConfirmDelete());
    EXPECT_EQ(dialog->DBCtrlGrid1->RowCount(), 8);
    EXPECT_EQ(dialog->DBCtrlGrid1->PanelWidth(), 583);
    EXPECT_EQ(dialog->DBCtrlGrid1->PanelHeight(), 29);
    EXPECT_EQ(dialog->DBComboBox3->Items(), (TStringList{"E", "OU"}));
    EXPECT_EQ(dialog->DBComboBox2->Items(),
              (TStringList{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                           "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
    EXPECT_TRUE(dialog->DBComboBox2->Sorted());
    for (TDBComboBox* combo : {dialog->DBComboBox3, dialog->DBComboBox1, dialog->DBComboBox2})
        EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList) << combo->Name();
    EXPECT_EQ(dialog->DBEdit1->Cursor(), crIBeam);
    EXPECT_EQ(dialog->DBEdit2->Cursor(), crNo);
    EXPECT_TRUE(dialog->DBEdit2->ReadOnly());
    EXPECT_EQ(dialog->Q_Criterio->SQL().Lines(), FrameworkSql::CriteriosFiltro());

    auto materials = Materials();
    // Three rows exist before the dialog opens; the step checks that the dialog starts on the
    // first of them.
    AddRows(*dialog, {{"E", "NOME", "INICIADO", "Luva", ""},
                      {"OU", "CODIGO_MATERIAL", "ENTRE", "1001", "1003"},
                      {"E", "UNIDADE", "NULO", "", ""}});
    std::string image;
    RunFiltro(*dialog, *materials, [&](TF_FiltroGlobal2& shown) {
        // The field list holds the columns of the query being filtered. CampoDefault is
        // CODIGO_MATERIAL, the value that new rows take for CAMPO.
        EXPECT_EQ(shown.DBComboBox1->Items(), (TStringList{"CODIGO_MATERIAL", "NOME", "UNIDADE"}));
        EXPECT_EQ(shown.CampoDefault, "CODIGO_MATERIAL");
        EXPECT_EQ(shown.Q_Criterio->RecNo(), 1) << "the dialog opens on the first row";
        EXPECT_EQ(shown.DBComboBox1->Text(), "NOME");
        image = SaveImage(shown, "F_FiltroGlobal2");
    }, false);
    EXPECT_FALSE(dialog->OK);
    EXPECT_EQ(materials->SQL().Lines(), TF_ListaMateriais::Texto());
    EXPECT_TRUE(materials->Active());
    // Cancel leaves the query's text unchanged and the query open, keeps all three rows, and sets
    // no parameter values.
    EXPECT_EQ(dialog->Q_Criterio->RecordCount(), 3) << "cancel leaves the rows as the user left them";
    EXPECT_TRUE(dialog->ParametersValues.empty());
    EXPECT_FALSE(image.empty());
}

TEST_F(FiltroGlobal2Test, NewRowsTakeTheirDefaultsAndTheValueBoxesFollowTheOperator)
{
    auto dialog = MakeForm<TF_FiltroGlobal2>();
    auto materials = Materials();
    RunFiltro(*dialog, *materials, [&](TF_FiltroGlobal2& d) {
        TQuery& q = *d.Q_Criterio;
        d.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
        Pump();
        // A new row starts as E, CODIGO_MATERIAL, IGUAL.
        EXPECT_EQ(q.FieldByName("CONECTOR").AsString() + "|" + q.FieldByName("CAMPO").AsString() + "|" +
                      q.FieldByName("OPERADOR").AsString(),
                  "E|CODIGO_MATERIAL|IGUAL");
        EXPECT_EQ(d.DBComboBox2->Text(), "IGUAL");
        Pick(d.DBComboBox1, "NOME");
        d.DBEdit1->SetFocus();
        TypeText(d.DBEdit1, "abc");
        Pick(d.DBComboBox2, "ENTRE");
        d.DBEdit2->SetFocus();
        Pump();
        // The second value box becomes editable only under ENTRE.
        EXPECT_FALSE(d.DBEdit2->ReadOnly()) << "entering the second value under ENTRE";
        EXPECT_EQ(d.DBEdit2->Cursor(), crIBeam);
        TypeText(d.DBEdit2, "xyz");
        Pick(d.DBComboBox2, "MAIOR");
        EXPECT_EQ(q.FieldByName("VALOR1").AsString(), "abc");
        // Moving from ENTRE to MAIOR keeps "abc" in VALOR1 but nulls VALOR2.
        EXPECT_TRUE(q.FieldByName("VALOR2").IsNull()) << "any operator but ENTRE clears the second value";
        // Under a non-ENTRE operator, a double-click leaves the second box read-only, with the
        // crNo cursor.
        d.DBEdit2->OnDblClick(d.DBEdit2);
        EXPECT_TRUE(d.DBEdit2->ReadOnly());
        EXPECT_EQ(d.DBEdit2->Cursor(), crNo);
        Pick(d.DBComboBox2, "NULO");
        EXPECT_TRUE(q.FieldByName("VALOR1").IsNull()) << "NULO clears both values";
        // Under NULO, a click makes the first box read-only; under CONTENDO, the same click makes
        // it editable again.
        d.DBEdit1->OnClick(d.DBEdit1);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        EXPECT_EQ(d.DBEdit1->Cursor(), crNo);
        Pick(d.DBComboBox2, "CONTENDO");
        d.DBEdit1->OnClick(d.DBEdit1);
        EXPECT_FALSE(d.DBEdit1->ReadOnly());
        EXPECT_EQ(d.DBEdit1->Cursor(), crIBeam);
        d.DBEdit1->SetFocus();
        TypeText(d.DBEdit1, " azul ");
        // a second row, then its deletion, which asks nothing
        d.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
        Pump();
        EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "CODIGO_MATERIAL");
        // The second row is deleted with no confirmation, leaving only the first row.
        d.DBNavigator1->Button(TNavigateBtn::nbDelete)->click();
        Pump();
        // the value typed last stays unposted until OK completes it
        q.First();
        d.DBEdit1->SetFocus();
        // These letters are typed into the first row and never posted. The expected '%azul lo%'
        // shows that OK posts the pending edit and trims the spaces around " azul lo".
        TypeText(d.DBEdit1, "lo");
    });
    EXPECT_TRUE(responder_.Messages().empty()) << responder_.Texts().front();
    ASSERT_TRUE(dialog->OK);
    EXPECT_EQ(materials->SQL().Lines(), MaterialText({"  \"NOME\" LIKE '%azul lo%'"}));
    // No material name contains "azul lo", so the reopened query is empty.
    EXPECT_EQ(Codes(*materials), "");
}

TEST_F(FiltroGlobal2Test, TheListFiltersByATextColumnAndKeepsTheCriteriaOfTheLastFilterThatApplied)
{
    auto lista = MakeForm<TF_ListaMateriais>();
    ASSERT_TRUE(ShowActive(*lista));
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        EXPECT_TRUE(d.Q_Criterio->IsEmpty()) << "the first filter starts with no rows";
        // While it is shown, the dialog is owned by the list and held in its F_FiltroGlobal2.
        EXPECT_EQ(lista->F_FiltroGlobal2.Get(), &d);
        EXPECT_EQ(d.Owner(), lista.get());
        d.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
        Pump();
        Pick(d.DBComboBox1, "NOME");
        Pick(d.DBComboBox2, "CONTENDO");
        d.DBEdit1->SetFocus();
        TypeText(d.DBEdit1, " azul ");
    });
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(responder_.Messages().empty());
    EXPECT_EQ(lista->MainTable->SQL().Lines(), MaterialText({"  \"NOME\" LIKE '%azul%'"}));
    EXPECT_EQ(Codes(*lista->MainTable), "1004|1011");
    // The kept criteria store the value as typed, " azul ", even though the condition uses the
    // trimmed "azul".
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "E|NOME|CONTENDO| azul |\n");
    // After each use, the pointer is cleared and no owned component named F_FiltroGlobal2 remains.
    EXPECT_FALSE(lista->F_FiltroGlobal2);
    EXPECT_EQ(lista->FindComponent("F_FiltroGlobal2"), nullptr) << "the dialog is released after each use";

    // the kept row comes back; cancel keeps everything
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 1);
        EXPECT_EQ(d.DBComboBox1->Text() + "|" + d.DBComboBox2->Text() + "|" + d.DBEdit1->Text(), "NOME|CONTENDO| azul ");
        d.DBNavigator1->Button(TNavigateBtn::nbDelete)->click();
        Pump();
    }, false, true);
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "E|NOME|CONTENDO| azul |\n");
    EXPECT_EQ(lista->MainTable->SQL().Lines(), MaterialText({"  \"NOME\" LIKE '%azul%'"}));

    // two rows, the second joined by OR: the old condition goes
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        Pick(d.DBComboBox2, "INICIADO");
        d.DBEdit1->SetFocus();
        d.DBEdit1->SelectAll();
        TypeText(d.DBEdit1, "Luva");
        // The appended row sets only its connector and value. Its field and operator come from the
        // defaults, as the kept line "OU|CODIGO_MATERIAL|IGUAL|1005|" shows.
        d.Q_Criterio->Append();
        d.Q_Criterio->FieldByName("CONECTOR").SetAsString("OU");
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("1005");
        d.Q_Criterio->Post();
    });
    EXPECT_EQ(lista->MainTable->SQL().Lines(),
              MaterialText({"  \"NOME\" LIKE 'Luva%'", "OR  \"CODIGO_MATERIAL\" = 1005"}));
    EXPECT_EQ(Codes(*lista->MainTable), "1004|1005");
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "E|NOME|INICIADO|Luva|\nOU|CODIGO_MATERIAL|IGUAL|1005|\n");

    // a failing filter shows the criteria message and leaves list and kept criteria alone
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        d.Q_Criterio->First();
        // The first row's field becomes the numeric CODIGO_MATERIAL while it keeps the text value
        // "Luva"; that is expected to fail with the criteria message.
        Pick(d.DBComboBox1, "CODIGO_MATERIAL");
    });
    ASSERT_EQ(responder_.Messages().size(), 1u);
    EXPECT_EQ(responder_.Messages()[0].text, kErro);
    EXPECT_EQ(responder_.Messages()[0].kind, TMsgDlgType::mtError);
    EXPECT_EQ(responder_.Messages()[0].buttons, mbOK);
    // A refused filter leaves the list's text, its open state, its rows and the kept criteria
    // unchanged.
    EXPECT_EQ(lista->MainTable->SQL().Lines(),
              MaterialText({"  \"NOME\" LIKE 'Luva%'", "OR  \"CODIGO_MATERIAL\" = 1005"}));
    EXPECT_TRUE(lista->MainTable->Active());
    EXPECT_EQ(Codes(*lista->MainTable), "1004|1005");
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "E|NOME|INICIADO|Luva|\nOU|CODIGO_MATERIAL|IGUAL|1005|\n");

    // no rows: the WHERE block goes and the whole list comes back; the kept criteria empty
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        while (!d.Q_Criterio->IsEmpty()) d.DBNavigator1->Button(TNavigateBtn::nbDelete)->click();
        Pump();
    });
    EXPECT_EQ(lista->MainTable->SQL().Lines(), MaterialText({}));
    // With the block removed, all 12 materials come back and the kept criteria are emptied.
    EXPECT_EQ(lista->MainTable->RecordCount(), 12);
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "");

    // the buttons follow the reopened list
    EXPECT_EQ(EnabledStates(*lista, {"B_Altera", "B_Print"}), "B_Altera=1 B_Print=1");
    // NOME = 'nada' matches nothing, so the empty list disables B_Altera and B_Print, while
    // B_Filtro stays enabled.
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        d.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
        Pump();
        Pick(d.DBComboBox1, "NOME");
        d.DBEdit1->SetFocus();
        TypeText(d.DBEdit1, "nada");
    });
    EXPECT_EQ(lista->MainTable->RecordCount(), 0);
    EXPECT_EQ(EnabledStates(*lista, {"B_Altera", "B_Print", "B_Filtro"}), "B_Altera=0 B_Print=0 B_Filtro=1");
    // Six dialogs were shown in this test, one for each Filter call above.
    EXPECT_EQ(watch_->Shown().size(), 6u);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(FiltroGlobal2Test, ADateGoesThroughToDateAndTheParametersKeepTheirValues)
{
    // The expected rows come from a direct query that binds the earliest date as a parameter. The
    // filtered query must give the same rows.
    const Variant day = Value("SELECT MIN(DATA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1");
    const std::string date = DateToStr(day.AsDateTime());
    const std::string expected =
        Rows({"SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 AND "
              "DATA_ENTRADA = :D ORDER BY SEQUENCIAL_NOTA_ENTRADA"},
             {{"D", day}});
    TQuery notes("Data_Base");
    notes.SQL().Assign(sql_markers::Wrap("SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.DATA_ENTRADA\r\n"
                                         "  FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = :EMPRESA"));
    notes.SQL().Add("ORDER BY \"SEQUENCIAL_NOTA_ENTRADA\"");
    // EMPRESA is set as a float; after the rewrite and reopen, it must keep that type and that
    // value.
    notes.ParamByName("EMPRESA").SetAsFloat(1);
    notes.Open();
    const Lines before = notes.SQL().Lines();

    auto dialog = MakeForm<TF_FiltroGlobal2>();
    // The date is padded with spaces. The condition shows it trimmed and passed through TO_DATE
    // with 'DD-MM-YYYY'.
    AddRows(*dialog, {{"E", "DATA_ENTRADA", "IGUAL", " " + date + " ", ""}});
    RunFiltro(*dialog, notes);
    ASSERT_TRUE(dialog->OK) << responder_.Texts().front();
    // The expected text keeps the first four lines of the text as it was, then the new block, the
    // ORDER marker and the ordering line added after wrapping.
    Lines text(before.begin(), before.begin() + 4);
    text.insert(text.end(), {"WHERE ", "  \"DATA_ENTRADA\" = TO_DATE('" + date + "', 'DD-MM-YYYY')", O,
                             "ORDER BY \"SEQUENCIAL_NOTA_ENTRADA\""});
    EXPECT_EQ(notes.SQL().Lines(), text);
    EXPECT_EQ(notes.ParamByName("EMPRESA").DataType(), ftFloat);
    EXPECT_EQ(notes.ParamByName("EMPRESA").AsFloat(), 1.0);
    // The rows are printed as a header line followed by one code per line, to match the output of
    // Rows.
    EXPECT_EQ("SEQUENCIAL_NOTA_ENTRADA\n" + [&] {
        std::string rows;
        for (notes.First(); !notes.Eof(); notes.Next()) rows += notes.Fields(0).AsString() + "\n";
        return rows;
    }(), expected);
    EXPECT_EQ(dialog->QryTeste->SQL().Lines().back(), "AND 1 = 0") << "the trial leaves the ordering out";
    EXPECT_TRUE(dialog->ParametersValues.empty());

    // a date that cannot be read: the date message, nothing tried, nothing changed
    for (const char* wrong : {"31/02/2020", "abc"}) {
        responder_.Clear();
        auto again = MakeForm<TF_FiltroGlobal2>();
        AddRows(*again, {{"E", "DATA_ENTRADA", "IGUAL", wrong, ""}});
        RunFiltro(*again, notes);
        EXPECT_FALSE(again->OK);
        ASSERT_EQ(responder_.Messages().size(), 1u) << wrong;
        EXPECT_EQ(responder_.Messages()[0].text, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
        EXPECT_EQ(responder_.Messages()[0].kind, TMsgDlgType::mtError);
        EXPECT_EQ(notes.SQL().Lines(), text);
        EXPECT_TRUE(notes.Active());
        EXPECT_EQ(again->QryTeste->SQL().Count(), 0) << "no trial ran";
    }
}

TEST_F(FiltroGlobal2Test, ValuesThatBreakTheLiteralFormsNeverReachTheDatabase)
{
    struct Case {
        Lines row;
        std::string condition;  // "" : refused with the criteria message before any trial
        std::string codes;
    };
    // Text values become literals with each quote doubled, and CR LF stays inside the literal. A
    // DENTRO text value keeps its own doubled quotes, so the whole list stays inside its literals.
    // Numeric values that are not plain numbers or number lists are refused, and so are a value
    // equal to the comment text and a field name that is not a column.
    const std::vector<Case> cases = {
        {{"E", "NOME", "IGUAL", "x' OR '1'='1", ""}, "  \"NOME\" = 'x'' OR ''1''=''1'", ""},
        {{"E", "NOME", "CONTENDO", "'; DELETE FROM KORVA_MAT.MATERIAL; --", ""},
         "  \"NOME\" LIKE '%''; DELETE FROM KORVA_MAT.MATERIAL; --%'", ""},
        {{"E", "NOME", "IGUAL", "x'/* y", ""}, "  \"NOME\" = 'x''/* y'", ""},
        {{"E", "NOME", "IGUAL", "a\r\nOR 1=1", ""}, "  \"NOME\" = 'a\r\nOR 1=1'", ""},
        {{"E", "NOME", "CONTENDO", "6\"", ""}, "  \"NOME\" LIKE '%6\"%'", "1011"},
        {{"E", "NOME", "DENTRO", "'Gelo seco (kg)', 'x'') OR (''1''=''1'", ""},
         "  \"NOME\" IN ('Gelo seco (kg)', 'x'') OR (''1''=''1')", "1012"},
        {{"E", "CODIGO_MATERIAL", "DENTRO", "1001, 1003", ""}, "  \"CODIGO_MATERIAL\" IN (1001, 1003)", "1001|1003"},
        {{"E", "CODIGO_MATERIAL", "IGUAL", "1001 OR 1=1", ""}, "", ""},
        {{"E", "CODIGO_MATERIAL", "MENOR", "1002 --", ""}, "", ""},
        {{"E", "CODIGO_MATERIAL", "MAIOR", "0; DELETE FROM KORVA_MAT.MATERIAL", ""}, "", ""},
        {{"E", "CODIGO_MATERIAL", "DENTRO", "1001, (SELECT CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL)", ""}, "", ""},
        {{"E", "CODIGO_MATERIAL", "DENTRO", "1001) OR (1=1", ""}, "", ""},
        {{"E", "NOME", "IGUAL", "/* Clausula WHERE */", ""}, "", ""},
        {{"E", "NOME", "IGUAL; DELETE FROM KORVA_MAT.MATERIAL", "x", ""}, "", ""},
    };
    // Every case uses a new query and a new dialog, so no case sees another's text or rows.
    for (const Case& c : cases) {
        responder_.Clear();
        auto materials = Materials();
        auto dialog = MakeForm<TF_FiltroGlobal2>();
        AddRows(*dialog, {c.row});
        RunFiltro(*dialog, *materials);
        const std::string what = c.row[2] + " [" + c.row[3] + "]";
        if (c.condition.empty()) {
            EXPECT_FALSE(dialog->OK) << what;
            EXPECT_EQ(responder_.Texts(), std::vector<std::string>{kErro}) << what;
            // A refused value runs no trial, so QryTeste's text stays empty.
            EXPECT_EQ(dialog->QryTeste->SQL().Count(), 0) << what << ": no trial ran";
            EXPECT_EQ(materials->SQL().Lines(), TF_ListaMateriais::Texto()) << what;
        } else {
            EXPECT_TRUE(dialog->OK) << what << ": " << (responder_.Messages().empty() ? "" : responder_.Texts()[0]);
            EXPECT_EQ(materials->SQL().Lines(), MaterialText({c.condition})) << what;
            EXPECT_EQ(Codes(*materials), c.codes) << what;
        }
    }
    // After every case, the material table still holds its 12 rows.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL").AsInteger(), 12);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(FiltroGlobal2Test, ATrialThatDoesNotOpenLeavesTheQueryAsItWasAndAFailedReopenGoesOn)
{
    // a text without markers that ends with an ordering of its own: every filter fails its trial
    TQuery ordered("Data_Base");
    // This text has no markers and ends in its own ORDER BY, so the block is appended after that
    // ordering and every trial fails.
    ordered.SQL().Assign(Lines{"SELECT M.CODIGO_MATERIAL, M.NOME FROM KORVA_MAT.MATERIAL M", " ORDER BY M.NOME"});
    ordered.Open();
    auto dialog = MakeForm<TF_FiltroGlobal2>();
    AddRows(*dialog, {{"E", "NOME", "INICIADO", "Luva", ""}});
    RunFiltro(*dialog, ordered);
    EXPECT_FALSE(dialog->OK);
    EXPECT_EQ(responder_.Texts(), std::vector<std::string>{kErro});
    EXPECT_EQ(ordered.SQL().Lines(), (Lines{"SELECT M.CODIGO_MATERIAL, M.NOME FROM KORVA_MAT.MATERIAL M",
                                            " ORDER BY M.NOME"}));
    EXPECT_TRUE(ordered.Active());
    EXPECT_EQ(ordered.RecordCount(), 12);
    // The trial was built and run but did not open, and the query kept its text, its open state
    // and its 12 rows.
    EXPECT_EQ(dialog->QryTeste->SQL().Lines().back(), "AND 1 = 0");
    EXPECT_FALSE(dialog->QryTeste->Active());

    // the trial leaves the tail out: a tail that no longer fits fails only at the reopen, which
    // goes on to the error window; the list shows nothing and keeps its criteria
    responder_.Clear();
    auto lista = MakeForm<TF_ListaMateriais>();
    // The added WHERE line sits in the tail that the trial leaves out. The trial therefore
    // succeeds, and only the reopen of the full text fails.
    lista->MainTable->SQL().Set(6, " WHERE M.ATIVO = 1");
    ASSERT_TRUE(ShowActive(*lista));
    Filter(*lista, [&](TF_FiltroGlobal2& d) {
        d.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
        Pump();
        // A NOME row with no value gives the condition "  \"NOME\" = ''".
        Pick(d.DBComboBox1, "NOME");
    });
    // The failed reopen goes to the error window rather than to a message, so it adds one error
    // and shows no message.
    ASSERT_EQ(errors_.size(), 1u);

    EXPECT_TRUE(responder_.Messages().empty());
    EXPECT_FALSE(lista->MainTable->Active());
    EXPECT_EQ(lista->MainTable->SQL()[6], "  \"NOME\" = ''") << lista->MainTable->Text();
    EXPECT_EQ(lista->MainTable->SQL()[8], " WHERE M.ATIVO = 1");
    // The kept criteria stay empty, as they were before this filter.
    EXPECT_EQ(Kept(*lista->Q_Criterio_Filtro2), "");
    EXPECT_EQ(lista->FindComponent("F_FiltroGlobal2"), nullptr);
}

}  // namespace
