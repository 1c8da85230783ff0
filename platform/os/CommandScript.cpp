/*
 * Translates a Windows command line into a /bin/sh script. For recognises an interpreter call with
 * /c and passes its command to Line. Line drops comments, rewrites Type into cat or lp, and
 * expands a batch file one level through Batch; any other command passes through unchanged.
 * Arguments placed in the script go through Quoted. A refused form becomes a line that prints the
 * Windows message and fails.
 */
#include "platform/os/CommandScript.h"

#include "platform/core/CodePage.h"
#include "platform/core/TextUtils.h"

#include <fstream>
#include <sstream>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// The first word of `text` (up to a blank) and what follows it, untrimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    return {text.substr(0, end), text.substr(end)};
}

// A word in double quotes loses them; the quotes of Windows names never reach the shell.
std::string Unquoted(std::string_view word)
{
    // A lone '"' has size 1 and is kept as it is.
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') word = word.substr(1, word.size() - 2);
    return std::string(word);
}

bool IsInterpreter(std::string_view program)
{
    const std::string name = LowerCase(Unquoted(program));
    const size_t slash = name.find_last_of("\\/");
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return base == "command.com" || base == "command" || base == "cmd.exe" || base == "cmd";
}

bool IsBatchName(std::string_view word)
{
    const std::string name = LowerCase(Unquoted(word));
    auto endsWith = [&name](std::string_view suffix) {
        // The name must be longer than the suffix, so ".bat" alone is not a batch file.
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".bat") || endsWith(".cmd");
}

bool IsPrinterWord(const std::string& dest)
{
    std::string word = UpperCase(dest);
    // Accepts both "PRN" and "prn:".
    if (!word.empty() && word.back() == ':') word.pop_back();
    return word == "PRN";
}

std::string Failing(const std::string& message)
{
    // Prints the message to standard error, then ends with a failing status through false.
    return "echo " + CommandScript::Quoted(message) + " >&2; false";
}

}  // namespace

std::string CommandScript::Quoted(std::string_view text)
{
    // Each ' closes the quote, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
    return "'" + ReplaceAll(text, "'", "'\\''") + "'";
}

std::string CommandScript::For(const std::string& commandLine, const DevicePaths& devices, const std::string& folder)
{
    const std::string line = Trim(commandLine);
    const auto [program, rest] = FirstWord(line);
    if (!IsInterpreter(program)) return line;
    const std::string arguments = TrimLeft(rest);
    // Only /c or /C is understood; anything else gives an empty script, which Start refuses. For
    // "command.com /c type a.txt > prn", the text "type a.txt > prn" goes to Line.
    if (arguments.size() < 2 || arguments[0] != '/' || (arguments[1] != 'c' && arguments[1] != 'C')) return {};
    return Line(arguments.substr(2), devices, folder, true);
}

std::string CommandScript::Line(std::string_view line, const DevicePaths& devices, const std::string& folder,
                                bool batchAllowed)
{
    std::string text = Trim(line);
    // A leading @ is dropped, so "@rem" and "@type" are handled like their plain forms.
    if (!text.empty() && text[0] == '@') text = TrimLeft(std::string_view(text).substr(1));
    if (text.empty()) return {};
    const auto [word, rest] = FirstWord(text);
    if (SameText(word, "rem") || word.rfind("::", 0) == 0) return {};
    if (SameText(word, "type")) return Type(rest, devices);
    // Inside a batch file batchAllowed is false, so a nested batch name goes to the shell as it
    // stands.
    if (batchAllowed && IsBatchName(word)) return Batch(Unquoted(word), devices, folder);
    return text;
}

std::string CommandScript::Type(std::string_view arguments, const DevicePaths& devices)
{
    std::string_view s = arguments;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    size_t end = 0;
    // A quoted source runs to its closing quote, or to the end when there is none; an unquoted
    // source stops at a blank or '>'.
    if (!s.empty() && s[0] == '"') {
        end = s.find('"', 1);
        end = end == std::string_view::npos ? s.size() : end + 1;
    } else {
        while (end < s.size() && !IsSpace(s[end]) && s[end] != '>') ++end;
    }
    const std::string source = Unquoted(s.substr(0, end));
    const std::string redirection = Trim(s.substr(end));
    if (source.empty()) return Failing("The syntax of the command is incorrect.");
    if (redirection.empty()) return "cat -- " + Quoted(source);
    if (redirection[0] != '>') return Failing("The syntax of the command is incorrect.");
    // ">>" appends; dest is whatever follows the one or two '>' signs.
    const bool append = redirection.size() > 1 && redirection[1] == '>';
    const std::string dest = Unquoted(Trim(std::string_view(redirection).substr(append ? 2 : 1)));
    if (dest.empty()) return Failing("The syntax of the command is incorrect.");
    if (IsPrinterWord(dest)) return "lp -s -o raw -- " + Quoted(source);
    // Without devices the destination is used as a path; a mapping that returns empty means the
    // device cannot be reached.
    const std::string path = devices ? devices(dest) : dest;
    if (path.empty()) return Failing(dest + ": the device cannot be reached");
    return "cat -- " + Quoted(source) + (append ? " >> " : " > ") + Quoted(path);
}

std::string CommandScript::Batch(const std::string& name, const DevicePaths& devices, const std::string& folder)
{
    std::ifstream in(folder.empty() ? name : folder + "/" + name, std::ios::binary);
    // An unreadable batch file is left to the shell as a command name.
    if (!in) return name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string script;
    // The file is read as CP1252 and converted before splitting; lines whose command becomes empty
    // are left out of the newline-joined script.
    for (const std::string& line : SplitLines(Cp1252ToUtf8(bytes.str()))) {
        const std::string command = Line(line, devices, folder, false);
        if (command.empty()) continue;
        if (!script.empty()) script += '\n';
        script += command;
    }
    return script;
}
