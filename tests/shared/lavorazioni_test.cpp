#include "shared/Export_Globali.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/StampaQt.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <optional>

using namespace Fuzioni;

namespace {

QString rapporto(int carico, qint64 letture)
{
    return "Carico= " + RiempiCampo(QString::number(carico), "SS", 3) +
           " ->  Letture interessate= " + QString::number(letture) + "\r\n";
}

// The assignment's step that takes away a load left empty, as the window's does.
bool togliCarico(const QString &carico)
{
    return MySql::EseguiQuery(1, "delete from caricoterminali where caricoterminali_id=?", {carico.toLongLong()}) &&
           MySql::RigheModificate == 1;
}

class Lavorazioni : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table caricoterminali add column if not exists caricoterminali_fascia_oraria "
                       "varchar(10) default ''");
        exec(mainDb(), "alter table lavorazione add column if not exists censimenti varchar(100) default '', "
                       "add column if not exists lavorazione_master tinyint(1) default 0");
        for (const char *t : {"caricoterminali", "caricofile", "letture"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from lavorazione");
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        AggiornaListaCarichi = nullptr;
    }
    void TearDown() override
    {
        AggiornaListaCarichi = nullptr;
        // The assignments leave their last work order current.
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        zt::ProgramDbTest::TearDown();
    }
    QStringList carichi()
    {
        QStringList out;
        QSqlQuery q(siteDb());
        q.exec("select caricoterminali_descrizione, caricoterminali_data_in, caricoterminali_data_out, "
               "caricoterminali_lavorazione_id, caricoterminali_terminale, caricoterminali_fascia_oraria "
               "from caricoterminali order by caricoterminali_id");
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 6; ++i)
                c << q.value(i).toString();
            out << c.join('|');
        }
        return out;
    }
};

} // namespace

// The new load is handed back as stored; the list is its caller's to read again.
TEST_F(Lavorazioni, ANewLoadIsStoredAndLeavesTheListToItsCaller)
{
    int aggiornamenti = 0;
    AggiornaListaCarichi = [&] { ++aggiornamenti; };
    main_prg::LavorazioneCorrente = "12";
    const QString id = CreaNuovoCarico("Giro dell'Olmo \\ est", "01/02/2026", "28/02/2026", "7", "08-11");
    EXPECT_EQ(id, scalar(siteDb(), "select max(caricoterminali_id) from caricoterminali"));
    EXPECT_EQ(carichi(), QStringList({"Giro dell'Olmo \\ est|01/02/2026|28/02/2026|12|7|08-11"}));
    EXPECT_EQ(aggiornamenti, 0);
    EXPECT_EQ(port.count("#"), 0);
}

// The insert or the read of the load back refused, outside a transaction and inside its caller's:
// no load is handed back, none is stored, and the list is not read.
TEST_F(Lavorazioni, ANewLoadNotReadBackIsNoLoad)
{
    int aggiornamenti = 0;
    AggiornaListaCarichi = [&] { ++aggiornamenti; };
    main_prg::LavorazioneCorrente = "12";
    for (const bool dentro : {false, true}) {
        for (const char *rifiutata :
             {"insert into caricoterminali", "select caricoterminali_id from caricoterminali"}) {
            SCOPED_TRACE(std::string(dentro ? "inside a transaction: " : "alone: ") + rifiutata);
            exec(siteDb(), "delete from caricoterminali");
            port.clear();
            const auto crea = [dentro] {
                std::optional<MySql::Transazione> t;
                if (dentro)
                    t.emplace(1);
                const QString id = CreaNuovoCarico("Giro", "", "", "7", "");
                if (t && id != "0") {
                    EXPECT_TRUE(t->Commit());
                }
                return id;
            };
            qint64 k = 0;
            {
                MySql::prova::Osservatore o;
                ASSERT_NE(crea(), "0");
                for (const MySql::prova::Istruzione &i : o.Elenco())
                    if (k == 0 && i.testo.startsWith(rifiutata))
                        k = i.numero;
            }
            ASSERT_GT(k, 0);
            exec(siteDb(), "delete from caricoterminali");
            QString id;
            {
                MySql::prova::Osservatore o;
                o.FallisciLa(k);
                id = crea();
                EXPECT_TRUE(o.Rifiutata().testo.startsWith(rifiutata)) << o.Rifiutata().testo.toStdString();
            }
            EXPECT_EQ(id, "0");
            EXPECT_TRUE(carichi().isEmpty());
            EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la creazione del nuovo carico"))
                << port.dump().toStdString();
            // Its box alone: the statement's own is not shown beside it.
            QCoreApplication::processEvents();
            EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
        }
    }
    EXPECT_EQ(aggiornamenti, 0);
}

