/*
 * Prints ZPL labels from a stored layout. ImprimeEtiquetaZPL first resolves the resolution code,
 * then loads the layout's SQL and the template for that resolution, and may replace the SQL with
 * the caller's own. Next it checks and binds every SQL parameter from the caller's list, so a
 * missing parameter fails before the query is opened. ImprimeLinhas then turns each result row
 * into one label: it fills the template's placeholders from the row's columns, sends the text
 * through EnviaDadosImpressora and records the layout's use. TParametrosEtiquetaList owns its
 * entries and finds them by upper-cased name.
 */
#include "supplylabels/U_EtiquetaZPL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/print/SystemTextDevices.h"
#include "platform/print/TextOutput.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"
#include "supplylabels/LabelPlaceholders.h"
#include "supplylabels/U_KORVA.h"

#include <exception>

namespace {

constexpr const char* kBancoLayout = "Data_Base";

// The resolution code of the station's Zebra printer: "1" when none is configured.
std::string CodigoResolucao(const std::string& Resolucao)
{
    // A non-empty code is returned as given, without checking that it is "1", "2" or "3". Only an
    // empty code queries the configuration, keyed by the session's company and RetornaNomeEstacao.
    if (!Resolucao.empty()) return Resolucao;
    TQuery query(kBancoLayout);
    query.SQL().Assign(EtiquetaSuprimentosSql::ResolucaoImpressora());
    query.ParamByName("codigo_empresa").SetAsInteger(RetornaEmpresaAtual().AsInteger());
    query.ParamByName("estacao").SetAsString(RetornaNomeEstacao());
    query.Open();
    // When there is no configuration row for this company and station, the code falls back to "1",
    // which selects the 203 dpi template.
    if (query.IsEmpty()) return "1";
    return query.FieldByName("RESOLUCAO_IMPRESSORA_ZEBRA").AsString();
}

// Holds what CarregaLayout yields: the layout's SQL, which the caller may later replace, and the
// template text for the chosen resolution.
struct LayoutZPL {
    std::string sql;
    std::string modelo;  // the template of the resolution; empty for an unknown code
};

// Rejects a layout whose template column for the chosen resolution is blank after trimming. The
// message names that resolution so the user knows which column to fill.
void ConfereModelo(const TQuery& query, const char* coluna, const char* resolucao, const std::string& id)
{
    if (Trim(query.FieldByName(coluna).AsString()).empty()) {
        throw Exception(std::string("O campo Código ZPL ") + resolucao + " do Layout Etiqueta (" + id +
                        ") está vazio. Por favor verifique.");
    }
}

// The checks run in this order: layout not found, then blank SQL, then blank template. The
// caller's ComandoSQL is only applied after this returns, so a layout with blank stored SQL fails
// even when a replacement SQL is supplied.
LayoutZPL CarregaLayout(const std::string& codigo, double IdLayout, const std::string& id)
{
    TQuery query(kBancoLayout);
    query.SQL().Assign(EtiquetaSuprimentosSql::LayoutZPL());
    query.ParamByName("ID_LAYOUT_EXP").SetAsFloat(IdLayout);
    query.Open();
    if (query.IsEmpty()) throw Exception("Layout Etiqueta (" + id + ") não localizado. Por favor verifique.");

    LayoutZPL layout;
    layout.sql = query.FieldByName("SQL").AsString();
    if (Trim(layout.sql).empty()) {
        throw Exception("O campo Comando SQL do Layout Etiqueta (" + id + ") está vazio. Por favor verifique.");
    }
    // Only the codes "1", "2" and "3" pick a column. Any other code leaves coluna null, so no
    // template is checked or read and modelo stays empty.
    const char* coluna = nullptr;
    if (codigo == "1") {
        coluna = "LAYOUT_ETIQUETA";
        ConfereModelo(query, coluna, "203 dpi", id);
    } else if (codigo == "2") {
        coluna = "LAYOUT_ETIQUETA_300dpi";
        ConfereModelo(query, coluna, "300 dpi", id);
    } else if (codigo == "3") {
        coluna = "LAYOUT_ETIQUETA_600dpi";
        ConfereModelo(query, coluna, "600 dpi", id);
    }
    if (coluna != nullptr) layout.modelo = query.FieldByName(coluna).AsString();
    return layout;
}

// Every parameter of the SQL must have an entry whose name matches apart from the case of a
// to z; nothing is bound before all of them are known to.
void ConfereParametros(const TParams& params, const TParametrosEtiquetaList& lista, const std::string& id)
{
    for (int i = 0; i < params.Count(); ++i) {
        const std::string& nome = params[i].Name();
        const PParametrosEtiqueta entrada = lista.GetParam(nome);
        // GetParam finds the entry by upper-casing both names. The entry must then also pass
        // SameText against the SQL's name, so both comparisons have to agree before the parameter
        // is accepted.
        if (entrada == nullptr || !SameText(entrada->nome, nome)) {
            throw Exception("Parâmetro (" + nome + ") informado no SQL do Layout de Etiqueta (" + id +
                            ") não previsto na Rotina de Impressão");
        }
    }
}

// Must run after ConfereParametros, because the lookup result is dereferenced without a null
// check. The data type is set before the value so the value is bound with the entry's type. Any
// std::exception from either step becomes one message naming the parameter, its value and its type
// as an integer.
void AtribuiParametros(TParams& params, const TParametrosEtiquetaList& lista)
{
    for (int i = 0; i < params.Count(); ++i) {
        TParam& param = params[i];
        const TParametrosEtiqueta& entrada = *lista.GetParam(param.Name());
        try {
            param.SetDataType(entrada.tipoDados);
            param.SetValue(entrada.valor);
        } catch (const std::exception&) {
            throw Exception("Atenção Problemas no parâmetro " + param.Name() + " com valor " + entrada.valor.AsString() +
                            " e tipo de dados " + std::to_string(static_cast<int>(entrada.tipoDados)));
        }
    }
}

// One label per row: the template filled column by column, sent, then its use recorded.
void ImprimeLinhas(TQuery& dados, const std::string& modelo, const std::string& Porta, double IdLayout,
                   TextDevices& devices)
{
    // Opening the query runs the SQL with the parameters already bound. Each pass of the loop
    // restarts from the untouched template, so one row's values never carry into the next label.
    dados.Open();
    std::string texto;
    while (!dados.Eof()) {
        texto = modelo;
        for (int i = 0; i < dados.FieldCount(); ++i) {
            const TField& campo = dados.Fields(i);
            // Every column of the current row is offered to the template under its field name.
            FillColumnPlaceholders(texto, campo.FieldName(), campo.AsString());
        }
        EnviaDadosImpressora(texto, Porta, devices);
        // The use is recorded only after the send returns. A row whose send raises therefore
        // records nothing, while the rows before it stay sent and recorded.
        AtualizaDataUtilizacaoLayout(kBancoLayout, IdLayout);
        dados.Next();
    }
}

}  // namespace

