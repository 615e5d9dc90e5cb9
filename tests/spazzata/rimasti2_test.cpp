// The sweep of the window actions that write and that no other run presses: the revisits window's
// undo of revisits and its marking from the law-117 attempts.
// fette: 2

#include "export/frm_OUT.h"
#include "fieldwork/RipassiDiProva.h"
#include "fieldwork/frm_Ripassi.h"
#include "import/frm_Tracciati.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frm_Letturisti.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;

// Short name for the harness's action over a window type W. The test below fills its Definizione
// with, in order, a name, the seeding of the tables, the window's factory, the action to run, the
// check of what it stored and a textual view of the window. The program's globals are set by the
// separate function passed before it.
template <class W> using Azione = zt::spazzata::Azione<W>;

// An action that goes item by item: a refused one leaves the others done, and the closing names it.
template <class W> class AzionePerVoce : public Azione<W> {
public:
    using Azione<W>::Azione;
    // Tells the harness that the closing message may report errors even though the action went on.
    // The marking from the attempts and the reloading of lost files use it, since both work
    // through several rows.
    bool chiusuraConErrori() const override { return true; }
};

// ---- the revisits window ----

void programmaRipassi()
{
    // The two forms of the current work order must agree with the seeded readings: "70" is their
    // progressivo and "7" their lavorazione_id. Changing one here means changing the inserts of
    // inRipasso and tentativi too.
    main_prg::Azienda = "BASE";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::LavorazioneCorrente = "70";
    main_prg::IdLavorazioneCorrente = "7";
}

// Work order 70: readings 1 and 2 (VERONA) and 4 (SOAVE) in revisit with reader 33, their copies
// from before it (marked X) in the archive; reading 3 still to revisit.
void inRipasso(Ambiente &a)
{
    zt::PreparaTabelleRipassi(a.sede().db());
    a.exec(a.sede(), "insert into letture (id, lavorazione_id, progressivo, sequenza, terminale, comune, localita, "
                     "flag_controllata, lettura, stato, carico) values "
                     "(1, 7, 70, 1, 12, 'VERONA', 'CENTRO', 'X', '101', 'LET', 5), "
                     "(2, 7, 70, 2, 12, 'VERONA', 'CENTRO', 'X', '102', 'LET', 5), "
                     "(3, 7, 70, 3, 14, 'SOAVE', 'BORGO', 'X', '', 'RIS', 5), "
                     "(4, 7, 70, 4, 14, 'SOAVE', 'BORGO', 'X', '104', 'LET', 5)");
    // The copy must be taken before the update below: it keeps reading 1 as LET, X, terminal 12,
    // value 101, which is what the undo is expected to bring back. Taken afterwards, it would
    // archive the emptied R row. The select * needs both tables to have matching columns in the
    // same order.
    a.exec(a.sede(), "insert into archivio_ripassi select * from letture where id in (1, 2, 4)");
    // Reading 3 is left out of the list, so it stays RIS with flag X on terminal 14 and has no
    // archived copy. It shows that the undo does not touch a reading that was never given out for
    // revisit.
    a.exec(a.sede(), "update letture set flag_controllata='R', terminale=33, lettura='', stato='RIS', carico=6 where "
                     "id in (1, 2, 4)");
}

// The filter is applied first so that the grid has rows to search. FindRow counts the heading as
// row 0 while selectRow counts from the first data row, hence the minus one. Choosing VERONA aims
// the undo at readings 1 and 2 and leaves reading 4, in SOAVE, as the control.
std::unique_ptr<frm_Ripassi> finestraInRipasso()
{
    auto w = std::make_unique<frm_Ripassi>();
    w->Lavorazioni = "70";
    w->cFiltro_Click(1);
    w->Griglia->selectRow(w->Griglia->FindRow("VERONA", w->Griglia->ColIndex("comune")) - 1);
    return w;
}

QStringList vistaRipassi(frm_Ripassi &w)
{
    return RigheDellaGriglia(w.Griglia, "ripassi");
}

