/*
 * Prepares the ground on which the editor's tests run: table structure first, then program
 * globals, then single readings. The structure and the note catalogue are written once per suite,
 * guarded by a static flag that the end of the suite lowers, while the globals are set again
 * before each test because a test may change them. A test then inserts a reading, keeps the id it
 * gets back and checks columns by that id. Client 7 ties the parts together: the catalogue rows,
 * the contract held in memory and the default reading all carry it. This class does not delete the
 * readings; the fixtures derived from it do that in their own TearDown.
 */
#pragma once
// Readings for the tests of the reading editor: the branch database brought to the columns the
// upgrade ladder gives `letture`, one client with its contract and note catalogue, and a helper that
// writes one reading with the values a test names.

#include "editor/Registro.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

namespace zt {

class EditorTest : public ProgramDbTest {
protected:
    // One flag for all the suites derived from this class in a test program. If it stayed true
    // after a suite, the next one would skip the block in SetUp and meet tables without the added
    // columns.
    static inline bool pronto = false;
    // Each suite gets databases of its own: the columns are added again to them.
    static void TearDownTestSuite()
    {
        pronto = false;
        // This static function hides the base one of the same name, so the base's cleanup runs
        // only because it is called here.
        ProgramDbTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The alter and create statements could be repeated, thanks to "if not exists"; the insert
        // into segnalazioni has no such guard and must run once per suite.
        if (!pronto) {
            // What the ladder's steps give the readings table and its neighbours.
            for (const char *colonna :
                 {"lavorazione_id int(10) unsigned DEFAULT 0", "lettura_nuova varchar(14) DEFAULT ''",
                  "flag_contatore_padre tinyint(1) DEFAULT 0", "flag_contatore_figlio tinyint(1) DEFAULT 0",
                  "matricola_contatore_padre varchar(30) DEFAULT ''", "presenza_sigillo tinyint(1) DEFAULT 0",
                  "modalita_preavviso tinyint(1) unsigned DEFAULT 0", "contatto_preavviso varchar(100) DEFAULT ''",
                  "esito_contatto varchar(100) DEFAULT ''", "flag_foto_4 tinyint(1) unsigned DEFAULT 0",
                  "flag_foto_5 tinyint(1) unsigned DEFAULT 0", "flag_foto_6 tinyint(1) unsigned DEFAULT 0",
                  "controllata_da varchar(50) DEFAULT ''"})
                exec(siteDb(), QString("alter table letture add column if not exists %1").arg(colonna));
            exec(mainDb(), "alter table lavorazione add column if not exists lavorazione_master tinyint(1) default 0");
            exec(siteDb(), "create table if not exists letture_attivita (id int unsigned not null auto_increment "
                           "primary key, lavorazione_id int unsigned not null default 0, progressivo int unsigned not "
                           "null default 0, sequenza int unsigned not null default 0, id_lettura int unsigned not null "
                           "default 0, codice_ente smallint unsigned not null default 0, act_type varchar(5) not null, "
                           "act_name varchar(100) not null, act_value text not null, act_description text not null, "
                           "activity_number tinyint null default null) engine=MyISAM default charset=latin1");
            exec(siteDb(), "create table if not exists esito_preavvisi (id int unsigned not null auto_increment "
                           "primary key, lavorazione_id int unsigned not null, sequenza int unsigned not null, "
                           "data_ora_effettiva varchar(50) not null, stato varchar(50) not null)");
            // Each note stands for a different case: 01 goes with a reading, 10 with a missing
            // one, 20 has flag_cifre, 30 is a missing reading with flag_cartolina, 40 is a reading
            // with flag_nota. Code 20 is also the one with g, e and T at 0.
            exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, ordine, codice, Descrizione, g, e, a, T, "
                           "flag_lettura, Flag_NON_Lettura, flag_cifre, flag_nota, flag_cartolina) values "
                           "(7, 1, 1, '01', 'Lettura regolare', 1, 1, 1, 1, 1, 0, 0, 0, 0),"
                           "(7, 1, 2, '10', 'Assente', 1, 1, 1, 1, 0, 1, 0, 0, 0),"
                           "(7, 1, 3, '20', 'Cambio cifre', 0, 0, 1, 0, 1, 0, 1, 0, 0),"
                           "(7, 1, 4, '30', 'Cartolina lasciata', 1, 1, 1, 1, 0, 1, 0, 0, 1),"
                           "(7, 1, 5, '40', 'Con nota', 1, 1, 1, 1, 1, 0, 0, 1, 0)");
            pronto = true;
        }
        registro::editor();
        main_prg::Azienda = "DEMO";
        // Set before each test and not once per suite: a test that raises the access mode must not
        // pass it on to the next.
        main_prg::ModalitaAccesso = 0;
        main_prg::IdUtilizzatore = 0;
        // The same table that lettura() writes and colonna() reads.
        main_prg::TabellaLetture = "letture";
        Fuzioni::TabellaEnti[7].ente_id = 7;
        Fuzioni::TabellaEnti[7].ente_nome = "ACQUE DEL SERIO";
        // The contract's key in the table, its appalto_id and the appalto_id of the default
        // reading must stay the same number, 3; likewise fornitura_id "A" and the reading's
        // fornitura.
        Fuzioni::RecordAppalto a;
        a.ente_id = 7;
        a.ente_nome = "ACQUE DEL SERIO";
        a.appalto_id = 3;
        a.fornitura_id = "A";
        a.numero_segnalazioni = 3;
        a.legge_609 = true;
        Fuzioni::TabellaAppalti[3] = a;
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    }

