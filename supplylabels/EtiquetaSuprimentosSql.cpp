/*
 * Builds the statement texts of the supplies label module, mostly as fixed lines and a few
 * assembled from flags and values. The window and the layout engine bind the named parameters
 * themselves; only the search texts have values written in, all integers or dates formatted here.
 * Arquivos, Registro and Campo form a chain: the layout's id selects its records in ORDEM order,
 * each record's id selects its fields in ORDEM order, and ExpressaoCampo and LinhaRegistro turn
 * those fields into the SELECT that yields one record line.
 */
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include "framework/SqlMarkers.h"
#include "platform/core/TextUtils.h"

std::vector<std::string> EtiquetaSuprimentosSql::Impressora()
{
    // The first row, with id 0 and the name 'Nenhuma', carries the company's label port from the
    // materials parameters and a null batch command. UNION ALL then appends every registered
    // printer, so the list has at least one row whenever the company has a parameter row.
    return {
        "select /*PRG#7786*/ 0 id_impressora, 'Nenhuma' nome, porta_impressao_etiquetas porta, null comando_lote "
        "FROM korva_mat.parametro_materiais WHERE codigo_empresa = korva.pkg_korva.get_empresa",
        "union all",
        "select id_impressora, nome, porta, comando_lote from korva_mat.impressora",
        " ",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::Arquivos()
{
    // Returns only the layout that the company's materials parameters name for material labels.
    // NOVO_LAYOUT = 1 is what LayoutZPL requires of a layout.
    return {
        "SELECT /*PRG#7786*/ L.ID_LAYOUT_EXP,",
        "       L.DESCRICAO,",
        "       L.PREFIXO,",
        "       L.EXTENSAO,",
        "       L.TIPO,",
        "       L.SQL,",
        "       L.ATIVO,",
        "   L.NOVO_LAYOUT",
        "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P,",
        "       KORVA_VEN.LAYOUT_EXP L",
        " WHERE P.ID_LAYOUT_ETQ_MATERIAL = L.ID_LAYOUT_EXP",
        "   AND P.CODIGO_EMPRESA         = :CODIGO_EMPRESA",
        "",
        "",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::Registro()
{
    return {
        "    SELECT /*PRG#7786*/ ID_LAYOUT_EXP_REGISTRO",
        "         , ID_LAYOUT_EXP",
        "         , ORDEM",
        "         , NOME",
        "         , REGISTRO",
        "         , FIXO",
        "      FROM KORVA_VEN.LAYOUT_EXP_REGISTRO",
        "     WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP",
        "     ORDER BY ORDEM",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::Campo()
{
    return {
        "    SELECT/*PRG#7786*/ ID_LAYOUT_EXP_CAMPO",
        "         , ID_LAYOUT_EXP_REGISTRO",
        "         , ORDEM",
        "         , TIPO",
        "         , FORMATO",
        "         , TAMANHO",
        "         , CONTEUDO",
        "         , NOME",
        "      FROM KORVA_VEN.LAYOUT_EXP_CAMPO",
        "     WHERE ID_LAYOUT_EXP_REGISTRO = :ID_LAYOUT_EXP_REGISTRO",
        "     ORDER BY ORDEM ",
    };
}

namespace {

std::string Literal(const std::string& texto)
{
    return "'" + sql_markers::EscapeLiteral(texto) + "'";
}

// TO_CHAR's third argument: decimal comma and group point, whatever the session's settings.
constexpr const char* kNumeroBrasileiro = "'NLS_NUMERIC_CHARACTERS='',.'''";

}  // namespace

std::optional<std::string> EtiquetaSuprimentosSql::ExpressaoCampo(const CampoRegistro& campo, bool fixo)
{
    // Only in a fixed-width line is the expression padded or cut to TAMANHO, which is spliced in
    // as the text of its number.
    auto ajustado = [&](const std::string& expressao) {
        return fixo ? "RPAD(" + expressao + ", " + campo.tamanho + ")" : expressao;
    };
    // A constant field is CONTEUDO itself as a string literal: with conteudo ABC, tamanho 10 and
    // fixo, the result is RPAD('ABC', 10).
    if (!campo.coluna)
        return ajustado(Literal(campo.conteudo));
    const std::string c = sql_markers::QuotedIdentifier(campo.conteudo);
    switch (campo.tipo) {
    case ftInteger:
    case ftFloat:
        // Numbers skip ajustado, because the format model sets their width. kNumeroBrasileiro
        // fixes the separators, so 1234.5 under format 9G990D00 shows 1.234,50 whatever the
        // session uses.
        return "TO_CHAR(" + c + ", " + Literal(campo.formato) + ", " + kNumeroBrasileiro + ")";
    case ftDateTime:
        return ajustado("TO_CHAR(" + c + ", " + Literal(campo.formato) + ")");
    case ftString:
        return ajustado(c);
    // Any other column type yields nothing, and LinhaRegistro leaves that field out.
    default:
        return std::nullopt;
    }
}

std::string EtiquetaSuprimentosSql::LinhaRegistro(const std::vector<CampoRegistro>& campos, bool fixo,
                                                  const std::string& dados)
{
    std::string lista;
    for (const CampoRegistro& campo : campos) {
        const std::optional<std::string> expressao = ExpressaoCampo(campo, fixo);
        if (!expressao)
            continue;
        // The first expression opens the SELECT and later ones follow a comma. Each alias keeps
        // its own ORDEM, so fields 1 and 3, with 2 skipped, give X1 and X3.
        lista += (lista.empty() ? "SELECT " : ", ") + *expressao + " AS X" + campo.ordem;
    }
    // With no usable field the statement still returns one row per data row, holding a single null
    // column LINHA.
    if (lista.empty())
        return "SELECT NULL LINHA FROM (" + dados + ")";
    return lista + "   FROM (" + dados + ")";
}

std::vector<std::string> EtiquetaSuprimentosSql::ValidaEmpresa()
{
    return {
        "SELECT /*PRG#7786*/ 1 FROM KORVA_FIS.EMPRESA",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::NotaEntrada(bool porData, bool porChave)
{
    // COUNT(1) OVER() repeats on every row how many notes matched, so the caller can tell one note
    // from several with the same number. EXISTS keeps out notes without items.
    std::vector<std::string> lines{
        "SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA,         ",
        "       N.NOTA_ENTRADA,                                 ",
        "       F.RAZAO_SOCIAL,                                 ",
        "       COUNT(1) OVER() NOTAS                           ",
        "  FROM KORVA_MAT.NOTA_ENTRADA N,                       ",
        "       KORVA_MAT.FORNECEDOR F                          ",
        " WHERE N.CODIGO_FORNECEDOR       = F.CODIGO_FORNECEDOR ",
        "   AND N.CODIGO_EMPRESA          = :CODIGO_EMPRESA     ",
        "   AND N.NOTA_ENTRADA            = :NOTA_ENTRADA       ",
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
        "N.SEQUENCIAL_NOTA_ENTRADA)",
    };
    // Optional conditions follow the fixed WHERE lines, each starting with AND.
    if (porData)
        lines.push_back(" AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
    if (porChave)
        lines.push_back(" AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    return lines;
}

std::vector<std::string> EtiquetaSuprimentosSql::NotaEntradaPorChave()
{
    return {
        "SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA, F.RAZAO_SOCIAL",
        "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F",
        " WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR",
        "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    };
}

std::string EtiquetaSuprimentosSql::PesquisaEmpresa()
{
    return "SELECT /*PRG#7786*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"   FROM KORVA_FIS.EMPRESA";
}

std::string EtiquetaSuprimentosSql::PesquisaNotaEntrada(const FiltroNotaEntrada& filtro)
{
    std::string text =
        "SELECT /*PRG#7786*/ N.NOTA_ENTRADA \"Nota Entrada\",\r\n"
        "       N.ESPECIE \"Espécie\",\r\n"
        "       N.SERIE \"Série\",\r\n"
        "       F.RAZAO_SOCIAL \"Razão Social\",\r\n"
        "       N.SEQUENCIAL_NOTA_ENTRADA \"Chave\"\r\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA N,\r\n"
        "       KORVA_MAT.FORNECEDOR F\r\n"
        " WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR\r\n"
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
    // Values are written into the text: the date range as quoted DateToStr texts only when
    // porData, the company always, and the note number only when above 0. Lines are joined by CR
    // LF.
    if (filtro.porData)
        text += "\r\n   AND N.DATA_ENTRADA BETWEEN '" + DateToStr(filtro.dataInicial) + "' AND '" +
                DateToStr(filtro.dataFinal) + "'";
    text += "\r\n   AND N.CODIGO_EMPRESA = " + IntToStr(filtro.empresa);
    if (filtro.notaEntrada > 0)
        text += "\r\n   AND N.NOTA_ENTRADA = " + IntToStr(filtro.notaEntrada);
    return text;
}

std::string EtiquetaSuprimentosSql::PesquisaMaterial(bool daNota, int seqNotaEntrada)
{
    // The materials come from the given note's items, one row per item, so a material on two items
    // is listed twice.
    if (daNota)
        return "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Material\"   FROM KORVA_MAT.ITEM_ENTRADA I, "
               "       KORVA_MAT.MATERIAL M  WHERE I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL    AND "
               "I.SEQUENCIAL_NOTA_ENTRADA = " +
               IntToStr(seqNotaEntrada);
    return "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Material\"  FROM KORVA_MAT.MATERIAL M";
}

std::vector<std::string> EtiquetaSuprimentosSql::Material(const Opcoes& opcoes)
{
    std::vector<std::string> lines;
    // TRUNC drops each item's fraction before SUM groups by material, and SUM(SUM(...)) OVER()
    // puts the total of all groups on every row. For example, items 2.7 and 3 of material 10 and
    // 1.5 of material 11 give 5 and 1, total 6.
    if (opcoes.dataEntrada || opcoes.notaEntrada) {
        lines.push_back(
            "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE,       "
            "SUM(SUM(TRUNC(I.QUANTIDADE))) OVER()  TOTAL_QUANTIDADE  FROM KORVA_MAT.NOTA_ENTRADA N,       "
            "KORVA_MAT.ITEM_ENTRADA I,       KORVA_MAT.MATERIAL M WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
            "I.SEQUENCIAL_NOTA_ENTRADA   AND I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL");
        lines.push_back("AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        if (opcoes.dataEntrada)
            lines.push_back("AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
        if (opcoes.notaEntrada)
            lines.push_back("AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
        if (opcoes.material)
            lines.push_back("AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL");
        // GROUP BY must stay last, after every optional condition.
        lines.push_back("GROUP BY M.CODIGO_MATERIAL");
    } else if (opcoes.material) {
        // With only a material chosen there is one row, with quantity 0 and total 1.
        lines.push_back(
            "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       0 QUANTIDADE,       1 TOTAL_QUANTIDADE  FROM "
            "KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");
    }
    return lines;
}

std::vector<std::string> EtiquetaSuprimentosSql::ResolucaoImpressora()
{
    return {
        " select B.RESOLUCAO_IMPRESSORA_ZEBRA ",
        "   from korva_pcp.parametro_balanca b ",
        "  where b.codigo_empresa = :codigo_empresa ",
        "    and b.estacao = :estacao ",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::LayoutZPL()
{
    return {
        "SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi ",
        "  FROM KORVA_VEN.LAYOUT_EXP L ",
        " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ",
        "   AND L.NOVO_LAYOUT = 1 ",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::DataUtilizacaoLayout()
{
    return {
        " begin ",
        "   korva_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); ",
        " end; ",
    };
}

std::vector<std::string> EtiquetaSuprimentosSql::BuscaValor(const std::string& tabela, const std::string& campoResultado,
                                                            const std::string& campoChave, const std::string& condicao)
{
    // The key is bound positionally as :1. The condition is wrapped in parentheses so that an OR
    // inside it cannot widen the key match.
    std::vector<std::string> lines{"SELECT " + campoResultado + " FROM " + tabela + " WHERE " + campoChave + " = :1"};
    if (!condicao.empty())
        lines.push_back("AND (" + condicao + ")");
    return lines;
}
