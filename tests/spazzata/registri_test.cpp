// The sweep of the registries' windows: the readers' window (a new reader with and without a device,
// every field and flag of the grid, a device bound), the pay rates, the program's users, the street
// directory, an appointment, a contract's code translations, the meters registry's load and the
// locality normalisation, each action as the operator does it.
// fette: 3

#include "addresses/frmStradarioBOVINTAEnergia.h"
#include "addresses/frm_NormalizzaLocalita.h"
#include "fieldwork/frm_appuntamenti.h"
#include "import/frm_Codifiche.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frm_Attrezzature.h"
#include "readers/frm_Letturisti.h"
#include "readers/frm_Utilizzatori_Gestione.h"
#include "readers/frm_compensi_letturisti.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "spazzata/Azione.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;

// Sets the program globals to a known start and is given to every Azione below as its setup.
// finestraUtenti and finestraAppuntamenti overwrite some of them (ModalitaAccesso, IdUtilizzatore,
// AppImpostazioni, Azienda). The globals not listed here, such as LavorazioneCorrente or
// TabellaAppalti, must be set by the window builder that depends on them.
void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::EntiUtilizzatore.clear();
    main_prg::TokenApi.clear();
    main_prg::AppImpostazioni = QStringLiteral("Zux 4");
}

// The grid's rows as the window shows them, the columns named by their keys.
QStringList righe(const platform::FlexGrid *g, const QStringList &chiavi, const QString &segno)
{
    QStringList s;
    // Row 0 holds the headings, so the data starts at row 1 and an empty grid gives an empty list.
    for (int r = 1; r < g->Rows(); ++r) {
        QStringList celle;
        // Looking the column up by its key keeps the output independent of the order in which the
        // window lays out its columns.
        for (const QString &k : chiavi)
            celle << g->TextMatrix(r, g->ColIndex(k));
        // With the keys numero and nome and the mark "letturista", a row becomes "letturista
        // 9|ROSSI".
        s << segno + " " + celle.join('|');
    }
    return s;
}

// One action of a registry window `W`, done on a window opened afresh for each run.
template <class W> class Azione : public zt::spazzata::Azione<W> {
public:
    // Fixes the name prefix and the setup function for the whole file, so a definition carries the
    // rest, by position: name, data to insert, window builder, action, check on the database, and
    // view of the window. The view may be left empty with {}, as the appointment does.
    explicit Azione(typename zt::spazzata::Azione<W>::Definizione d)
        : zt::spazzata::Azione<W>("registri_", programma, std::move(d))
    {}
};

// ---- the readers' window ----

void letturisti(Ambiente &a)
{
    // ROSSI (9) starts active and bound to device 1, BIANCHI (3) active with no device. The edits
    // and the flag work on ROSSI and the binding on BIANCHI, so a change to these rows shifts
    // several expected values.
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo, dispositivo_id, letturista_telefono) values (9, 'ROSSI', 1, 1, 1, '111'), "
                     "(3, 'BIANCHI', 1, 1, 0, '')");
    // The link between reader and device is stored on both sides, so these rows must agree with
    // the ones above: device 1 points back to reader 9. Device 15 has reader 0, which leaves it
    // free to be assigned by the actions.
    a.exec(a.main(), "insert into dispositivo (dispositivo_id, letturista_numero, sede_id, attivo, fcm_token) values "
                     "(1, 9, 1, 1, 'tok-9'), (15, 0, 1, 1, 'tok-15')");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE'), (7, 'GAS')");
}

// Opens the window as the program would, but calls the timer's handler directly, so the test needs
// no event loop to finish the opening. Form_Load must come first, and the grid is read only after
// both calls.
std::unique_ptr<frm_Letturisti> finestraLetturisti()
{
    auto w = std::make_unique<frm_Letturisti>();
    w->Form_Load();
    w->timer_apertura_Timer();
    return w;
}

// Finds the reader's row by name, so the actions don't depend on the order in which the grid lists
// the readers.
int riga(frm_Letturisti &w, const QString &nome)
{
    return w.Griglia_Letturisti->FindRow(nome, w.Griglia_Letturisti->ColIndex("nome"));
}

// Text picture of the grid, one line per reader, built by righe from the column keys. A column
// left out of this list can change without the view showing it.
QStringList vistaLetturisti(frm_Letturisti &w)
{
    return righe(w.Griglia_Letturisti,
                 {"TerminaleAttivo", "numero", "id_disp", "nome", "matricola", "enti", "telefono", "targa", "finelav",
                  "latitudine", "longitudine", "indirizzo"},
                 "letturista");
}

// What the clean run stored, read on the main database (or the branch's, with `sede`).
std::function<void(Ambiente &)> atteso(const QString &sql, const QString &valore, bool sede = false)
{
    // The arguments are captured by value because the check runs long after the caller's
    // temporaries are gone. Both sides become std::string so that a mismatch is printed as
    // readable text.
    return [sql, valore, sede](Ambiente &a) {
        EXPECT_EQ(a.scalar(sede ? a.sede() : a.main(), sql).toStdString(), valore.toStdString());
    };
}

using AzioneLetturisti = Azione<frm_Letturisti>;

