#include "UiTestSupport.h"

#include "platform/thread/TThread.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TSpeedButton.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A run that moves a window's gauge through synchronised calls, one step per label, and
// looks at its stop request before each label.
class ProgressRun : public TThread {
public:
    ProgressRun(TGauge* gauge, int labels) : gauge_(gauge), labels_(labels) {}
    std::atomic<int> printed{0};

protected:
    void Execute() override
    {
        Synchronize([this] { gauge_->AddProgress(1); });
        for (int i = 0; i < labels_; ++i) {
            if (Terminated())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++printed;
            Synchronize([this] { gauge_->AddProgress(1); });
        }
        Synchronize([] { MessageDlg("Processamento Concluído!", TMsgDlgType::mtInformation, mbOK); });
    }

private:
    TGauge* gauge_;
    int labels_;
};

// A window that, asked to close during a run, stops the run and waits for it.
class RunForm : public TForm {
public:
    explicit RunForm(TComponent* owner) : TForm(owner, "RunForm")
    {
        Gauge1 = new TGauge(this, "Gauge1");
        OnCloseQuery = [this](TComponent*, bool&) {
            if (Run && !Run->Finished()) {
                Run->Terminate();
                Run->WaitFor();
            }
        };
    }
    TGauge* Gauge1;
    ThreadPtr<ProgressRun> Run;
};

}  // namespace

TEST(ThreadUi, AWaitingWindowKeepsServingTheRunsSynchronisedCalls)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto form = MakeForm<RunForm>();
    form->Gauge1->SetMaxValue(20);
    form->Run = TThread::Create<ProgressRun>(form->Gauge1, 20);
    // The UI thread blocks in WaitFor: every progress step and the final message still run.
    form->Run->WaitFor();
    EXPECT_EQ(form->Run->printed, 20);
    EXPECT_EQ(form->Gauge1->Progress(), 20);  // 21 steps, held at the maximum
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Processamento Concluído!"});
}

TEST(ThreadUi, ClosingAModalWindowDuringARunStopsItAndWaits)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    auto form = MakeForm<RunForm>();
    form->Gauge1->SetMaxValue(100000);
    form->OnShow = [&](TComponent*) { form->Run = TThread::Create<ProgressRun>(form->Gauge1, 100000); };
    QTimer::singleShot(30, form.get(), [&] { form->Close(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    ASSERT_TRUE(form->Run);
    EXPECT_TRUE(form->Run->Finished());
    EXPECT_LT(form->Run->printed, 100000);
    EXPECT_EQ(form->Gauge1->Progress(), form->Run->printed + 1);
    EXPECT_TRUE(responder.Messages().empty());  // the stopped run never reached its end
}
