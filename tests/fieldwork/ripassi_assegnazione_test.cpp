// Assigning revisits on the test databases: the readings of the selected rows archived, cleared
// and put into a new load of the chosen reader in one transaction; no empty load; the loads' right.

#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/frm_Ripassi.h"
#include "fieldwork/revisits/Ripassi_Assegnazione.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The fixture holds four readings of work order 70. The first three carry check flag X and can be
// assigned; the fourth has a blank flag and must stay untouched even when its reader and place
// match a selected row.
class AssegnaRipassi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::PreparaTabelleRipassi(siteDb());
        exec(
            siteDb(),
            "insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, comune, localita, "
            "flag_controllata, pdr, lettura, segn1, data_lettura, stato, carico, flag_foto_1, flag_foto_2, "
            "modalita_preavviso, data_primo_passaggio, matricola) values "
            "(1, 7, 70, 1, 12, 'VERONA', 'CENTRO', 'X', 1001, '123', 'A1', '01/03/2024', 'LET', 5, 1, 1, 4, "
            "'01/03/2024', 'M1'), "
            "(2, 7, 70, 2, 14, 'SOAVE', '', 'X', 1002, '', 'N3', '02/03/2024', 'LET', 5, 1, 0, 1, '02/03/2024', 'M2'), "
            "(3, 7, 70, 3, 12, 'VERONA', 'BORGO', 'X', 1003, '', '', '', 'RIS', 5, 0, 0, 0, '', 'M3'), "
            "(4, 7, 70, 4, 12, 'VERONA', 'CENTRO', '', 1004, '9', '', '', 'LET', 5, 0, 0, 0, '', 'M4')");
        // Reading 1 already has an archived copy, recognisable by its text. It tells whether a run
        // replaces the copy, keeps it beside the new one, or restores it after a failure.
        exec(siteDb(), "insert into archivio_ripassi (id, lavorazione_id, progressivo, sequenza, flag_controllata, "
                       "lettura) values (1, 7, 70, 1, 'X', 'vecchia')");
        // Only pdr 1001 and 1004 have a row here. Reading 2 has none, which shows that an
        // assignment works without it.
        exec(siteDb(), "insert into ripassi (ripasso_stato, ripasso_pdr, ripasso_progressivo, ripasso_sequenza, "
                       "ripasso_1_data, ripasso_1_ora, ripasso_1_lat, ripasso_1_lng, ripasso_2_data, ripasso_2_ora, "
                       "ripasso_2_lat, ripasso_2_lng, ripasso_3_data, ripasso_3_ora, ripasso_3_lat, ripasso_3_lng) "
                       "values ('SEC', 1001, 70, 1, '', '', '', '', '', '', '', '', '', '', '', ''), "
                       "('SEC', 1004, 70, 4, '', '', '', '', '', '', '', '', '', '', '', '')");
        main_prg::LavorazioneCorrente = "70";
    }
    // Access mode and rights are globals that outlive the test, so they are reset here; otherwise
    // a refusal set up by one test would carry over to the next.
    void TearDown() override
    {
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The text columns of a row are work order, reader, town and locality, and the last is the
    // number of readings. The grouping tells which of them select: -1 uses all four, 0 the work
    // order alone, 1 the reader.
    campo::AssegnazioneRipassi richiesta(int raggruppa, QList<campo::RigaRipassi> righe)
    {
        campo::AssegnazioneRipassi a;
        a.lavorazioni = "70";
        a.raggruppa = raggruppa;
        a.righe = std::move(righe);
        a.terminale = "33";
        a.descrizione = "RIPASSI MARZO";
        a.dataIn = "04/03/2024";
        a.dataOut = "...";
        // Only photo 1 of sequence 1 gets a name; the others return an empty one, which is not
        // stored.
        a.nomeFoto = [](const QString &, const QString &seq, int foto, const QString &) {
            return campo::NomeFotoRipasso{seq == u"1" && foto == 1 ? QStringLiteral("M1_20240301_1.jpg") : QString(),
                                          {}};
        };
        return a;
    }
    // The load is compared with the newest one, so a 1 in the fourth place means the reading sits
    // in the load just made, whatever its id. Being joined with concat_ws, a cleared field must be
    // an empty string to keep its place between the bars.
    QString lettura(int id)
    {
        return scalar(siteDb(), "select concat_ws('|', stato, flag_controllata, terminale, carico=(select "
                                "max(caricoterminali_id) from caricoterminali), lettura, segn1, data_lettura, "
                                "flag_foto_1, flag_foto_2, data_primo_passaggio) from letture where id=" +
                                    QString::number(id));
    }
    // One text sums up what a failed run could leave behind: number of loads, number of archived
    // copies, check flags in reading order, revisit states. Tests take it before and after, so no
    // expected counts have to be written out.
    QString conteggi()
    {
        return scalar(siteDb(),
                      "select concat_ws('|', (select count(*) from caricoterminali), (select count(*) from "
                      "archivio_ripassi), (select group_concat(flag_controllata order by id separator '') "
                      "from letture), (select group_concat(ripasso_stato order by ripasso_id) from ripassi))");
    }
};

} // namespace

