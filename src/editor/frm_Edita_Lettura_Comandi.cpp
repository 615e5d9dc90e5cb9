// The commands of the reading editor: moving between readings, the keyboard, the check marks, the
// save, the result delete, the inaccessible close, the date, note codes, roll-over, map and closing.

#include "editor/frm_Edita_Lettura.h"
#include "editor/gui/Verbale_Sostituzione.h"
#include "editor/notes/Segnalazioni_Elenco.h"
#include "editor/reading/Edita_Lettura_Comandi.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "editor/reading/Edita_Lettura_Salva.h"
#include "editor/reading/Mappa_Gps.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/UiPort.h"
#include "platform/gui/Browser.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/readings/main_prg_Classificazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/main_prg_Segnalazioni.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The position in this table is the mark's number everywhere in the window: label i of
// lFlagLettura stands for Segni[i], and lFlagLettura_Click turns the number back into the
// character. Reordering or extending it means changing the label array and the limits of 11 and 10
// below with it.
const char *const Segni[] = {"L", "X", "S", "O", "C", "1", "2", "3", "4", "5", "6"};

// Qt gives letter and digit keys the code of their upper-case Latin character, so a plain
// comparison is enough: Qt::Key_X equals 'X' and yields 1, Qt::Key_6 yields 10. Any other key
// yields -1, which the caller must test before using the result as an index.
int indiceSegno(int tasto)
{
    for (int i = 0; i < 11; ++i)
        if (tasto == QChar::fromLatin1(Segni[i][0]).unicode())
            return i;
    return -1;
}

} // namespace

// Steps back one row of the main grid. Row 1 is the lowest one reached; at the limit the user is
// told and the current reading is simply shown again.
void frm_Edita_Lettura::btPrec_Click()
{
    if (row < 2) {
        main_prg::MostraMessaggio("", "Spostamento", "Inizio Archivio");
    } else {
        // The identifier takes precedence over `row` when MOSTRA_UTENTE picks the reading, so it
        // has to be emptied before the row moves, or the same reading would come back. At the
        // limit it is kept, so a reading opened by identifier stays on screen.
        edita::IdLetturaDaAprire.clear();
        --row;
    }
    mostraSpostata();
}

void frm_Edita_Lettura::btSucc_Click()
{
    // The row counter is a callback of the main window. When none is set the count is 0, and the
    // step ends in "Fine Archivio".
    const int righe = edita::principale().righe ? edita::principale().righe() : 0;
    // The count includes row 0, so with 5 rows the last reading is on row 4: from row 3 the step
    // goes to 4, from row 4 it stops.
    if (row < righe - 1) {
        edita::IdLetturaDaAprire.clear();
        ++row;
    } else {
        main_prg::MostraMessaggio("", "Spostamento", "Fine Archivio");
    }
    mostraSpostata();
}

// Common end of both steps, run whether or not the row changed.
void frm_Edita_Lettura::mostraSpostata()
{
    const main_prg::AzioneFinestra azione("Spostamento");
    // Vigile_Modifiche says that this window has already stored something, perhaps on an earlier
    // reading; passing it on lets a failed read be reported without suggesting that the work be
    // done again.
    mostraUtente(Vigile_Modifiche);
}

// Closes the editor, refreshing the main list first, but only when something was stored here and
// the main window supplied a refresh callback.
void frm_Edita_Lettura::btEsci_Click()
{
    if (Vigile_Modifiche && edita::principale().aggiorna)
        main_prg::AggiornaDopoIlLavoro("l'elenco delle letture", edita::principale().aggiorna);
    // The base class version is called by name: the window's own reject() leads back to this
    // method, and a plain call would recurse without end.
    QDialog::reject();
}

// Qt sends Escape and the title bar's close button through here, so both leave by the same path as
// the exit button and refresh the list too. While that button is disabled the request is dropped
// and the window stays open.
void frm_Edita_Lettura::reject()
{
    if (btEsci->isEnabled())
        btEsci_Click();
}

