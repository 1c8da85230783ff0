#pragma once

#include <string>
#include <vector>

// The statement texts of the GRF package module, as the lines of a query. Pure functions: no
// value enters a text here; keys and file texts are bound as parameters by the windows.
class PacoteArquivosGRFSql {
public:
    // The sequences that RetornaProximaSequencia draws the keys from.
    static constexpr const char* SequenciaPacote = "KORVA_PCP.SQ_PACOTE_GRF";
    static constexpr const char* SequenciaArquivo = "KORVA_PCP.SQ_ARQUIVOS_GRF";

    // The package list's MainTable, with the filter's two marker lines ahead of its ORDER BY.
    static std::vector<std::string> PacoteGRF();
    // The statements of UPD_MainTable (:COLUMN new values, :OLD_COLUMN values before).
    static std::vector<std::string> InserePacote();
    static std::vector<std::string> AlteraPacote();
    static std::vector<std::string> ExcluiPacote();

    // The package editor's file list (:ID_PACOTE_GRF), one loaded file's row
    // (:ID_ARQUIVOS_GRF, :ID_PACOTE_GRF, :NOME_ARQUIVO, :ARQUIVO) and the delete of one file
    // (:ID_ARQUIVOS_GRF).
    static std::vector<std::string> ArquivosGRF();
    static std::vector<std::string> InsereArquivo();
    static std::vector<std::string> ExcluiArquivo();

    // The viewer's read of one stored file (:ID_ARQUIVOS_GRF).
    static std::vector<std::string> ArquivoGRF();
};
