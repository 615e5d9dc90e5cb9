// The console's meter search across work orders and the reading added by hand, on the test database.

#include "editor/FixtureEditor.h"
#include "editor/Record_Manuale.h"
#include "editor/frmCercaInTuttoArchivio.h"
#include "editor/frm_AggiuntaManualeRecordLettura.h"
#include "editor/frm_AnalisiLetture.h"
#include "editor/frm_ricerca_lavorazioni.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "editor/search/Ricerca_Lavorazioni.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"
#include "support/StampaQt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Searches readings across work orders, adds readings by hand, and drives the windows built on
// both. ricerca::Cerca turns filters into rows and an outcome text; manuale::DatoMancante gives
// the message for a missing or invalid value, and manuale::Aggiungi stores the reading. The window
// tests fill the widgets and call the handlers directly. SetUp leaves work order 400 and clients 7
// and 8 in the main database, and the tests add their readings to the site database. User,
// installation and current work order travel through main_prg globals, set before the call or
// window that uses them.
class Ricerche : public zt::EditorTest {
protected:
    using EditorTest::colonna;
    void SetUp() override
    {
        EditorTest::SetUp();
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_progressivo, lavorazione_nome, "
                       "lavorazione_sede_id, lavorazione_data_in) values (400, 40, 'LAV 40', 1, '20250301')");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (7, 'ACQUE DEL SERIO'), (8, 'ALTRO')");
    }
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "delete from utilizzatori_logs");
        // These globals outlive the fixture: left as they are, user 5 or the client list 8 would
        // carry over into later tests.
        main_prg::IdUtilizzatore = 0;
        main_prg::EntiUtilizzatore.clear();
        EditorTest::TearDown();
    }
    // Column 0 of a result row is the reading's id, so the cases can compare rows with the ids
    // that lettura() returned.
    static QStringList ids(const QVector<QStringList> &righe, int c = 0)
    {
        QStringList l;
        for (const QStringList &r : righe)
            l << r[c];
        return l;
    }
};

TEST_F(Ricerche, FiltriInteriOFinaliENessunFiltro)
{
    // a and b share the end of their pdr (45678) and of their user code (555), and both names
    // contain ROSSI, so a partial filter finds two rows and a whole one at most one.
    const QString a = QString::number(lettura({{"pdr", 12345678},
                                               {"codice_utente", 555},
                                               {"utente", "MARIO ROSSI"},
                                               {"matricola", "AB00123"},
                                               {"progressivo", 40}}));
    const QString b = QString::number(lettura({{"pdr", 99945678},
                                               {"codice_utente", 1555},
                                               {"utente", "ROSSINI ANNA"},
                                               {"matricola", "X9"},
                                               {"progressivo", 41}}));
    lettura({{"pdr", 11111111}, {"codice_ente", 8}, {"utente", "BIANCHI"}, {"progressivo", 42}});
    using ricerca::Filtro;
    struct Caso {
        // The flag asks for the whole value. Without it numbers match at their end, 45678 finding
        // 12345678, while ROSSI is found at either end of a name; % stands for itself and finds
        // nothing. b, inserted later and in a higher-numbered work order, is listed before a.
        Filtro pdr, codice, utente, matricola;
        QString ente;
        QStringList attesi;
    } casi[] = {
        {{"45678", false}, {}, {}, {}, {}, {b, a}}, {{"45678", true}, {}, {}, {}, {}, {}},
        {{"12345678", true}, {}, {}, {}, {}, {a}},  {{}, {"555", false}, {}, {}, {}, {b, a}},
        {{}, {"555", true}, {}, {}, {}, {a}},       {{}, {}, {"ROSSI", false}, {}, {}, {b, a}},
        {{}, {}, {"ROSSI", true}, {}, {}, {}},      {{}, {}, {"%", false}, {}, {}, {}},
        {{}, {}, {}, {"00123", false}, {}, {a}},    {{}, {}, {}, {"123", true}, {}, {}},
        {{"abc", false}, {}, {}, {}, {}, {}},       {{"1111", false}, {}, {}, {}, "7", {}},
    };
    for (const Caso &k : casi) {
        ricerca::Richiesta r;
        r.ente = k.ente;
        r.pdr = k.pdr;
        r.codiceUtente = k.codice;
        r.utente = k.utente;
        r.matricola = k.matricola;
        QVector<QStringList> righe;
        const esiti::Esito e = ricerca::Cerca(r, righe);
        EXPECT_EQ(ids(righe), k.attesi) << k.pdr.testo.toStdString() << k.utente.testo.toStdString();
        if (k.attesi.isEmpty()) {
            EXPECT_EQ(e.testo, "Attenzione, nessuna utenza soddisfa i criteri di ricerca impostati");
        }
    }
    QVector<QStringList> righe;
    ricerca::Richiesta r;
    // A client alone does not count as a filter; the search runs only once the pdr is added.
    r.ente = "7";
    EXPECT_EQ(ricerca::Cerca(r, righe).testo, "Attenzione, impostare almento un filtro");
    r.pdr = {"12345678", true};
    ASSERT_TRUE(ricerca::Cerca(r, righe).ok);
    EXPECT_EQ(righe[0][2], "20250301"); // the work order's start
    EXPECT_EQ(righe[0][5], "");         // no pdp column without pdp codes
}

