#pragma once
// The branch database as the deliveries and checks of the main window find it: the columns the
// upgrade ladder adds to the readings and their mirror tables, the periodic file's copies' change
// time and twin, and readings written field by field.

#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace zt {

// The columns the ladder gives the periodic file's copy tables, on a branch database made without it.
inline void AggiungiColonneCopie(QSqlDatabase sede)
{
    for (const auto &c : Versione_e_Aggiornamenti::Tabelle::ColonneCopie) {
        QSqlQuery q(sede);
        EXPECT_TRUE(
            q.exec(QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 %3").arg(c.tabella, c.campo, c.definizione)))
            << q.lastError().text().toStdString();
    }
}

class ConsegneDbTest : public ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        if (scalar(siteDb(), "select count(*) from information_schema.columns where table_schema=database() and "
                             "table_name='letture' and column_name='lavorazione_id'") == "0") {
            for (const char *t : {"letture", "trasporto_dati", "spedizione_letture", "importazione_letture"})
                for (const char *c : {"lavorazione_id int(10) unsigned DEFAULT 0", "data_fine varchar(10) DEFAULT ''",
                                      "fascia_oraria varchar(10)", "modalita_preavviso tinyint(1) unsigned DEFAULT 0",
                                      "esito_contatto varchar(50)", "flag_foto_4 tinyint(1) DEFAULT 0",
                                      "flag_foto_5 tinyint(1) DEFAULT 0", "flag_foto_6 tinyint(1) DEFAULT 0",
                                      "data_inizio varchar(10) DEFAULT ''", "controllata_da varchar(50) DEFAULT ''"})
                    exec(siteDb(), QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(t, c));
            exec(siteDb(), "ALTER TABLE caricoterminali ADD COLUMN IF NOT EXISTS caricoterminali_fascia_oraria "
                           "varchar(10) DEFAULT ''");
            exec(siteDb(), "CREATE TABLE IF NOT EXISTS esito_preavvisi (id int unsigned NOT NULL AUTO_INCREMENT "
                           "PRIMARY KEY, lavorazione_id int unsigned NOT NULL, sequenza int unsigned NOT NULL, "
                           "response_id varchar(50), UNIQUE KEY lav_seq (lavorazione_id, sequenza))");
            exec(mainDb(), "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS dispositivo_id varchar(20) DEFAULT ''");
            AggiungiColonneCopie(siteDb());
        }
        for (const char *t : {"letture", "caricoterminali", "esito_preavvisi", "foto_mancanti", "spedizione_bruv",
                              "spedizione_letture", "trasporto_dati", "importazione_letture"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from letturista");
    }

    // One reading of work order `progressivo` (its lavorazione_id the same number) with these fields.
    qint64 lettura(int progressivo, int sequenza, const QVariantMap &campi = {})
    {
        QVariantMap c = campi;
        c.insert("progressivo", progressivo);
        c.insert("lavorazione_id", c.value("lavorazione_id", progressivo));
        c.insert("sequenza", sequenza);
        QStringList nomi, valori;
        for (auto it = c.constBegin(); it != c.constEnd(); ++it) {
            nomi << "`" + it.key() + "`";
            valori << MySql::Letterale(it.value());
        }
        exec(siteDb(), "insert into letture (" + nomi.join(',') + ") values (" + valori.join(',') + ")");
        return scalar(siteDb(), "select last_insert_id()").toLongLong();
    }
    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    // The values of one column of the rows of a query, joined by " ".
    QString colonna(const QString &sql)
    {
        QStringList out;
        QSqlQuery r(siteDb());
        EXPECT_TRUE(r.exec(sql)) << r.lastError().text().toStdString();
        while (r.next())
            out << r.value(0).toString();
        return out.join(' ');
    }
    // A row of the positions sheet the shipped readings are reopened from: pdr in column 8, the
    // longitude in 10, the latitude in 11.
    static QStringList rigaCoordinate(const QString &pdr, const QString &lon, const QString &lat)
    {
        QStringList r(12);
        r[8] = pdr;
        r[10] = lon;
        r[11] = lat;
        return r;
    }
};

} // namespace zt
