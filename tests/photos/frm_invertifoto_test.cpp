// The photo swap window on the test database and a loopback stub: both sides searched and shown
// with their photos, the swap through the page (flags swapped, sides shown again) and through the
// REST call, and the refusals.

#include "photos/gui/TesseraFoto.h"
#include "photos/maintenance/frm_InvertiFotoTraUtenti.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Runs the photo swap window against two seeded readings and a loopback HTTP server, then checks
// the messages raised and the flag columns left in the database. A test opens the window with
// apri(), fills sides A and B with cerca(), starts a swap and compares what visto() and flag()
// report. The window depends on main_prg globals for its lot, token and server address, so SetUp
// assigns them before any window exists. Tests change ftp_host between clicks to get a different
// answer, and set TokenApi to move from the page to the REST call.
class InvertiFinestra : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        // Columns are added only when absent, so SetUp can repeat this before each test on a table
        // that already has them.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned default 0");
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        // A leftover row with the same PDR or sequenza would make the searches and the single
        // value read by flag() ambiguous.
        exec(siteDb(), "delete from letture");
        // The first three flags are complementary, 110 for sequenza 11 and 001 for 12, so a full
        // swap changes every one of them and a partial swap shows. Flag 4 is set on the first
        // reading only, which tells the page view (photos 1 to 3) from the REST view.
        exec(siteDb(), "insert into letture (id, lavorazione_id, progressivo, sequenza, pdr, codice_utente, utente, "
                       "indirizzo, localita, matricola, lettura, flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_4) "
                       "values (501, 9, 9, 11, 1400, 71, 'ROSSI', 'VIA ROMA 1', 'CENTRO', 'M11', '123', 1, 1, 0, 1),"
                       "(502, 9, 9, 12, 1500, 72, 'BIANCHI', 'VIA PO 2', 'BORGO', 'M12', '', 0, 0, 1, 0)");
        Fuzioni::TabellaSedi[1].sede_nome = "Nord";
        main_prg::Sede_id = "1";
        main_prg::Azienda = "ALTRA";
        main_prg::LavorazioneCorrente = "9";
        main_prg::IdLavorazioneCorrente = "9";
        main_prg::NomeLavorazioneCorrente = "Lav marzo";
        main_prg::TokenApi.clear();
        // The path selects the server's behaviour: /ok here, while single tests switch to /ko or
        // /status.
        main_prg::ftp_host = server.url("/ok");
    }
    void TearDown() override
    {
        // These globals outlive the fixture, while the server goes away with it; clearing them
        // keeps its address and the token from later tests.
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::TokenApi.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The caller owns the window. Held in a local of the test body, it is destroyed before
    // TearDown runs.
    std::unique_ptr<frm_InvertiFotoTraUtenti> apri()
    {
        auto w = std::make_unique<frm_InvertiFotoTraUtenti>();
        w->show();
        return w;
    }
    // Goes through the text box and the button as a user would, so the refusals run too. click()
    // does nothing on a disabled button, so this has no effect while btCerca is locked.
    static void cerca(frm_InvertiFotoTraUtenti::Lato &l, const QString &pdr)
    {
        l.tPdr->setText(pdr);
        l.btCerca->click();
    }
    // One character per photo button, in btFoto order: photos 1 and 2 available out of four gives
    // "1100".
    static QString abilitati(const frm_InvertiFotoTraUtenti::Lato &l)
    {
        QString s;
        for (QPushButton *b : l.btFoto)
            s += b->isEnabled() ? '1' : '0';
        return s;
    }
    // Reads flags 1 to 3 as one string, "110" for sequenza 11 as seeded. Flag 4 is left out, so
    // checks made through this say nothing about it.
    QString flag(int seq)
    {
        return scalar(siteDb(), QString("select concat(flag_foto_1, flag_foto_2, flag_foto_3) from letture where "
                                        "sequenza=%1")
                                    .arg(seq));
    }
    // Entries read kind|title|text, where kind is "!" or "#" for the refusals and errors and empty
    // for the successes.
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    zt::LocalServer server{zt::testDataPath("photos/inverti_stub.py")};
};

