/*
 * Gives each test of the configuration screen the same start. SetUp moves the home folder and the
 * data-source file into a temporary folder, stores the lock codes, refills the tables and puts
 * counters in the screen's static hooks; apri then passes the lock. TearDown clears the hooks and
 * restores the environment before the base fixture's own teardown.
 */
#include "support/SettingsDb.h"

#include "mainwindow/frm_Settings.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"

#include <gtest/gtest.h>

namespace zt {

void SettingsDbTest::SetUp()
{
    ProgramDbTest::SetUp();
    // Salva writes the main data source: into a file of this test, not the user's.
    homePrima_ = qgetenv("HOME");
    odbciniPrima_ = qgetenv("ODBCINI");
    qputenv("HOME", home_.path().toUtf8());
    qputenv("ODBCINI", (home_.path() + "/.odbc.ini").toUtf8());
    // Stored as CriptaDecripta returns them, while apri answers with the plain code.
    for (const auto &[sezione, codice] : {std::pair{"admin", CodiceAdmin}, std::pair{"clean", CodiceClean},
                                          std::pair{"piattaforme", CodicePiattaforme}})
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", sezione, Fuzioni::CriptaDecripta(codice, "CRIPTA")));

    // Emptied first, so the fixed ids below cannot clash with rows already there.
    for (const char *t : {"sede", "computer", "ente", "appalto", "fornitura"})
        exec(mainDb(), QString("delete from ") + t);
    // Only branch 1 is active, and it names the fixture's own site database.
    exec(mainDb(), "insert into sede (sede_id, sede_nome, sede_alias, sede_attiva, sede_db, sede_DSN) values "
                   "(1, 'Centro', 'Sede Centro', 1, '" +
                       dbs()->site +
                       "', 'zux4_sede1'), "
                       "(2, 'Nord', 'Sede Nord', 0, 'zux4_nord', 'zux4_nord')");
    exec(mainDb(), "insert into computer (computer_id, computer_sede_id, computer_descrizione, "
                   "computer_versione_software, COMPUTER_ATTIVO) values (5, 1, 'Sportello', 124, 1), "
                   "(2, 1, 'Ufficio', 120, 1), (7, 2, 'Magazzino', 0, NULL)");
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE NORD'), (3, 'GASCO')");
    exec(mainDb(), "insert into fornitura values ('A', 'M', 'ACQUA'), ('G', 'M', 'GAS'), ('G', 'E', 'GAS E')");
    exec(mainDb(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) values "
                   "(4, 1, 'A', 'M'), (9, 3, 'G', 'M')");
    Fuzioni::CaricaComputer();

    // The hooks are static and capture this fixture, so TearDown must clear them before it is
    // destroyed.
    frm_Settings::PartenzaDelSistema = [this] { ++partenze; };
    frm_Settings::Autostart = [this](QWidget *) {
        ++autostart;
        return true;
    };
    frm_Settings::TerminaProgramma = [this] { ++terminazioni; };
}

void SettingsDbTest::TearDown()
{
    frm_Settings::PartenzaDelSistema = nullptr;
    frm_Settings::Autostart = nullptr;
    frm_Settings::TerminaProgramma = nullptr;
    qputenv("HOME", homePrima_);
    qputenv("ODBCINI", odbciniPrima_);
    expectNoModalLeft();
    ProgramDbTest::TearDown();
}

void SettingsDbTest::apri(frm_Settings &w)
{
    port.answerInput(CodiceAdmin);
    w.timer_apertura_Timer();
    // ASSERT_TRUE returns from apri alone: a test that must stop here has to check HasFatalFailure
    // itself.
    ASSERT_TRUE(w.Aperta()) << port.dump().toStdString();
}

} // namespace zt
