#include "TextLayoutFixture.h"

#include "supplylabels/PrintTestSupport.h"
#include "support/CupsTestQueue.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/os/Environment.h"
#include "platform/print/EPortError.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpinEdit.h"
#include "supplylabels/TMultiplasEtiquetas.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {


class TextLayoutOutputTest : public TextLayoutTest {
protected:
    // The CUPS test queue, or why it is missing; a missing queue fails where the tests require it.
    bool SemFila(const CupsTestQueue& fila)
    {
        if (fila.Missing().empty())
            return false;
        if (CupsTestQueue::Required())
            ADD_FAILURE() << fila.Missing();
        return true;
    }
    bool Existe(const char* nome) const { return fs::exists(Arquivo(nome)); }
};

TEST_F(TextLayoutOutputTest, PrnIsTheWorkingFileCopiedToTheDefaultPrinterByTheCommandInterpreter)
{
    const CupsTestQueue fila;
    if (SemFila(fila))
        GTEST_SKIP() << fila.Missing();
    const std::string marca = UniqueMarker("texto-prn");
    LinhaComMarca(marca);
    Gera("PRN");
    EXPECT_TRUE(fila.EventuallyHolds(Utf8ToCp1252(marca + kNome) + "\r\n"));
    // Once the command has ended the label generation's removal of the working files is done.
    EXPECT_TRUE(ArquivosSomem());
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(TextLayoutOutputTest, TsprnIsOnePrintJobOfLinesEndingInLfWithoutWorkingFiles)
{
    const CupsTestQueue fila;
    if (SemFila(fila))
        GTEST_SKIP() << fila.Missing();
    const std::string marca = UniqueMarker("texto-tsprn");
    LinhaComMarca(marca);
    Gera("TSPRN");
    // No command was started: nothing waits for the files, so none is there right away.
    EXPECT_FALSE(Existe("etiqueta.txt"));
    EXPECT_FALSE(Existe("etiqueta.bat"));
    EXPECT_TRUE(fila.EventuallyHolds(Utf8ToCp1252(marca + kNome) + "\n"));
    EXPECT_EQ(fila.Occurrences(marca + "\r"), 0);
    EXPECT_EQ(fila.Occurrences(Utf8ToCp1252(marca + kNome) + "\r"), 0);
}

TEST_F(TextLayoutOutputTest, APrinterWithABatchCommandGetsTheLinesThroughTheBatchFile)
{
    LinhaComMarca("L1 ");
    const std::string porta = Arquivo("zebra.prn");
    // The site's command, with a character that Windows-1252 holds as one byte.
    const std::string comando = "cp etiqueta.bat lote-copiado.bat; echo 'preço' > log.txt";
    Gera(porta, comando);
    ASSERT_TRUE(ArquivosSomem());
    EXPECT_EQ(Conteudo(Arquivo("lote-copiado.bat")),
              Utf8ToCp1252(comando) + "\r\nType etiqueta.txt > " + porta + "\r\n");
    EXPECT_EQ(Conteudo(Arquivo("log.txt")), "preço\n");
    EXPECT_EQ(Linhas(porta), (std::vector<std::string>{"L1 " + kNome}));
}

TEST_F(TextLayoutOutputTest, PortWordsInLowerCaseArePortsLikeAnyOther)
{
    LinhaComMarca("L1 ");
    // The device behind the port word: it exists, as a port's device does.
    const std::string dispositivo = Arquivo("lpt1.prn");
    std::ofstream(dispositivo).close();
    SetEnvironmentVariable("KORVA_PORT_PRN", dispositivo);
    Gera("prn");
    RemoveEnvironmentVariable("KORVA_PORT_PRN");
    // Written straight to the port: no working file, no command.
    EXPECT_FALSE(Existe("etiqueta.txt"));
    EXPECT_EQ(Linhas(dispositivo), (std::vector<std::string>{"L1 " + kNome}));
    Gera("tsprn");
    EXPECT_EQ(Linhas(Arquivo("tsprn")), (std::vector<std::string>{"L1 " + kNome}));
    EXPECT_FALSE(Existe("etiqueta.txt"));
}

TEST_F(TextLayoutOutputTest, SeveralLayoutRowsPrintInTurnEachWithANewWorkingFile)
{
    // Company 2's materials parameters name the demo layouts 4 (EPL lines) and 5 (fixed width).
    const std::string porta = Arquivo("zebra.prn");
    Gera(porta, "cat etiqueta.txt >> todas.txt", "2");
    ASSERT_TRUE(ArquivosSomem());
    const std::string barras = Valor("SELECT CODIGO_BARRAS FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 1001").AsString();
    const std::string hoje = Valor("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").AsString();
    const std::vector<std::string> layout5{"MAT  001001 Bandeja de isopor nº 5 (22x15 " + hoje,
                                           "PRECO MEDIO: 0,38 / UN"};
    std::vector<std::string> ambos{"N", "A30,20,0,4,1,1,N,\"" + kNome + "\"", "B30,80,0,E30,2,4,90,B,\"" + barras + "\"",
                                   "P1"};
    ambos.insert(ambos.end(), layout5.begin(), layout5.end());
    EXPECT_EQ(Linhas(Arquivo("todas.txt")), ambos);
    // Each layout row typed its own file to the port, opened anew: the last one stays.
    EXPECT_EQ(Linhas(porta), layout5);
}

TEST_F(TextLayoutOutputTest, ARunPrintsThroughTheBatchCommandOfThePrinterChosenInTheList)
{
    LinhaComMarca("L ");
    Executa("INSERT INTO KORVA_MAT.IMPRESSORA (ID_IMPRESSORA, NOME, PORTA, COMANDO_LOTE) VALUES (9, 'Texto', :P1, "
            "'cat etiqueta.txt >> lote.txt')",
            {Arquivo("texto.prn")});
    auto& janela = Janela();
    janela.Q_Impressora.Close();
    janela.Q_Impressora.Open();
    janela.DBLookupComboBox1->SetKeyValue(9);
    ASSERT_EQ(janela.ComboBox1->Text(), Arquivo("texto.prn"));
    DigitaESai(janela.EdNotaEntrada, "1001");
    DigitaESai(janela.ed_quantidade, "1");
    Imprime();
    AguardaExecucao();
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    ASSERT_TRUE(ArquivosSomem());
    // One label generation per material of the note, each a line through the batch file.
    const std::vector<std::string> lote = Linhas(Arquivo("lote.txt"));
    ASSERT_EQ(lote.size(), 3u);
    EXPECT_EQ(lote[0], "L " + kNome);
    EXPECT_EQ(Linhas(Arquivo("texto.prn")), std::vector<std::string>{lote[2]});
}

}  // namespace
