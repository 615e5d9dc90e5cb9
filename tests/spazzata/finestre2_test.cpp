// The sweep of the special-functions console's route-order tools on work order 5 (id 77): customer
// order turned into street order, street order spaced out, customer order inherited from work order
// 4, house-number suffixes split off; each called as the console calls it. And a reading taken out
// of a plant's master list in the console's deletion window; a self-reading shipment put back to be
// sent again; the street registry's entries taken as normalised, joined to a parent, detached from it,
// put in a parent's place, and all put back as archived.
// fette: 1

#include "addresses/frm_UniformaAnagrafiche.h"
#include "mainwindow/frm_RimettiLetAutoletture.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "spazzata/Azione.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "tools/Ordinamenti_Lavorazione.h"
#include "tools/frm_Cancellazione_Record_Lettura.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
namespace fs = funzioni_speciali;

void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "77";
    // The table is emptied first so that only client 3 has a name. That is the client code carried
    // by the readings inserted for the console's tools.
    Fuzioni::TabellaEnti.fill({});
    Fuzioni::TabellaEnti[3].ente_nome = "Galzo";
    // Target first, then the source, as the console's list gives them chosen.
    fs::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"5", "77", "", ""}, {"4", "66", "", ""}};
    };
}

// One tool of the console, its answers scripted.
class Strumento : public zt::spazzata::Corsa {
public:
    // procedura is the name the tool is registered under, and risposte may be null for a tool that
    // asks nothing. colonne is pasted into the check's query, so it must be a valid list of
    // columns of letture, in the order used by atteso.
    Strumento(QString nome, QString procedura, QString letture, std::function<void(zt::ScriptedPort &)> risposte,
              QString colonne, QString atteso)
        : nome_(std::move(nome)), procedura_(std::move(procedura)), letture_(std::move(letture)),
          risposte_(std::move(risposte)), colonne_(std::move(colonne)), atteso_(std::move(atteso))
    {}
    QString nome() const override { return "finestre_console_" + nome_; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.sede(), "insert into letture (id, progressivo, lavorazione_id, sequenza, codice_ente, codice_utente, "
                         "matricola, localita, indirizzo, civico, barrato, ordine_utenti, ordine_vie, ordine_civici) "
                         "values " +
                             letture_);
    }
    void riprendi(Ambiente &) override
    {
        programma();
        // The registry outlives a single run, so the tools are registered only when this one is
        // not there yet.
        if (!fs::ProceduraRegistrata(procedura_))
            fs::RegistraOrdinamenti();
    }
    void esegui(Ambiente &a) override
    {
        // The port is cleared before the answers are queued, so the clearing cannot touch the
        // answers meant for this call.
        a.porta.clear();
        // Calling an empty std::function throws, hence the test for tools given no answers.
        if (risposte_)
            risposte_(a.porta);
        fs::Chiama(procedura_);
    }
    void controllaPulito(Ambiente &a) override
    {
        // Each row becomes its id followed by the chosen columns, as in "1:3:0", sorted by id.
        // Only id 77 is read, so the rows of the source work order stay out of the comparison.
        // Both sides are compared as std::string so that a failure prints readable text.
        EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws(':', id, " + colonne_ +
                                         ") order by id) from letture where lavorazione_id=77")
                      .toStdString(),
                  atteso_.toStdString());
    }

private:
    QString nome_, procedura_, letture_;
    std::function<void(zt::ScriptedPort &)> risposte_;
    QString colonne_, atteso_;
};

// id, work order, its id, sequence, client, customer code, meter, locality, street, number, suffix,
// customer order, street order, house-number order
const QString Letture = "(1, 5, 77, 1, 3, 100, 'A', 'L', 'VIA A', '2/B', '', 30, 2, 0), "
                        "(2, 5, 77, 2, 3, 555, 'M1', 'L', 'VIA A', '4', '', 10, 2, 1), "
                        "(3, 5, 77, 3, 3, 556, 'Z', 'L', 'VIA B', '6/1', 'X', 0, 1, 0), "
                        "(4, 5, 77, 4, 3, 102, 'Q', 'L', 'VIA C', '1', '', 20, 3, 0), "
                        "(601, 4, 66, 1, 3, 100, 'M0', 'L', 'VIA A', '2', '', 5, 0, 0), "
                        "(602, 4, 66, 2, 3, 101, 'M1', 'L', 'VIA A', '4', '', 3, 0, 0), "
                        "(603, 4, 66, 3, 3, 102, 'M2', 'L', 'VIA C', '1', '', 9, 0, 0)";

