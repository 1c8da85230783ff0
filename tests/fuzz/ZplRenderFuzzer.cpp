// zpl-render's renderer on any ZPL, at any of the four densities and a label of 0.1 to 4
// inches a side; the first four bytes choose density, width, height and label index, the
// rest is the ZPL. Beyond not crashing: a ZPL that renders is within the label's bounds
// (ZplFuzzSupport.h), and one that does not is refused with a client status.

#include "ZplFuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static constexpr const char* kDensities[] = {"6dpmm", "8dpmm", "12dpmm", "24dpmm"};
    FuzzInput in(data, size);
    const char* density = kDensities[in.Pick(4)];
    const std::size_t width = in.Pick(40) + 1;
    const std::size_t height = in.Pick(40) + 1;
    const std::string label = std::to_string(width / 10) + "." + std::to_string(width % 10) + "x" +
                              std::to_string(height / 10) + "." + std::to_string(height % 10);
    const std::string index = std::to_string(in.Pick(3));
    RenderWithinBounds(LabelRequest::Parse(density, label, index), in.Rest());
    return 0;
}
