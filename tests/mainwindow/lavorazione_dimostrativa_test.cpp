// The demonstration's work order part way through its round, as scripts/run loads it into a new
// private installation before the first start: after the upgrade ladder every panel counts what the
// work order's row says, each load has its reader, and every reading read is what the program itself
// makes of it (class, consumption, note codes), with a position the map and the distances take; a
// reading not read is corrected in the editor as an office would.

#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "mainwindow/gps/Gps_Posizioni.h"
#include "mainwindow/loads/Carichi.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione_Privata.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/LadderDb.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTime>
#include <QTimer>

namespace {

const QDate Oggi(2026, 3, 12);
const QStringList Stati{"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};

} // namespace

class LavorazioneDimostrativa : public zt::LadderDbTest {
protected:
    void SetUp() override
    {
        apri("lavorazione_dimostrativa");
        QFile demo(zt::sourcePath("db/demo_embedded.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        QString errore;
        ASSERT_TRUE(zt::runSqlScript(dbs->main, QString::fromUtf8(demo.readAll()), &errore)) << errore.toStdString();
        QProcess p;
        p.start("python3", {zt::sourcePath("scripts/lib/demo-workorder.py"), dbs->site, Oggi.toString(Qt::ISODate)});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        ASSERT_TRUE(zt::runSqlScript(dbs->main, QString::fromUtf8(p.readAllStandardOutput()), &errore))
            << errore.toStdString();
        ASSERT_EQ(zt::aggiornaFinoAllaFine(), int(Versione_e_Aggiornamenti::EsitoAggiornamento::Aggiornato));
        main_prg::Sede_id = "1";
        ASSERT_TRUE(Fuzioni::CaricaAppalti());
        ASSERT_TRUE(caricamenti::CaricaLetturisti());
        ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(1, "1"));
    }

    QList<QStringList> righe(const QString &sql, int colonne)
    {
        QList<QStringList> out;
        QSqlQuery q(siteDb());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < colonne; ++i)
                r << q.value(i).toString();
            out << r;
        }
        return out;
    }
};

TEST_F(LavorazioneDimostrativa, EveryPanelCountsWhatTheWorkOrderSaysAndEachLoadHasItsReader)
{
    // The ladder found the work order's column where it puts it, and gave it to every copy of letture.
    expectSpecchiUguali();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where lavorazione_id<>1 or progressivo<>1 or "
                               "indice_file<>1 or codice_ente<>1 or appalto_id<>1"),
              "0");

    // The work-order list shows the row's counters; the file and load panels count the readings.
    main_prg::ConteggioStati lavorazione;
    QHash<qint64, main_prg::ConteggioStati> perFile;
    {
        main_prg::ConteggiCondivisi insieme;
        ASSERT_TRUE(main_prg::ConteggiLavorazione("1", lavorazione));
        ASSERT_TRUE(main_prg::ConteggiPerFile("1", perFile));
    }
    const QStringList riga =
        righe("select NULLE, RIS, ASS, CAR, LET, 0, SPE from " + dbs->main + ".lavorazione where lavorazione_id=1", 7)
            .value(0);
    ASSERT_EQ(riga.size(), 7);
    ASSERT_EQ(perFile.keys(), QList<qint64>{1});
    for (int s = 0; s < 7; ++s) {
        SCOPED_TRACE(Stati[s].toStdString());
        EXPECT_EQ(riga[s].toLongLong(), lavorazione.stati[size_t(s)]);
        EXPECT_EQ(perFile[1].stati[size_t(s)], lavorazione.stati[size_t(s)]);
    }
    EXPECT_GT(lavorazione.Di("LET"), lavorazione.Di("CAR") + lavorazione.Di("ASS")) << "read for the most part";
    EXPECT_GT(lavorazione.Di("CAR"), 0);
    EXPECT_GT(lavorazione.Di("ASS"), 0);
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_letture_stimate from caricofile where caricofile_id=1"),
              QString::number(lavorazione.Totale()));

    QList<carichi::Carico> carichi;
    ASSERT_TRUE(carichi::Elenca("1", "letture", true, carichi, Oggi));
    ASSERT_EQ(carichi.size(), 2);
    qint64 nei = 0;
    for (const carichi::Carico &c : carichi) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_FALSE(c.letturista.isEmpty()) << "the load's terminal is a reader of the branch";
        EXPECT_EQ(c.descrizione, c.letturista);
        EXPECT_GT(c.conteggi.let, 0);
        EXPECT_GT(c.conteggi.giorni, 1) << "read over several days";
        nei += c.conteggi.Totale();
        EXPECT_EQ(
            scalar(siteDb(), "select count(*) from letture where carico=" + c.id + " and terminale<>" + c.terminale),
            "0");
    }
    EXPECT_EQ(nei, lavorazione.Totale());
}

