// The call centre's archive search and the self-reading given by telephone, on the test database.

#include "editor/FixtureEditor.h"
#include "editor/frmCercaInTuttoArchivio.h"
#include "editor/search/Archivio_Ricerca.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The using declaration is needed because the static colonna() below, which picks a column out of
// search results, would otherwise hide the inherited one that reads a column of a stored row by
// id.
class Archivio : public zt::EditorTest {
protected:
    using EditorTest::colonna;
    void SetUp() override
    {
        EditorTest::SetUp();
        exec(mainDb(), "delete from lavorazione");
        // The id is ten times the progressive number, so 5, 9 and 12 become work orders 50, 90 and
        // 120. cliente() applies the same rule, which is how a reading finds the name of its work
        // order.
        for (int p : {5, 9, 12})
            exec(mainDb(), QString("insert into lavorazione (lavorazione_id, lavorazione_progressivo, "
                                   "lavorazione_nome, lavorazione_sede_id) values (%1, %2, 'LAV %2', 1)")
                               .arg(p * 10)
                               .arg(p));
        main_prg::Sede_id = "1";
        // These columns are not among those the base fixture adds. They are asked for before each
        // test, and "if not exists" makes the repeats harmless.
        for (const char *c :
             {"lettura_accantonata varchar(14) DEFAULT ''", "data_lettura_accantonata varchar(10) DEFAULT ''",
              "ora_lettura_accantonata varchar(8) DEFAULT ''"})
            exec(siteDb(), QString("alter table letture add column if not exists %1").arg(c));
        exec(mainDb(), "delete from ente");
        // Client 8 is there so that a test can check that a search for client 7 leaves out another
        // client's readings.
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (7, 'ACQUE DEL SERIO'), (8, 'ALTRO')");
    }
    void TearDown() override
    {
        // Row counts and the single log entry are checked without a filter on the test, so what
        // one test leaves behind would change the results of the next.
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from utilizzatori_logs");
        exec(mainDb(), "delete from ente");
        main_prg::ModalitaAccesso = 0;
        EditorTest::TearDown();
    }
    // Readings made here belong by default to one customer, code 777 at supply point 4242, in
    // different work orders. Values are laid in three layers: the fixture's defaults, then these
    // four, then those in altro, so {"codice_ente", 8} moves a reading to another client and
    // leaves the rest alone.
    qint64 cliente(int progressivo, const QVariantMap &altro = {})
    {
        QVariantMap v{
            {"progressivo", progressivo}, {"lavorazione_id", progressivo * 10}, {"codice_utente", 777}, {"pdr", 4242}};
        for (auto i = altro.constBegin(); i != altro.constEnd(); ++i)
            v.insert(i.key(), i.value());
        return lettura(v);
    }
    static QStringList colonna(const QVector<QStringList> &righe, const QString &chiave)
    {
        // The position comes from the list of keys and not from a fixed number, so the tests
        // survive a change in the order of the columns. The key must be in that list: indexOf
        // gives -1 for an unknown one, which is no valid position in a row.
        const qsizetype c = archivio::ChiaviRisultati().indexOf(chiave);
        QStringList l;
        for (const QStringList &r : righe)
            l << r[c];
        return l;
    }
    // Turns a result row into the key-to-text form that SalvaAutolettura takes. It is a copy of
    // what the search found and does not follow later changes in the table, which the tests on
    // saving rely on.
    static QHash<QString, QString> celle(const QStringList &riga)
    {
        QHash<QString, QString> h;
        for (qsizetype c = 0; c < riga.size(); ++c)
            h.insert(archivio::ChiaviRisultati()[c], riga[c]);
        return h;
    }
};

