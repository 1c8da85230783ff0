#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TFieldType.h"

#include <memory>
#include <string>
#include <vector>

class TextDevices;

// The value of one parameter of a layout's SQL.
struct TParametrosEtiqueta {
    std::string nome;               // the parameter's name
    Variant valor;                  // its value, or Null
    TFieldType tipoDados = ftUnknown;  // the type it is bound with
};

using PParametrosEtiqueta = TParametrosEtiqueta*;

// An ordered list of parameter values that owns its entries: they are freed with the list.
class TParametrosEtiquetaList {
public:
    TParametrosEtiquetaList() = default;
    // Destroy: frees every entry, then the list.
    ~TParametrosEtiquetaList();
    TParametrosEtiquetaList(const TParametrosEtiquetaList&) = delete;
    TParametrosEtiquetaList& operator=(const TParametrosEtiquetaList&) = delete;

    // Appends the entry, which the list owns from now on (also when appending fails), and
    // returns its position from 0.
    int Add(PParametrosEtiqueta Value);
    int Add(std::unique_ptr<TParametrosEtiqueta> Value);

    int Count() const { return static_cast<int>(items_.size()); }
    // The entry at a position from 0; EListError outside 0 to Count() - 1.
    PParametrosEtiqueta Get(int Index) const;
    PParametrosEtiqueta Items(int Index) const { return Get(Index); }
    PParametrosEtiqueta operator[](int Index) const { return Get(Index); }

    // The first entry whose name equals `ParamName` when both are upper-cased in every letter
    // (accented ones included); null when none does.
    PParametrosEtiqueta GetParam(const std::string& ParamName) const;
    PParametrosEtiqueta Params(const std::string& ParamName) const { return GetParam(ParamName); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

// Prints the ZPL layout `IdLayout` of KORVA_VEN.LAYOUT_EXP on the database "Data_Base": one
// label per row of the layout's SQL (or of `ComandoSQL` when that is not empty), run with the
// values of `Parametros`, its template chosen by `Resolucao` ("1" 203 dpi, "2" 300 dpi, "3"
// 600 dpi; empty: the resolution configured for the session's company and this station, 203
// dpi without one) and filled from the row, sent to `Porta` through EnviaDadosImpressora;
// the layout's use is recorded after each label. Returns true once every row is sent; every
// failure raises. A failure at a row leaves the earlier labels sent with their use recorded,
// and records nothing for that row. `Parametros` is only read.
bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Parametros, const std::string& Porta,
                        const std::string& ComandoSQL, const std::string& Resolucao, double IdLayout);
// The same, sending the labels through `devices`.
bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList& Parametros, const std::string& Porta,
                        const std::string& ComandoSQL, const std::string& Resolucao, double IdLayout,
                        TextDevices& devices);

// Writes one label text to a printer. "TSPRN" (exactly) is the default printer: one print job,
// the text in Windows-1252 followed by LF. Any other `Porta` is a port or file name, opened
// afresh (created or truncated) and given the text's UTF-8 bytes followed by CR LF. A text
// of blanks opens nothing. Each failing step raises Exception with its own message (assign,
// open, write, close); the output is closed whenever it was opened, and a failing close
// outranks a failed write.
void EnviaDadosImpressora(const std::string& Texto, const std::string& Porta);
// The same, on `devices`.
void EnviaDadosImpressora(const std::string& Texto, const std::string& Porta, TextDevices& devices);

// The machine's ports, files and default printer, shared by every call of the library.
TextDevices& DispositivosImpressao();
