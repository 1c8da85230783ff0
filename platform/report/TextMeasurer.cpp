#include "platform/report/TextMeasurer.h"

#include "platform/report/FontMapper.h"
#include "platform/report/ReportUnits.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr double kLayoutDpi = 1200.0;

QString fontKey(const ReportFont& font)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(font.family)
        .arg(font.pointSize, 0, 'g', 10)
        .arg(font.bold ? 'b' : '-')
        .arg(font.italic ? 'i' : '-')
        .arg(font.underline ? 'u' : '-');
}

QString withoutTrailingSpaces(QString line)
{
    qsizetype end = line.size();
    while (end > 0 && (line.at(end - 1).isSpace() || line.at(end - 1) == QChar::LineSeparator)) --end;
    line.truncate(end);
    return line;
}

}  // namespace

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = static_cast<int>(kLayoutDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

const QFont& TextMeasurer::fontFor(const ReportFont& font)
{
    const QString key = fontKey(font);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.insert(key, QFont(FontMapper::toQFont(font), &device_));
    return it.value();
}

double TextMeasurer::toMm(double devicePixels) const
{
    return devicePixels * ReportUnits::kMillimetresPerInch / kLayoutDpi;
}

double TextMeasurer::lineHeight(const ReportFont& font)
{
    return toMm(QFontMetricsF(fontFor(font), &device_).height());
}

double TextMeasurer::width(const ReportFont& font, const QString& line)
{
    return toMm(QFontMetricsF(fontFor(font), &device_).horizontalAdvance(line));
}

QStringList TextMeasurer::explicitLines(const QString& text)
{
    if (text.isEmpty()) return {};
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

QStringList TextMeasurer::wrap(const ReportFont& font, const QString& text, double widthMm)
{
    QStringList result;
    const double widthPx = widthMm * kLayoutDpi / ReportUnits::kMillimetresPerInch;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : explicitLines(text)) {
        if (paragraph.isEmpty()) {
            result.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, fontFor(font), &device_);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            result.append(withoutTrailingSpaces(paragraph.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
    }
    return result;
}
