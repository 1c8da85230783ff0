#pragma once

#include "KorvaErrorDatabase.h"
#include "ModalWatch.h"

#include "framework/U_Erro.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The library as DBSync leaves it: F_Erro made at library start and its Translate installed as
// the exception handler, on a KORVA database. Message boxes go to a responder, and every modal
// window is answered by a watch.
class ErrorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        F_Erro = TForm::Create<TF_Erro>(&Application());
        Application().OnException = F_Erro->TranslateHandler();
    }
    void TearDown() override
    {
        Application().OnException = nullptr;
        if (F_Erro)
            F_Erro->Free();
        Pump();
    }

    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Clicks a button of a window whose click handler runs `handler`: the handler runs as the
    // user's event, through the application's dispatcher.
    static void RunAsClick(const std::function<void()>& handler)
    {
        auto* window = TForm::Create<TForm>(nullptr, "F_Evento");
        auto* button = new TButton(window, "B_Grava");
        button->SetBounds(10, 10, 75, 25);
        button->OnClick = [handler](TComponent*) { handler(); };
        window->Show();
        QTest::mouseClick(button, Qt::LeftButton);
        window->Free();
    }

    // What Translate raises for an exception with this message, or "" when it raises nothing.
    static std::string TranslateFailure(const std::string& message)
    {
        try {
            F_Erro->Translate(nullptr, EDatabaseError(message));
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    KorvaErrorDatabase db;
    ScriptedResponder responder;
    DialogService::Scope dialogs{responder};
    ModalWatch watch;
};
