/*
 * Inserts the demo label layouts. Layout writes one LAYOUT_EXP row. When `zpl` is 1 it also fills
 * the three template columns from LabelTemplate at 8, 12 and 24 dots a millimetre; otherwise those
 * columns are NULL and the type is text. Record writes one record row and then its fields, taking
 * each field key from the record key. Fill adds the ZPL layouts 1 to 3, and OlderLayouts adds 4
 * and 5 with their records.
 */
#include "database/DemoLayouts.h"

#include "platform/data/sqlite/BridgeExecutor.h"

#include <string>

using oracle_bridge::BridgeExecutor;

namespace {

// The query takes one bound :CODIGO_MATERIAL. Its column names and aliases are the names the
// <<...>> placeholders in LabelTemplate and the "V" fields in OlderLayouts refer to.
const char* kLabelSql =
    "SELECT M.CODIGO_MATERIAL,\r\n"
    "       M.NOME,\r\n"
    "       M.UNIDADE,\r\n"
    "       M.CODIGO_BARRAS,\r\n"
    "       (SELECT E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E\r\n"
    "         WHERE E.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA) EMPRESA,\r\n"
    "       TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI') EMISSAO\r\n"
    "  FROM KORVA_MAT.MATERIAL M\r\n"
    " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL";

// A 100 by 50 mm label at `dotsPerMm` (8, 12 or 24): the same layout scaled.
std::string LabelTemplate(int dotsPerMm)
{
    // Converts tenths of a millimetre to dots with integer division. At 8 dots a millimetre,
    // d(1000) is 800 and d(45) is 36; at 12, d(45) is 45 × 12 / 10 = 54.
    auto d = [dotsPerMm](int mmTenths) { return std::to_string(mmTenths * dotsPerMm / 10); };
    return "^XA\r\n^CI28\r\n^PW" + d(1000) + "\r\n^LL" + d(500) + "\r\n" +
           "^FO" + d(40) + "," + d(30) + "^A0N," + d(45) + "," + d(45) + "^FD<<NOME>>^FS\r\n" +
           "^FO" + d(40) + "," + d(90) + "^A0N," + d(32) + "," + d(32) + "^FDCód. <<CODIGO_MATERIAL>>  Unid. <<UNIDADE>>^FS\r\n" +
           "^FO" + d(40) + "," + d(140) + "^BY" + std::to_string(dotsPerMm / 4) + "^BCN," + d(150) +
           ",Y,N,N^FD<<CODIGO_BARRAS>>^FS\r\n" +
           "^FO" + d(40) + "," + d(360) + "^A0N," + d(28) + "," + d(28) + "^FD<<EMPRESA>>^FS\r\n" +
           "^FO" + d(40) + "," + d(410) + "^A0N," + d(28) + "," + d(28) + "^FDRecebido em <<EMISSAO>>^FS\r\n" +
           "^XZ";
}

void Layout(sqlite3* db, int id, const char* description, const char* sql, int active, int zpl)
{
    // Only `zpl` equal to exactly 1 gives a ZPL layout with templates; any other value gives a
    // text layout with NULL templates.
    const bool templates = zpl == 1;
    BridgeExecutor::Run(db,
                        "INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, PREFIXO, EXTENSAO, TIPO, SQL, ATIVO, "
                        "NOVO_LAYOUT, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300DPI, LAYOUT_ETIQUETA_600DPI) VALUES (:ID, :D, "
                        ":P, :E, :T, :S, :A, :N, :Z1, :Z2, :Z3)",
                        {{"ID", id}, {"D", description}, {"P", "ETQ"}, {"E", templates ? "zpl" : "txt"},
                         {"T", templates ? "ZPL" : "TEXTO"}, {"S", sql ? Variant(sql) : Variant()}, {"A", active},
                         {"N", zpl}, {"Z1", templates ? Variant(LabelTemplate(8)) : Variant()},
                         {"Z2", templates ? Variant(LabelTemplate(12)) : Variant()},
                         {"Z3", templates ? Variant(LabelTemplate(24)) : Variant()}});
}

struct Field {
    const char* tipo;  // "V" column, "C" constant
    const char* formato;
    int tamanho;  // 0: none
    const char* conteudo;
};

// Record names are "LINHA <order>" and field names "CAMPO <ordem>", with ordem counting from 1.
void Record(sqlite3* db, int layout, int id, int order, const char* registro, int fixo, std::initializer_list<Field> fields)
{
    BridgeExecutor::Run(db,
                        "INSERT INTO KORVA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, NOME, "
                        "REGISTRO, FIXO) VALUES (:ID, :L, :O, :N, :R, :F)",
                        {{"ID", id}, {"L", layout}, {"O", order}, {"N", "LINHA " + std::to_string(order)},
                         {"R", registro}, {"F", fixo}});
    int ordem = 0;
    for (const Field& f : fields) {
        ++ordem;
        BridgeExecutor::Run(db,
                            "INSERT INTO KORVA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, TIPO, "
                            "FORMATO, TAMANHO, CONTEUDO, NOME) VALUES (:ID, :R, :O, :T, :F, :S, :C, :N)",
                            {{"ID", id * 100 + ordem}, {"R", id}, {"O", ordem}, {"T", f.tipo},
                             {"F", f.formato ? Variant(f.formato) : Variant()},
                             {"S", f.tamanho ? Variant(f.tamanho) : Variant()}, {"C", f.conteudo},
                             {"N", "CAMPO " + std::to_string(ordem)}});
    }
}

void OlderLayouts(sqlite3* db)
{
    // Layout 4 is a text layout (zpl 0) with records 41 to 44, one constant or column per field.
    Layout(db, 4, "Etiqueta EPL - impressoras antigas", kLabelSql, 1, 0);
    Record(db, 4, 41, 1, "N", 0, {{"C", nullptr, 0, "N"}});
    Record(db, 4, 42, 2, "N", 0, {{"C", nullptr, 0, "A30,20,0,4,1,1,N,\""}, {"V", nullptr, 0, "NOME"}, {"C", nullptr, 0, "\""}});
    Record(db, 4, 43, 3, "N", 0,
           {{"C", nullptr, 0, "B30,80,0,E30,2,4,90,B,\""}, {"V", nullptr, 0, "CODIGO_BARRAS"}, {"C", nullptr, 0, "\""}});
    Record(db, 4, 44, 4, "N", 0, {{"C", nullptr, 0, "P1"}});

    Layout(db, 5, "Etiqueta texto de largura fixa",
           "SELECT M.CODIGO_MATERIAL, M.NOME, M.UNIDADE, M.PRECO_MEDIO, SYSDATE DATA\r\n"
           "  FROM KORVA_MAT.MATERIAL M\r\n WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
           1, 0);
    // Record 51 is the one row given fixo 1, and every field in it has a format or size: 4, 1, 30
    // and 10, with the material code formatted as 000000.
    Record(db, 5, 51, 1, "N", 1,
           {{"C", nullptr, 4, "MAT"}, {"V", "000000", 0, "CODIGO_MATERIAL"}, {"C", nullptr, 1, " "},
            {"V", nullptr, 30, "NOME"}, {"V", "DD/MM/YYYY", 10, "DATA"}});
    Record(db, 5, 52, 2, "S", 0,
           {{"C", nullptr, 0, "PRECO MEDIO: "}, {"V", "FM9G999G990D00", 0, "PRECO_MEDIO"}, {"C", nullptr, 0, " / "},
            {"V", nullptr, 0, "UNIDADE"}});
}

}  // namespace

void DemoLayouts::Fill(sqlite3* db)
{
    // Layout 2 differs from 1 only in being inactive (ATIVO 0), and layout 3 in having a NULL SQL.
    Layout(db, 1, "Etiqueta de suprimentos ZPL", kLabelSql, 1, 1);
    Layout(db, 2, "Etiqueta de suprimentos ZPL (desativada)", kLabelSql, 0, 1);
    Layout(db, 3, "Etiqueta ZPL sem comando SQL", nullptr, 1, 1);
    OlderLayouts(db);
}