TEST_F(Ricerche, CentoRigheSiCentounoNoEFinestra)
{
    for (int i = 0; i < 100; ++i)
        lettura({{"pdr", 4242}, {"sequenza", i + 1}});
    ricerca::Richiesta r;
    r.pdr = {"4242", true};
    QVector<QStringList> righe;
    EXPECT_TRUE(ricerca::Cerca(r, righe).ok);
    EXPECT_EQ(righe.size(), 100);
    // One hundred rows are still returned; the 101st turns the search into a refusal, and the rows
    // left in righe by the previous call are cleared.
    lettura({{"pdr", 4242}, {"sequenza", 101}});
    EXPECT_EQ(ricerca::Cerca(r, righe).testo,
              "Attenzione, il filtro selezionato restituisce più di 100 record, sistemare i criteri di ricerca");
    EXPECT_TRUE(righe.isEmpty());

    // The user's client list limits the clients offered; a double click opens the reading.
    main_prg::EntiUtilizzatore = "8";
    {
        frm_ricerca_lavorazioni w;
        w.Form_Load();
        // The list holds a first entry and client 8; client 7 is in the table but is not offered.
        EXPECT_EQ(w.cEnti->count(), 2);
        EXPECT_EQ(w.cEnti->itemText(1), "ALTRO - 8");
        EXPECT_FALSE(w.Text5->isEnabled());
        w.btApplica_Click();
        EXPECT_TRUE(port.saw("", "impostare almento un filtro"));
        w.Text1->setText("4242");
        w.cPDR->setChecked(true);
        w.btApplica_Click();
        // Rows() counts the heading, so 1 means an empty grid.
        EXPECT_EQ(w.Griglia->Rows(), 1);
        w.cEnti->setCurrentIndex(0);
        lettura({{"pdr", 5151}});
        w.Text1->setText("5151");
        w.btApplica_Click();
        ASSERT_EQ(w.Griglia->Rows(), 2);
        EXPECT_EQ(w.Label2->text(), "Elaborazione completata");
        // Takes the place of the editor: the id must already be set when the modal window opens.
        port.onModal("frm_Edita_Lettura", [](QObject *) {
            EXPECT_FALSE(edita::IdLetturaDaAprire.isEmpty());
            return 0;
        });
        w.Griglia->setRow(1);
        w.Griglia_DblClick();
        EXPECT_EQ(edita::IdLetturaDaAprire, w.Griglia->TextMatrix(1, 0));
    }
    // The id was still set after the double click and is empty once the search window has gone out
    // of scope.
    EXPECT_TRUE(edita::IdLetturaDaAprire.isEmpty());
}

