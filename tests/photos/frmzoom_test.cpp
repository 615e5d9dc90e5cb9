// The large photo viewer on the test database and the stub back end: stepping through a tap point's
// photos and a reading's revisit photos, and the data surveyed at the point shown, edited and saved.

#include "photos/Foto_DatiRilevati.h"
#include "photos/frmZoom.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Takes the large photo viewer through its two modes, a tap point's photos opened with ApriPresa()
// and a list of revisit rows opened with ApriRipassi(). After opening, the tests call
// Timer1_Timer() by hand instead of waiting for the event loop, then check labels and image
// directly. Surveyed data go from the attivita table into a grid, are edited by double click and
// return to the table through cSalva_Click(). The photo address, access mode and orientation are
// globals that SetUp resets before each window.
class Zoom : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        // The table is created with the program's own statement, so the test follows its real
        // layout.
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova);
        exec(siteDb(), "delete from foto_ripassi_nuova");
        exec(siteDb(), "delete from attivita");
        exec(siteDb(), "delete from punti_presa");
        exec(siteDb(), "insert into punti_presa (punto_presa_id, dielettrico, dispositivo, catalogo_id) values "
                       "('52', '1', 'RID-9', 14)");
        // Activity numbers are inserted as 2, 1, 3 to prove that the grid sorts them. Type T is
        // free text and X cannot be edited. Point 52 has two equal "Nota" rows that one save must
        // change together, point 53 has the same row to show that the save stays on its own point,
        // and E1 serves the delivery point view.
        exec(siteDb(), "insert into attivita (entita_tipo, entita_id, activity_number, act_type, act_name, "
                       "act_description, act_value) values "
                       "('punti_presa', '52', 2, 'T', 'Nota', 'vecchia', 'vecchia'),"
                       "('punti_presa', '52', 1, 'X', 'Materiale', 'Acciaio', '12'),"
                       "('punti_presa', '52', 3, 'T', 'Nota', 'vecchia', 'vecchia'),"
                       "('punti_presa', '53', 1, 'T', 'Nota', 'vecchia', 'vecchia'),"
                       "('punti_erogazione', 'E1', 1, 'T', 'Colore', 'giallo', 'G')");
        main_prg::TokenApi.clear();
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_Nome = "Nord";
        main_prg::orientamento_foto = "0";
        // With 0 the edits go through; the denial is tested later by switching to 1 with the edit
        // right off.
        main_prg::ModalitaAccesso = 0;
        main_prg::ftp_dir = server.url("/prese/");
    }
    void TearDown() override
    {
        main_prg::ftp_dir.clear();
        zt::ProgramDbTest::TearDown();
    }
    zt::LocalServer server{zt::testDataPath("photos/foto_stub.py")};
};

