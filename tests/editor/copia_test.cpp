// The copy of one work order's results into another's readings, on the test database.

#include "editor/Copia_Letture.h"
#include "editor/FixtureEditor.h"
#include "editor/frm_AnalisiLetture.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/MySql_Prova.h"
#include "support/LetturaInterrotta.h"
#include "support/RichiesteViste.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

namespace {

// The tests use work order 40 as the source and 41 as the destination, and match readings by
// supply point (pdr).
class Copia : public zt::EditorTest {
protected:
    using EditorTest::colonna;
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        // Some tests store here a function that refers to a grid local to the test. By now that
        // grid is destroyed, so the function must not stay for a later caller.
        Fuzioni::SorgenteListeMain = {};
        EditorTest::TearDown();
    }
    // Flattens the events to "text:value", so that one comparison checks their wording, their
    // values and their order.
    static QStringList righe(const copia::Esito &e)
    {
        QStringList l;
        for (const copia::Evento &ev : e.eventi)
            l << ev.testo + ":" + ev.valore;
        return l;
    }
};

TEST_F(Copia, RisultatiPerPdrEClienteFotoDopo)
{
    // Source 40, destination 41.
    lettura({{"progressivo", 40},
             {"sequenza", 3},
             {"pdr", 100},
             {"lettura", "555"},
             {"segn1", "01"},
             {"locazione_nuova", 7},
             {"flag_foto_2", 1},
             {"flag_foto_3", 1},
             {"utente", "ROSSI"},
             {"matricola", "M1"}});
    // The first by sequence wins: both destinations of supply point 100 must get 555 from sequence
    // 3, not 999.
    lettura({{"progressivo", 40}, {"sequenza", 4}, {"pdr", 100}, {"lettura", "999"}}); // second of the same pdr
    // Same supply point as a destination reading, but client 8 against 7. The match needs the
    // client too, so 200 is reported as not found.
    lettura({{"progressivo", 40}, {"sequenza", 5}, {"pdr", 200}, {"lettura", "222"}, {"codice_ente", 8}});
    lettura({{"progressivo", 40}, {"sequenza", 6}, {"pdr", 400}, {"lettura", "444"}});
    const qint64 a = lettura({{"progressivo", 41}, {"sequenza", 1}, {"pdr", 100}, {"stato", "NUL"}, {"lettura", ""}});
    const qint64 b = lettura({{"progressivo", 41}, {"sequenza", 2}, {"pdr", 200}, {"stato", "NUL"}, {"lettura", ""}});
    // Already shipped: the source has 444 for this supply point, but the reading must stay "1".
    const qint64 c = lettura({{"progressivo", 41}, {"sequenza", 3}, {"pdr", 400}, {"stato", "SPE"}, {"lettura", "1"}});
    // A second destination for supply point 100, in state ASS. The copy is not limited to readings
    // in NUL, and one source reading can serve more than one destination.
    const qint64 d = lettura({{"progressivo", 41}, {"sequenza", 4}, {"pdr", 100}, {"stato", "ASS"}, {"lettura", ""}});
    // Without a supply point the source's keyless reading is another customer's.
    lettura({{"progressivo", 40}, {"sequenza", 7}, {"pdr", 0}, {"lettura", "777"}});
    const qint64 z = lettura({{"progressivo", 41}, {"sequenza", 5}, {"pdr", 0}, {"stato", "NUL"}, {"lettura", ""}});
    QStringList chiamate;
    const copia::Esito e =
        copia::Vai("40", "41", "/tmp/foto/",
                   [&](const QString &p, const QString &s, const QString &n, const QString &cart, const QString &nome) {
                       chiamate << p + "|" + s + "|" + n + "|" + cart + nome;
                   });
    // The refusals come in destination order, while the copies are listed after them: sequence 1
    // was copied, yet its line follows those of sequences 2, 3 and 5.
    EXPECT_EQ(righe(e), (QStringList{"Lavorazione Sorgente:40", "Lavorazione Destinazione:41",
                                     "PDR non trovato in lav sorg:200", "Lettura in SPE non sovrascritta:400",
                                     "Lettura senza PDR non copiata:0", "OK PDR:100", "OK PDR:100"}));
    for (qint64 id : {a, d}) {
        EXPECT_EQ(colonna(id, "lettura"), "555");
        EXPECT_EQ(colonna(id, "stato"), "LET");
        EXPECT_EQ(colonna(id, "segn1"), "01");
        EXPECT_EQ(colonna(id, "locazione_nuova"), "7");
        EXPECT_EQ(colonna(id, "classe_nuova"), "0");
    }
    EXPECT_EQ(colonna(b, "stato"), "NUL");
    EXPECT_EQ(colonna(z, "stato"), "NUL");
    EXPECT_EQ(colonna(z, "lettura"), "");
    EXPECT_EQ(colonna(c, "lettura"), "1");
    // One call for each copied reading, even though the source has two photo flags set. Sequence 3
    // and the name ROSSI_M1 come from the source reading; the destination has the fixture's
    // default customer and meter.
    EXPECT_EQ(chiamate, (QStringList{"40|3|2|/tmp/foto/ROSSI_M1.jpg", "40|3|2|/tmp/foto/ROSSI_M1.jpg"}));

    const copia::Esito vuota = copia::Vai("40", "99", "/tmp/", {});
    EXPECT_EQ(vuota.avviso, "La lavorazione di destinazione non ha letture allo stato NUL");
}