// The check after the commit that cannot be made: the reading is stored and told as stored, its
// values leave the boxes, and a second press stores nothing more.
TEST_F(Ricerche, RecordManualeSalvatoENonVerificatoNonSiSalvaDueVolte)
{
    exec(siteDb(), "delete from letture");
    // The work order needs a reading to start with: without one Aggiungi refuses, as
    // RecordManualePerInstallazione shows.
    lettura({{"sequenza", 3}, {"pdr", 9}, {"indice_file", 12}});
    main_prg::Azienda = "BRUV";
    main_prg::IdLavorazioneCorrente = "400";
    main_prg::LavorazioneCorrente = "40";
    main_prg::AppaltoCorrente = "3";
    frm_AggiuntaManualeRecordLettura w;
    w.TimerApertura_Timer();
    // A successful save empties the boxes, so they are filled again before each save that is meant
    // to store something.
    const auto compila = [&w](const QString &matricola) {
        w.cUtenza->setCurrentIndex(0);
        w.cMisura->setCurrentIndex(0);
        w.tIndirizzo->setText("VIA PO");
        w.tMatricola->setText(matricola);
        w.OA->setChecked(true);
    };
    // Where the check stands among the statements of a save like the others (the first makes its lock
    // table).
    compila("Z0");
    w.btSalva_Click();
    qint64 verifica = 0;
    {
        // The observer lists the statements run while it exists. The position of the check, kept
        // in verifica, is then used to make the same statement fail in the next save.
        MySql::prova::Osservatore o;
        compila("Z1");
        w.btSalva_Click();
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.startsWith("select count(*) as n from letture where id="))
                verifica = i.numero;
    }
    ASSERT_GT(verifica, 0);
    compila("Z2");
    // Earlier saves left their messages on the port; clearing it keeps the checks below to this
    // save.
    port.clear();
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(verifica);
        w.btSalva_Click();
        // The position was learnt from another save, so this confirms that the refused statement
        // was the check and not one that comes before the commit.
        EXPECT_TRUE(o.Rifiutata().testo.startsWith("select count(*) as n from letture where id="));
    }
    main_prg::DiErroreInSospeso();
    EXPECT_TRUE(port.saw("!", "La nuova utenza è stata salvata e non va salvata di nuovo"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Errore ne salvare la nuova utenza"));
    EXPECT_FALSE(port.saw("#", "Prego ripetere"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where matricola='Z2'"), "1");
    EXPECT_TRUE(w.tMatricola->text().isEmpty());
    EXPECT_TRUE(w.tIndirizzo->text().isEmpty());
    // The boxes are empty by now, so this press has no data to store and the count stays at 1.
    w.btSalva_Click();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where matricola='Z2'"), "1");
}

TEST_F(Ricerche, RecordManualePerInstallazione)
{
    exec(siteDb(), "delete from letture");
    manuale::Dati d;
    d.lavorazioneId = "400";
    d.progressivo = "40";
    d.appaltoId = "3";
    d.matricola = "MA'T1";
    d.fornitura = "G";
    d.azienda = "VOLGRA_2";
    // A work order without readings has no file to take the new one.
    EXPECT_EQ(manuale::Aggiungi(d).testo,
              "Errore ne salvare la nuova utenza. Controllare i dati ed eventualemtne contattare l'assistenza.");
    // The next numbers follow the highest ones present: sequenza 7 gives 8 and pdr 300 gives 301,
    // while indice_file 12 is carried over unchanged.
    lettura({{"sequenza", 7}, {"pdr", 300}, {"indice_file", 12}});
    lettura({{"sequenza", 3}, {"pdr", 9}, {"indice_file", 12}});
    d.utente = " NUOVO ";
    d.ubicazione = " cantina";
    ASSERT_TRUE(manuale::Aggiungi(d).ok);
    const QString nuovo = scalar(siteDb(), "select max(id) from letture");
    // The apostrophe in matricola is removed and utente is trimmed, while ubicazione keeps its
    // leading space.
    EXPECT_EQ(
        scalar(siteDb(), "select concat_ws('|', sequenza, pdr, codice_utente, extra, stato, utente, fornitura, "
                         "matricola, cifre, indice_file, ubicazione, periodicita, progmis) from letture where id=" +
                             nuovo),
        "8|301|301|-|NUL|NUOVO|G|MAT1|?|12| cantina|M|1");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
    // Typed coordinates are a place on the earth or refused before anything is stored.
    struct Posizione {
        // The limits themselves, -90 and 180, are accepted, and so are both comma and point. 1e400
        // is beyond the range of a double and is refused just as a word is. Two blanks pass, so
        // the position is optional.
        const char *lat, *lon, *testo; // testo nullptr: accepted
    } posizioni[] = {
        {"45,07", "7.68", nullptr},
        {"", "", nullptr},
        {"-90", "180", nullptr},
        {"90.5", "7", "La latitudine immessa non è una coordinata valida"},
        {"45", "-180.01", "La longitudine immessa non è una coordinata valida"},
        {"1e400", "7", "La latitudine immessa"},
        {"45", "sette", "La longitudine immessa"},
    };
    for (const Posizione &p : posizioni) {
        SCOPED_TRACE(std::string(p.lat) + " " + p.lon);
        manuale::Dati x = d;
        x.latitudine = p.lat;
        x.longitudine = p.lon;
        const QString m = manuale::DatoMancante(x);
        EXPECT_EQ(m.isEmpty(), p.testo == nullptr) << m.toStdString();
        if (p.testo) {
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(p.testo))) << m.toStdString();
        }
    }

    d.azienda = "BRUV";
    main_prg::IdUtilizzatore = 5;
    struct Mancante {
        // Each row leaves out one value, so the message must name exactly that one; a single space
        // counts as missing for indirizzo and matricola.
        QString utenza, misura, indirizzo, matricola, fornitura, testo;
    } mancanti[] = {
        {{},
         "M3",
         "VIA",
         "M",
         "A",
         "Prego selezionare un tipo di utenza per questo nuovo contatore dal menù a tendina"},
        {"Aria", {}, "VIA", "M", "A", "Prego scegliere l'unità di misura dal menù a tendina"},
        {"Aria", "M3", " ", "M", "A", "Prego specificare l'indirizzo di questo nuovo contatore"},
        {"Aria", "M3", "VIA", " ", "A", "Prego specificare la matricola di questo nuovo contatore"},
        {"Aria", "M3", "VIA", "M", {}, "Prego specificare la fornitura"},
    };
    for (const Mancante &m : mancanti) {
        manuale::Dati x = d;
        x.utenza = m.utenza;
        x.misura = m.misura;
        x.indirizzo = m.indirizzo;
        x.matricola = m.matricola;
        x.fornitura = m.fornitura;
        EXPECT_EQ(manuale::DatoMancante(x), m.testo);
    }
    d.utenza = "Aria";
    d.misura = "SM3";
    d.indirizzo = "VIA PO";
    ASSERT_TRUE(manuale::Aggiungi(d).ok);
    // On this installation the new pdr equals sequenza, 9, instead of following 301. extra takes
    // the unit, utente takes the value of utenza, and fornitura G is stored as I.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', sequenza, pdr, extra, utente, localita, comune, provincia, "
                               "fornitura) from letture order by id desc limit 1"),
              "9|9|SM3|Aria|TOLBRASCA|TORINO|TO|I");
    EXPECT_EQ(scalar(mainDb(), "select log from utilizzatori_logs")
                  .contains("Aggiunta manuale record lettura per la lav. 40"),
              true);

    // The window keeps itself open for the next meter on that installation.
    main_prg::Azienda = "BRUV";
    main_prg::IdLavorazioneCorrente = "400";
    main_prg::LavorazioneCorrente = "40";
    main_prg::AppaltoCorrente = "3";
    frm_AggiuntaManualeRecordLettura w;
    // Runs the opening step directly instead of waiting for its timer.
    w.TimerApertura_Timer();
    EXPECT_TRUE(w.tUtente->isHidden());
    // Nothing has been chosen yet, so the check on the type of user stops the save first.
    w.btSalva_Click();
    EXPECT_TRUE(port.saw("#", "Prego selezionare un tipo di utenza"));
    w.cUtenza->setCurrentIndex(0);
    w.cMisura->setCurrentIndex(0);
    w.tIndirizzo->setText("VIA PO");
    w.tMatricola->setText("Z1");
    w.OA->setChecked(true);
    w.btSalva_Click();
    EXPECT_EQ(scalar(siteDb(), "select matricola from letture order by id desc limit 1"), "Z1");
    EXPECT_TRUE(w.tMatricola->text().isEmpty());
    // Cleared along with the text boxes, so the type has to be chosen again for each new meter.
    EXPECT_EQ(w.cUtenza->currentIndex(), -1);
}

