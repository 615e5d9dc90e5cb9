// The zone/book window's own commands: another zone, book and page for an ordered street, and the
// instruction sequence of one ordered street.

#include "addresses/Ordinamento_Progressivi.h"
#include "addresses/Ordinamento_ZonaLibro.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using aspetto_ordinamento::Bottone;
using aspetto_ordinamento::DidascaliaAcapo;
using aspetto_ordinamento::Posa;
using aspetto_ordinamento::TitoloProgramma;
using ordinamento::RigaProgressivo;

namespace {

// The instruction list's columns; `id` is hidden.
enum Colonna { Nuovo, Precedente, Via, Civico, Barrato, Scala, Piano, Interno, Totale, Id };

// Copies the grid back into rows, so element i is grid row i + 1, row 0 being the header. Totale
// is left out because MostraProgressivi counts it afresh.
QVector<RigaProgressivo> Progressivi(const platform::FlexGrid *g)
{
    QVector<RigaProgressivo> righe;
    for (int r = 1; r < g->Rows(); ++r)
        righe.append({g->TextMatrix(r, Nuovo), g->TextMatrix(r, Precedente), g->TextMatrix(r, Via),
                      g->TextMatrix(r, Civico), g->TextMatrix(r, Barrato), g->TextMatrix(r, Scala),
                      g->TextMatrix(r, Piano), g->TextMatrix(r, Interno), g->TextMatrix(r, Id).toLongLong()});
    return righe;
}

// Replaces the whole list. The fields are joined in the order of Colonna, and Progressivi reads
// them back by those positions, so a column added or moved must change in both functions and in
// the enum.
void MostraProgressivi(platform::FlexGrid *g, const QVector<RigaProgressivo> &righe)
{
    // One row means the header alone.
    g->setRows(1);
    int totale = 0;
    for (const RigaProgressivo &r : righe)
        g->AddItem(QStringList{r.nuovo, r.precedente, r.via, r.civico, r.barrato, r.scala, r.piano, r.interno,
                               QString::number(++totale), QString::number(r.id)}
                       .join("\t"));
}

} // namespace

// Builds the widgets of the zone/book window. It must run before collegaProgressivi, which
// connects them.
void frm_Ordinamento_Utenti::creaProgressivi()
{
    btCambioLibroEPagina = Bottone("Cambia Libro e pagina alla Via Ordinata Selezionata", "btCambioLibroEPagina", this);
    Posa(btCambioLibroEPagina, 12080, 1440, 2685, 705);
    btApplicaNuovoOrdinamentoProgressivi = Bottone("Applica Nuovo Ordinamento Progressivi su via ordinata selezionata",
                                                   "btApplicaNuovoOrdinamentoProgressivi", this);
    Posa(btApplicaNuovoOrdinamentoProgressivi, 18600, 1080, 2685, 705);
    for (QPushButton *b : {btCambioLibroEPagina, btApplicaNuovoOrdinamentoProgressivi})
        DidascaliaAcapo(b);
    auto *l = aspetto_ordinamento::Striscia("Civici,Barrato,Scala,Piano,Interno FILTRATI su via", "Label2_2", this);
    l->setStyleSheet("font-weight: normal;");
    Posa(l, 15240, 2190, 8340, 300);
    btSpostaGiu = Bottone("SPOSTA GIU'", "btSpostaGiu", this);
    Posa(btSpostaGiu, 20450, 2170, 1215, 300);
    btSpostSu = Bottone("SPOSTA SU", "btSpostSu", this);
    Posa(btSpostSu, 21890, 2170, 1215, 300);
    grigliaProgressivi = new platform::FlexGrid(this);
    grigliaProgressivi->setObjectName("grigliaProgressivi");
    // Sets up the ten columns, in the order of Colonna, before keys and widths are given to them
    // by number.
    grigliaProgressivi->FormatString(
        ">indice nuovo|>indice prec.|<Via|^Civico|^Barrato|^Scala|^Piano|^Interno|>Totale|id");
    // Both arrays run parallel to Colonna and need an entry for each value up to Id, since the
    // loop below includes it. An empty key marks a column that is reached by number here.
    const char *chiavi[] = {"indice", "", "", "", "barrato", "scala", "piano", "interno", "", "id"};
    const int larghezze[] = {1230, 1150, 1640, 700, 750, 700, 570, 800, 615, 0};
    for (int c = 0; c <= Id; ++c) {
        grigliaProgressivi->setColKey(c, chiavi[c]);
        grigliaProgressivi->setColWidth(c, larghezze[c]);
    }
    // The hidden column still carries the row's id, which Progressivi reads when the order is
    // moved or applied.
    grigliaProgressivi->setColHidden(Id, true);
    grigliaProgressivi->setRows(1);
    // Cells can't be typed into. A new index comes through the double-click prompt, which checks
    // it first.
    grigliaProgressivi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Posa(grigliaProgressivi, 15240, 2490, 8385, 7125);
}

