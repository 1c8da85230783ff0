#include "framework/ModuleLibrary.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryStartTest, CreatesBothLookupDialogsHiddenAndLibExitFreesThem)
{
    ModuleLibrary::InicializaModulo({"modsupr", false});
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    const ComponentRef<TF_PesquisaGlobal2> second(F_PesquisaGlobal2);
    const ComponentRef<TF_PesquisaGlobal5> fifth(F_PesquisaGlobal5);
    for (TForm* dialog : {static_cast<TForm*>(F_PesquisaGlobal2), static_cast<TForm*>(F_PesquisaGlobal5)}) {
        EXPECT_EQ(dialog->Owner(), &Application()) << dialog->Name();
        EXPECT_FALSE(dialog->Visible()) << dialog->Name();
    }
    EXPECT_EQ(F_PesquisaGlobal2->Name(), "F_PesquisaGlobal2");
    EXPECT_EQ(F_PesquisaGlobal5->Name(), "F_PesquisaGlobal5");

    ModuleLibrary::LibExit();
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_FALSE(second) << "freed, not only forgotten";
    EXPECT_FALSE(fifth);
}

}  // namespace