// Gives the plain labels, which have no click signal, the behaviour of buttons, and lets the
// shortcuts be seen before the focused control gets the key. Returning true consumes the event;
// false lets it reach its target.
bool frm_Edita_Lettura::eventFilter(QObject *obj, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return tastiera(obj, static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::MouseButtonRelease) {
        // The label's index is the mark's index in Segni, so no separate lookup is needed.
        for (int i = 0; i < 11; ++i)
            if (obj == lFlagLettura[size_t(i)]) {
                lFlagLettura_Click(i);
                return true;
            }
        if (obj == lAutolettura) {
            lAutolettura_Click();
            return true;
        }
        if (obj == lModifiche) {
            lModifiche_Click();
            return true;
        }
        if (obj == lFunzioniExtra) {
            lFunzioniExtra_Click();
            return true;
        }
        // With no office mark on the reading there is nothing to look up, and the click falls
        // through to the normal handling.
        if (obj == lControllata && !mostrata.controllataDa.trimmed().isEmpty()) {
            // The 12 serves only as the phase number quoted in the error message. An empty summary
            // is not shown.
            const QString riepilogo = RecuperaOperatoreDiContrassegno(Progressivo, sequenza.toInt(),
                                                                      mostrata.controllataDa, 12, mostrata.pdr);
            if (!riepilogo.isEmpty())
                main_prg::MostraMessaggio("", "Contrassegno lettura", riepilogo);
            return true;
        }
        if (obj == img_gps_on) {
            img_gps_on_Click();
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

// Returns true when the key was used as a shortcut, false when the control should receive it. The
// tests run from the most specific combination to the bare arrows, each asking for an exact set of
// modifiers.
bool frm_Edita_Lettura::tastiera(QObject *destinatario, QKeyEvent *e)
{
    // The keypad flag is removed because the comparisons below are exact: with it left in, an
    // arrow or page key that carries the flag would match none of them. It is kept apart in
    // `tastierino`, since the marks do not accept keypad keys.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    // Ctrl+Alt+mark as the office knows it; Alt+Shift+mark where the desktop takes Ctrl+Alt keys.
    if (!tastierino && (m == (Qt::ControlModifier | Qt::AltModifier) || m == (Qt::AltModifier | Qt::ShiftModifier))) {
        const int i = indiceSegno(e->key());
        if (i >= 0) {
            lFlagLettura_Click(i);
            return true;
        }
    }
    // The key is consumed even while saving is disabled, so that Ctrl+S never reaches the control
    // underneath.
    if (m == Qt::ControlModifier && e->key() == Qt::Key_S) {
        if (btSalva->isEnabled())
            btSalva_Click();
        return true;
    }
    // Alt+PageUp/PageDown move from anywhere, asking first when the reading holds unsaved changes.
    if (m == Qt::AltModifier && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown)) {
        // Text is compared with what the display put in these four controls, so retyping the
        // original value counts as no change. Refusing the question also returns true: the key has
        // been dealt with and the reading stays.
        const bool modificata = tLettura->text() != mostrata.tLettura || tNota->text() != mostrata.nota ||
                                tOra->text() != mostrata.ora || lData->text() != mostrata.data;
        if (modificata && !main_prg::MostraMessaggio("?", "Modifiche non salvate",
                                                     "Attenzione! Le modifiche di questa lettura non sono state "
                                                     "salvate. Passare ugualmente a un'altra lettura?"))
            return true;
        e->key() == Qt::Key_PageUp ? btPrec_Click() : btSucc_Click();
        return true;
    }
    // The arrows move only outside the text boxes, so that nothing typed is left behind unsaved.
    if (m == Qt::NoModifier && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
        auto *box = qobject_cast<QLineEdit *>(destinatario);
        // In an editable box the arrow belongs to the text cursor. A disabled or read-only box has
        // nothing to edit, so there the arrow changes reading.
        if (box && box->isEnabled() && !box->isReadOnly())
            return false;
        e->key() == Qt::Key_Left ? btPrec_Click() : btSucc_Click();
        return true;
    }
    return false;
}

// Shared entry for label clicks and keyboard marks, so the "controlli" permission is checked once
// for both. The range test comes first and protects the access to Segni.
void frm_Edita_Lettura::lFlagLettura_Click(int indice)
{
    if (indice < 0 || indice > 10 || !Fuzioni::VerificaPermesso("controlli"))
        return;
    ContrassegnaLettura(QString::fromLatin1(Segni[indice]));
}

// Asks for the summary built from the stored mark, and reports a mark that does not have the three
// expected parts. `fase` and the reading's identifier are used only to make that message
// traceable; the summary is returned in either case, and the caller skips it when empty.
QString frm_Edita_Lettura::RecuperaOperatoreDiContrassegno(const QString &lavorazione, int, const QString &record,
                                                           int fase, const QString &pdr)
{
    bool ok = true;
    const QString riepilogo = edita::RiepilogoContrassegno(lavorazione, record, pdr, &ok);
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore visualizzazione utente",
                                  "Attenzione! Errore imprevisto nel recupero dei dati di controllo e l'utente alla "
                                  "fase [ " +
                                      QString::number(fase) + " ] con id=" + QString::number(lettura_id) +
                                      " [ il contrassegno non ha la forma segno;utente;data ]");
    return riepilogo;
}

// Guard for the commands that write: they call it before touching the database and stop on false.
// The message is shown here, so callers add none of their own.
bool frm_Edita_Lettura::scrivibile()
{
    // The archive table is not where the editor's statements write: its readings are only shown.
    if (mostrata.archiviata) {
        main_prg::MostraMessaggio("!", "Lavorazione archiviata",
                                  "Questa lettura appartiene a una lavorazione archiviata: si può solo consultare, "
                                  "nessuna modifica viene salvata");
        return false;
    }
    return true;
}

// Writes the mark at once, without waiting for the save button, then moves to the next reading so
// that a run of readings can be marked one after the other. On failure or refusal it returns
// before moving.
void frm_Edita_Lettura::ContrassegnaLettura(const QString &carattere)
{
    main_prg::AzioneFinestra azione("Contrassegno lettura", "Il contrassegno non è stato scritto");
    if (!scrivibile())
        return;
    QString istruzione;
    // Users are identified only when the access mode is above 0; the same switch decides whether
    // the operation goes to the user log.
    const bool conLogin = main_prg::ModalitaAccesso > 0;
    const int righe = edita::ContrassegnaLettura(lettura(), carattere, conLogin, main_prg::IdUtilizzatore,
                                                 QDateTime::currentDateTime(), &istruzione);
    if (righe < 0)
        return; // the statement's failure is logged and shown by the database layer
    // Zero rows is not a database error: the statement ran but found no such reading, so the user
    // has to be told here.
    if (righe == 0) {
        main_prg::MostraMessaggio("!", "Contrassegno lettura",
                                  "Attenzione! La lettura con id=" + QString::number(lettura_id) +
                                      " non è stata trovata: il contrassegno non è stato scritto");
        return;
    }
    // From this point the mark is in the database, so the action's text changes from "not written"
    // to "written": trouble in the logging or in the move must not suggest that the mark was lost.
    azione.NonFatto("Il contrassegno è stato scritto");
    if (conLogin)
        main_prg::ScriviLogUtilizzatore(
            "Contrassegno su griglia",
            "Contrassegno letture su lavorazione: " + Progressivo + " QUERY ESEGUITA: " + istruzione, Progressivo);
    // "L" is the mark that lights no label: it is passed on as an empty string, while the other
    // ten are passed as they are.
    IlluminaFlagLettura(carattere == "L" ? QString() : carattere);
    // Set before the move, because the move hands this flag to the next display. On the last row
    // the move reports the end and reloads the same reading with its new mark.
    Vigile_Modifiche = true;
    btSucc_Click();
}

// Collects the whole window into one DatiSalvataggio, hands it to edita::btSalva, which checks and
// writes, then brings the result back to the screen. Values are taken from the controls, except
// those the user cannot edit, which come from `mostrata`.
void frm_Edita_Lettura::btSalva_Click()
{
    if (!scrivibile())
        return;
    main_prg::AzioneFinestra azione("Salvataggio dati lettura", "La lettura non è stata salvata");
    edita::DatiSalvataggio d;
    d.lettura_id = lettura_id;
    d.Appalto_id = Appalto_id;
    d.idLavorazione = mostrata.idLavorazione;
    d.Progressivo = Progressivo;
    d.pdr = mostrata.pdr;
    d.azienda = main_prg::Azienda;
    d.tipoRilevazione = lTipoRilevazione->text();
    // isHidden() tells whether the panel itself was hidden, while isVisible() would also be false
    // whenever the window around it is not on screen. The panel tests below rely on the same
    // distinction.
    d.sostituzioneVisibile = !fSostituzione->isHidden();
    d.data = lData->text();
    d.dataReale = lDataReale->text();
    d.ora = tOra->text();
    d.lettura = tLettura->text();
    d.nota = tNota->text();
    d.correttore = tCorrettore->text();
    d.corretta = tCorretta->text();
    d.consumo = lConsumo->text();
    d.flag = lFlag->text();
    // A slot counts as open when its button is shown. The third has a second way: with the
    // replacement panel shown it is also open if the display had marked it so, even though its
    // button is hidden.
    for (int i = 0; i < 3; ++i) {
        d.slot[size_t(i)] = lSegn[size_t(i)]->text();
        d.slotAperto[size_t(i)] =
            !btOpenSegn[size_t(i)]->isHidden() || (i == 2 && d.sostituzioneVisibile && mostrata.slotAperto[2]);
    }
    // These two notes must go into the grid before the copy below, since the new values are
    // extracted from that copy and not from the boxes.
    if (!fPiombature->isHidden()) {
        // The sealing panel keeps its place note and validation note in the new-value cells.
        GRIL(17, 7, tNotaUbicazione->text());
        GRIL(2, 5, tNotaValidazione->text());
    }
    // A plain copy of the on-screen grid, cell by cell with both indexes from 1, lets the
    // extraction work without knowing about widgets.
    edita::Griglia g;
    for (int r = 1; r <= edita::Griglia::Righe; ++r)
        for (int c = 1; c <= edita::Griglia::Colonne; ++c)
            g.GRIL(r, c, GetGRIL(r, c));
    d.nuovi = edita::ESTRAI_NUOVI(g);
    d.cellaSigillo = GetGRIL(20, 4);
    d.accNuova = GetGRIL(10, 5);
    d.AccessibilitaContatore = mostrata.AccessibilitaContatore;
    d.etichetta20 = GetGRIL(20, 6);
    d.valore20 = GetGRIL(20, 7);
    d.etichetta21 = GetGRIL(21, 6);
    d.valore21 = GetGRIL(21, 7);
    d.llegge609 = llegge609->text();
    d.extra = lExtra->text();
    d.esisteTelelettura = esiste_campo_telelettura;
    // The replacement fields are filled only when their panel is in use; otherwise they keep the
    // defaults of the structure.
    if (d.sostituzioneVisibile) {
        d.sosSegn = lSosSegn->text();
        d.sosData = lDataSostituzione->text();
        d.sosOra = tOraSostituzione->text();
        d.sosMatricolaOld = tSosMatricola_old->text();
        d.sosMatricolaNew = tSosMatricola_New->text();
        d.sosLetturaOld = tSosLettura_Old->text();
        d.sosLetturaNew = tSosLettura_New->text();
        d.sosNota = tSosNota->text();
        d.sosValidazione = cSValidazione->isChecked();
    }
    if (!fPiombature->isHidden()) {
        d.pioData = lDataPiombatura->text();
        d.pioOra = tOraPiombatura->text();
        d.pioSegn = lSegn1Piombatura->text();
        d.pioNota = tNotaLettPiombatura->text();
        d.pioLettura = tLetturaPiombatura->text();
        d.pioValidazione = ckValidazione->isChecked();
    }
    d.multiData = tmultiData->text();
    d.multiOra = tMultiOra->text();
    d.multiVisibile = !fMultiletture->isHidden();
    d.multiLettura = griglia_multi_letture->TextMatrix(1, 0);
    d.multiAttivita = griglia_multi_letture->TextMatrix(1, 1);
    d.fasce = datiFasce();
    // Stays -1 unless the save names a grid row that needs the user's attention.
    int riga = -1;
    const bool salvata = edita::btSalva(d, QDate::currentDate(), &riga);
    // The slots are copied back whether or not the save succeeded, so the screen shows the codes
    // as the save left them.
    for (int i = 0; i < 3; ++i)
        lSegn[size_t(i)]->setText(d.slot[size_t(i)]);
    if (!fMultiorarie->isHidden()) {
        // What the band rules made of the reading and its record stays on screen.
        tLettura->setText(d.lettura);
        lExtra->setText(d.extra);
        New_campo_extra_energia = d.fasce.conservato;
    }
    // Puts the cursor on the row the save pointed at, so the user can correct it straight away.
    if (riga >= 0) {
        Griglia->setCurrentCell(riga, 4);
        Griglia->setFocus();
    }
    // After a refused save the reading is not reloaded, which would replace what the user typed
    // with the stored values.
    if (!salvata)
        return;
    Vigile_Modifiche = true;
    mostraUtente(true);
}

// Deletes the result of the reading with its position and photos, after permission, archive,
// master and confirmation checks in that order. No data is touched until the user has agreed.
void frm_Edita_Lettura::btElimina_Click()
{
    main_prg::AzioneFinestra azione("Eliminazione letture", "La lettura non è stata eliminata");
    if (!Fuzioni::VerificaPermesso("edita") || !scrivibile() ||
        Fuzioni::RifiutaSuMaster(mostrata.idLavorazione, "la lettura non è stata eliminata"))
        return;
    if (!main_prg::MostraMessaggio("?", "Eliminazione lettura",
                                   "ATTENZIONE! QUesta procedura eliminerà definitivamente tutti i dati di lettura, i "
                                   "dati di georeferenziazione e tutte le foto anche se reiterate sullo stesso "
                                   "contatore.\r\nIntendi proseguire?"))
        return;
    // The cursor call with false opens the long work and the one with true closes it. The closing
    // call stands before the outcome is tested, so it runs on success and failure alike.
    Fuzioni::CursoreAttesa(false);
    QString extra = lExtra->text();
    const QString chiave = edita::ChiaveCliente(Appalto_id, main_prg::Azienda);
    // The key joins client and company with a bar. Just these two combinations have their extra
    // data cleaned first; for the others the text on screen is passed unchanged.
    if (chiave == "JEB|WUZ" || chiave == "JEB_2020|WUZ")
        extra = edita::PulisciExtraJeb(extra);
    const edita::EsitoEliminazione e =
        edita::EliminaRisultato(lettura(), lTipoRilevazione->text() == "Sostituzione", extra);
    Fuzioni::CursoreAttesa(true);
    // The error word names the step that failed and selects the message. The reading is then
    // loaded again, so the window shows what the database actually holds.
    if (!e.ok) {
        if (e.errore == "accantonamento")
            main_prg::MostraMessaggio("#", "Errore accantonamento foto",
                                      "Errore imprevisto durante l'accantonamento di una foto da Edita Lettura "
                                      "[EXE_QUERY]. La lettura non è stata eliminata");
        else if (e.errore == "eliminazione")
            main_prg::MostraMessaggio("#", "Errore Eliminazione FOTO",
                                      "Errore imprevisto durante l'eliminazione di una foto da Edita Lettura "
                                      "[EXE_QUERY]. La lettura non è stata eliminata");
        else
            main_prg::MostraMessaggio("#", "Errore Eliminazione Lettura",
                                      "Errore imprevisto durante l'eliminazione di una lettura da Edita Lettura "
                                      "[EXE_QUERY]");
        MOSTRA_UTENTE();
        return;
    }
    // The deletion is done; a problem in the log or in the reload must now be reported as
    // following a successful delete.
    azione.NonFatto("La lettura è stata eliminata");
    Vigile_Modifiche = true;
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Edita Lettura-Elimina lettura",
                                        "Eliminata lettura - pdr: " + mostrata.pdr + " lav.: " + Progressivo,
                                        Progressivo);
    mostraUtente(true);
    main_prg::MostraMessaggio("", "Eliminazione letture", "La lettura è stata eliminata con successo");
}

