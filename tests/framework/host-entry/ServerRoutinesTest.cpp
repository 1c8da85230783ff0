// The server query routines of U_KORVA on the test database, through Database1 attached to
// the host's handle.

#include "InProcessLibrary.h"

#include "framework/ModuleLibrary.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_KORVA.h"
#include "platform/core/Exceptions.h"
#include "platform/image/TBitmap.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"

#include <cmath>

namespace {

using ServerRoutines = InProcessLibrary;

// The expected names show that RetornaNomeEmpresa upper-cases only the letters a to z. Accented
// letters such as í and ã come back as stored. An unknown code and a company without a name both
// give an empty string, not an error.
TEST_F(ServerRoutines, CompanyNameIsUpperCaseForAToZOnly)
{
    EXPECT_EQ(RetornaNomeEmpresa(1), "FRIGORíFICO SãO JOãO LTDA");
    // A code passed as a double finds the same company as the integer would: 12.0 reads company
    // 12.
    EXPECT_EQ(RetornaNomeEmpresa(12.0), "FILIAL DOZE");
    EXPECT_EQ(RetornaNomeEmpresa(99), "") << "no such company";
    EXPECT_EQ(RetornaNomeEmpresa(4), "") << "a company without a name";
}

TEST_F(ServerRoutines, ZeroOrNegativeCompanyIsEveryCompanyWithoutAQuery)
{
    // With the company table dropped, any query on it fails. The two "<Todas>" answers therefore
    // show that zero and negative codes are answered before any query runs. The third call shows
    // that, for a positive code, the database error is not caught on the way to the caller.
    database.Run("DROP TABLE KORVA_FIS.EMPRESA");
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-3), "<Todas>");
    EXPECT_THROW(RetornaNomeEmpresa(1), EDatabaseError) << "a failing query reaches the caller";
}

// Any dialog the routine raised would be recorded by the scripted responder in scope. The empty
// message list at the end shows that a missing logo, or even a failing query, gives null without
// telling the user.
TEST_F(ServerRoutines, LogoOfTheCurrentCompanyOrNoneSilently)
{
    ScriptedResponder dialogs;
    DialogService::Scope scope(dialogs);

    DataModule_Library->SetEmpresa(1);
    const std::unique_ptr<TBitmap> logo = RetornaLogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 6);
    EXPECT_EQ(logo->Height(), 4);
    // Two opposite corner pixels are compared, so a flipped or shifted decode of the stored 6x4
    // image would fail one of them.
    EXPECT_EQ(PixelRgb(logo->Pixel(0, 0)), PixelRgb(MakePixel(0, 0, 255)));
    EXPECT_EQ(PixelRgb(logo->Pixel(5, 3)), PixelRgb(MakePixel(200, 30, 40)));

    for (double company : {2.0, 3.0, 99.0}) {
        DataModule_Library->SetEmpresa(company);
        EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr) << "company " << company;
    }
    // Unlike RetornaNomeEmpresa, the logo routine turns a failing query into a null result instead
    // of letting the error through.
    database.Run("DROP TABLE KORVA_FIS.EMPRESA");
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// Before any SetEmpresa the current company is an Int32 variant holding 0. After SetEmpresa(12) it
// is still Int32, now holding 12.
TEST_F(ServerRoutines, CurrentCompanyIsA32BitIntegerVariant)
{
    const Variant unset = RetornaEmpresaAtual();
    EXPECT_EQ(unset.Type(), VarType::Int32);
    EXPECT_EQ(unset.AsInteger(), 0);
    DataModule_Library->SetEmpresa(12);
    const Variant current = RetornaEmpresaAtual();
    EXPECT_EQ(current.Type(), VarType::Int32);
    EXPECT_EQ(current.AsInteger(), 12);
}

// The name is trimmed of spaces, tabs and line breaks before use, so the padded second call
// advances the same sequence from 1 to 2. A missing sequence comes back as a plain Exception
// naming the trimmed sequence. EDatabaseError is caught first so that a database error passing
// through counts as a failure.
TEST_F(ServerRoutines, NextSequenceValueUsesTheTrimmedName)
{
    EXPECT_EQ(RetornaProximaSequencia("KORVA_PCP.SQ_TESTE"), 1.0);
    EXPECT_EQ(RetornaProximaSequencia(" \tKORVA_PCP.SQ_TESTE \r\n"), 2.0);
    try {
        RetornaProximaSequencia("  KORVA_PCP.SQ_AUSENTE  ");
        ADD_FAILURE() << "a missing sequence gave a value";
    } catch (const EDatabaseError&) {
        ADD_FAILURE() << "the database's error went through";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Sequence KORVA_PCP.SQ_AUSENTE não existe!");
    }
}

TEST_F(ServerRoutines, NextSequenceValueHidesEveryCauseOfFailure)
{
    // An empty name, a malformed expression and a table that is not a sequence all give the same
    // "não existe" message, with the name exactly as passed.
    for (const char* name : {"", "1 +", "KORVA_FIS.EMPRESA"}) {
        try {
            RetornaProximaSequencia(name);
            ADD_FAILURE() << "'" << name << "' gave a value";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Sequence " + std::string(name) + " não existe!");
        }
    }
}

TEST_F(ServerRoutines, ServerDateFollowsTheServerClockToTheSecond)
{
    // The server clock runs 1.5 days ahead. The result must lie between the start time floored to
    // a whole second (less 1e-9 for rounding) and the end time. Its value in seconds must also be
    // whole: for example, a time of day of 0.5 gives 43200 s exactly.
    database.SetClockOffset(1.5);
    const double before = Now().Val + 1.5;
    const TDateTime server = RetornaDataServidor();
    const double after = Now().Val + 1.5;
    EXPECT_GE(server.Val, std::floor(before * 86400) / 86400 - 1e-9);
    EXPECT_LE(server.Val, after);
    const double seconds = server.Val * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
}

TEST_F(ServerRoutines, ServerDateFailureReachesTheCaller)
{
    // The library is restarted with settings naming a database file that does not exist. Both the
    // server date and the current company then raise EDatabaseError to the caller.
    ModuleLibrary::LibExit();
    settings.Set(database.WriteSettings({{"SERVER NAME", database.Folder() + "/ausente.db"}}));
    ModuleLibrary::FinalizaModulo();
    ModuleLibrary::InicializaModulo({"hostentry", true});
    EXPECT_THROW(RetornaDataServidor(), EDatabaseError);
    EXPECT_THROW(RetornaEmpresaAtual(), EDatabaseError);
}

}  // namespace
