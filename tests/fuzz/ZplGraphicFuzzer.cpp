// The data of a ^GF or ~DG field: ASCII hexadecimal with the printer's compression, or
// :B64: and :Z64:. The first three bytes give the graphic's size (up to 64 KiB) and its row
// length; the rest is the data. Beyond not crashing: a decoded graphic has exactly the bytes
// its field declares, and data that cannot be decoded raises ZplError with status 400.

#include "FuzzInput.h"

#include "services/zpl-render/GraphicData.h"
#include "services/zpl-render/ZplError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::size_t total = (std::size_t{in.Byte()} << 8 | in.Byte()) + 1;
    const std::size_t perRow = in.Pick(128) + 1;
    const std::string_view field = in.Rest();
    GraphicData::Crc16(field);
    try {
        const std::vector<std::uint8_t> bytes = GraphicData::Decode(field, total, perRow);
        FuzzCheck(bytes.size() == total, "a graphic has the bytes its field declares");
    } catch (const ZplError& e) {
        FuzzCheck(e.Status() == 400, "undecodable data is a bad request");
    }
    return 0;
}
