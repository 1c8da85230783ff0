#pragma once

#include <string>
#include <string_view>

// The one-field ZPL label that shows a stored GRF text: "^XA ^FO0,0", the text trimmed (codes
// 32 and below at both ends) with every "~DGE:" and then every "~DGR:" (in any letter case of
// a to z) turned into "^GFA,", then "^FS^XZ". No "~DGE:" or "~DGR:" is left in the result.
std::string ZplArquivoGRF(std::string_view arquivo);