// The destination's readings are copied into as they come: a read cut off after some of them were
// written leaves the destination as it was, as a read that failed at once does.
TEST_F(Copia, UnaLetturaInterrottaNonLasciaUnaCopiaAMeta)
{
    lettura({{"progressivo", 40}, {"sequenza", 1}, {"pdr", 100}, {"lettura", "555"}});
    // This reading comes first in the destination and could be copied, so it is the one a cut in
    // the middle of the read might leave changed.
    const qint64 a = lettura({{"progressivo", 41}, {"sequenza", 1}, {"pdr", 100}, {"stato", "NUL"}, {"lettura", ""}});
    // More destination readings than two blocks of the read, already shipped: listed, not copied into.
    exec(siteDb(), "insert into letture (progressivo, sequenza, pdr, codice_ente, stato, lettura) select 41, seq, "
                   "1000 + seq, 7, 'SPE', '1' from seq_2_to_2500");
    QStringList chiamate;
    const auto scarica = [&](const QString &, const QString &, const QString &, const QString &, const QString &nome) {
        chiamate << nome;
    };
    copia::Esito e;
    {
        // The read is cut only while this object lives, so the second copy after the block runs
        // whole. The check on Interrotte() makes sure the cut really happened.
        zt::LetturaInterrotta interrotta;
        e = copia::Vai("40", "41", "/tmp/", scarica);
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    EXPECT_EQ(e.avviso, "Lettura delle letture di destinazione interrotta: nessuna lettura copiata");
    ASSERT_EQ(e.eventi.size(), 2);
    // Only the two opening lines are left: refusals met before the cut are not listed either,
    // since they would describe part of the work order.
    EXPECT_EQ(righe(e), (QStringList{"Lavorazione Sorgente:40", "Lavorazione Destinazione:41"}));
    EXPECT_EQ(e.copiate, 0);
    // The photos wait for the copy as well: none is asked for when nothing is stored.
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(colonna(a, "stato"), "NUL");
    EXPECT_EQ(colonna(a, "lettura"), "");
    port.clear();
    // Read whole, the same copy goes through.
    e = copia::Vai("40", "41", "/tmp/", scarica);
    EXPECT_TRUE(e.avviso.isEmpty());
    EXPECT_EQ(e.copiate, 1);
    EXPECT_EQ(colonna(a, "lettura"), "555");
    // Two opening lines, 2499 shipped readings (sequences 2 to 2500) and one copy, 2502 in all.
    EXPECT_EQ(e.eventi.size(), 2 + 2499 + 1);
}

// A copy whose transaction did not begin writes nothing and lists no copy.
TEST_F(Copia, SenzaLaTransazioneNienteECopiato)
{
    lettura({{"progressivo", 40}, {"sequenza", 1}, {"pdr", 100}, {"lettura", "555"}});
    const qint64 a = lettura({{"progressivo", 41}, {"sequenza", 1}, {"pdr", 100}, {"stato", "NUL"}, {"lettura", ""}});
    copia::Esito e;
    port.tolerant = true;
    {
        MySql::prova::Osservatore o;
        // The first statement of the copy is the one that opens the transaction, as the check
        // below confirms. Without it the updates could not be undone together, so none may be
        // made.
        o.FallisciLa(1);
        e = copia::Vai("40", "41", "/tmp/", {});
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
    }
    port.tolerant = false;
    EXPECT_FALSE(e.fatta);
    EXPECT_EQ(e.copiate, 0);
    // Both the count and the events must be silent about copies: a user reads the events, and an
    // OK line would tell of a copy that is not in the table.
    EXPECT_FALSE(righe(e).contains("OK PDR:100")) << righe(e).join(" / ").toStdString();
    EXPECT_EQ(colonna(a, "stato"), "NUL");
    EXPECT_EQ(colonna(a, "lettura"), "");
}

TEST_F(Copia, FinestraChiedeCartellaEConferma)
{
    lettura({{"progressivo", 40}, {"pdr", 100}, {"lettura", "555"}});
    const qint64 a = lettura({{"progressivo", 41}, {"pdr", 100}, {"stato", "NUL"}, {"lettura", ""}});
    // Stands in for the work order list of the main window, from which the copy window takes
    // source and destination.
    platform::FlexGrid lav;
    lav.FormatString("lav");
    lav.setColKey(0, "lav");
    Fuzioni::SorgenteListeMain = [&] {
        Fuzioni::ListeMain m;
        m.Griglia_Lav = &lav;
        return m;
    };
    frm_AnalisiLetture w;
    // The list is still empty at this point, so the window has nothing to copy and says so.
    w.Timer1_Timer();
    EXPECT_TRUE(port.saw("#", "Non hai scelto lavorazione sorgente e destinazione"));
    lav.AddItem("41");
    lav.AddItem("40");
    // Multiple selection must be on before the rows are chosen, or the second choice would replace
    // the first. setRow counts the heading and selectRow does not, so the two calls pick 41 and
    // then 40.
    lav.setSelectionMode(QAbstractItemView::MultiSelection);
    lav.setRow(1);
    lav.selectRow(1);
    // 41 comes first in the list, yet the copy below goes from 40 to 41: the first selected row is
    // not taken as the source.
    ASSERT_EQ(Fuzioni::ValoriSelezionati(&lav, "lav"), (QStringList{"41", "40"}));
    // With this on, the window asks for a photo folder, and a cancelled choice ends the copy. It
    // is a global, so it is put back at the end of the test.
    main_prg::Foto_su_Blob = true;
    port.cancel();
    w.Command1_Click();
    EXPECT_TRUE(port.saw("#", "Errore percorso foto"));
    // Answers are used in the order of the questions: first the folder, then the confirmation. A
    // "no" to the second leaves the destination in NUL.
    port.answerFile("/tmp").answerNo();
    w.Command1_Click();
    EXPECT_EQ(colonna(a, "stato"), "NUL");
    port.answerFile("/tmp").answerYes();
    w.Command1_Click();
    EXPECT_EQ(colonna(a, "lettura"), "555");
    // Row 0 is the heading and rows 1 and 2 name the two work orders, so the first copied reading
    // is in row 3.
    EXPECT_EQ(w.griglia->TextMatrix(3, 0), "OK PDR");
    EXPECT_TRUE(port.saw("", "Fatto. Controlla la griglia eventi"));
    // A copy whose update is refused is not told as done: its events say it, and its box.
    exec(siteDb(), QString("update letture set stato='NUL', lettura='' where id=%1").arg(a));
    {
        // The trigger refuses updates of letture while this object lives. The row is put back to
        // NUL just before it, since that update would be refused as well.
        zt::TriggerDiProva rifiuta(siteDb(), "rifiuta_copia", zt::TriggerDiProva::Rifiuta("update", "letture"));
        port.clear();
        port.answerFile("/tmp").answerYes();
        w.Command1_Click();
    }
    EXPECT_FALSE(port.saw("", "Fatto. Controlla la griglia eventi")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Nessuna lettura è stata copiata")) << port.dump().toStdString();
    // The line that would have said OK now reports the error, in the same row of the grid.
    EXPECT_EQ(w.griglia->TextMatrix(3, 0), "ERRORE sul PDR");
    EXPECT_EQ(colonna(a, "stato"), "NUL");
    main_prg::Foto_su_Blob = false;
}

// Without a source and a destination chosen in the main window the window is not opened at all.
TEST_F(Copia, SenzaSorgenteEDestinazioneLaFinestraNonSiApre)
{
    platform::FlexGrid lav;
    lav.FormatString("lav");
    lav.setColKey(0, "lav");
    for (const char *n : {"41", "40", "39"})
        lav.AddItem(n);
    lav.setSelectionMode(QAbstractItemView::MultiSelection);
    Fuzioni::SorgenteListeMain = [&] {
        Fuzioni::ListeMain m;
        m.Griglia_Lav = &lav;
        return m;
    };
    // Exactly two chosen rows open the window: none, one or three are all refused with the same
    // message. Rows count from 0, without the heading.
    const struct {
        QList<int> righe;
        bool aperta;
    } casi[] = {{{}, false}, {{0}, false}, {{0, 1}, true}, {{0, 1, 2}, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.righe.size());
        // In multiple selection the rows add up, so without this the rows of one case would be
        // carried into the next.
        lav.clearSelection();
        for (int r : c.righe)
            lav.selectRow(r);
        // The messages of the case before must go, or its refusal would be found again in a case
        // where the window opens.
        port.clear();
        EXPECT_EQ(zt::SiApre(port, "frm_AnalisiLetture"), c.aperta);
        EXPECT_EQ(port.saw("#", "Non hai scelto lavorazione sorgente e destinazione. Provvedi"), !c.aperta)
            << port.dump().toStdString();
    }
}

} // namespace
