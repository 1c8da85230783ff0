// A print run of 10,000 labels as the label window makes it: the window's thread walking
// Q_Material, one Gera_Etiqueta per label (layout query, parameter list, ImprimeEtiquetaZPL to a
// file port, working files removed) and the synchronised reads and progress display, on a
// demo database at scale 100 with the 300 dpi layout, the same set-up as the engine's
// BM_ImprimeEtiquetaZPL of supplylabels_bench. The UI thread runs its event loop meanwhile, as
// it does once the print button's handler has returned.
//
// The baseline, BM_EngineOnTheLibrarysConnection, makes the same 10,000 labels with
// ImprimeEtiquetaZPL called straight from the UI thread, on the same connection, database and
// port: what the run adds is the difference. BM_LabelGenerationsWithoutTheThread calls the
// window's Gera_Etiqueta from the UI thread, so that the thread's own share (the synchronised
// calls and the progress display) shows apart from the per-label layout lookup. The disk makes
// single runs noisy: compare medians of interleaved repetitions,
//   label_run_bench --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true
// Counters: us_per_label (wall clock), cpu_us_per_label (every thread of the process), and
// rss_growth_kb, how much the resident set grew from a tenth of the run (about label 1,000) to
// its end.

#include "database/DatabaseCredentials.h"
#include "database/KorvaDatabase.h"
#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "platform/os/Environment.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"
#include "supplylabels/TMultiplasEtiquetas.h"
#include "supplylabels/U_EtiquetaZPL.h"
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include "support/BenchMain.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLabels = 10000;
constexpr int kScale = 100;

double ProcessCpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

long ResidentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The resident set, read every few milliseconds while it lives.
class RssSampler {
public:
    RssSampler()
        : thread_([this] {
              while (!stop_) {
                  samples_.push_back(ResidentKb());
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    // Stops; the growth from a tenth of the samples to the last.
    long Growth()
    {
        stop_ = true;
        thread_.join();
        return samples_.size() < 10 ? 0 : samples_.back() - samples_[samples_.size() / 10];
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<long> samples_;
    std::thread thread_;
};

// The library started as its load starts it, on a scale-100 demo database.
class Library {
public:
    Library()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-run-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        const DatabaseCredentials login = DatabaseCredentials::Shipped();
        const std::string settings = folder_ + "/modsupr.conf";
        std::ofstream(settings) << "USER NAME=" << login.user << "\nPASSWORD=" << login.password
                                << "\nROLE PASSWORD=" << login.rolePassword << "\n";
        setenv("KORVA_SETTINGS", settings.c_str(), 1);
        SetEnvironmentVariable("ClientName", "ESTACAO-300");
        KorvaDatabase::CreateDemo(folder_ + "/korva.db", kScale);
        ModuleLibrary::InicializaModulo({"modsupr", false});
        DataModule_Library->Database1.Params().SetValue("SERVER NAME", folder_ + "/korva.db");
        std::filesystem::current_path(folder_);
    }
    ~Library()
    {
        ModuleLibrary::LibExit();
        Application().FreeOwned();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Port() const { return folder_ + "/run.prn"; }
    // The SQL of the ZPL layout the run prints, as the window hands it to the engine.
    std::string LabelSql() const
    {
        TQuery query("Data_Base");
        query.SQL().Add("SELECT SQL FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1");
        query.Open();
        return query.Fields(0).AsString();
    }

private:
    std::string folder_;
};

Library* library = nullptr;

void Report(benchmark::State& state, double seconds, double cpu, long growth)
{
    const double labels = static_cast<double>(state.iterations()) * kLabels;
    state.SetItemsProcessed(state.iterations() * kLabels);
    state.counters["us_per_label"] = seconds * 1e6 / labels;
    state.counters["cpu_us_per_label"] = cpu * 1e6 / labels;
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
    state.counters["rss_kb"] = static_cast<double>(ResidentKb());
}

// What the run does once the print button's handler has returned: the event loop runs,
// serving the run's synchronised calls and repainting the gauge and the panels.
void EventLoopUntilDone(TMultiplasEtiquetas& execucao)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (execucao.Finished())
            loop.quit();
    });
    poll.start(10);
    loop.exec();
    execucao.WaitFor();
}


void BM_LabelRunThroughTheThread(benchmark::State& state)
{
    ScriptedResponder responder;
    DialogService::Scope scope(responder);
    std::unique_ptr<TF_EtiquetaCodigoBarraSuprimentos, ComponentDeleter> janela(
        TForm::Create<TF_EtiquetaCodigoBarraSuprimentos>(nullptr));
    janela->Show();
    // One material, 10,000 labels of it, on a file port.
    janela->chNotaEntrada->SetChecked(false);
    janela->chMaterial->SetChecked(true);
    janela->EdMaterial->SetText("1001");
    janela->ed_quantidade->SetValue(kLabels);
    janela->ComboBox1->SetText(library->Port());
    long growth = 0;
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        responder.Answer(mrYes);
        RssSampler sampler;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        janela->b_executa->Click();
        EventLoopUntilDone(*janela->Execucao());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuStart;
        growth = sampler.Growth();
        if (janela->lblStatus->Caption() != "Processamento Concluído!" || responder.Messages().size() != 1) {
            const std::string why = janela->lblStatus->Caption() + " " +
                                    (responder.Messages().empty() ? "" : responder.Messages().back().text);
            state.SkipWithError(("the run did not complete cleanly: " + why).c_str());
            break;
        }
        responder.Clear();
    }
    Report(state, seconds, cpu, growth);
}

// The same labels, one ImprimeEtiquetaZPL call each, with no thread and no window around it.
void BM_EngineOnTheLibrarysConnection(benchmark::State& state)
{
    long growth = 0;
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        RssSampler sampler;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kLabels; ++i) {
            TParametrosEtiquetaList parametros;
            parametros.Add(new TParametrosEtiqueta{"CODIGO_MATERIAL", Variant(1001), ftFloat});
            ImprimeEtiquetaZPL(parametros, library->Port(), library->LabelSql(), "", 1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuStart;
        growth = sampler.Growth();
    }
    Report(state, seconds, cpu, growth);
}


// The same label generations as the run, called straight from the UI thread: no thread, no
// synchronised calls, no progress display. What the run adds over it is the thread's own cost.
void BM_LabelGenerationsWithoutTheThread(benchmark::State& state)
{
    std::unique_ptr<TF_EtiquetaCodigoBarraSuprimentos, ComponentDeleter> janela(
        TForm::Create<TF_EtiquetaCodigoBarraSuprimentos>(nullptr));
    janela->Show();
    janela->vCodigoMaterial = 1001;
    const EntradasEtiqueta entradas{janela->EdEmpresa->Text(), library->Port(), ""};
    long growth = 0;
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        RssSampler sampler;
        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kLabels; ++i)
            janela->Gera_Etiqueta(entradas);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuStart;
        growth = sampler.Growth();
    }
    Report(state, seconds, cpu, growth);
}

}  // namespace

BENCHMARK(BM_EngineOnTheLibrarysConnection)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LabelGenerationsWithoutTheThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LabelRunThroughTheThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Library started;
    library = &started;
    return RunBenchmarks(argc, argv);
}
