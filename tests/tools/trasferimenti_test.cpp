// Data carried between two work orders by supply point: the selection and its question, previous
// readings, notes, any named column (key columns refused), the not-read outcomes under a mark, and a
// failed write that leaves nothing.

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Caricamenti.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Globali.h"
#include "support/LetturaInterrotta.h"
#include "support/PickerDb.h"
#include "support/RichiesteViste.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Funzioni_Speciali_Servizi.h"
#include "tools/Trasferimenti_Lavorazioni.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

// Destination 15 (id 150), source 12 (id 120), as the list shows them: the higher number above.
const Fuzioni::RigaLavorazione Destinazione{"15", "150", "", ""};
const Fuzioni::RigaLavorazione Sorgente{"12", "120", "", ""};

// Each test fills letture for source 12 and destination 15, queues answers in port, runs a
// transfer and reads the destination back with colonna(). The procedures get the selected rows
// through the callback in fs::ConsoleAperta, not as arguments.
class Trasferimenti : public zt::PickerDbTest {
protected:
    // Registration is done once for the whole suite; the tests that start a procedure by name
    // through fs::Chiama rely on it.
    static void SetUpTestSuite()
    {
        PickerDbTest::SetUpTestSuite();
        fs::RegistraTrasferimenti();
    }
    void SetUp() override
    {
        PickerDbTest::SetUp();
        // "if not exists" lets this run before each test, even when an earlier one has already
        // added the column.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        // Ids such as 1001 and 1501 are reused from test to test, and log rows are counted, so
        // leftovers from an earlier test would upset both.
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_archivio");
        exec(mainDb(), "delete from utilizzatori_logs");
        ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
        main_prg::IdUtilizzatore = 2;
        main_prg::LavorazioniArchiviateDalla = 0;
        selezione = {Destinazione, Sorgente};
        // The lambda reads selezione when it is called, so a test can change the selection after
        // SetUp and the next procedure sees it.
        fs::ConsoleAperta.lavorazioniSelezionate = [this] { return selezione; };
    }
    void TearDown() override
    {
        // Drops the lambda, which holds this fixture's pointer and must not outlive it.
        fs::ConsoleAperta = {};
        main_prg::IdUtilizzatore = 0;
        main_prg::Azienda.clear();
        PickerDbTest::TearDown();
    }
    // Readings (id, pdr, ...) of a work order: "(id, pdr, <values>)" rows for `colonne`.
    void letture(int numero, int id, const QString &colonne, const QString &righe)
    {
        QString valori = righe;
        valori.replace("(", QString("(%1, %2, ").arg(numero).arg(id));
        exec(siteDb(), "insert into letture (progressivo, lavorazione_id, id, pdr, " + colonne + ") values " + valori);
    }
    // Gives one "pdr=value" per reading, in order of id and not of pdr. A null shows as "null" and
    // an empty text as nothing, so "1= 3=null" tells the two apart.
    QString colonna(const QString &c, int numero = 15)
    {
        return scalar(siteDb(), "select group_concat(concat(pdr, '=', ifnull(" + c +
                                    ",'null')) order by id separator ' ') from letture where progressivo=" +
                                    QString::number(numero));
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests); }
    // The pattern is open only at the front, so the log text must end with testo. Only rows logged
    // against order 15 count.
    int registrate(const QString &testo)
    {
        return scalar(mainDb(), "select count(*) from utilizzatori_logs where azione='Funzione Speciale' and "
                                "lavorazione_progressivo='15' and log like '%" +
                                    testo + "'")
            .toInt();
    }
    // The destination comes first and the source second, the order in which SetUp fills it.
    QList<Fuzioni::RigaLavorazione> selezione;
};