// Prepares the reading to be closed as inaccessible: optionally deletes its photos, then puts the
// post-card code in the first slot and empties the reading fields. The photos go immediately,
// whereas the new field values sit in the controls that btSalva_Click reads.
void frm_Edita_Lettura::btChiudiInaccCart_Click()
{
    const main_prg::AzioneFinestra azione("Chiusura inaccessibile", "Le foto non sono state eliminate");
    if (!Fuzioni::VerificaPermesso("edita") || !scrivibile() ||
        Fuzioni::RifiutaSuMaster(mostrata.idLavorazione, "la lettura non è stata chiusa"))
        return;
    // Without the client's post-card code the reading cannot be closed: nothing is deleted for it.
    int cartolina = 0;
    // The table is read from index 1, which leaves 0 free to mean "not found". The loop ends at
    // the first code carrying the post-card flag, so with several the lowest index wins.
    for (int i = 1; i <= Fuzioni::NumeroSegnalazioni() && cartolina == 0; ++i)
        if (Fuzioni::TabellaSegnalazioni[size_t(i)].flag_cartolina)
            cartolina = i;
    if (cartolina == 0) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore durante la chiusura della lettura [ il cliente non ha un codice di "
                                  "segnalazione cartolina ]: nessuna foto è stata eliminata");
        return;
    }
    // The questions appear only if at least one of the three photos exists, and both need a yes. A
    // no to either keeps the photos but does not cancel the closing, which goes on below.
    if ((mostrata.flagFoto[0] || mostrata.flagFoto[1] || mostrata.flagFoto[2]) &&
        main_prg::MostraMessaggio("?", "AZIONE POTENZIALMENTE PERICOLOSA",
                                  "Attenzione! Oltre a chiudere questa lettura come inaccessibile non letta vuoi "
                                  "anche eliminare le relative foto?") &&
        main_prg::MostraMessaggio("?", "ELIMINAZIONE FOTO",
                                  "Ora verranno eliminate definitivamente le rilevazioni fotografiche per questa "
                                  "lettura. Intendi procedere?")) {
        QString istruzione;
        // The result has three meanings: -2 when the reading was not found, another negative
        // number for an error, zero or more for success. The first two leave before the fields are
        // cleared, so the screen keeps the reading as it was.
        const int tolte = edita::EliminaFotoInaccessibile(lettura(), &istruzione);
        if (tolte == -2) {
            main_prg::MostraMessaggio("!", "ELIMINAZIONE FOTO",
                                      "Attenzione! La lettura con id=" + QString::number(lettura_id) +
                                          " non è stata trovata: nessuna foto è stata eliminata");
            return;
        }
        if (tolte < 0) {
            main_prg::MostraMessaggio(
                "#", "Errore", "Errore durante la cancellazione di una o più foto [ " + MySql::UltimoErrore + " ]");
            return;
        }
        Vigile_Modifiche = true;
        if (main_prg::IdUtilizzatore > 0)
            main_prg::ScriviLogUtilizzatore("Edita Lettura-Chiudi cart in",
                                            "Chiusa lettura in cart. - pdr: " + mostrata.pdr + " lav.: " + Progressivo +
                                                " Query: " + istruzione,
                                            Progressivo);
    }
    for (int i = 0; i < 3; ++i)
        WebFotoMaxi[size_t(i)]->Svuota();
    lSegn[0]->setText(edita::TestoSegnalazione(cartolina));
    for (QLabel *l : {lSegn[1], lSegn[2], lConsumo, lFlag})
        l->clear();
    for (QLineEdit *t : {tLettura, tCorrettore, tCorretta})
        t->clear();
    Vigile_Modifiche = true;
    aggiornaSalva();
}

