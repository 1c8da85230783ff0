#include "RunFixture.h"

#include "platform/ui/TApplication.h"
#include "supplylabels/TMultiplasEtiquetas.h"

#include <QTest>
#include <QTimer>

#include <memory>

TEST_F(RunTest, ClosingAModalWindowDuringARunStopsTheRunAndWaitsForIt)
{
    int etiquetasAoFechar = -1;
    AbreModal([&](TF_EtiquetaCodigoBarraSuprimentos& janela) {
        DigitaESai(janela.EdNotaEntrada, "1001");
        DigitaESai(janela.ed_quantidade, "50");
        bool fechar = false;
        ImprimeNaPortaQueFalha([&](int etiqueta) {
            if (etiqueta == 2)
                fechar = true;
        });
        // Esc closes the window whatever the state of the exit button; B_Sair is disabled now.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fechar; }, 10000));
        EXPECT_FALSE(janela.B_Sair->Enabled());
        etiquetasAoFechar = contador_;
        QTest::keyClick(janela.ActiveControl()->Widget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(F_EtiquetaCodigoBarraSuprimentos);
    // At most the label in progress was finished once the window asked to close.
    EXPECT_GE(etiquetasAoFechar, 2);
    EXPECT_LE(contador_, etiquetasAoFechar + 1);
    const int aoSumir = contador_;
    QTest::qWait(100);
    EXPECT_EQ(contador_, aoSumir);
}

TEST_F(RunTest, AStartWhileACancelledRunFinishesItsLabelWaitsForIt)
{
    auto& janela = AbreNaNota1001(0);
    bool anteriorAtiva = false;
    bool segundaConfirmada = false;
    aoConfirmar = [&] {
        // The cancelled run is still waiting to show the progress of its label.
        anteriorAtiva = janela.ExecucaoAtiva();
        segundaConfirmada = true;
    };
    bool primeiraCancelada = false;
    ImprimeNaPortaQueFalha([&](int etiqueta) {
        if (etiqueta == 2 && !primeiraCancelada) {
            primeiraCancelada = true;
            janela.B_Cancela->Click();
            QTimer::singleShot(0, &janela, [&] { janela.b_executa->RunAsEvent([&] { janela.b_executa->Click(); }); });
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return segundaConfirmada && !janela.ExecucaoAtiva(); }, 20000));

    EXPECT_TRUE(anteriorAtiva);
    // Two labels of the cancelled run, then the eight of the new one.
    EXPECT_EQ(contador_, 10);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_EQ(Paineis(janela), PaineisDe(0, 8));
    EXPECT_EQ(janela.Gauge1->Progress(), 8);
}

TEST_F(RunTest, AClosedModelessWindowIsHiddenAndItsRunGoesOnToTheEnd)
{
    auto& janela = AbreNaNota1001(3);
    Imprime();
    janela.Close();
    EXPECT_FALSE(janela.Visible());
    AguardaExecucao();
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_EQ(Usos(1), 9);
}

TEST_F(RunTest, TheLibrarysExitStopsEveryLiveRunAndWaitsForIt)
{
    auto& primeira = AbreNaNota1001(50);
    Imprime();
    auto segunda = std::unique_ptr<TF_EtiquetaCodigoBarraSuprimentos, ComponentDeleter>(NovaJanela());
    segunda->Show();
    segunda->EdNotaEntrada->SetText("1002");
    segunda->EdNotaEntradaExit(segunda.get());
    segunda->ed_quantidade->SetValue(50);
    responder.Answer(mrYes);
    segunda->b_executa->Click();
    // Neither run has been served a synchronised call yet: both are alive.
    ASSERT_TRUE(primeira.ExecucaoAtiva());
    ASSERT_TRUE(segunda->ExecucaoAtiva());

    TMultiplasEtiquetas::EncerraTodas();
    for (TF_EtiquetaCodigoBarraSuprimentos* janela : {&primeira, segunda.get()}) {
        EXPECT_FALSE(janela->ExecucaoAtiva());
        EXPECT_EQ(janela->lblStatus->Caption(), "Processo Cancelado");
        EXPECT_FALSE(janela->B_Cancela->Enabled());
        EXPECT_TRUE(janela->b_executa->Enabled());
    }
    EXPECT_LT(Usos(1), 10);
}