TEST_F(Trasferimenti, SelezioneEDomandaConLeDueLavorazioni)
{
    // Both orders hold supply point 1, so a transfer that ran in spite of the No would turn the 7
    // into 100.
    letture(12, 120, "lettura", "(1001, 1, '100')");
    letture(15, 150, "lettura_precedente_ente", "(1501, 1, '7')");
    const QString errata =
        "!|Selezione errata|E' necessario selezionare una lavorazione sorgente ed una lavorazione destinazione";
    // One row, three rows, and two rows of which the second has an id that is not a number: the
    // right count alone is not enough.
    for (const auto &righe : {QList<Fuzioni::RigaLavorazione>{Destinazione},
                              {Destinazione, Sorgente, Sorgente},
                              {Destinazione, Fuzioni::RigaLavorazione{"12", "x", "", ""}}}) {
        SCOPED_TRACE(righe.size());
        selezione = righe;
        port.clear();
        EXPECT_FALSE(fs::Chiama("TravasoLetturePrecedentiTraLavorazioni"));
        // The whole list is compared, so the refusal must be the only thing shown, with no
        // question before it.
        EXPECT_EQ(visto(), QStringList{errata});
    }
    // The question names source and destination; No changes nothing.
    selezione = {Destinazione, Sorgente};
    port.clear();
    port.answerNo();
    EXPECT_FALSE(fs::TravasoLetturePrecedentiTraLavorazioni());
    EXPECT_EQ(visto(), QStringList{"?|Travaso letture precedenti tra lavorazioni|Attenzione questa procedura potrebbe "
                                   "essere potenzialmente pericolosa perchè sovrascrive alcuni dati. \r\nDalla "
                                   "lavorazione 12 alla lavorazione 15.\r\nIntendi procedere?"});
    EXPECT_EQ(colonna("lettura_precedente_ente"), "1=7");
}

TEST_F(Trasferimenti, LetturePrecedenti)
{
    // pdr 4 twice: the later source reading is the one that stays; pdr 0 is no supply point.
    letture(12, 120, "lettura",
            "(1001, 1, '100'), (1002, 2, 'abc'), (1003, 3, ''), (1004, 4, '40'), (1005, 4, '41'),"
            "(1006, 0, '5')");
    // State does not matter for this transfer: reading 1501 is LET and still takes the 100. Supply
    // points 2 and 3 keep their values because the source holds "abc" and an empty text, and 5
    // because the source lacks it.
    letture(15, 150, "lettura_precedente_ente, stato",
            "(1501, 1, '7', 'LET'), (1502, 2, '8', 'NUL'), (1503, 3, '9', 'NUL'), (1504, 4, '', 'SPE'), "
            "(1505, 0, 'z', 'NUL'), (1506, 5, 'w', 'NUL')");
    // A third order with the same supply point 1, to show that the update stays inside the
    // destination.
    letture(16, 160, "lettura_precedente_ente", "(1601, 1, 'altro')");
    port.answerYes();
    EXPECT_TRUE(fs::TravasoLetturePrecedentiTraLavorazioni());
    EXPECT_EQ(port.lastMessageText(), "Fatto");
    EXPECT_EQ(colonna("lettura_precedente_ente"), "1=100 2=8 3=9 4=41 0=z 5=w");
    EXPECT_EQ(colonna("lettura_precedente_ente", 16), "1=altro");
    EXPECT_EQ(registrate("Travaso letture precedenti tra lavorazioni per la lav. 15"), 1);
}

TEST_F(Trasferimenti, NoteDelLetturista)
{
    letture(
        12, 120, "nota, note, note_nuove",
        "(1001, 1, 'a', 'b', 'c'), (1002, 2, 'a', 'b', ''), (1003, 3, 'a', '', ''), (1004, 4, 'a', '', ''),"
        "(1005, 5, '', '', ''), (1006, 6, 'a', 'b', 'c'), (1007, 7, '', '', 'primo'), (1008, 7, 'secondo', '', '')");
    letture(15, 150, "note, stato",
            "(1501, 1, 'x', 'NUL'), (1502, 2, 'x', 'CAR'), (1503, 3, '', 'NUL'), (1504, 4, 'resta', 'NUL'),"
            "(1505, 5, 'x', 'NUL'), (1506, 6, 'letto', 'LET'), (1507, 7, '', 'NUL')");
    // Turns the empty note into a null, so that null is covered as an empty note too: supply point
    // 3 must still receive "a".
    exec(siteDb(), "update letture set note=null where id=1503");
    port.answerYes();
    EXPECT_TRUE(fs::TravasoNotaLetturistaTraLavorazioni());
    // note_nuove over note over nota; nota only where the note is empty; LET keeps its note; the later
    // of two source readings finds the note the earlier one wrote.
    EXPECT_EQ(colonna("note"), "1=c 2=b 3=a 4=resta 5=x 6=letto 7=primo");
    // Unlike the transfer of previous readings, this one leaves no log row with such a text.
    EXPECT_EQ(registrate("Travaso nota letturista tra lavorazioni per la lav. 15"), 0);
}

