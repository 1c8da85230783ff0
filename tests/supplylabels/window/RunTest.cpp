/*
 * Exercises print runs started from the label window through the RunTest fixture. Each test opens
 * the window, usually on note 1001, and starts a run with Imprime or ImprimeNaPortaQueFalha. The
 * latter's callback runs on the user-interface thread while each label is generated. Each test
 * waits with AguardaExecucao, then compares the label total vTotalQuantidade, the gauge, the two
 * panels, the status caption and buttons, the layout uses counted by Usos, the port file's content
 * and the dialog messages. Tests that loop over cases call TearDown and SetUp between them, so
 * every case starts from fresh data.
 */
#include "RunFixture.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "supplylabels/TMultiplasEtiquetas.h"

#include <filesystem>
#include <fstream>

TEST_F(RunTest, QuantityZeroPrintsTheWholeUnitsReceivedAndAQuantityPrintsThatManyOfEach)
{
    struct Caso {
        int quantidade, etiquetas;
    };
    // Quantity 0 prints the whole units of each item: 2 of the 2.7, plus 5 and 1, gives 8 labels;
    // quantity 3 prints 3 of each of the three materials, 9.
    for (const Caso caso : {Caso{0, 8}, Caso{3, 9}}) {
        auto& janela = AbreNaNota1001(caso.quantidade);
        const int usosAntes = Usos(1);
        Imprime();
        EXPECT_EQ(janela.vTotalQuantidade, caso.etiquetas) << caso.quantidade;
        EXPECT_EQ(janela.Gauge1->MaxValue(), caso.etiquetas);
        // The <Todas> caption appears only when the quantity is zero or less.
        EXPECT_EQ(janela.lblTodas->Caption(), caso.quantidade <= 0 ? "<Todas>" : "");
        AguardaExecucao();

        EXPECT_EQ(Usos(1) - usosAntes, caso.etiquetas);
        EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
        EXPECT_EQ(Paineis(janela), PaineisDe(0, caso.etiquetas));
        EXPECT_EQ(janela.Gauge1->Progress(), caso.etiquetas);
        EXPECT_TRUE(janela.B_Sair->Enabled());
        EXPECT_TRUE(janela.b_executa->Enabled());
        EXPECT_FALSE(janela.B_Cancela->Enabled());
        // The port is a file: it holds the last label, of the last material.
        const std::string zpl = Conteudo(PortaDaEmpresa(1));
        // The file starts at ^XA, names the third material and ends with ^XZ followed by CR LF.
        EXPECT_EQ(zpl.rfind("^XA", 0), 0u) << zpl;
        EXPECT_NE(zpl.find("Cód. 1003"), std::string::npos) << zpl;
        EXPECT_EQ(zpl.substr(zpl.size() - 5), "^XZ\r\n");
        // The confirmation was the only dialog, so no label failed.
        EXPECT_TRUE(responder.Texts() == std::vector<std::string>{"Confirma a emissão de etiquetas?"});
        // Resets the fixture so the next case opens a new window on unchanged data.
        TearDown();
        SetUp();
    }
}

TEST_F(RunTest, AMaterialReceivedInLessThanOneWholeUnitGetsNoLabelAndNoProgressStep)
{
    // Adds 0.4 units of material 1004 to the note with key 1; being less than one whole unit, it
    // leaves the total at 8.
    TQuery item("Data_Base");
    item.SQL().Add("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                   "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, LOTE) VALUES (9001, 1, 1004, 0.4, 1, 'L0')");
    item.ExecSQL();
    auto& janela = AbreNaNota1001(0);
    std::vector<int> gauge;
    ImprimeNaPortaQueFalha([&](int) { gauge.push_back(janela.Gauge1->Progress()); });
    AguardaExecucao();
    EXPECT_EQ(janela.vTotalQuantidade, 8);
    // The gauge takes the values 1 to 8 once each, so the extra item took no step of its own.
    EXPECT_EQ(gauge, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Paineis(janela), PaineisDe(0, 8));
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
}