// Switches the self-reading flag and stores it immediately, independently of the save button.
void frm_Edita_Lettura::lAutolettura_Click()
{
    const main_prg::AzioneFinestra azione("Autolettura", "L'autolettura non è stata scritta");
    if (!Fuzioni::VerificaPermesso("edita") || !scrivibile())
        return;
    const bool accesa = !mostrata.autolettura;
    const int righe = edita::ScriviAutolettura(lettura(), accesa ? 1 : 0);
    // Zero rows means the reading was not found and is explained here; a negative result ends the
    // command without a further message from this method.
    if (righe <= 0) {
        if (righe == 0)
            main_prg::MostraMessaggio("!", "Autolettura",
                                      "Attenzione! La lettura con id=" + QString::number(lettura_id) +
                                          " non è stata trovata: l'autolettura non è stata scritta");
        return;
    }
    // The remembered state changes only after the write succeeded, because the next click computes
    // its new value from it: changing it earlier would turn a failed write into a wrong toggle.
    mostrata.autolettura = accesa;
    lAutolettura->setStyleSheet(accesa ? "background-color: rgb(255, 192, 128); color: black;"
                                       : "background-color: rgb(146, 146, 146); color: black;");
    Vigile_Modifiche = true;
}

// Changes the working date through a date dialog. The label involved depends on the kind of visit:
// the replacement date for "Sostituzione", the reading date otherwise. The result stays on screen
// until the reading is saved.
void frm_Edita_Lettura::btCambiaDataLettura_Click()
{
    const bool sostituzione = lTipoRilevazione->text() == "Sostituzione";
    QLabel *lavorata = sostituzione ? lDataSostituzione : lData;
    if (!sostituzione) {
        const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(Appalto_id);
        const QString cliente = edita::Cliente(Appalto_id);
        // The block needs both conditions: the contract's legge_609 flag and one of these exact
        // client names. Replacements do not pass through this test.
        if (ap && ap->legge_609 &&
            (cliente == "NORB2017" || cliente == "ILVO VASTRONE 2017" || cliente == "SOMBREL" ||
             cliente == "SOMBREL_WUQ")) {
            main_prg::MostraMessaggio("!", "Salvataggio dati lettura",
                                      "Con l'appalto " + ap->ente_nome +
                                          " non è possibile modificare/impostare data e ora della lettura");
            return;
        }
    }
    const ui::Answer a = ui::date("Data lettura", Fuzioni::ValoreData(lavorata->text()), lavorata->text());
    if (!a.accepted || !a.date.isValid())
        return;
    QString giorno = lavorata->text(), reale = lDataReale->text();
    // CambiaData works on the two local strings, the working date and the real one, and both
    // labels are then rewritten together so they cannot disagree about the change.
    edita::CambiaData(giorno, reale, a.date.toString("dd/MM/yyyy"));
    lavorata->setText(giorno);
    lDataReale->setText(reale);
    aggiornaSalva();
}

