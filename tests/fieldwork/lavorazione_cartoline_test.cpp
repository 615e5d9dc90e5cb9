// The reply-card work order on the test databases: the readings shipped closed with the client's
// reply-card note come back free and cleared, the source's files that hold them are repeated, and a
// refusal, a client without the note, nothing to take or a failure midway leaves nothing.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Lavorazione_Cartoline.h"

#include <QDate>

namespace {

// Runs the whole reply-card procedure with a scripted operator and judges it by the rows it
// leaves, the messages shown and the console callbacks the fixture counts. SetUp lays out six
// readings of work order 40, of which 1 and 2 qualify; richiesta() gives a request that is
// accepted, and the table of refusals changes one thing at a time in it, in the data or in the
// answer. nienteFatto() compares against the row counts SetUp leaves, so a row added there changes
// its numbers too. The hook PrimaDellaFase is global and must be cleared after a case that sets
// it.
class Cartoline : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        // Two notes, C and D, carry the flag for client 7 in branch 1, and C comes first. X is
        // unflagged, Z belongs to branch 2 and Y to client 8, so none of these may be picked.
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, codice, flag_cartolina) values (7, 1, 'X', 0), "
                       "(7, 2, 'Z', 1), (8, 1, 'Y', 1), (7, 1, 'C', 1), (7, 1, 'D', 1)");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                       "caricofile_righe_intestazione, caricofile_ente_id, caricofile_appalto_id) values (91, 40, "
                       "'SECONDO.TXT', 'riga dell''ente', 7, 3), (92, 40, 'TERZO.TXT', '', 7, 3), (93, 39, "
                       "'ALTRA.TXT', '', 7, 3)");
        lettura(1, "stato='SPE', segn1='C', nota='N', latitudine='45', data_fine='01/07/2024', sequenza=5, "
                   "utente_nuovo='B', flag_foto_4=1, numero_satelliti=7");
        lettura(2, "stato='SPE', segn1='C', indice_file=91");
        // The note counts in segn1 alone: here it stands in segn2 and the reading stays behind.
        lettura(3, "stato='SPE', segn1='', segn2='C'");
        lettura(4, "stato='LET', segn1='C'");
        lettura(5, "stato='SPE', segn1='R', indice_file=92");
        // Shipped and flagged, yet not taken: the run works with one note code, C, not with every
        // flagged one.
        lettura(6, "stato='SPE', segn1='D'");
    }
    void TearDown() override
    {
        derivate::PrimaDellaFase = nullptr;
        zt::DerivateDbTest::TearDown();
    }
    static cartoline_lavorazione::Richiesta richiesta()
    {
        cartoline_lavorazione::Richiesta r;
        r.azienda = "MULVO";
        r.enteId = 7;
        r.appaltoId = 7;
        r.sede = 1;
        r.numero = Sorgente;
        r.id = IdSorgente;
        return r;
    }
    void nienteFatto()
    {
        EXPECT_EQ(lavorazioni(), "1");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "4");
        EXPECT_EQ(valore(false, "select count(*) from letture"), "6");
        EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
    }
};

