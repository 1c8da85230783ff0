/*
 * Builds a bracket tree from the token list: each "(" ... ")" becomes one group node holding its
 * inner nodes, so the rest of the bridge scans one level at a time. Blank tokens are kept, so
 * PrintSql gives back the text as tokenised. Helpers skip to significant nodes, fold identifiers,
 * read dotted name chains and split a level at commas. Keyword tests compare through SameText.
 */
#include "platform/data/sqlite/SqlNode.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/SqlTokenizer.h"

namespace oracle_bridge {

bool SqlNode::IsWord(std::string_view upperKeyword) const
{
    return IsKind(SqlTokenKind::Word) && SameText(token.text, upperKeyword);
}

bool SqlNode::IsAnyWord(std::initializer_list<std::string_view> upperKeywords) const
{
    if (!IsKind(SqlTokenKind::Word)) return false;
    for (std::string_view k : upperKeywords)
        if (SameText(token.text, k)) return true;
    return false;
}

SqlNode SqlNode::Word(std::string text) { return SqlNode{{SqlTokenKind::Word, std::move(text)}, {}, false}; }
SqlNode SqlNode::Symbol(std::string text) { return SqlNode{{SqlTokenKind::Symbol, std::move(text)}, {}, false}; }
SqlNode SqlNode::Space() { return SqlNode{{SqlTokenKind::Space, " "}, {}, false}; }

SqlNode SqlNode::String(std::string_view value)
{
    // Embedded quotes are doubled, so O'Brien becomes 'O''Brien'.
    return SqlNode{{SqlTokenKind::String, "'" + ReplaceAll(value, "'", "''") + "'"}, {}, false};
}

SqlNode SqlNode::QuotedIdentifier(std::string_view name)
{
    return SqlNode{{SqlTokenKind::QuotedIdentifier, "\"" + ReplaceAll(name, "\"", "\"\"") + "\""}, {}, false};
}

SqlNode SqlNode::Group(SqlNodes children)
{
    // A group keeps a "(" symbol token with the group flag; its children hold the inner nodes
    // without either bracket.
    return SqlNode{{SqlTokenKind::Symbol, "("}, std::move(children), true};
}

SqlNodes BuildTree(const std::vector<SqlToken>& tokens)
{
    // The bottom entry is the top level, and each open bracket pushes a level for its contents.
    std::vector<SqlNodes> stack(1);
    for (const SqlToken& t : tokens) {
        if (t.IsSymbol("(")) {
            // The stack holds the top level plus one level per open bracket, so at most
            // kMaxNesting brackets can be open at once.
            if (stack.size() > kMaxNesting)
                throw EDatabaseError("ORA-03095: expression level is too deep, maximum " + std::to_string(kMaxNesting) +
                                     " nested brackets");
            stack.emplace_back();
        } else if (t.IsSymbol(")")) {
            if (stack.size() == 1) throw EDatabaseError("ORA-00933: SQL command not properly ended (unmatched \")\")");
            // The finished level becomes one node appended to the enclosing level.
            SqlNode group = SqlNode::Group(std::move(stack.back()));
            stack.pop_back();
            stack.back().push_back(std::move(group));
        } else {
            stack.back().push_back(SqlNode{t, {}, false});
        }
    }
    // More than one level left means some "(" was never closed.
    if (stack.size() != 1) throw EDatabaseError("ORA-00907: missing right parenthesis");
    return std::move(stack.front());
}

SqlNodes ParseSql(std::string_view sql) { return BuildTree(SqlTokenizer::Tokenize(sql)); }

namespace {
void PrintInto(const SqlNodes& nodes, std::string& out)
{
    for (const SqlNode& n : nodes) {
        if (n.group) {
            out += '(';
            // Brackets are written back around each group's children.
            PrintInto(n.children, out);
            out += ')';
        } else {
            out += n.token.text;
        }
    }
}
}  // namespace

std::string PrintSql(const SqlNodes& nodes)
{
    std::string out;
    PrintInto(nodes, out);
    return out;
}

std::vector<size_t> SignificantIndexes(const SqlNodes& nodes)
{
    std::vector<size_t> indexes;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].IsSignificant()) indexes.push_back(i);
    return indexes;
}

size_t NextSignificant(const SqlNodes& nodes, size_t from)
{
    while (from < nodes.size() && !nodes[from].IsSignificant()) ++from;
    return from;
}

size_t PrevSignificant(const SqlNodes& nodes, size_t before)
{
    while (before > 0) {
        --before;
        if (nodes[before].IsSignificant()) return before;
    }
    // kNone when there is no significant node before `before`.
    return kNone;
}

std::string FoldIdentifier(std::string_view word)
{
    // Any byte at or above 0x80 switches to AnsiUpperCase; plain ASCII uses UpperCase.
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) return AnsiUpperCase(word);
    return UpperCase(word);
}

std::string NameOf(const SqlNode& node)
{
    if (node.IsKind(SqlTokenKind::QuotedIdentifier)) {
        const std::string& t = node.token.text;
        // Strips the outer quotes and undoubles inner ones; the case is kept.
        return ReplaceAll(std::string_view(t).substr(1, t.size() - 2), "\"\"", "\"");
    }
    return FoldIdentifier(node.token.text);
}

NameChain ReadChain(const SqlNodes& nodes, size_t at)
{
    NameChain chain;
    chain.begin = at;
    chain.end = at + 1;
    chain.parts.push_back(NameOf(nodes[at]));
    chain.quoted.push_back(nodes[at].IsKind(SqlTokenKind::QuotedIdentifier));
    for (;;) {
        // Grows the chain while "." and a name follow, skipping blanks. A trailing "." is not
        // consumed, so "a.b." reads A, B and ends just after b.
        const size_t dot = NextSignificant(nodes, chain.end);
        if (dot >= nodes.size() || !nodes[dot].IsSymbol(".")) break;
        const size_t name = NextSignificant(nodes, dot + 1);
        if (name >= nodes.size() || !nodes[name].IsName()) break;
        chain.parts.push_back(NameOf(nodes[name]));
        chain.quoted.push_back(nodes[name].IsKind(SqlTokenKind::QuotedIdentifier));
        chain.end = name + 1;
    }
    return chain;
}

std::vector<std::pair<size_t, size_t>> SplitAtCommas(const SqlNodes& nodes, size_t begin, size_t end)
{
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        // Only commas at this level split; a comma inside brackets is in a group's children.
        if (nodes[i].IsSymbol(",")) {
            pieces.emplace_back(start, i);
            start = i + 1;
        }
    }
    // The last piece is always added: "a," gives two pieces, the second empty, and an empty range
    // gives one empty piece.
    pieces.emplace_back(start, end);
    return pieces;
}

}  // namespace oracle_bridge