void frm_Ordinamento_Utenti::collegaProgressivi()
{
    connect(btCambioLibroEPagina, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btCambioLibroEPagina_Click);
    connect(btSpostaGiu, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btSpostaGiu_Click);
    connect(btSpostSu, &QPushButton::clicked, this, &frm_Ordinamento_Utenti::btSpostSu_Click);
    // The signal's row and column are dropped; the handler asks the grid for its current row
    // instead.
    connect(grigliaProgressivi, &QTableWidget::cellDoubleClicked, this,
            &frm_Ordinamento_Utenti::grigliaProgressivi_DblClick);
    connect(btApplicaNuovoOrdinamentoProgressivi, &QPushButton::clicked, this,
            &frm_Ordinamento_Utenti::btApplicaNuovoOrdinamentoProgressivi_Click);
}

// Asks for zone, book and page in turn, then for a confirmation, and stores the change in one call
// at the end. Each refusal before that call leaves the stored data as it was.
void frm_Ordinamento_Utenti::btCambioLibroEPagina_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La zona, il libro e la pagina non sono stati cambiati.");
    const int selezionate = GrigliaOrd->SelectedRows();
    if (selezionate == 0) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Non hai selezionato alcune Via!");
        return;
    }
    if (selezionate > 1) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Hai selezionato più di una via!");
        return;
    }
    const int riga = GrigliaOrd->Row();
    const QString via = GrigliaOrd->TextMatrix(riga, 1);
    const qint64 indice = GrigliaOrd->TextMatrix(riga, 0).toLongLong();
    // An ordered street has a whole, non-zero index and a name. A row with index 0 or a blank
    // street is turned away before anything is read.
    if (!Fuzioni::IsIntero(GrigliaOrd->TextMatrix(riga, 0)) || indice == 0 || via.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Impossibile cambiare Zona Libro se la via non è ordinata!");
        return;
    }
    Fuzioni::CursoreAttesa(false);
    ordinamento::ZonaLibroPagina attuale, nuovo;
    QString errore;
    if (!ordinamento::LeggiZonaLibroPagina(via, indice, attuale, errore)) {
        Fuzioni::CursoreAttesa(true);
        // A failed read with an empty errore ends the command without a message.
        if (!errore.isEmpty())
            main_prg::MostraMessaggio("#", "CAMBIO Zona Libro Pagina ",
                                      "Errore imprevisto durante il cambio della zona, libro e pagina sulla via "
                                      "ordinata [" +
                                          via + "]  errore: [" + errore + "]");
        return;
    }
    // One question: its prompt, the message for a refused answer, the present value to show, and
    // where the new value goes.
    struct Domanda {
        const char *prompt, *rifiuto;
        qint64 attuale;
        qint64 *nuovo;
    };
    // The targets point into nuovo, so the loop fills zone, book and page in that order. The
    // present values are copied here, which is why the table must come after the read.
    const Domanda domande[] = {
        {"Inserisci la nuova Zona per la via selezionata (Zona attuale: ", "Zona non valida, ripetere la modifica!",
         attuale.zona, &nuovo.zona},
        {"Inserisci il nuovo Libro per la via selezionata (Libro attuale: ", "Libro non valido, ripetere la modifica!",
         attuale.libro, &nuovo.libro},
        {"Inserisci la nuova pagina per la via selezionata (Pagina attuale: ",
         "Pagina non valida, ripetere la modifica!", attuale.pagina, &nuovo.pagina},
    };
    for (const Domanda &d : domande) {
        const ui::Answer a =
            ui::input("Cambio Zona Libro Pagina", d.prompt + QString::number(d.attuale) + ") : " + via + "'");
        // Cancelling and typing an invalid value are treated alike: the refusal text is shown and
        // the whole command ends. A zone already accepted is dropped with the local nuovo when the
        // book is refused.
        if (!a.accepted || !ordinamento::LeggiValoreZona(a.text, *d.nuovo)) {
            main_prg::MostraMessaggio("!", TitoloProgramma, d.rifiuto);
            Fuzioni::CursoreAttesa(true);
            return;
        }
    }
    if (!main_prg::MostraMessaggio("?", TitoloProgramma, ordinamento::DomandaCambio(via, attuale, nuovo))) {
        Fuzioni::CursoreAttesa(true);
        return;
    }
    qint64 cambiate = 0;
    // The old values go along with the new ones, together with the street and its index.
    const esiti::Esito e = ordinamento::CambiaZonaLibroPagina(via, indice, attuale, nuovo, cambiate);
    Fuzioni::CursoreAttesa(true);
    if (!esiti::Mostra(e))
        return;
    // The row leaves the ordered list once the change is stored; on a failure the return above
    // keeps it in place.
    GrigliaOrd->RemoveItem(riga);
    main_prg::MostraMessaggio("", TitoloProgramma, "Aggiornamento avvenuto con successo");
}

