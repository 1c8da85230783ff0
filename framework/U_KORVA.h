#pragma once

#include "platform/core/TDateTime.h"
#include "platform/core/Variant.h"

#include <memory>
#include <string>

class TBitmap;
class TDataSet;

// The framework's free routines: short server queries on "Data_Base" and helpers the windows
// share. Each query routine builds its own query for the one call and frees it on every path;
// none keeps state between calls.

// A company's name with a to z in upper case (other characters unchanged); "<Todas>" for a
// code of zero or less, without a query; "" when no company matches or the name is null.
// A failing query raises the database error.
std::string RetornaNomeEmpresa(double codigoEmpresa);

// The current company's logo, a new bitmap the caller owns; none when the company has no logo
// or anything on the way fails (nothing is reported).
std::unique_ptr<TBitmap> RetornaLogotipoEmpresa();

// The session's current company code as a variant of the 32-bit integer type (null reads 0).
Variant RetornaEmpresaAtual();

// The next value of the sequence. The name is trimmed first; any failure raises a plain
// Exception "Sequence <name> não existe!" and drops the database's own message.
double RetornaProximaSequencia(const std::string& nomeSequencia);

// The database server's date and time, to the second.
TDateTime RetornaDataServidor();

// Whether the current record of the data set holds unsaved changes: false for none, a
// closed one or one without a current record; else true at the first field that is a blob
// with its modified flag set, or, in edit state, whose text differs from its old value's
// text, or, in insert state, that is not null.
bool DataSetModificado(const TDataSet* dataSet);

// Every occurrence of `procurar` (exact case) replaced by `substituir`, left to right; the
// replacement is never searched again; an empty `procurar` leaves the text unchanged.
std::string SubstituiTexto(const std::string& texto, const std::string& procurar, const std::string& substituir);

// A copy of `verdadeiro` when the condition reads as true, else of `falso`. A condition that
// cannot be read as a truth value raises the platform's conversion error.
Variant Iif(const Variant& condicao, const Variant& verdadeiro, const Variant& falso);
