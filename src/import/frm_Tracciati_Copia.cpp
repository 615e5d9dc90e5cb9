// The layout editor's second group of commands: copying and pasting a layout, exporting the layout
// grid, the code-pair windows and the three contract settings saved with the layout.

#include "import/frm_Tracciati.h"

#include "import/frm_Codifiche.h"
#include "import/gui/Aspetto_Editori.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace aspetto_editori;

namespace {
// Colour of btIncolla while no copied layout waits: a successful paste brings it back, and a copy
// that finds a layout turns the button red instead.
const QColor IncollaAttesa(224, 224, 224);
}

// Copying only remembers the contract number from column 0 in Id_Copia_Tracciato. The layout
// itself is handled later by btIncolla_Click, so the paste works from the number and not from a
// snapshot taken here.
void frm_Tracciati::btCopia_Click()
{
    const int r = griglia_appalti->Row();
    if (r >= 1) {
        ColoraBottone(btIncolla, IncollaAttesa);
        if (griglia_appalti->TextMatrix(r, 2) == "Si") {
            Id_Copia_Tracciato = qint16(griglia_appalti->TextMatrix(r, 0).toInt());
            ColoraBottone(btIncolla, Rosso);
            // Selection and current cell are both cleared, so that the contract just copied does
            // not stay current as the destination: the user has to click another row before
            // pasting.
            griglia_appalti->clearSelection();
            griglia_appalti->setCurrentCell(-1, -1);
            return;
        }
    }
    main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare un appalto che possiede un tracciato");
}

void frm_Tracciati::btIncolla_Click()
{
    const int r = griglia_appalti->Row();
    if (r < 1) {
        main_prg::MostraMessaggio("!", "Selezione mancante",
                                  "Prego selezionare un appalto che NON possiede un tracciato");
        return;
    }
    // Only a row whose column 2 reads exactly "No" may receive a layout, so a paste cannot start
    // on a contract that is marked as having one.
    if (griglia_appalti->TextMatrix(r, 2) != "No") {
        main_prg::MostraMessaggio("!", "Selezione mancante",
                                  "Prego selezionare un appalto NON che possiede un tracciato");
        return;
    }
    // The paste resets the window: unsaved changes of the open layout need the user's word.
    if (MantieniModifiche())
        return;
    const main_prg::AzioneFinestra azione("Errore duplicazione appalto", "Il tracciato non è stato incollato");
    Fuzioni::CursoreAttesa(false);
    const int destinazione = griglia_appalti->TextMatrix(r, 0).toInt();
    // When the paste does not go through, the copied number and the red button are left as they
    // are and the user can try again. After a success both are reset, so one copy serves one
    // paste.
    if (!DopoScrittura(tracciati::IncollaTracciato(Id_Copia_Tracciato, destinazione)))
        return;
    ColoraBottone(btIncolla, IncollaAttesa);
    Id_Copia_Tracciato = 0;
}

// The label only feeds the proposed file name: column 1 of the first selected contract or, when
// that is empty, the text of lAppaltoInCorso. The exported rows come from CampiGriglia() whatever
// the label says.
void frm_Tracciati::EsportaTracciati(const QString &estensione)
{
    QString etichetta;
    if (griglia_appalti->SelectedRows() > 0)
        etichetta = griglia_appalti->TextMatrix(griglia_appalti->SelectedRow(0), 1);
    if (etichetta.isEmpty())
        etichetta = lAppaltoInCorso->text();
    const QString proposto = tracciati::NomeFileEsportazione(QDir::homePath(), etichetta, estensione);
    // The extension "csv" gets its own filter and any other value falls to xlsx.
    const QString filtro = estensione == "csv" ? QStringLiteral("*.csv") : QStringLiteral("*.xlsx");
    const ui::Answer a = ui::saveFile("Salvataggio Tracciati", proposto, filtro);
    if (!a.accepted || a.text.isEmpty())
        return;
    QString errore;
    if (!tracciati::EsportaTracciati(a.text, estensione, tracciati::RigheEsportazione(CampiGriglia()), &errore))
        main_prg::MostraMessaggio("#", "Salvataggio Tracciati",
                                  "Errore nel salvare il file " + a.text + " [ " + errore + " ]");
}