    // Writes one reading of contract 3 with the given columns; its id.
    qint64 lettura(const QVariantMap &valori)
    {
        QVariantMap v{{"appalto_id", 3},
                      {"codice_ente", 7},
                      {"progressivo", 40},
                      {"lavorazione_id", 400},
                      {"sequenza", 1},
                      {"stato", "LET"},
                      {"utente", "ROSSI MARIO"},
                      {"indirizzo", "VIA ROMA"},
                      {"civico", "12"},
                      {"comune", "BERGAMO"},
                      {"matricola", "M123"},
                      {"fornitura", "A"},
                      {"lettura_precedente_ente", "100"},
                      {"data_lettura", QDate::currentDate().toString("dd/MM/yyyy")},
                      {"ora_lettura", "10:30:00"},
                      {"lettura", "150"},
                      {"extra", "RECORD"}};
        // insert() replaces the value of a key already present, so the test's values win over the
        // defaults: {"lettura", ""} turns the default "150" into an empty reading, and a column
        // not listed above is simply added.
        for (auto i = valori.constBegin(); i != valori.constEnd(); ++i)
            v.insert(i.key(), i.value());
        // Values as literals: the driver's bound texts reach the table with a trailing NUL.
        QStringList colonne, valoriSql;
        // Names and values are collected in the same pass, so the n-th value belongs to the n-th
        // column whatever order the map keeps.
        for (auto i = v.constBegin(); i != v.constEnd(); ++i) {
            colonne << i.key();
            valoriSql << MySql::Letterale(i.value());
        }
        QSqlQuery q(siteDb());
        // EXPECT and not ASSERT: the fatal form returns without a value, which a function
        // returning an id cannot do.
        EXPECT_TRUE(q.exec("insert into letture (" + colonne.join(',') + ") values (" + valoriSql.join(',') + ")"))
            << q.lastError().text().toStdString();
        // When the driver gives no insert id, the highest id in the table stands in for it, which
        // is the new row as long as ids grow and nothing else is inserting.
        return q.lastInsertId().isValid() ? q.lastInsertId().toLongLong()
                                          : scalar(siteDb(), "select max(id) from letture").toLongLong();
    }
    // The name goes into the statement as it is, so an SQL expression on the row would work as
    // well as a plain column.
    QString colonna(qint64 id, const QString &nome)
    {
        return scalar(siteDb(), QString("select %1 from letture where id=%2").arg(nome).arg(id));
    }
};

} // namespace zt
