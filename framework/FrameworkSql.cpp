/*
 * Returns fixed statement texts, either as lines that a query assigns as its SQL or as the single
 * text of one statement; only ProximaSequencia writes an argument into its text.
 */
#include "framework/FrameworkSql.h"

std::vector<std::string> FrameworkSql::ParametrosSessao()
{
    // In LIKE only % and _ are wildcards, so this matches names that begin with the literal text
    // *BDE*.
    return {"select * from korva.korva_session where name like '*BDE*%' order by n_value"};
}

std::vector<std::string> FrameworkSql::ApagaParametrosSessao()
{
    // Uses the same filter as ParametrosSessao, so the deletion targets the rows that the read
    // selected.
    return {"delete korva.korva_session where name like '*BDE*%'"};
}

std::vector<std::string> FrameworkSql::NomeEmpresa()
{
    return {"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
}

std::vector<std::string> FrameworkSql::LogotipoEmpresa()
{
    // The second line starts with a blank, which keeps WHERE apart from the table name even when
    // the lines are joined directly.
    return {
        "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA",
        " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA",
    };
}

std::vector<std::string> FrameworkSql::EmpresaAtual()
{
    return {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"};
}

std::vector<std::string> FrameworkSql::ProximaSequencia(const std::string& nomeSequencia)
{
    // The name is written unquoted: "SEQ_X" gives "SELECT SEQ_X.NEXTVAL SEQUENCIAL FROM DUAL".
    return {"SELECT " + nomeSequencia + ".NEXTVAL SEQUENCIAL FROM DUAL"};
}

std::vector<std::string> FrameworkSql::DataServidor()
{
    return {"SELECT SYSDATE \"Data\" FROM DUAL"};
}

std::vector<std::string> FrameworkSql::MensagemErro()
{
    return {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"};
}

std::string FrameworkSql::GravaInconsistencia()
{
    // The adjacent literals join with no separator; the two leading blanks of the middle literal
    // keep BEGIN apart from the call.
    return "BEGIN"
           "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
           "END;";
}

std::string FrameworkSql::ZeraInconsistencia()
{
    // Inside one block, the package call runs first and the delete follows it.
    return "BEGIN"
           "  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
           "  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
           "END;";
}

std::vector<std::string> FrameworkSql::Inconsistencias()
{
    return {
        "select i.*,",
        "       substr(i.descricao_erro, 1, 250) descricao",
        "  from korva_fis.inconsistencia_contabilizacao i",
        "order by i.data,",
        "         i.especie",
        " ",
    };
}

std::string FrameworkSql::DireitosUsuario()
{
    // NVL turns a NULL from any of the three functions into 0, which reads as allowed.
    return "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
           "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";
}

std::vector<std::string> FrameworkSql::CriteriosFiltro()
{
    // Each rpad(' ', n) is a blank text n characters long, which sizes its column, and "where 1 =
    // 0" returns no rows, so the query gives only the columns.
    return {"select  rpad(' ',2) conector, ",
            "           rpad(' ',30) campo,",
            "           rpad(' ',15) operador,",
            "           rpad(' ',40) valor1,",
            "           rpad(' ',40) valor2",
            "    from dual",
            "where 1 = 0"};
}

std::string FrameworkSql::InsereCriterio()
{
    return "/* inserido para permitir inserir */";
}

std::string FrameworkSql::AlteraCriterio()
{
    return "/* inserido para permitir alterar */";
}

std::string FrameworkSql::ExcluiCriterio()
{
    return "/* inserido para permitir excluir */";
}