void frm_Edita_Lettura::btOpenSegn_Click(int indice)
{
    // The list's placement is given in pixels multiplied by 15. With the window at y 100 and the
    // button 400 pixels down inside it, top is 100 * 15 + 210 = 1710 and bottom is 500 * 15 - 50 =
    // 7450.
    const int top = y() * 15 + 210;
    const int bottom = (y() + btOpenSegn[size_t(indice)]->mapTo(this, QPoint(0, 0)).y()) * 15 - 50;
    const QString risposta = main_prg::ScegliSegnalazione(
        x() * 15, top, bottom, "Down", Fuzioni::IsNumeric(tLettura->text().trimmed()), mostrata.fornitura,
        edita::CodiceSlot(lSegn[size_t(indice)]->text()), QString::number(Appalto_id));
    // The new slot text is worked out from the old text and the answer together, so the old text
    // must still be in the label at this point. The consumption is then refreshed, as the codes
    // belong to the reading itself.
    lSegn[size_t(indice)]->setText(segnalazioni::SlotDaRisposta(lSegn[size_t(indice)]->text(), risposta));
    AggiornaConsumo();
}

// Same choice for the replacement's code, but the old meter's final reading decides the numeric
// argument, and the main reading's consumption is not refreshed.
void frm_Edita_Lettura::btOpenSosSegn_Click()
{
    const QString risposta =
        main_prg::ScegliSegnalazione(x() * 15 + 1320, y() * 15 + 210, (y() + fSostituzione->y()) * 15, "Down",
                                     Fuzioni::IsNumeric(tSosLettura_Old->text().trimmed()), mostrata.fornitura,
                                     edita::CodiceSlot(lSosSegn->text()), QString::number(Appalto_id));
    lSosSegn->setText(segnalazioni::SlotDaRisposta(lSosSegn->text(), risposta));
}

