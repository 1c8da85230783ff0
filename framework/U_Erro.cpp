/*
 * Builds the library's borderless error window in code and routes each exception through
 * Translate, which picks a path by the message text. The ordinary path stores the raw message,
 * asks the database for the text to show, puts it in the memo and shows the window modally. The
 * accounting path records the inconsistencies, shows them in a separate list window when its query
 * has rows, and clears them. TranslateHandler holds the window only through a component reference,
 * so an exception after the window is freed falls back to the application's error box.
 */
#include "framework/U_Erro.h"

#include "framework/FrameworkSql.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TClipboard.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TMemo.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <memory>

TF_Erro* F_Erro = nullptr;

namespace {

const char* const kMarcaContabil = "CTB_ONLINE";
const char* const kCrLf = "\r\n";

// Runs one statement on the "Data_Base" database through a throwaway query; any failure propagates
// to the caller.
void ExecutaNaBase(const std::string& statement)
{
    TQuery lookup("Data_Base");
    lookup.Database().Execute(statement);
}

}  // namespace

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner, "F_Erro")
{
    SetCaption("Mensagem");
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clWhite);
    SetFont(TFont());

    Image1 = new TImage(this, "Image1");
    Image1->SetAlign(TAlign::alClient);
    // The picture is drawn at 479 x 208, the client size set at the end of the constructor, so it
    // matches the window exactly.
    Image1->SetPicture(BackgroundPicture());

    Image2 = new TImage(this, "Image2");
    Image2->SetBounds(164, 14, 53, 57);
    Image2->SetPicture(IconPicture());

    PopupMenu1 = new TPopupMenu(this, "PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->Add("Copiarinformaestcnicas1", "Copiar informações técnicas");
    Fechar1 = PopupMenu1->Add("Fechar1", "Fechar", ShortCut(VK_RETURN, 0));

    Memo1 = new TMemo(this, "Memo1");
    Memo1->SetBounds(159, 71, 305, 90);
    Memo1->SetBorderStyleNone(true);
    Memo1->SetFontColor(clNavy);
    Memo1->SetReadOnly(true);
    Memo1->SetPopupMenu(PopupMenu1);

    SpeedButton1 = new TSpeedButton(this, "SpeedButton1");
    SpeedButton1->SetBounds(270, 169, 100, 25);
    SpeedButton1->SetCaption("&OK");
    SpeedButton1->SetCursor(crHandPoint);
    SpeedButton1->SetFlat(true);
    SpeedButton1->SetFontStyle(fsBold);
    SpeedButton1->SetFontColor(clNavy);

    SpeedButton1->OnClick = [this](TComponent* Sender) { SpeedButton1Click(Sender); };
    Copiarinformaestcnicas1->OnClick = [this](TComponent* Sender) { Copiarinformaestcnicas1Click(Sender); };
    Fechar1->OnClick = [this](TComponent* Sender) { SpeedButton1Click(Sender); };

    SetClientWidth(479);
    SetClientHeight(208);
    SetActiveControl(Memo1);
}

TF_Erro::~TF_Erro()
{
    if (F_Erro == this)
        F_Erro = nullptr;
}

void TF_Erro::Translate(TComponent*, const Exception& E)
{
    if (E.Message().find(kMarcaContabil) == std::string::npos)
        TraduzMensagem(E);
    else
        ProcessaInconsistencias();
}

// The memo is set only once the error package has answered, so a failure there leaves it
// with the previous error's text while sMensagemTecnica already holds the new message.
void TF_Erro::TraduzMensagem(const Exception& E)
{
    sMensagemTecnica = E.Message();
    {
        // Scoped to this block so the query is freed before the modal loop starts rather than held
        // while the window is shown.
        auto traducao = std::make_unique<TQuery>("Data_Base");
        traducao->SQL().Assign(FrameworkSql::MensagemErro());
        // Parameter "1" receives the full raw message, and the result column "mensagem" becomes
        // the memo text.
        traducao->ParamByName("1").SetAsString(E.Message());
        traducao->Open();
        Memo1->SetText(traducao->FieldByName("mensagem").AsString());
    }
    ShowModal();
}

