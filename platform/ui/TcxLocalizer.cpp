/*
 * Reads translation files into a list of languages, each a map from text id to text, and serves
 * grid texts through one process-wide active localizer. LoadFromFile parses the file into sections
 * in file order, takes the language list from the [Languages] section and fills each language from
 * the sections that carry its name. Text asks the active localizer first and falls back to BuiltIn
 * when that localizer has no text for the id or when no localizer is active.
 */
#include "platform/ui/TcxLocalizer.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The localizer Text reads from. The last SetActive(true) sets it, and deactivating or destroying
// that same localizer clears it, so Text never reaches a destroyed localizer.
TcxLocalizer* activeLocalizer = nullptr;

using Sections = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Keeps sections and their key/value pairs in file order. Duplicate sections and duplicate keys
// are all kept; LoadFromFile does the merging.
Sections ParseIni(const std::string& content)
{
    Sections sections;
    std::string_view text = content;
    // Drops the three bytes compared here when they open the text, so the first line parses like
    // the others.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    for (const std::string& raw : SplitLines(text)) {
        std::string line = Trim(raw);
        // Only whole lines whose first non-blank character is ';' or '#' are skipped. On a value
        // line, everything after the first '=' is the value.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.emplace_back(Trim(line.substr(1, line.size() - 2)), std::vector<std::pair<std::string, std::string>>{});
            continue;
        }
        size_t eq = line.find('=');
        // Lines without '=' and pairs that come before the first section header are dropped.
        if (eq == std::string::npos || sections.empty())
            continue;
        sections.back().second.emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
    }
    return sections;
}

}  // namespace

std::string TcxLocalizer::BuiltIn(std::string_view id)
{
    if (id == GridNoData)
        return "<No data to display>";
    if (id == NavigatorInsert)
        return "Insert record";
    if (id == NavigatorDelete)
        return "Delete record";
    return {};
}

TcxLocalizer::TcxLocalizer(TComponent* owner, std::string_view name) : QObject(ObjectOf(owner)), TComponent(owner)
{
    SetName(name);
}

TcxLocalizer::~TcxLocalizer()
{
    // Clears the shared pointer only when this localizer is the one Text would use.
    if (activeLocalizer == this)
        activeLocalizer = nullptr;
}

void TcxLocalizer::LoadFromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EInOutError("Cannot open file \"" + path + "\"");
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad())
        throw EInOutError("Cannot read file \"" + path + "\"");
    Sections sections = ParseIni(content.str());
    auto languages = std::find_if(sections.begin(), sections.end(),
                                  [](const auto& section) { return SameText(section.first, "Languages"); });
    // Nothing has been assigned yet when this throws, so the current languages stay in place.
    if (languages == sections.end() || languages->second.empty())
        throw EConvertError("\"" + path + "\" is not a grid translation file: it lists no language");
    std::vector<Language> loaded;
    for (const auto& [section, shownName] : languages->second) {
        Language language{section, shownName, {}};
        // Every section whose name matches the language's, ignoring case, adds its pairs, and a
        // later pair overwrites an earlier one with the same id. The ids themselves compare
        // case-sensitively. For example, if [Spanish] and then [SPANISH] both give GridNoData, the
        // second value is kept.
        for (const auto& [name, entries] : sections) {
            if (!SameText(name, section))
                continue;
            for (const auto& [id, value] : entries)
                language.texts[id] = value;
        }
        loaded.push_back(std::move(language));
    }
    // Replaced only after the whole file has parsed, so any throw above leaves the old languages
    // untouched.
    languages_ = std::move(loaded);
    // Fits the previous choice to the new count: a kept index of 2, after loading a file with two
    // languages, becomes 1.
    SetLanguageIndex(languageIndex_);
}

std::string TcxLocalizer::LanguageName(int index) const
{
    if (index < 0 || index >= LanguageCount())
        return {};
    return languages_[static_cast<size_t>(index)].shownName;
}

void TcxLocalizer::SetLanguageIndex(int index)
{
    // With no languages the index is 0. Translation never uses it then, because it tests for
    // emptiness first.
    languageIndex_ = languages_.empty() ? 0 : std::clamp(index, 0, LanguageCount() - 1);
}

void TcxLocalizer::SetActive(bool active)
{
    active_ = active;
    if (active)
        activeLocalizer = this;
    else if (activeLocalizer == this)
        activeLocalizer = nullptr;
}

std::string TcxLocalizer::Translation(std::string_view id) const
{
    if (languages_.empty())
        return {};
    const auto& texts = languages_[static_cast<size_t>(languageIndex_)].texts;
    auto it = texts.find(std::string(id));
    return it == texts.end() ? std::string() : it->second;
}

std::string TcxLocalizer::Text(std::string_view id)
{
    if (activeLocalizer) {
        std::string text = activeLocalizer->Translation(id);
        // An empty translation counts as missing, so a line like GridNoData= with no value still
        // shows the built-in text.
        if (!text.empty())
            return text;
    }
    return BuiltIn(id);
}
