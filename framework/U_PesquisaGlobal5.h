#pragma once

#include "framework/TF_PesquisaBase.h"

// The lookup dialog of TF_PesquisaGlobal2 with these differences: an optional first ordering
// (`OrderField`), the search button B_Localiza in the tool bar (enabled only while the word is
// not empty, for the mouse; F3 and Enter search with an empty word too), "Iniciado" as the first
// operator, a ROWID column neither searchable nor shown, the whole word selected when the
// dialog shows, and the single-hit rule: a search that finds exactly one row accepts it at once,
// one that finds two or more ends silently on the first row.
class TF_PesquisaGlobal5 : public TF_PesquisaBase {
public:
    explicit TF_PesquisaGlobal5(TComponent* owner);
    ~TF_PesquisaGlobal5() override;

    const char* ClassName() const override { return "TF_PesquisaGlobal5"; }

    TToolBar* ToolBar1;
    TSpeedButton* B_Localiza;
    TMenuItem* Localizar1;

    // As TF_PesquisaGlobal2::Open; a non-empty `OrderField` (trimmed) orders the rows by that
    // column until a title click replaces the order. A failing order line raises like a
    // failing SELECT.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField);

    void FormShow(TComponent* Sender);
    void B_LocalizaClick(TComponent* Sender);
    void Localizar1Click(TComponent* Sender);
    void QueryAfterOpen(TDataSet& DataSet);

protected:
    void FillColumns(int defaultField) override;
    void BeforeShow(bool wordSearch) override;
    void AfterSearch() override;

private:
    void LayOut();
};

// The library's instance: created at library start, freed by LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
