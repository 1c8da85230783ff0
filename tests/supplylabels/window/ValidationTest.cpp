/*
 * Runs the window's checks that follow the print confirmation, one parameterized test per
 * Validacao. Each test prepares the window, prints and expects exactly two dialogs, the
 * confirmation and then the check's message. It also expects focus moved when a control is named,
 * no run started, and the buttons and status left idle. The plain tests cover answering No,
 * printing with no box ticked, and a company code the material query cannot take as an integer.
 */
#include "LabelWindowFixture.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"

#include <sqlite3.h>

namespace {

// `prepara` receives the fixture and the open window and sets up the inputs the check will reject.
struct Validacao {
    const char* nome;
    std::function<void(LabelWindowTest&, TF_EtiquetaCodigoBarraSuprimentos&)> prepara;
    DialogMessage esperada;
    const char* foco;  // the control focused afterwards, or "" when not moved
};

// An information box with OK only and an empty third member, so that it compares equal to the
// dialog the window records.
DialogMessage Informacao(std::string texto)
{
    return {TMsgDlgType::mtInformation, std::move(texto), "", mbOK};
}

DialogMessage Erro(std::string texto)
{
    return {TMsgDlgType::mtError, std::move(texto), "", mbOK};
}

// A materials parameter for a company that has no company record.
void ParametroSemEmpresa(const std::string& banco)
{
    // The row is written straight into the test database file with SQLite, outside the window's
    // data layer.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(banco.c_str(), &db), SQLITE_OK);
    char* erro = nullptr;
    // Turning foreign_keys off lets company 77's parameter row exist with no company record. The
    // table name is quoted because its dot is part of the name.
    const int rc = sqlite3_exec(db,
                                "PRAGMA foreign_keys = OFF; INSERT INTO \"KORVA_MAT.PARAMETRO_MATERIAIS\" "
                                "(CODIGO_EMPRESA, ID_LAYOUT_ETQ_MATERIAL, PORTA_IMPRESSAO_ETIQUETAS) VALUES (77, 1, 'x');",
                                nullptr, nullptr, &erro);
    EXPECT_EQ(rc, SQLITE_OK) << (erro ? erro : "");
    // sqlite3_free does nothing when no error text was set.
    sqlite3_free(erro);
    sqlite3_close(db);
}

// The Validacao lambdas receive a LabelWindowTest&, and they cast it back to this class to reach
// its helpers.
class Validations : public LabelWindowTest, public ::testing::WithParamInterface<Validacao> {
public:
    // Banco is exposed under a public name so the free lambda in kValidacoes can reach the test
    // database.
    std::string BancoDoTeste() const { return Banco(); }
    void Empresa(TF_EtiquetaCodigoBarraSuprimentos& janela, const std::string& codigo)
    {
        DigitaESai(janela.EdEmpresa, codigo);
    }
    // The note box is clicked off and the material box on. An empty material leaves EdMaterial
    // untouched.
    void SoMaterial(TF_EtiquetaCodigoBarraSuprimentos& janela, const std::string& material, const std::string& qtd)
    {
        Clica(janela.chNotaEntrada);
        Clica(janela.chMaterial);
        if (!material.empty())
            DigitaESai(janela.EdMaterial, material);
        DigitaESai(janela.ed_quantidade, qtd);
    }
};

// The company 99 case shows that the layout check runs before the check that the company exists.
const Validacao kValidacoes[] = {
    {"CompanyWithoutLayoutRow", [](auto& t, auto& j) { static_cast<Validations&>(t).Empresa(j, "3"); },
     Informacao("É necessário informar Lay-Out de Etiqueta no cadastro de Parâmetros de Materiais !"), ""},
    {"UnknownCompanyGetsTheLayoutMessageFirst", [](auto& t, auto& j) { static_cast<Validations&>(t).Empresa(j, "99"); },
     Informacao("É necessário informar Lay-Out de Etiqueta no cadastro de Parâmetros de Materiais !"), ""},
    {"LayoutWithoutSql", [](auto& t, auto& j) { static_cast<Validations&>(t).Empresa(j, "5"); },
     Informacao("É necessário informar SQL da etiqueta no cadastro de Lay-Out de Exportação de Dados: \r"
                "Verifique Lay-Out de Exportação : 3 - Etiqueta ZPL sem comando SQL"),
     ""},
    {"InactiveLayout", [](auto& t, auto& j) { static_cast<Validations&>(t).Empresa(j, "4"); },
     Erro("O Layout (2) parametrizado nos Parametros Materiais está \"Inativo\" ! "), ""},
    {"LayoutOfACompanyWithoutRecord",
     [](auto& t, auto& j) {
         // The parameter row for company 77 must exist before the company code is typed and its
         // exit handled.
         ParametroSemEmpresa(static_cast<Validations&>(t).BancoDoTeste());
         static_cast<Validations&>(t).Empresa(j, "77");
     },
     Informacao("Empresa não encontrada!"), "EdEmpresa"},
    {"MaterialBoxAloneNeedsAQuantity", [](auto& t, auto& j) { static_cast<Validations&>(t).SoMaterial(j, "1001", "0"); },
     Erro("Quantidade etiquetas inválida !"), "ed_quantidade"},
    {"MaterialBoxWithAnEmptyMaterial", [](auto& t, auto& j) { static_cast<Validations&>(t).SoMaterial(j, "", "1"); },
     Informacao("Material não encontrado!"), ""},
    {"NoteBoxWithNoNoteResolved", [](auto&, auto&) {}, Informacao("Material não encontrado!"), ""},
};

}  // namespace

