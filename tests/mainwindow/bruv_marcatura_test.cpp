// The periodic readings file's marks and copies on a mixed fixture, two runs apart, against the rows
// kept in bruv/marcatura_atteso.txt: every reading's state and mark, every copy with whether it is
// the row that was there before the run, and the file's lines. With ZUX_SCRIVI_CASI set a missing
// file is written for a person to check.

#include "ConsegneDb.h"
#include "mainwindow/Consegne_Bruv.h"
#include "mainwindow/repairs/Tabelle_Letture.h"
#include "shared/files/TestoAnsi.h"
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QDateTime Adesso(QDate(2024, 3, 15), QTime(9, 41, 7));

// A small fixed generator: the fixture is the same on every run and every library.
struct Dado {
    quint32 stato = 20240315;
    int tira(int n)
    {
        stato = stato * 1103515245u + 12345u;
        return int((stato >> 8) % quint32(n));
    }
    template <class T, size_t N> T scegli(const T (&v)[N]) { return v[tira(int(N))]; }
};

class BruvMarcatura : public zt::ConsegneDbTest {
protected:
    // 600 readings of 90 serials, some without serial, in every state, with dates and times that
    // tie, are missing or are no date; marks as earlier runs or a person left them.
    void letture(Dado &d, int da, int a)
    {
        static const char *const stati[] = {"LET", "LET", "LET", "SPE", "SPE", "SEL", "NUL", "LAV"};
        static const char *const ore[] = {"08:00:00", "08:30:00", "9:05", "08:00:00", "", nullptr};
        static const char *const segni[] = {"", "1", "2", "x", nullptr};
        for (int i = da; i <= a; ++i) {
            const int m = d.tira(100);
            const QVariant matricola =
                m < 3 ? QVariant() : QVariant(m < 6 ? QString() : QString("S%1").arg(d.tira(90), 3, 10, QChar('0')));
            const int g = d.tira(100);
            const QVariant data = g < 3   ? QVariant()
                                  : g < 6 ? QVariant(QString())
                                  : g < 8 ? QVariant("31/02/2024")
                                  : g < 9 ? QVariant("ieri")
                                          : QVariant(QString("%1/03/2024").arg(1 + d.tira(9), 2, 10, QChar('0')));
            const char *ora = d.scegli(ore);
            const char *segno = d.scegli(segni);
            lettura(i % 2 ? 3 : 4, i,
                    {{"matricola", matricola},
                     {"stato", d.scegli(stati)},
                     {"data_lettura", data},
                     {"ora_lettura", ora ? QVariant(ora) : QVariant()},
                     {"lettura", d.tira(10) ? QVariant(QString::number(d.tira(5000))) : QVariant("ABC")},
                     {"nota", QString("n%1").arg(i)},
                     {"utente_nuovo", segno ? QVariant(segno) : QVariant()},
                     {"lettura_precedente_ente", "1"},
                     {"data_lettura_precedente_ente", "01/01/2024"}});
        }
    }
    // Copies left in both tables: of some reading of a serial (its latest or not), twice for some
    // serials, of a serial no reading has, of the empty serial.
    void copie(Dado &d)
    {
        for (const char *t : {"spedizione_bruv", "spedizione_letture"}) {
            QStringList colonne;
            ASSERT_TRUE(tabelle::ColonneComuni(t, true, colonne));
            for (int i = 0; i < 40; ++i)
                exec(siteDb(), QString("insert into %1 (%2) select %2 from letture where sequenza = %3")
                                   .arg(t, colonne.join(','))
                                   .arg(1 + d.tira(600)));
            exec(siteDb(), QString("insert into %1 (matricola, lettura, nota) values ('Z999', '5', 'sola'), ('', '6', "
                                   "'vuota'), (null, '7', 'nulla')")
                               .arg(t));
        }
    }
    // Between the runs: readings read again, a reading newer than its serial's latest, marks and
    // copies changed by hand, a copy taken by the data transport, new readings.
    void cambi(Dado &d)
    {
        exec(siteDb(), "update letture set stato = 'LET', lettura = lettura + 1 where sequenza % 17 = 3");
        exec(siteDb(), "update letture set data_lettura = '12/03/2024' where sequenza % 53 = 7");
        exec(siteDb(), "update letture set utente_nuovo = 'y' where sequenza % 41 = 5");
        exec(siteDb(), "update letture set stato = 'NUL' where sequenza % 61 = 9");
        exec(siteDb(), "update spedizione_bruv set nota = 'a mano' where matricola in ('S004', 'S040', 'Z999')");
        exec(siteDb(), "delete from spedizione_letture where matricola in ('S010', 'S011')");
        exec(siteDb(), "insert into spedizione_letture (matricola, lettura) values ('S020', 'doppia')");
        letture(d, 601, 660);
    }

