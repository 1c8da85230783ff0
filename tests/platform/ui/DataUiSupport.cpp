/*
 * Builds a fresh database for each test in the fixture's temporary directory, under the name
 * "Data_Base" that OpenQuery's queries use. It seeds PACOTE and IMPRESSORA and leaves BIG empty
 * until FillBig runs.
 */
#include "DataUiSupport.h"

#include <QFile>

void DataUiTest::SetUp()
{
    QString file = dir_.filePath("ui.db");
    QFile(file).open(QIODevice::WriteOnly);  // an empty file is an empty database
    db_ = std::make_unique<TDatabase>("Data_Base");
    db_->Params().Add("SERVER NAME=" + file.toStdString());
    db_->Execute("CREATE TABLE PACOTE (ID NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(30), CRIADO DATE)");
    db_->Execute("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (1, 'UM'), (2, 'DOIS'), (3, 'TRES')");
    db_->Execute("CREATE TABLE IMPRESSORA (ID_IMPRESSORA NUMBER, NOME VARCHAR2(40), PORTA VARCHAR2(40))");
    db_->Execute("INSERT INTO IMPRESSORA VALUES (0, 'Nenhuma', 'LPT1'), (7, 'Zebra Doca', 'COM2'),"
                 " (9, 'Zebra Almox', '\\\\srv\\z9')");
    db_->Execute("CREATE TABLE BIG (ID NUMBER)");
}

void DataUiTest::TearDown()
{
    // Closes the database in TearDown, while the temporary directory holding its file still
    // exists.
    db_.reset();
}

std::unique_ptr<TQuery> DataUiTest::OpenQuery(const std::string& sql, bool cachedUpdates)
{
    auto query = std::make_unique<TQuery>("Data_Base");
    query->SQL().SetText(sql);
    query->SetCachedUpdates(cachedUpdates);
    query->Open();
    return query;
}

void DataUiTest::FillBig(int rows)
{
    // The recursive query counts X from 1 up to rows, so FillBig(3) inserts IDs 1, 2 and 3. A rows
    // value below 1 still inserts the seed row 1, because the seed is selected before the X < rows
    // test applies.
    db_->Execute("WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < " + std::to_string(rows) +
                 ") INSERT INTO BIG SELECT X FROM C");
}