TEST_F(RunTest, ARunOfNLabelsStepsTheGaugeAndThePanelsLabelByLabel)
{
    auto& janela = AbreNaNota1001(0);
    std::vector<Passo> passos;
    ImprimeNaPortaQueFalha([&](int) { passos.push_back(Estado(janela)); });
    AguardaExecucao();

    const int n = 8;
    ASSERT_EQ(passos.size(), static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const Passo& p = passos[static_cast<size_t>(k - 1)];
        // While label k is generated, k - 1 are done and the gauge is one step ahead.
        EXPECT_EQ(p.gauge, k) << k;
        // For k = 3, six labels are still to print and two are printed, while the gauge shows 3.
        EXPECT_EQ(p.paineis, PaineisDe(n - (k - 1), k - 1)) << k;
        EXPECT_EQ(p.status, "Processando Impressão de Etiquetas...");
        EXPECT_FALSE(p.sair);
        EXPECT_FALSE(p.executa);
        EXPECT_TRUE(p.cancela);
    }
    EXPECT_EQ(janela.Gauge1->Progress(), n);
    EXPECT_EQ(Paineis(janela), PaineisDe(0, n));
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    // A label that fails still counts; nothing was printed, so no use was recorded.
    EXPECT_EQ(MensagensDeEtiqueta(), std::vector<std::string>(n, ErroDePorta(PortaInexistente())));
    // Every label failed at the port, so Usos stays 0.
    EXPECT_EQ(Usos(1), 0);
}

TEST_F(RunTest, CancelRestoresTheButtonsAtOnceAndTheRunStopsBeforeItsNextLabel)
{
    auto& janela = AbreNaNota1001(0);
    Passo logoAposCancelar;
    ImprimeNaPortaQueFalha([&](int etiqueta) {
        if (etiqueta == 3) {
            // Cancelled from within label 3's message, so Estado captures the window right after
            // the click, before the run goes on.
            janela.B_Cancela->Click();
            logoAposCancelar = Estado(janela);
        }
    });
    AguardaExecucao();

    EXPECT_EQ(logoAposCancelar.status, "Processo Cancelado");
    EXPECT_TRUE(logoAposCancelar.sair);
    EXPECT_TRUE(logoAposCancelar.executa);
    EXPECT_FALSE(logoAposCancelar.cancela);
    EXPECT_EQ(MensagensDeEtiqueta().size(), 3u);
    // The label in progress was finished and counted; the end-of-run step never came.
    EXPECT_EQ(janela.lblStatus->Caption(), "Processo Cancelado");
    // Label 3 finished and counted: 3 printed and 5 left of 8, with the gauge at 4.
    EXPECT_EQ(Paineis(janela), PaineisDe(5, 3));
    EXPECT_EQ(janela.Gauge1->Progress(), 4);
    EXPECT_TRUE(janela.Execucao()->Finished());
}

TEST_F(RunTest, AStopRequestDuringTheLastLabelIsNotSeenAndTheRunCompletes)
{
    auto& janela = AbreNaNota1001(0);
    ImprimeNaPortaQueFalha([&](int etiqueta) {
        // Cancelled while the last label is in progress, when no next label is left to stop
        // before.
        if (etiqueta == 8)
            janela.B_Cancela->Click();
    });
    AguardaExecucao();
    EXPECT_EQ(MensagensDeEtiqueta().size(), 8u);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());
}

TEST_F(RunTest, AQuantityChangedDuringARunCountsForTheMaterialsStillToCome)
{
    auto& janela = AbreNaNota1001(1);
    ImprimeNaPortaQueFalha([&](int etiqueta) {
        if (etiqueta == 1)
            janela.ed_quantidade->SetValue(2);
    });
    // Computed when the run started from quantity 1: one label for each of the three materials.
    EXPECT_EQ(janela.vTotalQuantidade, 3);
    AguardaExecucao();
    // One label of the first material, then two of each of the other two.
    EXPECT_EQ(MensagensDeEtiqueta().size(), 5u);
    // Five labels against that total of 3 leave -2 to print, while the gauge shows 3.
    EXPECT_EQ(Paineis(janela), PaineisDe(-2, 5));
    EXPECT_EQ(janela.Gauge1->Progress(), 3);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
}

TEST_F(RunTest, ACompanyChangedDuringARunGivesItsLayoutToTheLabelsStillToCome)
{
    auto& janela = AbreNaNota1001(0);
    // Company 3 names no layout: its labels print nothing, show nothing, and still count.
    ImprimeNaPortaQueFalha([&](int etiqueta) {
        if (etiqueta == 1)
            janela.EdEmpresa->SetText("3");
    });
    AguardaExecucao();
    // Only the first label, still under company 1, reached the failing port and showed a message.
    EXPECT_EQ(MensagensDeEtiqueta().size(), 1u);
    EXPECT_EQ(Paineis(janela), PaineisDe(0, 8));
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
}

