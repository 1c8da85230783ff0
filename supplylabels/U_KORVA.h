#pragma once

#include "framework/U_KORVA.h"
#include "platform/core/Variant.h"
#include "supplylabels/HexParaTexto.h"

#include <string>
#include <string_view>

// The server query unit as modsupr builds it: the framework's common routines and these.

// The name of this workstation: the environment variable "ClientName" as it stands, unless
// that value, trimmed, is empty, "Console" or "MS Sans Serif" or shorter than 4 characters,
// or the value holds '?' or 'ÿ'; then the computer name (the empty text when it cannot be
// read). Letters a to z come back in upper case.
std::string RetornaNomeEstacao();

// Records the use of the layout `IdLayout` through korva_ven.pkg_layout_exp on the database
// named `NomeBanco`. Database failures reach the caller unchanged.
void AtualizaDataUtilizacaoLayout(const std::string& NomeBanco, double IdLayout);

// One value of one row: the column `CampoResultado` of the first row of `Tabela` whose
// `CampoChave` equals `ValorChave`, bound as text (Null binds the empty text, which matches no
// row), and, when `Condicao` is not empty, that also meets it; Null when no row does. The
// table, the columns and the condition are the caller's own constants: only the key value
// comes from outside, and it is always bound, never written into the statement. Runs on
// "Data_Base"; a failing statement raises the database error.
Variant BuscaValor(const std::string& Tabela, const std::string& CampoResultado, const std::string& CampoChave,
                   const std::string& Condicao, const Variant& ValorChave);
