#pragma once
// The reader reports' tests: the readers' databases with the columns the upgrade ladder adds for the
// reports, hand-made data sets loaded from text files (tests/readers/report/dati/<set>/), the
// in-memory tables the reports read, and the table of a report written as text for golden files.

#include "readers/FixtureLetturisti.h"
#include "readers/reports/Report_Tabella.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace zt {

// The table as the golden files hold it: the header and each row between brackets, cells joined by
// "|", then the look of the grid.
inline QString TestoTabella(const letturisti::TabellaReport &t)
{
    auto riga = [](const QStringList &celle) {
        QStringList c;
        for (QString x : celle)
            c << x.replace('|', "\\|").replace('\r', "\\r").replace('\n', "\\n");
        return "[" + c.join('|') + "]";
    };
    QStringList out{"H" + riga(t.intestazione)};
    for (const QStringList &r : t.righe)
        out << riga(r);
    auto mappa = [](const auto &m, auto testo) {
        QList<int> k = m.keys();
        std::sort(k.begin(), k.end());
        QStringList v;
        for (int c : k)
            v << QString::number(c) + ":" + testo(m.value(c));
        return v.join(',');
    };
    out << "larghezze=" + mappa(t.larghezze, [](int v) { return QString::number(v); });
    QList<int> nascoste = t.nascoste.values();
    std::sort(nascoste.begin(), nascoste.end());
    QStringList n;
    for (int c : nascoste)
        n << QString::number(c);
    out << "nascoste=" + n.join(',');
    out << "chiavi=" + mappa(t.chiavi, [](const QString &v) { return v; });
    out << "allineamenti=" +
               mappa(t.allineamenti, [](letturisti::Allineamento a) { return QString("PSCD").mid(int(a), 1); });
    QStringList aree;
    for (const letturisti::AreaReport &a : t.aree)
        aree << QString("%1,%2-%3,%4 %5%6")
                    .arg(a.riga1)
                    .arg(a.colonna1)
                    .arg(a.riga2)
                    .arg(a.colonna2)
                    .arg(a.sfondo ? QString::number(a.sfondo, 16).rightJustified(6, '0').toUpper() : QString("-"))
                    .arg(QString(a.grassetto ? " grassetto" : "") + (a.corsivo ? " corsivo" : ""));
    out << "aree=" + aree.join(';');
    out << QString("intestazione=%1%2 altezza=%3")
               .arg(t.intestazioneGrassetto ? "grassetto" : "normale")
               .arg(t.intestazioneCentrata ? " centrata" : "")
               .arg(t.altezzaRighe);
    // The look that few reports set, written only when set.
    if (t.altezzaIntestazione || t.dimensioneCarattere || t.adattaLarghezze)
        out << QString("altezzaIntestazione=%1 carattere=%2%3")
                   .arg(t.altezzaIntestazione)
                   .arg(t.dimensioneCarattere)
                   .arg(t.adattaLarghezze ? " adatta" : "");
    return out.join('\n') + '\n';
}

// The table of a golden case against its atteso.txt. A new case (no file yet) fails; with
// ZUX_SCRIVI_CASI set its table is written beside it for a person to check.
inline void ConfrontaConAtteso(const QString &percorso, const QString &ottenuto)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (qEnvironmentVariableIsSet("ZUX_SCRIVI_CASI")) {
            QFile nuovo(percorso);
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(ottenuto.toUtf8());
        }
        FAIL() << "manca atteso.txt; ottenuto:\n" << ottenuto.toStdString();
    }
    EXPECT_EQ(QString::fromUtf8(f.readAll()).replace("\r\n", "\n").toStdString(), ottenuto.toStdString());
}

