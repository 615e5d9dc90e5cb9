// Loads and reading states on the real test database: reserving from every kind of choice with the
// contract's rules (law 609, sub-meters, delibera 218), releasing and taking back, excluding,
// deleting, passing loads, the new-load dialog's checks and the rebuild of an earlier work order.

#include "FinestraPrincipale.h"
#include "mainwindow/frm_Nuovo_Carico.h"
#include "mainwindow/frm_Riassegna_Carichi.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "mainwindow/loads/Carichi_Esiti.h"
#include "mainwindow/loads/Carichi_NuovoCarico.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "mainwindow/loads/Carichi_Regole.h"
#include "mainwindow/loads/Carichi_Ricostruzione.h"
#include "mainwindow/loads/Carichi_Stati.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LettureDiProva.h"
#include "support/LocalServer.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"
#include "support/ProxyDb.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using carichi::Celle;

namespace {

// The columns the upgrade ladder gives the branch database, as the program finds them.
const char *const Colonne[] = {
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS lavorazione_id int(10) unsigned DEFAULT 0",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS data_fine varchar(10) DEFAULT ''",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS fascia_oraria varchar(10)",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS modalita_preavviso tinyint(1) unsigned DEFAULT 0",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS contatto_preavviso varchar(50)",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS matricola_contatore_padre varchar(20)",
    "ALTER TABLE letture ADD COLUMN IF NOT EXISTS data_limite_avviso date DEFAULT NULL",
    "ALTER TABLE caricoterminali ADD COLUMN IF NOT EXISTS caricoterminali_fascia_oraria varchar(10) DEFAULT ''",
    "CREATE TABLE IF NOT EXISTS esito_preavvisi (id int unsigned NOT NULL AUTO_INCREMENT PRIMARY KEY, "
    "lavorazione_id int unsigned NOT NULL, sequenza int unsigned NOT NULL, data_ora_effettiva varchar(50), "
    "UNIQUE KEY lav_seq (lavorazione_id, sequenza))",
};

class CarichiTest : public zt::ProgramDbTest {
protected:
    // Work order `progressivo` of `letture` readings in `carichi` loads.
    void creaLavorazione(int progressivo, int letture, int carichi)
    {
        zt::LavorazioneDiProva l;
        l.progressivo = progressivo;
        l.letture = letture;
        l.carichi = carichi;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
    }

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // Once per suite's databases (each suite has its own).
        if (scalar(siteDb(), "select count(*) from information_schema.columns where table_schema=database() and "
                             "table_name='letture' and column_name='lavorazione_id'") == "0") {
            for (const char *c : Colonne)
                exec(siteDb(), c);
            exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
            for (const char *c :
                 {"ALTER TABLE letturista ADD COLUMN IF NOT EXISTS letturista_attivo tinyint(1) DEFAULT 1",
                  "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS enti varchar(50) DEFAULT ''",
                  "ALTER TABLE ente ADD COLUMN IF NOT EXISTS fascie_orarie varchar(30) DEFAULT ''",
                  "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS SEL int DEFAULT 0",
                  "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS lavorazione_master tinyint(1) DEFAULT 0",
                  "ALTER TABLE lavorazione ADD COLUMN IF NOT EXISTS RILEVATE int DEFAULT 0"})
                exec(mainDb(), c);
        }
        for (const char *t : {"letture", "caricoterminali", "caricofile", "esito_preavvisi"})
            exec(siteDb(), QString("delete from %1").arg(t));
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from letturista");
        ASSERT_NO_FATAL_FAILURE(creaLavorazione(5, 60, 3));
        // Sequence i+1 holds reading i: NUL for i%10 < 4, then RIS, ASS, CAR, LET, SEL, SPE, in
        // loads 501..503 (terminals 11..13) by i%3; files 501 (the first 30) and 502.
        exec(siteDb(), "update letture set lavorazione_id=progressivo, extra='X', fornitura='A'");
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "5";
        main_prg::AppaltoCorrente = "1";
        main_prg::Azienda = "BASE";
        main_prg::IdUtilizzatore = 0;
        Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[1];
        a = Fuzioni::RecordAppalto{};
        a.ente_nome = "ACQUE BERGAMO";
        a.ente_id = 1;
    }

    QString q(const QString &sql) { return scalar(siteDb(), sql); }
    QString stato(int sequenza) { return q("select stato from letture where sequenza=" + QString::number(sequenza)); }
    QString caricoDi(int sequenza)
    {
        return q("select carico from letture where sequenza=" + QString::number(sequenza));
    }
    // The load's readings by state, "RIS:2 ASS:1".
    QString statiCarico(const QString &carico)
    {
        QStringList out;
        QSqlQuery r(siteDb());
        r.exec("select stato, count(*) from letture where carico=" + carico + " group by stato order by stato");
        while (r.next())
            out << r.value(0).toString() + ":" + r.value(1).toString();
        return out.join(' ');
    }
    QString nuovoCarico(int terminale = 21, const QString &dataOut = "...", const QString &fascia = {})
    {
        exec(siteDb(), QString("insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                               "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale, "
                               "caricoterminali_fascia_oraria) values ('NUOVO', '...', '%1', 5, %2, '%3')")
                           .arg(dataOut)
                           .arg(terminale)
                           .arg(fascia));
        return q("select max(caricoterminali_id) from caricoterminali");
    }
    carichi::Prenotazione prenotazione(const QString &carico, const QString &sorgente, const QList<Celle> &righe = {})
    {
        carichi::Prenotazione p;
        p.carico = carico;
        p.terminale = "21";
        p.sorgente = sorgente;
        p.lav = carichi::LavorazioneCorrente();
        p.righe = righe;
        return p;
    }
    static Celle riga(const QString &id, const QString &stato) { return {{"id", id}, {"stato", stato}}; }
    // Work order 6, free, without loads: the next cycle of work order 5's meters.
    void destinazioneDaRicostruire()
    {
        zt::LavorazioneDiProva d;
        d.progressivo = 6;
        d.letture = 20;
        d.carichi = 0;
        d.file = 1;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), d, nullptr, &errore)) << errore.toStdString();
        exec(siteDb(), "update letture set lavorazione_id=progressivo, stato='NUL', carico=0, terminale=0 where "
                       "progressivo=6");
        // Destination readings 1..14 carry the supply points of source readings 1..14; two carry none
        // (0), like two source readings of load 501; one matched reading is already read.
        exec(siteDb(), "update letture d inner join letture s on s.progressivo=5 and s.sequenza=d.sequenza set "
                       "d.pdr=s.pdr where d.progressivo=6 and d.sequenza<=14");
        exec(siteDb(), "update letture set pdr=0 where sequenza in (15,16) and progressivo in (5,6)");
        exec(siteDb(), "update letture set carico=501 where progressivo=5 and sequenza in (15,16)");
        exec(siteDb(), "update letture set stato='LET' where progressivo=6 and sequenza=5");
    }
    QString idDi(int sequenza) { return q("select id from letture where sequenza=" + QString::number(sequenza)); }
};

// ---- the choice as a condition ------------------------------------------------------------------

TEST(SelezioneCarichi, OgniSceltaDiventaUnaCondizione)
{
    struct Caso {
        const char *nome;
        QString sorgente;
        QList<Celle> righe;
        bool spostamento, accA;
        QString qFile;
        QStringList contiene, esclude;
        int prese, saltate;
    };
    const Celle localitaVuota = {
        {"stato", "NUL"}, {"localita", " "}, {"comune", "ROMA"}, {"cap", "00100"}, {"provincia", "RM"}};
    const Celle apostrofo = {{"stato", "NUL"}, {"indirizzo", "VIA DELL'ORTO"}, {"ord_vie", "3"}};
    const Celle zona = {{"stato", "NUL"}, {"zona", "4"}, {"libro", "A1"}};
    const Celle assegnata = {{"stato", "ASS"}, {"carico", "7"}, {"term", "12"}, {"indirizzo", "VIA ROMA"}};
    const Caso casi[] = {
        {"utenti: due libere e una assegnata",
         "UTENTI",
         {{{"id", "1"}, {"stato", "NUL"}}, {{"id", "2"}, {"stato", "ASS"}}, {{"id", "3"}, {"stato", "NUL"}}},
         false,
         false,
         {},
         {"id in (1,3)", "stato='NUL'", "lavorazione_id=5"},
         {},
         2,
         1},
        {"località vuota: solo le letture senza località",
         "LOCALITA",
         {localitaVuota},
         false,
         false,
         " and indice_file in (9) ",
         {"(Localita='' or Localita is null)", "Comune='ROMA'", "indice_file in (9)"},
         {},
         1,
         0},
        {"via con apostrofo",
         "VIE",
         {apostrofo},
         false,
         false,
         {},
         {"indirizzo='VIA DELL''ORTO'", "ordine_vie=3"},
         {},
         1,
         0},
        {"libro non numerico: la zona sola", "ZONE", {zona}, false, false, {}, {"zona=4"}, {"libro"}, 1, 0},
        {"CAP: il filtro dei file non vale",
         "CAP",
         {{{"stato", "NUL"}, {"cap", "24100"}}},
         false,
         true,
         " and indice_file in (9) ",
         {"cap='24100'", "acc='A'"},
         {"indice_file"},
         1,
         0},
        {"condomini: l'accessibilità non vale",
         "CONDOMINI",
         {{{"stato", "NUL"}, {"condominio", "CONDOMINIO 1"}}},
         false,
         true,
         {},
         {"comune_nuovo='CONDOMINIO 1'"},
         {"acc="},
         1,
         0},
        {"gruppo già assegnato saltato", "VIE", {assegnata}, false, false, {}, {}, {}, 0, 1},
        {"file: le letture libere dei file scelti",
         "FILE",
         {{{"id", "501"}, {"nul", "120"}}, {{"id", "502"}, {"nul", "30"}}},
         false,
         false,
         {},
         {"indice_file in (501,502)", "stato='NUL'"},
         {},
         150,
         0},
        {"spostamento: un gruppo assegnato si sposta solo col suo carico",
         "VIE",
         {assegnata},
         true,
         false,
         {},
         {"stato='ASS' and carico=7 and terminale=12", "stato in ('NUL','RIS','ASS','CAR')"},
         {},
         1,
         0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        carichi::Prenotazione p;
        p.sorgente = c.sorgente;
        p.righe = c.righe;
        p.lav = {"5", "5", "1"};
        p.spostamento = c.spostamento;
        p.accA = c.accA;
        p.qFile = c.qFile;
        const carichi::Selezione s = carichi::ComponiSelezione(p, true);
        for (const QString &t : c.contiene)
            EXPECT_TRUE(s.condizione.contains(t)) << s.condizione.toStdString() << " / " << t.toStdString();
        for (const QString &t : c.esclude)
            EXPECT_FALSE(s.condizione.contains(t)) << s.condizione.toStdString();
        if (c.contiene.isEmpty()) {
            EXPECT_TRUE(s.condizione.isEmpty()) << s.condizione.toStdString();
        }
        EXPECT_EQ(s.prese, c.prese);
        EXPECT_EQ(s.saltate, c.saltate);
    }
}

// ---- reserving ----------------------------------------------------------------------------------

TEST_F(CarichiTest, RiservaSoloLeLettureLibereDiOgniScelta)
{
    const QString c = nuovoCarico();
    // Single readings: two free and one released; the released one stays in its load.
    carichi::EsitoPrenotazione e =
        carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(1), "NUL"), riga(idDi(2), "NUL"), riga(idDi(6), "ASS")}));
    EXPECT_TRUE(e.ok && e.eseguita);
    EXPECT_EQ(statiCarico(c), "RIS:2");
    EXPECT_EQ(stato(6), "ASS");
    EXPECT_EQ(carichi::MessaggioPrenotazione(e, "UTENTI", false),
              "Sono stati assegnate con successo 2 righe su un totale di 3. \r\nLe rimanenti 1 righe erano già "
              "assegnate a questo o altri carichi");
    // A reading taken by another workstation after the grid was filled counts among those assigned.
    exec(siteDb(), "update letture set stato='RIS', carico=502, terminale=12 where sequenza=3");
    e = carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(3), "NUL"), riga(idDi(4), "NUL")}));
    EXPECT_EQ(caricoDi(3), "502");
    EXPECT_EQ(carichi::MessaggioPrenotazione(e, "UTENTI", false).left(66),
              "Sono stati assegnate con successo 1 righe su un totale di 2. \r\nLe ");
    // A street group: every free reading of VIA DELL'ORTO (sequences 11..20), nothing else.
    e = carichi::Riserva(prenotazione(c, "VIE",
                                      {{{"stato", "NUL"},
                                        {"indirizzo", "VIA DELL'ORTO"},
                                        {"localita", "CENTRO"},
                                        {"comune", "BERGAMO"},
                                        {"cap", "24100"},
                                        {"provincia", "BG"},
                                        {"ord_vie", "2"}}}));
    EXPECT_EQ(e.riservate, 4);
    EXPECT_EQ(q("select count(*) from letture where carico=" + c + " and indirizzo='VIA DELL''ORTO'"), "4");
    // Whole files, then the whole work order: the free readings only; LET, SEL, SPE never move.
    e = carichi::Riserva(prenotazione(c, "FILE", {{{"id", "501"}, {"nul", "8"}}}));
    EXPECT_EQ(e.qFile, " and indice_file in (501) ");
    EXPECT_EQ(q("select count(*) from letture where indice_file=501 and stato='NUL'"), "0");
    e = carichi::Riserva(prenotazione(c, "LAVORAZIONE"));
    EXPECT_EQ(q("select count(*) from letture where stato='NUL'"), "0");
    EXPECT_EQ(q("select count(*) from letture where stato in ('LET','SEL','SPE') and carico=" + c), "0");
    // The work order's counters agree with the readings.
    EXPECT_EQ(scalar(mainDb(), "select RIS from lavorazione where lavorazione_id=5"),
              q("select count(*) from letture where stato='RIS'"));
    EXPECT_EQ(scalar(mainDb(), "select NULLE from lavorazione where lavorazione_id=5"), "0");
}

