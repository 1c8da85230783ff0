#pragma once

#include "grf/U_PacoteArquivosGRFVisualizador.h"
#include "platform/image/TBitmap.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

// Starts the library once per test program, as the plug-in's load does, with the demo
// database's logins and, as its rendering service, a zpl-render running in the test program
// on a free loopback port.
void StartGrfLibrary();
void StopGrfLibrary();
// The base address of that zpl-render.
std::string LocalRenderService();

// A stand-in rendering service on loopback that records each request and answers what the
// test sets: a PNG of `picture`, another status or body, or no answer until Release().
class FakeRenderService {
public:
    struct Request {
        std::string path;
        std::string contentType;
        std::string contentLength;
        std::string accept;
        std::string userAgent;
        std::string body;
    };

    FakeRenderService();
    ~FakeRenderService();

    std::string BaseUrl() const { return server_.Url(""); }
    std::vector<Request> Requests() const;

    void AnswerPicture(const TBitmap& picture);
    void AnswerText(int status, const std::string& contentType, const std::string& body);
    // Each request waits for Release() before it is answered.
    void Hold();
    void Release();

private:
    LoopbackServer server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::vector<Request> requests_;
    int status_ = 200;
    std::string contentType_ = "image/png";
    std::string body_;
    bool holding_ = false;
};

// Each test gets a fresh demo database (scale 1), Database1 pointed at it, the local
// zpl-render as the rendering service, and message boxes going to `responder`.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The viewer created as the package editor creates it, on file `id`, and shown (it
    // renders on showing).
    TF_PacoteArquivosGRFVisualizador& Abre(double id);
    TF_PacoteArquivosGRFVisualizador& Janela() { return *janela_; }
    // The rendering service from now on (the "RENDER SERVICE" setting).
    void Servico(const std::string& baseUrl);
    // A file stored in package 1 with this text; returns its ID_ARQUIVOS_GRF.
    double GuardaGRF(const std::string& texto);

    // The picture the viewer shows, as a bitmap.
    TBitmap Exibida();
    std::vector<std::string> Mensagens() const { return responder.Texts(); }
    // The test's own folder, and the database file in it.
    const std::string& Pasta() const { return pasta_; }
    std::string Banco() const { return pasta_ + "/korva.db"; }

    ScriptedResponder responder;

private:
    DialogService::Scope scope_{responder};
    std::string pasta_;
    std::string configuracao_;
    TF_PacoteArquivosGRFVisualizador* janela_ = nullptr;
    double proximoId_ = 100;
};

// A bitmap in a failure message: its size only.
void PrintTo(const TBitmap& bitmap, std::ostream* out);

// A picture with a pattern that shows every turn and mirror: a black pixel wherever
// (x * 7 + y * 3) % 5 == 0, and in the top-left corner a black block of 5 x 3.
TBitmap Padrao(int width, int height);
