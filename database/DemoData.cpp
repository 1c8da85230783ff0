/*
 * Fills a newly created database with demo rows through the Oracle-to-SQLite bridge. Small fixed
 * tables go through BridgeExecutor::Run with named parameters. The tables that grow with `scale`
 * (materials, notes and note items) use BulkInsert, which translates and prepares one INSERT and
 * rebinds it for each row. Fill inserts the rows that later steps refer to first: companies,
 * suppliers and materials before the notes, and layouts before the materials parameters. The note,
 * item and GRF file counts are passed on to Sequences, which restarts each sequence after the keys
 * already used.
 */
#include "database/DemoData.h"

#include "database/DemoGrf.h"
#include "database/DemoLayouts.h"
#include "database/DemoPicture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using oracle_bridge::BridgeExecutor;

namespace {

// One INSERT translated and prepared once, then run for many rows; values bind by position.
class BulkInsert {
public:
    // Translate may give several statements; only the first is prepared, which is enough for the
    // single INSERT each caller passes.
    BulkInsert(sqlite3* db, const std::string& oracleSql)
        : stmt_(db, oracle_bridge::Translate(oracleSql).statements.front())
    {
    }
    void Row(const std::vector<Variant>& values)
    {
        sqlite3_stmt* st = stmt_.Handle();
        // The statement is reset before binding so the one prepared statement can run again after
        // the previous row's Run.
        sqlite3_reset(st);
        for (size_t i = 0; i < values.size(); ++i) {
            // SQLite positions start at 1, so values[0] binds to :1.
            const int at = static_cast<int>(i) + 1;
            const Variant& v = values[i];
            // Strings bind as text and 32- or 64-bit integers as integers; every other non-null
            // type goes through AsFloat as a double.
            if (v.IsNull()) sqlite3_bind_null(st, at);
            else if (v.Type() == VarType::String) stmt_.BindText(at, v.AsString());
            else if (v.Type() == VarType::Int32 || v.Type() == VarType::Int64) stmt_.BindInt(at, v.AsInt64());
            else sqlite3_bind_double(st, at, v.AsFloat());
        }
        stmt_.Run();
    }

private:
    oracle_bridge::SqliteStatement stmt_;
};

// One EMPRESA row plus what Logo draws: `initials` for the text and `colour` for the bands and
// letters.
struct Company {
    int code;
    const char* name;
    const char* fantasy;
    const char* cnpj;
    const char* city;
    const char* uf;
    const char* initials;  // drawn in the logo; none: no logo
    std::uint32_t colour;
};

// Codes 1 to 5 are the company keys that the notes, the materials parameters and the scale
// stations refer to.
const Company kCompanies[] = {
    {1, "Frigorífico São João Ltda.", "Frigo São João", "12.345.678/0001-90", "São José dos Pinhais", "PR", "FSJ", 0xB22222},
    {2, "Indústria de Carnes Paraná S.A.", "Carnes Paraná", "23.456.789/0001-01", "Maringá", "PR", "ICP", 0x1F5F9F},
    {3, "Cooperativa Agroindustrial Três Fronteiras", "Coop Três Fronteiras", "34.567.890/0001-12", "Medianeira", "PR",
     nullptr, 0},
    {4, "Açougue e Distribuidora Ribeirão Ltda.", "Distribuidora Ribeirão", "45.678.901/0001-23", "Ribeirão Preto", "SP",
     "ADR", 0x2E7D32},
    {5, "Laticínios Serra Gaúcha Ltda.", "Serra Gaúcha", "56.789.012/0001-34", "Caxias do Sul", "RS", "LSG", 0x6A1B9A},
};

std::vector<std::uint8_t> Logo(const Company& c)
{
    // The logo is 160 by 80 on a 0xFFFFFF canvas. It has a 14-high band at the top (rows 0-13) and
    // one at the bottom (rows 66-79), with the initials between them at y 19.
    DemoPicture p(160, 80, 0xFFFFFF);
    p.Rect(0, 0, 160, 14, c.colour);
    p.Rect(0, 66, 160, 14, c.colour);
    const int scale = 6;
    // The initials are centred: for a text width W at scale 6, x is (160 - W) / 2.
    p.Text((160 - DemoPicture::TextWidth(c.initials, scale)) / 2, 19, c.initials, scale, c.colour);
    return p.ToBmp();
}

void Companies(sqlite3* db)
{
    for (const Company& c : kCompanies) {
        // Logo is called only when a company has initials; companies without them get a NULL
        // LOGOTIPO.
        BridgeExecutor::Run(db,
                            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, "
                            "LOGOTIPO) VALUES (:C, :R, :F, :J, :M, :U, :L)",
                            {{"C", c.code}, {"R", c.name}, {"F", c.fantasy}, {"J", c.cnpj}, {"M", c.city}, {"U", c.uf},
                             {"L", c.initials ? Variant(Bytes(Logo(c))) : Variant()}});
    }
}

void Suppliers(sqlite3* db)
{
    static const char* kSuppliers[][4] = {
        {"Embalagens Paulista Ltda.", "61.100.200/0001-10", "Campinas", "SP"},
        {"Química Industrial Sul Ltda.", "62.200.300/0001-20", "Joinville", "SC"},
        {"Cartonagem Ipiranga S.A.", "63.300.400/0001-30", "Curitiba", "PR"},
        {"Uniformes & EPIs Maringá Ltda.", "64.400.500/0001-40", "Maringá", "PR"},
        {"Cutelaria Gaúcha Indústria e Comércio", "65.500.600/0001-50", "Novo Hamburgo", "RS"},
        {"Etiquetas e Ribbons Curitiba ME", "66.600.700/0001-60", "Curitiba", "PR"},
    };
    // Supplier codes follow table order, 1 to 6, which is the range the notes and RandomNote draw
    // from.
    int code = 0;
    for (const auto& s : kSuppliers) {
        BridgeExecutor::Run(db,
                            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CNPJ, CIDADE, UF) VALUES "
                            "(:C, :R, :J, :M, :U)",
                            {{"C", ++code}, {"R", s[0]}, {"J", s[1]}, {"M", s[2]}, {"U", s[3]}});
    }
}