// The load stands once stored: a load list that cannot be read again after it is told as not
// refreshed (or, read the second time, not at all), never as a failure of the new load.
TEST_F(Lavorazioni, ALoadListNotReadAgainIsNoFailureOfTheNewLoad)
{
    main_prg::LavorazioneCorrente = "12";
    for (const int fallite : {1, 2}) {
        SCOPED_TRACE(fallite == 1 ? "the list read fails once" : "the list read fails each time");
        int letture = 0;
        AggiornaListaCarichi = [&] {
            MySql::Recordset rs;
            if (letture++ < fallite)
                (void)MySql::ApriRecordset(1, rs, "select manca from caricoterminali");
        };
        const main_prg::CorsaUnMessaggio corsa;
        EXPECT_NE(CreaNuovoCarico("Giro", "", "", "7", ""), "0");
        RileggiCarichiDopoIlLavoro();
        EXPECT_FALSE(corsa.Fallita()) << corsa.Guasto().toStdString();
        EXPECT_EQ(corsa.NonAggiornato().contains("l'elenco dei carichi"), fallite == 2)
            << corsa.NonAggiornato().toStdString();
        port.clear();
    }
}

TEST_F(Lavorazioni, AssigningSeveralWorkOrdersAddsUpTheReleasedReadings)
{
    exec(siteDb(), "insert into letture (progressivo, appalto_id) values (21, 4), (22, 9)");
    AssegnazioneTerminale a;
    a.terminale = "7";
    a.descrizione = "Lotto";
    a.dataIn = "01/03/2026";
    a.dataOut = "31/03/2026";
    a.lavorazioni = {{"21", "121", "Prima", ""}, {"22", "122", "Seconda", ""}};
    QStringList correnti, dati;
    // Counts above what a 16-bit number holds.
    a.riservaERilascia = [&](const QString &carico) {
        correnti << main_prg::LavorazioneCorrente + "/" + main_prg::IdLavorazioneCorrente + "/" +
                        main_prg::AppaltoCorrente;
        dati << carico;
        return rapporto(1234, 40000);
    };
    // The list of loads, seen from another connection as each reading of it finds it: only what is
    // committed.
    QStringList viste;
    AggiornaListaCarichi = [&] { viste << scalar(siteDb(), "select count(*) from caricoterminali"); };
    port.answerYes();
    EXPECT_EQ(AssegnaLavorazioniATerminale(a), 80000);
    EXPECT_EQ(viste, QStringList{"2"}) << "the list is read once, after the loads are committed";
    // Each work order's readings go into the load made for it, named by the load as stored.
    EXPECT_EQ(dati.join(','),
              scalar(siteDb(), "select group_concat(caricoterminali_id order by caricoterminali_id) from "
                               "caricoterminali"));
    EXPECT_TRUE(port.saw("?", "Desideri assegnare le utenze delle lavorazioni selezionate al terminale 7?"));
    EXPECT_TRUE(port.saw("", "Al terminale 7 sono state ASSEGNATE 80000 utenze."));
    // Each work order's own contract, read from its readings: the rules of one never drive another's loads.
    EXPECT_EQ(correnti, QStringList({"21/121/4", "22/122/9"}));
    EXPECT_EQ(carichi(), QStringList({"Lotto|01/03/2026|31/03/2026|21|7|", "Lotto|01/03/2026|31/03/2026|22|7|"}));
}