TEST_F(Ricerche, SchermateDellaConsole)
{
    const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    // This test only makes pictures and asserts nothing, so it is skipped unless a folder is
    // given.
    if (cartella.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    // The name serves the first search and code 777 the second, so the same six readings supply
    // both windows.
    for (int i = 0; i < 6; ++i)
        lettura(
            {{"pdr", 4242 + i}, {"sequenza", i + 1}, {"utente", QString("ROSSI %1").arg(i)}, {"codice_utente", 777}});
    frm_ricerca_lavorazioni r;
    r.show();
    r.Text3->setText("ROSSI");
    r.btApplica_Click();
    r.grab().save(cartella + "/ricerca_lavorazioni.png");
    frmCercaInTuttoArchivio a;
    a.show();
    a.cEnti->setCurrentIndex(a.cEnti->findText("ACQUE DEL SERIO (7)"));
    a.tCodiceUtente->setText("777");
    a.btCerca_Click();
    a.Griglia->setRow(1);
    a.Griglia_DblClick();
    a.grab().save(cartella + "/cerca_in_tutto_archivio.png");
    main_prg::Azienda = "VOLGRA_2";
    frm_AggiuntaManualeRecordLettura m;
    m.show();
    m.TimerApertura_Timer();
    m.grab().save(cartella + "/aggiunta_manuale.png");
    frm_AnalisiLetture c;
    c.show();
    // The tab splits the text into two cells of the new row.
    c.griglia->AddItem("Lavorazione Sorgente\t40");
    c.griglia->AddItem("Lavorazione Destinazione\t41");
    c.griglia->AddItem("OK PDR\t4242");
    c.grab().save(cartella + "/analisi_letture.png");
}

} // namespace
