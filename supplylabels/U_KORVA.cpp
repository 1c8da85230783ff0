/*
 * Names the workstation, records a layout's use and fetches one value by key, each step running a
 * statement built by EtiquetaSuprimentosSql.
 */
#include "supplylabels/U_KORVA.h"

#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
#include "platform/os/ComputerName.h"
#include "platform/os/Environment.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include <cstdint>

namespace {

// Reasons to take the computer name in place of the session's client name.
bool UnusableClientName(const std::string& value)
{
    const std::string trimmed = Trim(value);
    // Emptiness, the two fixed names and the length in characters are judged on the trimmed value.
    // The '?' and byte-sequence checks look at the untrimmed value.
    return trimmed.empty() || trimmed == "Console" || trimmed == "MS Sans Serif" || Utf8Length(trimmed) < 4 ||
           value.find('?') != std::string::npos || value.find("\xC3\xBF") != std::string::npos;
}

std::string ReadComputerName()
{
    char buffer[16] = {};
    std::uint32_t size = sizeof buffer;
    // size starts as the buffer's capacity, and on success holds the length written, which sizes
    // the result. A failed call gives empty text.
    if (!GetComputerName(buffer, &size)) return {};
    return std::string(buffer, size);
}

}  // namespace

std::string RetornaNomeEstacao()
{
    std::string name = GetEnvironmentVariable("ClientName");
    if (UnusableClientName(name)) name = ReadComputerName();
    return UpperCase(name);
}

void AtualizaDataUtilizacaoLayout(const std::string& NomeBanco, double IdLayout)
{
    TQuery query(NomeBanco);
    query.SQL().Assign(EtiquetaSuprimentosSql::DataUtilizacaoLayout());
    query.ParamByName("id_layout_exp").SetAsFloat(IdLayout);
    query.ExecSQL();
}

Variant BuscaValor(const std::string& Tabela, const std::string& CampoResultado, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave)
{
    TQuery query("Data_Base");
    query.SQL().Assign(EtiquetaSuprimentosSql::BuscaValor(Tabela, CampoResultado, CampoChave, Condicao));
    // The key is bound as text whatever its Variant type. An empty result gives a Null Variant;
    // otherwise the first column of the first row is returned.
    query.ParamByName("1").SetAsString(ValorChave.AsString());
    query.Open();
    if (query.IsEmpty()) return Variant();
    return query.Fields(0).Value();
}
