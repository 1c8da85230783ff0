#include "framework/FrameworkSql.h"

std::string FrameworkSql::DireitosUsuario()
{
    return "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
           "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";
}

std::vector<std::string> FrameworkSql::CriteriosFiltro()
{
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
