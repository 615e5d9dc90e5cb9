/*
 * Prepares a source work order in the two test databases and records what a run does to the
 * program's hooks. SetUp completes the schema, sets the globals and hooks through configura, then
 * clears the tables and stores work order 40 with its file; a child process stops before the
 * clearing. Tests add readings with lettura after that, name the client with cliente, and read the
 * result back with valore, pdr, lavorazioni and collegamento. TearDown takes the hooks away again
 * because they point into the fixture.
 */
#pragma once
// Test databases for the derived work orders: the columns the upgrade ladder gives the readings, the
// staging table and the work orders, a source work order and helpers that read what a run left.

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QSqlQuery>
#include <QStringList>

namespace zt {

class DerivateDbTest : public ProgramDbTest {
protected:
    static constexpr qint64 Sorgente = 40; // the open work order's number; its id is 400
    static constexpr qint64 IdSorgente = 400;

    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The readings and the staging table get the same columns from one statement; "if not
        // exists" lets it run again on a database that has them already.
        for (const char *t : {"letture", "importazione_letture"})
            exec(siteDb(), QString("alter table %1 add column if not exists lavorazione_id int unsigned default 0, "
                                   "add column if not exists controllata_da varchar(50) default '', "
                                   "add column if not exists progressivo_istruzione int unsigned default 0, "
                                   "add column if not exists modalita_preavviso tinyint unsigned default 0, "
                                   "add column if not exists contatto_preavviso varchar(50) default '', "
                                   "add column if not exists fascia_oraria varchar(10) default '', "
                                   "add column if not exists esito_contatto varchar(50) default '', "
                                   "add column if not exists flag_foto_4 tinyint unsigned default 0, "
                                   "add column if not exists flag_foto_5 tinyint unsigned default 0, "
                                   "add column if not exists flag_foto_6 tinyint unsigned default 0, "
                                   "add column if not exists alert text, "
                                   "add column if not exists codice_sblocco varchar(30) default null, "
                                   "add column if not exists data_inizio varchar(10) default '', "
                                   "add column if not exists data_fine varchar(10) default '', "
                                   "add column if not exists base_di_computo varchar(8) default ''")
                               .arg(t));
        exec(mainDb(), "alter table lavorazione add column if not exists enti varchar(50), "
                       "add column if not exists lavorazione_ripasso int unsigned default 0, "
                       "add column if not exists SEL int default 0, add column if not exists RILEVATE int default 0");
        exec(mainDb(), "alter table segnalazioni add column if not exists flag_cartolina tinyint default 0");
        // Before the early return below, because globals and hooks belong to the process: a child
        // process needs its own even though it finds the rows ready.
        configura();
        // A child process of a test works on its parent's rows as they stand.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        for (const char *t : {"letture", "importazione_letture", "caricofile", "autoletture"})
            exec(siteDb(), QString("delete from %1").arg(t));
        for (const char *t : {"lavorazione", "segnalazioni", "utilizzatori_logs"})
            exec(mainDb(), QString("delete from %1").arg(t));
        // Both keys are needed: the id 400 is what collegamento looks up, the number 40 is what
        // the file row below and the readings' progressivo carry.
        exec(mainDb(), QString("insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                               "lavorazione_nome, ente) values (%1, 1, %2, 'Giro di maggio', 7)")
                           .arg(IdSorgente)
                           .arg(Sorgente));
        // Id 90 is the indice_file that lettura gives its readings, so they point to this file.
        exec(siteDb(), QString("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                               "caricofile_righe_intestazione) values (90, %1, 'GIRO.TXT', 'INTESTAZIONE')")
                           .arg(Sorgente));
    }
    void configura()
    {
        // Clears the client's name too, so cliente has to be called after SetUp.
        Fuzioni::TabellaAppalti[7] = {};
        Fuzioni::TabellaAppalti[7].ente_id = 7;
        main_prg::Azienda = "BASE";
        main_prg::IdUtilizzatore = 0;
        main_prg::Sede_id = "1";
        // Both hooks capture this fixture and only count their calls, in place of refreshing a
        // list or closing a console.
        Fuzioni::AggiornaListaLavorazioni = [this] { ++listeAggiornate; };
        funzioni_speciali::ConsoleAperta.chiudi = [this] { ++consoleChiuse; };
    }
    void TearDown() override
    {
        // Left set, the hooks would write into a fixture that gtest has already destroyed.
        Fuzioni::AggiornaListaLavorazioni = nullptr;
        funzioni_speciali::ConsoleAperta.chiudi = nullptr;
        ProgramDbTest::TearDown();
    }

    // The contract 7 of the open work order belongs to the client `ente` (id 7).
    void cliente(const QString &ente) { Fuzioni::TabellaAppalti[7].ente_nome = ente; }

    // A reading of the source: its pdr and the columns that differ from the usual ones ("col=value" SQL pairs).
    void lettura(qint64 pdr, const QString &altro = {}, qint64 progressivo = Sorgente, qint64 idLav = IdSorgente)
    {
        // %3 goes into pdr and into the name, so pdr 7 is also 'UTENTE 7'. The result, load,
        // terminal, photo flag and survey are filled in, so a column that a run clears can be told
        // from one it copies.
        QString sql = QString("insert into letture set progressivo=%1, lavorazione_id=%2, pdr=%3, indice_file=90, "
                              "utente='UTENTE %3', lettura='123', data_lettura='10/05/2024', segn1='', segn2='', "
                              "extra='', carico=5, terminale=3, numero_invio=2, flag_foto_1=1, latitudine='45,1', "
                              "censimenti='11'")
                          .arg(progressivo)
                          .arg(idLav)
                          .arg(pdr);
        exec(siteDb(), sql);
        if (!altro.isEmpty())
            exec(siteDb(), "update letture set " + altro + " where id=(select max(id) from letture)");
    }

    // True reads the main database, where the work orders are; false reads the branch one, where
    // the readings are.
    QString valore(bool principale, const QString &sql) { return scalar(principale ? mainDb() : siteDb(), sql); }

    // The pdr of a work order's readings, in order.
    QStringList pdr(qint64 progressivo)
    {
        // Sorted by pdr and not by insertion, so an expected list is written in that order. A
        // query that fails is reported and leaves the list empty.
        QStringList l;
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec(QString("select pdr from letture where progressivo=%1 order by pdr").arg(progressivo)));
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Counts the source too: after a normal SetUp the answer is "1" before any run.
    QString lavorazioni() { return valore(true, "select count(*) from lavorazione"); }
    QString collegamento()
    {
        return valore(true,
                      QString("select lavorazione_ripasso from lavorazione where lavorazione_id=%1").arg(IdSorgente));
    }

    // gtest builds a new fixture for each test, so both counters start from 0.
    int listeAggiornate = 0;
    int consoleChiuse = 0;
};

} // namespace zt
