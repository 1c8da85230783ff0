#pragma once

#include "services/zpl-render/LabelCanvas.h"
#include "services/zpl-render/LabelRequest.h"
#include "services/zpl-render/MonoMask.h"
#include "services/zpl-render/ZplCommand.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Prints one label of a ZPL stream onto a canvas, as a printer of the request's density and
// label size would. Understood: ^XA ^XZ, ^LH ^LR ^PO, ^FO ^FT ^FS ^FR ^FW, text with ^CF ^A
// ^FD ^FV ^FH ^CI, graphics with ^GF (A: hexadecimal or B64/Z64; B: binary), ^GB, and ~DG
// with ^XG. Everything else is skipped; bar code fields are left blank. One renderer serves
// one request.
class ZplRenderer {
public:
    struct Limits {
        std::size_t maxGraphicBytes = std::size_t{64} << 20;  // all graphics of a request together
        std::size_t maxFieldBytes = 3072;                     // one field's data, as a printer takes it
        std::size_t maxTextDots = std::size_t{32} << 20;      // all texts of the label, by their cells
        std::chrono::milliseconds maxTime{10000};             // the whole render
    };

    explicit ZplRenderer(const LabelRequest& request) : ZplRenderer(request, Limits{}) {}
    ZplRenderer(const LabelRequest& request, Limits limits) : request_(request), limits_(limits) {}

    // Raises ZplError: 400 when the stream holds no label (^XA) or a graphic that cannot be
    // decoded or is too large, 404 when the request's index is past the last label, 413 when
    // a field's data, the texts' dots or the time spent pass the limits.
    LabelCanvas Render(std::string_view zpl);

private:
    struct Format {
        int homeX = 0;
        int homeY = 0;
        char font = 'A';
        int fontHeight = 9;
        int fontWidth = 5;
        char orientation = 'N';
        bool labelReverse = false;
        bool utf8 = false;
        bool upsideDown = false;
    };
    struct Field {
        int x = 0;
        int y = 0;
        bool typeset = false;  // ^FT: y is the baseline (the bottom, for graphics)
        std::optional<std::string> data;
        std::optional<char> font;
        int height = 0;
        int width = 0;
        std::optional<char> orientation;
        bool reverse = false;
        std::optional<char> hexIndicator;
        bool barcode = false;  // a bar code field (^B..): not drawn, and its data not as text
    };
    using Handler = void (ZplRenderer::*)(const ZplCommand&);
    static const std::map<std::string, Handler>& Handlers();

    void LabelHome(const ZplCommand& c);
    void LabelReverse(const ZplCommand& c);
    void PrintOrientation(const ZplCommand& c);
    void FieldOrigin(const ZplCommand& c);
    void FieldTypeset(const ZplCommand& c);
    void FieldData(const ZplCommand& c);
    void FieldHex(const ZplCommand& c);
    void FieldReverse(const ZplCommand& c);
    void FieldOrientation(const ZplCommand& c);
    void FieldSeparator(const ZplCommand& c);
    void ChangeFont(const ZplCommand& c);
    void FieldFont(const ZplCommand& c);
    void CharacterSet(const ZplCommand& c);
    void GraphicField(const ZplCommand& c);
    void GraphicBox(const ZplCommand& c);
    void RecallGraphic(const ZplCommand& c);
    void DownloadGraphic(const ZplCommand& c);

    MarkMode Mode() const;
    void PlaceGraphic(const MonoMask& mask);
    void DrawText();
    MonoMask DecodeGraphic(char type, std::string_view data, long long total, long long perRow);
    void Spend(std::size_t bytes);
    void SpendTextDots(long long dots);

    LabelRequest request_;
    Limits limits_;
    std::size_t spent_ = 0;
    std::size_t textDots_ = 0;
    std::optional<LabelCanvas> canvas_;
    Format format_;
    Field field_;
    std::map<std::string, MonoMask> stored_;
};