TEST_F(InvertiFinestra, CercaEScambiaConLaPagina)
{
    auto w = apri();
    EXPECT_EQ(w->lTitoloForm->text(), "INVERTI FOTO TRA UTENTI Lav 9");
    cerca(w->A, "1400");
    cerca(w->B, "1500");
    EXPECT_EQ(visto(), QStringList());
    // Values sit in column 1: row 2 is the user's name and row 8 the letture id, which is empty
    // again after a restart.
    EXPECT_EQ(w->A.Griglia->TextMatrix(2, 1), "ROSSI");
    EXPECT_EQ(w->A.Griglia->TextMatrix(8, 1), "501");
    EXPECT_EQ(abilitati(w->A), "1100"); // the page shows photos 1 to 3 only
    EXPECT_EQ(abilitati(w->B), "0010");
    EXPECT_TRUE(w->A.WebFoto[0]->HaImmagine());
    EXPECT_TRUE(w->A.WebFoto[1]->HaImmagine());
    // With photos 1 and 2 loaded the stack rests on index 1, so the move to index 0 below can only
    // come from btFoto_Click.
    EXPECT_EQ(w->A.pilaFoto->currentIndex(), 1);
    w->btFoto_Click("A", 0);
    EXPECT_EQ(w->A.pilaFoto->currentIndex(), 0);
    zt::salvaSchermata(w.get(), "frm_InvertiFotoTraUtenti");

    w->btInverti->click();
    EXPECT_EQ(visto(), QStringList{"|Inversione Foto|Processo Concluso con successo"});
    EXPECT_EQ(flag(11), "001");
    EXPECT_EQ(flag(12), "110");
    // Both sides are searched again with their PDRs and show the swapped photos.
    EXPECT_EQ(w->A.tPdr->text(), "1400");
    EXPECT_EQ(abilitati(w->A), "0010");
    EXPECT_EQ(abilitati(w->B), "1100");
    zt::salvaSchermata(w.get(), "frm_InvertiFotoTraUtenti_invertite");
}

TEST_F(InvertiFinestra, PaginaCheNonRispondeOk)
{
    auto w = apri();
    cerca(w->A, "1400");
    cerca(w->B, "1500");
    // Changed after the searches, so the photos load normally and only the swap meets the failing
    // answer.
    main_prg::ftp_host = server.url("/ko");
    w->btInverti->click();
    EXPECT_EQ(visto(), QStringList{"#|Inversione Foto Errore|Problema durante l'inversione delle foto. Avvisare subito "
                                   "l'assistenza"});
    // On the page path the flags are exchanged only after a good answer; here both readings must
    // keep their seeded values.
    EXPECT_EQ(flag(11), "110");
    EXPECT_EQ(flag(12), "001");
}

TEST_F(InvertiFinestra, RifiutiDiRicercaEScambio)
{
    auto w = apri();
    // An empty PDR raises two messages, "PDR Errato" and then "Dato Mancante", while "14x" raises
    // only the first. That is why six messages are expected from five refused actions.
    cerca(w->A, "");
    cerca(w->A, "14x");
    cerca(w->A, "999");
    w->btInverti->click(); // nothing searched yet
    cerca(w->A, "1400");
    cerca(w->B, "1400");
    w->btInverti->click(); // the same reading on both sides
    // Comparing the whole list in order also proves that the two successful searches for 1400 said
    // nothing.
    EXPECT_EQ(visto(),
              QStringList({"!|PDR Errato|Prego specificare un PDR valido",
                           "!|Dato Mancante|Non hai specificato il PDR da cercare",
                           "!|PDR Errato|Prego specificare un PDR valido",
                           "!|PDR Non trovato|Il PDR specificato non esiste nella lavorazione Lav marzo\r\nPrego "
                           "controllare",
                           "!|Selezione Mancante|Prego cercare entrambe le utenze prima di invertire le foto",
                           "!|Selezione Errata|Le utenze A e B sono la stessa lettura: non c'è nulla da invertire"}));
    EXPECT_EQ(flag(11), "110");
    w->btRicomincia->click();
    EXPECT_TRUE(w->A.tPdr->text().isEmpty());
    EXPECT_TRUE(w->A.Griglia->TextMatrix(8, 1).isEmpty());
    EXPECT_EQ(abilitati(w->A), "0000");
}