// The reservation's closing message: "con successo" only when the chosen rows gave all they showed
// and the visit plan was written.
TEST(FinePrenotazione, ConSuccessoSoloSeTuttoFatto)
{
    const Celle via{{"stato", "NUL"}, {"indirizzo", "VIA ROMA"}, {"tot", "4"}};
    struct Caso {
        const char *nome;
        const char *sorgente;
        qint64 riservate;
        int prese, saltate;
        bool pianoFallito;
        const char *tipo;
        const char *testo; // a part of the text
    } casi[] = {
        {"street, all of it", "VIE", 4, 1, 0, false, "",
         "Sono stati assegnate con successo 1 righe su un totale di 1."},
        {"street, part taken meanwhile", "VIE", 3, 1, 0, false, "!", "Le righe scelte mostravano 4 letture"},
        {"street, nothing left", "VIE", 0, 1, 0, false, "!", "Nessuna lettura è stata assegnata"},
        {"readings, one already taken", "UTENTI", 1, 2, 0, false, "!",
         "Sono stati assegnate 1 righe su un totale di 2."},
        {"plan not written", "UTENTI", 2, 2, 0, true, "!", "non sono state scritte sulle letture del carico 501"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        carichi::Prenotazione p;
        p.carico = "501";
        p.sorgente = c.sorgente;
        p.righe = {via};
        carichi::EsitoPrenotazione e;
        e.ok = e.eseguita = true;
        e.riservate = c.riservate;
        e.prese = c.prese;
        e.saltate = c.saltate;
        e.pianoFallito = c.pianoFallito;
        const carichi::Messaggio m = carichi::MessaggioFinePrenotazione(e, p);
        EXPECT_EQ(m.tipo, c.tipo);
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(c.testo))) << m.testo.toStdString();
        EXPECT_EQ(m.tipo.isEmpty(), m.testo.contains("con successo")) << m.testo.toStdString();
    }
}

// The closing messages of the load commands: "con successo" only when every chosen load and reading
// moved and the counters were recounted.
TEST(MessaggiComandi, ConSuccessoSoloSeTuttoFatto)
{
    carichi::EsitoPassaggio nessuna;
    nessuna.eseguito = nessuna.ok = true;
    nessuna.carichi = "501";
    carichi::EsitoPassaggio tre = nessuna;
    tre.spostate = 3;
    carichi::EsitoEsclusione parte;
    parte.eseguita = true;
    parte.scelte = 3;
    parte.escluse = 1;
    carichi::EsitoEsclusione tutte = parte;
    tutte.escluse = 3;
    carichi::EsitoEsclusione nonContate = tutte;
    nonContate.contati = false;
    carichi::EsitoComando riassegnate;
    riassegnate.eseguito = true;
    riassegnate.carichi = {{"5", true, 4}};
    carichi::EsitoComando riassegnateNonContate = riassegnate;
    riassegnateNonContate.contati = false;
    const QString avviso = "I contatori della lavorazione non sono stati ricalcolati";
    struct Caso {
        const char *nome;
        carichi::Messaggio m;
        const char *tipo;
        QString testo; // a part of the text
    } casi[] = {
        {"passed, none moved", carichi::MessaggioPassaggio(nessuna), "!", "Nessuna lettura è stata passata"},
        {"passed, three moved", carichi::MessaggioPassaggio(tre), "", "Processo concluso con successo"},
        {"grid exclusion, one of three", carichi::MessaggioEsclusioneGriglia(parte), "!", "1 utenti su 3"},
        {"grid exclusion, all three", carichi::MessaggioEsclusioneGriglia(tutte), "", "rimessi a NUL con successo"},
        {"grid exclusion, counters left", carichi::MessaggioEsclusioneGriglia(nonContate), "!", avviso},
        {"work orders passed", carichi::MessaggioRiassegnazione(riassegnate), "", ""},
        {"work orders passed, counters left", carichi::MessaggioRiassegnazione(riassegnateNonContate), "!", avviso},
        {"a command, counters left",
         carichi::ConContatori({"", "T", "Assegnazione letture terminata con successo"}, false, "T"), "!",
         "Assegnazione letture terminata\r\n\r\nAttenzione! " + avviso},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.m.tipo, c.tipo);
        EXPECT_TRUE(c.m.testo.contains(c.testo)) << c.m.testo.toStdString();
        EXPECT_EQ(c.m.tipo.isEmpty() && !c.m.testo.isEmpty(), c.m.testo.contains("con successo"))
            << c.m.testo.toStdString();
    }
}

TEST_F(CarichiTest, RifiutiDellaPrenotazione)
{
    // A load deleted meanwhile by another workstation: nothing is reserved, and the operator is told.
    carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione("999", "UTENTI", {riga(idDi(1), "NUL")}));
    EXPECT_FALSE(e.eseguita);
    EXPECT_TRUE(port.saw("!", "non esiste più"));
    EXPECT_EQ(stato(1), "NUL");
    // A contract id outside the table.
    main_prg::AppaltoCorrente = "300";
    e = carichi::Riserva(prenotazione(nuovoCarico(), "UTENTI", {riga(idDi(1), "NUL")}));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nell'assegnare letture al carico="));
    EXPECT_EQ(stato(1), "NUL");
    // The moving variant asks first; No changes nothing.
    main_prg::AppaltoCorrente = "1";
    auto p = prenotazione(nuovoCarico(), "UTENTI", {riga(idDi(6), "ASS")});
    p.spostamento = true;
    port.answerNo();
    e = carichi::Riserva(p);
    EXPECT_TRUE(e.ok && !e.eseguita);
    EXPECT_EQ(stato(6), "ASS");
    port.answerYes();
    e = carichi::Riserva(p);
    EXPECT_EQ(caricoDi(6), p.carico);
    EXPECT_EQ(stato(6), "RIS");
}

TEST_F(CarichiTest, Legge609SoloUnCaricoVuotoPrendeLettureNonAccessibili)
{
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    exec(siteDb(), "update letture set acc='A'");
    exec(siteDb(), "update letture set acc='N' where sequenza in (1,2)");
    exec(siteDb(), "update letture set acc=NULL where sequenza=3");
    const QString c = nuovoCarico();
    // Empty load: inaccessible readings may enter.
    carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(1), "NUL")}));
    EXPECT_EQ(caricoDi(1), c);
    // Accessible (or unknown) readings may always join.
    carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(3), "NUL"), riga(idDi(4), "NUL")}));
    EXPECT_EQ(statiCarico(c), "RIS:3");
    // One more inaccessible reading: refused, then refused as planned once the load carries a plan.
    carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(2), "NUL")}));
    EXPECT_TRUE(port.saw("!", "Impossibile inserire nuove utenze non accessibili in un carico esistente"));
    exec(siteDb(), "update letture set data_fine='2030-01-10', fascia_oraria='8-12' where sequenza=1");
    carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(2), "NUL")}));
    EXPECT_TRUE(port.saw("!", "in un carico oggetto di programmazione"));
    EXPECT_EQ(stato(2), "NUL");
}

TEST_F(CarichiTest, DefalchiMancantiAggiuntiDopoIlSi)
{
    Fuzioni::TabellaAppalti[1].flag_defalchi = true;
    const QString c = nuovoCarico(), altro = nuovoCarico(22);
    // Five sub-meters of P1: two go into the load now, one is free, two are in another load.
    exec(siteDb(), "update letture set matricola_contatore_padre='P1' where sequenza in (1,2,3,11,12)");
    exec(siteDb(), "update letture set stato='RIS', carico=" + altro + ", terminale=22 where sequenza in (11,12)");
    exec(siteDb(), "update letture set matricola_contatore_padre='' where sequenza in (13,14)");
    port.answerYes();
    const carichi::EsitoPrenotazione e = carichi::Riserva(
        prenotazione(c, "UTENTI", {riga(idDi(1), "NUL"), riga(idDi(2), "NUL"), riga(idDi(13), "NUL")}));
    EXPECT_TRUE(port.saw("?", "Per completare i defalchi mancano 3 utenze, vuoi aggiungerle al carico?"));
    EXPECT_EQ(e.defalchi, 1);
    EXPECT_EQ(caricoDi(3), c);
    EXPECT_EQ(caricoDi(11), altro);
    EXPECT_EQ(caricoDi(14), "0"); // an empty parent serial groups nothing
    EXPECT_EQ(carichi::MessaggioPrenotazione(e, "UTENTI", false),
              "Sono stati assegnate con successo 4 righe su un totale di 4. ");
}

// The sub-meter groups' count, or the addition after the Si, refused: the readings chosen are in,
// and the closing says that the groups were not completed instead of taking it for "none missing".
TEST_F(CarichiTest, DefalchiNonVerificatiDettiNellaChiusura)
{
    Fuzioni::TabellaAppalti[1].flag_defalchi = true;
    exec(siteDb(), "update letture set matricola_contatore_padre='P1' where sequenza in (1,2,3)");
    exec(siteDb(), "create or replace table t_carichi as select id, stato, carico, terminale from letture");
    struct Caso {
        const char *nome;
        const char *rifiutata; // the start of the statement refused
        bool domanda;          // the operator is asked first
    } casi[] = {{"the count of the groups", "select c.padre", false},
                {"the addition of the missing readings", "update letture set stato='RIS'", true}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        exec(siteDb(), "update letture l join t_carichi t on t.id=l.id set l.stato=t.stato, l.carico=t.carico, "
                       "l.terminale=t.terminale");
        const QString c = nuovoCarico();
        const QList<Celle> righe{riga(idDi(1), "NUL"), riga(idDi(2), "NUL")};
        qint64 numero = 0;
        {
            MySql::prova::Osservatore o;
            port.answerYes();
            ASSERT_EQ(carichi::Riserva(prenotazione(c, "UTENTI", righe)).defalchi, 1);
            for (const MySql::prova::Istruzione &i : o.Elenco())
                if (i.luogo.startsWith("Carichi_Regole.cpp:") && i.testo.startsWith(k.rifiutata))
                    numero = i.numero;
        }
        ASSERT_GT(numero, 0);
        exec(siteDb(), "update letture l join t_carichi t on t.id=l.id set l.stato=t.stato, l.carico=t.carico, "
                       "l.terminale=t.terminale");
        port.clear();
        if (k.domanda)
            port.answerYes();
        carichi::EsitoPrenotazione e;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(numero);
            e = carichi::Riserva(prenotazione(c, "UTENTI", righe));
        }
        EXPECT_EQ(port.saw("?", "Per completare i defalchi"), k.domanda) << port.dump().toStdString();
        EXPECT_EQ(statiCarico(c), "RIS:2");
        const carichi::Messaggio m = carichi::MessaggioFinePrenotazione(e, prenotazione(c, "UTENTI", righe));
        EXPECT_EQ(m.tipo, "!");
        EXPECT_EQ(m.testo, "Sono stati assegnate 2 righe su un totale di 2. \r\nATTENZIONE: i defalchi del carico " +
                               c + " non sono stati completati: controllare le utenze dei contatori padre");
    }
}