TEST_F(Lavorazioni, AnAssignmentStopsCleanlyOnAReportWithoutACount)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}, {"23", "123", "", ""}};
    int giri = 0;
    a.riservaERilascia = [&](const QString &) {
        ++giri;
        return giri == 1 ? QString() : QString("Carico= 12 ->  Letture interessate= molte");
    };
    // The first work order gives no reading: its load goes, and the next is tried.
    a.togliCaricoVuoto = togliCarico;
    port.answerYes();
    EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
    EXPECT_EQ(giri, 2);
    // The loads already made go with the readings not assigned.
    EXPECT_EQ(carichi().size(), 0);
    EXPECT_TRUE(port.saw("#", "nessuna utenza è stata assegnata al terminale 3."));

    port.answerNo();
    EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
    EXPECT_EQ(carichi().size(), 0);
}

// The second work order gives no reading and its load cannot be taken away: nothing of the run
// stands, the first work order's readings neither, and no closing tells of an assignment.
TEST_F(Lavorazioni, UnCaricoVuotoCheNonSiTogliTieneFuoriTuttaLAssegnazione)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}};
    int giri = 0;
    a.riservaERilascia = [&giri](const QString &) { return rapporto(12, ++giri == 1 ? 5 : 0); };
    for (const bool senza : {true, false}) {
        SCOPED_TRACE(senza);
        giri = 0;
        port.clear();
        a.togliCaricoVuoto = nullptr;
        if (!senza)
            a.togliCaricoVuoto = [](const QString &) { return false; };
        port.answerYes();
        EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
        EXPECT_EQ(carichi().size(), 0);
        EXPECT_TRUE(port.saw("#", "Impossibile togliere il carico")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
    }
}

// The second work order's reservation was refused: the run stops there and stores nothing, the first
// work order's load and readings neither, and its one box names the work order with what the
// reservation's own boxes said, an error among them making it an error.
TEST_F(Lavorazioni, UnaPrenotazioneRifiutataFermaLAssegnazione)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}, {"23", "123", "", ""}};
    a.togliCaricoVuoto = togliCarico;
    const QString fermata = "L'assegnazione si è fermata alla lavorazione 22: nessuna utenza è stata assegnata al "
                            "terminale 3.";
    struct Caso {
        const char *nome;
        QList<main_prg::MessaggioCorsa> motivi;
        QString tipo, testo; // the one box
    };
    const QList<Caso> casi = {
        {"nothing said", {}, "!", fermata},
        {"a warning",
         {{"!", "Controllo legge 609", "Impossibile assegnare"}},
         "!",
         fermata + "\r\n\r\nImpossibile assegnare"},
        {"a warning and an error",
         {{"!", "Assegnazione letture", "Primo"}, {"#", "Errore Assegnazione letture", "Secondo [ rifiutata ]"}},
         "#",
         fermata + "\r\n\r\nPrimo\r\n\r\nSecondo [ rifiutata ]"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        int giri = 0;
        a.riservaERilascia = [&giri, &c](const QString &) {
            AssegnazioneTerminale::Riserva r(rapporto(12, 5));
            r.fallita = ++giri == 2;
            if (r.fallita)
                r.motivi = c.motivi;
            return r;
        };
        port.clear();
        port.answerYes();
        EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
        EXPECT_EQ(giri, 2);
        EXPECT_EQ(carichi().size(), 0);
        EXPECT_EQ(port.count("!") + port.count("#") + port.count(""), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw(c.tipo, c.testo)) << port.dump().toStdString();
        EXPECT_EQ(port.lastMessageText(), c.testo) << port.dump().toStdString();
    }
}