TEST_F(AssegnaRipassi, ArchivioCaricoEPulizia)
{
    // Two rows of the ungrouped view with different readers.
    const campo::EsitoAssegnazione e = campo::AssegnaRipassi(
        richiesta(-1, {{"70 - X", "12 - VERDI", "VERONA", "CENTRO", "1"}, {"70 - X", "14 - A", "SOAVE", "", "1"}}));
    // The checks that follow need the new load, so the test stops here if the run failed.
    ASSERT_TRUE(e.ok) << e.testo.toStdString() << port.dump().toStdString();
    EXPECT_EQ(e.letture, 2);
    EXPECT_EQ(e.riservate, 2);
    // The single load goes to the reader of the request, 33, although the two rows came from
    // readers 12 and 14.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', caricoterminali_descrizione, caricoterminali_data_in, "
                               "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) "
                               "from caricoterminali"),
              "RIPASSI MARZO|04/03/2024|...|70|33");
    // Notice mode 4 keeps the photo of the sign posted on site.
    EXPECT_EQ(lettura(1), "RIS|R|33|1||||1|1|");
    EXPECT_EQ(lettura(2), "RIS|R|33|1||||0|0|");
    // Reading 3 has the same reader and town as the first row but another locality, so it keeps
    // its flag X.
    EXPECT_EQ(lettura(3).left(6), "RIS|X|");
    // The archive holds each reading as it was, the earlier copy replaced.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', id, flag_controllata, lettura, segn1) order by id) "
                               "from archivio_ripassi"),
              "1:X:123:A1,2:X::N3");
    // The row of reading 1 passes from SEC to RIP and takes the work order and sequence of the
    // revisit, 70 and 1. The other belongs to reading 4, not selected, and stays as it was.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', ripasso_stato, ripasso_progressivo_ripasso, "
                               "ripasso_sequenza_ripasso) order by ripasso_id) from ripassi"),
              "RIP:70:1,SEC:0:0");
    // The stored reading is 123, the value from before the clearing, so this row has to be written
    // while the reading still holds it.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', id_foto, nome_foto, matricola, lettura) from foto_ripassi_nuova"),
              "1|M1_20240301_1.jpg|M1|123");
}