TEST_F(CarichiTest, Pianificazione218DateEScadenzaOppureNienteDelTutto)
{
    Fuzioni::TabellaAppalti[1].legge_218 = true;
    Fuzioni::TabellaAppalti[1].ente_nome = "NORB";
    exec(mainDb(), "delete from calendario");
    exec(mainDb(), "insert into calendario (db_date) values ('2024-06-10'), ('2024-06-11'), ('2024-06-13'), "
                   "('2024-06-14')");
    exec(siteDb(), "update letture set acc='A', modalita_preavviso=0, contatto_preavviso=''");
    exec(siteDb(), "update letture set modalita_preavviso=4, contatto_preavviso='VIA' where sequenza=1");
    exec(siteDb(), "update letture set acc='N' where sequenza=2");
    const QString c = nuovoCarico(21, "15/06/2024", "8-12");
    carichi::Riserva(prenotazione(c, "UTENTI", {riga(idDi(1), "NUL"), riga(idDi(2), "NUL"), riga(idDi(3), "NUL")}));
    EXPECT_EQ(q("select concat(data_fine,'|',fascia_oraria,'|',ifnull(data_limite_avviso,'')) from letture where "
                "sequenza=1"),
              "2024-06-15|8-12|2024-06-11");
    EXPECT_EQ(q("select concat(data_fine,'|',fascia_oraria) from letture where sequenza=2"), "2024-06-15|8-12");
    EXPECT_EQ(q("select ifnull(data_fine,'') from letture where sequenza=3"), ""); // accessible, no notice
    // A load without an end date stops the reservation before anything is written.
    const QString senza = nuovoCarico(22);
    const carichi::EsitoPrenotazione e = carichi::Riserva(prenotazione(senza, "UTENTI", {riga(idDi(4), "NUL")}));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(port.saw("#", "Errore recupero data out carico per gestione data_limite_avviso"));
    EXPECT_EQ(stato(4), "NUL");
}

TEST(Regole218, LaRegolaDiOgniClienteEInstallazione)
{
    struct Caso {
        QString cliente, codice, tipo;
        bool l609, spostamento;
        QString inizio;
        bool scadenza;
    };
    const Caso casi[] = {
        {"FELSORBI", "XZ", "", false, false, "a.fornitura='A' and a.modalita_preavviso > 0 and a.contatto", false},
        {"felsorbi", "TRUMELA", "", true, false, "a.fornitura='A'", false},
        {"ALTRO", "DRIBOSA", "", false, false, "a.fornitura='A'", false},
        {"NORB", "BASE", "", false, false, "a.fornitura='A' and ((a.modalita", true},
        {"NORB_SOSTITUZIONI", "WUQ", "", false, true, "a.fornitura='A' and a.acc in ('N','P') and a.modalita", false},
        {"ALTRO", "sombrel_spa", "y", true, false, "a.fornitura='A' and a.modalita_preavviso > 0", true},
        {"ALTRO", "BASE", "", true, false, "a.fornitura='A' and a.acc in ('N','P') and ((a.modalita", true},
        {"ALTRO", "BASE", "", false, false, "a.fornitura='A' and a.acc in ('N','P') and a.modalita", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.cliente + "/" + c.codice).toStdString());
        const carichi::Regola218 r = carichi::SceltaRegola218(c.cliente, c.codice, c.l609, c.tipo, c.spostamento);
        EXPECT_TRUE(r.condizione.startsWith(c.inizio)) << r.condizione.toStdString();
        EXPECT_EQ(r.scadenza, c.scadenza);
    }
}

// ---- releasing, taking back, excluding, deleting ------------------------------------------------

TEST_F(CarichiTest, RilascioERitiroDeiCarichiSelezionati)
{
    // Load 502 holds the RIS of sequences 5 and 35 (i%3==1), and so on.
    const QString r = carichi::CambiaStato(carichi::LavorazioneCorrente(), {"502", "501"}, "RIS", "ASS")
                          .Rapporto("Letture interessate");
    const QStringList righe = r.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0].left(37), "Carico= 502 ->  Letture interessate= ");
    EXPECT_EQ(righe[0].mid(37), q("select count(*) from letture where carico=502 and stato='ASS' and sequenza%10=5"));
    EXPECT_EQ(q("select count(*) from letture where stato='RIS' and carico in (501,502)"), "0");
    EXPECT_EQ(q("select count(*) from letture where stato='RIS' and carico=503"), "2");
    // Back to RIS, and the taken ones again to ASS; a load with none in the old state gives 0.
    EXPECT_TRUE(carichi::CambiaStato(carichi::LavorazioneCorrente(), {"501"}, "ASS", "RIS").Riuscito());
    EXPECT_EQ(statiCarico("501"), "CAR:2 LET:2 RIS:4 SEL:2 SPE:2");
    EXPECT_EQ(carichi::CambiaStato(carichi::LavorazioneCorrente(), {"501"}, "CAR", "ASS").Totale(), 2);
    EXPECT_TRUE(carichi::CambiaStato(carichi::LavorazioneCorrente(), {"501"}, "CAR", "ASS")
                    .Rapporto("Letture interessate")
                    .endsWith("= 0\r\n"));
    // A load number of four digits still ends its prefix at character 37.
    EXPECT_EQ(carichi::RigaRapporto("1234", "Letture interessate", 7).mid(37), "7\r\n");
}

TEST_F(CarichiTest, Vincolo609BloccaTuttaLaSelezione)
{
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    const QString dieciOre = QDateTime::currentDateTime().addSecs(10 * 3600).toString("yyyy-MM-dd");
    const QString traUnMese = QDate::currentDate().addDays(30).toString("yyyy-MM-dd");
    // Load 502: two reserved readings to be notified, one due in ten hours (notice delivered), one
    // in a month without any outcome.
    exec(siteDb(),
         "update letture set modalita_preavviso=1, contatto_preavviso='333', acc='N' where sequenza in (5,35)");
    exec(siteDb(), "update letture set data_fine='" + dieciOre + "' where sequenza=5");
    exec(siteDb(), "update letture set data_fine='" + traUnMese + "' where sequenza=35");
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, data_ora_effettiva) values (5, 5, 'ieri')");
    const carichi::EsitoComando r =
        carichi::CambiaStato(carichi::LavorazioneCorrente(), {"501", "502", "503"}, "RIS", "ASS");
    EXPECT_FALSE(r.eseguito);
    EXPECT_TRUE(port.saw("!", "Trovato il carico: 502 con data_fine " + dieciOre + " con 1 preavvisi mancanti! "));
    // None of the three moved, the first included.
    EXPECT_EQ(q("select count(*) from letture where stato='ASS' and sequenza%10=5"), "0");
    // Everything due later than 72 hours: the move goes ahead without any outcome.
    exec(siteDb(), "update letture set data_fine='" + traUnMese + "' where sequenza=5");
    EXPECT_TRUE(carichi::CambiaStato(carichi::LavorazioneCorrente(), {"502"}, "RIS", "ASS").Riuscito());
    EXPECT_EQ(stato(5), "ASS");
}

// Every read the command judges by (the empty extra, the notices due, those with an outcome, those
// missing one) refused in turn: the command refuses, says why, and nothing moves.
TEST_F(CarichiTest, UnControlloNonLettoRifiutaIlRilascio)
{
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    const QString dieciOre = QDateTime::currentDateTime().addSecs(10 * 3600).toString("yyyy-MM-dd");
    exec(siteDb(), "update letture set modalita_preavviso=1, contatto_preavviso='333', acc='N', data_fine='" +
                       dieciOre + "' where sequenza=5");
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, data_ora_effettiva) values (5, 5, 'ieri')");
    exec(siteDb(), "create or replace table t_stati as select id, stato from letture");
    const QString prima = statiCarico("502");
    QList<qint64> controlli;
    {
        MySql::prova::Osservatore o;
        ASSERT_TRUE(carichi::CambiaStato(carichi::LavorazioneCorrente(), {"502"}, "RIS", "ASS").Riuscito());
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.luogo.startsWith("Carichi_Stati.cpp:") && i.testo.startsWith("select"))
                controlli << i.numero;
    }
    ASSERT_EQ(controlli.size(), 4) << port.dump().toStdString();
    for (qint64 k : controlli) {
        SCOPED_TRACE(k);
        exec(siteDb(), "update letture l join t_stati s on s.id=l.id set l.stato=s.stato");
        port.clear();
        carichi::EsitoComando e;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            e = carichi::CambiaStato(carichi::LavorazioneCorrente(), {"502"}, "RIS", "ASS");
        }
        EXPECT_FALSE(e.eseguito);
        EXPECT_EQ(statiCarico("502"), prima);
        EXPECT_TRUE(port.saw("!", "Impossibile verificare")) << port.dump().toStdString();
    }
}

// Law 609 on a reservation: a read the rule judges by that fails refuses what the clean read let in.
TEST_F(CarichiTest, Legge609NonVerificataNonInserisce)
{
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    struct Caso {
        const char *nome;
        const char *acc;   // of the reading to take
        bool pieno;        // the load already holds a reading
        const char *letta; // the start of the read refused
    } casi[] = {{"an accessible reading into a load in use: whether it is inaccessible", "A", true,
                 "select count(*) from (select id"},
                {"an inaccessible reading into an empty load: whether the load is empty", "N", false,
                 "select count(*) from letture where progressivo"}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString c = nuovoCarico();
        exec(siteDb(), QString("update letture set acc='%1' where sequenza=1").arg(k.acc));
        if (k.pieno)
            exec(siteDb(), "update letture set stato='RIS', carico=" + c + " where sequenza=2");
        qint64 numero = 0;
        {
            MySql::prova::Osservatore o;
            ASSERT_TRUE(carichi::ControlloLegge609(carichi::LavorazioneCorrente(), "sequenza=1", c));
            for (const MySql::prova::Istruzione &i : o.Elenco())
                if (i.testo.startsWith(k.letta))
                    numero = i.numero;
        }
        ASSERT_GT(numero, 0);
        port.clear();
        MySql::prova::Osservatore o;
        o.FallisciLa(numero);
        EXPECT_FALSE(carichi::ControlloLegge609(carichi::LavorazioneCorrente(), "sequenza=1", c));
        EXPECT_TRUE(port.saw("!", "Impossibile verificare la legge 609")) << port.dump().toStdString();
    }
}