TEST_F(Zoom, FotoDellaPresaPassoAPassoConIDatiRilevati)
{
    frmZoom w;
    w.ApriPresa("52", "E1");
    w.Timer1_Timer();
    w.show();
    // The stored '1' is shown as "Si", while the device and diameter appear as stored.
    EXPECT_EQ(w.lDielettrico->text(), "Si");
    EXPECT_EQ(w.lDispositivo->text(), "RID-9");
    EXPECT_EQ(w.lDiametro->text(), "14");
    EXPECT_EQ(w.Label3->text(), "Presa:");
    EXPECT_TRUE(w.btSucc->isVisible());
    EXPECT_FALSE(w.oAccantonateperripasso->isEnabled());
    // Three photos: ">" past the last brings photo 1 back, "<" never goes below 1.
    QStringList visti{w.Label1->text() + '=' + QString::fromLatin1(w.WebFoto->Contenuto().immagine)};
    // From photo 1 the keys give 2, 3, back to 1 because there is no fourth photo, then 1 again.
    // Number and image bytes are joined in one string, so a label that moves without its photo
    // fails.
    for (const char *tasto : {">", ">", ">", "<"}) {
        QString(tasto) == ">" ? w.btSucc_Click() : w.btPrec_Click();
        visti << w.Label1->text() + '=' + QString::fromLatin1(w.WebFoto->Contenuto().immagine);
    }
    EXPECT_EQ(visti, QStringList({"1=foto-1", "2=foto-2", "3=foto-3", "1=foto-1", "1=foto-1"}));

    // The data of the tap point, in their order.
    w.cdatirilevati_Click();
    ASSERT_TRUE(w.frDatiRilevati->isVisible());
    EXPECT_EQ(w.frDatiRilevati->title(), " Dati rilevati su presa ");
    // One header row plus the three rows of point 52; "Materiale" comes first because its activity
    // number is 1.
    ASSERT_EQ(w.griglia_datirilevati->Rows(), 4);
    EXPECT_EQ(w.griglia_datirilevati->TextMatrix(1, 0), "Materiale");
    zt::salvaSchermata(&w, "frmZoom_presa_dati_rilevati");
    // A kind that cannot be edited: nothing changes; free text cancelled keeps the value in both.
    w.griglia_datirilevati_DblClick(1);
    // Columns 3 and 4 hold the pending description and value, and stay empty while a row has not
    // been edited.
    EXPECT_TRUE(w.griglia_datirilevati->TextMatrix(1, 3).isEmpty());
    // The answer is queued before the double click because the input request is made inside that
    // call.
    port.cancel();
    w.griglia_datirilevati_DblClick(2);
    EXPECT_EQ(w.griglia_datirilevati->TextMatrix(2, 3), "vecchia");
    EXPECT_EQ(w.griglia_datirilevati->TextMatrix(2, 4), "vecchia");
    // The spaces around the answer must be trimmed before it reaches the grid.
    port.answerInput(" nuova ");
    w.griglia_datirilevati_DblClick(2);
    EXPECT_EQ(w.griglia_datirilevati->TextMatrix(2, 3), "nuova");
    // Saved: both rows of the point with that name and value, not the other point's.
    port.clear();
    w.cSalva_Click();
    EXPECT_TRUE(port.saw("i", "Modifiche dati rilevati salvate con successo")) << port.dump().toStdString();
    // Only grid row 2 was edited, yet activities 2 and 3 of point 52 both change, since they had
    // the same name and value.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(entita_id, ':', act_description, '/', act_value) order by "
                               "entita_id, activity_number) from attivita where act_name='Nota'"),
              "52:nuova/nuova,52:nuova/nuova,53:vecchia/vecchia");
    EXPECT_TRUE(w.griglia_datirilevati->TextMatrix(2, 3).isEmpty()) << "reloaded";
    // Nothing changed: no question on cancel, no message on save.
    port.clear();
    // The reload after the save emptied the pending columns, so neither button has anything to ask
    // or report.
    w.cAnnulla_Click();
    w.cSalva_Click();
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();
    // The delivery point: its own data; without the edit right nothing is edited.
    w.OErogazione->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called directly.
    w.OErogazione_Click();
    EXPECT_EQ(w.frDatiRilevati->title(), " Dati rilevati su punto erogazione ");
    EXPECT_EQ(w.griglia_datirilevati->TextMatrix(1, 0), "Colore");
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore.edita = false;
    w.griglia_datirilevati_DblClick(1);
    EXPECT_TRUE(port.saw("#", "Accesso Negato"));
    EXPECT_TRUE(w.griglia_datirilevati->TextMatrix(1, 3).isEmpty());
    main_prg::ModalitaAccesso = 0;
    // A point without data: said, the grid empty.
    w.lmatricola->setText("E9");
    port.clear();
    w.cdatirilevati_Click();
    EXPECT_TRUE(port.saw("!", "Non ci sono altri dati rilevati per questa utenza"));
    // Only the header remains, so rows of the point shown before cannot be mistaken for this
    // one's.
    EXPECT_EQ(w.griglia_datirilevati->Rows(), 1);
}