TEST_F(LavorazioneDimostrativa, EachReadingReadIsWhatTheProgramMakesOfItWithAPositionTheMapTakes)
{
    const int lunghezza = Fuzioni::AppaltoDaId(1)->appalto_lunghezza_record;
    ASSERT_GT(lunghezza, 0);
    QStringList ids, lette, codici;
    QSet<QString> classi;
    for (const QStringList &r : righe(
             "select id, stato, lettura, lettura_precedente_ente, letmin, letmax, segn1, flag, consumo, data_lettura, "
             "ora_lettura, lettura_eseguita, nota, length(extra), data_primo_passaggio from letture order by sequenza",
             15)) {
        SCOPED_TRACE(("reading " + r[0] + " " + r[1]).toStdString());
        ids << r[0];
        EXPECT_EQ(r[13].toInt(), lunghezza) << "the client's whole record";
        const QString &lettura = r[2], &segn1 = r[6];
        if (!segn1.isEmpty()) {
            const Fuzioni::RecordSegnalazione &s =
                Fuzioni::TabellaSegnalazioni[size_t(main_prg::TrovaIndiceSegn(segn1))];
            ASSERT_EQ(s.codice, segn1) << "a code of the client's catalogue";
            EXPECT_EQ(lettura.isEmpty() ? s.Flag_NON_Lettura : s.flag_lettura, true);
            codici << segn1;
        }
        if (r[1] != "LET") {
            EXPECT_EQ(lettura + segn1 + r[7] + r[9] + r[10] + r[11] + r[14], "")
                << "nothing back from the terminal yet";
            continue;
        }
        lette << r[0];
        const QDate giorno = Fuzioni::ValoreData(r[9]);
        EXPECT_TRUE(giorno.isValid() && giorno < Oggi && giorno > Oggi.addDays(-10)) << r[9].toStdString();
        EXPECT_TRUE(QTime::fromString(r[10], "HH:mm:ss").isValid()) << r[10].toStdString();
        EXPECT_EQ(r[14], r[9]) << "the first pass is the reading's";
        EXPECT_EQ(r[11], lettura.isEmpty() ? "N" : "E");
        if (lettura.isEmpty()) {
            EXPECT_FALSE(segn1.isEmpty()) << "a reading not taken says why";
            continue;
        }
        const QString classe =
            main_prg::ClassificaLettura(lettura, r[3], r[4], r[5], 1, segn1, {}, {}, r[7], "0", r[9], {}, {}, {});
        EXPECT_EQ(r[7], classe);
        EXPECT_EQ(r[8], main_prg::CalcolaConsumo(lettura, r[3], "0", r[7], segn1, {}, {}, 1));
        classi << classe;
    }
    // A few anomalies and notes among the normal readings.
    EXPECT_EQ(classi, (QSet<QString>{"L", "N", "I"}));
    EXPECT_GE(codici.size(), 5);
    EXPECT_NE(scalar(siteDb(), "select count(*) from letture where nota<>''"), "0");

    // Where the client's record places the meter (its last two fields: latitude, longitude), or within
    // metres of it for the terminal's fix.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where not coalesce(abs(latitudine - trim(left(right("
                               "extra, 20), 10))) < 0.0001 and abs(longitudine - trim(right(extra, 10))) < 0.0001, 0)"),
              "0");
    // Every reading has a position on the map, those read the terminal's.
    QVector<gps::PuntoGPS> punti;
    int conCoordinate = 0;
    QStringList scartate;
    ASSERT_TRUE(gps::PuntiMappa("1", ids, punti, conCoordinate, &scartate));
    EXPECT_EQ(punti.size(), ids.size());
    EXPECT_TRUE(scartate.isEmpty()) << scartate.join(", ").toStdString();
    QVector<gps::RigaKm> km;
    ASSERT_TRUE(gps::DistanzeKm("1", lette, km));
    ASSERT_EQ(km.size(), lette.size());
    // One reader's day walks from house to house: no step of the round leaves the towns' area.
    for (const gps::RigaKm &r : km) {
        SCOPED_TRACE(r.indirizzo.toStdString());
        EXPECT_TRUE(r.posizioneValida);
        EXPECT_LT(r.distanza, 20000);
    }
}

// A reading the terminal sent back not read gets its value in the editor: the note of a reading not
// read is refused with it, and once the note slot holds a reading's note the correction is saved.
TEST_F(LavorazioneDimostrativa, UnaLetturaNonLettaSiCorreggeESiSalva)
{
    main_prg::TabellaLetture = "letture";
    main_prg::Azienda = main_prg::CodiceDimostrazione;
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    const QString id =
        scalar(siteDb(), "select id from letture where stato='LET' and lettura='' order by sequenza limit 1");
    ASSERT_FALSE(id.isEmpty());
    const auto colonna = [&](const char *nome) {
        return scalar(siteDb(), QString("select %1 from letture where id=%2").arg(nome, id));
    };
    const QString nonLetta = colonna("segn1");
    const QString valore = QString::number(colonna("lettura_precedente_ente").toInt() + 40);
    edita::ImpostaPrincipale({[] { return 2; }, [id](int r) { return r == 1 ? id : QString(); }, [] {}});
    frm_Edita_Lettura w;
    w.row = 1;
    w.Form_Load();
    w.TimerApertura->stop();
    w.MOSTRA_UTENTE();
    ASSERT_FALSE(w.btOpenSegn[0]->isHidden()) << "the contract's first note slot has its picker";
    EXPECT_TRUE(w.lSegn[0]->text().contains(nonLetta)) << w.lSegn[0]->text().toStdString();

    // The round was read days before the test's day: the editor asks about the old date each time.
    w.tLettura->setText(valore);
    port.clear();
    port.answerYes();
    w.btSalva_Click();
    EXPECT_TRUE(port.saw("#", "Stai salvando una lettura con ESITO di NON LETTURA. Prego modifica l'esito"))
        << port.dump().toStdString();
    EXPECT_EQ(colonna("lettura"), "");

    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "('20')");
        return 1;
    });
    w.btOpenSegn_Click(0);
    port.onModal("frm_Segnalazioni", nullptr);
    EXPECT_TRUE(w.lSegn[0]->text().contains("20 - CONTATORE FERMO")) << w.lSegn[0]->text().toStdString();
    port.clear();
    port.answerYes();
    w.btSalva_Click();
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo")) << port.dump().toStdString();
    EXPECT_EQ(colonna("lettura"), valore);
    EXPECT_EQ(colonna("segn1"), "20");
    EXPECT_EQ(colonna("stato"), "LET");
    edita::ImpostaPrincipale({});
    main_prg::Azienda.clear();
}