TEST_F(CarichiTest, EsclusioneDaiCarichiEDalleGriglie)
{
    Fuzioni::TabellaAppalti[1].legge_218 = true;
    exec(siteDb(), "update letture set data_fine='2030-01-01', fascia_oraria='8-12', data_limite_avviso='2029-12-28'");
    // RIS only on load 501: its ASS and CAR stay.
    QString r =
        carichi::EscludiDaiCarichi(carichi::LavorazioneCorrente(), {"501"}, "'RIS'").Rapporto("Letture escluse");
    EXPECT_EQ(r, "Carico= 501 ->  Letture escluse= 2\r\n");
    EXPECT_EQ(statiCarico("501"), "ASS:2 CAR:2 LET:2 SEL:2 SPE:2");
    EXPECT_EQ(q("select concat(stato, carico, terminale, data_fine, fascia_oraria, ifnull(data_limite_avviso,'-')) "
                "from letture where sequenza=25"),
              "NUL00-"); // a reserved reading of load 501, free now and without its plan
    // Readings grid: the LET row stays, the RIS row goes; the question counts both rows.
    port.answerYes();
    carichi::EsitoEsclusione e = carichi::EscludiDaGriglia(carichi::LavorazioneCorrente(), 0,
                                                           {riga(idDi(8), "LET"), riga(idDi(15), "RIS")}, 2, "2");
    EXPECT_TRUE(port.saw("?", "Attenzione! Sono stati selezionati 2 utenti da riportare dallo stato RIS o ASS o CAR"));
    EXPECT_EQ(e.escluse, 1);
    EXPECT_EQ(stato(8), "LET");
    EXPECT_EQ(stato(15), "NUL");
    // Street view, RIS only, on a released group: nothing, and the explanation.
    port.answerYes();
    e = carichi::EscludiDaGriglia(carichi::LavorazioneCorrente(), 2,
                                  {{{"stato", "ASS"},
                                    {"carico", "503"},
                                    {"term", "13"},
                                    {"indirizzo", "VIA ROMA"},
                                    {"localita", "CENTRO"},
                                    {"comune", "BERGAMO"},
                                    {"provincia", "BG"}}},
                                  1, "1");
    EXPECT_EQ(e.escluse, 0);
    EXPECT_TRUE(carichi::MessaggioEsclusioneGriglia(e).testo.endsWith("e tu hai premuto il tasto di esclusione RIS"));
    // The same group, every state: its released reading (sequence 6, VIA ROMA, load 503) is freed.
    port.answerYes();
    e = carichi::EscludiDaGriglia(carichi::LavorazioneCorrente(), 2,
                                  {{{"stato", "ASS"},
                                    {"carico", "503"},
                                    {"term", "13"},
                                    {"indirizzo", "VIA ROMA"},
                                    {"localita", "CENTRO"},
                                    {"comune", "BERGAMO"},
                                    {"provincia", "BG"}}},
                                  2, "1");
    EXPECT_EQ(e.escluse, 1);
    EXPECT_EQ(stato(6), "NUL");
    // Views other than readings, streets and buildings: asked, then refused.
    port.answerYes();
    e = carichi::EscludiDaGriglia(carichi::LavorazioneCorrente(), 7, {{{"stato", "RIS"}}}, 2, "1");
    EXPECT_FALSE(e.eseguita);
    EXPECT_TRUE(port.saw("!", "Questa funzione vale solo per la visualizzazione utenti o vie o condomini"));
}

TEST_F(CarichiTest, EliminaSoloCarichiSenzaLettureRestituite)
{
    // Both loads have returned readings: the command stops at the first, naming it, and nothing changes.
    EXPECT_FALSE(carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {"501", "503"}).eseguita);
    EXPECT_TRUE(port.saw("!", "Attenzione! E' impossibile eliminare il carico 501 poichè possiede letture"));
    EXPECT_EQ(q("select count(*) from caricoterminali"), "3");
    // A load of open readings only: asked, freed and deleted.
    exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=502 and stato not in "
                   "('RIS','ASS','CAR')");
    port.answerYes();
    carichi::EsitoEliminazione e = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {"502"});
    EXPECT_TRUE(e.Riuscita());
    EXPECT_EQ(e.esclusione.Rapporto("Letture escluse"), "Carico= 502 ->  Letture escluse= 6\r\n");
    EXPECT_EQ(q("select count(*) from caricoterminali where caricoterminali_id=502"), "0");
    EXPECT_EQ(q("select count(*) from letture where carico=502"), "0");
    // An empty load: no question, deleted at once.
    const QString vuoto = nuovoCarico();
    e = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {vuoto});
    EXPECT_TRUE(e.Riuscita());
    EXPECT_EQ(e.esclusione.Rapporto("Letture escluse"), "Carico= " + vuoto + " ->  Letture escluse= 0\r\n");
    EXPECT_EQ(port.count("?"), 1);
}

TEST_F(CarichiTest, UnaLetturaRestituitaOUnaLetturaNonLiberataTengonoIlCarico)
{
    const QString restituite = "stato in ('LET','SEL','SPE')";
    // Load 501 keeps one returned reading of its six.
    const QString unaLet = q("select min(sequenza) from letture where carico=501 and stato='LET'");
    exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=501 and sequenza<>" + unaLet +
                       " and " + restituite);
    // Loads 502 and 503 keep only open readings, and one reading that freeing this work order's
    // open readings leaves naming the load: a free reading of 502, a reserved reading of another
    // work order in 503.
    for (const char *c : {"502", "503"})
        exec(siteDb(),
             QString("update letture set stato='NUL', carico=0, terminale=0 where carico=%1 and ").arg(c) + restituite);
    exec(siteDb(), "update letture set stato='NUL' where carico=502 and stato='RIS' limit 1");
    exec(siteDb(), "update letture set lavorazione_id=6 where carico=503 and stato='RIS' limit 1");
    struct Caso {
        const char *carico;
        bool eseguito;
        const char *messaggio; // a warning, or the end of the report
        const char *rimaste;   // the load's readings after
    } casi[] = {
        {"501", false,
         "Attenzione! E' impossibile eliminare il carico 501 poichè possiede letture allo stato LET o SPE",
         "ASS:2 CAR:2 LET:1 RIS:2"},
        {"502", true, "\r\n1 carichi non eliminati perché hanno ancora letture", "NUL:1"},
        {"503", true, "\r\n1 carichi non eliminati perché hanno ancora letture", "RIS:1"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.carico);
        port.clear();
        if (c.eseguito)
            port.answerYes();
        const carichi::EsitoEliminazione e = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {c.carico});
        EXPECT_EQ(e.eseguita, c.eseguito);
        if (c.eseguito) {
            const carichi::Messaggio m = carichi::MessaggioEliminazione(e);
            EXPECT_EQ(m.tipo, "!");
            EXPECT_TRUE(m.testo.endsWith(QString::fromUtf8(c.messaggio))) << m.testo.toStdString();
        } else {
            EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.messaggio))) << port.dump().toStdString();
        }
        EXPECT_EQ(q(QString("select count(*) from caricoterminali where caricoterminali_id=%1").arg(c.carico)), "1");
        EXPECT_EQ(statiCarico(c.carico), c.rimaste);
    }
}

TEST_F(CarichiTest, PassaggioAUnAltroLetturista)
{
    exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                   "(31, 'ROSSI', 1)");
    port.answerChoiceText("031-ROSSI").answerInput("Giro bis").answerYes();
    const carichi::EsitoPassaggio e = carichi::PassaCarichi(carichi::LavorazioneCorrente(), {"501"});
    ASSERT_TRUE(e.ok) << port.dump().toStdString();
    EXPECT_EQ(e.spostate, 6);
    const QString nuovo = q("select max(caricoterminali_id) from caricoterminali");
    EXPECT_EQ(q("select concat(caricoterminali_descrizione,'|',caricoterminali_terminale) from caricoterminali where "
                "caricoterminali_id=" +
                nuovo),
              "Giro bis|31");
    EXPECT_EQ(statiCarico(nuovo), "RIS:6");
    EXPECT_EQ(statiCarico("501"), "LET:2 SEL:2 SPE:2");
    // Law 609: a mark of two characters is refused after the reader and the name.
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    port.answerChoiceText("031-ROSSI").answerInput("x").answerInput("SS");
    EXPECT_FALSE(carichi::PassaCarichi(carichi::LavorazioneCorrente(), {"502"}).eseguito);
    EXPECT_TRUE(port.saw("!", "Contrassegno non valido!"));
}

// Work orders passed to another reader: one work order whose counters could not be recounted is enough
// for the command to say so, whichever of the chosen it is.
TEST_F(CarichiTest, RiassegnazioneConUnaLavorazioneNonRicontata)
{
    exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                   "(31, 'ROSSI', 1)");
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo) values "
                   "(6, 1, 6)");
    const QList<Fuzioni::RigaLavorazione> scelte = {{"5", "5", {}, {}}, {"6", "6", {}, {}}};
    for (const char *rifiutata : {"5", "6"}) {
        SCOPED_TRACE(rifiutata);
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        port.answerChoiceText("031-ROSSI").answerInput("Giro bis").answerYes();
        carichi::EsitoComando e;
        // The loads made are listed once, after they are all stored.
        int elenchi = 0;
        Fuzioni::AggiornaListaCarichi = [&] { ++elenchi; };
        {
            const zt::TriggerDiProva t(mainDb(), "zt_rifiuta",
                                       QString("before update on lavorazione for each row begin if "
                                               "old.lavorazione_id = %1 then signal sqlstate '45000' set "
                                               "message_text='rifiutato dalla prova'; end if; end")
                                           .arg(rifiutata));
            e = carichi::RiassegnaLavorazioni(scelte);
        }
        Fuzioni::AggiornaListaCarichi = nullptr;
        EXPECT_EQ(elenchi, 1);
        ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
        EXPECT_FALSE(e.contati);
        EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", ""),
                  QString(rifiutata) + "|" + rifiutata);
    }
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

TEST_F(CarichiTest, TerminaleDallaDescrizioneDeiCarichiConclusi)
{
    exec(siteDb(), "update letture set stato='LET', flag_controllata='O' where carico=501");
    exec(siteDb(),
         "update caricoterminali set caricoterminali_descrizione='GIRO NORD 12' where caricoterminali_id=501");
    port.answerYes();
    carichi::TerminaleDaDescrizione(carichi::LavorazioneCorrente(),
                                    {{{"id", "501"}, {"descrizione", "GIRO NORD 12"}, {"terminale", "11"}},
                                     {{"id", "502"}, {"descrizione", "GIRO 12"}, {"terminale", "12"}},
                                     {{"id", "503"}, {"descrizione", "GIRO SUD 7"}, {"terminale", "13"}}});
    EXPECT_TRUE(port.saw("?", "Carico=501 [ Cambio da 011 a 012 ]"));
    EXPECT_TRUE(port.saw("!", "Il Carico 502 ha già il palmare numero 012 ]"));
    EXPECT_TRUE(port.saw("!", "Il Carico 503 non è concluso o non è stato tutto validato"));
    EXPECT_EQ(q("select caricoterminali_terminale from caricoterminali where caricoterminali_id=501"), "12");
    EXPECT_EQ(q("select count(*) from letture where carico=501 and terminale<>12"), "0");
}

TEST_F(CarichiTest, TerminaleCambiatoSoloAUnCaricoTuttoLettoEValidato)
{
    exec(siteDb(), "update letture set stato='LET', flag_controllata='O' where carico in (501, 502)");
    // One reading of 501 not validated, one of 502 validated but not read.
    exec(siteDb(), "update letture set flag_controllata='' where carico=501 limit 1");
    exec(siteDb(), "update letture set stato='CAR' where carico=502 limit 1");
    carichi::TerminaleDaDescrizione(carichi::LavorazioneCorrente(),
                                    {{{"id", "501"}, {"descrizione", "GIRO 21"}, {"terminale", "11"}},
                                     {{"id", "502"}, {"descrizione", "GIRO 22"}, {"terminale", "12"}}});
    for (const char *c : {"501", "502"}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(port.saw("!", QString("Il Carico %1 non è concluso o non è stato tutto validato").arg(c)))
            << port.dump().toStdString();
        EXPECT_EQ(
            q(QString("select caricoterminali_terminale from caricoterminali where caricoterminali_id=%1").arg(c)),
            QString::number(QString(c).toInt() - 490));
        EXPECT_EQ(q(QString("select count(*) from letture where carico=%1 and terminale<>%2")
                        .arg(c)
                        .arg(QString(c).toInt() - 490)),
                  "0");
    }
    EXPECT_EQ(port.count("?"), 0);
}

TEST_F(CarichiTest, TerminaleDelCaricoEDelleSueLettureInsiemeONiente)
{
    exec(siteDb(), "update letture set stato='LET', flag_controllata='O' where carico=501");
    carichi::EsitoCambioTerminale e;
    {
        // The readings' update fails after the load's.
        zt::TriggerDiProva rifiuto(siteDb(), "rifiuta_letture", zt::TriggerDiProva::Rifiuta("update", "letture"));
        port.answerYes();
        e = carichi::TerminaleDaDescrizione(carichi::LavorazioneCorrente(),
                                            {{{"id", "501"}, {"descrizione", "GIRO 12"}, {"terminale", "11"}}});
    }
    EXPECT_EQ(e.falliti, QStringList{"501"});
    EXPECT_TRUE(e.cambiati.isEmpty());
    const carichi::Messaggio m = carichi::MessaggioCambioTerminale(e);
    EXPECT_EQ(m.tipo, "#");
    EXPECT_TRUE(m.testo.contains("non è stato cambiato per i carichi 501")) << m.testo.toStdString();
    EXPECT_EQ(q("select caricoterminali_terminale from caricoterminali where caricoterminali_id=501"), "11");
    EXPECT_EQ(q("select count(*) from letture where carico=501 and terminale<>11"), "0");
}

