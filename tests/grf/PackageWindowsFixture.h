#pragma once

#include "ViewerFixture.h"

#include "framework/error-window/ModalWatch.h"
#include "grf/U_PacoteArquivosGRF.h"
#include "grf/U_PacoteArquivosGRFDetalhes.h"
#include "platform/ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The package list and its editor on the test's demo database: modal windows acted on by a
// watch, message boxes and file dialogs answered by the responder, and the exceptions that
// escape an event handler recorded.
class PackageWindowsTest : public ViewerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The package list shown, on package `pacote`.
    TF_PacoteArquivosGRF& AbreLista(int pacote = 1);
    TF_PacoteArquivosGRF& Lista() { return *lista_; }
    TF_PacoteArquivosGRFDetalhes& Editor() { return *lista_->Editor(); }
    TQuery& M() { return *lista_->MainTable; }
    // The next modal show of the editor, or of a viewer, runs `step`.
    void NoEditor(std::function<void(TF_PacoteArquivosGRFDetalhes&)> step);
    void NoVisualizador(std::function<void(TF_PacoteArquivosGRFVisualizador&)> step);
    // The next file dialog chooses these files (none: it is cancelled).
    void Escolhe(const std::vector<std::string>& arquivos);

    // The rows of a query as "a|b" lines, each followed by '\n'.
    std::string Linhas(const std::string& sql);
    // A file of these bytes in the test's folder; returns its path.
    std::string Arquivo(const std::string& nome, const std::string& bytes);
    // The rights the session's user gets (1 denies).
    void Direitos(int noInsert, int noUpdate, int noDelete);
    // A statement run on the database file straight through SQLite, beside the library's
    // connection (triggers that make the database refuse a change).
    void NoBanco(const std::string& sql);

    std::vector<std::string> erros_;
    std::unique_ptr<ModalWatch> watch_;
    FormPtr<TF_PacoteArquivosGRF> lista_;
};

// Clicks the control with the mouse, as a user does; the events it causes are handled before
// it returns.
void Clica(QWidget* widget);
