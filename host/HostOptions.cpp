/*
 * Parses korva-host's command line in one pass over the arguments. Flags set booleans, and options
 * that take a value use the following argument through TakeValue. Each --param is split at its
 * first '=' and refused when its name holds a password word. The first failure stops parsing and
 * leaves only a message in `error`, and Usage gives the matching help text.
 */
#include "host/HostOptions.h"

#include "platform/core/TextUtils.h"

namespace {

// Steps i onto the value so the caller's ++i resumes after it; when the option is the last
// argument, i stays put and the error names the option only.
bool TakeValue(const std::vector<std::string>& arguments, size_t& i, std::string& value, std::string& error)
{
    if (i + 1 >= arguments.size()) {
        error = arguments[i] + " needs a value";
        return false;
    }
    value = arguments[++i];
    return true;
}

bool AddParam(HostOptions& options, const std::string& text, std::string& error)
{
    const size_t eq = text.find('=');
    // The split is at the first '=', so "A=B=C" gives name A and value "B=C". A missing '=' or an
    // empty name ("=x") is refused, while an empty value ("A=") is kept.
    if (eq == std::string::npos || eq == 0) {
        error = "--param needs NAME=VALUE, not \"" + text + "\"";
        return false;
    }
    if (HostOptions::NamesPassword(text.substr(0, eq))) {
        // The message carries only the name, so a password typed as a value never reaches the
        // error output.
        error = "--param " + text.substr(0, eq) + ": the host hands over no password";
        return false;
    }
    // Duplicate names are kept in order; SessionRows applies them one after another, so the last
    // value of a name wins.
    options.params.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    return true;
}

}  // namespace

std::optional<HostOptions> HostOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    HostOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        std::string value;
        bool ok = true;
        if (option == "--modal") options.modal = true;
        else if (option == "--exit") options.exitAfterStart = true;
        else if (option == "--verbose") options.verbose = true;
        else if (option == "--database") ok = TakeValue(arguments, i, options.database, error);
        else if (option == "--user") ok = TakeValue(arguments, i, options.user, error);
        else if (option == "--settings") ok = TakeValue(arguments, i, options.settings, error);
        else if (option == "--open") ok = TakeValue(arguments, i, options.openExport, error);
        else if (option == "--screenshot") ok = TakeValue(arguments, i, options.screenshot, error);
        else if (option == "--plugin") {
            ok = TakeValue(arguments, i, value, error);
            if (ok) options.plugins.push_back(value);
        } else if (option == "--param") {
            // Short-circuit: AddParam runs only once a value has been taken.
            ok = TakeValue(arguments, i, value, error) && AddParam(options, value, error);
        } else {
            error = "unknown option " + option;
            ok = false;
        }
        // Arguments after the first bad one are not examined.
        if (!ok)
            return std::nullopt;
    }
    return options;
}

bool HostOptions::NamesPassword(const std::string& name)
{
    // Upper-casing makes the match case-blind: "mySenha" becomes "MYSENHA" and holds SENHA. PASSW
    // also covers PASSWORD and PASSWD, and any name merely containing a word, such as "XPWDY", is
    // refused too.
    const std::string upper = AnsiUpperCase(name);
    for (const char* word : {"PASSW", "PWD", "SENHA", "CONTRASE"})
        if (upper.find(word) != std::string::npos) return true;
    return false;
}

std::string HostOptions::Usage()
{
    return "usage: korva-host [options]\n"
           "  --database FILE     the KORVA database file (default: the demo database)\n"
           "  --plugin FILE       a plug-in library to load (repeatable, loaded in order)\n"
           "  --param NAME=VALUE  a session parameter handed to the plug-ins (repeatable;\n"
           "                      replaces the host's own value of that name; never a\n"
           "                      password: names holding PASSWORD, PWD, SENHA... are refused)\n"
           "  --user NAME         the database login (default KORVA)\n"
           "  --settings FILE     the settings file with the login's secrets (default:\n"
           "                      KORVA_SETTINGS, else the first plug-in's <name>.conf)\n"
           "  --open EXPORT       opens a module at start through its Ex_F_ export\n"
           "  --modal             opens it modally (with the server clock check)\n"
           "  --screenshot FILE   saves the opened window (or the host's) as PNG, then exits\n"
           "  --exit              exits once the start and the --open step are done\n"
           "  --verbose           prints the session rows handed over\n";
}