// Puts the whole table in one string, so a change to a reading that should have been left alone
// shows up as well. concat_ws skips NULL but keeps empty text: reading 3 gives "3:RIS:X:14:" with
// its last colon because its value is '', and a NULL there would lose that colon.
const QString LeLettureRipassi = "select group_concat(concat_ws(':', id, stato, flag_controllata, terminale, lettura) "
                                 "order by id) from letture";

// Work order 70 of a client under the law 117: readings 1 and 3 with two attempts on a place not
// or partly accessible, 2 read.
void tentativi(Ambiente &a)
{
    zt::PreparaTabelleRipassi(a.sede().db());
    // The column has to exist before the insert that names it; "if not exists" lets the same
    // seeding run on a table that already has it.
    a.exec(a.main(), "alter table appalto add column if not exists legge_117 tinyint(1) default 0");
    a.exec(a.main(), "insert into appalto (appalto_id, appalto_ente_id, legge_117) values (6, 1, 1)");
    // The access codes and the values make the difference between the rows: 1 has N and 3 has P,
    // both without a value, while 2 has A and the value 77. The flags start empty, so an X found
    // afterwards was put there by the action.
    a.exec(a.sede(), "insert into letture (id, lavorazione_id, progressivo, sequenza, appalto_id, terminale, comune, "
                     "flag_controllata, pdr, lettura, fornitura, acc, acc_nuova, stato) values "
                     "(1, 7, 70, 1, 6, 12, 'VERONA', '', 1001, '', 'G', 'N', 'N', 'LET'), "
                     "(2, 7, 70, 2, 6, 12, 'VERONA', '', 1002, '77', 'G', 'A', 'A', 'LET'), "
                     "(3, 7, 70, 3, 6, 14, 'SOAVE', '', 1003, '', 'G', 'P', 'P', 'LET')");
    // Reading 2 gets a SEC row like the others, matched by pdr, work order and sequence. The
    // attempt alone must therefore not be enough to mark a reading: the expected result is 1 and
    // 3.
    a.exec(a.sede(), "insert into ripassi (ripasso_stato, ripasso_pdr, ripasso_progressivo, ripasso_sequenza) values "
                     "('SEC', 1001, 70, 1), ('SEC', 1002, 70, 2), ('SEC', 1003, 70, 3)");
}

// Unlike finestraInRipasso this selects no row, because the marking is expected to reach readings
// in both VERONA and SOAVE. The work order is set before the refresh that fills the grid.
std::unique_ptr<frm_Ripassi> finestraTentativi()
{
    auto w = std::make_unique<frm_Ripassi>();
    w->Lavorazioni = "70";
    w->RinfrescaGriglia();
    return w;
}

// ---- the reply cards' scan settings ----

Ambiente *ambienteScansioni = nullptr;

// This function takes no argument, so it finds the test folder through ambienteScansioni.
// fileCartoline sets that pointer and must have run first, otherwise a null pointer is
// dereferenced here.
void programmaScansioni()
{
    main_prg::Azienda = "ZAQ_METERS";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::DirPrg = ambienteScansioni->cartella() + "/prg/";
    // Both folders end with a slash, unlike the path returned by cartella(). Assigning them here
    // overwrites whatever folder an earlier action left in the global.
    main_prg::DirScansioniCartoline = ambienteScansioni->cartella() + "/scansioni/";
}

// Work order 5 whose readings name the files 31 (stored) and 32, 33 (lost: 32 with a town code,
// 33 without one), and work order 9 with file 40 lost and no work order of that name.
void fileCartoline(Ambiente &a)
{
    // Set before the assertions: a failing ASSERT_TRUE returns from this helper alone, and
    // programmaScansioni would still need the pointer.
    ambienteScansioni = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/prg/temp"));
    // This is the folder that scansioni_sfoglia later gives as its answer. mkpath also creates the
    // scansioni folder above it.
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/scansioni/nuove"));
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome, lavorazione_data, lavorazione_data_in, lavorazione_data_out) values "
                     "(5, 1, 5, 'CARTOLINE SETT 12', '2024-03-18', '20240318', '20240324')");
    // File 31 is the one index with a row, which makes 32 and 33 lost. Its caricofile_data_in is
    // not given, and the check joins the fields with plain concat, which turns NULL if a part is
    // NULL. The expected "31:CAR_A.INP:" therefore relies on that column defaulting to empty text.
    a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                     "(31, 5, 'CAR_A.INP')");
    // In reading 2 the code F12 follows 61 spaces, so it sits at characters 62 to 64 of extra, and
    // the position matters. The rebuilt name is expected to be CAR_F12000_SETT12.INP; reading 3,
    // with an empty extra, is expected to give CAR_000_SETT12.INP.
    a.exec(a.sede(), "insert into letture (id, progressivo, sequenza, indice_file, extra, stato) values "
                     "(1, 5, 1, 31, '', 'NUL'), (2, 5, 2, 32, concat(repeat(' ', 61), 'F12'), 'NUL'), "
                     "(3, 5, 3, 33, '', 'NUL')");
}

