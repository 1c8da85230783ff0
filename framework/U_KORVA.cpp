/*
 * Each database routine here builds a local TQuery on the "Data_Base" connection, assigns a
 * statement from FrameworkSql, opens it and reads one named field of the first row. No object
 * outlives its call. DataSetModificado checks the current record field by field through
 * FieldModified, stopping at the first changed one. SubstituiTexto and Iif work only on their
 * arguments.
 */
#include "framework/U_KORVA.h"

#include "framework/FrameworkSql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/image/TBitmap.h"

namespace {

constexpr const char* kDatabase = "Data_Base";

// Blobs are judged by their own modified flag. Other fields are judged by the data set's state. In
// edit, the current text is compared with the old value's text, so a value changed and then
// changed back counts as unmodified. In insert, any non-null value counts. Browse and every other
// state report nothing.
bool FieldModified(const TDataSet& dataSet, const TField& field)
{
    if (field.IsBlob())
        return field.Modified();
    switch (dataSet.State()) {
    case dsEdit: return field.AsString() != field.OldValue().AsString();
    case dsInsert: return !field.IsNull();
    default: return false;
    }
}

}  // namespace

std::string RetornaNomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return "<Todas>";
    TQuery query(kDatabase);
    query.SQL().Assign(FrameworkSql::NomeEmpresa());
    query.ParamByName("empresa").SetAsFloat(codigoEmpresa);
    query.Open();
    return UpperCase(query.FieldByName("NOME").AsString());
}

std::unique_ptr<TBitmap> RetornaLogotipoEmpresa()
{
    try {
        TQuery query(kDatabase);
        query.SQL().Assign(FrameworkSql::LogotipoEmpresa());
        query.Open();
        const TField& logo = query.FieldByName("LOGOTIPO");
        // Both an empty result and a null logo mean no logo. The catch below also turns a failed
        // query, or anything thrown while loading the bytes, into nullptr.
        if (query.IsEmpty() || logo.IsNull())
            return nullptr;
        const Bytes bytes = logo.AsBytes();
        if (bytes.empty())
            return nullptr;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromBytes(bytes);
        return bitmap;
    } catch (...) {
        return nullptr;
    }
}

Variant RetornaEmpresaAtual()
{
    TQuery query(kDatabase);
    query.SQL().Assign(FrameworkSql::EmpresaAtual());
    query.Open();
    return Variant(query.FieldByName("EMPRESA").AsInteger());
}

double RetornaProximaSequencia(const std::string& nomeSequencia)
{
    // Trimming first means " SEQ " and "SEQ" give the same statement and the same error text.
    const std::string nome = Trim(nomeSequencia);
    try {
        TQuery query(kDatabase);
        query.SQL().Assign(FrameworkSql::ProximaSequencia(nome));
        query.Open();
        return query.FieldByName("SEQUENCIAL").AsFloat();
    } catch (...) {
        throw Exception("Sequence " + nome + " não existe!");
    }
}

TDateTime RetornaDataServidor()
{
    TQuery query(kDatabase);
    query.SQL().Assign(FrameworkSql::DataServidor());
    query.Open();
    return query.FieldByName("Data").AsDateTime();
}

bool DataSetModificado(const TDataSet* dataSet)
{
    if (dataSet == nullptr || !dataSet->Active() || dataSet->CurrentRow() < 0)
        return false;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        if (FieldModified(*dataSet, dataSet->Fields(i)))
            return true;
    }
    return false;
}

std::string SubstituiTexto(const std::string& texto, const std::string& procurar, const std::string& substituir)
{
    // Without this guard an empty pattern would match at every position, and inicio would never
    // advance, so the loop would never end.
    if (procurar.empty())
        return texto;
    std::string resultado;
    size_t inicio = 0;
    // The search resumes after each match. For example, "aXbXc" with X→XX appends "a"+"XX" (inicio
    // 2), then "b"+"XX" (inicio 4), then the tail "c", giving "aXXbXXc". Likewise "aaa" with
    // pattern "aa" is replaced once.
    for (size_t achado = texto.find(procurar); achado != std::string::npos; achado = texto.find(procurar, inicio)) {
        resultado.append(texto, inicio, achado - inicio);
        resultado += substituir;
        inicio = achado + procurar.size();
    }
    resultado.append(texto, inicio, std::string::npos);
    return resultado;
}

Variant Iif(const Variant& condicao, const Variant& verdadeiro, const Variant& falso)
{
    return condicao.AsBoolean() ? verdadeiro : falso;
}
