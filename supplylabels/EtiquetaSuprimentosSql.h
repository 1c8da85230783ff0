#pragma once

#include "platform/core/TDateTime.h"
#include "platform/data/TFieldType.h"

#include <optional>
#include <string>
#include <vector>

// The statement texts of the supplies label module (the label window, the label layout engine
// and the module's server query routines), as lines of a query or as the SELECT handed to the
// search dialog. Pure functions: what the user typed never enters a text here; typed codes are
// bound as parameters by the window, and the few values written into a search text are
// integers or dates the window has already converted.
class EtiquetaSuprimentosSql {
public:
    // Which option boxes are ticked.
    struct Opcoes {
        bool dataEntrada = false;
        bool notaEntrada = false;
        bool material = false;
    };

    // What restricts the receipt-note search.
    struct FiltroNotaEntrada {
        bool porData = false;
        TDateTime dataInicial;
        TDateTime dataFinal;
        int empresa = 0;
        int notaEntrada = 0;  // 0: any number
    };

    // Queries held by the window.
    static std::vector<std::string> Impressora();
    static std::vector<std::string> Arquivos();
    static std::vector<std::string> Registro();
    static std::vector<std::string> Campo();

    // Older text layouts: the statement that lays out one record line of a layout's data.
    // One field of the line (a row of Q_Campo), with the type that the data's first opening
    // gave the column CONTEUDO names.
    struct CampoRegistro {
        std::string ordem;            // text of ORDEM; the field's column is "X" + ordem
        bool coluna = false;          // TIPO is "V" (exactly): CONTEUDO names a column
        TFieldType tipo = ftUnknown;  // the column's type; not read for a constant
        std::string conteudo;
        std::string formato;
        std::string tamanho;          // text of TAMANHO
    };
    // The field's expression, or nothing for a column of a type other than integer, float,
    // date-time or string. A constant and FORMATO go in only as string literals, a column
    // name only as a quoted identifier (inner quotes doubled), so no field reaches beyond its
    // own expression. In a fixed-width line (`fixo`) constants, dates and strings are padded
    // or cut to TAMANHO by RPAD; numbers take their width from the format model and always
    // have a decimal comma and a group point.
    static std::optional<std::string> ExpressaoCampo(const CampoRegistro& campo, bool fixo);
    // "SELECT " + each expression with " AS X" + ordem, joined by ", ", then "   FROM (" +
    // `dados` + ")"; "SELECT NULL LINHA FROM (" + `dados` + ")" when no field has one.
    static std::string LinhaRegistro(const std::vector<CampoRegistro>& campos, bool fixo, const std::string& dados);

    // Statements of one call.
    static std::vector<std::string> ValidaEmpresa();
    // The note of a typed number; the date and key conditions when asked for.
    static std::vector<std::string> NotaEntrada(bool porData, bool porChave);
    static std::vector<std::string> NotaEntradaPorChave();

    // SELECTs for the search dialog.
    static std::string PesquisaEmpresa();
    static std::string PesquisaNotaEntrada(const FiltroNotaEntrada& filtro);
    // The materials of a note's items when `daNota`, else every material.
    static std::string PesquisaMaterial(bool daNota, int seqNotaEntrada);

    // The run's materials with their quantities; no lines when no box is ticked.
    static std::vector<std::string> Material(const Opcoes& opcoes);

    // The label layout engine: the station's printer resolution (binds :codigo_empresa and
    // :estacao), the ZPL layout (binds :ID_LAYOUT_EXP) and the record of its use (binds
    // :id_layout_exp).
    static std::vector<std::string> ResolucaoImpressora();
    static std::vector<std::string> LayoutZPL();
    static std::vector<std::string> DataUtilizacaoLayout();

    // The one-value lookup of BuscaValor (binds :1). Table, columns and condition are the
    // caller's constants; an empty condition adds no line.
    static std::vector<std::string> BuscaValor(const std::string& tabela, const std::string& campoResultado,
                                               const std::string& campoChave, const std::string& condicao);
};