// Creates reader 42 with or without a device. The same data serves both cases: device 15 must end
// up on the new reader in the first and stay at reader 0 in the second.
std::unique_ptr<zt::spazzata::Corsa> nuovoLetturista(const QString &nome, bool conDispositivo)
{
    return std::make_unique<AzioneLetturisti>(AzioneLetturisti::Definizione{
        nome, letturisti, finestraLetturisti,
        [conDispositivo](frm_Letturisti &w, Ambiente &a) {
            // This switch decides whether the window asks for a device, so it has to be set before
            // btCrea_Click.
            w.terminali_android = conDispositivo;
            w.tNome->setText("VERDI");
            w.tTelefono->setText("333");
            w.tlatitudine->setText("45,07");
            w.tIndirizzoCasa->setText("VIA ROMA 1");
            // The list shows numbers padded to three digits, while the table stores the plain
            // number: "042" here is letturista_numero 42 in the check.
            w.cNumeri->setCurrentIndex(w.cNumeri->findText("042"));
            // The answer is queued before the click because the question comes up inside
            // btCrea_Click. Without a device there is no question, so no answer is queued.
            if (conDispositivo)
                a.porta.answerChoiceText("15");
            w.btCrea_Click();
        },
        [conDispositivo](Ambiente &a) {
            // Creating a reader must raise no message at all; if one appears, the port's dump is
            // printed with the failure.
            EXPECT_TRUE(a.porta.messages().isEmpty()) << a.porta.dump().toStdString();
            // The latitude is kept as the text typed, comma included, so "45,07" is expected and
            // not 45.07. The last field is the reader's side of the device link, 15 or 0.
            EXPECT_EQ(a.scalar(a.main(), "select concat_ws('|', letturista_nome, letturista_telefono, latitudine_casa, "
                                         "indirizzo_casa, dispositivo_id) from letturista where letturista_numero=42"),
                      QString("VERDI|333|45,07|VIA ROMA 1|") + (conDispositivo ? "15" : "0"));
            // The device's side of the same link: 42 when bound, still the 0 it was inserted with
            // otherwise.
            EXPECT_EQ(a.scalar(a.main(), "select letturista_numero from dispositivo where dispositivo_id=15"),
                      conDispositivo ? "42" : "0");
        },
        vistaLetturisti});
}

// A double click on a cell of ROSSI's row, with the answers the operator gives.
std::unique_ptr<zt::spazzata::Corsa> campoLetturista(const QString &chiave,
                                                     std::function<void(zt::ScriptedPort &)> risposte,
                                                     const QString &colonna, const QString &valore)
{
    // Builds a run for one editable column: chiave is the grid's column key, colonna the table
    // column it is stored in, and the two may differ (targa is stored in targa_mezzo). The answers
    // are queued first, since the double click asks for them before it returns. The check reads
    // reader 9, which is ROSSI.
    return std::make_unique<AzioneLetturisti>(AzioneLetturisti::Definizione{
        "campo_" + chiave, letturisti, finestraLetturisti,
        [chiave, risposte](frm_Letturisti &w, Ambiente &a) {
            risposte(a.porta);
            w.Griglia_Letturisti_DblClick(riga(w, "ROSSI"), w.Griglia_Letturisti->ColIndex(chiave));
        },
        atteso("select " + colonna + " from letturista where letturista_numero=9", valore), vistaLetturisti});
}

// A flag is changed by a single click and asks nothing, unlike the fields handled by
// campoLetturista, which need a double click and an answer.
std::unique_ptr<zt::spazzata::Corsa> flagLetturista(const QString &chiave, const QString &colonna,
                                                    const QString &valore)
{
    return std::make_unique<AzioneLetturisti>(AzioneLetturisti::Definizione{
        "flag_" + chiave, letturisti, finestraLetturisti,
        [chiave](frm_Letturisti &w, Ambiente &) {
            w.Griglia_Letturisti_Click(riga(w, "ROSSI"), w.Griglia_Letturisti->ColIndex(chiave));
        },
        atteso("select " + colonna + " from letturista where letturista_numero=9", valore), vistaLetturisti});
}

// Binds the free device 15 to BIANCHI, who starts with device 0. Both tables are checked, since
// writing one side of the link alone would leave reader and device in disagreement.
std::unique_ptr<zt::spazzata::Corsa> dispositivoLetturista()
{
    return std::make_unique<AzioneLetturisti>(AzioneLetturisti::Definizione{
        "dispositivo", letturisti, finestraLetturisti,
        [](frm_Letturisti &w, Ambiente &a) {
            a.porta.answerChoiceText("15");
            w.Griglia_Letturisti_DblClick(riga(w, "BIANCHI"), w.Griglia_Letturisti->ColIndex("id_disp"));
        },
        [](Ambiente &a) {
            EXPECT_EQ(a.scalar(a.main(), "select dispositivo_id from letturista where letturista_numero=3"), "15");
            EXPECT_EQ(a.scalar(a.main(), "select letturista_numero from dispositivo where dispositivo_id=15"), "3");
        },
        vistaLetturisti});
}

// ---- pay rates ----

void compensi(Ambiente &a)
{
    // Two readers with one rate each, of different types: 5 has type 1 at 0.50, 6 has type 4 at
    // 2.00. This shows whether an action touched one reader or both, and whether it left the other
    // type alone.
    a.exec(a.main(), "insert into tipologia_compensi (id, tipologia) values (1, 'Gas sem accessibile'), "
                     "(4, 'Gas switch')");
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo) values (5, 'ROSSI', 1, 1), (6, 'NERI', 1, 1)");
    a.exec(a.main(), "insert into compensi (term, tipologia_compenso, compenso) values (5, 1, 0.5), (6, 4, 2)");
}

