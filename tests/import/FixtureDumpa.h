/*
 * Supplies both sides of an import test: a result line as text and the readings it has to find in
 * the database. RigaDumpa's default line carries code 123 and serial M001, which are those of
 * reading 1. Before each test DumpaDb empties the tables, seeds the readings and points the
 * program's globals at work order 12, and afterwards it clears those globals because they outlive
 * the test. Tests then read the outcome back as text through righe and letture.
 */
#pragma once
// The outside firm's result lines and a work order of released readings for them: work order 12
// (id 7, contract 3) with readings in ASS, LET and CAR, a second work order 13 with the same codes.

#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include "RigheSql.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"

#include <QMap>
#include <QStringList>

namespace zt {

// A good line of the current layout (65 pieces), with the given fields (numbered from 1) replaced.
inline QString RigaDumpa(const QMap<int, QString> &campi = {})
{
    // Keys count from 1 and the list from 0, so field 42 lands in f[41]; a key outside 1 to 65
    // would fall outside the list.
    QStringList f(65);
    const QMap<int, QString> base = {
        {1, "LOTTO1"}, {2, "H2O"}, {4, "123"}, {13, "M001"}, {16, "1"}, {40, "01-02-2026"}, {41, "15-03-2026 10:30"},
        {42, "1234"},  {57, "OP1"}};
    for (auto it = base.begin(); it != base.end(); ++it)
        f[it.key() - 1] = it.value();
    // Applied after the defaults, so the caller's value wins, even an empty one: {13, ""} gives a
    // line without its serial.
    for (auto it = campi.begin(); it != campi.end(); ++it)
        f[it.key() - 1] = it.value();
    return f.join(';');
}

class DumpaDb : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The added columns stay in the database, so "if not exists" lets this run before every
        // test.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(mainDb(), "delete from lavorazione");
        // The counters the console's tools realign after moving readings between states.
        exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, add column if not exists "
                       "RILEVATE int default 0");
        semina();
        main_prg::LavorazioneCorrente = "12";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::AppaltoCorrente = "3";
    }
    void TearDown() override
    {
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::Azienda.clear();
        main_prg::DirIN.clear();
        ProgramDbTest::TearDown();
    }
    // Code 123 with serial M001 is in both work orders, so only the work order tells readings 1
    // and 7 apart. Readings 4, 5 and 6 share code 126 and differ by serial. Reading 3 already
    // holds a value, a date and a note, which shows whether a line overwrites them.
    void semina()
    {
        exec(siteDb(),
             "insert into letture (id, progressivo, lavorazione_id, sequenza, codice_ente, appalto_id, codice_utente, "
             "matricola, anno, stato, lettura, lettura_precedente_ente, letmin, letmax, flag, consumo, segn1, segn2, "
             "nota, locazione_nuova, data_lettura, ora_lettura) values "
             "(1, 12, 7, 1, 1, 3, 123, 'M001', 2010, 'ASS', '', '5', '6', '20', '', '', '', '', '', 0, '', ''),"
             "(2, 12, 7, 2, 1, 3, 124, 'M002', 0, 'ASS', '', NULL, '', '', '', '', '', '', '', 0, '', ''),"
             "(3, 12, 7, 3, 1, 3, 125, 'M003', 2015, 'LET', '9', '10', '5', '30', 'L', '-1', 'VR', '', 'gia', 0, "
             "'01/01/2026', '08:00'),"
             "(4, 12, 7, 4, 1, 3, 126, 'M004', 2015, 'CAR', '', '1', '', '', '', '', '', '', '', 0, '', ''),"
             "(5, 12, 7, 5, 1, 3, 126, 'M005', 2015, 'ASS', '', '1', '', '', '', '', '', '', '', 0, '', ''),"
             "(6, 12, 7, 6, 1, 3, 126, 'M006', 2015, 'ASS', '', '1', '', '', '', '', '', '', '', 0, '', ''),"
             "(7, 13, 8, 1, 1, 3, 123, 'M001', 2010, 'ASS', '', '5', '', '', '', '', '', '', '', 0, '', '')");
    }
    QStringList righe(const QString &sql) { return RigheSql(siteDb(), sql); }
    QStringList letture(const QString &colonne) { return righe("select " + colonne + " from letture order by id"); }
};

} // namespace zt
