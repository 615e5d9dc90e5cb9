#pragma once
// The reader's tests on the test databases: the program's connections, the columns the ladder adds
// for the reader, and small helpers to read back what was staged.

#include "import/TestoAnsi.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "support/ProgramDb.h"
#include "support/TestFiles.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zt {

class LettoreDbTest : public ProgramDbTest {
protected:
    // The schema as the program runs on it: the base schema brought up by the upgrade ladder.
    static void SetUpTestSuite()
    {
        using namespace Versione_e_Aggiornamenti;
        DbTest::SetUpTestSuite();
        ASSERT_TRUE(runSqlScript(dbs()->main, "insert into `system` (versione_db_web) values ('1.0.1')"));
        configuraAccount();
        ASSERT_TRUE(MySql::Connetti(0));
        ASSERT_TRUE(MySql::Connetti(1));
        QString raggiunta = "1.0.1";
        int r;
        do {
            r = EseguiScala(PassiScala(), raggiunta, raggiunta);
        } while (r == ScalaRiavvio);
        ASSERT_EQ(r, ScalaCompletata);
        MySql::ChiudiConnessioni();
    }

    // The rows of a query, each as its columns' texts joined by "|" (NULL as "<null>").
    QStringList righe(const QString &sql)
    {
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.isNull(i) ? QString("<null>") : q.value(i).toString());
            out << c.join('|');
        }
        return out;
    }

    // Runs a queries file as the back end's import page does: one statement per line, its text in
    // the code page of the client files, on a session of the program's lenient mode.
    void eseguiFileQueries(const QString &percorso)
    {
        const QByteArray dati = readFile(percorso);
        for (const QByteArray &riga : dati.split('\n')) {
            QByteArray r = riga;
            if (r.endsWith('\r'))
                r.chop(1);
            if (r.isEmpty())
                continue;
            QSqlQuery q(MySql::Connessione(1));
            EXPECT_TRUE(q.exec(Importazione::DaAnsi(r))) << r.left(300).toStdString();
        }
    }

    QTemporaryDir cartella;
};

} // namespace zt
