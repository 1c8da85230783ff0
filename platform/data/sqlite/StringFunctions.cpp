/*
 * Implements the dialect's string functions as SQLite scalar functions, registered once per
 * argument count. They work on characters rather than bytes: FunctionArgs::CharOffsets gives each
 * character's byte offset plus one entry for the end, so character k spans offsets[k] to
 * offsets[k+1]. Every function except REPLACE and CONCAT returns NULL for a NULL argument. REPLACE
 * treats a NULL search or replacement as nothing to do or nothing to insert, and CONCAT skips NULL
 * arguments.
 */
#include "platform/data/sqlite/StringFunctions.h"

#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/FunctionArgs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace oracle_bridge {
namespace {

using A = FunctionArgs;

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (A::IsNull(argv[i])) return true;
    return false;
}

// Characters [from, from + count) of `s`, counted from 0.
std::string Chars(std::string_view s, const std::vector<size_t>& offsets, size_t from, size_t count)
{
    // n is the character count. A start past the end gives an empty text, and the range is clipped
    // at n, e.g. from 3 with count 10 on 5 characters gives characters 3 and 4.
    const size_t n = offsets.size() - 1;
    if (from >= n) return {};
    const size_t to = std::min(n, from + count);
    return std::string(s.substr(offsets[from], offsets[to] - offsets[from]));
}

void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool right)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = A::Text(ctx, argv[0]);
    // Width is truncated toward zero, so 2.9 pads to 2 characters; a width below 1 or an empty pad
    // gives NULL.
    const double width = std::trunc(A::Number(argv[1]));
    const std::string pad = argc > 2 ? A::Text(ctx, argv[2]) : std::string(" ");
    if (width < 1 || pad.empty()) return sqlite3_result_null(ctx);
    const size_t w = static_cast<size_t>(width);
    const auto so = A::CharOffsets(s);
    const size_t len = so.size() - 1;
    // A text at least as long as the width is cut to its first w characters on either side, e.g.
    // RPAD('abcdef', 3) gives 'abc'.
    if (len >= w) return A::ResultText(ctx, Chars(s, so, 0, w));
    const auto po = A::CharOffsets(pad);
    std::string fill;
    // The pad repeats from its first character, one character at a time, until the gap is filled:
    // LPAD('ab', 5, 'xy') fills 3 as 'xyx' and gives 'xyxab'.
    for (size_t i = 0; i < w - len; ++i) fill += Chars(pad, po, i % (po.size() - 1), 1);
    A::ResultText(ctx, right ? s + fill : fill + s);
}

void Rpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, true); }
void Lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Pad(ctx, argc, argv, false); }

void Substr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = A::Text(ctx, argv[0]);
    const auto offsets = A::CharOffsets(s);
    const long n = static_cast<long>(offsets.size() - 1);
    long pos = static_cast<long>(std::trunc(A::Number(argv[1])));
    // Position 0 reads as 1, and a negative position counts from the end: -2 on 'abcde' (n 5)
    // gives 5 - 2 + 1 = 4, so the result starts at 'd'.
    if (pos == 0) pos = 1;
    if (pos < 0) pos = n + pos + 1;
    if (pos < 1 || pos > n) return sqlite3_result_null(ctx);
    // Without a length the rest of the text is taken; a length below 1 gives NULL, and one past
    // the end is clipped to n.
    long count = n;
    if (argc > 2) {
        const double len = std::trunc(A::Number(argv[2]));
        if (len < 1) return sqlite3_result_null(ctx);
        count = len > static_cast<double>(n) ? n : static_cast<long>(len);
    }
    A::ResultText(ctx, Chars(s, offsets, static_cast<size_t>(pos - 1), static_cast<size_t>(count)));
}

// INSTR(s, sub [, position [, occurrence]]): the character position, 0 when not found.
void Instr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = A::Text(ctx, argv[0]);
    const std::string sub = A::Text(ctx, argv[1]);
    // Start and occurrence are truncated by the cast; a start of 0 or an occurrence below 1 finds
    // nothing.
    const long start = argc > 2 ? static_cast<long>(A::Number(argv[2])) : 1;
    const long occurrence = argc > 3 ? static_cast<long>(A::Number(argv[3])) : 1;
    if (start == 0 || occurrence < 1) return sqlite3_result_int(ctx, 0);
    const auto offsets = A::CharOffsets(s);
    const long n = static_cast<long>(offsets.size() - 1);
    std::vector<long> hits;
    // Every 1-based character position where sub's bytes match is collected, overlapping ones
    // included, so 'aa' in 'aaa' hits 1 and 2.
    for (long i = 0; i < n; ++i)
        if (s.compare(offsets[static_cast<size_t>(i)], sub.size(), sub) == 0) hits.push_back(i + 1);
    long found = 0, seen = 0;
    // A positive start searches forward from that position; a negative one searches backward from
    // n + start + 1. E.g. 'ab' in 'abcab' (hits 1 and 4) with start -1 finds 4, and with
    // occurrence 2 finds 1.
    if (start > 0) {
        for (long h : hits)
            if (h >= start && ++seen == occurrence) { found = h; break; }
    } else {
        const long from = n + start + 1;
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            if (*it <= from && ++seen == occurrence) { found = *it; break; }
    }
    sqlite3_result_int64(ctx, found);
}