// ---- the street registry ----

void anagrafiche(Ambiente &a)
{
    // id, street, normalised, parent
    for (const char *r : {"1, 'VIA ROMA', 1, 0", "2, 'V. ROMA', 1, 1", "3, 'V ROMA', 0, 0", "4, 'VIA PO', 0, 0",
                          "6, 'VIA D''ORO', 1, 0"})
        a.exec(a.sede(), QString("insert into anagrafiche_normalizzate (id, provincia, comune, localita, cap, "
                                 "indirizzo, normalizzato, padre) values (%1)")
                             .arg(QString(r).replace(", '", ", 'RM', 'ROMA', 'ROMA', '00100', '")));
    // The order matters: the archive is copied while row 6 is still normalised, and the live row
    // is reset afterwards. That difference is what the "ripristino" run has to undo. The copy with
    // select * needs both tables to have matching columns.
    a.exec(a.sede(), "insert into anagrafiche_normalizzate_archivio select * from anagrafiche_normalizzate");
    a.exec(a.sede(), "update anagrafiche_normalizzate set normalizzato=0, padre=0 where id=6");
}

// Calls the opening step directly, so the grids can be searched by street name as soon as the
// window is returned.
std::unique_ptr<frm_UniformaAnagrafiche> finestraAnagrafiche()
{
    auto w = std::make_unique<frm_UniformaAnagrafiche>();
    w->TimerApertura_Timer();
    return w;
}

// Returns the row as the grid counts it, with the headings as row 0. Callers use the result
// without checking it, so the street must be present in the grid they name.
int rigaDi(platform::FlexGrid *g, const QString &indirizzo)
{
    return g->FindRow(indirizzo, g->ColIndex("indirizzo"));
}

// Takes a row counted with the headings and subtracts 1 for Qt's own calls, which count from 0:
// grid row 1 is selectRow(0). The current cell is then moved with NoUpdate, which leaves the
// selection just made as it is.
void scegliRiga(platform::FlexGrid *g, int r)
{
    g->selectRow(r - 1);
    g->setCurrentCell(r - 1, 0, QItemSelectionModel::NoUpdate);
}

// Records every cell of the three grids below the headings. Each line starts with the grid's
// object name, so an entry that moves from one grid to another shows as a change even when its
// cells are the same.
QStringList vistaAnagrafiche(frm_UniformaAnagrafiche &w)
{
    QStringList s;
    for (platform::FlexGrid *g : {w.Griglia, w.grigliaN, w.GrigliaF})
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList celle;
            for (int c = 0; c < g->Cols(); ++c)
                celle << g->TextMatrix(r, c);
            s << g->objectName() + " " + celle.join('|');
        }
    return s;
}

using Anagrafiche = zt::spazzata::Azione<frm_UniformaAnagrafiche>;

// dopo describes the whole registry after the action as id:normalised:parent, so a change to an
// entry that was not chosen fails too. The starting point is 1:1:0, 2:1:1, 3:0:0, 4:0:0, 6:0:0.
// The check copies dopo because the parameter is only a reference and the check runs after this
// function has returned.
std::unique_ptr<zt::spazzata::Corsa> azioneAnagrafiche(const QString &nome,
                                                       std::function<void(frm_UniformaAnagrafiche &, Ambiente &)> fai,
                                                       const QString &dopo)
{
    return std::make_unique<Anagrafiche>(
        "finestre_", programma,
        Anagrafiche::Definizione{"anagrafiche_" + nome, anagrafiche, finestraAnagrafiche, std::move(fai),
                                 [dopo](Ambiente &a) {
                                     EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(id, ':', normalizzato, "
                                                                  "':', padre) order by id) from "
                                                                  "anagrafiche_normalizzate")
                                                   .toStdString(),
                                               dopo.toStdString());
                                 },
                                 vistaAnagrafiche});
}