TEST_P(Validations, ShowTheirMessageAndStartNoRun)
{
    const Validacao& v = GetParam();
    auto& janela = Abre();
    v.prepara(*this, janela);
    // Dialogs raised while preparing are dropped, so only the print's two are counted.
    responder.Clear();
    Imprime();

    ASSERT_EQ(responder.Messages().size(), 2u) << ::testing::PrintToString(responder.Texts());
    EXPECT_EQ(responder.Messages()[0].text, "Confirma a emissão de etiquetas?");
    EXPECT_EQ(responder.Messages()[0].kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(responder.Messages()[0].buttons, mbYesNo);
    EXPECT_EQ(responder.Messages()[1], v.esperada);
    // An empty `foco` means focus is not checked.
    if (*v.foco) {
        EXPECT_EQ(janela.ActiveControl(), janela.FindComponent(v.foco));
    }
    // A null Execucao means no run was started.
    EXPECT_EQ(janela.Execucao(), nullptr);
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());
    EXPECT_EQ(janela.lblStatus->Caption(), "-");
}

// Each instance is named after its Validacao's `nome`.
INSTANTIATE_TEST_SUITE_P(Mensagens, Validations, ::testing::ValuesIn(kValidacoes),
                         [](const ::testing::TestParamInfo<Validacao>& info) { return std::string(info.param.nome); });

TEST_F(LabelWindowTest, AnswerNoToTheConfirmationDoesNothing)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1001");
    // The answer is set before the click, so the confirmation gets No.
    responder.Answer(mrNo);
    Clica(janela.b_executa);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Confirma a emissão de etiquetas?"});
    EXPECT_EQ(janela.Execucao(), nullptr);
    // After No, the window has not opened Q_Arquivos.
    EXPECT_FALSE(janela.Q_Arquivos.Active());
}

TEST_F(LabelWindowTest, NoBoxTickedFailsAtTheMaterialQueryWithTheWindowIdle)
{
    auto& janela = Abre();
    // The click clears the note box, so no box is ticked, as the test's name says.
    Clica(janela.chNotaEntrada);
    DigitaESai(janela.ed_quantidade, "1");
    Imprime();
    // The data layer's failure reaches the library's exception handling: an error box.
    ASSERT_EQ(responder.Messages().size(), 2u);
    EXPECT_EQ(responder.Messages()[1].kind, TMsgDlgType::mtError);
    EXPECT_EQ(janela.Execucao(), nullptr);
    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());
}

TEST_F(LabelWindowTest, ACompanyCodeTheMaterialQueryCannotTakeAsAnIntegerStartsNoRun)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1001");
    // The layout and company checks compare the text with the number; the run's query needs
    // the code as an integer.
    janela.EdEmpresa->SetText("1.0");
    Imprime();
    ASSERT_EQ(responder.Messages().size(), 2u) << ::testing::PrintToString(responder.Texts());
    EXPECT_EQ(responder.Messages()[1].kind, TMsgDlgType::mtError);
    // The error box carries the integer conversion's message for the text "1.0".
    EXPECT_EQ(responder.Messages()[1].text, "'1.0' is not a valid integer value.");
    EXPECT_EQ(janela.Execucao(), nullptr);
    EXPECT_EQ(janela.lblStatus->Caption(), "-");
}