// The first answer names the column to fill, the second the column to read, the third the mode.
// When the column read is empty, blank or "0" in the source, the value comes from the source's
// column of the first name: supply point 1 has an empty note and gets "uno" from nota, while 3
// gets "nuovo" from note. A capital N fills only empty or null cells; a lower-case n overwrites,
// so "pieno" becomes "due".
TEST_F(Trasferimenti, DatiDiUnCampo)
{
    letture(12, 120, "nota, note",
            "(1001, 1, 'uno', ''), (1002, 2, 'due', '0'), (1003, 3, 'tre', 'nuovo'),"
            "(1004, 4, 'l''apice', '  ')");
    // The destination as each case starts; a refused column name must leave exactly this.
    const QString prima = "1= 2=pieno 3=null 4=";
    struct {
        const char *nome;
        QStringList risposte;
        QString atteso;
        QString messaggio;
    } casi[] = {
        {"solo i vuoti", {"nota", "note", "N"}, "1=uno 2=pieno 3=nuovo 4=l'apice", "Travasati 3 dati su 4"},
        {"sovrascrive con n minuscola",
         {"nota", "note", "n"},
         "1=uno 2=due 3=nuovo 4=l'apice",
         "Travasati 4 dati su 4"},
        {"campo che non esiste",
         {"notaa", "note", "N"},
         prima,
         "Errore imprevisto [ il campo notaa non è un campo delle letture ]"},
        {"campo con un apice",
         {"nota`=1 --", "note", "N"},
         prima,
         "Errore imprevisto [ il campo nota`=1 -- non è un campo delle letture ]"},
        {"campo chiave",
         {"progressivo", "note", "N"},
         prima,
         "Errore imprevisto [ il campo progressivo identifica la lettura, la sua lavorazione o il suo carico e non "
         "può essere travasato ]"},
        {"campo chiave da leggere",
         {"nota", "id", "N"},
         prima,
         "Errore imprevisto [ il campo id identifica la lettura, la sua lavorazione o il suo carico e non può essere "
         "travasato ]"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Only the destination is rebuilt for each case; the source rows are read and never
        // changed, so they stay.
        exec(siteDb(), "delete from letture where progressivo=15");
        letture(15, 150, "nota", "(1501, 1, ''), (1502, 2, 'pieno'), (1503, 3, null), (1504, 4, '  ')");
        // Leaves 1504 with an empty text in place of the blanks inserted above, the "4=" that
        // prima expects.
        exec(siteDb(), "update letture set nota='' where id=1504");
        port.clear();
        // The confirmation comes before the three inputs, so its answer is queued first.
        port.answerYes();
        for (const QString &r : c.risposte)
            port.answerInput(r);
        fs::Chiama("TravasaDatiTraLavorazioni");
        EXPECT_EQ(port.lastMessageText(), c.messaggio) << port.dump().toStdString();
        EXPECT_EQ(colonna("nota"), c.atteso);
    }
    // Two of the six cases write data, and only those two are logged; the four refusals leave no
    // row.
    EXPECT_EQ(registrate("Travasa dati tra lavorazioni per la lav. 15"), 2);
}

TEST_F(Trasferimenti, ReplicaNonLettureConContrassegno)
{
    main_prg::Azienda = "XZ";
    ente(1, "XZCLIENTE");
    appalto(2, 1);
    // Codes 10 and 20 are defined as not-read outcomes for client 1. The 99 on the third source
    // reading is left undefined, so it cannot be among the choices.
    exec(mainDb(), "insert into segnalazioni (ente_id, codice, Descrizione, Flag_NON_Lettura) values "
                   "(1, '10', 'Assente', 1), (1, '20', 'Chiuso', 1)");
    letture(12, 120, "codice_ente, appalto_id, segn1, latitudine, longitudine, numero_satelliti",
            "(1001, 1, 1, 2, '10', '45.1', '9.2', '7'), (1002, 2, 1, 2, '20', '45.3', '9.4', 'x'),"
            "(1003, 3, 1, 2, '99', '1', '1', '1')");
    // Supply point 1 is the one to be marked. Point 2 is already LET, with values of its own that
    // must survive, and point 3 matches only the source reading with code 99.
    letture(15, 150, "codice_ente, stato, flag_controllata, segn1, terminale",
            "(1501, 1, 1, 'NUL', '', '', 0), (1502, 2, 1, 'LET', 'K', '55', 7), (1503, 3, 1, 'NUL', '', '', 0)");
    // A mark outside 1 to 6 asks again; then the chosen codes (both) narrow the source readings.
    port.answerYes().answerInput("7").answerYes().answerInput("3").answerChoices({0, 1});
    EXPECT_TRUE(fs::Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione());
    EXPECT_TRUE(port.saw("?", "Non è stato indicato un contrassegno valido (1,2,3,4,5,6) "));
    // The 2 counts the source readings with a chosen code, points 1 and 2; only point 1 is marked,
    // since point 2 was already read.
    EXPECT_EQ(port.lastMessageText(), "Contrassegnati 1 pdr su 2");
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    // concat_ws skips nulls, so the two bars in a row also prove that lettura is an empty text and
    // not null. The 3 is the mark given on the second try. The time cannot be known beforehand, so
    // only its length is checked.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', stato, flag, flag_controllata, terminale, lettura, segn1, "
                               "numero_satelliti, latitudine, longitudine, data_lettura, length(ora_lettura)) from "
                               "letture where id=1501"),
              "LET|L|3|100||10|7|45.1|9.2|" + oggi + "|8");
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', stato, flag_controllata, segn1, terminale) from letture where "
                               "id=1502"),
              "LET|K|55|7");
    EXPECT_EQ(colonna("stato"), "1=LET 2=LET 3=NUL");
    EXPECT_EQ(registrate("Replica e contrassegna non letture da lavorazione: 12 a lav. 15"), 1);

    // Another client in the destination, and a source without readings in the live table.
    port.clear();
    // The source still has client 1, so the two orders now disagree.
    exec(siteDb(), "update letture set codice_ente=4 where progressivo=15");
    port.answerYes();
    EXPECT_FALSE(fs::Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione());
    EXPECT_TRUE(port.saw("!", "E' stato rilevato un ente differente nelle due lavorazioni"));
    port.clear();
    exec(siteDb(), "update letture set appalto_id=0 where progressivo=12");
    // The clients must agree again, or the check on them would refuse first and the missing
    // appalto would not be reached.
    exec(siteDb(), "update letture set codice_ente=1 where progressivo=15");
    port.answerYes();
    EXPECT_FALSE(fs::Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione());
    EXPECT_EQ(visto().last(), "!|Appalto non definito|Non è' stato rilevato un appalto nella lavorazione sorgente con "
                              "Id lavorazione: 120 la procedura viene stoppata!");

    // Either client not read: the same-client check refuses, nothing is marked.
    exec(siteDb(), "update letture set appalto_id=2 where progressivo=12");
    exec(siteDb(), "update letture set codice_ente=4 where progressivo=15");
    // From here to the end of the test this list hides the fixture's letture() helper.
    QList<qint64> letture;
    {
        // A first run only observes: it collects the numbers of the statements that identify the
        // orders, so that the loop below can make each of them fail. The block ends the observer
        // before another is created.
        MySql::prova::Osservatore o;
        port.clear();
        port.answerYes();
        EXPECT_FALSE(fs::Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione());
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.contesto == "IdentificaLavorazione")
                letture << i.numero;
    }
    // There must be one read for each of the two orders; the loop needs both.
    ASSERT_GE(letture.size(), 2);
    // With the clients equal again, a refusal in the loop can come only from the failed read and
    // not from a real difference.
    exec(siteDb(), "update letture set codice_ente=1 where progressivo=15");
    // The successful run left 1501 as LET, which would never be marked again; back at NUL, a wrong
    // run would change it and show in colonna.
    exec(siteDb(), "update letture set stato='NUL' where id=1501");
    const QString prima = colonna("stato");
    for (const qint64 k : letture.mid(0, 2)) {
        SCOPED_TRACE(k);
        MySql::prova::Osservatore o;
        // The number comes from the observing run, so it holds as long as the procedure issues the
        // same statements in the same order up to that point.
        o.FallisciLa(k);
        port.clear();
        port.answerYes();
        EXPECT_FALSE(fs::Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione());
        // Confirms that the statement refused was an identification; otherwise the refusal would
        // prove nothing about the client check.
        EXPECT_EQ(o.Rifiutata().contesto, "IdentificaLavorazione");
        EXPECT_EQ(colonna("stato"), prima);
    }
}

