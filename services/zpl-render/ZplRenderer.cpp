/*
 * Renders one label of a ZPL body onto a LabelCanvas. Render feeds ZplReader's commands through a
 * dispatch table to handlers that change two pieces of state: format_, reset at the chosen ^XA and
 * holding label-wide settings, and field_, reset at that ^XA and at each ^FS and holding the field
 * being built. Text is drawn at ^FS, while ^GF, ^GB and ^XG draw at once, always into canvas_,
 * which exists from the chosen ^XA on. Graphics stored by ~DG stay in stored_ for the rest of the
 * body, and spent_ and textDots_ count graphic bytes and text dots against the limits.
 */
#include "services/zpl-render/ZplRenderer.h"

#include "platform/core/CodePage.h"
#include "services/zpl-render/GraphicData.h"
#include "services/zpl-render/TextMask.h"
#include "services/zpl-render/ZplError.h"
#include "services/zpl-render/ZplReader.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

// The parameters of a command split at commas, at most `parts` pieces (the last one keeps
// any further commas).
std::vector<std::string_view> Split(std::string_view params, std::size_t parts)
{
    // Split("a,b,c,d", 3) gives "a", "b" and "c,d"; text without a comma gives one piece, so
    // parts[0] always exists.
    std::vector<std::string_view> out;
    while (out.size() + 1 < parts) {
        const std::size_t comma = params.find(',');
        if (comma == std::string_view::npos) break;
        out.push_back(params.substr(0, comma));
        params.remove_prefix(comma + 1);
    }
    out.push_back(params);
    return out;
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole number at parts[i], or `fallback` when it is missing or no number.
long long Number(const std::vector<std::string_view>& parts, std::size_t i, long long fallback)
{
    if (i >= parts.size()) return fallback;
    const std::string_view t = TrimBlanks(parts[i]);
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The trimmed text must parse whole: " 12 " reads as 12, while "12x" and "" give the fallback.
    return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : fallback;
}

char Letter(const std::vector<std::string_view>& parts, std::size_t i, char fallback)
{
    const std::string_view t = i < parts.size() ? TrimBlanks(parts[i]) : std::string_view();
    return t.empty() ? fallback : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

int Clamp(long long v, long long low, long long high)
{
    // Clamping happens in long long before narrowing, so huge values cannot wrap the int.
    return static_cast<int>(std::clamp(v, low, high));
}

// "LOGO" is "R:LOGO.GRF": the default device and extension are added.
std::string GraphicName(std::string_view text)
{
    std::string name;
    // Names are upper-cased, so a ~DG and an ^XG that differ only in case refer to the same
    // graphic.
    for (char c : TrimBlanks(text)) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.find(':') == std::string::npos) name = "R:" + name;
    if (name.find('.') == std::string::npos) name += ".GRF";
    return name;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Field data after ^FH: the indicator and two hexadecimal digits stand for that byte.
std::string ExpandHex(const std::string& data, char indicator)
{
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] == indicator) {
            // An indicator not followed by two hex digits stays as it is: with '_', "_41" becomes
            // the byte 0x41, while "_4z" is kept as "_4z".
            const int hi = i + 1 < data.size() ? HexDigit(data[i + 1]) : -1;
            const int lo = i + 2 < data.size() ? HexDigit(data[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += data[i];
    }
    return out;
}

int QuarterTurns(char orientation)
{
    switch (orientation) {
    // Clockwise quarter turns, as Rotated takes them.
    case 'R': return 1;
    case 'I': return 2;
    case 'B': return 3;
    default: return 0;
    }
}

}  // namespace

const std::map<std::string, ZplRenderer::Handler>& ZplRenderer::Handlers()
{
    // Keyed by the code as ZplReader gives it, so the font command is "A"; ^FV shares FieldData
    // with ^FD.
    static const std::map<std::string, Handler> handlers{
        {"LH", &ZplRenderer::LabelHome},        {"LR", &ZplRenderer::LabelReverse},
        {"PO", &ZplRenderer::PrintOrientation}, {"FO", &ZplRenderer::FieldOrigin},
        {"FT", &ZplRenderer::FieldTypeset},     {"FD", &ZplRenderer::FieldData},
        {"FV", &ZplRenderer::FieldData},        {"FH", &ZplRenderer::FieldHex},
        {"FR", &ZplRenderer::FieldReverse},     {"FW", &ZplRenderer::FieldOrientation},
        {"FS", &ZplRenderer::FieldSeparator},   {"CF", &ZplRenderer::ChangeFont},
        {"A", &ZplRenderer::FieldFont},         {"CI", &ZplRenderer::CharacterSet},
        {"GF", &ZplRenderer::GraphicField},     {"GB", &ZplRenderer::GraphicBox},
        {"XG", &ZplRenderer::RecallGraphic},
    };
    return handlers;
}

LabelCanvas ZplRenderer::Render(std::string_view zpl)
{
    // The deadline is checked once per command, so a single slow command can run past it.
    const auto deadline = std::chrono::steady_clock::now() + limits_.maxTime;
    ZplReader reader(zpl);
    int labels = 0;
    bool rendering = false;
    while (const std::optional<ZplCommand> c = reader.Next()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw ZplError(413, "the label takes longer than " + std::to_string(limits_.maxTime.count()) +
                                    " ms to render");
        }
        // ~DG is handled in every label and outside any, so a graphic stored before the chosen
        // label can be recalled in it.
        if (c->Is('~', "DG")) {
            DownloadGraphic(*c);
        } else if (c->Is('^', "XA")) {
            // labels counts every ^XA; rendering is true only for the one whose count equals the
            // index, so index 1 draws the second label.
            rendering = labels++ == request_.index;
            if (rendering) {
                canvas_.emplace(request_.WidthDots(), request_.HeightDots());
                format_ = Format{};
                field_ = Field{};
            }
        } else if (c->Is('^', "XZ")) {
            // Reading stops at the chosen label's ^XZ, so later commands, later ~DG included, are
            // never read; a label without ^XZ runs to the end of the body.
            if (rendering) break;
        } else if (rendering && c->prefix == '^') {
            const auto it = Handlers().find(c->code);
            if (it != Handlers().end()) {
                (this->*(it->second))(*c);
            } else if (c->code.size() == 2 && c->code[0] == 'B') {
                field_.barcode = true;
            }
        }
    }
    // A body with labels but too few for the index gets 404 below instead of this 400.
    if (labels == 0) throw ZplError(400, "the body holds no label (^XA ... ^XZ)");
    if (!canvas_) {
        throw ZplError(404, "label index " + std::to_string(request_.index) + " is past the last label (the body holds " +
                                std::to_string(labels) + ")");
    }
    // ^POI is applied once, after drawing; the last ^PO of the label decides.
    if (format_.upsideDown) canvas_->TurnUpsideDown();
    return std::move(*canvas_);
}