// The window is opened for one reader, 5, whose number and name must be in place before
// TimerApertura_Timer runs. They are passed as Qt properties by name, so a misspelt name would
// still compile and would merely add an unrelated dynamic property.
std::unique_ptr<frm_compensi_letturisti> finestraCompensi()
{
    auto w = std::make_unique<frm_compensi_letturisti>();
    w->setProperty("tTerminale", "5");
    w->setProperty("tLetturista", "ROSSI");
    w->TimerApertura_Timer();
    return w;
}

// Shows the rates listed for the reader and also the two entry boxes, so that what is left in the
// boxes after an action is part of the picture.
QStringList vistaCompensi(frm_compensi_letturisti &w)
{
    QStringList s;
    for (int r = 1; r < w.Griglia->Rows(); ++r)
        s << "compenso " + w.Griglia->TextMatrix(r, 1) + "|" + w.Griglia->TextMatrix(r, 2) + "|" +
                 w.Griglia->TextMatrix(r, 3);
    s << "caselle " + w.cTipologia->currentText() + "|" + w.tImporto->text();
    return s;
}

// Entries in the type list begin with the type's id and a dash, so "4-" picks type 4 whatever its
// description. If nothing matches, findText gives -1 and the combo box is left with no selection.
void scegliCompenso(frm_compensi_letturisti &w, const QString &tipo, const QString &importo)
{
    w.cTipologia->setCurrentIndex(w.cTipologia->findText(tipo, Qt::MatchStartsWith));
    w.tImporto->setText(importo);
}

// Puts the whole table on one line as reader:type:amount, so a rate wrongly changed for another
// reader shows up too. The inserted data reads "5:1:0.50,6:4:2.00". The order covers all three
// columns because group_concat gives no fixed order by itself.
const QString TuttiICompensi =
    "select group_concat(concat(term, ':', tipologia_compenso, ':', compenso) order by term, tipologia_compenso, "
    "compenso) from compensi";

using AzioneCompensi = Azione<frm_compensi_letturisti>;

// Each pay rate action differs only in what is done and in the table expected afterwards; the
// data, the window and the view are shared.
std::unique_ptr<zt::spazzata::Corsa>
azioneCompensi(const QString &nome, std::function<void(frm_compensi_letturisti &, Ambiente &)> fai, const QString &dopo)
{
    return std::make_unique<AzioneCompensi>(AzioneCompensi::Definizione{
        "compensi_" + nome, compensi, finestraCompensi, std::move(fai), atteso(TuttiICompensi, dopo), vistaCompensi});
}

// ---- users ----

void utenti(Ambiente &a)
{
    // ANNA (1) is the administrator who uses the window, BRUNO (2) the user acted upon. Both start
    // without a password and without enti.
    a.exec(a.main(), "insert into utilizzatori (id, nome, password, amministratore, enti) values (1, 'ANNA', '', 1, "
                     "''), (2, 'BRUNO', '', 0, '')");
    // Settings under user 0 belong to no single user. The expected result for a new user has the
    // same two keys under the new id, with operatore set to the new name. BRUNO's own row is there
    // to show that deleting him removes it.
    a.exec(a.main(), "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (0, 'PARAMETRI', "
                     "'operatore', 'X'), (0, 'PARAMETRI', 'Sede_id', '1'), (2, 'PARAMETRI', 'operatore', 'BRUNO')");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE'), (7, 'GAS')");
}

// The three globals must be set before the window is built. IdUtilizzatore 1 is ANNA, the
// administrator inserted by utenti; programma puts the values back to its own.
std::unique_ptr<frm_Utilizzatori_Gestione> finestraUtenti()
{
    main_prg::ModalitaAccesso = 2;
    main_prg::IdUtilizzatore = 1;
    main_prg::AppImpostazioni = main_prg::AppDatabase;
    auto w = std::make_unique<frm_Utilizzatori_Gestione>();
    w->TimerApertura_Timer();
    return w;
}

// Starts at column 1, so column 0, the one whose double click deletes the user, is not part of the
// picture. The name box is added as a last line.
QStringList vistaUtenti(frm_Utilizzatori_Gestione &w)
{
    QStringList s;
    for (int r = 1; r < w.Griglia->Rows(); ++r) {
        QStringList celle;
        for (int c = 1; c < w.Griglia->Cols(); ++c)
            celle << w.Griglia->TextMatrix(r, c);
        s << "utente " + celle.join('|');
    }
    s << "casella " + w.tNome->text();
    return s;
}

// Column 1 holds the user's name.
int rigaUtente(frm_Utilizzatori_Gestione &w, const QString &nome)
{
    return w.Griglia->FindRow(nome, 1);
}

// One user reads name:edita:enti:password, where the last is 1 if a password is set: "BRUNO:0:4:0"
// has no edit right, ente 4 and no password. Testing only for a non-empty password keeps the check
// independent of how it is stored. concat_ws skips nulls, so a null enti would shorten the entry
// and fail the comparison.
const QString TuttiGliUtenti = "select group_concat(concat_ws(':', nome, edita, enti, password <> '') order by nome) "
                               "from utilizzatori";