TEST_F(Archivio, RicercaPerFinaleDelleParoleEOrdine)
{
    // Inserted with work order 12 before 5, so that the order expected below can only come from
    // the search. It is a numeric order: as text, "12" would come before "5".
    cliente(12, {{"utente", "MARIO ROSSI"}, {"matricola", "AB00123"}});
    cliente(5, {{"utente", "GINO ROSSI"}, {"localita", "SAN PELLEGRINO"}});
    // ROSSI is the first word here and not the last, so the search for ROSSI must leave this
    // reading out.
    cliente(9, {{"utente", "ROSSI ANNA"}});
    // The name ends in ROSSI, but the client is 8. It is also the one name with a real underscore,
    // so "_ROSSI" finds nothing for client 7.
    cliente(9, {{"utente", "VERDI_ROSSI"}, {"codice_ente", 8}});
    QVector<QStringList> r;
    // In the initialisers the values are, in order, client, place, customer code, meter number,
    // surname and first work order. Place, meter and surname match at the end of the text, as
    // "00123" does in AB00123, while the customer code must be whole: "77" does not find 777. The
    // last value is an id, from which the search starts: "90" keeps 90 and 120, that is 9 and 12,
    // and drops 50.
    struct Caso {
        archivio::Ricerca ricerca;
        QStringList progressivi;
    } casi[] = {
        {{"7", {}, {}, {}, "ROSSI", {}}, {"5", "12"}},
        {{"7", {}, {}, "00123", {}, {}}, {"12"}},
        {{"7", "PELLEGRINO", {}, {}, {}, {}}, {"5"}},
        {{"7", {}, "777", {}, {}, {}}, {"5", "9", "12"}},
        {{"7", {}, "77", {}, {}, {}}, {}},
        {{"7", {}, "777", {}, {}, "90"}, {"9", "12"}},
        {{"7", {}, {}, {}, "%", {}}, {}}, // a typed wildcard is a plain character
        {{"7", {}, {}, {}, "_ROSSI", {}}, {}},
    };
    for (const Caso &k : casi) {
        const esiti::Esito e = archivio::Cerca(k.ricerca, false, r);
        // r is shared by all the cases, so an empty expected list also checks that Cerca cleared
        // the rows of the case before: "77" comes right after a case that found three.
        EXPECT_EQ(colonna(r, "progressivo"), k.progressivi) << k.ricerca.cognome.toStdString();
        EXPECT_EQ(e.ok, !k.progressivi.isEmpty());
        if (!e.ok) {
            EXPECT_EQ(e.testo, "Attenzione. Non ci sono utenze che soddisfano i criteri di ricerca impostati");
        }
    }
    const esiti::Esito e = archivio::Cerca({"7", {}, "777", {}, {}, {}}, false, r);
    EXPECT_EQ(colonna(r, "nomelavorazione"), (QStringList{"LAV 5", "LAV 9", "LAV 12"}));
    // The customer code alone is not enough: the client is required even when another filter is
    // set.
    EXPECT_EQ(archivio::Cerca({{}, {}, "777", {}, {}, {}}, false, r).testo,
              "Attenzione, l'indicazione dell'ente è obbligatoria");
    // With the second argument true the client alone is refused too, and a customer code or a
    // meter number is required.
    EXPECT_EQ(archivio::Cerca({"7", {}, {}, {}, {}, {}}, true, r).testo,
              "Prego specificare o il codice utente o la matricola da cercare");
}

TEST_F(Archivio, CinquantaRigheSiCinquantunoNo)
{
    // All in one work order and for one customer, with sequences from 1 to 50, so the limit is met
    // by the number of rows and nothing else.
    for (int i = 0; i < 50; ++i)
        cliente(9, {{"sequenza", i + 1}});
    QVector<QStringList> r;
    EXPECT_TRUE(archivio::Cerca({"7", {}, "777", {}, {}, {}}, false, r).ok);
    EXPECT_EQ(r.size(), 50);
    cliente(9, {{"sequenza", 51}});
    const esiti::Esito e = archivio::Cerca({"7", {}, "777", {}, {}, {}}, false, r);
    EXPECT_EQ(e.testo, "Attenzione, la procedura ha restituito troppi dati. Verificare i filtri");
    // Over the limit the result is emptied, not cut to the first 50, so a caller cannot take part
    // of the rows for the whole.
    EXPECT_TRUE(r.isEmpty());
    // The customer's latest three by sequence.
    const QVector<QStringList> u = archivio::UltimeLetture("7", "777", "4242", " ");
    EXPECT_EQ(u.size(), 3);
}