void Upper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
    A::ResultText(ctx, AnsiUpperCase(A::Text(ctx, argv[0])));
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
    A::ResultText(ctx, AnsiLowerCase(A::Text(ctx, argv[0])));
}

void Initcap(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
    // The whole text is lowered first, so only the first character of each word is raised.
    const std::string s = AnsiLowerCase(A::Text(ctx, argv[0]));
    const auto offsets = A::CharOffsets(s);
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        const std::string c = s.substr(offsets[i], offsets[i + 1] - offsets[i]);
        // Any multi-byte character counts as part of a word, so accented letters start or continue
        // words. Among single bytes only letters and digits do: 'hello-world 2x' gives
        // 'Hello-World 2x'.
        const bool alnum = c.size() > 1 || std::isalnum(static_cast<unsigned char>(c[0]));
        out += (wordStart && alnum) ? AnsiUpperCase(c) : c;
        wordStart = !alnum;
    }
    A::ResultText(ctx, out);
}

void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
    const std::string s = A::Text(ctx, argv[0]);
    // A NULL search text leaves the source unchanged, and a missing or NULL replacement removes
    // every match.
    if (A::IsNull(argv[1])) return A::ResultText(ctx, s);
    const std::string to = argc > 2 && !A::IsNull(argv[2]) ? A::Text(ctx, argv[2]) : std::string();
    A::ResultText(ctx, ReplaceAll(s, A::Text(ctx, argv[1]), to));
}

void TrimSet(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right)
{
    if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
    const std::string s = A::Text(ctx, argv[0]);
    const std::string set = argc > 1 ? A::Text(ctx, argv[1]) : std::string(" ");
    const auto offsets = A::CharOffsets(s);
    // Each character is looked up as text within the set, so it is trimmed when it occurs anywhere
    // in the set.
    auto inSet = [&](size_t i) { return set.find(s.substr(offsets[i], offsets[i + 1] - offsets[i])) != std::string::npos; };
    // b and e are character indexes; the right-hand loop stops at b, so a text made only of set
    // characters ends empty.
    size_t b = 0, e = offsets.size() - 1;
    while (left && b < e && inSet(b)) ++b;
    while (right && e > b && inSet(e - 1)) --e;
    A::ResultText(ctx, s.substr(offsets[b], offsets[e] - offsets[b]));
}

void Ltrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { TrimSet(ctx, argc, argv, true, false); }
void Rtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) { TrimSet(ctx, argc, argv, false, true); }
void TrimBoth(sqlite3_context* ctx, int argc, sqlite3_value** argv) { TrimSet(ctx, argc, argv, true, true); }

void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string out;
    for (int i = 0; i < argc; ++i)
        if (!A::IsNull(argv[i])) out += A::Text(ctx, argv[i]);
    A::ResultText(ctx, out);
}

// CHR(n): the character of code n, as UTF-8.
void Chr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (A::IsNull(argv[0])) return sqlite3_result_null(ctx);
    const double n = A::Number(argv[0]);
    // Codes below 1 or above 0x10FFFF give NULL; a fraction is truncated by the cast.
    if (n < 1 || n > 0x10FFFF) return sqlite3_result_null(ctx);
    const auto c = static_cast<unsigned>(n);
    std::string out;
    // UTF-8 takes one byte below 0x80, then two, three or four bytes with 6 payload bits per
    // continuation byte; e.g. 233 (0xE9) gives 0xC3 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    A::ResultText(ctx, out);
}

}  // namespace

void StringFunctions::Register(sqlite3* db, SessionState& state)
{
    // SQLite picks the registration whose argument count matches the call, so each accepted count
    // needs its own.
    for (int n : {2, 3}) {
        A::Register(db, state, "RPAD", n, Rpad, false);
        A::Register(db, state, "LPAD", n, Lpad, false);
        A::Register(db, state, "SUBSTR", n, Substr, false);
        A::Register(db, state, "REPLACE", n, Replace, false);
    }
    for (int n : {2, 3, 4}) A::Register(db, state, "INSTR", n, Instr, false);
    for (int n : {1, 2}) {
        A::Register(db, state, "LTRIM", n, Ltrim, false);
        A::Register(db, state, "RTRIM", n, Rtrim, false);
        A::Register(db, state, "TRIM", n, TrimBoth, false);
    }
    A::Register(db, state, "UPPER", 1, Upper, false);
    A::Register(db, state, "LOWER", 1, Lower, false);
    A::Register(db, state, "INITCAP", 1, Initcap, false);
    // -1 accepts any number of arguments.
    A::Register(db, state, "CONCAT", -1, Concat, false);
    A::Register(db, state, "CHR", 1, Chr, true);
}

}  // namespace oracle_bridge