// Reads the settings as id:key=value. The expected text has operatore before Sede_id, which holds
// under a case-insensitive collation; a binary one would put the capital S first.
const QString Impostazioni =
    "select group_concat(concat(id_utilizzatore, ':', chiave, '=', valore) order by id_utilizzatore, chiave) from "
    "regedit";

using AzioneUtenti = Azione<frm_Utilizzatori_Gestione>;

// Each user action is checked against both tables, because creating or deleting a user also
// changes the settings while the other actions must leave them as they were.
std::unique_ptr<zt::spazzata::Corsa> azioneUtenti(const QString &nome,
                                                  std::function<void(frm_Utilizzatori_Gestione &, Ambiente &)> fai,
                                                  const QString &utentiDopo, const QString &impostazioniDopo)
{
    return std::make_unique<AzioneUtenti>(
        AzioneUtenti::Definizione{"utenti_" + nome, utenti, finestraUtenti, std::move(fai),
                                  [utentiDopo, impostazioniDopo](Ambiente &a) {
                                      EXPECT_EQ(a.scalar(a.main(), TuttiGliUtenti), utentiDopo);
                                      EXPECT_EQ(a.scalar(a.main(), Impostazioni), impostazioniDopo);
                                  },
                                  vistaUtenti});
}

// ---- the street directory ----

void stradario(Ambiente &a)
{
    // The street directory lives in the branch's database, not the main one. VIA ROMA has only a
    // water code and VIA PO only a gas code, with 0 standing for the missing one.
    a.exec(a.sede(), "insert into stradario_normalizzato (id, codice_h2o, codice_gas, codice_zux, toponimo, "
                     "descrizione, descrizione_completa) values (1, 10, 0, 1, 'VIA', 'ROMA', 'VIA ROMA'), "
                     "(2, 0, 20, 2, 'VIA', 'PO', 'VIA PO')");
}

std::unique_ptr<frmStradarioBOVINTAEnergia> finestraStradario()
{
    auto w = std::make_unique<frmStradarioBOVINTAEnergia>();
    w->TimerApertura_Timer();
    return w;
}

// Besides the seven grid columns, the last line shows the boxes for id, gas code and full
// description, which tell which street is being edited.
QStringList vistaStradario(frmStradarioBOVINTAEnergia &w)
{
    QStringList s;
    for (int r = 1; r < w.grdStradario->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < 7; ++c)
            celle << w.grdStradario->TextMatrix(r, c);
        s << "via " + celle.join('|');
    }
    s << "caselle " + w.lblid->text() + "|" + w.tcodiceGas->text() + "|" + w.tdescrizionecompleta->toPlainText();
    return s;
}

// Each street reads water|gas|zux|description, sorted by description, so VIA PO comes before VIA
// ROMA whatever their ids. The " / " between streets keeps them apart from the bars between
// fields.
const QString TuttoLoStradario =
    "select group_concat(concat_ws('|', codice_h2o, codice_gas, codice_zux, descrizione_completa) order by "
    "descrizione_completa separator ' / ') from stradario_normalizzato";

using AzioneStradario = Azione<frmStradarioBOVINTAEnergia>;

std::unique_ptr<zt::spazzata::Corsa> azioneStradario(const QString &nome,
                                                     std::function<void(frmStradarioBOVINTAEnergia &, Ambiente &)> fai,
                                                     const QString &dopo)
{
    // The check reads a.sede() because the table is the branch's.
    return std::make_unique<AzioneStradario>(AzioneStradario::Definizione{
        "stradario_" + nome, stradario, finestraStradario, std::move(fai),
        [dopo](Ambiente &a) { EXPECT_EQ(a.scalar(a.sede(), TuttoLoStradario), dopo); }, vistaStradario});
}

// ---- a contract's code translations ----

void codifiche(Ambiente &a)
{
    // Contract 7 is the one opened; the row of contract 8 is there to prove that saving contract 7
    // leaves the others alone.
    a.exec(a.main(), "insert into codifica_fornitura (appalto_id, ente, zux, descrizione) values (7, 'E1', 'Z1', "
                     "'riga 1'), (7, 'E2', 'Z2', 'riga 2'), (8, 'E9', 'Z9', 'altro appalto')");
}

// Prepares what the window expects to find: the contract's entry in TabellaAppalti and its
// translations already loaded. The load comes before the copy into Tabella, and both Appalto_id
// and Tabella before Timer1_Timer. EXPECT_TRUE records a failed load but does not stop the
// function, so a window is still returned.
std::unique_ptr<frm_Codifiche> finestraCodifiche()
{
    Fuzioni::TabellaAppalti[7] = {};
    Fuzioni::TabellaAppalti[7].ente_nome = "ALFA";
    Fuzioni::TabellaAppalti[7].fornitura_descrizione = "GAS";
    EXPECT_TRUE(MySql::CaricaCodificaForniture(7));
    auto w = std::make_unique<frm_Codifiche>();
    w->Appalto_id = 7;
    w->Tabella = MySql::TabellaCodificaForniture;
    w->Timer1_Timer();
    return w;
}

