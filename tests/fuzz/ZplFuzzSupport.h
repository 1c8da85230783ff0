#pragma once

#include "FuzzInput.h"

#include "services/zpl-render/LabelCanvas.h"
#include "services/zpl-render/LabelRequest.h"
#include "services/zpl-render/ZplError.h"
#include "services/zpl-render/ZplRenderer.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdlib>
#include <string_view>

// What the targets that render ZPL share: the Qt application the text fields need, limits
// small enough that every input renders in a fraction of a second, and the property of a
// rendered label.

// Text fields draw with Qt's fonts, which need a QGuiApplication (offscreen); called from
// LLVMFuzzerInitialize.
inline void StartGuiApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "korva-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

inline ZplRenderer::Limits FuzzLimits()
{
    ZplRenderer::Limits limits;
    limits.maxGraphicBytes = std::size_t{4} << 20;
    limits.maxTextDots = std::size_t{4} << 20;
    limits.maxTime = std::chrono::milliseconds(2000);
    return limits;
}

// Renders `zpl` for `request`. A ZPL that renders gives a label of exactly the request's size
// in dots, and no dot is marked past its right edge (the last byte of a row keeps the bits
// beyond the width clear); one that does not raises ZplError, and nothing else escapes.
inline void RenderWithinBounds(const LabelRequest& request, std::string_view zpl)
{
    try {
        ZplRenderer renderer(request, FuzzLimits());
        const LabelCanvas canvas = renderer.Render(zpl);
        FuzzCheck(canvas.Width() == request.WidthDots() && canvas.Height() == request.HeightDots(),
                  "a rendered label has the request's size");
        const int padded = (canvas.Width() + 7) / 8 * 8;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = canvas.Width(); x < padded; ++x)
                FuzzCheck(!canvas.IsBlack(x, y), "no dot is marked past the label's right edge");
    } catch (const ZplError& e) {
        FuzzCheck(e.Status() == 400 || e.Status() == 404 || e.Status() == 413, "a refusal has a client status");
    }
}