struct Material {
    const char* name;
    const char* unit;
    double price;
};

const Material kMaterials[] = {
    {"Bandeja de isopor nº 5 (22x15 cm)", "UN", 0.38},
    {"Filme PVC esticável 38 cm x 1.000 m", "RL", 96.5},
    {"Caixa de papelão ondulado 60x40x20 cm", "UN", 4.72},
    {"Luva nitrílica azul tamanho M (par)", "PR", 1.15},
    {"Avental de PVC branco", "UN", 18.9},
    {"Detergente alcalino clorado 5 L", "GL", 42.0},
    {"Etiqueta térmica 100x50 mm (rolo c/ 1.000)", "RL", 31.75},
    {"Fita adesiva transparente 48 mm x 100 m", "RL", 6.4},
    {"Saco a vácuo 25x35 cm", "UN", 0.52},
    {"Touca descartável (pacote c/ 100)", "PC", 14.3},
    {"Faca de desossa 6\" cabo azul", "UN", 59.9},
    {"Gelo seco (kg)", "KG", 7.85},
};

std::string Ean13(long code)
{
    // Pads the code to nine digits after the three-digit prefix, giving twelve digits. For
    // example, 1001 gives "789" + "00000" + "1001" = "789000001001". Codes of up to nine digits
    // fit.
    std::string digits = "789" + std::string(9 - std::to_string(code).size(), '0') + std::to_string(code);
    int sum = 0;
    // Digits at even positions weigh 1 and odd ones weigh 3. For 789000001001 the sum is 7 + 24 +
    // 9 + 1 + 3 = 44, so the check digit is (10 - 4) % 10 = 6, giving "7890000010016".
    for (size_t i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
    return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Codes from 1001; the first twelve are the named ones, the rest numbered.
void Materials(sqlite3* db, int scale)
{
    BulkInsert insert(db, "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, UNIDADE, CODIGO_BARRAS, PRECO_MEDIO, ATIVO) "
                          "VALUES (:1, :2, :3, :4, :5, :6)");
    // Each scale step adds one more copy of the twelve templates: scale 2 gives codes 1001 to
    // 1024.
    const int count = 12 * scale;
    for (int i = 0; i < count; ++i) {
        const Material& m = kMaterials[i % 12];
        // From the second round on, names carry a lot number: i = 13 is the second template, named
        // "... - lote 2" because 13 / 12 + 1 = 2.
        const std::string name = i < 12 ? m.name : std::string(m.name) + " - lote " + std::to_string(i / 12 + 1);
        // Only i = 11 (code 1012) is inserted with ATIVO 0; its later copies are active.
        insert.Row({1001 + i, name, m.unit, Ean13(1001 + i), m.price, i == 11 ? 0 : 1});
    }
}

}  // namespace

namespace {

struct Item {
    int material;
    double quantity;
};

// A note to be written: `daysAgo` counts back from today to the entry date, and `items` may be
// empty.
struct Note {
    int company, number;
    const char* especie;
    const char* serie;
    int supplier, daysAgo;
    std::vector<Item> items;
};

// The ten fixed notes, always written first, so their keys are 1 to 10 at every scale.
const std::vector<Note>& BaseNotes()
{
    static const std::vector<Note> kNotes = {
        {1, 1001, "NFE", "1", 1, 2, {{1001, 2.7}, {1002, 5}, {1003, 1}}},
        {1, 1002, "NFE", "1", 2, 1, {{1004, 12}, {1005, 3}}},
        {1, 2040, "NFE", "1", 3, 5, {{1006, 4}, {1007, 10}}},  // one number, two suppliers
        {1, 2040, "NFE", "2", 4, 4, {{1004, 50}, {1005, 2.5}}},
        {1, 1003, "NFE", "1", 5, 3, {}},  // no items: the searches leave it out
        {1, 1005, "NFE", "1", 6, 0, {{1007, 6}, {1011, 2}}},
        {2, 5001, "NFE", "1", 1, 7, {{1001, 300}, {1009, 150.25}}},
        {2, 5002, "NF", "3", 2, 10, {{1006, 0.5}, {1012, 25.75}}},
        {3, 8001, "NFE", "1", 3, 15, {{1003, 80}}},
        {4, 7001, "NFE", "1", 5, 20, {{1011, 1}, {1008, 24}}},
    };
    return kNotes;
}

// Maps a material code back to its template price. For example, 1013 gives (1013 - 1001) % 12 = 0,
// the 0.38 of the first template. Codes below 1001 are outside its range.
double Price(int material) { return kMaterials[(material - 1001) % 12].price; }

// Writes notes and items with keys it numbers itself. Both counters start at 0 and are incremented
// before use, so the first note and item get key 1, and item keys keep counting across notes. The
// final counts are what Sequences continues from.
class NoteWriter {
public:
    explicit NoteWriter(sqlite3* db)
        : notes_(db, "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, "
                     "SERIE, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL) VALUES (:1, :2, :3, :4, :5, :6, :7, "
                     ":8, :9)"),
          items_(db, "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                     "QUANTIDADE, VALOR_UNITARIO, LOTE) VALUES (:1, :2, :3, :4, :5, :6)")
    {
    }

    void Write(const Note& n, double today)
    {
        ++note_;
        double total = 0;
        // Note 1001 totals 2.7 × 0.38 + 5 × 96.5 + 1 × 4.72 = 488.246, which rounds to 488.25
        // below. A note with no items gets only its header row, with total 0.
        for (const Item& i : n.items) total += i.quantity * Price(i.material);
        // Dates are whole day numbers in TDateTime's double form: the entry is `daysAgo` days
        // before today, and the issue date one day before that.
        const double entry = today - n.daysAgo;
        notes_.Row({note_, n.company, n.number, n.especie, n.serie, n.supplier, entry - 1, entry,
                    std::round(total * 100) / 100});
        for (const Item& i : n.items)
            items_.Row({++item_, note_, i.material, i.quantity, Price(i.material), "L" + std::to_string(note_ * 10 + item_ % 10)});
    }

    int Notes() const { return note_; }
    int Items() const { return item_; }

private:
    BulkInsert notes_, items_;
    int note_ = 0, item_ = 0;
};

// The scaled notes: deterministic, spread over the last year, a third of the quantities
// fractional.
Note RandomNote(std::mt19937& rng, int index, int materials)
{
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Braced initialisation evaluates its elements left to right, so the draws always happen in
    // the same order. The company is 2 on one draw in four and 1 otherwise, the supplier is 1 to
    // 6, and the entry is 0 to 364 days ago.
    Note n{pick(1, 4) == 4 ? 2 : 1, 10000 + index, "NFE", "1", pick(1, 6), pick(0, 364), {}};
    // One to five items, each a material from 1001 to 1000 + `materials`.
    const int count = pick(1, 5);
    for (int k = 0; k < count; ++k) {
        const double whole = pick(1, 200);
        // One quantity in three gets 0.01 to 0.99 added to its whole part, for example 37 + 0.45 =
        // 37.45.
        const double quantity = pick(1, 3) == 3 ? whole + pick(1, 99) / 100.0 : whole;
        n.items.push_back({1001 + pick(0, materials - 1), quantity});
    }
    return n;
}

void Notes(sqlite3* db, int scale, int& lastNote, int& lastItem)
{
    NoteWriter writer(db);
    // Flooring Now drops the time of day, so every entry date falls on midnight.
    const double today = std::floor(Now().Val);
    for (const Note& n : BaseNotes()) writer.Write(n, today);
    // The fixed seed makes the scaled notes the same on every run.
    std::mt19937 rng(7786);
    // Scale 1 adds no random notes; scale 3 adds 20, for 30 in all. Passing 12 × scale as the
    // material count means every drawn code was inserted by Materials.
    for (int i = 0; i < 10 * (scale - 1); ++i) writer.Write(RandomNote(rng, i, 12 * scale), today);
    lastNote = writer.Notes();
    lastItem = writer.Items();
}

void Printers(sqlite3* db, const std::string& ports)
{
    struct Printer {
        const char* name;
        const char* file;
        const char* batch;
    };
    static const Printer kPrinters[] = {
        {"Zebra ZT230 - Expedição", "zebra-zt230-expedicao.prn", nullptr},
        {"Zebra GK420t - Almoxarifado", "zebra-gk420t-almoxarifado.prn", nullptr},
        {"Zebra ZT410 - Recebimento", "zebra-zt410-recebimento.prn", "REM fila compartilhada do recebimento"},
    };
    int id = 0;
    // Printer ids run 1 to 3 and each port is a file in `ports`. A printer without a batch command
    // gets a NULL COMANDO_LOTE.
    for (const Printer& p : kPrinters) {
        BridgeExecutor::Run(db, "INSERT INTO KORVA_MAT.IMPRESSORA (ID_IMPRESSORA, NOME, PORTA, COMANDO_LOTE) VALUES (:I, :N, :P, :C)",
                            {{"I", ++id}, {"N", p.name}, {"P", ports + "/" + p.file}, {"C", p.batch ? Variant(p.batch) : Variant()}});
    }
}

void Parameters(sqlite3* db, const std::string& ports)
{
    // The layout ids are the ones DemoLayouts::Fill inserts. Company 2 gets two rows, and company
    // 3 none.
    static const int kLayouts[][2] = {{1, 1}, {2, 4}, {2, 5}, {4, 2}, {5, 3}};  // company, layout
    for (const auto& l : kLayouts) {
        BridgeExecutor::Run(db,
                            "INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, ID_LAYOUT_ETQ_MATERIAL, "
                            "PORTA_IMPRESSAO_ETIQUETAS) VALUES (:C, :L, :P)",
                            {{"C", l[0]}, {"L", l[1]}, {"P", ports + "/etiquetas-empresa-" + std::to_string(l[0]) + ".prn"}});
    }
    static const char* kStations[][4] = {
        {"1", "ESTACAO-203", "1", "COM1"}, {"1", "ESTACAO-300", "2", "COM1"},      {"1", "ESTACAO-600", "3", "COM2"},
        {"1", "BALANCA-RECEBIMENTO", "2", "COM3"}, {"2", "ESTACAO-300", "2", "COM1"},
    };
    for (const auto& s : kStations) {
        BridgeExecutor::Run(db,
                            "INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA, "
                            "PORTA_BALANCA) VALUES (:C, :E, :R, :P)",
                            {{"C", std::stoi(s[0])}, {"E", s[1]}, {"R", s[2]}, {"P", s[3]}});
    }
}

// Returns how many files it stored.
int GrfPackages(sqlite3* db, bool largeFiles)
{
    for (const DemoGrf::Package& p : DemoGrf::Packages())
        BridgeExecutor::Run(db, "INSERT INTO KORVA_PCP.PACOTE_GRF (ID_PACOTE_GRF, DESCRICAO) VALUES (:I, :D)",
                            {{"I", p.id}, {"D", p.description}});
    // The files take a few megabytes: each is bound once, straight from its text.
    oracle_bridge::SqliteStatement insert(
        db, oracle_bridge::Translate("INSERT INTO KORVA_PCP.ARQUIVOS_GRF (ID_ARQUIVOS_GRF, ID_PACOTE_GRF, NOME_ARQUIVO, "
                                     "ARQUIVO) VALUES (:I, :P, :N, :A)")
                .statements.front());
    const std::vector<DemoGrf::File> files = DemoGrf::StoredFiles(largeFiles);
    for (const DemoGrf::File& f : files) {
        // The same prepared statement is reset and rebound for each file rather than prepared
        // again.
        sqlite3_reset(insert.Handle());
        insert.BindInt(1, f.id);
        insert.BindInt(2, f.package);
        insert.BindText(3, f.name);
        insert.BindText(4, f.text);
        insert.Run();
    }
    // The count is 9, or 11 with the large files, and it sets where SQ_ARQUIVOS_GRF restarts.
    return static_cast<int>(files.size());
}

// Each sequence continues after the keys the demo rows took.
void Sequences(sqlite3* db, int notes, int items, int grfFiles)
{
    // SQ_PACOTE_GRF restarts at 6 because the packages use ids 1 to 5. At scale 1 there are 10
    // notes and 18 items, so the note and item sequences restart at 11 and 19.
    const std::pair<const char*, int> kNext[] = {{"KORVA_PCP.SQ_PACOTE_GRF", 6}, {"KORVA_PCP.SQ_ARQUIVOS_GRF", grfFiles + 1},
                                                 {"KORVA_MAT.SQ_NOTA_ENTRADA", notes + 1}, {"KORVA_MAT.SQ_ITEM_ENTRADA", items + 1}};
    for (const auto& [name, next] : kNext) {
        // The start value is given when a sequence is created, so each one is dropped and created
        // again.
        BridgeExecutor::Run(db, std::string("DROP SEQUENCE ") + name);
        BridgeExecutor::Run(db, std::string("CREATE SEQUENCE ") + name + " START WITH " + std::to_string(next) + " NOCACHE");
    }
}

}  // namespace

void DemoData::Fill(sqlite3* db, const std::string& portsFolder, int scale, bool largeGrfFiles)
{
    // A scale below 1 would give no materials, and negative loop bounds for the random notes, so
    // it is refused before any row is written.
    if (scale < 1) throw EConvertError("The demo scale must be 1 or more");
    Companies(db);
    Suppliers(db);
    Materials(db, scale);
    int notes = 0, items = 0;
    Notes(db, scale, notes, items);
    Printers(db, portsFolder);
    DemoLayouts::Fill(db);
    Parameters(db, portsFolder);
    const int grfFiles = GrfPackages(db, largeGrfFiles);
    Sequences(db, notes, items, grfFiles);
}
