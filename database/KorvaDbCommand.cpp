/*
 * Runs the korva-db tool. Parse turns the arguments into Options, Dispatch acts on the command
 * word, and Run maps the outcome to a status: a UsageError prints the message and usage and gives
 * 2, any std::exception prints its text and gives 1, and success gives 0. The sql command opens a
 * TDatabase under a unique name, binds --param values to each statement by name and prints either
 * a padded table or tab-separated text.
 */
#include "database/KorvaDbCommand.h"

#include "database/DemoGrf.h"
#include "database/KorvaDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/data/sqlite/OracleBridge.h"

#include <atomic>
#include <filesystem>
#include <ostream>

namespace {

const char* kUsage =
    "usage: korva-db init FILE [--settings SETTINGS]\n"
    "       korva-db demo FILE [--scale N] [--settings SETTINGS]\n"
    "       korva-db sql FILE STATEMENT... [--param NAME=VALUE]... [--tsv] [--settings SETTINGS]\n"
    "       korva-db clock FILE DAYS\n";

// It does not derive from std::exception, so only Run's first catch takes it.
struct UsageError {
    std::string message;
};

struct Options {
    std::string command, file, settings;
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> params;
    int scale = 1;
    bool tsv = false;
};

// The index moves onto the value. A flag given as the last word is an error, such as "--scale
// needs a value".
std::string Next(const std::vector<std::string>& args, size_t& i)
{
    if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
    return args[++i];
}

Options Parse(const std::vector<std::string>& args)
{
    // args[0] is the command and args[1] the file. Flags may appear anywhere after them, and every
    // other word becomes positional, in order.
    if (args.size() < 2) throw UsageError{"a command and a database file are needed"};
    Options o;
    o.command = args[0];
    o.file = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tsv") o.tsv = true;
        else if (a == "--settings") o.settings = Next(args, i);
        else if (a == "--scale") {
            // Text that is not a whole number, as well as 0 or less, is refused.
            if (!TryStrToInt(Next(args, i), o.scale) || o.scale < 1) throw UsageError{"--scale needs a whole number of 1 or more"};
        } else if (a == "--param") {
            const std::string p = Next(args, i);
            // The split is at the first '=', so "A=B=C" gives name A and value "B=C". An empty
            // name is refused, while an empty value is kept.
            const size_t eq = p.find('=');
            if (eq == std::string::npos || eq == 0) throw UsageError{"--param needs NAME=VALUE"};
            o.params.emplace_back(p.substr(0, eq), p.substr(eq + 1));
        } else o.positional.push_back(a);
    }
    return o;
}

DatabaseCredentials Credentials(const Options& o)
{
    return o.settings.empty() ? DatabaseCredentials::Shipped() : DatabaseCredentials::FromSettingsFile(o.settings);
}

// Escaping the backslash too keeps \t in a value apart from an escaped tab.
std::string Escaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string Shown(const Variant& v, bool tsv)
{
    // In TSV a NULL and an empty text both print nothing, while the table shows NULL.
    if (v.IsNull()) return tsv ? "" : "NULL";
    // In both modes a blob shows only its size.
    if (v.Type() == VarType::Bytes) return "<BLOB " + IntToStr(static_cast<std::int64_t>(v.AsBytes().size())) + " bytes>";
    return tsv ? Escaped(v.AsString()) : v.AsString();
}

void Bind(TQuery& q, const Options& o)
{
    // For each parameter of the query, the first --param with the same name, ignoring case, is
    // bound. Parameters with no match stay unbound, and options matching no parameter are ignored.
    for (int i = 0; i < q.ParamCount(); ++i) {
        TParam& p = q.Params()[i];
        for (const auto& [name, value] : o.params) {
            if (!SameText(name, p.Name())) continue;
            std::int64_t whole = 0;
            double number = 0;
            // A whole number is tried first, then a decimal, and both bind through SetAsFloat.
            // Anything else binds as text.
            if (TryStrToInt64(value, whole)) p.SetAsFloat(static_cast<double>(whole));
            else if (TryStrToFloat(value, number)) p.SetAsFloat(number);
            else p.SetAsString(value);
            break;
        }
    }
}