TEST_F(AssegnaRipassi, NessunCaricoVuoto)
{
    // Both cases find no readings, one from the total row and one from a locality that matches
    // nothing. The snapshot proves that no load is left without readings.
    const QString prima = conteggi();
    struct {
        const char *nome;
        int raggruppa;
        QList<campo::RigaRipassi> righe;
    } casi[] = {
        {"riga del totale", 4, {{"0 - ", "0 - ", "", "", "3"}}},
        {"letture già ripassate", -1, {{"70 - X", "12 - VERDI", "VERONA", "SPARITA", "1"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const campo::EsitoAssegnazione e = campo::AssegnaRipassi(richiesta(c.raggruppa, c.righe));
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.titolo, "Ripassi");
        EXPECT_EQ(conteggi(), prima);
    }
}

// The first visit's photo names are kept before anything moves: one that cannot be written stops the run.
TEST_F(AssegnaRipassi, UnNomeFotoNonSalvatoFermaPrimaDiOgniCarico)
{
    const QString prima = conteggi();
    const campo::EsitoAssegnazione e = [&] {
        // The trigger object lives only inside the lambda, so the refusal is tied to this single
        // run and ends before the checks.
        zt::TriggerDiProva t(siteDb(), "zt_rifiuta", zt::TriggerDiProva::Rifiuta("insert", "foto_ripassi_nuova"));
        return campo::AssegnaRipassi(richiesta(-1, {{"70 - X", "12 - VERDI", "VERONA", "CENTRO", "1"}}));
    }();
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.startsWith("Errore nel salvare i nomi delle foto del primo passaggio"))
        << e.testo.toStdString();
    // The text given by the database must reach the operator along with the program's own
    // sentence.
    EXPECT_TRUE(e.testo.contains("rifiutato dalla prova"));
    EXPECT_EQ(conteggi(), prima);
}

TEST_F(AssegnaRipassi, UnPassoFallitoNonLasciaNulla)
{
    const QString prima = conteggi();
    const QString archivio = scalar(siteDb(), "select lettura from archivio_ripassi where id=1");
    // Renaming a column makes the update of ripassi fail late, when archive, readings and load
    // have already been worked on. MySQL commits by itself on alter table, so this must stay
    // outside the transaction under test.
    exec(siteDb(), "alter table ripassi change ripasso_sequenza_ripasso ripasso_x mediumint(8) unsigned default 0");
    // The step fails after the new load is made: the list of loads, never read, lists no load.
    int elenchi = 0;
    Fuzioni::AggiornaListaCarichi = [&] { ++elenchi; };
    const campo::EsitoAssegnazione e = campo::AssegnaRipassi(richiesta(0, {{"70 - X", "0 - ", "", "", "3"}}));
    // The hook holds a reference to a local counter and is global, so it must be cleared before
    // the test ends.
    Fuzioni::AggiornaListaCarichi = nullptr;
    exec(siteDb(), "alter table ripassi change ripasso_x ripasso_sequenza_ripasso mediumint(8) unsigned default 0");
    EXPECT_EQ(elenchi, 0);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.startsWith("Errore imprevisto nel creare il carico ripassi alla fase 18"))
        << e.testo.toStdString();
    EXPECT_EQ(conteggi(), prima);
    // Replacing the archived copy comes before the failing step, so the old text proves that the
    // rollback covers the archive too.
    EXPECT_EQ(scalar(siteDb(), "select lettura from archivio_ripassi where id=1"), archivio);
    EXPECT_EQ(lettura(1).left(6), "LET|X|");
}

TEST_F(AssegnaRipassi, Norb2017TieneLeCopieEIlPrimoPassaggio)
{
    // Grouped by reader, the row for 12 covers readings 1 and 3. Reading 4 has the same reader but
    // no flag X, and reading 2 belongs to 14.
    campo::AssegnazioneRipassi a = richiesta(1, {{"0 - ", "12 - VERDI", "", "", "2"}});
    a.norb2017 = true;
    ASSERT_TRUE(campo::AssegnaRipassi(a).ok);
    // With this option the new copy is added beside the earlier one, so reading 1 is archived
    // twice. The date of the first visit is also kept, while a normal run empties it.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from archivio_ripassi where id=1"), "2");
    EXPECT_EQ(scalar(siteDb(), "select data_primo_passaggio from letture where id=1"), "01/03/2024");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id order by id) from letture where flag_controllata='R'"), "1,3");
}