// The sealing panel's variant: it tests that panel's own reading and changes only its own code
// label.
void frm_Edita_Lettura::btOpenPioSegn_Click()
{
    const QString risposta =
        main_prg::ScegliSegnalazione(x() * 15 + 1320, y() * 15 + 210, (y() + fPiombature->y()) * 15, "Down",
                                     Fuzioni::IsNumeric(tLetturaPiombatura->text().trimmed()), mostrata.fornitura,
                                     edita::CodiceSlot(lSegn1Piombatura->text()), QString::number(Appalto_id));
    lSegn1Piombatura->setText(segnalazioni::SlotDaRisposta(lSegn1Piombatura->text(), risposta));
}

// Lets the user declare a roll-over, which is recorded as "G" in the flag label. It works for one
// company, compared without regard to case, or for the listed clients, whose names must match
// exactly.
void frm_Edita_Lettura::btGirocontatore_Click()
{
    const QStringList clienti = {"NORB",        "NORB2017",       "ILVO VASTRONE 2017", "SOMBREL",
                                 "SOMBREL_WUQ", "ACQUE_SORVANTI", "ACQUE_SORVANTI_2019"};
    if (main_prg::Azienda.toUpper() != "GALZO" && !clienti.contains(edita::Cliente(Appalto_id)))
        return;
    // A reading already marked as roll-over is not asked again.
    if (!Fuzioni::IsNumeric(lConsumo->text()) || lFlag->text() == "G")
        return;
    if (main_prg::MostraMessaggio("?", "CONSUMO NEGATIVO",
                                  "La lettura rilevata risulta inferiore alla precedente. Si tratta di un giro "
                                  "contatore?"))
        lFlag->setText("G");
}

