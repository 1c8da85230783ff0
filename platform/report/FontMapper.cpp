#include "platform/report/FontMapper.h"

#include <array>
#include <utility>

namespace {

// Made at run time, not literals: Qt's font cache keeps family names after a plug-in is unloaded.
const QString kSans = QString::fromUtf8("DejaVu Sans");
const QString kSansCondensed = QString::fromUtf8("DejaVu Sans Condensed");
const QString kSerifCondensed = QString::fromUtf8("DejaVu Serif Condensed");
const QString kMono = QString::fromUtf8("DejaVu Sans Mono");

const std::array<std::pair<const char*, const QString*>, 13> kMap{{
    {"arial", &kSansCondensed},
    {"helvetica", &kSansCondensed},
    {"tahoma", &kSansCondensed},
    {"ms sans serif", &kSansCondensed},
    {"microsoft sans serif", &kSansCondensed},
    {"segoe ui", &kSansCondensed},
    {"verdana", &kSans},
    {"times new roman", &kSerifCondensed},
    {"times", &kSerifCondensed},
    {"courier new", &kMono},
    {"courier", &kMono},
    {"lucida console", &kMono},
    {"consolas", &kMono},
}};

}  // namespace

QString FontMapper::InstalledFamily(const QString& designFamily)
{
    const QString key = designFamily.trimmed().toLower();
    for (const auto& [name, family] : kMap)
        if (key == QLatin1String(name)) return *family;
    if (key.startsWith(QLatin1String("dejavu"))) return designFamily.trimmed();
    return kSansCondensed;
}

QFont FontMapper::ToQFont(const ReportFont& font)
{
    QFont result(InstalledFamily(font.family));
    result.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10.0);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures or kerning for Latin text: "fi" stays two letters that a PDF reader can
    // find, and a line is as wide as the sum of its letters.
    result.setStyleStrategy(QFont::PreferNoShaping);
    return result;
}
