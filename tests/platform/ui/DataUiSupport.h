#pragma once

#include "UiTestSupport.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TQuery.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A database file "Data_Base" with two small tables for the data-aware controls:
//   PACOTE (ID, DESCRICAO, CRIADO): 1 UM, 2 DOIS, 3 TRES;
//   IMPRESSORA (ID_IMPRESSORA, NOME, PORTA): 0 Nenhuma LPT1, 7 Zebra Doca COM2, 9 Zebra Almox \\srv\z9.
class DataUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A query on Data_Base with the text, opened; with cached updates it can be edited.
    std::unique_ptr<TQuery> OpenQuery(const std::string& sql, bool cachedUpdates = true);
    // Fills BIG (ID) with `rows` rows.
    void FillBig(int rows);

    QTemporaryDir dir_;
    std::unique_ptr<TDatabase> db_;
};
