/*
 * Checks what a label generation does when a text layout's record line fails, or when its output
 * or batch file cannot be made. For each failing case it checks whether an EAbort with the
 * layout's error dialog or a plain exception comes out, that the working files etiqueta.txt and
 * etiqueta.bat are gone, and what a file port kept. DuasLinhas builds every case as a fresh
 * layout, and each case runs against both the PRN word and a file port. The last test runs the
 * same failure through the window's run, where the message ends the run.
 */
#include "TextLayoutFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/print/EPortError.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpinEdit.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The failing cases' dialog must start with this text and be longer than it, so the failure's own
// text follows it; the lines are separated by CR.
const std::string kMensagem = "Erro ao formatar campo do arquivo!\rVerifique Lay-Out de Exportação : Etiqueta de teste\r\r";

class TextLayoutFailureTest : public TextLayoutTest {
protected:
    // Layout `id`: a first record line "L1", then a fixed-width one of the single field given.
    static void DuasLinhas(int id, const std::string& dados, const Variant& tipo, const Variant& formato,
                           const Variant& tamanho, const std::string& conteudo)
    {
        Layout(id, dados);
        // Record ids come from the layout id, so layout 301 gets records 3011 and 3012 and Campo's
        // field ids 301101 and 301201; the second record is the fixed-width one (fixo 1).
        Registro(id, id * 10 + 1, 1, "S", 0);
        Campo(id * 10 + 1, 1, "C", Null, Null, "L1");
        Registro(id, id * 10 + 2, 2, "S", 1);
        Campo(id * 10 + 2, 1, tipo, formato, tamanho, conteudo);
    }
    bool Existe(const char* nome) const { return fs::exists(Arquivo(nome)); }
};

TEST_F(TextLayoutFailureTest, ARecordLineThatFailsClosesTheOutputAndDeletesTheWorkingFile)
{
    struct Caso {
        const char* nome;
        std::string dados;
        Variant tipo, formato, tamanho;
        const char* conteudo;
        bool mensagem;  // the layout's message, then a silent end; else the failure itself, unannounced
    };
    const Caso casos[] = {
        {"an empty TAMANHO in a fixed-width line", kDadosMaterial, "C", Null, Null, "AB", true},
        // A format model is one literal: the quote in it cannot end it early.
        {"a format model the database rejects", kDadosMaterial, "V", "FM0' || 'x", Null, "PRECO_MEDIO", true},
        {"a parameter other than CODIGO_MATERIAL stays unbound",
         std::string(kDadosMaterial) + " AND M.UNIDADE = :UNIDADE", "V", Null, 5, "NOME", false},
        {"a column field that names no column of the data", kDadosMaterial, "V", Null, 5, "NAO_EXISTE", false},
    };
    // Pre-incremented per case and port, so the four cases on two ports use layouts 301 to 308,
    // and each Layout call makes its layout company 1's current one.
    int id = 300;
    for (const Caso& caso : casos) {
        for (const std::string& porta : {std::string("PRN"), Arquivo("zebra.prn")}) {
            DuasLinhas(++id, caso.dados, caso.tipo, caso.formato, caso.tamanho, caso.conteudo);
            // Only this generation's dialogs are counted, not those of the previous pair.
            responder.Clear();
            // An earlier pair's output would otherwise still be in zebra.prn when Linhas reads it.
            fs::remove(Arquivo("zebra.prn"));
            bool abortou = false;
            try {
                Gera(porta);
                ADD_FAILURE() << caso.nome << " printed";
            } catch (const EAbort&) {
                abortou = true;
            } catch (const std::exception& erro) {
                // A plain exception is accepted only for a case that expects no message.
                EXPECT_FALSE(caso.mensagem) << caso.nome << ": " << erro.what();
            }
            EXPECT_EQ(abortou, caso.mensagem) << caso.nome;
            if (caso.mensagem) {
                ASSERT_EQ(responder.Messages().size(), 1u) << caso.nome;
                const DialogMessage& m = responder.Messages()[0];
                EXPECT_EQ(m.kind, TMsgDlgType::mtError);
                EXPECT_EQ(m.buttons, mbOK);
                EXPECT_EQ(m.text.rfind(kMensagem, 0), 0u) << m.text;
                EXPECT_GT(m.text.size(), kMensagem.size()) << "no failure message: " << m.text;
            } else {
                EXPECT_TRUE(responder.Messages().empty()) << caso.nome << ": " << responder.Texts().front();
            }
            EXPECT_FALSE(Existe("etiqueta.txt")) << caso.nome << " " << porta;
            EXPECT_FALSE(Existe("etiqueta.bat")) << caso.nome << " " << porta;
            // A port keeps what the lines before the failure wrote to it.
            if (porta != "PRN" && caso.mensagem) {
                // The first record line "L1" was already written to the port before the second
                // line failed.
                EXPECT_EQ(Linhas(porta), std::vector<std::string>{"L1"}) << caso.nome;
            }
        }
    }
}

TEST_F(TextLayoutFailureTest, AnOutputThatCannotBeOpenedOrWrittenLeavesTheWorkingFilesAlreadyWritten)
{
    // The layout prints one line, so a port that can be opened would receive something.
    LinhaComMarca("L ");
    EXPECT_THROW(Gera(PortaInexistente()), EPortError);
    EXPECT_FALSE(Existe("etiqueta.txt"));
    EXPECT_FALSE(fs::exists(PortaInexistente()));

    // The batch file cannot be made: the lines went to etiqueta.txt, which stays, and no command
    // copies them to the port.
    const std::string porta = Arquivo("zebra.prn");
    // A directory at the batch file's path keeps the batch file from being created.
    fs::create_directory(Arquivo("etiqueta.bat"));
    // A non-empty batch command sends the lines through etiqueta.txt and the batch file instead of
    // straight to the port.
    EXPECT_THROW(Gera(porta, "true"), EPortError);
    EXPECT_EQ(Linhas(Arquivo("etiqueta.txt")), std::vector<std::string>{"L " + kNome});
    EXPECT_FALSE(fs::exists(porta));
    // The next label generation writes them anew and removes them.
    fs::remove(Arquivo("etiqueta.bat"));
    // With the directory gone, the same inputs produce the batch file and print.
    Gera(porta, "true");
    EXPECT_TRUE(ArquivosSomem());
    EXPECT_EQ(Linhas(porta), std::vector<std::string>{"L " + kNome});
}

TEST_F(TextLayoutFailureTest, InARunTheLayoutMessageIsShownAndTheRunEndsThere)
{
    // This is the first failure case, an empty TAMANHO in a fixed-width line, which shows the
    // layout's message.
    DuasLinhas(400, kDadosMaterial, "C", Null, Null, "AB");
    DigitaESai(Janela().EdNotaEntrada, "1001");
    DigitaESai(Janela().ed_quantidade, "1");
    Imprime();
    AguardaExecucao();
    const std::vector<std::string> textos = responder.Texts();
    // As in the validation tests, Imprime's confirmation is the first text, so the layout's
    // message is the second.
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[1].rfind(kMensagem, 0), 0u) << textos[1];
    EXPECT_EQ(Janela().lblStatus->Caption(), "Processo Cancelado");
    EXPECT_FALSE(Existe("etiqueta.txt"));
}

}  // namespace
