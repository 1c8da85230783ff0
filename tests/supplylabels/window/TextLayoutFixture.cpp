/*
 * Implements TextLayoutTest's helpers, which build layouts and read their output. Layout, Registro
 * and Campo insert rows through Executa's bound statements, and Layout also points company 1's
 * materials parameter at the new layout, so the last Layout call decides what a generation prints.
 * Gera runs one generation for the fixture's material. Linhas and ArquivosSomem read back what it
 * wrote and wait until its working files are removed.
 */
#include "TextLayoutFixture.h"

#include "platform/core/CodePage.h"
#include "platform/data/TQuery.h"
#include "supplylabels/ArquivosTrabalho.h"

#include <chrono>
#include <filesystem>
#include <thread>

void TextLayoutTest::SetUp()
{
    LabelWindowTest::SetUp();
    // Every test of the fixture starts with the window open.
    Abre();
}

void TextLayoutTest::TearDown()
{
    // A command a test started ends before the test's folder goes.
    ArquivosTrabalho::DaBiblioteca().AguardaComando();
    // The base teardown runs only after the wait above.
    LabelWindowTest::TearDown();
}

void TextLayoutTest::Executa(const std::string& sql, const std::vector<Variant>& valores)
{
    TQuery comando("Data_Base");
    comando.SQL().Add(sql);
    for (size_t i = 0; i < valores.size(); ++i) {
        // Parameters are named from the index plus one, so valores[0] binds :P1 and valores[2]
        // binds :P3.
        TParam& parametro = comando.ParamByName("P" + std::to_string(i + 1));
        // A null value is bound on a string-typed parameter, which is the header's "null as a null
        // text".
        if (valores[i].IsNull())
            parametro.SetDataType(ftString);
        parametro.SetValue(valores[i]);
    }
    comando.ExecSQL();
}

void TextLayoutTest::Layout(int id, const std::string& sql, const std::string& descricao)
{
    Executa("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, SQL, ATIVO, NOVO_LAYOUT) "
            "VALUES (:P1, :P2, :P3, 1, 0)",
            {id, descricao, sql});
    // Each call overwrites company 1's layout, so the most recent layout is the one generations
    // use.
    Executa("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET ID_LAYOUT_ETQ_MATERIAL = :P1 WHERE CODIGO_EMPRESA = 1", {id});
}

void TextLayoutTest::Registro(int layout, int id, int ordem, const std::string& registro, int fixo)
{
    Executa("INSERT INTO KORVA_VEN.LAYOUT_EXP_REGISTRO (ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, NOME, REGISTRO, "
            "FIXO) VALUES (:P1, :P2, :P3, 'LINHA', :P4, :P5)",
            {id, layout, ordem, registro, fixo});
}

void TextLayoutTest::Campo(int registro, int ordem, const Variant& tipo, const Variant& formato, const Variant& tamanho,
                           const std::string& conteudo)
{
    Executa("INSERT INTO KORVA_VEN.LAYOUT_EXP_CAMPO (ID_LAYOUT_EXP_CAMPO, ID_LAYOUT_EXP_REGISTRO, ORDEM, TIPO, FORMATO, "
            "TAMANHO, CONTEUDO, NOME) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, 'CAMPO')",
            {registro * 100 + ordem, registro, ordem, tipo, formato, tamanho, conteudo});
}

void TextLayoutTest::LinhaComMarca(const std::string& marca)
{
    Layout(200, kDadosMaterial);
    Registro(200, 2001, 1, "S", 0);
    Campo(2001, 1, "C", Variant(), Variant(), marca);
    Campo(2001, 2, "V", Variant(), Variant(), "NOME");
}

void TextLayoutTest::Gera(const std::string& porta, const std::string& comandoLote, const std::string& empresa)
{
    // The material is read from the member at each call, so a test that changes `material` before
    // Gera prints for that material.
    Janela().vCodigoMaterial = material;
    Janela().Gera_Etiqueta({empresa, porta, comandoLote});
}

std::vector<std::string> TextLayoutTest::Linhas(const std::string& arquivo)
{
    // The bytes are converted from Windows-1252 before splitting, so expected lines can be written
    // in UTF-8 with accents.
    const std::string texto = Cp1252ToUtf8(Conteudo(arquivo));
    std::vector<std::string> linhas;
    size_t inicio = 0;
    // For "A\r\nB\r\n" the loop yields {"A", "B"}, and an empty file yields no lines. A tail
    // without CR LF fails the test and is not returned.
    while (inicio < texto.size()) {
        const size_t fim = texto.find("\r\n", inicio);
        if (fim == std::string::npos) {
            ADD_FAILURE() << arquivo << " ends without CR LF: " << texto;
            break;
        }
        linhas.push_back(texto.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

bool TextLayoutTest::ArquivosSomem() const
{
    auto somem = [this] {
        return !std::filesystem::exists(Arquivo("etiqueta.txt")) && !std::filesystem::exists(Arquivo("etiqueta.bat"));
    };
    // There are at most 2000 polls 10 ms apart, about 20 seconds in all. The final check gives the
    // state after the last wait.
    for (int i = 0; i < 2000 && !somem(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return somem();
}