    QSet<QString> idCopie(const char *tabella)
    {
        const QStringList v = colonna(QString("select id from %1").arg(tabella)).split(' ', Qt::SkipEmptyParts);
        return QSet<QString>(v.begin(), v.end());
    }

    // The rows after one run, one line each: readings by id, copies by serial and reading.
    QStringList fotografia(const QSet<QString> &bruvPrima, const QSet<QString> &spedPrima, const QString &file)
    {
        QStringList out;
        QSqlQuery r(siteDb());
        EXPECT_TRUE(r.exec("select progressivo, sequenza, stato, ifnull(utente_nuovo, 'NULL') from letture order by "
                           "sequenza"));
        while (r.next())
            out << QString("lettura;%1;%2;%3;%4")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString());
        for (const auto &[t, prima] : {std::pair{"spedizione_bruv", &bruvPrima}, {"spedizione_letture", &spedPrima}}) {
            EXPECT_TRUE(r.exec(QString("select id, ifnull(matricola, 'NULL'), ifnull(progressivo, ''), "
                                       "ifnull(sequenza, ''), ifnull(stato, ''), ifnull(utente_nuovo, 'NULL'), "
                                       "ifnull(lettura, ''), ifnull(nota, '') from %1 order by 2, 3, 4, 7, 8")
                                   .arg(t)));
            while (r.next()) {
                QStringList c;
                for (int i = 1; i < 8; ++i)
                    c << r.value(i).toString();
                out << QString("%1;%2;%3")
                           .arg(t, c.join(';'), prima->contains(r.value(0).toString()) ? "resta" : "nuova");
            }
        }
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            for (const QString &riga : importazione::DaAnsi(f.readAll()).split("\r\n", Qt::SkipEmptyParts))
                out << "file;" + riga;
        return out;
    }

    int corsa(QStringList &righe, const QString &titolo)
    {
        const QSet<QString> bruv = idCopie("spedizione_bruv"), sped = idCopie("spedizione_letture");
        QString percorso;
        const int esito = bruv::ProduciFile(dir.path(), Adesso, {}, &percorso);
        righe << "corsa;" + titolo + ";" + QString::number(esito) << fotografia(bruv, sped, percorso);
        return esito;
    }
    QTemporaryDir dir;
};

TEST_F(BruvMarcatura, DueCorseSuLettureMisteDannoLeRigheAttese)
{
    Dado d;
    letture(d, 1, 600);
    copie(d);
    if (HasFatalFailure())
        return;
    QStringList righe;
    EXPECT_EQ(corsa(righe, "prima"), 1);
    cambi(d);
    EXPECT_EQ(corsa(righe, "seconda"), 1);
    EXPECT_EQ(corsa(righe, "terza"), 1);

    const QString atteso = zt::testDataPath("mainwindow/bruv/marcatura_atteso.txt");
    bool trovato = false;
    const QStringList attese = zt::RigheDi(atteso, &trovato);
    if (!trovato && qEnvironmentVariableIsSet("ZUX_SCRIVI_CASI")) {
        QDir().mkpath(QFileInfo(atteso).path());
        QFile nuovo(atteso);
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write((righe.join('\n') + '\n').toUtf8());
    }
    ASSERT_TRUE(trovato) << "manca " << atteso.toStdString();
    ASSERT_EQ(attese.size(), righe.size());
    for (qsizetype i = 0; i < righe.size(); ++i)
        EXPECT_EQ(righe[i].toStdString(), attese[i].toStdString()) << "riga " << i + 1;
}

} // namespace
