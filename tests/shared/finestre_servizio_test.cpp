// The service windows that read or write the database: messages to the readers' terminals, the
// connection panel's test and the saving of a grid schema's column widths.
#include "mainwindow/frm_Operazione_in_Corso.h"
#include "mainwindow/frm_Piattaforma_1.h"
#include "mainwindow/frm_messaggi.h"
#include "mainwindow/settings/Finestre_Servizio.h"
#include "platform/SettingsStore.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LogCatturato.h"
#include "support/PickerDb.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>

class FinestreServizio : public zt::PickerDbTest {};

TEST_F(FinestreServizio, MessagesOfTheChosenReadersNewestFirst)
{
    exec(mainDb(),
         "INSERT INTO letturista (letturista_id, letturista_numero, letturista_nome, letturista_sede_id) VALUES "
         "(1, 7, 'Anna', 1), (2, 8, 'Bruno', 1), (3, 9, 'Carla', 1)");
    // Message 3, dated between the other two, belongs to reader 9, who is not asked for below; it
    // would show as a third row if the filter let it in.
    exec(mainDb(),
         "INSERT INTO messaggi (id, utilizzatore_id, data_ora, contenuto, titolo) VALUES "
         "(1, 4, '2026-01-10 08:00:00', 'Primo', 'Avviso'), (2, 4, '2026-01-12 09:30:00', 'Secondo', 'Giro'), "
         "(3, 4, '2026-01-11 10:00:00', 'Terzo', 'Altro')");
    exec(mainDb(),
         "INSERT INTO letturista_messaggi (letturista_id, messaggio_id, flag_letto) VALUES (1, 1, 1), (2, 2, 0), "
         "(3, 3, 0)");
    // The window takes reader numbers, not ids: 7 and 8 are Anna and Bruno. The blank before 8
    // must not matter, and the third entry must add nobody, though as raw SQL it would match every
    // reader.
    frm_messaggi w({"7", " 8", "0) or (1=1"});
    ASSERT_TRUE(w.Riempi());
    QTableWidget *g = w.grglia_messaggi_terminali;
    ASSERT_EQ(g->rowCount(), 2);
    // Row 0 is Bruno's message of 12 January and row 1 Anna's of 10 January.
    EXPECT_EQ(g->item(0, 0)->text(), "8");
    EXPECT_EQ(g->item(0, 5)->text(), "Secondo");
    EXPECT_EQ(g->item(1, 4)->text(), "Avviso");
    EXPECT_EQ(g->item(1, 1)->text(), "1");
    zt::screenshot(&w, "zux4_messaggi");

    // With no readers the fill still succeeds, with an empty grid and no error message.
    frm_messaggi vuota({});
    ASSERT_TRUE(vuota.Riempi());
    EXPECT_EQ(vuota.grglia_messaggi_terminali->rowCount(), 0);
    EXPECT_EQ(port.count("#"), 0);
}

TEST_F(FinestreServizio, ColumnWidthsOfEveryColumnAreStoredWhileSavingShows)
{
    exec(mainDb(), "INSERT INTO custom_schema (id, lista_campi, lista_larghezze) VALUES (5, 'a,b,c', '1,1,1')");
    QString lista;
    // The widths are joined with commas in column order, and the same text goes to the caller
    // through lista and to the row.
    EXPECT_TRUE(frm_Operazione_in_Corso::SalvaLarghezzeColonne({1200, 800, 3000}, "5", &lista));
    EXPECT_EQ(lista, "1200,800,3000");
    EXPECT_EQ(scalar(mainDb(), "select lista_larghezze from custom_schema where id = 5"), "1200,800,3000");
    // The save has already taken its busy window down, so the screenshot needs one loaded by hand
    // and unloaded again.
    EXPECT_FALSE(frm_Operazione_in_Corso::Caricato());
    zt::screenshot(frm_Operazione_in_Corso::Carica(), "zux4_salvataggio");
    frm_Operazione_in_Corso::Scarica();
    // An id that is not a plain number is refused, so the added condition cannot widen the update
    // to other schemas.
    EXPECT_FALSE(main_prg::SalvaLarghezzeSchema({1}, "5 or 1=1"));
}

TEST_F(FinestreServizio, ConnectionPanelStoresTheAccountAndTestsIt)
{
    // The panel's test writes its fields into these shared settings, so the working account is
    // copied first, both to fill the form and to put the password back at the end.
    const QString server = MySql::Server, login = MySql::Login, pwd = MySql::Pwd, db = MySql::DBMain;
    zt::LogCatturato log;
    frm_Piattaforma_1 w;
    // The blanks around the server name must be gone when the value reaches MySql::Server.
    w.tServer->setText(" " + server + " ");
    w.tDbMain->setText(db);
    w.tLogin->setText(login);
    w.tPassword->setText(pwd);
    w.tDNSMain->setText("zux4_main");
    zt::screenshot(&w, "zux4_piattaforma_1");
    MySql::Driver = "{MySQL ODBC 5.1 Driver}";
    MySql::Option = "3";
    EXPECT_TRUE(w.btTestMySqlMAIN_Click());
    EXPECT_TRUE(port.saw("Info", "Connessione al database MySql avvenuta con successo"));
    EXPECT_EQ(MySql::Server, server);
    EXPECT_EQ(MySql::Driver, "{MySQL ODBC 5.1 Driver}") << "no driver chosen: the one in memory stays";
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "MYSQL", "Pwd", ""), pwd);
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "MYSQL", "Driver", ""), "{MySQL ODBC 5.1 Driver}");
    const QString file = platform::SettingsStore::fileFor(main_prg::AppImpostazioni);
    EXPECT_FALSE(QString::fromUtf8(zt::readFile(file)).contains(pwd)) << "the password is stored scrambled";
    // Neither the group nor other users may read the settings file.
    EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
    EXPECT_FALSE(log.contiene(pwd));

    // Choosing 3.5 changes the driver and the option together, and both stay changed although the
    // wrong password makes the connection fail.
    w.cDriver->setCurrentText("3.5");
    w.tPassword->setText("sbagliata");
    EXPECT_FALSE(w.btTestMySqlMAIN_Click());
    EXPECT_EQ(MySql::Driver, "{MySQL ODBC 3.51 Driver}");
    EXPECT_EQ(MySql::Option, "16387");
    EXPECT_TRUE(port.saw("!", "odbcinst -q -d"));
    EXPECT_FALSE(log.contiene("sbagliata"));
    // Back to the test account for the teardown.
    MySql::Pwd = pwd;
    MySql::Option = "3";
}