QStringList vistaCodifiche(frm_Codifiche &w)
{
    QStringList s;
    for (int r = 1; r < w.Griglia->Rows(); ++r)
        s << "codifica " + w.Griglia->TextMatrix(r, 0) + "|" + w.Griglia->TextMatrix(r, 1) + "|" +
                 w.Griglia->TextMatrix(r, 2);
    return s;
}

using AzioneCodifiche = Azione<frm_Codifiche>;

// ---- the meters registry ----

QString fileContatori(Ambiente &a)
{
    // The one place that names the file, shared by contatori, which writes it, and by the action,
    // which picks it in the file dialog.
    return QDir(a.cartella()).filePath("IN/contatori.csv");
}

// ASSERT_TRUE can be used here because the function returns void; on failure it leaves the
// function before anything is written. The file is flushed and closed when f goes out of scope, so
// it is complete by the time the window reads it.
void contatori(Ambiente &a)
{
    // QFile creates the file but not its folder, so IN has to exist first.
    QDir().mkpath(QDir(a.cartella()).filePath("IN"));
    QFile f(fileContatori(a));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A heading line and two meters, separated by semicolons. The first has a decimal comma in q3
    // (2,5) and the second a whole number, so both forms go through the load. Their matricola
    // values, S1 and S2, are what the check looks for.
    f.write("marca;modello;dn;q3;r;matricola;radio;chiave;ddt;data\r\n"
            "abc;M1;15;2,5;100;S1;R1;K;D1;05/03/2024\r\n"
            "abc;M2;20;4;80;S2;R2;K;D1;05/03/2024\r\n");
}

using AzioneContatori = Azione<frm_contatori>;

// ---- the locality normalisation ----

void normalizzazione(Ambiente &a)
{
    // id, province, municipality, locality, postal code, normalised, parent, parent text
    for (const char *r :
         {"1, 'RM', 'ROMA', 'ROMA', '00100', 1, 0, ''", "2, 'RM', 'ROMA', 'ROMA C.', '00100', 1, 1, 'ROMA'",
          "4, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0, ''"})
        a.exec(a.sede(), QString("insert into localita_normalizzate (id, provincia, comune, localita, cap, "
                                 "normalizzato, padre, localita_padre) values (%1)")
                             .arg(r));
    // Three readings of job 5. ROMA C. and OSTIA already have a row in localita_normalizzate,
    // while FIUMICINO has none and is therefore the locality that the actions below normalise.
    for (const char *r : {"5, 1, 'RM', 'ROMA', 'ROMA C.', '00100', 'V. VERDI', 'NUL'",
                          "5, 2, 'RM', 'FIUMICINO', 'FIUMICINO', '00054', 'VIA PORTUENSE', 'NUL'",
                          "5, 3, 'RM', 'ROMA', 'OSTIA', '00121', 'VIA DEL MARE', 'NUL'"})
        a.exec(a.sede(), QString("insert into letture (progressivo, sequenza, provincia, comune, localita, cap, "
                                 "indirizzo, stato) values (%1)")
                             .arg(r));
}

// LavorazioneCorrente has to be the progressivo of the readings inserted above, 5, and must be set
// before the window opens.
std::unique_ptr<frm_NormalizzaLocalita> finestraNormalizzazione()
{
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "77";
    auto w = std::make_unique<frm_NormalizzaLocalita>();
    w->TimerApertura_Timer();
    return w;
}

// Works on any of the window's three grids, since they share the column key localita.
int rigaLocalita(platform::FlexGrid *g, const QString &localita)
{
    return g->FindRow(localita, g->ColIndex("localita"));
}

// Each locality reads name|normalised|parent|parent's name: "ROMA C.|1|1|ROMA" is normalised and
// hangs under row 1, ROMA, while a parent of 0 marks a locality that stands by itself.
const QString LeLocalita = "select group_concat(concat_ws('|', localita, normalizzato, padre, localita_padre) order "
                           "by localita) from localita_normalizzate";

using AzioneNormalizzazione = Azione<frm_NormalizzaLocalita>;

// ---- appointments ----

void appuntamenti(Ambiente &a)
{
    // Two readers are needed because the appointment moves the reading from 16, who has it now, to
    // 15.
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo) values (15, 'ROSSI MARIO', 1, 1), (16, 'VERDI LUCA', 1, 1)");
    a.exec(a.sede(), "insert into letture set id=1, progressivo=120, sequenza=1, lavorazione_id=12, stato='NUL', "
                     "utente='CLIENTE 1', indirizzo='VIA ROMA', civico='1', comune='BERGAMO', terminale=16, "
                     "data_fine='2026-03-04', fascia_oraria='08-11', acc='A'");
    // The load belongs to reader 15 and runs from 1 to 31 March, which covers the appointment of 5
    // March. Its caricoterminali_lavorazione_id is 120, matching the reading's progressivo and not
    // its lavorazione_id of 12.
    a.exec(a.sede(), "insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                     "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) values "
                     "('GIRO 15', '01/03/2026', '31/03/2026', 120, 15)");
}

