// A GRF text as the viewer reads it from ARQUIVOS_GRF: wrapped into its one-field ZPL label,
// then rendered as the viewer's first request asks (8 dpmm, 7 by 5 cm). Beyond not crashing:
// the label is "^XA ^FO0,0" ... "^FS^XZ" with no ~DGE: or ~DGR: left in any letter case, and
// what renders stays within the label's bounds.

#include "ZplFuzzSupport.h"

#include "grf/ZplArquivoGRF.h"
#include "platform/core/TextUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string zpl = ZplArquivoGRF(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzCheck(zpl.rfind("^XA ^FO0,0", 0) == 0, "the label starts with ^XA ^FO0,0", zpl);
    FuzzCheck(zpl.size() >= 16 && zpl.compare(zpl.size() - 6, 6, "^FS^XZ") == 0, "the label ends with ^FS^XZ", zpl);
    FuzzCheck(FindIgnoreCase(zpl, "~DGE:") == std::string::npos && FindIgnoreCase(zpl, "~DGR:") == std::string::npos,
              "no downloaded-graphic command is left", zpl);
    RenderWithinBounds(LabelRequest::Parse("8dpmm", "2.75590551181102x1.96850393700787", "0"), zpl);
    return 0;
}