// What the releases log for the users, each written once the run is committed and only for a work
// order that gave readings: the load of one that gave none is taken away, and a run rolled back
// leaves no load at all.
TEST_F(Lavorazioni, IlRegistroDelRilascioSoloDopoIlCommitEPerICarichiCheRestano)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}};
    a.togliCaricoVuoto = togliCarico;
    struct Caso {
        const char *nome;
        qint64 seconda; // the second work order's readings, -1 when its reservation fails
        QStringList registrati;
    };
    const QList<Caso> casi = {
        {"both give readings", 4, {"21:1", "22:1"}},
        {"the second gives none", 0, {"21:1"}},
        {"the second fails", -1, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from caricoterminali");
        QStringList registrati;
        a.riservaERilascia = [&](const QString &carico) {
            const qint64 n = main_prg::LavorazioneCorrente == u"21" ? 5 : c.seconda;
            AssegnazioneTerminale::Riserva r(rapporto(carico.toInt(), n));
            r.fallita = n < 0;
            // What another workstation sees of the load as the log is written.
            r.registra = [&registrati, carico, lav = main_prg::LavorazioneCorrente, this] {
                registrati << lav + ":" +
                                  scalar(siteDb(),
                                         "select count(*) from caricoterminali where caricoterminali_id=" + carico);
            };
            return r;
        };
        port.clear();
        port.answerYes();
        AssegnaLavorazioniATerminale(a);
        EXPECT_EQ(registrati, c.registrati);
    }
}

// A statement of the second work order's reservation failed, and the step went on to a report all
// the same: nothing of the assignment stands, the first work order's load neither.
TEST_F(Lavorazioni, UnaIstruzioneFallitaTieneFuoriTuttaLAssegnazione)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}};
    int giri = 0;
    a.riservaERilascia = [&giri](const QString &) {
        if (++giri == 2) {
            EXPECT_FALSE(MySql::EseguiQuery(1, "update letture_che_non_ci_sono set stato='ASS'"));
        }
        return rapporto(12, 5);
    };
    port.answerYes();
    EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
    EXPECT_EQ(carichi().size(), 0);
    EXPECT_TRUE(port.saw("#", "nessuna utenza è stata assegnata al terminale 3.")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
}

// The first work order's readings cannot be put into its new load: the assignment is rolled back,
// and the list of loads is not read at all, so it lists no load that is not stored.
TEST_F(Lavorazioni, UnAssegnazioneAnnullataDopoIlNuovoCaricoNonLoElenca)
{
    exec(siteDb(), "insert into letture (progressivo, appalto_id, stato) values (21, 4, 'NUL'), (22, 4, 'NUL')");
    AssegnazioneTerminale a;
    a.terminale = "7";
    a.lavorazioni = {{"21", "121", "", ""}, {"22", "122", "", ""}};
    a.riservaERilascia = [](const QString &carico) {
        if (!MySql::EseguiQuery(1, "update letture set stato='ASS', carico=? where progressivo=?",
                                {carico.toLongLong(), main_prg::LavorazioneCorrente.toLongLong()}))
            return "Assegnazione letture NON RIUSCITA [ " + MySql::UltimoErrore + " ]";
        return rapporto(carico.toInt(), MySql::RigheModificate);
    };
    int letture = 0;
    AggiornaListaCarichi = [&] { ++letture; };
    qint64 dopo = 0;
    {
        MySql::prova::Osservatore o;
        port.answerYes();
        ASSERT_EQ(AssegnaLavorazioniATerminale(a), 2);
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (dopo == 0 && i.testo.startsWith("update letture"))
                dopo = i.numero;
    }
    ASSERT_GT(dopo, 0);
    EXPECT_EQ(letture, 1);
    exec(siteDb(), "delete from caricoterminali");
    exec(siteDb(), "update letture set stato='NUL', carico=0");
    letture = 0;
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(dopo);
        port.answerYes();
        EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
        EXPECT_TRUE(o.Rifiutata().testo.startsWith("update letture")) << o.Rifiutata().testo.toStdString();
    }
    EXPECT_EQ(letture, 0) << "a rolled back load is never listed";
    EXPECT_TRUE(carichi().isEmpty());
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(stato, ':', carico)) from letture"), "NUL:0,NUL:0");
    EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
}

