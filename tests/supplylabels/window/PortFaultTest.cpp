#include "RunFixture.h"

#include "platform/ui/TComboBox.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

// A port that takes no byte (a full device): every label of the run fails at its write with
// the message of that step, none of them counts as a use of the layout, and the run ends with
// the window ready for the next one, which prints where the port works.
TEST_F(RunTest, APortThatFailsAtEveryWriteRecordsNoUseAndLeavesTheWindowReady)
{
    auto& janela = AbreNaNota1001(1);
    const int usosAntes = Usos(1);
    ImprimeNaPortaQueFalha([](int) {}, "/dev/full");
    AguardaExecucao();

    EXPECT_EQ(MensagensDeEtiqueta(),
              std::vector<std::string>(3, "Erro ao Imprimir Etiqueta Problemas ao enviar dados para a impressora !"));
    EXPECT_EQ(Usos(1), usosAntes);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());

    janela.ComboBox1->SetText(PortaDaEmpresa(1));
    Imprime();
    AguardaExecucao();
    EXPECT_EQ(Usos(1), usosAntes + 3);
    EXPECT_NE(Conteudo(PortaDaEmpresa(1)).find("^XZ"), std::string::npos);
}
