// The placeholder filling of a ZPL label template with the columns of one row. The input is
// the template, then NUL-separated pairs of column name and value. Beyond not crashing: a
// template without "<<" comes back unchanged; and when no value (nor what a UNICODE
// placeholder decodes from it) and no name holds '<' or '>', and no placeholder of the
// template opens inside another or overlaps it, no placeholder of a column that the template
// held in the column's own letter case is left, in any letter case. (Filling is one pass: a
// placeholder written around another, "<<A<<B>>>>", leaves the one that filling the inner one
// forms.)

#include "FuzzInput.h"

#include "platform/core/CodePage.h"
#include "platform/core/TextUtils.h"
#include "supplylabels/LabelPlaceholders.h"
#include "supplylabels/HexParaTexto.h"

namespace {

bool HoldsAngle(std::string_view s) { return s.find_first_of("<>") != std::string_view::npos; }

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether a "<<" opens between some "<<" and the ">>" that closes it, or overlaps it ("<<<").
bool Nested(std::string_view text)
{
    for (std::size_t open = text.find("<<"); open != std::string_view::npos; open = text.find("<<", open + 1)) {
        const std::size_t close = text.find(">>", open + 2);
        if (close == std::string_view::npos) return false;
        if (text.find("<<", open + 1) < close) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::string_view labelTemplate = in.Until('\0');
    std::vector<LabelColumn> columns;
    while (!in.Empty() && columns.size() < 16) {
        LabelColumn column;
        column.name = in.Until('\0');
        column.value = in.Until('\0');
        columns.push_back(std::move(column));
    }
    const std::string filled = FillLabelTemplate(labelTemplate, columns);
    if (labelTemplate.find("<<") == std::string_view::npos)
        FuzzCheck(filled == labelTemplate, "a template without placeholders stays as it is", filled);

    if (Nested(labelTemplate)) return 0;
    for (const LabelColumn& column : columns) {
        if (HoldsAngle(column.name) || HoldsAngle(column.value) || HoldsAngle(HexParaTexto(Utf8ToCp1252(column.value))))
            return 0;
    }
    for (const LabelColumn& column : columns) {
        // Letters outside a to z change case beyond what FindIgnoreCase compares.
        if (!IsAscii(column.name)) continue;
        for (const std::string& placeholder : {"<<" + column.name + ">>", "<<UNICODE " + column.name + ">>"}) {
            if (labelTemplate.find(placeholder) == std::string_view::npos) continue;
            FuzzCheck(FindIgnoreCase(filled, placeholder) == std::string::npos, "a held placeholder is filled",
                      placeholder);
        }
    }
    return 0;
}
