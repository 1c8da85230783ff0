#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDatabase.h"

#include <memory>
#include <string>
#include <vector>

// A new KORVA database (schema and routines, no demo rows) in a temporary folder, with
// companies 1 and 2 and a table of label items (KORVA.ITEM_ETIQUETA: CODIGO_MATERIAL, SEQ,
// NOME, PESO, VALIDADE, HEX, LOTE) for layout SQL to read. The TDatabase "Data_Base" opens it
// with a connection of its own, whose session company is 1. The folder goes with the object.
class LabelDatabase {
public:
    LabelDatabase();
    ~LabelDatabase();
    LabelDatabase(const LabelDatabase&) = delete;
    LabelDatabase& operator=(const LabelDatabase&) = delete;

    TDatabase& Database() { return *database_; }
    const std::string& Folder() const { return folder_; }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    // Oracle statements run through the bridge on a connection of the test's own.
    void Script(const std::string& oracleScript) const;
    void Run(const std::string& oracleSql, const std::vector<std::pair<std::string, Variant>>& params = {}) const;
    Variant Value(const std::string& oracleSql) const;

    // A ZPL layout (NOVO_LAYOUT 1 unless told otherwise).
    void AddLayout(double id, const std::string& sql, const std::string& zpl203, const std::string& zpl300 = {},
                   const std::string& zpl600 = {}, int novoLayout = 1) const;
    // The resolution code of a company and station, stored as text.
    void SetResolution(int empresa, const std::string& estacao, const std::string& codigo) const;
    void AddItem(int codigoMaterial, int seq, const std::string& nome, const Variant& peso = Variant(),
                 const Variant& validade = Variant(), const std::string& hex = {}) const;

    // How many uses the layout package recorded for a layout.
    int UsesOf(double idLayout) const;

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<TDatabase> database_;
};