TEST_F(CarichiTest, TerminaleNonCambiatoNominaIlCaricoAOgniIstruzioneFallita)
{
    exec(siteDb(), "update letture set stato='LET', flag_controllata='O' where carico=501");
    const QList<Celle> righe{{{"id", "501"}, {"descrizione", "GIRO 12"}, {"terminale", "11"}}};
    // Each statement of the change refused in turn, the check's read first: the load is named as not
    // changed, and it and its readings keep their terminal.
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        port.clear();
        port.forget();
        port.tolerant = true;
        port.answerYes();
        carichi::EsitoCambioTerminale e;
        qint64 rifiutata = 0;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            e = carichi::TerminaleDaDescrizione(carichi::LavorazioneCorrente(), righe);
            rifiutata = o.Rifiutata().numero;
        }
        port.forget();
        if (rifiutata == 0) {
            EXPECT_GT(k, 1);
            EXPECT_EQ(e.cambiati, QStringList{"501"});
            break;
        }
        EXPECT_EQ(e.falliti, QStringList{"501"});
        EXPECT_TRUE(e.cambiati.isEmpty());
        const carichi::Messaggio m = carichi::MessaggioCambioTerminale(e);
        EXPECT_EQ(m.tipo, "#");
        EXPECT_TRUE(m.testo.contains("non è stato cambiato per i carichi 501")) << m.testo.toStdString();
        EXPECT_EQ(q("select caricoterminali_terminale from caricoterminali where caricoterminali_id=501"), "11");
        EXPECT_EQ(q("select count(*) from letture where carico=501 and terminale<>11"), "0");
    }
    port.tolerant = false;
}

// ---- the new-load dialog's rules ----------------------------------------------------------------

TEST(NuovoCarico, ControlliDelPianoEFiltroDeiClienti)
{
    Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[2];
    a = Fuzioni::RecordAppalto{};
    a.ente_nome = "X";
    a.legge_218 = true;
    a.legge_609 = true;
    const QDate lunedi(2026, 12, 14);
    struct Caso {
        QString azienda, dataOut, dataP;
        bool fascia;
        QString testo; // the start of the refusal, "" when allowed
    };
    const Caso casi[] = {
        {"ALTRA", "...", "...", false, "Prego specificare la data del passaggio del letturista per questo carico"},
        {"ALTRA", "18/12/2026", "18/12/2026", false, "Prego specificare una fascia oraria"},
        {"ALTRA", "17/12/2026", "17/12/2026", true, "Prego reimpostare la data del passaggio"}, // Thursday
        {"ALTRA", "18/12/2026", "18/12/2026", true, ""},                                        // Friday
        {"BASE", "...", "...", false, ""},
        {"BASE", "...", "...", true, "Prego specificare la data del passaggio del letturista per questo carico per"},
        {"BASE", "19/12/2026", "18/12/2026", true, "Prego specificare la data del passaggio del letturista identica"},
        {"u7u", "...", "...", false, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.azienda + " " + c.dataOut).toStdString());
        carichi::PianoNuovoCarico p{"...", c.dataOut, c.dataP, c.fascia};
        const carichi::Rifiuto r = carichi::ControllaPiano(p, "2", c.azienda, false, lunedi);
        EXPECT_EQ(r.testo.left(int(c.testo.size())), c.testo) << r.testo.toStdString();
        EXPECT_EQ(r.Vuoto(), c.testo.isEmpty());
    }
    EXPECT_EQ(carichi::ControllaPiano({}, "", "ALTRA", false, lunedi).titolo, "Appalto non definito");
}

// The walk-by service took the load only when it says OK as a word of its own; when it did not,
// the command that made the load is marked, so that it does not close as done.
TEST_F(CarichiTest, IlServizioWalkbyPrendeIlCaricoSoloConUnOk)
{
    zt::LocalServer server(zt::testDataPath("support/backend_stub.py"));
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    const struct {
        const char *risposta;
        bool preso;
    } casi[] = {{"OK", true}, {"NOT_OK", false}, {"TOKEN", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta);
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host",
                                    server.url(QString("/testo/%1/").arg(c.risposta)));
        port.clear();
        const main_prg::CorsaUnMessaggio corsa;
        carichi::AvvisaWalkby("5", "12");
        EXPECT_EQ(port.saw("", "Dati caricati"), c.preso) << port.dump().toStdString();
        EXPECT_EQ(port.saw("!", "Problema nel caricamento del terminale SENSUS"), !c.preso);
        EXPECT_EQ(corsa.Fallita(), !c.preso) << corsa.Guasto().toStdString();
    }
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", "");
}

TEST_F(CarichiTest, ListaLetturistiPerIdInteriDelCliente)
{
    exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, enti) values "
                   "(41, 'UNO', 1, '1'), (42, 'DODICI', 1, '12,7'), (43, 'ALTRA SEDE', 2, '1')");
    main_prg::EntiUtilizzatore = "1";
    QVariantList parametri;
    const QString sql = carichi::QueryLetturisti("1", parametri);
    main_prg::EntiUtilizzatore.clear();
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(0, rs, sql, parametri));
    QStringList nomi;
    for (; !rs.Eof(); rs.MoveNext())
        nomi << rs.Txt("letturista_nome");
    EXPECT_EQ(nomi, QStringList{"UNO"});
}

// ---- rebuilding an earlier work order's loads ---------------------------------------------------

TEST_F(CarichiTest, RicostruzioneDeiCarichiPerPdr)
{
    ASSERT_NO_FATAL_FAILURE(destinazioneDaRicostruire());
    carichi::Ricostruzione r;
    r.lavDest = "6";
    r.lavSorg = {"5"};
    QList<carichi::CaricoDaRicostruire> elenco;
    ASSERT_TRUE(carichi::ApriRicostruzione(r, elenco));
    ASSERT_EQ(elenco.size(), 3);
    EXPECT_EQ(r.totSorg, 60);
    EXPECT_EQ(r.totDest, 20);
    EXPECT_EQ(carichi::ContaAbbinate(r, "pdr"), 14);
    EXPECT_TRUE(carichi::RapportoRicostruzione(r, 14).contains("lav dest: 6 (20 letture)  70% perc. di abbinamento"));
    EXPECT_EQ(carichi::Percentuale(5, 0), 0);
    carichi::GuastoRicostruzione guasto;
    // The destination's readings gone meanwhile: every step runs, none moves, and no empty load stays.
    const QString carichiPrima = q("select count(*) from caricoterminali");
    exec(siteDb(), "update letture set progressivo=66 where progressivo=6");
    EXPECT_FALSE(carichi::Ricostruisci(r, "pdr", elenco, guasto));
    exec(siteDb(), "update letture set progressivo=6 where progressivo=66");
    EXPECT_EQ(guasto.fase, 0);
    EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
    EXPECT_EQ(elenco[0].nuovo, "???");
    ASSERT_TRUE(carichi::Ricostruisci(r, "pdr", elenco, guasto)) << carichi::MessaggioGuasto(guasto).toStdString();
    // The loaded source readings among the shared codes are sequences 5 to 10: their free
    // destination twins follow; the read one (5) and those without a code stay.
    const QString nuovo = elenco[0].nuovo;
    EXPECT_EQ(q("select caricoterminali_terminale from caricoterminali where caricoterminali_id=" + nuovo),
              elenco[0].trm);
    EXPECT_EQ(q("select count(*) from letture where progressivo=6 and pdr=0 and carico<>0"), "0");
    EXPECT_EQ(q("select concat(stato, carico) from letture where progressivo=6 and sequenza=5"), "LET0");
    EXPECT_EQ(q("select count(*) from letture where progressivo=6 and stato='RIS'"), "5");
}

// A refused step of the rebuild names its step, leaves the window open and nothing of the run behind.
TEST_F(CarichiTest, RicostruzioneRifiutataNonLasciaNienteENonChiudeLaFinestra)
{
    ASSERT_NO_FATAL_FAILURE(destinazioneDaRicostruire());
    const QList<Fuzioni::RigaLavorazione> scelte{{"6", "6", {}, {}}, {"5", "5", {}, {}}};
    const QString carichiPrima = q("select count(*) from caricoterminali");
    struct Caso {
        const char *evento, *tabella;
        const char *fase;
    } casi[] = {{"update", "letture", "[10]"}, {"insert", "caricoterminali", "[6]"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tabella);
        port.clear();
        frm_Riassegna_Carichi w(scelte);
        w.TimerApertura_Timer();
        ASSERT_EQ(w.GrigliaDest->Rows(), 4);
        port.answerYes();
        {
            zt::TriggerDiProva t(siteDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta(c.evento, c.tabella));
            w.RIASSEGNA("pdr");
        }
        EXPECT_TRUE(
            port.saw("#", "Errore imprevisto durante il riassegna carichi alla fase " + QString(c.fase) + " [ "))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "rifiutato dalla prova"));
        EXPECT_FALSE(port.saw("", "con successo"));
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
        EXPECT_EQ(q("select count(*) from letture where progressivo=6 and carico<>0"), "0");
        EXPECT_EQ(w.GrigliaDest->TextMatrix(1, w.GrigliaDest->ColIndex("newcarico")), "???");
    }
    // The same window, the server willing: done and closed.
    port.clear();
    frm_Riassegna_Carichi w(scelte);
    w.TimerApertura_Timer();
    port.answerYes();
    w.RIASSEGNA("pdr");
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(q("select count(*) from letture where progressivo=6 and stato='RIS'"), "5");
}

} // namespace

// ---- another workstation ------------------------------------------------------------------------

namespace {

class CarichiAltraPostazione : public zt::ProgramDbTest {};

// The child: deletes the load ZUX_FIGLIO_ELIMINA_CARICO of work order 5 from the load panel.
TEST_F(CarichiAltraPostazione, EliminaIlCarico)
{
    const QString carico = qEnvironmentVariable("ZUX_FIGLIO_ELIMINA_CARICO");
    if (carico.isEmpty()) {
        GTEST_SKIP() << "run by the window tests as a child process";
    }
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "5";
    main_prg::AppaltoCorrente = "1";
    main_prg::IdUtilizzatore = 0;
    port.answerYes();
    const carichi::EsitoEliminazione e = carichi::EliminaCarichi(carichi::LavorazioneCorrente(), {carico});
    zt::Riferisci("ELIMINATO " + QString::number(int(e.Riuscita())));
}

} // namespace

// ---- the commands in the main window ------------------------------------------------------------

namespace {

class CarichiFinestraTest : public CarichiTest {
protected:
    std::unique_ptr<frm_main> w;