TEST_F(AssegnaRipassi, LaFinestraChiedeIlDirittoDeiCarichi)
{
    caricamenti::TabellaLetturisti.assign(1501, {});
    // The table is indexed by the reader's terminal number, so the entry has to sit at 33 for the
    // window to offer that reader.
    caricamenti::TabellaLetturisti[33] = {4, "33", "NERI", ""};
    frm_Ripassi w;
    w.Lavorazioni = "70";
    w.RinfrescaGriglia();
    w.AggiornaComboLetturisti();
    w.Griglia->selectRow(0);
    // Blanks, quotes and a backslash check the cleaning of the description: the ends are trimmed,
    // each quote becomes ^ and the backslash goes.
    w.tDescCarico->setText("  RIPASSI 'MARZO' \\ ");
    // The right is checked in access mode 1. With mode 0, as in the next test, the same empty
    // rights let the assignment through.
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore = {};
    const QString prima = conteggi();
    w.btAssegnaRipassi_Click();
    // The text is cleaned even though this click is refused, so the cleaning comes before the
    // check of the right.
    EXPECT_EQ(w.tDescCarico->text(), "RIPASSI ^MARZO^");
    EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
    EXPECT_EQ(conteggi(), prima);
    main_prg::PermessiUtilizzatore.carichi = true;
    // The second click uses the same window, row and description, so the right alone makes the
    // difference.
    w.btAssegnaRipassi_Click();
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricoterminali where caricoterminali_terminale=33"), "1");
    // The first row of the grid is the locality BORGO, so only reading 3 is assigned.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id) from letture where flag_controllata='R'"), "3");
    caricamenti::TabellaLetturisti.assign(1501, {});
}

// A photo name the back end could not give is told, the reading still revisited without it, and
// the run closes without a success claim.
TEST_F(AssegnaRipassi, UnNomeFotoNonChiestoEDettoENonESuccesso)
{
    caricamenti::TabellaLetturisti.assign(1501, {});
    caricamenti::TabellaLetturisti[33] = {4, "33", "NERI", ""};
    main_prg::TokenApi.clear();
    main_prg::Azienda = "BASE";
    // No photo service answers at this address, so the request for the names fails and the run
    // must go on without them.
    main_prg::ftp_dir = "http://127.0.0.1:9/";
    frm_Ripassi w;
    w.Lavorazioni = "70";
    w.RinfrescaGriglia();
    w.AggiornaComboLetturisti();
    int riga = -1;
    // The row is found by its locality, so the test does not depend on the order of the grid.
    for (int r = 0; r < w.Griglia->Rows(); ++r)
        if (w.Griglia->TextMatrix(r, w.Griglia->ColIndex("localita")) == u"CENTRO")
            riga = r;
    ASSERT_GE(riga, 0);
    // TextMatrix counts the header rows and selectRow does not, so the fixed rows are subtracted.
    w.Griglia->selectRow(riga - w.Griglia->FixedRows());
    w.tDescCarico->setText("RIPASSI");
    w.btAssegnaRipassi_Click();
    EXPECT_TRUE(port.saw("#", "Errore imprevisto nella funzione cerca_nome_foto in assegnazione ripasso. [ foto 1 "
                              "della sequenza 1: "))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    // The closing, made from the run's mark, names the failed step.
    EXPECT_TRUE(port.saw("#", "Un passo dell'operazione non è riuscito")) << port.dump().toStdString();
    // The missing photo name does not hold back the assignment: the reading is in the revisit, and
    // only the photo table stays empty.
    EXPECT_EQ(lettura(1).left(6), "RIS|R|");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from foto_ripassi_nuova"), "0");
    main_prg::ftp_dir.clear();
    caricamenti::TabellaLetturisti.assign(1501, {});
}

// The list of loads is read again once the revisits' load is committed: it lists the new load.
TEST_F(AssegnaRipassi, LElencoDeiCarichiRilettoDopoIlCommit)
{
    QStringList viste;
    // Seen from another connection: only what is committed.
    Fuzioni::AggiornaListaCarichi = [&] { viste << scalar(siteDb(), "select count(*) from caricoterminali"); };
    const campo::EsitoAssegnazione e =
        campo::AssegnaRipassi(richiesta(-1, {{"70 - X", "12 - VERDI", "VERONA", "CENTRO", "1"}}));
    Fuzioni::AggiornaListaCarichi = nullptr;
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // Calling last() on an empty list is not allowed, so a hook that never ran must stop the test
    // here.
    ASSERT_FALSE(viste.isEmpty());
    // Only the final call counts: an earlier one, made before the commit, could still see no load.
    EXPECT_EQ(viste.last(), "1") << viste.join(',').toStdString();
}