TEST_F(Archivio, AutoletturaAccantonaLaLetturaESegnaLet)
{
    // The starting values differ from what a self-reading writes: state ASS, a note and an old
    // date. Each change checked further down can thus come only from the save.
    const qint64 id = cliente(9, {{"stato", "ASS"},
                                  {"segn1", "10"},
                                  {"lettura", "150"},
                                  {"data_lettura", "01/02/2025"},
                                  {"ora_lettura", "08:00:00"},
                                  {"cifre", "1"},
                                  {"cifre_nuove", "5"}});
    // The same customer and meter in a later work order: it keeps its own reading.
    const qint64 dopo = cliente(12, {{"stato", "NUL"}, {"lettura", ""}});
    QVector<QStringList> r;
    ASSERT_TRUE(archivio::Cerca({"7", {}, "777", {}, {}, {}}, false, r).ok);
    ASSERT_EQ(colonna(r, "progressivo"), (QStringList{"9", "12"}));
    // The cells of work order 9, kept as found through the rest of the test even after the row in
    // the table has changed.
    const QHash<QString, QString> c = celle(r[0]);
    // The first case has good cells and a bad value, the second a good value and no cells to find
    // the record with, so each one reaches its own refusal.
    struct Rifiuto {
        const char *lettura;
        QHash<QString, QString> celle;
        const char *testo;
    } rifiuti[] = {
        {"12a", c, "Il valore immesso per la lettura non è numerico, prego correggerlo"},
        {"200", {}, "Problema nell'individuare il record da modificare. Contatatre l'assistenza"},
    };
    for (const Rifiuto &k : rifiuti)
        EXPECT_EQ(archivio::SalvaAutolettura(k.celle, "7", k.lettura, "").testo, QString::fromUtf8(k.testo));
    // The state is changed in the copied cells only; the table still says ASS. The refusal
    // therefore comes from what the grid shows.
    QHash<QString, QString> spe = c;
    spe["stato"] = "SPE";
    EXPECT_EQ(archivio::SalvaAutolettura(spe, "7", "200", "").testo, "Una lettura in SPE non è più modificabile");
    // After the three refusals the stored reading is still the first one.
    EXPECT_EQ(colonna(id, "lettura"), "150");

    // The spaces around the reading and the note are dropped before they are stored: " 200 "
    // becomes "200".
    const esiti::Esito salvata = archivio::SalvaAutolettura(c, "7", " 200 ", " al telefono ");
    ASSERT_TRUE(salvata.ok) << salvata.testo.toStdString() << " " << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(colonna(id, "lettura"), "200");
    EXPECT_EQ(colonna(id, "lettura_accantonata"), "150");
    EXPECT_EQ(colonna(id, "data_lettura_accantonata"), "01/02/2025");
    EXPECT_EQ(colonna(id, "stato"), "LET");
    EXPECT_EQ(colonna(id, "autolettura"), "1");
    EXPECT_EQ(colonna(id, "segn1"), "");
    EXPECT_EQ(colonna(id, "nota"), "al telefono");
    EXPECT_EQ(colonna(id, "lettura_eseguita"), "E");
    EXPECT_EQ(colonna(id, "data_lettura"), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(scalar(mainDb(), "select azione from utilizzatori_logs"), "Call Center-Autolettura");
    // The two readings share customer, client and supply point, so an update that searched by
    // those would have changed this one too. State, reading and self-reading mark are as they were
    // inserted.
    EXPECT_EQ(colonna(dopo, "stato") + "|" + colonna(dopo, "lettura") + "|" + colonna(dopo, "autolettura"), "NUL||0");
    // The same row again sets aside the reading the search found, not the first self-reading.
    ASSERT_TRUE(archivio::SalvaAutolettura(c, "7", "210", "").ok);
    EXPECT_EQ(colonna(id, "lettura_accantonata"), "150");

    // A user without the editing right stores nothing.
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore.edita = false;
    EXPECT_FALSE(archivio::SalvaAutolettura(c, "7", "220", "").ok);
    // The value of the last accepted save, 210, is still there and 220 was not written.
    EXPECT_EQ(colonna(id, "lettura"), "210");
    EXPECT_TRUE(port.saw("#", "Accesso Negato"));
}

// The update itself holds the state: a reading another workstation marks for shipping, claims in
// an export run or ships between the search and "Salva" is not made LET again, though the grid
// still shows it as found; the refusal names the state it is in now. A reading with no state is in
// none of them and takes the self-reading.
TEST_F(Archivio, AutoletturaNonRiapreUnaLetturaSpeditaNelFrattempo)
{
    // The table of claimed readings is not part of the fixture: it is created here and dropped at
    // the end of the test.
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    const qint64 id = cliente(9, {{"stato", "LET"}, {"lettura", "150"}});
    QVector<QStringList> r;
    ASSERT_TRUE(archivio::Cerca({"7", {}, "777", {}, {}, {}}, false, r).ok);
    const QHash<QString, QString> c = celle(r[0]);
    ASSERT_EQ(c.value("stato"), "LET");
    struct Caso {
        const char *stato;
        bool presa; // claimed by an export run
        const char *testo;
    } casi[] = {
        {"SEL", false, "Una lettura in SEL non è più modificabile"},
        {"SPE", false, "Una lettura in SPE non è più modificabile"},
        {"LET", true, "Una lettura in SEL non è più modificabile"},
    };
    // In each round the cells in c still say LET, so a check on them alone would let the save
    // through. The third case keeps LET in the table too: there it is the claim row that leads to
    // the refusal, worded as SEL.
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::string(k.stato) + (k.presa ? " presa" : ""));
        // The other workstation, on a connection of its own.
        exec(siteDb(), QString("update letture set stato='%1', numero_invio=3 where id=%2").arg(k.stato).arg(id));
        if (k.presa)
            exec(siteDb(), QString("insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) values "
                                   "(%1, 'spedizione', 'corsa', 9)")
                               .arg(id));
        const esiti::Esito e = archivio::SalvaAutolettura(c, "7", "200", "al telefono");
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.testo, QString::fromUtf8(k.testo));
        // The four columns are compared as one text, so a refused save that wrote only part of its
        // values shows up as well. For the first case the text is "SEL|150|0|", with an empty note
        // at the end.
        EXPECT_EQ(colonna(id, "stato") + "|" + colonna(id, "lettura") + "|" + colonna(id, "autolettura") + "|" +
                      colonna(id, "nota"),
                  QString(k.stato) + "|150|0|");
        // The claim must go before the saves further down, which are expected to succeed on the
        // same row.
        exec(siteDb(), "delete from letture_in_spedizione");
    }
    // A refused self-reading leaves no trace in the user log either.
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
    // Given back to the office, or left with no state, the same row takes the self-reading.
    for (const char *stato : {"'LET'", "null"}) {
        SCOPED_TRACE(stato);
        // The loop's value carries its own quotes, since null has to reach SQL bare. autolettura
        // goes back to 0 because in the second round the reading is already 200, and the mark and
        // the state are what show that the save wrote again.
        exec(siteDb(), QString("update letture set stato=%1, autolettura=0 where id=%2").arg(stato).arg(id));
        ASSERT_TRUE(archivio::SalvaAutolettura(c, "7", "200", "").ok);
        EXPECT_EQ(colonna(id, "stato") + "|" + colonna(id, "lettura") + "|" + colonna(id, "autolettura"), "LET|200|1");
    }
    exec(siteDb(), "drop table letture_in_spedizione");
}

