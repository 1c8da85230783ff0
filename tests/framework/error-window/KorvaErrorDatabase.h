#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDatabase.h"

#include <memory>
#include <string>

struct sqlite3;

// A KORVA database file in a temporary folder with what the error window talks to, and the
// library's connection "Data_Base" on it (a connection of its own, logged on as a test user).
//
// - KORVA.PKG_ERRO.MENSAGEM_ERRO(P_MENSAGEM): the text of the first row of KORVA.ERRO_TEXTO
//   whose CODIGO the message holds, else "Erro não catalogado: " and the message.
// - KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA copies the rows of
//   KORVA_FIS.INCONSISTENCIA_PENDENTE (what the posting "found") into
//   KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO; ZERA_INCONSISTENCIA empties the pending rows.
//   Both write their name into KORVA_FIS.CHAMADA_T, so a test sees which ran, in order.
//
// Routines and tables can be dropped to make a step fail. The folder goes with the object.
class KorvaErrorDatabase {
public:
    KorvaErrorDatabase();
    ~KorvaErrorDatabase();
    KorvaErrorDatabase(const KorvaErrorDatabase&) = delete;
    KorvaErrorDatabase& operator=(const KorvaErrorDatabase&) = delete;

    const std::string& Path() const { return path_; }
    TDatabase& Database() { return *database_; }

    // Oracle statements through the bridge, on a connection apart from "Data_Base".
    void Script(const std::string& script) const;
    std::string Text(const std::string& sql) const;
    int Count(const std::string& table) const;

    // A pending inconsistency that the next recording will find.
    void AddPending(int empresa, const std::string& data, int chave, const std::string& especie,
                    const std::string& documento, const std::string& descricao) const;
    // A text of the error package for messages that hold `codigo`.
    void AddText(const std::string& codigo, const std::string& texto) const;
    // The routines that ran, in order, separated by spaces ("grava zera").
    std::string Calls() const;
    void DropRoutine(const std::string& name) const;

private:
    std::string folder_;
    std::string path_;
    sqlite3* raw_ = nullptr;
    std::unique_ptr<TDatabase> database_;
};
