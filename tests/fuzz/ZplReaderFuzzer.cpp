// zpl-render's command reader on any stream. Beyond not crashing: it ends, every command
// takes at least one byte of the stream, has the prefix ^ or ~ and a code of at most two
// characters without lower-case letters, and its parameters run to the next command: no '^'
// or '~' in them (field data may hold '~'), and no line end, except in binary graphic data.

#include "FuzzInput.h"

#include "services/zpl-render/ZplReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ZplReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    std::size_t commands = 0;
    while (const std::optional<ZplCommand> command = reader.Next()) {
        FuzzCheck(++commands <= size, "every command takes a byte of the stream");
        FuzzCheck(command->prefix == '^' || command->prefix == '~', "a command has a prefix");
        FuzzCheck(command->code.size() <= 2, "a code has at most two characters", command->code);
        for (char c : command->code) FuzzCheck(c < 'a' || c > 'z', "a code is upper case", command->code);
        const std::string& params = command->params;
        const bool binary = command->Is('^', "GF") && !params.empty() && (params[0] == 'B' || params[0] == 'b' ||
                                                                           params[0] == 'C' || params[0] == 'c');
        if (binary) continue;
        const bool fieldData = command->Is('^', "FD") || command->Is('^', "FV");
        FuzzCheck(params.find('^') == std::string::npos, "parameters end at the next command", params);
        if (!fieldData) FuzzCheck(params.find('~') == std::string::npos, "parameters end at the next command", params);
        FuzzCheck(params.find_first_of("\r\n") == std::string::npos, "line ends are left out of parameters", params);
    }
    return 0;
}