// The server refuses to begin the assignment's transaction: nothing is reserved or loaded outside it.
TEST_F(Lavorazioni, UnInizioRifiutatoNonAssegnaNulla)
{
    AssegnazioneTerminale a;
    a.terminale = "3";
    a.lavorazioni = {{"21", "121", "", ""}};
    int giri = 0;
    a.riservaERilascia = [&giri](const QString &) {
        ++giri;
        return rapporto(12, 5);
    };
    qint64 inizio = 0;
    {
        MySql::prova::Osservatore o;
        port.answerYes();
        ASSERT_EQ(AssegnaLavorazioniATerminale(a), 5);
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo == "START TRANSACTION" && inizio == 0)
                inizio = i.numero;
    }
    ASSERT_GT(inizio, 0);
    exec(siteDb(), "delete from caricoterminali");
    port.clear();
    giri = 0;
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(inizio);
        port.answerYes();
        EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
    }
    EXPECT_EQ(giri, 0);
    EXPECT_EQ(carichi().size(), 0);
    EXPECT_TRUE(port.saw("#", "Impossibile iniziare l'assegnazione")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
}

using LavorazioniSenzaServer = zt::ConProxy<Lavorazioni>;

// The server away while a work order's readings are reserved and released: the assignment stops
// there, and the outage is told once, by the reservation or else by the assignment.
TEST_F(LavorazioniSenzaServer, IlServerCheNonRispondeSiDiceUnaVolta)
{
    const struct {
        bool laPrenotazioneLoDice;
        const char *messaggio;
    } casi[] = {
        {true, "Il server del database non risponde: non si riesce ad assegnare le letture: nessuna lettura è "
               "stata assegnata."},
        {false, "Il server del database non risponde: l'assegnazione si è fermata alla lavorazione 21: nessuna utenza "
                "è stata assegnata al terminale 7."},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.laPrenotazioneLoDice);
        exec(siteDb(), "delete from caricoterminali");
        port.clear();
        AssegnazioneTerminale a;
        a.terminale = "7";
        a.lavorazioni = {{"21", "121", "Prima", ""}, {"22", "122", "Seconda", ""}};
        a.riservaERilascia = [this, &c](const QString &) {
            // As a reservation does.
            main_prg::CorsaUnMessaggio prenotazione;
            proxy.Chiudi();
            EXPECT_FALSE(MySql::EseguiQuery(1, "update letture set stato='RIS' where progressivo=21"));
            if (c.laPrenotazioneLoDice)
                prenotazione.DiciServerNonRisponde("Errore Assegnazione letture", "non si riesce ad assegnare le "
                                                                                  "letture: nessuna lettura è stata "
                                                                                  "assegnata.");
            // Back before the next work order: it is not tried all the same.
            proxy.Riapri();
            return QString();
        };
        port.answerYes();
        EXPECT_EQ(AssegnaLavorazioniATerminale(a), -1);
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_EQ(port.lastMessageText(), c.messaggio);
        // The load made for the stopped work order goes with its readings.
        EXPECT_EQ(carichi().size(), 0);
    }
}

TEST_F(Lavorazioni, ReleaseReports)
{
    struct {
        QString testo;
        bool ok;
        qint64 totale;
    } casi[] = {{"", true, 0},
                {rapporto(5, 12), true, 12},
                {rapporto(5, 12) + rapporto(6, 3), true, 15},
                {rapporto(5, 3000000000LL), true, 3000000000LL},
                {"Carico=   5 ->  Letture interessate= ", true, 0},
                {"Carico=   5 ->  Letture interessate= 1,5", false, 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        qint64 n = -1;
        EXPECT_EQ(LettureInRapporto(c.testo, n), c.ok);
        if (c.ok) {
            EXPECT_EQ(n, c.totale);
        }
    }
}

TEST_F(Lavorazioni, ShipmentNumbersOfTheFilesFollowTheirReadings)
{
    exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_numero_invio) values "
                   "(1, 30, 0), (2, 30, 0), (3, 30, 8), (4, 31, 0)");
    exec(siteDb(), "insert into letture (progressivo, indice_file, numero_invio) values (30, 1, 2), (30, 1, 3), "
                   "(30, 2, 5), (31, 4, 9)");
    RicalcolaMaxNumeroInvio("30");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricofile_numero_invio order by caricofile_id) from caricofile"),
              "3,5,8,0");
    RicalcolaMaxNumeroInvio("30 or 1=1");
    EXPECT_TRUE(port.saw("#", "Errore durante il ricalcolo del massimo numero invio"));
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile where caricofile_id=4"), "0");
}

