#pragma once

#include <string>
#include <string_view>

// The set-up of a KORVA session on a connection that was opened by its owner (a plug-in's
// own connection, the host program's session): the role, the session settings, the company.
// The role password is a secret: no message raised here ever holds it.
class KorvaSession {
public:
    // On the database named `databaseName`, in this order: enables the role KORVA_USER with
    // `rolePassword`, runs KORVA.SET_NLS_PARAMETERS, then makes `company` current (bound as a
    // floating-point number). Stops at the first statement that fails and raises its error,
    // with every occurrence of the role password in the message masked; what ran stays done.
    static void SetUp(const std::string& databaseName, const std::string& rolePassword, double company);
    // Makes the company current on the database named `databaseName`; raises what fails.
    static void SetEmpresa(const std::string& databaseName, double company);

    // `text` with every occurrence of `secret` replaced by "********" (an empty secret masks
    // nothing).
    static std::string Masked(std::string_view text, std::string_view secret);
};