void PrintTable(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows, std::ostream& out)
{
    // Widths count UTF-8 characters rather than bytes, taking the widest of the header and every
    // cell in the column.
    std::vector<size_t> width(header.size());
    for (size_t c = 0; c < header.size(); ++c) {
        width[c] = Utf8Length(header[c]);
        for (const auto& r : rows) width[c] = std::max(width[c], Utf8Length(r[c]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) {
            out << (c ? " | " : "") << cells[c];
            // The last cell of a line is not padded, so lines carry no trailing spaces.
            if (c + 1 < cells.size()) out << std::string(width[c] - Utf8Length(cells[c]), ' ');
        }
        out << "\n";
    };
    line(header);
    for (size_t c = 0; c < header.size(); ++c) out << (c ? "-+-" : "") << std::string(width[c], '-');
    out << "\n";
    for (const auto& r : rows) line(r);
    // The footer reads "(1 row)" for one row and "(N rows)" otherwise.
    out << "(" << rows.size() << (rows.size() == 1 ? " row)\n" : " rows)\n");
}

void PrintRows(TQuery& q, const Options& o, std::ostream& out)
{
    std::vector<std::string> header;
    for (int c = 0; c < q.FieldCount(); ++c) header.push_back(q.Fields(c).FieldName());
    std::vector<std::vector<std::string>> rows;
    // Every row is read before printing because the table widths depend on all of them.
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<std::string> row;
        for (int c = 0; c < q.FieldCount(); ++c) row.push_back(Shown(q.Fields(c).Value(), o.tsv));
        rows.push_back(std::move(row));
    }
    // In TSV the cells were already escaped by Shown, so only the header is escaped here.
    if (!o.tsv) return PrintTable(header, rows, out);
    for (size_t c = 0; c < header.size(); ++c) out << (c ? "\t" : "") << Escaped(header[c]);
    out << "\n";
    for (const auto& r : rows) {
        for (size_t c = 0; c < r.size(); ++c) out << (c ? "\t" : "") << r[c];
        out << "\n";
    }
}

void RunSql(const Options& o, std::ostream& out)
{
    if (o.positional.empty()) throw UsageError{"sql needs at least one statement"};
    const DatabaseCredentials c = Credentials(o);
    // The counter gives each call in one process its own database name, such as korva-db-1 and
    // then korva-db-2.
    static std::atomic<int> counter{0};
    TDatabase db("korva-db-" + IntToStr(++counter));
    db.Params().Add("SERVER NAME=" + o.file);
    db.Params().Add("USER NAME=" + c.user);
    db.Params().Add("PASSWORD=" + c.password);
    for (const std::string& statement : o.positional) {
        // Every query names the same database, so the statements run in order on one connection.
        TQuery q(db.DatabaseName());
        q.SQL().Add(statement);
        Bind(q, o);
        // The translated statement text decides between Open with printed rows and ExecSQL with a
        // row count.
        if (oracle_bridge::Translate(statement).returnsRows) {
            q.Open();
            PrintRows(q, o, out);
        } else {
            q.ExecSQL();
            // TSV output prints no count line for statements that change rows.
            if (!o.tsv) out << "(" << q.RowsAffected() << " rows changed)\n";
        }
    }
}

int Dispatch(const Options& o, std::ostream& out)
{
    if (o.command == "init") {
        KorvaDatabase::Create(o.file, Credentials(o));
        out << "created " << o.file << "\n";
    } else if (o.command == "demo") {
        // demo creates the file only when it is missing, then always adds the large GRF files.
        if (!std::filesystem::exists(o.file)) KorvaDatabase::Create(o.file, Credentials(o));
        KorvaDatabase::FillDemo(o.file, o.scale, true);
        DemoGrf::WriteSamples(KorvaDatabase::GrfSamplesFolder(o.file));
        out << "demo data (scale " << o.scale << ") in " << o.file << ", printer ports in "
            << KorvaDatabase::PortsFolder(o.file) << ", GRF files to load in " << KorvaDatabase::GrfSamplesFolder(o.file)
            << "\n";
    } else if (o.command == "sql") {
        RunSql(o, out);
    } else if (o.command == "clock") {
        double days = 0;
        // Exactly one positional argument is accepted, and it must read as a number.
        if (o.positional.size() != 1 || !TryStrToFloat(o.positional[0], days)) throw UsageError{"clock needs DAYS"};
        KorvaDatabase::SetServerClockOffset(o.file, days);
        out << "server clock " << FloatToStr(days) << " days off the local clock\n";
    } else {
        throw UsageError{"unknown command '" + o.command + "'"};
    }
    return 0;
}

}  // namespace

int KorvaDbCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    try {
        return Dispatch(Parse(args), out);
    } catch (const UsageError& e) {
        err << "korva-db: " << e.message << "\n" << kUsage;
        return 2;
    } catch (const std::exception& e) {
        // Normal output is flushed first, so results printed before the failure appear ahead of
        // the message on a shared terminal.
        out.flush();
        err << e.what() << "\n";
        return 1;
    }
}