TEST_F(Trasferimenti, EnteEAppaltoDallaLetturaConIdPiuBasso)
{
    // Read through the work order's index the readings come in file order: the answer must not.
    exec(siteDb(), "create index if not exists lavorazione_sequenza on letture (lavorazione_id, sequenza)");
    // The lower id, 1503, has the higher sequenza. Reading in sequence order would give 7 and 70,
    // while the lowest id gives 9 and 90.
    letture(15, 150, "sequenza, codice_ente, appalto_id", "(1505, 1, 1, 7, 70), (1503, 2, 2, 9, 90)");
    EXPECT_EQ(fs::IdentificaEnteLavorazione(150), 9);
    EXPECT_EQ(fs::IdentificaAppaltoLavorazione(150), 90);
    // An order without readings gives 0.
    EXPECT_EQ(fs::IdentificaEnteLavorazione(151), 0);
}

TEST_F(Trasferimenti, UnaScritturaRifiutataNonLasciaNulla)
{
    // More readings than one statement writes, the last refused: the first block must not stay.
    QStringList s, d;
    for (int i = 1; i <= 600; ++i) {
        // Reading i carries i * 10, never empty, so each of the 600 destination rows has something
        // to receive and the last one is reached.
        s << QString("(%1, %2, '%3')").arg(10000 + i).arg(i).arg(i * 10);
        d << QString("(%1, %2, '')").arg(20000 + i).arg(i);
    }
    letture(12, 120, "lettura", s.join(","));
    letture(15, 150, "lettura_precedente_ente", d.join(","));
    // The trigger refuses just the row with id 20600, the last of the 600, so the updates before
    // it have already been accepted when the error comes.
    zt::TriggerDiProva t(siteDb(), "rifiuta_ultima",
                         "before update on letture for each row begin if old.id = 20600 then signal sqlstate '45000' "
                         "set message_text='rifiutato'; end if; end");
    port.answerYes();
    EXPECT_FALSE(fs::TravasoLetturePrecedentiTraLavorazioni());
    EXPECT_TRUE(visto().last().startsWith("#|Trasporto Letture tra Lavorazioni|Errore imprevisto [ "));
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata")) << port.dump().toStdString();
    // Counts any destination row with a value: zero means the accepted updates were undone as
    // well.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=15 and lettura_precedente_ente<>''"),
              "0");
    EXPECT_EQ(registrate("Travaso letture precedenti tra lavorazioni per la lav. 15"), 0);
}

