#pragma once

#include <string>
#include <string_view>
#include <vector>

// The statements that set up a KORVA session on a connection of one's own, and those with
// which the host program writes the session rows it hands over. Pure functions.
class KorvaSessionSql {
public:
    // Enables the role KORVA_USER. The text carries the role password: it is sent, never
    // shown (KorvaSession::SetUp masks it in whatever a failure reports).
    static std::vector<std::string> SetRole(std::string_view rolePassword);
    static std::vector<std::string> SetNlsParameters();
    // Binds :empresa.
    static std::vector<std::string> SetEmpresa();

    // The host's hand-over: removes the "*BDE*" rows, then inserts one row (binds :name,
    // :valor and :ordem).
    static std::vector<std::string> ApagaParametrosSessao();
    static std::vector<std::string> GravaParametroSessao();
};