TEST_F(Lavorazioni, SurveyMasksAndMasterWorkOrders)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "censimenti, lavorazione_master) values (7, 1, 7, ' 12 ', 1), (9, 1, 9, null, 0), "
                   "(11, 1, 11, '', 0)");
    EXPECT_EQ(GetCensimentiLavorazione("7"), "12" + QString(98, ' '));
    EXPECT_EQ(GetCensimentiLavorazione("(9)"), QString(100, ' '));
    EXPECT_EQ(GetCensimentiLavorazione("99"), "");
    EXPECT_EQ(port.count("#"), 0);

    const QString maschera = "1'2" + QString(97, '0');
    SalvaCensimentiLavorazione("(7,9)", maschera);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where censimenti='1''2" + QString(97, '0') + "'"),
              "2");
    SalvaCensimentiLavorazione("(7,9) or 1=1", "x");
    EXPECT_TRUE(
        port.saw("#", "Errore imprevisto durante il salvataggio dei censimenti della lavorazione (7,9) or 1=1"));
    EXPECT_EQ(scalar(mainDb(), "select censimenti from lavorazione where lavorazione_id=11"), "");

    EXPECT_EQ(LavorazioneMaster("7"), true);
    EXPECT_EQ(LavorazioneMaster("9"), false);
    EXPECT_EQ(LavorazioneMaster("99"), false);
    EXPECT_EQ(LavorazioneMaster("7 or 1=1"), false);
}

// The guard of every change to a work order: a master one refuses, and so does one whose row cannot
// be read, with a box that says what was not done.
TEST_F(Lavorazioni, TheMasterGuardRefusesAMasterAndAFailedRead)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                   "lavorazione_master) values (7, 1, 7, 1), (9, 1, 9, 0)");
    EXPECT_TRUE(RifiutaSuMaster("7", "nulla è cambiato"));
    EXPECT_TRUE(port.saw("!", "Non è possibile modificare una lavorazione master"));
    port.clear();
    EXPECT_FALSE(RifiutaSuMaster("9", "nulla è cambiato"));
    EXPECT_FALSE(RifiutaSuMaster("99", "nulla è cambiato"));
    EXPECT_EQ(port.count("!") + port.count("#"), 0) << port.dump().toStdString();
    exec(mainDb(), "rename table lavorazione to lavorazione_via");
    const bool rifiutata = RifiutaSuMaster("9", "nulla è cambiato");
    const std::optional<bool> letta = LavorazioneMasterDetta("9", "la prova non è stata fatta");
    exec(mainDb(), "rename table lavorazione_via to lavorazione");
    EXPECT_TRUE(rifiutata);
    EXPECT_FALSE(letta.has_value());
    EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere la lavorazione 9")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "]: nulla è cambiato"));
    EXPECT_TRUE(port.saw("#", "]: la prova non è stata fatta"));
}

TEST(TabellaLetture, ByArchiveThresholdInstallationAndBranch)
{
    struct {
        qint16 soglia;
        const char *azienda, *sede, *numero;
        bool storico;
        const char *atteso;
    } casi[] = {
        {500, "X", "", "499", false, "letture_archivio"},
        {500, "X", "", "500", false, "letture_archivio"},
        {500, "X", "", "501", false, "letture"},
        {500, "X", "", "abc", false, "letture"},
        {0, "X", "", "3", false, "letture"},
        {500, "VOBY", "", "800", true, "zux_4_storico.letture"},
        {500, "VOBY", "", "800", false, "letture"},
        {500, "voby", "", "800", true, "letture"},
        {500, "BASE", "duvodo", "10", false, "letture_storiche_esterne"},
        {500, "BASE", "duvodo", "500", false, "letture_storiche_esterne"},
        {0, "BASE", "duvodo", "10", false, "letture"},
        {500, "BASE", "duvodo", "600", false, "letture"},
        {500, "BASE", "altra", "10", false, "letture_archivio"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.soglia).arg(c.azienda, c.sede, c.numero).toStdString());
        main_prg::LavorazioniArchiviateDalla = c.soglia;
        main_prg::Azienda = c.azienda;
        main_prg::Sede_Nome = c.sede;
        EXPECT_EQ(GetTabellaLetture(c.numero, c.storico), QString(c.atteso));
    }
    main_prg::LavorazioniArchiviateDalla = 0;
    main_prg::Azienda.clear();
    main_prg::Sede_Nome.clear();
}