TEST_F(Archivio, FinestraCercaApreESalva)
{
    const qint64 id = cliente(9, {{"lettura", "150"}, {"nota", "n"}});
    frmCercaInTuttoArchivio w;
    w.Form_Load();
    // The list is already placed on the lowest work order, shown as progressive number, name and
    // id in brackets.
    EXPECT_EQ(w.lRetrocediLav->currentText(), "5 - LAV 5 (50)");
    // No client chosen: nothing is read.
    w.tCodiceUtente->setText("777");
    w.btCerca_Click();
    EXPECT_TRUE(port.saw("!", "l'indicazione dell'ente è obbligatoria"));
    w.cEnti->setCurrentIndex(w.cEnti->findText("ACQUE DEL SERIO (7)"));
    // findText gives -1 when the entry is missing; stopping here keeps the searches below from
    // failing for that reason.
    ASSERT_GE(w.cEnti->currentIndex(), 0);
    w.btCerca_Click();
    // The heading counts as a row: 2 means one reading found, and row 1 is that reading.
    ASSERT_EQ(w.Griglia->Rows(), 2);
    // Salva before a row is opened finds nothing to change.
    w.tLettura->setText("160");
    w.btSalva_Click();
    EXPECT_TRUE(port.saw("", "Problema nell'individuare il record"));
    w.Griglia->setRow(1);
    // Opening a row fills the reading field and the second grid, and chooses the record that a
    // save will change. Selecting it with setRow alone does not fill them.
    w.Griglia_DblClick();
    EXPECT_EQ(w.tLettura->text(), "150");
    EXPECT_EQ(w.Griglia2->Rows(), 2);
    w.tLettura->setText("160");
    w.btSalva_Click();
    EXPECT_EQ(colonna(id, "lettura"), "160");
    EXPECT_TRUE(w.tLettura->text().isEmpty());
    // A new search forgets the opened row.
    w.btCerca_Click();
    w.tLettura->setText("170");
    w.btSalva_Click();
    EXPECT_EQ(colonna(id, "lettura"), "160");
    // The answer is queued before the call that asks. With "no" the window must not end as
    // accepted, which is what either half of the check allows.
    port.answerNo();
    w.btEsci_Click();
    EXPECT_TRUE(w.isVisible() || w.result() == 0);
}

} // namespace