TEST(SpazzataFinestre2, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // Customer orders 10, 20 and 30 belong to readings 2, 4 and 1, which get street orders 1, 2
    // and 3. Reading 3 has customer order 0 and ends with street order 0. House-number orders all
    // end at 0, including reading 2's, which started at 1.
    corse.push_back(std::make_unique<Strumento>("conversione", "Conversione_OrdineUtenti_a_OrdineVie_e_Civici", Letture,
                                                nullptr, "ordine_vie, ordine_civici", "1:3:0,2:1:0,3:0:0,4:2:0"));
    // Street orders 1, 2 and 3 become 10, 20 and 30, which leaves gaps for later insertions.
    // Readings 1 and 2 share order 2 and go on sharing 20.
    corse.push_back(std::make_unique<Strumento>("spazio", "Crea_Spazio_In_Ordine_Vie_e_Civici", Letture, nullptr,
                                                "ordine_vie", "1:20,2:20,3:10,4:30"));
    // Readings 1 and 4 find their customer codes 100 and 102 in work order 4, with orders 5 and 9.
    // Reading 2's code 555 is not there, but its meter M1 is, with order 3. Ranking 3, 5, 9 gives
    // 1 to reading 2, 2 to reading 1 and 3 to reading 4, in both columns. Reading 3 matches
    // neither way and gets 0.
    corse.push_back(std::make_unique<Strumento>(
        "eredita", "RecuperaOrdUteDaLavPassate", Letture, [](zt::ScriptedPort &p) { p.answerYes(); },
        "ordine_utenti, ordine_vie", "1:2:2,2:1:1,3:0:0,4:3:3"));
    // "2/B" splits into 2 and B, and numbers without a slash stay as they are. Reading 3 already
    // has the suffix X, so the 1 from "6/1" is appended to it, giving "X 1".
    corse.push_back(std::make_unique<Strumento>("barrato", "SeparaBarratoDalCivico", Letture, nullptr,
                                                "civico, barrato", "1:2:B,2:4:,3:6:X 1,4:1:"));
    // Reading 125 of the FOSSANO plant's master list.
    corse.push_back(std::make_unique<zt::spazzata::Azione<frm_Cancellazione_Record_Lettura>>(
        "finestre_console_", programma,
        zt::spazzata::Azione<frm_Cancellazione_Record_Lettura>::Definizione{
            "cancellazione_record",
            [](Ambiente &a) {
                // The two extra rows each share one half of the key with the target: 69/126 the
                // plant's list, 67/125 the sequence. A delete that filtered on only one of the two
                // would remove one of them.
                a.exec(a.sede(), "insert into letture (progressivo, sequenza, codice_utente, matricola, utente, "
                                 "stato) values (69, 125, 4711, 'M-125', 'ROSSI MARIO', 'NUL'), (69, 126, 4712, "
                                 "'M-126', 'BIANCHI', 'LET'), (67, 125, 1, 'X-1', 'ALTRO', 'NUL')");
            },
            [] {
                auto w = std::make_unique<frm_Cancellazione_Record_Lettura>();
                w->oStabilimento[2]->click();
                // The sequence is sent as key presses rather than with setText, so the box's
                // keyboard handling runs as it does for an operator. The plant is chosen first.
                QTest::keyClicks(w->tSequenza, "125");
                return w;
            },
            [](frm_Cancellazione_Record_Lettura &w, Ambiente &a) {
                a.porta.answerYes();
                w.cCancellazione_Click();
            },
            [](Ambiente &a) {
                EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, '/', sequenza) order by "
                                             "progressivo, sequenza) from letture"),
                          "67/125,69/126");
            },
            [](frm_Cancellazione_Record_Lettura &w) {
                // The two labels that describe the reading are the window's visible state, so they
                // are what is recorded.
                return QStringList{"etichette " + w.lcodute_mat->text() + "|" + w.ldescrizioneutente->text()};
            }}));
    // The second of work order 5's two self-reading shipments put back to be sent.
    corse.push_back(std::make_unique<zt::spazzata::Azione<frm_RimettiLetAutoletture>>(
        "finestre_", programma,
        zt::spazzata::Azione<frm_RimettiLetAutoletture>::Definizione{
            "autoletture_rimesse",
            [](Ambiente &a) {
                // Work order 5 has shipment 1 with one reading and shipment 2 with two. The row of
                // work order 6 also carries shipment number 2, to show that the number alone does
                // not select what is put back.
                a.exec(a.sede(), "insert into letture (progressivo, sequenza, numero_invio_autoletture) values (5, 1, "
                                 "1), (5, 2, 2), (5, 3, 2), (6, 1, 2)");
            },
            [] {
                // programma does not set the table of readings, so it is set here, before the
                // window is built and loaded.
                main_prg::TabellaLetture = "letture";
                griglia::DimenticaColonne();
                auto w = std::make_unique<frm_RimettiLetAutoletture>();
                EXPECT_TRUE(w->Carica());
                return w;
            },
            [](frm_RimettiLetAutoletture &w, Ambiente &a) {
                // Row 0 holds the headings, so row 2 is the second shipment.
                w.Griglia->setRow(2);
                a.porta.answerYes();
                w.btRimetti_Click();
            },
            [](Ambiente &a) {
                // Putting a shipment back sets its number to 0 on readings 5/2 and 5/3. Shipment 1
                // and work order 6 keep theirs.
                EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, '/', sequenza, ':', "
                                             "numero_invio_autoletture) order by progressivo, sequenza) from letture"),
                          "5/1:1,5/2:0,5/3:0,6/1:2");
            },
            [](frm_RimettiLetAutoletture &w) {
                QStringList s;
                for (int r = 1; r < w.Griglia->Rows(); ++r)
                    s << "invio " + w.Griglia->TextMatrix(r, 0) + "|" + w.Griglia->TextMatrix(r, 1);
                return s;
            }}));
    // The street registry.
    corse.push_back(azioneAnagrafiche(
        "diretta",
        [](frm_UniformaAnagrafiche &w, Ambiente &a) {
            // VIA PO becomes a normalised entry with no parent: 4:0:0 turns into 4:1:0.
            w.Griglia->setRow(rigaDi(w.Griglia, "VIA PO"));
            a.porta.answerYes();
            w.Griglia_DblClick();
        },
        "1:1:0,2:1:1,3:0:0,4:1:0,6:0:0"));
    corse.push_back(azioneAnagrafiche(
        "attacca",
        [](frm_UniformaAnagrafiche &w, Ambiente &) {
            // Two grids take part: the entry to join is chosen in the first, then its parent is
            // double-clicked in the second. V ROMA goes from 3:0:0 to 3:1:1, the last 1 being the
            // id of VIA ROMA. No answer is queued here.
            scegliRiga(w.Griglia, rigaDi(w.Griglia, "V ROMA"));
            w.grigliaN->setRow(rigaDi(w.grigliaN, "VIA ROMA"));
            w.grigliaN_DblClick();
        },
        "1:1:0,2:1:1,3:1:1,4:0:0,6:0:0"));
    corse.push_back(azioneAnagrafiche(
        "stacca",
        [](frm_UniformaAnagrafiche &w, Ambiente &a) {
            // V. ROMA starts as a child of entry 1. Detaching clears both its parent and its
            // normalised mark, so 2:1:1 becomes 2:0:0.
            w.GrigliaF->setRow(rigaDi(w.GrigliaF, "V. ROMA"));
            a.porta.answerYes();
            w.GrigliaF_DblClick();
        },
        "1:1:0,2:0:0,3:0:0,4:0:0,6:0:0"));
    corse.push_back(azioneAnagrafiche(
        "rimpiazza",
        [](frm_UniformaAnagrafiche &w, Ambiente &a) {
            // The same two choices as in "attacca", but the mouse press on the parent swaps the
            // roles: V ROMA becomes 3:1:0, a parent itself, and VIA ROMA becomes 1:1:3, its child.
            scegliRiga(w.Griglia, rigaDi(w.Griglia, "V ROMA"));
            w.grigliaN->setRow(rigaDi(w.grigliaN, "VIA ROMA"));
            a.porta.answerYes();
            w.grigliaN_MouseDown(2);
        },
        "1:1:3,2:1:1,3:1:0,4:0:0,6:0:0"));
    corse.push_back(azioneAnagrafiche(
        "ripristino",
        [](frm_UniformaAnagrafiche &w, Ambiente &a) {
            // Only row 6 differs between the registry and its archive, so the reset shows as 6:0:0
            // going back to 6:1:0 while the other entries read as before.
            a.porta.answerYes();
            w.btReset_Click();
        },
        "1:1:0,2:1:1,3:0:0,4:0:0,6:1:0"));
    // The list is moved, so the sweep takes over the runs and corse must not be used after this
    // call.
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