// The list window exists only for this one error. Whatever happens once the inconsistencies
// are recorded, the window is released and the recorded rows are cleared; a failure of the
// clearing replaces an earlier one.
void TF_Erro::ProcessaInconsistencias()
{
    // Recording runs before the try block, so if it fails there is no window to release and no
    // clearing runs.
    ExecutaNaBase(FrameworkSql::GravaInconsistencia());
    ComponentRef<TF_ProcessarContabilizacaoInconsistencia> lista;
    // Shared by the catch block and the normal exit; the reference is checked because CreateForm
    // may have failed before anything was assigned.
    auto limpa = [&lista] {
        if (lista)
            lista->Release();
        ExecutaNaBase(FrameworkSql::ZeraInconsistencia());
    };
    try {
        lista = Application().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
        F_ProcessarContabilizacaoInconsistencia = lista.Get();
        // Closing first makes Open run the query again even when it was already active, so the
        // rows recorded just now are read.
        lista->Q_Inconsistencia->Close();
        lista->Q_Inconsistencia->Open();
        if (!lista->Q_Inconsistencia->IsEmpty())
            lista->ShowModal();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

void TF_Erro::SpeedButton1Click(TComponent*)
{
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(TComponent*)
{
    std::string texto;
    // Example: with memo text X and message Y, the text is the shown heading, X, an empty line,
    // the technical heading and Y, five lines in all.
    for (const std::string& item : {std::string("****** Mensagem Exibida ******"), Memo1->Text(), std::string(),
                                    std::string("****** Mensagem Técnica ******"), sMensagemTecnica})
        texto += item + kCrLf;
    Clipboard().SetAsText(texto);
}

std::function<void(TComponent*, const Exception&)> TF_Erro::TranslateHandler()
{
    // Holds a component reference rather than this, inside a shared pointer so every copy of the
    // handler shares it; Get gives null once the window is freed.
    auto janela = std::make_shared<ComponentRef<TF_Erro>>(this);
    return [janela](TComponent* Sender, const Exception& E) {
        if (TF_Erro* erro = janela->Get())
            erro->Translate(Sender, E);
        else
            Application().ShowException(E);
    };
}

// A white card with a soft blue band behind the icon, a thin frame (the window has no border
// of its own) and a hairline above the button row.
QImage TF_Erro::BackgroundPicture()
{
    QImage picture(479, 208, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, 66);
    band.setColorAt(0, QColor(0xDC, 0xE8, 0xF5));
    band.setColorAt(1, Qt::white);
    // The band stops one pixel inside each edge so the frame drawn last stays visible, and it
    // fades from light blue to white by y 66.
    painter.fillRect(QRect(1, 1, 477, 66), band);
    QLinearGradient side(0, 0, 140, 0);
    side.setColorAt(0, QColor(0xE8, 0xF0, 0xF9));
    side.setColorAt(1, QColor(0xE8, 0xF0, 0xF9, 0));
    painter.fillRect(QRect(1, 1, 140, 206), side);
    painter.setPen(QColor(0xC8, 0xD6, 0xE5));
    // The hairline spans the memo's width, 159 to 463, between the memo's bottom at 161 and the
    // button's top at 169.
    painter.drawLine(159, 164, 463, 164);
    painter.setPen(QColor(0x5B, 0x7F, 0xA6));
    painter.drawRect(0, 0, 478, 207);
    return picture;
}

// A blue disc with a white "i", on a transparent ground.
QImage TF_Erro::IconPicture()
{
    QImage picture(53, 57, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(3.5, 5.5, 46, 46);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(disc.translated(1.5, 2));
    QLinearGradient fill(disc.topLeft(), disc.bottomRight());
    fill.setColorAt(0, QColor(0x4A, 0x90, 0xE2));
    fill.setColorAt(1, QColor(0x1C, 0x4F, 0x9C));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x16, 0x3E, 0x7A), 1.2));
    painter.drawEllipse(disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The dot sits at x 26.5, the disc's centre (3.5 + 46 / 2), which is also the stem's centre
    // (23.3 + 6.4 / 2).
    painter.drawEllipse(QPointF(26.5, 17.5), 3.6, 3.6);
    QPainterPath stem;
    stem.addRoundedRect(QRectF(23.3, 24, 6.4, 19), 2, 2);
    painter.drawPath(stem);
    return picture;
}