// A save the database refuses is told once, in the window's words, and the point keeps its data.
TEST_F(Zoom, DatiRilevatiNonSalvatiDettiUnaVolta)
{
    frmZoom w;
    w.ApriPresa("52", "E1");
    w.Timer1_Timer();
    w.show();
    w.cdatirilevati_Click();
    port.answerInput("nuova");
    w.griglia_datirilevati_DblClick(2);
    ASSERT_EQ(w.griglia_datirilevati->TextMatrix(2, 3), "nuova");
    // Installed after the data are loaded and edited, so that only the save meets the refusal.
    const zt::TriggerDiProva rifiuto(siteDb(), "rifiuta_attivita", zt::TriggerDiProva::Rifiuta("update", "attivita"));
    port.clear();
    w.cSalva_Click();
    // Lets queued work run before counting, so a second message arriving late would be caught too.
    QCoreApplication::processEvents();
    // Both kinds are added together: one warning plus one error for the same failure would give 2
    // and fail.
    EXPECT_EQ(port.count("!") + port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Errore nel salvataggio delle modifiche dei dati rilevati")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select group_concat(act_description order by activity_number) from attivita where "
                               "entita_id='52' and act_name='Nota'"),
              "vecchia,vecchia");
}

TEST_F(Zoom, FotoAccantonatePerRipasso)
{
    main_prg::ftp_dir = server.url("/img/");
    QList<foto::RigaRipasso> righe;
    // All three rows belong to the same reading, 12/5. The values 101 to 103 and the file names
    // tell which row is on screen.
    for (int i = 1; i <= 3; ++i) {
        foto::RigaRipasso r;
        r.id = i;
        r.progressivo = "12";
        r.sequenza = "5";
        r.nome_foto = QString("r_%1.jpg").arg(i);
        r.data_lettura = "05/03/2024";
        r.lettura = QString::number(100 + i);
        righe << r;
    }
    frmZoom w;
    w.ApriRipassi(righe);
    w.Timer1_Timer();
    w.show();
    EXPECT_EQ(w.lnomefoto->text(), "r_1.jpg");
    EXPECT_EQ(w.Label1->text(), "1");
    EXPECT_EQ(w.Label2->text(), "Data lettura:");
    EXPECT_TRUE(w.WebFoto->HaImmagine());
    QStringList visti;
    for (int i = 0; i < 4; ++i) {
        w.btSucc_Click();
        visti << w.Label1->text() + ':' + w.lLettura->text();
    }
    // Unlike the tap point photos, this list does not wrap: from row 1 it reaches 2 and 3, and two
    // more steps stay on 3.
    EXPECT_EQ(visti, QStringList({"2:102", "3:103", "3:103", "3:103"}));
    // From row 3 one step back must land on row 2, so the extra steps at the end were not counted.
    w.btPrec_Click();
    EXPECT_EQ(w.lnomefoto->text(), "r_2.jpg");
    EXPECT_FALSE(w.btEliminafoto->isVisible()) << "only one installation deletes revisit photos";
    zt::salvaSchermata(&w, "frmZoom_ripassi");
    // In revisit mode there is no point to survey.
    w.cdatirilevati_Click();
    EXPECT_FALSE(w.frDatiRilevati->isVisible());
}

TEST(DatiRilevati, VoceDelSelettore)
{
    struct Caso {
        // The text is split at " - " and trimmed. In the second case only the first two pieces are
        // kept, so "zincato" is dropped; without a separator the whole text serves as both code
        // and description.
        const char *voce, *codice, *descrizione;
    } casi[] = {{"12 - Acciaio", "12", "Acciaio"},
                {" 12 - Acciaio - zincato ", "12", "Acciaio"},
                {"senza trattino", "senza trattino", "senza trattino"}};
    for (const Caso &c : casi) {
        const foto::Voce v = foto::DividiVoce(c.voce);
        EXPECT_EQ(v.codice, c.codice) << c.voce;
        EXPECT_EQ(v.descrizione, c.descrizione) << c.voce;
    }
}

} // namespace