// The source's readings are gathered as their blocks come: a read cut off after some of them writes
// nothing, not the values of the blocks it read.
TEST_F(Trasferimenti, UnaLetturaInterrottaDellaSorgenteNonScriveNulla)
{
    // seq_1_to_2500 is a table of MariaDB's Sequence engine, giving 2500 source rows in one
    // statement.
    exec(siteDb(), "insert into letture (progressivo, lavorazione_id, id, pdr, lettura) select 12, 120, 10000 + seq, "
                   "seq, seq * 10 from seq_1_to_2500");
    // Point 1 is at the start of the source and 2400 near its end. If the values already gathered
    // were written after the cut, point 1 would show 10.
    letture(15, 150, "lettura_precedente_ente", "(20001, 1, ''), (20002, 2400, '')");
    port.answerYes();
    {
        zt::LetturaInterrotta interrotta;
        EXPECT_FALSE(fs::TravasoLetturePrecedentiTraLavorazioni());
        // If no read had been cut off, the checks below would say nothing about an interruption,
        // so the test stops here.
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata")) << port.dump().toStdString();
    EXPECT_EQ(colonna("lettura_precedente_ente"), "1= 2400=");
    EXPECT_EQ(registrate("Travaso letture precedenti tra lavorazioni per la lav. 15"), 0);
}

} // namespace
