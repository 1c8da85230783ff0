/*
 * Builds the one-field ZPL label for a stored GRF text by trimming it, rewriting its download
 * commands and wrapping it.
 */
#include "grf/ZplArquivoGRF.h"

#include "platform/core/TextUtils.h"

std::string ZplArquivoGRF(std::string_view arquivo)
{
    std::string texto = "^XA ^FO0,0" + Trim(arquivo);
    texto = ReplaceAllIgnoreCase(texto, "~DGE:", "^GFA,");
    texto = ReplaceAllIgnoreCase(texto, "~DGR:", "^GFA,");
    return texto + "^FS^XZ";
}
