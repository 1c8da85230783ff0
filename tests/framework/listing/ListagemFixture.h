#pragma once

#include "database/DemoDatabaseFixture.h"
#include "platform/data/TDataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/UiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class TDBGrid;
class TF_Listagem5;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

// The three kinds of grid a listing is made from.
enum class GridKind { DBGrid, TableView, BandedView };

struct TestColumn {
    std::string field;
    std::string caption;
    int width = 100;
    bool visible = true;
};

// A window with one grid of the given kind over an open query of `sql`, its columns as given
// (a plain grid without columns shows every field). The query and its source live here.
class TestGrid {
public:
    TestGrid(GridKind kind, const std::string& sql, const std::vector<TestColumn>& columns);
    ~TestGrid();

    // CriaRelatorio of the grid's kind.
    void List(TF_Listagem5& report) const;

    GridKind kind;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
    FormPtr<TForm> form;
    TDBGrid* grid = nullptr;
    TcxGridDBTableView* view = nullptr;
    TcxGridDBBandedTableView* banded = nullptr;
};

// The demo database with "Data_Base" logged on (DemoDatabaseTest), the session's company 1
// (which has a logo), a table KORVA_MAT.LISTAGEM_TESTE of a column of each kind (CODIGO
// NUMBER, NOME VARCHAR2, DATA DATE, OBS CLOB, QTDE INTEGER), dialogs answered by a responder and
// the exceptions that reach the application's handler recorded.
class ListagemTest : public DemoDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows 1 .. count of the test table: CODIGO i, NOME "Item i", DATA 14/12/2024, OBS, QTDE 10 i.
    void AddRows(int count);
    void SetCompany(int company);
    static std::string AllRows() { return "SELECT CODIGO, NOME, DATA, OBS, QTDE FROM KORVA_MAT.LISTAGEM_TESTE ORDER BY CODIGO"; }

    std::vector<std::string> errors_;
    ScriptedResponder responder_;
    std::unique_ptr<DialogService::Scope> dialogs_;
};

// The columns of a listing as "caption left width alignment" (pixels; L, R or C), header labels
// and data texts in band order, '|' between columns; the data texts name their field instead.
std::string HeaderColumns(const TF_Listagem5& report);
std::string DetailColumns(const TF_Listagem5& report);
// A box's left edge or width in whole report pixels.
int Pixels(double millimetres);