class ReportDbTest : public LetturistiDbTest {
protected:
    void SetUp() override
    {
        LetturistiDbTest::SetUp();
        for (const char *sql : {
                 "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS lavorazione_contabilita varchar(50) DEFAULT ''",
             })
            exec(mainDb(), sql);
        for (const char *tabella : {"letture", "letture_archivio"})
            for (const char *colonna :
                 {"lavorazione_id int(10) unsigned DEFAULT 0", "lettura_nuova varchar(14) DEFAULT ''",
                  "modalita_preavviso tinyint(1) unsigned DEFAULT 0", "esito_contatto varchar(50) DEFAULT ''",
                  "controllata_da varchar(50) DEFAULT ''", "ora_inizio varchar(8)", "data_fine varchar(10) DEFAULT ''"})
                exec(siteDb(), QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(tabella, colonna));
        // The terminal's answers to a reading, as the upgrade ladder creates them.
        exec(siteDb(), "CREATE TABLE IF NOT EXISTS letture_attivita (id int unsigned NOT NULL AUTO_INCREMENT PRIMARY "
                       "KEY, id_lettura int unsigned NOT NULL DEFAULT 0, act_type varchar(5) NOT NULL DEFAULT '', "
                       "act_name varchar(100) NOT NULL DEFAULT '', act_value text NOT NULL DEFAULT '', "
                       "act_description text NOT NULL DEFAULT '') ENGINE=MyISAM DEFAULT CHARSET=latin1");
        for (const char *t : {"lavorazione", "segnalazioni"})
            exec(mainDb(), QString("DELETE FROM %1").arg(t));
        for (const char *t : {"letture_archivio", "caricofile", "letture_attivita", "locazioni"})
            exec(siteDb(), QString("DELETE FROM %1").arg(t));
        Fuzioni::TabellaAppalti.fill(Fuzioni::RecordAppalto{});
        Fuzioni::TabellaEnti.fill(Fuzioni::RecordEnte{});
        caricamenti::TabellaLetturisti.assign(caricamenti::TabellaLetturisti.size(), {});
        caricamenti::TabellaUtilizzatori.assign(caricamenti::TabellaUtilizzatori.size(), {});
    }

    // Loads a data set: each file <table>.txt of the folder fills that table (a "main." prefix for the
    // main database's tables) from a header of column names and "|"-separated rows; "\N" is Null, a
    // row beginning "<n>*|" stands for n equal rows. `appalti.txt` (id|ente_id|ente_nome|legge_609)
    // and `utilizzatori.txt` (id|nome) fill the in-memory tables, `main.ente.txt` (ente_id|ente_nome)
    // the client table and its copy in memory; the readers' table follows the readers of branch 1.
    void caricaDati(const QString &cartella)
    {
        const QDir d(cartella);
        ASSERT_TRUE(d.exists()) << cartella.toStdString();
        for (const QString &f : d.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            const QStringList righe = leggi(d.filePath(f));
            ASSERT_FALSE(righe.isEmpty()) << f.toStdString();
            const QString tabella = f.chopped(4);
            if (tabella == "appalti") {
                for (const QString &r : righe.mid(1)) {
                    const QStringList c = r.split('|');
                    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(c[0].toInt())];
                    a.appalto_id = qint16(c[0].toInt());
                    a.ente_id = qint16(c[1].toInt());
                    a.ente_nome = c[2];
                    a.legge_609 = c.value(3) == "1";
                }
                continue;
            }
            if (tabella == "utilizzatori") {
                for (const QString &r : righe.mid(1)) {
                    const QStringList c = r.split('|');
                    caricamenti::TabellaUtilizzatori[size_t(c[0].toInt())] = {c[0].toInt(), c[1]};
                }
                continue;
            }
            if (tabella == "main.ente")
                for (const QString &r : righe.mid(1)) {
                    const QStringList c = r.split('|');
                    Fuzioni::TabellaEnti[size_t(c[0].toInt())] = {qint16(c[0].toInt()), c[1]};
                }
            const bool principale = tabella.startsWith("main.");
            riempi(principale ? mainDb() : siteDb(), principale ? tabella.mid(5) : tabella, righe);
        }
        ASSERT_TRUE(caricamenti::CaricaLetturisti());
    }

    static QStringList leggi(const QString &percorso)
    {
        QFile file(percorso);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (QString r : QString::fromUtf8(file.readAll()).split('\n')) {
            if (r.endsWith('\r'))
                r.chop(1);
            if (!r.trimmed().isEmpty() && !r.startsWith('#'))
                out << r;
        }
        return out;
    }

    void riempi(QSqlDatabase db, const QString &tabella, const QStringList &righe)
    {
        const QStringList nomi = righe[0].split('|');
        QStringList valori;
        for (const QString &r : righe.mid(1)) {
            QStringList c = r.split('|');
            int volte = 1;
            if (c[0].endsWith('*')) {
                volte = c[0].chopped(1).toInt();
                c.removeFirst();
            }
            if (c.size() != nomi.size()) {
                ADD_FAILURE() << tabella.toStdString() << ": " << c.size() << " valori invece di " << nomi.size()
                              << " in " << r.toStdString();
                return;
            }
            QStringList v;
            for (const QString &x : c)
                v << (x == "\\N" ? QString("NULL") : "'" + QString(x).replace('\'', "''") + "'");
            for (int i = 0; i < volte; ++i)
                valori << "(" + v.join(',') + ")";
        }
        for (qsizetype i = 0; i < valori.size(); i += 500)
            exec(db, "insert into " + tabella + " (" + nomi.join(',') + ") values " + valori.mid(i, 500).join(','));
    }
};

} // namespace zt