std::unique_ptr<frmSettaggiScansioni> finestraScansioni()
{
    return std::make_unique<frmSettaggiScansioni>();
}

// Shows the folder on the label beside the one held in the global, so that a window displaying one
// folder while the program uses another can be noticed.
QStringList vistaScansioni(frmSettaggiScansioni &w)
{
    return {"cartella " + w.lScansioniCartoline->text(), "in uso " + main_prg::DirScansioniCartoline};
}

// ---- the export window ----

Ambiente *ambienteEsportazione = nullptr;

// Relies on ambienteEsportazione, which anomalie sets, so the seeding has to come before this
// call.
void programmaEsportazione()
{
    main_prg::Azienda = "BASE";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::LavorazioneCorrente = "58";
    main_prg::IdLavorazioneCorrente = "58";
    main_prg::DirOUT = ambienteEsportazione->cartella() + "/out/";
    // Thirty switches, one character each, with those at indexes 12 and 14 on. The preference
    // action compares the full string, so a change here must be repeated in its expected value.
    main_prg::PreferenzeSpedizione = "000000000000101000000000000000";
}

// Work order 58 with three readings, 1 and 3 with an anomaly of the law 609.
void anomalie(Ambiente &a)
{
    ambienteEsportazione = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/out"));
    a.exec(a.sede(), "insert into letture (id, progressivo, sequenza, stato, flag_controllata) values "
                     "(1, 58, 1, 'LET', ''), (2, 58, 2, 'LET', ''), (3, 58, 3, 'LET', '')");
}

std::unique_ptr<frm_OUT> finestraAnomalie()
{
    auto w = std::make_unique<frm_OUT>();
    w->DisegnaPreferenze();
    w->RefreshPreferenze();
    // The anomalies are put straight into the grid, not into a table, so every window built here
    // starts with the same two rows. The tabs separate the cells; the first two are the work order
    // and the sequence of the reading. Sequence 2 has no row and must stay unmarked.
    for (const char *r : {"58\t1\t12\tENTE DI PROVA", "58\t3\t12\tENTE DI PROVA"})
        w->griglia_anomalie_609->AddItem(QString::fromLatin1(r));
    return w;
}

// Adds the global string to the grid's rows, since the preference action has to keep the two in
// step.
QStringList vistaEsportazione(frm_OUT &w)
{
    QStringList s = RigheDellaGriglia(w.Griglia_Preferenze, "preferenza");
    return s << "in uso " + main_prg::PreferenzeSpedizione;
}

// ---- the readers' window ----

Ambiente *ambienteLetturisti = nullptr;

void programmaLetturisti()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    // The list is emptied explicitly so that clients left there by an earlier run do not carry
    // over into this one.
    main_prg::EntiUtilizzatore.clear();
    // The readers' checks look for their files under this same prg folder. The pointer comes from
    // caricoLetturista, which must have run before.
    main_prg::DirPrg = ambienteLetturisti->cartella() + "/prg/";
}