// Checks a changed reading for a possible roll-over, on contracts that handle it. Each early
// return leaves flag and consumption as they are.
void frm_Edita_Lettura::tLettura_Validate()
{
    if (tLettura->text().trimmed() == mostrata.lettura.trimmed())
        return;
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(Appalto_id);
    if (!ap || !ap->gestisci_girocontatore)
        return;
    const QString precedente = GetGRIL(2, 7).trimmed();
    const QString lettura = tLettura->text().trimmed();
    // The first five characters of a slot hold the code. A code flagged for both digits and serial
    // number, in any of the three slots, ends the check.
    for (QLabel *l : lSegn) {
        const int i = main_prg::TrovaIndiceSegn(l->text().left(5).trimmed());
        if (i > 0 && Fuzioni::TabellaSegnalazioni[size_t(i)].flag_cifre &&
            Fuzioni::TabellaSegnalazioni[size_t(i)].flag_matricola)
            return;
    }
    // The previous reading must fill all the digits of the meter: with 5 digits "98765" goes on,
    // while "123" stops here because its length is 3. All the values compared below must also be
    // numeric.
    if (Fuzioni::ValoreTesto(CifreContatore()) != precedente.size() || !Fuzioni::IsNumeric(precedente) ||
        !Fuzioni::IsNumeric(lettura) || !Fuzioni::IsNumeric(lConsumo->text()))
        return;
    // The class is "I" unless three things hold: negative consumption, current flag "I" and a yes
    // from the user. A consumption of -120 with flag "I" raises the question; one of 30 does not.
    QString flag = "I";
    if (Fuzioni::ValoreTesto(lConsumo->text()) < 0 && lFlag->text() == "I" &&
        main_prg::MostraMessaggio("?", "Consumo negativo", "Attenzione, si tratta di un girocontatore?"))
        flag = "G";
    MOSTRA_IMG_FLAG(flag);
    AggiornaConsumo();
}

