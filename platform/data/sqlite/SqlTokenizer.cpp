/*
 * Cuts an Oracle statement into tokens in one left-to-right pass. Scanner looks at the character
 * at pos_, and sometimes the one after it, to pick a token kind. It then appends a token holding
 * the exact slice it covered. Every branch consumes at least one character, so Run always ends.
 * Joining the token texts gives the input back, except for the N of a national string. Text that
 * cannot be read raises EDatabaseError at the point where it was found.
 */
#include "platform/data/sqlite/SqlTokenizer.h"

#include "platform/core/Exceptions.h"

#include <array>

namespace oracle_bridge {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c)
{
    // Every byte from 0x80 up counts as a letter, so a UTF-8 name stays in one Word token and is
    // never split into Symbols.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordStart(char c) { return IsLetter(c) || c == '_'; }
// A word cannot begin with a digit or '$': a leading digit goes to Number instead, and a '$' alone
// becomes a one-character Symbol.
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '$'; }

class Scanner {
public:
    explicit Scanner(std::string_view sql) : sql_(sql) {}

    std::vector<SqlToken> Run()
    {
        while (pos_ < sql_.size()) Next();
        return std::move(tokens_);
    }

private:
    void Next()
    {
        const char c = sql_[pos_];
        if (IsSpace(c)) return Take(SqlTokenKind::Space, Span(IsSpace));
        if (c == '-' && Peek(1) == '-') return LineComment();
        if (c == '/' && Peek(1) == '*') return BlockComment();
        if (c == '\'') return Quoted(SqlTokenKind::String, '\'', 0);
        if ((c == 'n' || c == 'N') && Peek(1) == '\'') return Quoted(SqlTokenKind::String, '\'', 1);
        if (c == '"') return Quoted(SqlTokenKind::QuotedIdentifier, '"', 0);
        if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) return Number();
        if (IsWordStart(c)) return Take(SqlTokenKind::Word, Span(IsWordChar));
        // Digits count as word characters, so ":1" is a Parameter; ":=" and a lone ':' fall
        // through to Symbol.
        if (c == ':' && IsWordChar(Peek(1))) return Take(SqlTokenKind::Parameter, 1 + SpanFrom(pos_ + 1, IsWordChar));
        Symbol();
    }

    // Returning '\0' past the end lets callers test the next character without checking bounds,
    // since no test here matches '\0'.
    char Peek(size_t ahead) const { return pos_ + ahead < sql_.size() ? sql_[pos_ + ahead] : '\0'; }

    template <class Pred>
    size_t SpanFrom(size_t from, Pred pred) const
    {
        size_t end = from;
        while (end < sql_.size() && pred(sql_[end])) ++end;
        return end - from;
    }
    template <class Pred>
    size_t Span(Pred pred) const { return SpanFrom(pos_, pred); }

    void Take(SqlTokenKind kind, size_t length)
    {
        tokens_.push_back({kind, std::string(sql_.substr(pos_, length))});
        pos_ += length;
    }

    void LineComment()
    {
        // The line end is left out of the comment and becomes the next Space token.
        const size_t end = sql_.find('\n', pos_);
        Take(SqlTokenKind::Comment, (end == std::string_view::npos ? sql_.size() : end) - pos_);
    }

    void BlockComment()
    {
        const size_t end = sql_.find("*/", pos_ + 2);
        if (end == std::string_view::npos) throw EDatabaseError("ORA-01742: comment not terminated properly");
        Take(SqlTokenKind::Comment, end + 2 - pos_);
    }

    // A quote doubled inside stands for one quote. `prefix` skips the N of N'...'.
    void Quoted(SqlTokenKind kind, char quote, size_t prefix)
    {
        // i starts just past the opening quote. For 'it''s', the doubled quote is stepped over as
        // a pair, and the loop stops at the final quote.
        size_t i = pos_ + prefix + 1;
        for (;;) {
            if (i >= sql_.size()) {
                throw EDatabaseError(kind == SqlTokenKind::String
                                         ? "ORA-01756: quoted string not properly terminated"
                                         : "ORA-01740: missing double quote in identifier");
            }
            if (sql_[i] == quote) {
                if (i + 1 < sql_.size() && sql_[i + 1] == quote) {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        // i equal to pos_ + 1 means the closing quote comes right after the opening one, as in "".
        // prefix is always 0 for identifiers.
        if (kind == SqlTokenKind::QuotedIdentifier && i == pos_ + 1)
            throw EDatabaseError("ORA-01741: illegal zero-length identifier");
        // Moving pos_ past the N before Take drops it from the token, so the String text starts at
        // its quote.
        pos_ += prefix;
        Take(kind, i + 1 - pos_);
    }

    void Number()
    {
        size_t end = pos_ + SpanFrom(pos_, IsDigit);
        // A dot is taken even with no digits after it: "1." is one Number. For ".5" the first span
        // is empty and the dot starts the token.
        if (end < sql_.size() && sql_[end] == '.') end += 1 + SpanFrom(end + 1, IsDigit);
        if (end < sql_.size() && (sql_[end] == 'e' || sql_[end] == 'E')) {
            size_t exp = end + 1;
            if (exp < sql_.size() && (sql_[exp] == '+' || sql_[exp] == '-')) ++exp;
            const size_t digits = SpanFrom(exp, IsDigit);
            // The exponent is kept only when digits follow it. "1e+5" is one Number, while "1ex"
            // gives Number "1" and then Word "ex".
            if (digits > 0) end = exp + digits;
        }
        Take(SqlTokenKind::Number, end - pos_);
    }

    void Symbol()
    {
        // Oracle takes neither as a character of a statement, but SQLite reads each as the
        // start of a quoted name: passed on, they would make SQLite read the statement
        // otherwise than the bridge did.
        if (sql_[pos_] == '`' || sql_[pos_] == '[') throw EDatabaseError("ORA-00911: invalid character");
        // Two-character operators are tested before falling back to one character, so "<>" stays
        // one Symbol. Any other character, known or not, becomes a one-character Symbol.
        static constexpr std::array<std::string_view, 11> kTwoChar = {"||", "<=", ">=", "<>", "!=", "^=", "~=",
                                                                      ":=", "=>", "**", ".."};
        const std::string_view two = sql_.substr(pos_, 2);
        for (std::string_view op : kTwoChar)
            if (two == op) return Take(SqlTokenKind::Symbol, 2);
        Take(SqlTokenKind::Symbol, 1);
    }

    std::string_view sql_;
    size_t pos_ = 0;
    std::vector<SqlToken> tokens_;
};

}  // namespace

std::vector<SqlToken> SqlTokenizer::Tokenize(std::string_view sql)
{
    return Scanner(sql).Run();
}

}  // namespace oracle_bridge