TParametrosEtiquetaList::~TParametrosEtiquetaList() = default;

// The raw pointer is wrapped before appending, so the entry is freed with the unique_ptr even if
// the append throws.
int TParametrosEtiquetaList::Add(PParametrosEtiqueta Value)
{
    return Add(std::unique_ptr<TParametrosEtiqueta>(Value));
}

int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> Value)
{
    items_.push_back(std::move(Value));
    // The new entry is last, so its index is the count minus one; the first Add returns 0.
    return Count() - 1;
}

PParametrosEtiqueta TParametrosEtiquetaList::Get(int Index) const
{
    // Any index below 0 or at or past Count() raises EListError, with the index in the message.
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return items_[static_cast<size_t>(Index)].get();
}

PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const std::string& ParamName) const
{
    // The wanted name is upper-cased once, and each stored name at every comparison. Null entries
    // are skipped, and with duplicate names the first in list order wins.
    const std::string procurado = AnsiUpperCase(ParamName);
    for (const auto& item : items_) {
        if (item != nullptr && AnsiUpperCase(item->nome) == procurado) return item.get();
    }
    return nullptr;
}

bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Parametros, const std::string& Porta,
                        const std::string& ComandoSQL, const std::string& Resolucao, double IdLayout)
{
    // Uses the process-wide devices from DispositivosImpressao.
    return ImprimeEtiquetaZPL(Parametros, Porta, ComandoSQL, Resolucao, IdLayout, DispositivosImpressao());
}

bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Parametros, const std::string& Porta,
                        const std::string& ComandoSQL, const std::string& Resolucao, double IdLayout,
                        TextDevices& devices)
{
    // The layout id as text, used only in error messages.
    const std::string id = FloatToStr(IdLayout);
    const std::string codigo = CodigoResolucao(Resolucao);
    LayoutZPL layout = CarregaLayout(codigo, IdLayout, id);
    // A non-empty ComandoSQL replaces the layout's SQL only after the layout has been loaded and
    // checked. The template therefore still comes from the stored layout.
    if (!ComandoSQL.empty()) layout.sql = ComandoSQL;

    TQuery dados(kBancoLayout);
    // Params() is read only after the text is set. Both the check and the binding come before the
    // query is opened in ImprimeLinhas.
    dados.SQL().SetText(layout.sql);
    ConfereParametros(dados.Params(), Parametros, id);
    AtribuiParametros(dados.Params(), Parametros);
    ImprimeLinhas(dados, layout.modelo, Porta, IdLayout, devices);
    // This return is reached only after every row has been sent; every failure leaves by an
    // exception instead.
    return true;
}

void EnviaDadosImpressora(const std::string& Texto, const std::string& Porta)
{
    EnviaDadosImpressora(Texto, Porta, DispositivosImpressao());
}

void EnviaDadosImpressora(const std::string& Texto, const std::string& Porta, TextDevices& devices)
{
    // Blank text returns before any output is assigned, so no port or file is opened or truncated.
    if (Trim(Texto).empty()) return;
    std::unique_ptr<TextOutput> saida;
    try {
        // Only the exact text "TSPRN" selects the default printer. Any other Porta is opened as a
        // port or file name with UTF-8 encoding.
        saida = Porta == "TSPRN" ? devices.AssignPrinter() : devices.AssignFile(Porta, TextEncoding::Utf8);
    } catch (const std::exception&) {
        throw Exception("Problemas ao abrir conexão com a porta " + Porta + " da impressora !");
    }
    try {
        saida->Open();
    } catch (const std::exception&) {
        throw Exception("Problemas ao abrir a porta " + Porta + " da impressora !");
    }
    // A failed write is remembered rather than thrown, so Close still runs. If Close also fails,
    // its message is the one raised; otherwise the write failure is raised after closing.
    bool escritaFalhou = false;
    try {
        saida->WriteLine(Texto);
    } catch (const std::exception&) {
        escritaFalhou = true;
    }
    try {
        saida->Close();
    } catch (const std::exception&) {
        throw Exception("Problemas ao fechar a conexão com a impressora !");
    }
    if (escritaFalhou) throw Exception("Problemas ao enviar dados para a impressora !");
}

TextDevices& DispositivosImpressao()
{
    // A function-local static: it is built on the first call and shared by every later caller.
    static SystemTextDevices devices;
    return devices;
}