// The window takes its context from globals that the main window normally fills, so they are all
// set before it is built. AppaltoCorrente "5" must match the TabellaAppalti entry, which is
// cleared first so that nothing from an earlier use remains.
std::unique_ptr<frm_appuntamenti> finestraAppuntamenti()
{
    main_prg::Azienda = "BASE";
    main_prg::LavorazioneCorrente = "120";
    main_prg::AppaltoCorrente = "5";
    Fuzioni::TabellaAppalti[5] = Fuzioni::RecordAppalto{};
    Fuzioni::TabellaAppalti[5].ente_nome = "ACQUE";
    Fuzioni::TabellaAppalti[5].ente_id = 3;
    // The main window's grid: one reading, chosen.
    Fuzioni::GrigliaLetturePrincipale = [] {
        // Row 1 is the current and only selected row and gives id "1", the reading inserted by
        // appuntamenti; for other rows the id is empty. The count of 2 includes the heading row.
        Fuzioni::GrigliaLetture g;
        g.rigaCorrente = 1;
        g.righe = 2;
        g.selezionate = 1;
        g.id = [](int r) { return r == 1 ? QStringLiteral("1") : QString(); };
        return g;
    };
    // An empty function takes the place of the main window's reopening of the job, so the window
    // can call it with no main window present.
    main_prg::RiapriLavorazione = [] {};
    auto w = std::make_unique<frm_appuntamenti>();
    w->Form_Load();
    w->Timer_appuntamenti_Timer();
    return w;
}

using AzioneAppuntamenti = Azione<frm_appuntamenti>;