namespace {

// A switch of the window kept in the settings: a failed save puts the switch back as it is stored.
bool salvaInterruttore(QCheckBox *c, const QString &chiave)
{
    // The check box has already changed when this runs, so its present state is the one to store,
    // as "1" or "0".
    if (main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, c->isChecked() ? "1" : "0"))
        return true;
    // Without the blocker, putting the switch back would emit its change signal again and could
    // start a second save from inside the first.
    const QSignalBlocker fermo(c);
    c->setChecked(!c->isChecked());
    return false;
}

} // namespace

void frm_Edita_Lettura::cMostraFoto_Click()
{
    // While the form is loading, a change of the switch is not a user's choice and must not be
    // written to the settings.
    if (Vigile_Caricamento_Form)
        return;
    const main_prg::AzioneFinestra azione("Mostra foto", "L'impostazione non è stata salvata");
    // The reading is shown again only if the setting was stored and a reading is open; with
    // lettura_id at 0 there is nothing to redraw.
    if (salvaInterruttore(cMostraFoto, "mostra_foto_in_edita") && lettura_id > 0)
        main_prg::AggiornaDopoIlLavoro("la lettura mostrata", [this] { MOSTRA_UTENTE(); });
}

void frm_Edita_Lettura::cMostraStorico_Click()
{
    if (Vigile_Caricamento_Form)
        return;
    const main_prg::AzioneFinestra azione("Mostra storico", "L'impostazione non è stata salvata");
    if (!salvaInterruttore(cMostraStorico, "mostra_storico_in_edita"))
        return;
    // Switching on gathers the history for the current contract; switching off needs no query and
    // just cuts the grid down to its first row.
    if (cMostraStorico->isChecked())
        main_prg::AggiornaDopoIlLavoro("lo storico della lettura", [this] { MOSTRA_QUICK_STORICO(Appalto_id); });
    else
        griglia_quick->setRows(1);
}

// Creates the replacement report for the reading shown. An empty path is the sign of failure, and
// `errore` then carries the reason; the wait cursor is closed before either message appears.
void frm_Edita_Lettura::image_pdf_Click()
{
    const main_prg::AzioneFinestra azione("Verbale sostituzione", "Il verbale non è stato creato");
    Fuzioni::CursoreAttesa(false);
    QString errore;
    const QString percorso = verbale::StampaVerbaleSostituzione(lettura_id, &errore);
    Fuzioni::CursoreAttesa(true);
    if (percorso.isEmpty()) {
        main_prg::MostraMessaggio("#", "Verbale sostituzione", "Il verbale non è stato creato [ " + errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Verbale sostituzione", "FINITO!");
}