TEST_F(InvertiFinestra, ScambioRestConIlToken)
{
    // Set before the searches, because the token also decides where the photos come from, not just
    // how they are swapped.
    main_prg::TokenApi = "tok-9";
    auto w = apri();
    cerca(w->A, "1400");
    cerca(w->B, "1500");
    EXPECT_EQ(abilitati(w->A), "1101"); // the REST photos include photo 4
    EXPECT_TRUE(w->A.WebFoto[3]->HaImmagine());
    w->btInverti->click();
    // The first swap ran against /ok. This one must fail at phase 1, and only the start of its
    // message is compared.
    main_prg::ftp_host = server.url("/status");
    w->btInverti->click();
    const QStringList v = visto();
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0], "|Inversione Foto|Operazione conclusa con successo!");
    EXPECT_TRUE(v[1].startsWith("#|Errore inverti foto|Errore alla fase [ 1 ] [ ")) << v[1].toStdString();
    // The program changes no flag on this path.
    EXPECT_EQ(flag(11), "110");
    EXPECT_EQ(flag(12), "001");
}

TEST_F(InvertiFinestra, ScambioNellaTabellaFoto)
{
    exec(siteDb(), "delete from foto");
    // The id_foto values match the seeded flags: 1 and 2 for sequenza 11, 3 for sequenza 12. Two
    // photos against one make the direction of the exchange visible.
    exec(siteDb(),
         "insert into foto (lavorazione_id, progressivo, sequenza, id_foto, Foto) values (9, 9, 11, 1, 'a1'), "
         "(9, 9, 11, 2, 'a2'), (9, 9, 12, 3, 'b3')");
    auto w = apri();
    w->Inverti_su_BLOB(); // nothing searched
    cerca(w->A, "1400");
    cerca(w->B, "1500");
    w->Inverti_su_BLOB();
    EXPECT_EQ(visto(), QStringList({"!|Processo interrotto|Non sono presenti i dati completi delle due utenze. "
                                    "Impossibile continuare",
                                    "|Processo Concluso|Le foto sono state regolarmente invertite. Devi attendere "
                                    "almeno 2 minuti prima di vederle in ZUX 4.\r\nATTENZIONE! Ricordati di invertire "
                                    "manualmente i dati di lettura rilevati dal letturista"}));
    // Sequenza 12 held only b3 before. Ordering by id keeps the joined text stable.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(Foto order by id) from foto where sequenza=12"), "a1,a2");
    EXPECT_EQ(flag(11), "001");
    EXPECT_EQ(flag(12), "110");
    // Searches and swaps wait for "^ Ricomincia".
    EXPECT_FALSE(w->btInverti->isEnabled());
    EXPECT_FALSE(w->A.btCerca->isEnabled());
    EXPECT_TRUE(w->A.tPdr->text().isEmpty());
    EXPECT_TRUE(w->SequenzaA.isEmpty());
    zt::salvaSchermata(w.get(), "frm_InvertiFotoTraUtenti_tabella_foto");
    w->btRicomincia->click();
    EXPECT_TRUE(w->btInverti->isEnabled());
    EXPECT_TRUE(w->B.btCerca->isEnabled());
}

TEST_F(InvertiFinestra, RegistrataPerNome)
{
    // The window must be registered under this name for makeWindow to build it, and the cast
    // proves the object has the right class. The caller deletes it.
    QObject *o = ui::makeWindow("frm_InvertiFotoTraUtenti");
    ASSERT_NE(qobject_cast<frm_InvertiFotoTraUtenti *>(o), nullptr);
    delete o;
}

} // namespace