MarkMode ZplRenderer::Mode() const
{
    // ^FR on the field or ^LRY on the label each make a field's dots turn over.
    return field_.reverse || format_.labelReverse ? MarkMode::Reverse : MarkMode::Black;
}

void ZplRenderer::Spend(std::size_t bytes)
{
    // The room left is max minus spent, with spent capped at max so the subtraction cannot wrap:
    // with a limit of 100 and 90 spent, 10 more bytes pass and 11 throw.
    if (bytes > limits_.maxGraphicBytes - std::min(spent_, limits_.maxGraphicBytes)) {
        throw ZplError(400, "the graphics of this body are larger than " + std::to_string(limits_.maxGraphicBytes) + " bytes");
    }
    spent_ += bytes;
}

void ZplRenderer::SpendTextDots(long long dots)
{
    const std::size_t left = limits_.maxTextDots - std::min(textDots_, limits_.maxTextDots);
    // A negative count is refused as well.
    if (dots < 0 || static_cast<unsigned long long>(dots) > left) {
        throw ZplError(413, "the texts of this label cover more than " + std::to_string(limits_.maxTextDots) + " dots");
    }
    textDots_ += static_cast<std::size_t>(dots);
}

void ZplRenderer::LabelHome(const ZplCommand& c)
{
    const auto p = Split(c.params, 2);
    // The home offsets are clamped to 0..100000; FieldOrigin adds them to every later field
    // position.
    format_.homeX = Clamp(Number(p, 0, 0), 0, 100000);
    format_.homeY = Clamp(Number(p, 1, 0), 0, 100000);
}

void ZplRenderer::LabelReverse(const ZplCommand& c)
{
    format_.labelReverse = Letter(Split(c.params, 1), 0, 'N') == 'Y';
}

void ZplRenderer::PrintOrientation(const ZplCommand& c)
{
    format_.upsideDown = Letter(Split(c.params, 1), 0, 'N') == 'I';
}

void ZplRenderer::FieldOrigin(const ZplCommand& c)
{
    const auto p = Split(c.params, 3);
    // The origin uses ^LH as it stands at this ^FO; a later ^LH does not move the field.
    field_.x = format_.homeX + Clamp(Number(p, 0, 0), 0, 100000);
    field_.y = format_.homeY + Clamp(Number(p, 1, 0), 0, 100000);
    // ^FO gives the top-left corner; ^FT sets typeset, so text sits on y by its baseline and a
    // graphic ends at y.
    field_.typeset = false;
}

void ZplRenderer::FieldTypeset(const ZplCommand& c)
{
    FieldOrigin(c);
    field_.typeset = true;
}