// Reader 9 with two readings assigned in work order 5.
void caricoLetturista(Ambiente &a)
{
    ambienteLetturisti = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/prg"));
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo) values (9, 'ROSSI', 1, 1)");
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (77, 1, 5, 'Cinque')");
    // The readings are tied to the reader by terminale 9, equal to letturista_numero, and to the
    // work order by both lavorazione_id 77 and progressivo 5. One is ASS and the other CAR, so the
    // reader's load starts from two different states.
    a.exec(a.sede(), "insert into letture (id, progressivo, sequenza, lavorazione_id, terminale, comune, indirizzo, "
                     "stato) values (1, 5, 1, 77, 9, 'ROMA', 'VIA VERDI', 'ASS'), (2, 5, 2, 77, 9, 'ROMA', "
                     "'VIA ROSSI', 'CAR')");
}

// Reader 9 at home in Rome, with two readings of 4 March 2024 in town.
void kmLetturista(Ambiente &a)
{
    // Builds on the plain load, which also sets ambienteLetturisti; the updates below need its
    // rows to exist.
    caricoLetturista(a);
    a.exec(a.main(), "update letturista set latitudine_casa='41.9', longitudine_casa='12.5', indirizzo_casa='VIA "
                     "CASA 1' where letturista_numero=9");
    // With no where clause this changes both readings. The id spreads them out: reading 1 is at
    // 10:01 and latitude 41.91, reading 2 at 10:02 and latitude 41.92. The longitude equals that
    // of the home, so the points lie due north of it, 0.01 and 0.02 degrees away.
    a.exec(a.sede(), "update letture set stato='LET', data_lettura='04/03/2024', data_reale_lettura='', "
                     "ora_lettura=concat('10:0', id), latitudine=41.9+id/100, longitudine='12.5'");
}

// The load and the opening timer's handler are called by hand, in the order the window needs, so
// nothing waits for an event loop. The reader's row can be looked up only once they have filled
// the grid.
std::unique_ptr<frm_Letturisti> finestraLetturisti()
{
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    w->timer_apertura_Timer();
    platform::FlexGrid *g = w->Griglia_Letturisti;
    g->selectRow(g->FindRow("ROSSI", g->ColIndex("nome")) - 1);
    return w;
}

QStringList vistaLetturisti(frm_Letturisti &w)
{
    return RigheDellaGriglia(w.Griglia_Letturisti, "letturista");
}

// Returns a check that the file exists; its content is not examined. nome must start with a slash
// because it is appended directly to the folder. It is captured by value, since the check runs
// long after this call has returned, and on failure the port's dump is printed.
std::function<void(Ambiente &)> FileScritto(const QString &nome)
{
    return [nome](Ambiente &a) { EXPECT_TRUE(QFile::exists(a.cartella() + nome)) << a.porta.dump().toStdString(); };
}

// ---- the layouts window ----

void programmaTracciati()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    // A failing assertion leaves the function at once, so the two loads below would be skipped and
    // the window would open without their data.
    ASSERT_TRUE(
        main_prg::SalvaValoreInstallazione("sezioni", "chiave_critica", Fuzioni::CriptaDecripta("k", "CRIPTA")));
    ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
    // Needs the contracts that tracciati inserts, so it must run after the seeding and again
    // whenever the tables are rebuilt.
    ASSERT_TRUE(Fuzioni::CaricaAppalti());
}

