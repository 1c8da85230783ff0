#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDatabase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A demo KORVA database in a temporary folder and the library's connection "Data_Base" on it,
// logged on with the shipped login. Everything here runs on that connection: the accounting
// tables are the session's own (global temporary tables).
//
// The two procedures of the inconsistency package are wrapped so that each first writes its
// name into KORVA.CHAMADA_T: Calls() tells which of them ran, in order.
//
// Routines can be dropped to make a step fail. The folder goes with the object.
class KorvaErrorDatabase {
public:
    using Params = std::vector<std::pair<std::string, Variant>>;

    KorvaErrorDatabase();
    ~KorvaErrorDatabase();
    KorvaErrorDatabase(const KorvaErrorDatabase&) = delete;
    KorvaErrorDatabase& operator=(const KorvaErrorDatabase&) = delete;

    const std::string& Path() const { return path_; }
    TDatabase& Database() { return *database_; }

    void Exec(const std::string& sql, const Params& params = {}) const;
    std::string Text(const std::string& sql, const Params& params = {}) const;
    int Count(const std::string& table) const;

    // A text of the error package for messages that hold `tecnico`, found before the demo ones.
    void AddText(const std::string& tecnico, const std::string& usuario) const;
    // An inconsistency of the posting, which the next recording will find ("dd/mm/yyyy").
    void AddPending(int empresa, const std::string& data, int chave, const std::string& especie,
                    const std::string& documento, const std::string& descricao) const;
    // The package routines that ran, in order, separated by spaces ("grava zera").
    std::string Calls() const;
    void DropRoutine(const std::string& name) const;
    void SetCompany(int empresa) const;
    // The server's clock this many days ahead of this machine's.
    void SetServerClockOffset(double days) const;

private:
    void LogCalls(const std::string& routine, const std::string& tag) const;

    std::string folder_;
    std::string path_;
    std::unique_ptr<TDatabase> database_;
};