TEST(ListaLavorazioni, SelectionNamesAndCombos)
{
    zt::ScriptedPort port;
    const QList<RigaLavorazione> righe = {
        {"12", "7", "Giro nord", ""}, {"13", "x", "Giro sud", ""}, {"14", "9", "Ovest", ""}};
    EXPECT_EQ(GetNomeLavorazione("13", righe), "Giro sud");
    EXPECT_EQ(GetNomeLavorazione("1", righe), "");
    EXPECT_EQ(VoceComboLavorazione(righe[0], " - "), "    12 - Giro nord");
    EXPECT_EQ(GetIdLavorazioniSelezionate({righe[0], righe[2]}), "(7,9)");
    EXPECT_EQ(GetIdLavorazioniSelezionate({}), "()");
    EXPECT_EQ(GetIdLavorazioniSelezionate({righe[1]}), "()");

    main_prg::AppaltoCorrente.clear();
    EXPECT_FALSE(ControllaSelezioneLavorazione("CHIUSA", {}));
    EXPECT_TRUE(port.saw("!", "Non hai selezionato alcuna lavorazione. Prego provvedere"));
    EXPECT_FALSE(ControllaSelezioneLavorazione("CHIUSA", righe));
    EXPECT_TRUE(port.saw("!", "Per questa funzionalità può selezionare solo una lavorazione alla volta"));
    EXPECT_FALSE(ControllaSelezioneLavorazione("APERTA", {righe[0]}));
    EXPECT_TRUE(port.saw("!", "Per questa funzionalità devi entrare nella lavorazione interessata"));
    EXPECT_TRUE(main_prg::LavorazioneCorrente.isEmpty());
    EXPECT_TRUE(ControllaSelezioneLavorazione("CHIUSA", {righe[2]}));
    EXPECT_EQ(main_prg::LavorazioneCorrente, "14");
    EXPECT_EQ(main_prg::IdLavorazioneCorrente, "9");
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();

    QString lista;
    EXPECT_TRUE(ListaIdIntere({" 4", "5 "}, lista));
    EXPECT_EQ(lista, "4,5");
    EXPECT_FALSE(ListaIdIntere({"4", "5) or (1=1"}, lista));
    EXPECT_FALSE(ListaIdIntere({""}, lista));
    EXPECT_EQ(lista, "4,5");
}

TEST(Letturisti, NameByTerminalNumber)
{
    caricamenti::TabellaLetturisti[999].nome = "Ultimo";
    caricamenti::TabellaLetturisti[3].nome = "Terzo";
    struct {
        const char *numero, *atteso;
    } casi[] = {{"999", "Ultimo"}, {"3", "Terzo"}, {"3,2", "Terzo"}, {"1000", ""}, {"-1", ""}, {"tre", ""}, {"", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(GetNomeLetturista(c.numero), QString(c.atteso));
    }
}

TEST(NoteSegnalazioni, TheFirstNoteTextOfTheExportRecord)
{
    auto &t = TabellaSegnalazioni;
    t.fill({});
    t[0].codice = "3";
    t[1].codice = "01";
    t[2].codice = "02";
    t[2].lettura_in_note = "  ?0 ";
    t[2].matricola_in_note = "M?";
    t[3].codice = "03";
    t[3].lettura_in_note = "dopo";
    SegnLetturaOut = {"01", "02", "03"};
    EXPECT_EQ(GetCampoDaNoteSegnalazioni("lettura"), "?0");
    EXPECT_EQ(GetCampoDaNoteSegnalazioni("matricola"), "M?");
    EXPECT_EQ(GetCampoDaNoteSegnalazioni("civico"), "");
    EXPECT_EQ(GetCampoDaNoteSegnalazioni("nota"), "");
    SegnLetturaOut = {"99", "", "03"};
    EXPECT_EQ(GetCampoDaNoteSegnalazioni("lettura"), "dopo");
    SegnLetturaOut = {};
    t.fill({});
}
