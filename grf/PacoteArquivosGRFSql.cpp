/*
 * Returns each statement as a list of query lines. Only named parameters stand for values, and no
 * function takes an argument or builds a text.
 */
#include "grf/PacoteArquivosGRFSql.h"

std::vector<std::string> PacoteArquivosGRFSql::PacoteGRF()
{
    // The two marker comments stay in the text ahead of the ORDER BY line; the rows come in
    // ascending package key order.
    return {
        "SELECT P.ID_PACOTE_GRF",
        "      ,P.DESCRICAO",
        "  FROM KORVA_PCP.PACOTE_GRF P",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
        " ORDER BY P.ID_PACOTE_GRF ASC",
    };
}

std::vector<std::string> PacoteArquivosGRFSql::InserePacote()
{
    // Inserts a package with its key and description from parameters.
    return {"insert into KORVA_PCP.PACOTE_GRF", "  (ID_PACOTE_GRF, DESCRICAO)", "values", "  (:ID_PACOTE_GRF, :DESCRICAO)"};
}

std::vector<std::string> PacoteArquivosGRFSql::AlteraPacote()
{
    // The key itself can change, since the row is found by its old value in :OLD_ID_PACOTE_GRF.
    return {
        "update KORVA_PCP.PACOTE_GRF",
        "set",
        "  ID_PACOTE_GRF = :ID_PACOTE_GRF,",
        "  DESCRICAO = :DESCRICAO",
        "where",
        "  ID_PACOTE_GRF = :OLD_ID_PACOTE_GRF",
    };
}

std::vector<std::string> PacoteArquivosGRFSql::ExcluiPacote()
{
    // Deletes by the key's old value, as the update matches.
    return {"delete from KORVA_PCP.PACOTE_GRF", "where", "  ID_PACOTE_GRF = :OLD_ID_PACOTE_GRF"};
}

std::vector<std::string> PacoteArquivosGRFSql::ArquivosGRF()
{
    // Lists the files of one package in ascending file key order, without their contents.
    return {
        "SELECT A.ID_ARQUIVOS_GRF,",
        "       A.NOME_ARQUIVO",
        "  FROM KORVA_PCP.ARQUIVOS_GRF A",
        " WHERE A.ID_PACOTE_GRF = :ID_PACOTE_GRF",
        " ORDER BY A.ID_ARQUIVOS_GRF ASC",
    };
}

std::vector<std::string> PacoteArquivosGRFSql::InsereArquivo()
{
    // A loaded file's row, with its content bound in :ARQUIVO.
    return {
        "INSERT INTO KORVA_PCP.ARQUIVOS_GRF( ",
        "  ID_ARQUIVOS_GRF ",
        " ,ID_PACOTE_GRF ",
        " ,NOME_ARQUIVO ",
        " ,ARQUIVO) ",
        "VALUES ( ",
        "  :ID_ARQUIVOS_GRF ",
        " ,:ID_PACOTE_GRF ",
        " ,:NOME_ARQUIVO ",
        " ,:ARQUIVO) ",
    };
}

std::vector<std::string> PacoteArquivosGRFSql::ExcluiArquivo()
{
    // Deletes one file row by its key.
    return {"DELETE FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"};
}

std::vector<std::string> PacoteArquivosGRFSql::ArquivoGRF()
{
    // Reads only the stored content of one file.
    return {"SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"};
}
