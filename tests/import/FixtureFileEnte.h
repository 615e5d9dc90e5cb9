/*
 * Prepares both databases and the program's globals for tests that update existing readings from a
 * client's file. SetUp works in a fixed order: columns and tables first, then emptying, then the
 * seeded rows, then the in-memory client and contract entries and the open work order. TearDown
 * resets the globals, which would otherwise reach the next test. A test that tries several inputs
 * calls seminaDiNuovo between them, and compares rows as text through righe and letture.
 */
#pragma once
// The branch database as the side-file updaters find it: the upgrade ladder's columns they use, and
// two work orders of one client with readings in every state, with and without codes, serials and
// positions. Work order 12 (id 7) is the open one; work order 13 (id 8) is the client's earlier one.

#include "support/ProgramDb.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace zt {

class FileEnteDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The schema changes outlive a test, so each statement can be repeated. The trigger is
        // dropped here as well as in TearDown, before any row is deleted or inserted, so one left
        // by an interrupted run cannot act on the seeding.
        for (const char *sql : {
                 "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0",
                 "alter table letture add column if not exists flag_contatore_padre tinyint(1) default 0",
                 "alter table letture add column if not exists flag_contatore_figlio tinyint(1) default 0",
                 "alter table letture add column if not exists matricola_contatore_padre varchar(20)",
                 "alter table letture add column if not exists modalita_preavviso tinyint(1) unsigned default 0",
                 "alter table letture add column if not exists esito_contatto varchar(50)",
                 "alter table letture add column if not exists contatto_preavviso varchar(50)",
                 "alter table letture add column if not exists data_fine varchar(10) default ''",
                 "alter table letture add column if not exists fascia_oraria varchar(10)",
                 "alter table caricoterminali add column if not exists caricoterminali_fascia_oraria varchar(10) "
                 "default ''",
                 "create index if not exists lavorazione_sequenza on letture (lavorazione_id, sequenza)",
                 "drop trigger if exists guasto",
             })
            exec(siteDb(), sql);
        // Has to come before the loop below, which empties esito_preavvisi along with the other
        // tables.
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::EsitoPreavvisi);
        exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, add column if not exists "
                       "RILEVATE int default 0");
        exec(mainDb(), "alter table profili_prelievo add column if not exists P1 double default null, "
                       "add column if not exists P2 double default null");
        for (const char *t : {"letture", "caricoterminali", "caricofile", "letture_dettaglio", "contatti_telefonici",
                              "esito_preavvisi"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from profili_prelievo");
        exec(mainDb(), "delete from utilizzatori_logs");
        // The counter can go back to 1 only once the table is empty, since the server does not set
        // it below an id still in use. The first terminal load of a test then gets id 1.
        exec(siteDb(), "alter table caricoterminali auto_increment = 1");
        exec(siteDb(), "alter table letture auto_increment = 1");
        semina();
        // Work order 12 has one delivery file and 13 has two, so a lookup by work order number can
        // give one row or several.
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                       "(70, 12, 'CONSEGNA_12.TXT'), (80, 13, 'CONSEGNA_13.TXT'), (81, 13, 'SECONDA_13.TXT')");
        // The seeded readings carry client 5 and contract 3, so these entries have to agree with
        // them: contract 3 leads to client 5. No seeded reading belongs to client 6.
        Fuzioni::TabellaEnti[5].ente_nome = "KINU";
        Fuzioni::TabellaEnti[6].ente_nome = "VEJ";
        Fuzioni::TabellaAppalti[3].ente_id = 5;
        Fuzioni::TabellaAppalti[3].ente_nome = "KINU";
        main_prg::LavorazioneCorrente = "12";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::AppaltoCorrente = "3";
    }
    // Also resets Azienda, DirIN and IdUtilizzatore, which SetUp leaves alone but a test may have
    // set.
    void TearDown() override
    {
        exec(siteDb(), "drop trigger if exists guasto");
        Fuzioni::TabellaEnti[5] = {};
        Fuzioni::TabellaEnti[6] = {};
        Fuzioni::TabellaAppalti[3] = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::Azienda.clear();
        main_prg::DirIN.clear();
        main_prg::IdUtilizzatore = 0;
        ProgramDbTest::TearDown();
    }

    // Readings 1 and 2 share code 123, so the code alone does not single one out. Reading 5 has no
    // code, no pdr and no serial. Reading 4 has its serial in lower case and 7 has a trailing
    // space, for comparisons that depend on exact text.
    void semina()
    {
        // Missing positions come in several forms: empty in 1, null in 2, a single space in 7, and
        // in 4 a latitude without its longitude. Readings 9, 10 and 11 of the earlier work order
        // have full positions and repeat the pdr and key of 1, 3 and 4, while reading 2 has no
        // earlier counterpart.
        exec(siteDb(),
             "insert into letture (id, progressivo, lavorazione_id, sequenza, codice_ente, appalto_id, codice_utente, "
             "pdr, matricola, stato, latitudine, longitudine, numero_satelliti, note, acc, modalita_preavviso, "
             "esito_contatto, utente, extra, carico, terminale, ordine_utenti, zona) values "
             "(1, 12, 7, 1, 5, 3, 123, 880001, 'M01', 'NUL', '', '', 0, 'nota uno', 'N', 1, '', 'ROSSI MARIO', "
             "'CHIAVE0001', 0, 0, 0, 0),"
             "(2, 12, 7, 2, 5, 3, 123, 880002, 'M02', 'RIS', NULL, NULL, 0, NULL, 'P', 2, '', 'BIANCHI ANNA', "
             "'CHIAVE0002', 0, 0, 0, 0),"
             "(3, 12, 7, 3, 5, 3, 124, 880003, 'M03', 'LET', '', '', 0, '', 'A', 0, '', 'VERDI LUCA', 'CHIAVE0003', 0, "
             "0, 4, 0),"
             "(4, 12, 7, 4, 5, 3, 125, 880004, 'm04', 'ASS', '45,1', '', 0, 'x', 'N', 3, '', 'NERI ELSA', "
             "'CHIAVE0004', 0, 0, 0, 0),"
             "(5, 12, 7, 5, 5, 3, 0, 0, '', 'NUL', '', '', 0, '', '', 0, '', '', '', 0, 0, 0, 0),"
             "(6, 12, 7, 6, 5, 3, 126, 880006, 'M06', 'SPE', '', '', 0, '', 'N', 1, '', 'GIALLI PIA', 'CHIAVE0006', 0, "
             "0, 0, 0),"
             "(7, 12, 7, 7, 5, 3, 127, 880007, 'M07 ', 'CAR', ' ', ' ', 0, '', 'P', 1, '', 'BRUNI EVA', 'CHIAVE0007', "
             "0, 0, 0, 0),"
             "(8, 12, 7, 8, 5, 3, 128, 880008, 'M08', 'RIS', '', '', 0, '', 'N', 4, 'CONSEGNATO', 'BIANCO UGO', "
             "'CHIAVE0008', 0, 0, 0, 0),"
             "(9, 13, 8, 1, 5, 3, 123, 880001, 'M01', 'SPE', '45,5', '9,1', 7, '', 'N', 0, '', 'ROSSI MARIO', "
             "'CHIAVE0001', 0, 0, 0, 0),"
             "(10, 13, 8, 2, 5, 3, 124, 880003, 'M03', 'LET', '45,6', '9,2', 5, '', 'A', 0, '', 'VERDI LUCA', "
             "'CHIAVE0003', 0, 0, 0, 0),"
             "(11, 13, 8, 3, 5, 3, 125, 880004, 'M04', 'NUL', '45,7', '9,3', 3, '', 'N', 0, '', 'NERI ELSA', "
             "'CHIAVE0004', 0, 0, 0, 0)");
    }
    // The readings as they were, loads gone.
    void seminaDiNuovo()
    {
        // The ids are fixed, so the old rows have to go before semina inserts them again. Only
        // readings and terminal loads are restored: changes to the load files, contacts or
        // outcomes stay, and a test that makes them has to undo them itself.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(), "alter table caricoterminali auto_increment = 1");
        semina();
    }

    // The rows of a query, each the values joined by "|" (NULL for a null).
    QStringList righe(QSqlDatabase db, const QString &sql)
    {
        // A query that fails is reported as a test failure and then gives an empty list, so the
        // test goes on.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList v;
            // A null would turn into an empty string, so it is spelled out: "select id,
            // latitudine" gives "1|" for reading 1 and "2|NULL" for reading 2.
            for (int i = 0; i < q.record().count(); ++i)
                v << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << v.join('|');
        }
        return out;
    }
    QStringList letture(const QString &colonne)
    {
        // Ordered by id, so with the seeded rows entry 0 is reading 1 and entry 10 is reading 11.
        return righe(siteDb(), "select " + colonne + " from letture order by id");
    }
};

} // namespace zt