TEST_F(Cartoline, TheReplyCardReadingsComeBackFreeWithTheirFiles)
{
    port.answerYes();
    cartoline_lavorazione::CREA_LAVORAZIONE(richiesta());
    EXPECT_EQ(port.pendingAnswers(), 0);
    EXPECT_FALSE(port.saw("", "")) << "no message on success: " << port.dump().toStdString();
    // concat_ws skips NULL, so the brackets tell an empty date from a missing one: '' gives [],
    // while NULL would drop the whole item.
    EXPECT_EQ(valore(true, "select concat_ws('|', lavorazione_sede_id, lavorazione_nome, ente, enti, "
                           "concat('[', lavorazione_data_in, ']'), NULLE) from lavorazione where "
                           "lavorazione_progressivo=41"),
              "1|Cartoline della lavorazione 40|7|7|[]|2");
    EXPECT_EQ(collegamento(), "0") << "the source is not linked";
    EXPECT_EQ(pdr(41), (QStringList{"1", "2"}));
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    // Each reading must reach its own repeated file: 1 came from GIRO.TXT and 2 from SECONDO.TXT.
    // Name, header and client ids follow the source file, and the date becomes today's.
    EXPECT_EQ(valore(false,
                     "select group_concat(concat_ws('|', f.caricofile_nome, f.caricofile_data, "
                     "f.caricofile_righe_intestazione, f.caricofile_ente_id, f.caricofile_appalto_id, "
                     "f.caricofile_numero_letture_stimate, l.pdr) order by l.pdr separator ' / ') from letture l "
                     "join caricofile f on f.caricofile_id = l.indice_file where l.progressivo=41"),
              "GIRO.TXT|" + oggi + "|INTESTAZIONE|0|0|0|1 / SECONDO.TXT|" + oggi + "|riga dell'ente|7|3|0|2");
    EXPECT_EQ(valore(false, "select count(*) from caricofile where caricofile_progressivo=41"), "2")
        << "a file none of whose readings is taken is not repeated";
    // Reading 1 started with note C, coordinates, an end date and 7 satellites; these are emptied
    // or set to 0, while sequence 5, the new user B and flag_foto_4 go along.
    EXPECT_EQ(valore(false, "select concat_ws('|', stato, segn1, nota, lettura, data_lettura, latitudine, data_fine, "
                            "numero_satelliti, carico, numero_invio, sequenza, utente_nuovo, flag_foto_4, censimenti, "
                            "utente) from letture where progressivo=41 and pdr=1")
                  .toStdString(),
              "NUL|||||||0|0|0|5|B|1|11|UTENTE 1");
    EXPECT_EQ(valore(false, "select concat_ws('|', stato, segn1, nota, indice_file) from letture where progressivo=40 "
                            "and pdr=1"),
              "SPE|C|N|90")
        << "the source reading is untouched";
    EXPECT_EQ(valore(false, "select count(*) from importazione_letture"), "0");
    EXPECT_EQ(listeAggiornate, 1);
    EXPECT_EQ(consoleChiuse, 1) << "the console closes after the new work order";
}

TEST_F(Cartoline, ARefusalNoNoteNothingToTakeOrAFailureLeavesNothing)
{
    // cambia alters the request, prepara the data or the hook, and domanda says whether the run
    // gets as far as asking. A null messaggio leaves the message unchecked.
    struct Caso {
        const char *nome;
        std::function<void(cartoline_lavorazione::Richiesta &)> cambia;
        std::function<void()> prepara;
        bool domanda;
        const char *tipo;
        const char *messaggio;
    } casi[] = {
        {"another installation",
         [](auto &r) { r.azienda = "ZOLP"; },
         {},
         false,
         "!",
         "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità"},
        {"two work orders selected",
         [](auto &r) { r.selezionate = 2; },
         {},
         false,
         "",
         "Questa funzione richiede la selezione di una lavorazione"},
        {"the operator says no", {}, {}, true, nullptr, nullptr},
        {"no reply-card note in the branch",
         [](auto &r) { r.sede = 3; },
         {},
         true,
         "#",
         "Errore nella funzione crea lavorazione alla fase [ 6 ]"},
        {"a failure at the copy",
         {},
         [] { derivate::PrimaDellaFase = [](int n) { return n != 12; }; },
         true,
         "#",
         "Errore nella funzione crea lavorazione alla fase [ 10 ]"},
        {"nothing shipped with the note",
         {},
         [this] { exec(siteDb(), "update letture set segn1='' where segn1='C'"); },
         true,
         "",
         "Nessuna lettura spedita con la nota cartolina nella lavorazione 40"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        cartoline_lavorazione::Richiesta r = richiesta();
        if (c.cambia)
            c.cambia(r);
        if (c.prepara)
            c.prepara();
        // The refusals before the question queue no answer; where one is queued, the later check
        // for pending answers proves that the question was really put.
        if (c.domanda)
            QString(c.nome) == u"the operator says no" ? port.answerNo() : port.answerYes();
        cartoline_lavorazione::CREA_LAVORAZIONE(r);
        if (c.messaggio) {
            EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        }
        EXPECT_EQ(port.pendingAnswers(), 0);
        nienteFatto();
        EXPECT_EQ(listeAggiornate, 0);
        EXPECT_EQ(consoleChiuse, 0);
        port.clear();
        // The hook outlives the case that set it, so it is cleared before the next one runs.
        derivate::PrimaDellaFase = nullptr;
    }
}

} // namespace
