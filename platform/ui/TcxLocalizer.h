#pragma once

#include "platform/ui/TComponent.h"

#include <QObject>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The texts of the grids (the empty-grid line, the navigator's hints) in another language,
// read from a translation file of this format (UTF-8, ';' starts a comment line):
//
//   [Languages]
//   Portuguese=Português (Brasil)      ; one line per language: section name = shown name
//   Spanish=Español
//
//   [Portuguese]
//   GridNoData=<Nenhum dado a exibir>  ; text id = text
//   ...
//
// The languages count from 0 in the order of the [Languages] section. While a localizer is
// active, the grids of its library take their texts from its language.
class TcxLocalizer : public QObject, public TComponent {
public:
    // The text ids the grids use, with their built-in texts.
    static constexpr const char* GridNoData = "GridNoData";
    static constexpr const char* NavigatorInsert = "NavigatorInsert";
    static constexpr const char* NavigatorDelete = "NavigatorDelete";
    static std::string BuiltIn(std::string_view id);

    explicit TcxLocalizer(TComponent* owner, std::string_view name = {});
    ~TcxLocalizer() override;

    const char* ClassName() const override { return "TcxLocalizer"; }
    QObject* Object() override { return this; }

    // Raises EInOutError when the file cannot be read and EConvertError when it lists no
    // language; the localizer then keeps what it had.
    void LoadFromFile(const std::string& path);
    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    std::string LanguageName(int index) const;
    int LanguageIndex() const { return languageIndex_; }
    // Held to the languages there are: past the last is the last, below 0 the first.
    void SetLanguageIndex(int index);
    bool Active() const { return active_; }
    void SetActive(bool active);

    // The text of `id` in the chosen language, or "" when it has none.
    std::string Translation(std::string_view id) const;

    // What the grids show for `id`: the active localizer's text, else the built-in one.
    static std::string Text(std::string_view id);

private:
    struct Language {
        std::string section;
        std::string shownName;
        std::map<std::string, std::string> texts;
    };
    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};