void ZplRenderer::FieldData(const ZplCommand& c)
{
    // The limit applies to the raw data, before any ^FH expansion.
    if (c.params.size() > limits_.maxFieldBytes) {
        throw ZplError(413, "a field's data is " + std::to_string(c.params.size()) + " bytes, more than the " +
                                std::to_string(limits_.maxFieldBytes) + " a field takes");
    }
    field_.data = c.params;
}

void ZplRenderer::FieldHex(const ZplCommand& c)
{
    // ^FH without a parameter uses '_'.
    field_.hexIndicator = c.params.empty() ? '_' : c.params[0];
}

void ZplRenderer::FieldReverse(const ZplCommand&)
{
    field_.reverse = true;
}

void ZplRenderer::FieldOrientation(const ZplCommand& c)
{
    const char o = Letter(Split(c.params, 1), 0, format_.orientation);
    if (o == 'N' || o == 'R' || o == 'I' || o == 'B') format_.orientation = o;
}

void ZplRenderer::FieldSeparator(const ZplCommand&)
{
    // Only a field with non-empty data and no barcode is drawn; the field's state is cleared
    // either way.
    if (field_.data && !field_.data->empty() && !field_.barcode) DrawText();
    field_ = Field{};
}

void ZplRenderer::ChangeFont(const ZplCommand& c)
{
    const auto p = Split(c.params, 3);
    const char font = Letter(p, 0, format_.font);
    const long long height = Number(p, 1, -1);
    const long long width = Number(p, 2, -1);
    format_.font = font;
    if (height > 0) format_.fontHeight = Clamp(height, 1, 32000);
    // ^CF0,30 sets height 30 and width 0 (in proportion to the height); ^CF0,30,20 sets both; ^CFA
    // changes only the font and keeps both sizes.
    format_.fontWidth = width > 0 ? Clamp(width, 1, 32000) : (height > 0 ? 0 : format_.fontWidth);
}

void ZplRenderer::FieldFont(const ZplCommand& c)
{
    if (c.params.empty()) return;
    field_.font = static_cast<char>(std::toupper(static_cast<unsigned char>(c.params[0])));
    // The parameters start with the font letter: "0N,30,20" splits into "N", "30", "20"; "0,30"
    // gives an empty orientation, which keeps the field's, and height 30.
    const auto p = Split(std::string_view(c.params).substr(1), 3);
    const char o = Letter(p, 0, 0);
    if (o == 'N' || o == 'R' || o == 'I' || o == 'B') field_.orientation = o;
    // A missing height or width becomes 0, which DrawText reads as "use the format's size".
    field_.height = Clamp(Number(p, 1, 0), 0, 32000);
    field_.width = Clamp(Number(p, 2, 0), 0, 32000);
}

void ZplRenderer::CharacterSet(const ZplCommand& c)
{
    // Only ^CI28 switches to UTF-8; any other value makes DrawText read the bytes as CP1252.
    format_.utf8 = Number(Split(c.params, 2), 0, 0) == 28;
}

MonoMask ZplRenderer::DecodeGraphic(char type, std::string_view data, long long total, long long perRow)
{
    // Bad sizes are refused before anything is charged.
    if (perRow <= 0 || total <= 0) throw ZplError(400, "graphic data without a valid size (total and bytes per row)");
    // Charged at the declared total, before decoding.
    Spend(static_cast<std::size_t>(total));
    const auto bytes = static_cast<std::size_t>(total);
    // Total 10 with 4 bytes per row gives 3 rows, and FromRows pads the data to 12 bytes; a row
    // size above the total is cut to the total.
    const auto rowBytes = static_cast<std::size_t>(std::min(perRow, total));
    const int rows = static_cast<int>((bytes + rowBytes - 1) / rowBytes);
    if (type == 'A') return MonoMask::FromRows(GraphicData::Decode(data, bytes, rowBytes), static_cast<int>(rowBytes), rows);
    if (type == 'B') {
        // Binary data shorter than the total is padded with clear bytes by FromRows.
        std::vector<std::uint8_t> raw(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, data.size())));
        return MonoMask::FromRows(std::move(raw), static_cast<int>(rowBytes), rows);
    }
    // Type C ends here as well, like any type other than A or B.
    throw ZplError(400, std::string("graphic compression '") + type + "' is not supported (use A or B)");
}

void ZplRenderer::PlaceGraphic(const MonoMask& mask)
{
    // With ^FT the graphic's bottom edge lands on y.
    const int top = field_.typeset ? field_.y - mask.Height() : field_.y;
    canvas_->Apply(mask, field_.x, top, Mode());
}