namespace {

// Shared by the two code-pair buttons. Contract and table are set before the modal window opens,
// and the buttons are recoloured after it closes because the number of code pairs may have changed
// meanwhile.
void ApriCodifiche(frm_Tracciati *w, qint16 appalto, const QString &tabella)
{
    if (appalto <= 0) {
        main_prg::MostraMessaggio("!", "Nessun tracciato aperto", "Prego aprire prima un tracciato");
        return;
    }
    frm_Codifiche codifiche(w);
    codifiche.Appalto_id = appalto;
    codifiche.Tabella = tabella;
    ui::showModal(&codifiche);
    w->ColoraPulsantiAttivi();
}

} // namespace

void frm_Tracciati::btForniture_Click()
{
    ApriCodifiche(this, Appalto_in_Corso, MySql::TabellaCodificaForniture);
}

void frm_Tracciati::btCodificaAccessibilita_Click()
{
    ApriCodifiche(this, Appalto_in_Corso, MySql::TabellaCodificaAccessibilita);
}

// `valore` refers to a field of the in-memory contract table, so an accepted answer takes effect
// there at once. For example " 12 " is trimmed and stored as 12, while "300", "-1" or an empty
// text leaves the field untouched.
void frm_Tracciati::ChiediImpostazione(const QString &titolo, quint8 &valore)
{
    const QString risposta = Fuzioni::ChiediInput("N", titolo, "n°: ", QString::number(valore));
    bool ok = false;
    const int n = risposta.trimmed().toInt(&ok);
    // The contract keeps the count in one byte.
    if (!ok || n < 0 || n > 255) {
        main_prg::MostraMessaggio("!", "Dato errato",
                                  "Attenzione! Il valore [" + risposta +
                                      "] non è valido: deve essere un numero intero da 0 a 255");
        return;
    }
    // The comparison must come before the assignment. Confirming the same number, say 3 over 3,
    // does not mark the layout as modified.
    if (valore != quint8(n) && Appalto_in_Corso > 0)
        Vigile_Modifica = true;
    valore = quint8(n);
    ColoraPulsantiAttivi();
}

void frm_Tracciati::btRigheIntestazione_Click()
{
    ChiediImpostazione("Righe di intestazione",
                       Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)].appalto_righe_di_intestazione);
}

void frm_Tracciati::btNumeroSegnalazioni_Click()
{
    ChiediImpostazione("Numero di Segnalazioni",
                       Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)].numero_segnalazioni);
}

void frm_Tracciati::btLocalitaInNomeFile_Click()
{
    quint8 &flag = Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)].localita_in_nome_file;
    // Any value other than 0 counts as set and goes back to 0.
    flag = flag == 0 ? 1 : 0;
    if (Appalto_in_Corso > 0)
        Vigile_Modifica = true;
    ColoraPulsantiAttivi();
}

// Paints the buttons from the current table record and code-pair counts: light blue for a setting
// in use, the normal light grey for zero. It keeps no state, so whatever changes one of these
// values has to call it again.
void frm_Tracciati::ColoraPulsantiAttivi()
{
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)];
    const auto colora = [](QPushButton *b, bool attivo) { ColoraBottone(b, attivo ? Azzurro : Chiaro); };
    colora(btRigheIntestazione, a.appalto_righe_di_intestazione != 0);
    colora(btNumeroSegnalazioni, a.numero_segnalazioni != 0);
    colora(btForniture, MySql::NumeroCodifiche(MySql::CodificaForniture) > 0);
    colora(btCodificaAccessibilita, MySql::NumeroCodifiche(MySql::CodificaAccessibilita) > 0);
    colora(btLocalitaInNomeFile, a.localita_in_nome_file != 0);
}