    void SetUp() override
    {
        CarichiTest::SetUp();
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                       "(31, 'ROSSI MARIO', 1)");
        main_prg::ModalitaAccesso = 0;
        main_prg::RICORDA_TIPO_GRIGLIA = 0;
        w = zt::FinestraPrincipaleAperta();
        w->Griglia_Lav->setRow(w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav")));
        w->Griglia_Lav_DblClick();
        main_prg::Azienda = "BASE";
    }
    void TearDown() override
    {
        w.reset();
        zt::expectNoModalLeft();
        CarichiTest::TearDown();
    }
    // The loads grid's row of a load, and one of its cells.
    int rigaCarico(const QString &id) { return w->Griglia_Carichi->FindRow(id, w->Griglia_Carichi->ColIndex("id")); }
    QString cellaCarico(const QString &id, const char *chiave)
    {
        return w->Griglia_Carichi->TextMatrix(rigaCarico(id), w->Griglia_Carichi->ColIndex(chiave));
    }
    // The new-load dialog, when it opens, makes a load of the first reader with `descrizione`.
    void creaNelDialogo(const QString &descrizione)
    {
        port.onModal("frm_Nuovo_Carico", [descrizione](QObject *o) {
            auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
            d->Griglia_Letturisti->setRow(1);
            d->tDescrizione->setText(descrizione);
            d->btCrea_Click();
            return d->result();
        });
    }
    void seleziona(QAbstractItemView *g, const QList<int> &righe)
    {
        g->clearSelection();
        for (int r : righe)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Work order 6 beside 5, of 20 readings and one load, each reading of its own work order.
    void aggiungiLavorazioneSei()
    {
        ASSERT_NO_FATAL_FAILURE(creaLavorazione(6, 20, 1));
        exec(siteDb(), "update letture set lavorazione_id=progressivo");
    }
    // The work orders `lavorazioni` chosen in the list, and the new-load dialog set, when it opens, to
    // give them whole to terminal 31: the command then only needs its click.
    void scegliLavorazioniPerIlLotto(const QStringList &lavorazioni)
    {
        w->APRI_LISTA_LAVORAZIONI({}, {}, {});
        QList<int> righe;
        for (const QString &lav : lavorazioni)
            righe << w->Griglia_Lav->FindRow(lav, w->Griglia_Lav->ColIndex("lav"));
        seleziona(w->Griglia_Lav, righe);
        port.onModal("frm_Nuovo_Carico", [this](QObject *o) {
            port.answerYes();
            qobject_cast<frm_Nuovo_Carico *>(o)->AssegnaLavorazioni("31", "Lotto", "01/03/2026", "31/03/2026");
            return 0;
        });
        port.clear();
    }
};

TEST_F(CarichiFinestraTest, UnCaricoDaUnaVistaRaggruppataFinoAllEliminazione)
{
    // Streets view of the free readings: the first group (VIA ROMA, four free readings).
    w->btTipoGriglia_Click(letture::VistaVie);
    ASSERT_GT(w->Griglia_Indirizzi->Rows(), 1);
    const QString via = w->Griglia_Indirizzi->TextMatrix(1, w->Griglia_Indirizzi->ColIndex("indirizzo"));
    const QString tot = w->Griglia_Indirizzi->TextMatrix(1, w->Griglia_Indirizzi->ColIndex("tot"));
    seleziona(w->Griglia_Indirizzi, {1});
    creaNelDialogo("  Giro di via  ");
    w->btInserisciRecordInNuovoCarico_Click();
    const QString c = q("select max(caricoterminali_id) from caricoterminali");
    EXPECT_EQ(q("select concat(caricoterminali_descrizione,'|',caricoterminali_terminale) from caricoterminali "
                "where caricoterminali_id=" +
                c),
              "Giro di via|31");
    EXPECT_EQ(q("select count(*) from letture where carico=" + c +
                " and stato='RIS' and indirizzo=" + Fuzioni::TraApici(via)),
              tot);
    EXPECT_TRUE(
        port.saw("", "Sono stati assegnate con successo 1 righe su un totale di 1. \r\nLetture assegnate: " + tot))
        << port.dump().toStdString();
    // The panels follow: the load's count, the work order's counters, the free readings' grid.
    EXPECT_EQ(cellaCarico(c, "RIS"), tot);
    EXPECT_EQ(scalar(mainDb(), "select RIS from lavorazione where lavorazione_id=5"),
              q("select count(*) from letture where stato='RIS'"));

    // Release, take back.
    w->Griglia_Carichi->setRow(rigaCarico(c));
    port.answerYes();
    w->btAssegna_Click();
    EXPECT_TRUE(
        port.saw("?", "Attenzione! Si desidera ASSEGNARE tutte le letture allo stato RIS dal carico selezionato?"));
    EXPECT_EQ(cellaCarico(c, "ASS"), tot);
    EXPECT_EQ(cellaCarico(c, "RIS"), "0");
    w->Griglia_Carichi->setRow(rigaCarico(c));
    port.answerYes();
    w->btMettiDaAssAdRis_Click();
    EXPECT_EQ(cellaCarico(c, "RIS"), tot);
    // Taking the load back says so, not that it was assigned.
    EXPECT_TRUE(port.saw("", "Disassegnazione letture terminata con successo")) << port.dump().toStdString();

    // Exclude one of its readings from the readings grid (readings view, state RIS).
    w->btTipoGriglia_Click(letture::VistaUtenti);
    w->cStato->setCurrentText("RIS");
    w->tIndirizzo->setText(via);
    w->btFiltra_Click();
    const int righe = w->Griglia->Rows() - 1;
    ASSERT_GE(righe, 1);
    int mia = 0;
    for (int r = 1; r <= righe && !mia; ++r)
        if (w->Griglia->TextMatrix(r, w->Griglia->ColIndex("carico")) == c)
            mia = r;
    ASSERT_GT(mia, 0);
    seleziona(w->Griglia, {mia});
    port.answerYes();
    w->btEscludiLettureALLDalleGriglie_Click();
    EXPECT_TRUE(port.saw("", "1 utenti sono stati rimessi a NUL con successo"));
    EXPECT_EQ(cellaCarico(c, "RIS"), QString::number(tot.toInt() - 1));

    // Delete the load: its readings are freed first.
    w->Griglia_Carichi->setRow(rigaCarico(c));
    port.answerYes();
    w->btEliminaCarico_Click();
    EXPECT_EQ(rigaCarico(c), -1);
    EXPECT_EQ(q("select count(*) from letture where carico=" + c), "0");
    EXPECT_EQ(scalar(mainDb(), "select NULLE from lavorazione where lavorazione_id=5"),
              q("select count(*) from letture where stato='NUL'"));
}

TEST_F(CarichiFinestraTest, UnCaricoNuovoPerLettureGiaPreseNonResta)
{
    w->btTipoGriglia_Click(letture::VistaVie);
    ASSERT_GT(w->Griglia_Indirizzi->Rows(), 1);
    const QString via = w->Griglia_Indirizzi->TextMatrix(1, w->Griglia_Indirizzi->ColIndex("indirizzo"));
    seleziona(w->Griglia_Indirizzi, {1});
    const QString carichiPrima = q("select count(*) from caricoterminali");
    port.onModal("frm_Nuovo_Carico", [&](QObject *o) {
        auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
        d->Griglia_Letturisti->setRow(1);
        d->tDescrizione->setText("Giro tardivo");
        d->btCrea_Click();
        // Meanwhile another workstation reserves the street's readings into a load of its own.
        exec(siteDb(), "update letture set stato='RIS', carico=987654 where indirizzo=" + Fuzioni::TraApici(via));
        return d->result();
    });
    w->btInserisciRecordInNuovoCarico_Click();
    EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
    EXPECT_TRUE(port.saw("!", "Nessuna lettura è stata assegnata")) << port.dump().toStdString();
    EXPECT_EQ(q("select count(*) from letture where carico=987654"),
              q("select count(*) from letture where indirizzo=" + Fuzioni::TraApici(via)));
}

// The walk-by service not told of the new load: both new-load commands close with the failed step,
// not with the assignment's success, and the readings stay in the load made.
TEST_F(CarichiFinestraTest, UnCaricoNuovoNonDettoAlWalkbyChiudeConErrori)
{
    zt::LocalServer server(zt::testDataPath("support/backend_stub.py"));
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", server.url("/testo/NOT_OK/"));
    Fuzioni::TabellaAppalti[1].ente_nome = "DULM_WALKBY";
    w->btTipoGriglia_Click(letture::VistaUtenti);
    w->cStato->setCurrentText("NUL");
    w->btFiltra_Click();
    creaNelDialogo("Giro walkby");
    const struct {
        const char *comando;
        void (frm_main::*click)();
        QAbstractItemView *(*scelta)(frm_main &);
    } casi[] = {
        {"utenti", &frm_main::btInserisciRecordInNuovoCarico_Click,
         [](frm_main &f) -> QAbstractItemView * { return f.Griglia; }},
        {"file", &frm_main::btInserisciFileInNuovoCarico_Click,
         [](frm_main &f) -> QAbstractItemView * { return f.Griglia_File; }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.comando);
        seleziona(c.scelta(*w), {1});
        port.clear();
        ((*w).*c.click)();
        const QString carico = q("select max(caricoterminali_id) from caricoterminali");
        EXPECT_NE(q("select count(*) from letture where stato='RIS' and carico=" + carico), "0");
        EXPECT_TRUE(port.saw("!", "Problema nel caricamento del terminale SENSUS")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "caricamento del terminale SENSUS")) << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("con successo")) << port.dump().toStdString();
    }
    // The whole-work-order command tells the service before its closing, which then says it.
    scegliLavorazioniPerIlLotto({"5"});
    w->btAssegnaUtenzeLavorazione_Click();
    EXPECT_TRUE(port.saw("!", "Problema nel caricamento del terminale SENSUS")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "caricamento del terminale SENSUS")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "walkby_host", "");
}

// The rows chosen in the readings grid, not read yet when the exclusion is pressed, cannot be read:
// nothing is asked, nothing moves, and no reason is given but the failed read.
TEST_F(CarichiFinestraTest, LEsclusioneDallaGrigliaNonChiedeNullaSeLeRigheNonSiLeggono)
{
    w->btTipoGriglia_Click(letture::VistaUtenti);
    w->cStato->setCurrentText("RIS");
    w->btFiltra_Click();
    ASSERT_GT(w->Griglia->Rows(), 2);
    seleziona(w->Griglia, {1, 2});
    const QString prima = q("select count(*) from letture where stato='RIS'");
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        w->btEscludiLettureALLDalleGriglie_Click();
    }
    EXPECT_EQ(port.count("?"), 0) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Non è stato possibile leggere le righe selezionate")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "non erano più")) << port.dump().toStdString();
    EXPECT_EQ(q("select count(*) from letture where stato='RIS'"), prima);
    // Read again when asked again: the exclusion goes on.
    port.clear();
    port.answerYes();
    w->btEscludiLettureALLDalleGriglie_Click();
    EXPECT_TRUE(port.saw("", "2 utenti sono stati rimessi a NUL con successo")) << port.dump().toStdString();
}

TEST_F(CarichiFinestraTest, RifiutiDeiComandiPrimaDiOgniModifica)
{
    // No load selected, two loads selected, the yields view, a dialog closed with "x".
    w->Griglia_Carichi->clearSelection();
    w->btInserisciRecordInCaricoSelezionato_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare un carico in cui inserire utenti"));
    seleziona(w->Griglia_Carichi, {1, 2});
    w->btInserisciRecordInCaricoSelezionato_Click();
    EXPECT_TRUE(port.saw("!", "Non è possibile inserire utenti in più carichi contemporaneamente"));
    w->btTipoGriglia_Click(letture::VistaRese);
    w->btInserisciRecordInNuovoCarico_Click();
    EXPECT_TRUE(port.saw("!", "Attenzione! Non è possibile riservare letture dalla schermata RESE"));
    w->btEscludiLettureASSDalleGriglie_Click();
    EXPECT_TRUE(port.saw("!", "Attenzione! Non è possibile escludere letture dalla schermata RESE"));
    w->btTipoGriglia_Click(letture::VistaUtenti);
    port.onModal("frm_Nuovo_Carico", [](QObject *o) {
        qobject_cast<frm_Nuovo_Carico *>(o)->btEsci_Click();
        return 0;
    });
    w->Griglia_File->setRow(1);
    w->btInserisciFileInNuovoCarico_Click();
    EXPECT_EQ(q("select count(*) from caricoterminali"), "3");
    // Release with no load selected; a master work order refuses new loads.
    w->Griglia_Carichi->clearSelection();
    w->btAssegna_Click();
    EXPECT_TRUE(port.saw("!", "Prego selezionare almeno un carico con letture a RIS da far passare ad ASS"));
    exec(mainDb(), "update lavorazione set lavorazione_master=1 where lavorazione_id=5");
    w->btInserisciRecordInNuovoCarico_Click();
    EXPECT_TRUE(port.saw("!", "Non è possibile creare carichi su una lavorazione master"));
    EXPECT_EQ(q("select count(*) from letture where stato='RIS'"), "6");
}

// Another workstation deletes a load this one still lists: releasing it must not say it was done.
TEST_F(CarichiFinestraTest, UnCaricoEliminatoDaUnAltraPostazioneNonEAssegnato)
{
    exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=502 and stato not in "
                   "('RIS','ASS','CAR')");
    w->APRI_CARICHI(false);
    ASSERT_EQ(cellaCarico("502", "RIS"), "2");
    zt::PostazioneFiglia altra;
    ASSERT_TRUE(altra.avvia("CarichiAltraPostazione.EliminaIlCarico", dbs()->main + " " + dbs()->site,
                            {{"ZUX_FIGLIO_ELIMINA_CARICO", "502"}}));
    ASSERT_EQ(altra.riga("ELIMINATO ").value_or("?"), "1") << altra.uscita().toStdString();
    ASSERT_TRUE(altra.fine()) << altra.uscita().toStdString();
    ASSERT_EQ(q("select count(*) from caricoterminali where caricoterminali_id=502"), "0");
    // This workstation's grid still shows the load with its two reserved readings.
    w->Griglia_Carichi->setRow(rigaCarico("502"));
    port.answerYes();
    w->btAssegna_Click();
    EXPECT_TRUE(port.saw("!", "Assegnazione letture NON EFFETTUATA: nessuna lettura è stata cambiata."))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    // A load of which only part is still there says how much.
    exec(siteDb(), "update letture set stato='ASS' where carico=503 and stato='RIS' limit 1");
    w->Griglia_Carichi->setRow(rigaCarico("503"));
    port.clear();
    port.answerYes();
    w->btAssegna_Click();
    EXPECT_TRUE(port.saw("!", "Assegnazione letture eseguita solo in parte: cambiate 1 letture su 2."))
        << port.dump().toStdString();
}