// Contract 1 with a layout (its key and a supply code), contract 2 without one.
void tracciati(Ambiente &a)
{
    a.exec(a.main(), "alter table appalto add column if not exists localita_in_nome_file tinyint(1) default 0");
    a.exec(a.main(), "insert into fornitura (fornitura_id, fornitura_tipo, fornitura_descrizione) values "
                     "('A', 'M', 'ACQUA'), ('G', 'M', 'GAS')");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE'), (2, 'GAS NORD')");
    // Contract 1 is flagged as having a layout and contract 2 as having none, which agrees with
    // the tracciato rows below. Paste needs the empty contract as its target.
    a.exec(a.main(), "insert into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo, "
                     "appalto_pattern, appalto_righe_di_intestazione, appalto_righe_di_intestazione_out, "
                     "numero_segnalazioni, appalto_esiste_tracciato) values (1, 1, 'A', 'M', '*.txt', 1, 0, 0, 1), "
                     "(2, 2, 'G', 'M', '*.csv', 0, 0, 0, 0)");
    // The two fields lie end to end: pdr takes columns 1 to 14 and matricola, starting at 15 with
    // length 10, takes 15 to 24. tracciato_ordine fixes the order in which ITracciati lists them.
    a.exec(a.main(), "insert into tracciato (tracciato_appalto_id, tracciato_campo, tracciato_alias, "
                     "tracciato_colonna, tracciato_lunghezza, tracciato_tipo, tracciato_null, tracciato_ordine, "
                     "tracciato_inout, tracciato_len_out, tracciato_riempimento, tracciato_default) values "
                     "(1, 'pdr', '', 1, 14, 'bigint(20)', 'NO', 1, 'IN', 0, '', ''),"
                     "(1, 'matricola', '', 15, 10, 'varchar(20)', 'NO', 2, 'IN/OUT', 10, 'SD', '')");
    a.exec(a.main(), "insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) values (1, '2,1')");
    a.exec(a.main(), "insert into codifica_fornitura (appalto_id, ente, zux) values (1, 'W', 'A')");
}

// Does what a click on a contract does. The id is searched in column 0, and the old selection is
// cleared first so that a second call does not leave two contracts selected.
void scegliAppalto(frm_Tracciati &w, int id)
{
    platform::FlexGrid *g = w.griglia_appalti;
    const int r = g->FindRow(QString::number(id), 0);
    g->clearSelection();
    // setRow counts the heading and selectRow does not, so the same contract is r in one and r - 1
    // in the other. The current row and the selection must agree before the click handler runs.
    g->setRow(r);
    g->selectRow(r - 1);
    w.griglia_appalti_Click();
}

// The window on contract `scelto`, with contract 1's layout copied first when `copia`.
std::function<std::unique_ptr<frm_Tracciati>()> finestraTracciati(int scelto, bool copia)
{
    // The parameters are captured by value because the factory is called later, when they no
    // longer exist.
    return [scelto, copia] {
        auto w = std::make_unique<frm_Tracciati>();
        w->TimerApertura_Timer();
        if (copia) {
            scegliAppalto(*w, 1);
            w->btCopia_Click();
        }
        // Comes after the copy, which works on the contract chosen at that moment. With
        // finestraTracciati(2, true) contract 1 is copied and the window is then left on contract
        // 2, ready for the paste.
        scegliAppalto(*w, scelto);
        return w;
    };
}

QStringList vistaTracciati(frm_Tracciati &w)
{
    return RigheDellaGriglia(w.griglia_appalti, "appalto");
}

// Ordered by contract and then by field order, so the string is stable between runs. With no rows
// left group_concat gives NULL, which the deletion check expects to read back as empty text.
const QString ITracciati = "select group_concat(concat(tracciato_appalto_id, ':', tracciato_campo) order by "
                           "tracciato_appalto_id, tracciato_ordine) from tracciato";