// ^GFa,b,c,d,data: compression, binary byte count, total bytes, bytes per row, data.
void ZplRenderer::GraphicField(const ZplCommand& c)
{
    const auto p = Split(c.params, 5);
    if (p.size() < 5) throw ZplError(400, "^GF without its four parameters and data");
    const char type = Letter(p, 0, 'A');
    std::string_view data = p[4];
    // Binary data is cut to its declared byte count b.
    if (type == 'B') data = data.substr(0, static_cast<std::size_t>(std::max(0LL, Number(p, 1, 0))));
    // Missing sizes come in as -1, which DecodeGraphic refuses.
    PlaceGraphic(DecodeGraphic(type, data, Number(p, 2, -1), Number(p, 3, -1)));
}

// ^GBw,h,t,c,r: a box of w by h dots with borders t thick, black (B) or white (W).
void ZplRenderer::GraphicBox(const ZplCommand& c)
{
    const auto p = Split(c.params, 5);
    const int t = Clamp(Number(p, 2, 1), 1, 32000);
    // Width and height default to t and never fall below it, so a bare ^GB is a solid 1 by 1 box.
    const int w = std::max(t, Clamp(Number(p, 0, t), 1, 32000));
    const int h = std::max(t, Clamp(Number(p, 1, t), 1, 32000));
    // W always whitens, ignoring reversal; otherwise Mode applies, so ^FR and ^LR turn a black
    // box's dots over.
    const MarkMode mode = Letter(p, 3, 'B') == 'W' ? MarkMode::White : Mode();
    const int x = field_.x;
    const int y = field_.typeset ? field_.y - h : field_.y;
    // When the borders meet or overlap, as with w 10 and t 5, the box is one solid fill.
    if (2 * t >= w || 2 * t >= h) {
        canvas_->FillRect(x, y, w, h, mode);
        return;
    }
    // For w 100, h 50, t 5 the top and bottom strips are 100 by 5 at y and y + 45 and the sides 5
    // by 40 from y + 5, so no dot is marked twice, which in Reverse mode would turn it back.
    canvas_->FillRect(x, y, w, t, mode);
    canvas_->FillRect(x, y + h - t, w, t, mode);
    canvas_->FillRect(x, y + t, t, h - 2 * t, mode);
    canvas_->FillRect(x + w - t, y + t, t, h - 2 * t, mode);
}

// ^XGd:o.x,mx,my: a graphic stored by ~DG, magnified mx by my times.
void ZplRenderer::RecallGraphic(const ZplCommand& c)
{
    const auto p = Split(c.params, 3);
    const auto it = stored_.find(GraphicName(p[0]));
    if (it == stored_.end()) return;  // a printer prints nothing for a missing graphic
    const int mx = Clamp(Number(p, 1, 1), 1, 10);
    const int my = Clamp(Number(p, 2, 1), 1, 10);
    // Charged at the magnified size, before magnifying.
    Spend(it->second.ByteCount() * static_cast<std::size_t>(mx * my));
    PlaceGraphic(it->second.Magnified(mx, my));
}

// ~DGd:o.x,t,w,data: stores a graphic of t bytes, w bytes a row, under its name.
void ZplRenderer::DownloadGraphic(const ZplCommand& c)
{
    const auto p = Split(c.params, 4);
    if (p.size() < 4) throw ZplError(400, "~DG without its name, sizes and data");
    // ~DG data is always read as hexadecimal (type A); storing under a name already used replaces
    // that graphic.
    stored_[GraphicName(p[0])] = DecodeGraphic('A', p[3], Number(p, 1, -1), Number(p, 2, -1));
}

void ZplRenderer::DrawText()
{
    // Hex expansion comes before the code page conversion, so the expanded bytes are read as
    // CP1252 unless ^CI28 is in effect.
    const std::string bytes = field_.hexIndicator ? ExpandHex(*field_.data, *field_.hexIndicator) : *field_.data;
    const QString text = QString::fromStdString(format_.utf8 ? bytes : Cp1252ToUtf8(bytes));
    const char font = field_.font.value_or(format_.font);
    const int height = field_.height > 0 ? field_.height : format_.fontHeight;
    // A field whose ^A gives a height or width uses its own width (0: in proportion to the
    // height); only a field with neither takes the format's width.
    const int width = field_.height > 0 || field_.width > 0 ? field_.width : format_.fontWidth;
    // The text is measured and charged before it is drawn, so an oversized text is refused without
    // being drawn.
    const QSize cells = TextMask::Size(text, font, height, width);
    SpendTextDots(static_cast<long long>(cells.width()) * cells.height());
    const TextMask drawn = TextMask::Render(text, font, height, width);
    const MonoMask mask = drawn.mask.Rotated(QuarterTurns(field_.orientation.value_or(format_.orientation)));
    // With ^FT the baseline lands on y, taken from the unrotated text.
    const int top = field_.typeset ? field_.y - drawn.baseline : field_.y;
    canvas_->Apply(mask, field_.x, top, Mode());
}