// A statement the server refuses: the command says so, never "con successo", and leaves no new load.
TEST_F(CarichiFinestraTest, UnaIstruzioneRifiutataNonDiceMaiConSuccesso)
{
    exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0 where carico=502 and stato not in "
                   "('RIS','ASS','CAR')");
    w->APRI_CARICHI(false);
    const QString carichiPrima = q("select count(*) from caricoterminali");
    struct Caso {
        const char *nome;
        const char *evento, *tabella; // what the trigger refuses
        std::function<void()> comando;
        const char *errore;
        const char *resta; // load 502's readings after
    } casi[] = {
        {"rilascio", "update", "letture",
         [&] {
             port.answerYes();
             w->btAssegna_Click();
         },
         "Assegnazione letture NON RIUSCITA su 1 carichi su 1 [ ", "ASS:2 CAR:2 RIS:2"},
        {"esclusione", "update", "letture",
         [&] {
             port.answerYes();
             w->btEscludiLettureALLDaiCarichi_Click();
         },
         "Esclusione letture NON RIUSCITA su 1 carichi su 1 [ ", "ASS:2 CAR:2 RIS:2"},
        {"passaggio", "update", "letture",
         [&] {
             port.answerChoiceText("031-ROSSI MARIO").answerInput("Giro").answerYes();
             w->btCambiaLetturista_Click();
         },
         "Errore nel cambio letturista [ ", "ASS:2 CAR:2 RIS:2"},
        {"eliminazione", "delete", "caricoterminali",
         [&] {
             port.answerYes();
             w->btEliminaCarico_Click();
         },
         // The readings were freed before the refused delete: the load stays, empty.
         "Attenzione! Errore imprevisto nel eliminare i record carichi [ ", ""},
        // Last: the whole work order to another reader leaves no work order open.
        {"lavorazione", "update", "letture",
         [&] {
             port.answerChoiceText("031-ROSSI MARIO").answerInput("Giro").answerYes();
             w->btRiassegnaLavorazione_Click();
         },
         "Errore nel riassegnare le letture [ ", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        w->Griglia_Carichi->setRow(rigaCarico("502"));
        {
            zt::TriggerDiProva t(siteDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta(c.evento, c.tabella));
            c.comando();
        }
        EXPECT_TRUE(port.saw("#", QString::fromUtf8(c.errore))) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "rifiutato dalla prova")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
        EXPECT_EQ(statiCarico("502"), c.resta);
    }
}

// A command that did its work but after which the work order's counters could not be recounted does
// not end "con successo" on the counters of before: it says so, and the next start recounts.
TEST_F(CarichiFinestraTest, IContatoriNonRicalcolatiNonDiconoConSuccesso)
{
    struct Caso {
        const char *nome;
        std::function<void()> comando;
        const char *fatto; // what the message still says was done
    } casi[] = {
        {"rilascio",
         [&] {
             port.answerYes();
             w->btAssegna_Click();
         },
         "Assegnazione letture terminata"},
        {"ritiro",
         [&] {
             port.answerYes();
             w->btMettiDaAssAdRis_Click();
         },
         "Disassegnazione letture terminata"},
        {"esclusione",
         [&] {
             port.answerYes();
             w->btEscludiLettureALLDaiCarichi_Click();
         },
         "Esclusione letture terminata"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        port.clear();
        w->Griglia_Carichi->setRow(rigaCarico("502"));
        {
            zt::TriggerDiProva t(mainDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
            c.comando();
        }
        EXPECT_TRUE(port.saw("!", QString::fromUtf8(c.fatto))) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "I contatori della lavorazione non sono stati ricalcolati"))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_FALSE(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "").isEmpty());
    }
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

// A statement refused after the command's work (the refresh of its counters and lists): no box asks
// to repeat the command, which is done; the refresh tried again leaves the clean message. The
// command's own statement refused, it says it failed.
TEST_F(CarichiFinestraTest, UnAggiornamentoRifiutatoDopoIlComandoNonChiedeDiRipeterlo)
{
    const auto assegna = [&] {
        port.clear();
        w->Griglia_Carichi->setRow(rigaCarico("502"));
        port.answerYes();
        w->btAssegna_Click();
    };
    exec(siteDb(), "create or replace table t_stati as select id, stato from letture");
    const auto ripristina = [&] {
        exec(siteDb(), "update letture l join t_stati s on s.id=l.id set l.stato=s.stato");
        w->APRI_CARICHI(false);
    };
    const QString prima = statiCarico("502");
    qint64 lavoro = 0;
    {
        MySql::prova::Osservatore o;
        assegna();
        // The command's own statements, then the refresh's.
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.luogo.startsWith("Carichi_Stati.cpp:"))
                lavoro = i.numero;
    }
    ASSERT_GT(lavoro, 0);
    const QString pulito = port.lastMessageText();
    const QString dopo = statiCarico("502");
    ASSERT_TRUE(pulito.contains("con successo")) << pulito.toStdString();
    struct Caso {
        const char *nome;
        qint64 k;
        bool fatto;  // the readings moved
        bool pulito; // the clean run's message
    } casi[] = {
        {"the first statement of the refresh", lavoro + 1, true, true},
        {"the command's update", lavoro, false, false},
        // A check that could not be read refuses the command before anything moves.
        {"the check before the update", lavoro - 1, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ripristina();
        ASSERT_EQ(statiCarico("502"), prima);
        MySql::prova::Osservatore o;
        o.FallisciLa(c.k);
        assegna();
        EXPECT_EQ(statiCarico("502"), c.fatto ? dopo : prima);
        if (c.pulito) {
            EXPECT_FALSE(port.saw("#", "Prego ripetere l'ultima operazione")) << port.dump().toStdString();
            EXPECT_EQ(port.lastMessageText(), pulito) << port.dump().toStdString();
        } else {
            EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
            EXPECT_FALSE(port.lastMessageText().contains("con successo")) << port.dump().toStdString();
        }
    }
}

// The terminal renumbering pressed in the window: each of its own statements refused in turn, the
// closing is never "Processo concluso" and the load keeps its terminal.
TEST_F(CarichiFinestraTest, CambioTerminaleDallaDescrizioneNonRiuscitoNonEConcluso)
{
    exec(siteDb(), "update letture set stato='LET', flag_controllata='O' where carico=501");
    exec(siteDb(), "update caricoterminali set caricoterminali_descrizione='GIRO 21' where caricoterminali_id=501");
    w->APRI_CARICHI(false);
    // A check that fails asks nothing: the load is passed over.
    const auto premi = [&](bool domanda) {
        port.clear();
        w->Griglia_Carichi->setRow(rigaCarico("501"));
        if (domanda)
            port.answerYes();
        w->btCambiaTerminaleDaDescCarico_Click();
    };
    QList<qint64> propri;
    {
        MySql::prova::Osservatore o;
        premi(true);
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.luogo.startsWith("Carichi_Stati.cpp:"))
                propri << i.numero;
    }
    ASSERT_TRUE(port.saw("", "Processo concluso")) << port.dump().toStdString();
    ASSERT_EQ(propri.size(), 4); // the check, the load, its readings, the COMMIT
    for (qint64 k : propri) {
        SCOPED_TRACE(k);
        exec(siteDb(), "update caricoterminali set caricoterminali_terminale=11 where caricoterminali_id=501");
        exec(siteDb(), "update letture set terminale=11 where carico=501");
        w->APRI_CARICHI(false);
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            premi(k != propri.first());
        }
        EXPECT_FALSE(port.saw("", "Processo concluso")) << port.dump().toStdString();
        EXPECT_EQ(q("select caricoterminali_terminale from caricoterminali where caricoterminali_id=501"), "11");
        EXPECT_EQ(q("select count(*) from letture where carico=501 and terminale<>11"), "0");
    }
}

TEST_F(CarichiFinestraTest, NuovoCaricoConPianificazione218e609)
{
    exec(mainDb(), "update ente set fascie_orarie='08-12,14-18' where ente_id=1");
    Fuzioni::TabellaAppalti[1].ente_id = 1;
    Fuzioni::TabellaAppalti[1].legge_218 = true;
    Fuzioni::TabellaAppalti[1].legge_609 = true;
    main_prg::AppaltoCorrente = "1";
    frm_Nuovo_Carico d(w.get());
    EXPECT_FALSE(d.f218->isHidden());
    EXPECT_EQ(d.f218->title(), "Pianificazione (delibera 218 e 609)");
    EXPECT_EQ(d.cfascia_oraria->count(), 2);
    // A visit within the 72 hours is refused; five days ahead fixes data in and out.
    port.answerDate(QDate::currentDate().addDays(2));
    d.Command1_Click();
    EXPECT_TRUE(port.saw("!", "per rispettare le 72 ore!"));
    EXPECT_EQ(d.lDataP->text(), "...");
    const QString giorno = QDate::currentDate().addDays(5).toString("dd/MM/yyyy");
    port.answerDate(QDate::currentDate().addDays(5));
    d.Command1_Click();
    EXPECT_EQ(d.lDataIn->text(), giorno);
    EXPECT_EQ(d.lDataOut->text(), giorno);
    EXPECT_FALSE(d.btCalendarioIn->isEnabled());
    // Without a band the load is not created; with one it is, with the plan.
    d.Griglia_Letturisti->setRow(1);
    d.tDescrizione->setText("Giro pianificato");
    d.btCrea_Click();
    EXPECT_TRUE(port.saw("!", "Prego specificare una fascia oraria per questo carico"));
    EXPECT_EQ(d.NuovoCaricoId, "0");
    d.cfascia_oraria->setCurrentIndex(1);
    d.btCrea_Click();
    ASSERT_NE(d.NuovoCaricoId, "0");
    EXPECT_EQ(q("select concat(caricoterminali_data_in,'|',caricoterminali_data_out,'|',caricoterminali_fascia_oraria) "
                "from caricoterminali where caricoterminali_id=" +
                d.NuovoCaricoId),
              giorno + "|" + giorno + "|14-18");
    // Clearing the plan frees the dates again.
    d.Command2_Click();
    EXPECT_TRUE(d.btCalendarioIn->isEnabled());
    EXPECT_EQ(d.cfascia_oraria->currentIndex(), -1);
}

// Whole work orders given to a terminal: one of them whose counters could not be recounted is enough
// for the command to say so, whichever of the chosen it is.
TEST_F(CarichiFinestraTest, AssegnareLavorazioniConUnaNonRicontata)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiLavorazioneSei());
    for (const char *rifiutata : {"5", "6"}) {
        SCOPED_TRACE(rifiutata);
        main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
        scegliLavorazioniPerIlLotto({"5", "6"});
        {
            const zt::TriggerDiProva t(mainDb(), "zt_rifiuta",
                                       QString("before update on lavorazione for each row begin if "
                                               "old.lavorazione_id = %1 then signal sqlstate '45000' set "
                                               "message_text='rifiutato dalla prova'; end if; end")
                                           .arg(rifiutata));
            w->btAssegnaUtenzeLavorazione_Click();
        }
        EXPECT_TRUE(port.saw("!", "Assegnazione lavorazioni")) << port.dump().toStdString();
        EXPECT_TRUE(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "")
                        .contains(QString(rifiutata) + "|" + rifiutata));
    }
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "CONTEGGI", "in_sospeso", "");
}