// Fills the instruction list from the current row of the ordered list, within the filter of the
// last opening.
void frm_Ordinamento_Utenti::CaricaProgressivi()
{
    const QString indice = GrigliaOrd->TextMatrix(GrigliaOrd->Row(), 0);
    // A row without a whole index leaves the present instructions and their index untouched.
    if (!Fuzioni::IsIntero(indice))
        return;
    // Emptied before the read, so a failed read doesn't leave another street's instructions on
    // show.
    grigliaProgressivi->setRows(1);
    QVector<RigaProgressivo> righe;
    QString errore;
    if (!ordinamento::LeggiProgressivi(indice.toLongLong(), Filtro, righe, errore)) {
        main_prg::MostraMessaggio("#", "Attenzione", "Ordine Vie [ " + errore + " ]");
        return;
    }
    // Remembered only after a good read, because btApplicaNuovoOrdinamentoProgressivi_Click stores
    // the rows under this index and not under the row that is current by then.
    indiceProgressivi_ = indice.toLongLong();
    MostraProgressivi(grigliaProgressivi, righe);
}

// Moves the current instruction one place, in the grid alone; nothing is stored until the new
// order is applied. The grid is copied to rows, changed there and redrawn whole, which also
// renumbers Totale.
void frm_Ordinamento_Utenti::spostaProgressivo(bool giu)
{
    const int r = grigliaProgressivi->Row();
    QVector<RigaProgressivo> righe = Progressivi(grigliaProgressivi);
    // The row test comes first so that r - 1 is a valid index: grid row 3 is element 2. When
    // SpostaProgressivo refuses the move, the grid isn't redrawn.
    if (r < 1 || !ordinamento::SpostaProgressivo(righe, r - 1, giu))
        return;
    MostraProgressivi(grigliaProgressivi, righe);
    // The redraw rebuilt the rows, so the current row is set again to follow the moved one: from
    // row 3 it goes to 4 downwards or 2 upwards. Repeated presses thus carry the same instruction
    // along.
    grigliaProgressivi->setRow(giu ? r + 1 : r - 1);
}

void frm_Ordinamento_Utenti::btSpostaGiu_Click()
{
    spostaProgressivo(true);
}

void frm_Ordinamento_Utenti::btSpostSu_Click()
{
    spostaProgressivo(false);
}

// Changes the new index of one instruction in the grid; storing it is left to the apply button.
void frm_Ordinamento_Utenti::grigliaProgressivi_DblClick()
{
    const int r = grigliaProgressivi->Row();
    if (r < 1)
        return;
    Fuzioni::CursoreAttesa(false);
    const ui::Answer a =
        ui::input("Cambio Progressivo/Istruzione", "Inserisci il Nuovo Indice Progressivo/Istruzione al posto di " +
                                                       grigliaProgressivi->TextMatrix(r, Nuovo) + "'");
    Fuzioni::CursoreAttesa(true);
    qint64 nuovo = 0;
    // A cancelled prompt or text that isn't a number ends quietly; a number that LeggiProgressivo
    // refuses gets the message below.
    if (!a.accepted || !Fuzioni::IsNumeric(a.text))
        return;
    if (!ordinamento::LeggiProgressivo(a.text, nuovo)) {
        main_prg::MostraMessaggio("!", TitoloProgramma, "Indice non valido: deve essere un numero da 0 a 4294967295");
        return;
    }
    // Only the new index changes. The previous one stays beside it, and the row keeps its place in
    // the list.
    grigliaProgressivi->setTextMatrix(r, Nuovo, QString::number(nuovo));
}

// Checks the rows as they stand in the grid, with moves and typed indexes, and then stores them
// under the index they were loaded with.
void frm_Ordinamento_Utenti::btApplicaNuovoOrdinamentoProgressivi_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma,
                                          "Il nuovo ordinamento dei progressivi non è stato applicato.");
    const QVector<RigaProgressivo> righe = Progressivi(grigliaProgressivi);
    // With no current instruction the first row stands in for it, so that the check below has a
    // street to compare.
    const int corrente = std::max(1, grigliaProgressivi->Row());
    const QString viaScelta = GrigliaOrd->TextMatrix(GrigliaOrd->Row(), 1).trimmed();
    // The check gets both the street selected in the ordered list and the one named in the
    // instruction list, since the selection may have moved after the instructions were loaded. A
    // refusal stops here, before any write.
    if (!esiti::Mostra(
            ordinamento::ControllaProgressivi(righe, viaScelta, grigliaProgressivi->TextMatrix(corrente, Via))))
        return;
    bar->setRange(0, int(righe.size()));
    Fuzioni::CursoreAttesa(false);
    qint64 scritte = 0;
    const esiti::Esito e = ordinamento::ApplicaProgressivi(righe, indiceProgressivi_, scritte);
    // The bar jumps to its end after the call, whatever the outcome; the rows aren't counted one
    // by one.
    bar->setValue(int(righe.size()));
    Fuzioni::CursoreAttesa(true);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", TitoloProgramma, "Aggiornamento terminato con successo!");
}