// The body only collects the runs, each with its own data, window and check, and hands them over
// together in the last line. To cover a new action, add a run here with a name of its own.
TEST(SpazzataRegistri, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // The readers' window.
    corse.push_back(nuovoLetturista("letturista_nuovo_con_dispositivo", true));
    corse.push_back(nuovoLetturista("letturista_nuovo_senza_dispositivo", false));
    // Column key, text typed, table column, value expected. The coordinates are typed with a point
    // and stored with a comma: "45.5" becomes "45,5".
    const struct {
        const char *chiave, *risposta, *colonna, *valore;
    } campi[] = {
        {"telefono", "222", "letturista_telefono", "222"},
        {"targa", "AB123CD", "targa_mezzo", "AB123CD"},
        {"matricola", "M7", "matricola", "M7"},
        {"latitudine", "45.5", "latitudine_casa", "45,5"},
        {"longitudine", "7.25", "longitudine_casa", "7,25"},
        {"indirizzo", "VIA PO 2", "indirizzo_casa", "VIA PO 2"},
    };
    for (const auto &c : campi) {
        // The answer is copied into a QString that the lambda captures by value, since the run is
        // carried out after this loop has ended.
        const QString risposta = QString::fromUtf8(c.risposta);
        corse.push_back(campoLetturista(
            c.chiave, [risposta](zt::ScriptedPort &p) { p.answerInput(risposta); }, c.colonna, c.valore));
    }
    corse.push_back(campoLetturista(
        "enti",
        [](zt::ScriptedPort &p) {
            // Ticks both entries of the list. The ids are stored as comma-separated text and
            // compared as such, so their order counts: "7,4" is not the same as "4,7".
            p.answerChoices({0, 1});
        },
        "enti", "7,4"));
    corse.push_back(flagLetturista("TerminaleAttivo", "letturista_attivo", "0"));
    corse.push_back(dispositivoLetturista());

    // Pay rates.
    corse.push_back(azioneCompensi(
        "aggiunta",
        [](frm_compensi_letturisti &w, Ambiente &) {
            // The amount is typed with a decimal comma and stored as 1.50. The new rate goes to
            // reader 5, for whom the window is open, and adds to the existing type 1 rate without
            // replacing it.
            scegliCompenso(w, "4-", "1,5");
            w.cCompenso_Click();
        },
        "5:1:0.50,5:4:1.50,6:4:2.00"));
    corse.push_back(azioneCompensi(
        "per_tutti",
        [](frm_compensi_letturisti &w, Ambiente &a) {
            // Applies type 1 to both readers after a confirmation: reader 5 goes from 0.50 to
            // 0.75, reader 6 gains a type 1 rate, and the type 4 rate of reader 6 stays at 2.00.
            scegliCompenso(w, "1-", "0,75");
            a.porta.answerYes();
            w.Command1_Click();
        },
        "5:1:0.75,6:1:0.75,6:4:2.00"));
    corse.push_back(azioneCompensi(
        "eliminazione",
        [](frm_compensi_letturisti &w, Ambiente &a) {
            // What a double click does depends on the column: column 1 deletes the rate after a
            // confirmation, column 3, in the next run, asks for a new amount. Row 1 is the only
            // rate reader 5 has.
            a.porta.answerYes();
            w.Griglia_DblClick(1, 1);
        },
        "6:4:2.00"));
    corse.push_back(azioneCompensi(
        "importo",
        [](frm_compensi_letturisti &w, Ambiente &a) {
            a.porta.answerInput("3,40");
            w.Griglia_DblClick(1, 3);
        },
        "5:1:3.40,6:4:2.00"));

    // Users.
    const QString impostazioni = "0:operatore=X,0:Sede_id=1,2:operatore=BRUNO";
    corse.push_back(azioneUtenti(
        "nuovo",
        [](frm_Utilizzatori_Gestione &w, Ambiente &) {
            // The new user gets id 3, and with it the two settings expected below.
            w.tNome->setText("CARLA");
            w.btCrea_Click();
        },
        "ANNA:0::0,BRUNO:0::0,CARLA:0::0", impostazioni + ",3:operatore=CARLA,3:Sede_id=1"));
    corse.push_back(azioneUtenti(
        "eliminazione",
        [](frm_Utilizzatori_Gestione &w, Ambiente &a) {
            // Column 0 deletes the user after a confirmation. BRUNO's row in the settings must go
            // with him, leaving those of user 0.
            a.porta.answerYes();
            w.Griglia_DblClick(rigaUtente(w, "BRUNO"), 0);
        },
        "ANNA:0::0", "0:operatore=X,0:Sede_id=1"));
    corse.push_back(azioneUtenti(
        "nome",
        [](frm_Utilizzatori_Gestione &w, Ambiente &a) {
            // Column 1 renames the user. The settings are expected unchanged, so operatore for
            // user 2 still reads BRUNO after the rename.
            a.porta.answerInput("BRUNA");
            w.Griglia_DblClick(rigaUtente(w, "BRUNO"), 1);
        },
        "ANNA:0::0,BRUNA:0::0", impostazioni));
    corse.push_back(azioneUtenti(
        "password",
        [](frm_Utilizzatori_Gestione &w, Ambiente &a) {
            // Column 2 sets the password; in the expected text only the last figure changes, from
            // 0 to 1.
            a.porta.answerInput("segreta");
            w.Griglia_DblClick(rigaUtente(w, "BRUNO"), 2);
        },
        "ANNA:0::0,BRUNO:0::1", impostazioni));
    corse.push_back(azioneUtenti(
        "permesso",
        [](frm_Utilizzatori_Gestione &w, Ambiente &) {
            // The permission is switched by the double click itself, with no question, so no
            // answer is queued.
            w.Griglia_DblClick(rigaUtente(w, "BRUNO"), w.Griglia->ColIndex("edita"));
        },
        "ANNA:0::0,BRUNO:1::0", impostazioni));
    corse.push_back(azioneUtenti(
        "enti",
        [](frm_Utilizzatori_Gestione &w, Ambiente &a) {
            // The first entry of the list is ACQUE, whose id 4 is what the table must hold.
            a.porta.answerChoices({0});
            w.Griglia_DblClick(rigaUtente(w, "BRUNO"), 13);
        },
        "ANNA:0::0,BRUNO:0:4:0", impostazioni));

    // The street directory.
    corse.push_back(azioneStradario(
        "nuova",
        [](frmStradarioBOVINTAEnergia &w, Ambiente &a) {
            // btNuovo_Click comes before the boxes are filled, so the save adds a street and does
            // not change an existing one. The water code is not typed and is expected as 0.
            w.btNuovo_Click();
            w.tcodiceGas->setText("30");
            w.tCodiceZux->setText("3");
            w.tToponimo->setText("PIAZZA");
            w.tdescrizione->setPlainText("GRANDE");
            w.tdescrizionecompleta->setPlainText("PIAZZA GRANDE");
            a.porta.answerYes();
            w.btSalva_Click();
        },
        "0|30|3|PIAZZA GRANDE / 0|20|2|VIA PO / 10|0|1|VIA ROMA"));
    corse.push_back(azioneStradario(
        "modifica",
        [](frmStradarioBOVINTAEnergia &w, Ambiente &a) {
            // Row 1 is VIA ROMA. btEdita_Click brings the row into the boxes, so it must come
            // before the gas code is overwritten; the water code 10 is not touched and has to
            // survive the save.
            w.grdStradario->setRow(1);
            w.btEdita_Click();
            w.tcodiceGas->setText("11");
            a.porta.answerYes();
            w.btSalva_Click();
        },
        "0|20|2|VIA PO / 10|11|1|VIA ROMA"));
    corse.push_back(azioneStradario(
        "eliminazione",
        [](frmStradarioBOVINTAEnergia &w, Ambiente &a) {
            // Row 2 is VIA PO. Deleting works on the street brought into the boxes by
            // btEdita_Click, so selecting the row is not enough.
            w.grdStradario->setRow(2);
            w.btEdita_Click();
            a.porta.answerYes();
            w.btCancella_Click();
        },
        "10|0|1|VIA ROMA"));

    // An appointment booked for another reader, into that reader's load.
    corse.push_back(std::make_unique<AzioneAppuntamenti>(AzioneAppuntamenti::Definizione{
        "appuntamento",
        appuntamenti,
        finestraAppuntamenti,
        [](frm_appuntamenti &w, Ambiente &a) {
            // The date is typed as day/month/year and stored as 2026-03-05. Index 1 of the time
            // slots is 09-12, and index 0 of the readers is ROSSI MARIO, number 15. The not
            // accessible option is stored as N in place of the A the reading had.
            w.lDataAppuntamento->setText("05/03/2026");
            w.cFasciaOraria->setCurrentIndex(1);
            w.cLetturista->setCurrentIndex(0);
            w.oNonAccessibile->setChecked(true);
            w.tUbicazione->setText("cantina");
            // Picks the first load offered, which is the GIRO 15 inserted for the new reader.
            a.porta.answerChoice(0);
            w.Command1_Click();
        },
        atteso("select concat_ws('|', stato, terminale, data_fine, fascia_oraria, acc, ubicazione) from letture "
               "where id=1",
               "ASS|15|2026-03-05|09-12|N|cantina", true),
        {}}));

    // A contract's code translations, a row changed and saved with Ok.
    corse.push_back(std::make_unique<AzioneCodifiche>(AzioneCodifiche::Definizione{
        "codifiche", codifiche, finestraCodifiche,
        [](frm_Codifiche &w, Ambiente &a) {
            // The two translations of contract 7 fill rows 1 and 2, so row 3 is the blank one
            // after them and the edit adds a translation. The three answers are used in the order
            // asked: ente, zux, description. Nothing is checked in the table until btOk_Click has
            // saved it.
            w.Griglia->setRow(3);
            a.porta.answerInput("MET").answerInput("G").answerInput("Metano");
            w.Griglia_DblClick();
            w.btOk_Click();
        },
        atteso("select group_concat(concat_ws('/', appalto_id, ente, zux, descrizione) order by appalto_id, ente) "
               "from codifica_fornitura",
               "7/E1/Z1/riga 1,7/E2/Z2/riga 2,7/MET/G/Metano,8/E9/Z9/altro appalto"),
        vistaCodifiche}));

    // The meters registry loaded from a file.
    corse.push_back(std::make_unique<AzioneContatori>(AzioneContatori::Definizione{
        "contatori", contatori, [] { return std::make_unique<frm_contatori>(); },
        [](frm_contatori &w, Ambiente &a) {
            a.porta.answerFile(fileContatori(a));
            w.Command1_Click();
        },
        [](Ambiente &a) {
            // The meters go to the branch's database. Both serial numbers must be there, which
            // also shows that the heading line was not loaded as a meter.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(matricola order by matricola) from anagrafica_contatori"),
                      "S1,S2");
        },
        [](frm_contatori &w) { return QStringList{"etichetta " + w.Label4->text()}; }}));

    // The locality normalisation: a locality taken as canonical, a child detached.
    corse.push_back(std::make_unique<AzioneNormalizzazione>(AzioneNormalizzazione::Definizione{
        "normalizzazione_diretta",
        normalizzazione,
        finestraNormalizzazione,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            // Confirming on FIUMICINO adds it as a locality of its own: normalised, with parent 0
            // and no parent name. The three rows already present must not change.
            w.Griglia->setRow(rigaLocalita(w.Griglia, "FIUMICINO"));
            a.porta.answerYes();
            w.Griglia_DblClick();
        },
        atteso(LeLocalita, "FIUMICINO|1|0|,OSTIA|1|0|,ROMA|1|0|,ROMA C.|1|1|ROMA", true),
        {}}));
    corse.push_back(std::make_unique<AzioneNormalizzazione>(
        AzioneNormalizzazione::Definizione{"normalizzazione_figlio",
                                           normalizzazione,
                                           finestraNormalizzazione,
                                           [](frm_NormalizzaLocalita &w, Ambiente &a) {
                                               // GrigliaF lists the children. Detaching ROMA C.
                                               // keeps its row but clears the normalised mark, the
                                               // parent and the parent's name, from 1|1|ROMA to 0|0
                                               // and an empty name.
                                               w.GrigliaF->setRow(rigaLocalita(w.GrigliaF, "ROMA C."));
                                               a.porta.answerYes();
                                               w.GrigliaF_DblClick();
                                           },
                                           atteso(LeLocalita, "OSTIA|1|0|,ROMA|1|0|,ROMA C.|0|0|", true),
                                           {}}));
    corse.push_back(std::make_unique<AzioneNormalizzazione>(AzioneNormalizzazione::Definizione{
        "normalizzazione_fittizia",
        normalizzazione,
        finestraNormalizzazione,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            // The four answers follow the order of the questions: province, municipality, postal
            // code, locality. PRATI appears in no reading, yet it must be stored as a normalised
            // locality without a parent.
            a.porta.answerInput("RM").answerInput("ROMA").answerInput("00100").answerInput("PRATI");
            w.cCreazioneLocalitaFittizia_Click();
        },
        atteso(LeLocalita, "OSTIA|1|0|,PRATI|1|0|,ROMA|1|0|,ROMA C.|1|1|ROMA", true),
        {}}));
    corse.push_back(std::make_unique<AzioneNormalizzazione>(AzioneNormalizzazione::Definizione{
        "normalizzazione_sotto_padre",
        normalizzazione,
        finestraNormalizzazione,
        [](frm_NormalizzaLocalita &w, Ambiente &) {
            // FindRow counts the heading as row 0, while selectRow and setCurrentCell count from
            // the first data row, hence r - 1: grid row 1 is row 0 for them. NoUpdate moves the
            // current cell without disturbing the selection just made.
            const int r = rigaLocalita(w.Griglia, "FIUMICINO");
            w.Griglia->selectRow(r - 1);
            w.Griglia->setCurrentCell(r - 1, 0, QItemSelectionModel::NoUpdate);
            // The parent is chosen in the other grid, and the double click there attaches the
            // selected locality to it: FIUMICINO must end with parent 1, ROMA. This path asks for
            // no confirmation.
            w.grigliaN->setRow(rigaLocalita(w.grigliaN, "ROMA"));
            w.grigliaN_DblClick();
        },
        atteso(LeLocalita, "FIUMICINO|1|1|ROMA,OSTIA|1|0|,ROMA|1|0|,ROMA C.|1|1|ROMA", true),
        {}}));
    // Ownership of the runs passes to Spazza, so corse must not be used after this call.
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