// Work order 5 given to terminal 31: its free readings go into the load made for it, named by the load
// as stored, and the list of loads is read once, after the commit, listing it once. When the readings
// cannot be moved after the load is made, the assignment is rolled back and the list, never read,
// lists no load that is not stored.
TEST_F(CarichiFinestraTest, AssegnareUnaLavorazioneElencaIlNuovoCaricoSoloDopoIlCommit)
{
    int letture = 0;
    const std::function<void()> elenca = Fuzioni::AggiornaListaCarichi;
    Fuzioni::AggiornaListaCarichi = [&] {
        ++letture;
        elenca();
    };
    const QString libere = q("select count(*) from letture where stato='NUL'");
    ASSERT_NE(libere, "0");
    const auto assegna = [this] {
        scegliLavorazioniPerIlLotto({"5"});
        w->btAssegnaUtenzeLavorazione_Click();
    };
    const auto righeLotto = [this] {
        int n = 0;
        for (int r = 1; r < w->Griglia_Carichi->Rows(); ++r)
            n += w->Griglia_Carichi->TextMatrix(r, w->Griglia_Carichi->ColIndex("descrizione")) == u"Lotto";
        return n;
    };
    {
        const zt::TriggerDiProva t(siteDb(), "zt_rifiuta",
                                   "before update on letture for each row signal sqlstate '45000' set "
                                   "message_text='rifiutato dalla prova'");
        assegna();
    }
    EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
    EXPECT_EQ(q("select count(*) from caricoterminali where caricoterminali_descrizione='Lotto'"), "0");
    EXPECT_EQ(q("select count(*) from letture where stato='NUL'"), libere);
    EXPECT_EQ(letture, 0);
    EXPECT_EQ(righeLotto(), 0);

    assegna();
    EXPECT_TRUE(port.saw("", "sono state ASSEGNATE " + libere + " utenze.")) << port.dump().toStdString();
    const QString nuovo = q("select caricoterminali_id from caricoterminali where caricoterminali_descrizione='Lotto'");
    ASSERT_FALSE(nuovo.isEmpty());
    EXPECT_EQ(statiCarico(nuovo), "ASS:" + libere);
    EXPECT_EQ(q("select count(*) from letture where stato='NUL'"), "0");
    EXPECT_EQ(letture, 1);
    EXPECT_EQ(righeLotto(), 1);
    EXPECT_GT(rigaCarico(nuovo), 0);
    Fuzioni::AggiornaListaCarichi = elenca;
}

// Whole work orders of which some give no reading: 7 has no reading and so no contract, 6 has no free
// reading. Such a work order keeps no load; when none gives a reading nothing is stored and one box says
// which gave none and why; when some give readings the closing says both, and the list shows no
// empty load.
TEST_F(CarichiFinestraTest, LeLavorazioniCheNonDannoUtenzeNonLascianoCarichiVuoti)
{
    for (const int progressivo : {6, 7}) {
        zt::LavorazioneDiProva l;
        l.progressivo = progressivo;
        l.letture = 20;
        l.carichi = 1;
        QString errore;
        ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
    }
    exec(siteDb(), "update letture set lavorazione_id=progressivo");
    exec(siteDb(), "update letture set stato='LET' where progressivo=6 and stato='NUL'");
    exec(siteDb(), "delete from letture where progressivo=7");
    const QString libere = q("select count(*) from letture where progressivo=5 and stato='NUL'");
    ASSERT_NE(libere, "0");
    int elenchi = 0;
    const std::function<void()> elenca = Fuzioni::AggiornaListaCarichi;
    Fuzioni::AggiornaListaCarichi = [&] {
        ++elenchi;
        elenca();
    };
    const QString letture = "select group_concat(concat(id, stato, carico, terminale) order by id) from letture";
    struct Caso {
        QStringList lavorazioni;
        QString assegnate; // the closing's first line, empty when nothing is stored
        QStringList vuote; // the work orders named as giving none
    };
    const QList<Caso> casi = {
        {{"7"}, {}, {"- lavorazione 7: appalto non definito"}},
        {{"6"}, {}, {"- lavorazione 6: nessuna utenza libera da assegnare"}},
        {{"6", "7"},
         {},
         {"- lavorazione 6: nessuna utenza libera da assegnare", "- lavorazione 7: appalto non definito"}},
        {{"5", "6"},
         "Al terminale 31 sono state ASSEGNATE " + libere + " utenze.",
         {"- lavorazione 6: nessuna utenza libera da assegnare"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lavorazioni.join(',').toStdString());
        const QString prima = q(letture);
        const QString carichiPrima = q("select count(*) from caricoterminali");
        elenchi = 0;
        scegliLavorazioniPerIlLotto(c.lavorazioni);
        w->btAssegnaUtenzeLavorazione_Click();
        // One box tells the run, whatever it met.
        EXPECT_EQ(port.count("!") + port.count("#") + port.count(""), 1) << port.dump().toStdString();
        for (const QString &v : c.vuote)
            EXPECT_TRUE(port.saw("!", v)) << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("Appalto non definito")) << port.dump().toStdString();
        for (int r = 1; r < w->Griglia_Carichi->Rows(); ++r)
            if (w->Griglia_Carichi->TextMatrix(r, w->Griglia_Carichi->ColIndex("descrizione")) == u"Lotto") {
                const QString id = w->Griglia_Carichi->TextMatrix(r, w->Griglia_Carichi->ColIndex("id"));
                EXPECT_NE(statiCarico(id), "") << "the list shows no load without readings: " << id.toStdString();
            }
        if (c.assegnate.isEmpty()) {
            EXPECT_TRUE(port.saw("!", "Nessuna utenza è stata assegnata al terminale 31."))
                << port.dump().toStdString();
            EXPECT_FALSE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
            EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
            EXPECT_EQ(q(letture), prima);
            EXPECT_EQ(elenchi, 0);
            continue;
        }
        EXPECT_TRUE(port.saw("!", c.assegnate)) << port.dump().toStdString();
        EXPECT_EQ(q("select count(*) from caricoterminali"), QString::number(carichiPrima.toInt() + 1));
        const QString nuovo =
            q("select caricoterminali_id from caricoterminali where caricoterminali_descrizione='Lotto'");
        EXPECT_EQ(q("select caricoterminali_lavorazione_id from caricoterminali where caricoterminali_id=" + nuovo),
                  "5");
        EXPECT_EQ(statiCarico(nuovo), "ASS:" + libere);
        EXPECT_EQ(elenchi, 1);
    }
    Fuzioni::AggiornaListaCarichi = elenca;
}

// Whole work orders 5 and 6 given to terminal 31 by a logged-in user, 6's reservation refused by one of
// its statements: one box says that the run stopped at work order 6 and what the reservation met, and
// nothing of the run stands, 5's load, readings and log line neither.
TEST_F(CarichiFinestraTest, UnaPrenotazioneRifiutataNelLottoSiDiceInUnSoloBox)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiLavorazioneSei());
    exec(mainDb(), "delete from utilizzatori_logs");
    main_prg::IdUtilizzatore = 1;
    const QString letture = "select group_concat(concat(id, stato, carico, terminale) order by id) from letture";
    const QString prima = q(letture);
    const QString carichiPrima = q("select count(*) from caricoterminali");
    const auto assegna = [this] {
        scegliLavorazioniPerIlLotto({"5", "6"});
        w->btAssegnaUtenzeLavorazione_Click();
    };
    const auto daCapo = [&] {
        exec(siteDb(), "update letture l join caricoterminali c on l.carico=c.caricoterminali_id set l.stato='NUL', "
                       "l.carico=0, l.terminale=0 where c.caricoterminali_descrizione='Lotto'");
        exec(siteDb(), "delete from caricoterminali where caricoterminali_descrizione='Lotto'");
        exec(mainDb(), "delete from utilizzatori_logs");
        ASSERT_EQ(q(letture), prima);
    };
    const QString controllo = "select count(*) as n from caricoterminali where caricoterminali_id=";
    const QString riserva = "update letture set stato='RIS'";
    // The first run reads once what the later ones take as read; the second finds 6's statements, each
    // work order checking its load twice and reserving once.
    assegna();
    ASSERT_TRUE(port.saw("", "sono state ASSEGNATE")) << port.dump().toStdString();
    daCapo();
    QList<qint64> controlli, riserve;
    {
        MySql::prova::Osservatore o;
        assegna();
        for (const MySql::prova::Istruzione &i : o.Elenco()) {
            if (i.testo.startsWith(controllo))
                controlli << i.numero;
            if (i.testo.startsWith(riserva))
                riserve << i.numero;
        }
    }
    ASSERT_EQ(controlli.size(), 4);
    ASSERT_EQ(riserve.size(), 2);
    daCapo();
    struct Caso {
        const char *nome;
        qint64 k;
        QString istruzione, motivo;
    };
    const QList<Caso> casi = {
        {"the check of 6's load", controlli[2], controllo, "Non si riesce a controllare il carico "},
        {"6's reservation", riserve[1], riserva, "Non si riesce ad assegnare le letture libere della lavorazione 6"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(c.k);
            assegna();
            EXPECT_TRUE(o.Rifiutata().testo.startsWith(c.istruzione)) << o.Rifiutata().testo.toStdString();
        }
        EXPECT_EQ(port.count("!") + port.count("#") + port.count(""), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "L'assegnazione si è fermata alla lavorazione 6: nessuna utenza è stata "
                                  "assegnata al terminale 31."))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.motivo)) << port.dump().toStdString();
        EXPECT_EQ(q(letture), prima);
        EXPECT_EQ(q("select count(*) from caricoterminali"), carichiPrima);
        EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
        daCapo();
    }
    main_prg::IdUtilizzatore = 0;
}

// The users' log of whole work orders given to terminal 31, 6 without a free reading: one line, for
// 5's load, which stands; 6's load, taken away, is named by none. A run that stores nothing logs nothing.
TEST_F(CarichiFinestraTest, IlRegistroDelLottoNominaSoloICarichiCheRestano)
{
    ASSERT_NO_FATAL_FAILURE(aggiungiLavorazioneSei());
    exec(siteDb(), "update letture set stato='LET' where progressivo=6 and stato='NUL'");
    exec(mainDb(), "delete from utilizzatori_logs");
    main_prg::IdUtilizzatore = 1;
    const QString registro = "select group_concat(substring_index(log, ') ', -1) order by id separator '/') from "
                             "utilizzatori_logs where azione='Carico letture'";
    scegliLavorazioniPerIlLotto({"6"});
    w->btAssegnaUtenzeLavorazione_Click();
    ASSERT_TRUE(port.saw("!", "Nessuna utenza è stata assegnata al terminale 31.")) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), registro), "");

    const QString libere = q("select count(*) from letture where progressivo=5 and stato='NUL'");
    ASSERT_NE(libere, "0");
    scegliLavorazioniPerIlLotto({"5", "6"});
    w->btAssegnaUtenzeLavorazione_Click();
    ASSERT_TRUE(port.saw("!", "Al terminale 31 sono state ASSEGNATE " + libere + " utenze."))
        << port.dump().toStdString();
    const QString nuovo = q("select caricoterminali_id from caricoterminali where caricoterminali_descrizione='Lotto'");
    ASSERT_FALSE(nuovo.isEmpty());
    EXPECT_EQ(scalar(mainDb(), registro), "carico: " + nuovo + " - lav.: 5 - " + libere + " letture da RIS a ASS");
    main_prg::IdUtilizzatore = 0;
}

using CarichiFinestraSenzaServer = zt::ConProxy<CarichiFinestraTest>;

// The server away while work orders are assigned to a terminal: the command tells it once, and what
// the window reads again after it says nothing more of the same outage.
TEST_F(CarichiFinestraSenzaServer, AssegnareLavorazioniSenzaServerLoDiceUnaVolta)
{
    w->Griglia_Lav->clearSelection();
    w->Griglia_Lav->selectionModel()->select(
        w->Griglia_Lav->model()->index(w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav")) - 1, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    port.onModal("frm_Nuovo_Carico", [this](QObject *o) {
        auto *d = qobject_cast<frm_Nuovo_Carico *>(o);
        proxy.Chiudi();
        port.answerYes();
        d->AssegnaLavorazioni("31", "Lotto", "01/03/2026", "31/03/2026");
        return 0;
    });
    port.clear();
    w->btAssegnaUtenzeLavorazione_Click();
    proxy.Riapri();
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.lastMessageText().startsWith("Il server del database non risponde: "))
        << port.dump().toStdString();
    EXPECT_FALSE(port.dump().contains("E' impossibile collegarsi")) << port.dump().toStdString();
}

} // namespace
