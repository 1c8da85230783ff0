/*
 * Tests translation tables linked to a dispatcher, and a localizer that reads its languages from
 * an ini file. ListForm fills its table with one text per language for each component name and a
 * string id, then links the table to the dispatcher it is given. Setting the dispatcher's active
 * language retranslates every linked form, while GetText reads strings in whichever language is
 * active at the moment of the call. The localizer tests write ini files into a temporary directory
 * and check which language and texts get selected.
 */
#include "UiTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list window's translated parts: a button, a menu item, the caption and one string.
class ListForm : public TForm {
public:
    // List positions 1, 2 and 3 are the languages the dispatcher selects by number; B_Grava has
    // one entry only, so the other languages keep that first text. The form's own caption is keyed
    // by the form's name.
    ListForm(TComponent* owner, std::string_view name, TsiLangDispatcher* dispatcher) : TForm(owner, name)
    {
        B_Novo = new TSpeedButton(this, "B_Novo");
        B_Novo->SetCaption("&Novo");
        auto* menu = new TPopupMenu(this, "PopupMenu1");
        Novo1 = menu->Add("Novo1", "&Novo");
        B_Grava = new TSpeedButton(this, "B_Grava");
        B_Grava->SetCaption("&Grava");
        Lang = new TsiLang(this, "siLang_" + std::string(name));
        Lang->AddCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
        Lang->AddCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
        Lang->AddCaption("B_Grava", {"&Grava"});
        Lang->AddCaption(name, {"Pacote", "Paquete", "Package"});
        Lang->AddString("IDS_0", {"Listagem ", "Listado", "Report"});
        // Linking comes last, after the table is filled, so the form can be translated into the
        // dispatcher's current language as soon as it is linked.
        Lang->SetDispatcher(dispatcher);
    }
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TMenuItem* Novo1;
    TsiLang* Lang;
};

}  // namespace

TEST(Language, SwitchingTheDispatcherSwitchesEveryLinkedForm)
{
    auto holder = MakeForm<TForm>("Holder");
    auto* dispatcher = new TsiLangDispatcher(holder.get(), "siLangDispatcher_Main");
    auto first = MakeForm<ListForm>("F_First", dispatcher);
    // Language 3 picks each list's third entry, as in "&Nuevo" at 2 and "&New" at 3.
    dispatcher->SetActiveLanguage(3);
    // A form linked after the switch starts in the active language.
    auto second = MakeForm<ListForm>("F_Second", dispatcher);
    for (ListForm* form : {first.get(), second.get()}) {
        EXPECT_EQ(form->B_Novo->Caption(), "&New");
        EXPECT_EQ(form->Novo1->Caption(), "&New");
        EXPECT_EQ(form->Caption(), "Package");
        EXPECT_EQ(form->B_Grava->Caption(), "&Grava");  // no translation: the Portuguese text
    }
    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(first->B_Novo->Caption(), "&Nuevo");
    EXPECT_EQ(second->Novo1->Caption(), "&Nuevo");
}

TEST(Language, StringsAreReadInTheLanguageActiveWhenAsked)
{
    auto holder = MakeForm<TForm>("Holder");
    auto* dispatcher = new TsiLangDispatcher(holder.get(), "siLangDispatcher_Main");
    auto form = MakeForm<ListForm>("F_List", dispatcher);
    EXPECT_EQ(form->Lang->GetText("IDS_0"), "Listagem ");
    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(form->Lang->GetText("IDS_0"), "Report");
    // An id the table does not hold reads as an empty string instead of failing.
    EXPECT_EQ(form->Lang->GetText("IDS_9"), "");
    // Outside 1 to 3 the dispatcher takes Portuguese.
    for (int language : {0, 4, -1}) {
        dispatcher->SetActiveLanguage(language);
        // Each out-of-range request reads back as 1, not as the value that was asked for.
        EXPECT_EQ(dispatcher->ActiveLanguage(), 1);
        EXPECT_EQ(form->Lang->GetText("IDS_0"), "Listagem ");
    }
}

// The dispatcher belongs to holder and dies when the inner scope ends. The expectations are that
// the surviving table is left unlinked with its last language still applied, and that a form
// destroyed before the switch is skipped by the dispatcher.
TEST(Language, TablesOutliveOrPrecedeTheirDispatcherSafely)
{
    auto form = MakeForm<ListForm>("F_List", nullptr);
    {
        auto holder = MakeForm<TForm>("Holder");
        auto* dispatcher = new TsiLangDispatcher(holder.get(), "siLangDispatcher_Main");
        form->Lang->SetDispatcher(dispatcher);
        auto gone = MakeForm<ListForm>("F_Gone", dispatcher);
        gone.reset();
        dispatcher->SetActiveLanguage(3);
    }
    EXPECT_EQ(form->Lang->Dispatcher(), nullptr);
    EXPECT_EQ(form->B_Novo->Caption(), "&New");
}

namespace {

// localizer has no owner, so the fixture holds it; Write returns the path of a file created under
// dir, which the tests pass to LoadFromFile.
class Localizer : public ::testing::Test {
protected:
    std::string Write(const char* name, const std::string& content)
    {
        QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content.data(), static_cast<qint64>(content.size()));
        return path.toStdString();
    }
    QTemporaryDir dir;
    TcxLocalizer localizer{nullptr, "cxLocalizer"};
};

}  // namespace

TEST_F(Localizer, LoadsTheLanguagesAndSelectsOneByIndex)
{
    // The file starts with a ";" comment line, and its [Portuguese] section comes before [English]
    // while [Languages] lists them the other way round. So index 1 is the second name listed, and
    // its texts are found by section name, not by the order of the sections.
    std::string path = Write("traducaodevexpress.ini",
                             "\xEF\xBB\xBF; grid texts\n[Languages]\nEnglish=English\nPortuguese=Português (Brasil)\n\n"
                             "[Portuguese]\nGridNoData=<Nenhum dado a exibir>\n[English]\nGridNoData=<Nothing>\n");
    localizer.LoadFromFile(path);
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.LanguageName(1), "Português (Brasil)");
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    EXPECT_EQ(TcxLocalizer::Text(TcxLocalizer::GridNoData), "<Nenhum dado a exibir>");
    EXPECT_EQ(TcxLocalizer::Text(TcxLocalizer::NavigatorInsert), "Insert record");  // not in the file
    localizer.SetActive(false);
    // Once inactive, Text falls back to the built-in default.
    EXPECT_EQ(TcxLocalizer::Text(TcxLocalizer::GridNoData), "<No data to display>");
}

TEST_F(Localizer, AnIndexPastTheLastLanguageTakesTheLast)
{
    // Only one language is listed, so an index of 1 is clamped to 0, the last one.
    localizer.LoadFromFile(Write("one.ini", "[Languages]\nSpanish=Español\n[Spanish]\nGridNoData=<Sin datos>\n"));
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    EXPECT_EQ(localizer.Translation(TcxLocalizer::GridNoData), "<Sin datos>");
}

TEST_F(Localizer, AFileThatIsMissingOrListsNoLanguageIsRefused)
{
    EXPECT_THROW(localizer.LoadFromFile(dir.filePath("absent.ini").toStdString()), EInOutError);
    // A file without a [Languages] section throws a different exception than a missing file, and
    // after both failures LanguageCount is still 0.
    EXPECT_THROW(localizer.LoadFromFile(Write("bad.ini", "[Portuguese]\nGridNoData=x\n")), EConvertError);
    EXPECT_EQ(localizer.LanguageCount(), 0);
}
