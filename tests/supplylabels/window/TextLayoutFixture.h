#pragma once

#include "LabelWindowFixture.h"

#include "platform/core/Variant.h"

#include <string>
#include <vector>

// The label window on a demo database, with older text layouts of the test's own: company 1's
// materials parameter names the layout the test makes last. Label generations run straight on
// this thread, for material 1001 unless the test sets another.
class TextLayoutTest : public LabelWindowTest {
public:
    // Material 1001's name, and a data statement of the material's own columns (one row).
    static constexpr const char* kNomeMaterial = "Bandeja de isopor nº 5 (22x15 cm)";
    static constexpr const char* kDadosMaterial =
        "SELECT M.CODIGO_MATERIAL, M.NOME, M.UNIDADE, M.CODIGO_BARRAS, M.PRECO_MEDIO FROM KORVA_MAT.MATERIAL M "
        "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL";

protected:
    void SetUp() override;
    void TearDown() override;

    // An Oracle statement with :P1, :P2 ... bound to `valores` in order (Null as a null text).
    static void Executa(const std::string& sql, const std::vector<Variant>& valores = {});
    // A text layout (NOVO_LAYOUT 0) with its data statement, named by company 1.
    static void Layout(int id, const std::string& sql, const std::string& descricao = "Etiqueta de teste");
    static void Registro(int layout, int id, int ordem, const std::string& registro, int fixo);
    // TIPO, FORMATO and TAMANHO may be Null.
    static void Campo(int registro, int ordem, const Variant& tipo, const Variant& formato, const Variant& tamanho,
                      const std::string& conteudo);

    // Layout 200 of one record line: the constant `marca`, then the material's name.
    static void LinhaComMarca(const std::string& marca);

    // One label generation with these inputs.
    void Gera(const std::string& porta, const std::string& comandoLote = {}, const std::string& empresa = "1");
    // The lines of a file in Windows-1252 with CR LF, as UTF-8 texts; a line end that is not
    // CR LF fails the test.
    static std::vector<std::string> Linhas(const std::string& arquivo);
    std::string Arquivo(const std::string& nome) const { return Pasta() + "/" + nome; }
    // Waits, within a bound far above what the command needs, until the working files are
    // gone: the command started on them has ended.
    bool ArquivosSomem() const;

    int material = 1001;
};

// A null value and the demo material's name, as the layouts' tests write them.
inline const Variant Null;
inline const std::string kNome = TextLayoutTest::kNomeMaterial;