// Each block below only describes an action and adds it to the list; nothing is run until the list
// is handed over at the end. An action names its window type, its globals, its seeding and its
// expected result, so a new one can be added without touching the others.
TEST(SpazzataRimasti2, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // VERONA was selected, so readings 1 and 2 return to LET, X, terminal 12 and their values 101
    // and 102. Readings 3 and 4 must come out exactly as seeded, 4 still being R with reader 33.
    corse.push_back(std::make_unique<Azione<frm_Ripassi>>(
        "rimasti2_", programmaRipassi,
        Azione<frm_Ripassi>::Definizione{
            "ripassi_disassegna", inRipasso, finestraInRipasso,
            [](frm_Ripassi &w, Ambiente &) { w.btDisassegnaRipassi_Click(); },
            Atteso(LeLettureRipassi, "1:LET:X:12:101,2:LET:X:12:102,3:RIS:X:14:,4:RIS:R:33:", true), vistaRipassi}));
    corse.push_back(std::make_unique<AzionePerVoce<frm_Ripassi>>(
        "rimasti2_", programmaRipassi,
        Azione<frm_Ripassi>::Definizione{
            "ripassi_da_tentativi", tentativi, finestraTentativi,
            [](frm_Ripassi &w, Ambiente &) { w.btContrassegnaPDRDaLavorazione_Click(); },
            Atteso("select group_concat(id order by id) from letture where flag_controllata='X'", "1,3", true),
            vistaRipassi}));

    // The scan settings: the lost files of the loads put back, and the scans' folder chosen.
    corse.push_back(std::make_unique<AzionePerVoce<frmSettaggiScansioni>>(
        "rimasti2_", programmaScansioni,
        Azione<frmSettaggiScansioni>::Definizione{
            "scansioni_carico_file", fileCartoline, finestraScansioni,
            [](frmSettaggiScansioni &w, Ambiente &) { w.btCaricoFile_Click(); },
            Atteso("select group_concat(concat(caricofile_id, ':', caricofile_nome, ':', caricofile_data_in) order "
                   "by caricofile_id) from caricofile",
                   "31:CAR_A.INP:,32:CAR_F12000_SETT12.INP:18/03/2024,33:CAR_000_SETT12.INP:18/03/2024", true),
            vistaScansioni}));
    // No check of stored data is given here: the outcome is the chosen folder, which
    // vistaScansioni reports.
    corse.push_back(std::make_unique<Azione<frmSettaggiScansioni>>(
        "rimasti2_", programmaScansioni,
        Azione<frmSettaggiScansioni>::Definizione{"scansioni_sfoglia",
                                                  fileCartoline,
                                                  finestraScansioni,
                                                  [](frmSettaggiScansioni &w, Ambiente &a) {
                                                      // The answer is queued before the click, because the
                                                      // handler asks for the folder while it runs.
                                                      a.porta.answerFile(a.cartella() + "/scansioni/nuove");
                                                      w.btSfoglia_Click();
                                                  },
                                                  {},
                                                  vistaScansioni}));

    // The export window: the readings with an anomaly marked, a preference switched, the anomalies saved.
    corse.push_back(std::make_unique<Azione<frm_OUT>>(
        "rimasti2_", programmaEsportazione,
        Azione<frm_OUT>::Definizione{"esportazione_contrassegno", anomalie, finestraAnomalie,
                                     [](frm_OUT &w, Ambiente &a) {
                                         // An operator whose work goes to the users' log.
                                         main_prg::IdUtilizzatore = 2;
                                         // The answers are used in the order they are queued: a
                                         // confirmation, the mark to write, another confirmation.
                                         // The "s" typed here is the value expected in
                                         // flag_controllata for readings 1 and 3. The operator
                                         // number is changed after the window was built, and
                                         // programmaEsportazione puts it back to 0.
                                         a.porta.answerYes().answerInput("s").answerYes();
                                         w.cContrassegna_Click();
                                     },
                                     Atteso("select group_concat(concat(id, ':', flag_controllata) order by id) "
                                            "from letture",
                                            "1:s,2:,3:s", true),
                                     vistaEsportazione}));
    corse.push_back(std::make_unique<Azione<frm_OUT>>(
        "rimasti2_", programmaEsportazione,
        Azione<frm_OUT>::Definizione{
            "esportazione_preferenza", anomalie, finestraAnomalie,
            [](frm_OUT &w, Ambiente &) {
                // The grid switches the cell (LET), then tells the window.
                w.Griglia_Preferenze->setTextMatrix(5, 0, "1");
                // Row 0 of the grid is the heading, so row 5 is the fifth preference, the
                // character at index 4. The expected string differs from the starting one there
                // and nowhere else. The cell must be changed first, since the handler is told only
                // its position.
                w.Griglia_Preferenze_Click(5, 0);
            },
            [](Ambiente &) { EXPECT_EQ(main_prg::PreferenzeSpedizione, "000010000000101000000000000000"); },
            vistaEsportazione}));
    corse.push_back(std::make_unique<Azione<frm_OUT>>(
        "rimasti2_", programmaEsportazione,
        Azione<frm_OUT>::Definizione{"esportazione_anomalie_xlsx", anomalie, finestraAnomalie,
                                     [](frm_OUT &w, Ambiente &a) {
                                         a.porta.answerFile(a.cartella() + "/out/anomalie.xlsx");
                                         w.bSalvaanomalie609_Click();
                                     },
                                     [](Ambiente &a) {
                                         EXPECT_TRUE(QFile::exists(a.cartella() + "/out/anomalie.xlsx"))
                                             << a.porta.dump().toStdString();
                                     },
                                     vistaEsportazione}));

    // The readers' window: its grid saved, a reader's load written.
    corse.push_back(std::make_unique<Azione<frm_Letturisti>>(
        "rimasti2_", programmaLetturisti,
        Azione<frm_Letturisti>::Definizione{"letturisti_xls", caricoLetturista, finestraLetturisti,
                                            [](frm_Letturisti &w, Ambiente &a) {
                                                a.porta.answerFile(a.cartella() + "/prg/letturisti.xlsx");
                                                // The return value is dropped on purpose: the check
                                                // looks for the file itself.
                                                static_cast<void>(w.cXLS_Click());
                                            },
                                            FileScritto("/prg/letturisti.xlsx"), vistaLetturisti}));
    // Queues no answer, as the file's name is not asked for: it is expected to be the reader's
    // number, 9.xlsx, in the program's folder.
    corse.push_back(std::make_unique<Azione<frm_Letturisti>>(
        "rimasti2_", programmaLetturisti,
        Azione<frm_Letturisti>::Definizione{"letturisti_carichi", caricoLetturista, finestraLetturisti,
                                            [](frm_Letturisti &w, Ambiente &) { w.CarichiLetturisti(); },
                                            FileScritto("/prg/9.xlsx"), vistaLetturisti}));

    // The layouts: contract 1's pasted on contract 2, and contract 1's deleted.
    corse.push_back(std::make_unique<Azione<frm_Tracciati>>(
        "rimasti2_", programmaTracciati,
        Azione<frm_Tracciati>::Definizione{"tracciati_incolla", tracciati, finestraTracciati(2, true),
                                           [](frm_Tracciati &w, Ambiente &) { w.btIncolla_Click(); },
                                           Atteso(ITracciati, "1:pdr,1:matricola,2:pdr,2:matricola"), vistaTracciati}));
    // Contract 1 has the only seeded layout, so after its deletion the whole tracciato table must
    // be empty.
    corse.push_back(std::make_unique<Azione<frm_Tracciati>>(
        "rimasti2_", programmaTracciati,
        Azione<frm_Tracciati>::Definizione{
            "tracciati_elimina", tracciati, finestraTracciati(1, false),
            [](frm_Tracciati &w, Ambiente &a) {
                // The code depends on the day, so it is computed when the action runs; a fixed
                // text would stop matching.
                a.porta.answerInput(Fuzioni::CodiceGiornaliero("CRITICA", QDate::currentDate()));
                w.btEliminaTracciato_Click();
            },
            [](Ambiente &a) { EXPECT_EQ(a.scalar(a.main(), ITracciati), "") << a.porta.dump().toStdString(); },
            vistaTracciati}));
    corse.push_back(std::make_unique<Azione<frm_Letturisti>>(
        "rimasti2_", programmaLetturisti,
        Azione<frm_Letturisti>::Definizione{"letturisti_km", kmLetturista, finestraLetturisti,
                                            [](frm_Letturisti &w, Ambiente &a) {
                                                // Both ends of the period are the day that
                                                // kmLetturista gave to the readings. The same dates,
                                                // with underscores for slashes, make up the expected
                                                // name ROSSI_04_03_2024-04_03_2024.pdf, so the three
                                                // places must change together.
                                                w.lDataIn->setText("04/03/2024");
                                                w.lDataOut->setText("04/03/2024");
                                                w.tfranchigia->setText("0");
                                                // Queued before the count starts, to answer the
                                                // modal window that opens during it.
                                                a.porta.answerModal(0);
                                                w.ConteggioKmLetturista();
                                            },
                                            FileScritto("/prg/PAGHE/STAMPE/ROSSI_04_03_2024-04_03_2024.pdf"),
                                            vistaLetturisti}));
    // Ownership of the actions passes to the sweep, and corse must not be used after this.
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