TEST_F(RunTest, AFailingRunEndsAndReturnsTheWindowToIdleWithTheFailureShown)
{
    // Company 2's materials parameters name older text layouts, whose output is opened by the
    // label generation itself: a port that cannot be opened ends the run.
    auto& janela = Abre();
    DigitaESai(janela.EdEmpresa, "2");
    DigitaESai(janela.EdNotaEntrada, "5001");
    DigitaESai(janela.ed_quantidade, "1");
    janela.ComboBox1->SetText(PortaInexistente());
    Imprime();
    AguardaExecucao();

    EXPECT_TRUE(janela.Execucao()->Finished());
    EXPECT_EQ(janela.lblStatus->Caption(), "Processo Cancelado");
    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());
    // It ended at its first label: the panels and the gauge keep what they showed then.
    EXPECT_EQ(Paineis(janela), PaineisDe(2, 0));
    EXPECT_EQ(janela.Gauge1->Progress(), 1);
    ASSERT_EQ(responder.Messages().size(), 2u);
    // The first message is the confirmation; the second is the error that ended the run.
    const DialogMessage& falha = responder.Messages()[1];
    EXPECT_EQ(falha.kind, TMsgDlgType::mtError);
    EXPECT_EQ(falha.text.rfind("Cannot open " + PortaInexistente(), 0), 0u) << falha.text;
}

TEST_F(RunTest, TheMaterialBoxAlonePrintsTheAskedQuantityOfThatMaterial)
{
    auto& janela = Abre();
    // Unticks the note box, then ticks material, leaving material alone.
    Clica(janela.chNotaEntrada);
    Clica(janela.chMaterial);
    DigitaESai(janela.EdMaterial, "1002");
    EXPECT_EQ(janela.lblNomeMaterial->Caption(), "Filme PVC esticável 38 cm x 1.000 m");
    DigitaESai(janela.ed_quantidade, "2");
    Imprime();
    EXPECT_EQ(janela.vTotalQuantidade, 2);
    AguardaExecucao();
    EXPECT_EQ(Usos(1), 2);
    EXPECT_NE(Conteudo(PortaDaEmpresa(1)).find("Cód. 1002"), std::string::npos);
    // No note was resolved, so vSeqNotaEntrada stays 0.
    EXPECT_EQ(janela.vSeqNotaEntrada, 0);
}

TEST_F(RunTest, TheWorkingFilesAreRemovedAtTheEndOfEachLabel)
{
    auto& janela = AbreNaNota1001(1);
    // The files are written first, so their absence afterwards shows the run removed them.
    for (const char* nome : {"etiqueta.txt", "etiqueta.bat"})
        std::ofstream(nome) << "x";
    Imprime();
    AguardaExecucao();
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_FALSE(std::filesystem::exists("etiqueta.txt"));
    EXPECT_FALSE(std::filesystem::exists("etiqueta.bat"));
}

TEST_F(RunTest, TheLayoutSqlDecidesWhetherTheMaterialCodeIsHandedOver)
{
    struct Caso {
        const char* sql;
        std::string esperado;  // the message per label, or "" for labels printed
    };
    const Caso casos[] = {
        // Declared in lower case: still the material code.
        {"SELECT NOME, CODIGO_MATERIAL, UNIDADE, CODIGO_BARRAS, 'X' EMPRESA, 'Y' EMISSAO FROM KORVA_MAT.MATERIAL "
         "WHERE CODIGO_MATERIAL = :codigo_material",
         ""},
        // No parameter: an empty list, and the SQL runs as it stands.
        {"SELECT 'Avulso' NOME, 7 CODIGO_MATERIAL, 'UN' UNIDADE, '1' CODIGO_BARRAS, 'X' EMPRESA, 'Y' EMISSAO FROM DUAL", ""},
        // Another name: the engine's own message, after the label prefix.
        {"SELECT NOME FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :LOTE",
         "Erro ao Imprimir Etiqueta Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (1) não previsto na Rotina "
         "de Impressão"},
    };
    for (const Caso& caso : casos) {
        TQuery troca("Data_Base");
        // Layout 1's SQL is replaced through parameter S before each case opens the window.
        troca.SQL().Add("UPDATE KORVA_VEN.LAYOUT_EXP SET SQL = :S WHERE ID_LAYOUT_EXP = 1");
        troca.ParamByName("S").SetAsString(caso.sql);
        troca.ExecSQL();
        auto& janela = AbreNaNota1001(1);
        Imprime();
        AguardaExecucao();
        EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!") << caso.sql;
        if (caso.esperado.empty()) {
            EXPECT_EQ(MensagensDeEtiqueta().size(), 0u) << caso.sql;
            // Quantity 1 on note 1001 gives three labels, one per material, each recorded as a
            // use.
            EXPECT_EQ(Usos(1), 3) << caso.sql;
        } else {
            // Each of the three labels shows the same message.
            EXPECT_EQ(MensagensDeEtiqueta(), std::vector<std::string>(3, caso.esperado));
        }
        TearDown();
        SetUp();
    }
}
