// The normalisation window's handlers of the client spellings and of the canonical entries.

#include "addresses/Normalizzazione_Legami.h"
#include "addresses/Normalizzazione_Padri.h"
#include "addresses/frm_NormalizzaLocalita.h"
#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QPushButton>
#include <QTimer>

using aspetto_ordinamento::TitoloProgramma;
using normalizzazione::Lato;
using normalizzazione::Voce;

namespace {

// The texts that differ between the two sides.
struct Testi {
    // Filled by position from the braced lists in TestiDi, so a member added, removed or moved
    // here needs the same change in both lists. All are QString, and a swap would compile and show
    // the wrong text. The fields that begin with a space are tails, joined after a spelling or a
    // count.
    QString vuota, direttaDomanda, grigliaVuota, almenoDue, multiplaDomanda, multiplaFine, staccaDomanda, figliaErrore,
        canonicheVuote, scegliCanonica, cancellaTitolo;
};

// Picks the wording by side, so each handler below is written once for localities and addresses.
// Both tables are function statics, built on the first call and kept to the end of the program,
// which is why returning a reference is sound.
const Testi &TestiDi(Lato lato)
{
    static const Testi localita{
        "ATTENZIONE! \r\nLa località non può essere gestita se è nulla!",
        " è già una località normalizzata?",
        "ATTENZIONE! \r\nGriglia località da normalizzare vuota, impossibile procedere con la funzionalità "
        "selezionata!",
        "ATTENZIONE! \r\nPregasi selezionare almeno due località, altrimenti usare la normalizzazione diretta per "
        "singola località!",
        " località selezionate?",
        "Normalizzazione multipla località terminata!",
        "Desideri realmente annullare la normalizzazione località per questo figlio?",
        "Errore nell'inserimento della località figlia con provincia: ",
        "Attenzione, griglia località normalizzati vuota! Impossibile procedere con la cancellazione.",
        "Selezionare una località da cencellare!",
        "Cancellazione località PADRE"};
    static const Testi indirizzi{
        "ATTENZIONE! \r\nL'indirizzo è vuoto e non può essere gestito!",
        " è già un indirizzo normalizzato?",
        "ATTENZIONE! \r\nGriglia indirizzi da normalizzare vuota, impossibile procedere con la funzionalità "
        "selezionata!",
        "ATTENZIONE! \r\nPregasi selezionare almeno due indirizzi, altrimenti usare la normalizzazione diretta per "
        "singolo indirizzo!",
        " indirizzi selezionati?",
        "Normalizzazione multipla indirizzi terminata!",
        "Desideri realmente annullare la normalizzazione indirizzo per questo figlio?",
        "Errore nell'inserimento dell'indirizzo figlio con provincia: ",
        "Attenzione, griglia indirizzi normalizzati vuota! Impossibile procedere con la cancellazione.",
        "Selezionare un indirizzo da cencellare!",
        "Cancellazione indirizzo PADRE fittizio"};
    return lato == Lato::Localita ? localita : indirizzi;
}

// Looks the column up by key instead of by position, so the grids may order their columns
// differently. A key the grid lacks gives a null string, and toLongLong then turns it into 0 for
// the numeric fields of voce.
QString Cella(platform::FlexGrid *g, int riga, const QString &chiave)
{
    const int c = g->ColIndex(chiave);
    return c < 0 ? QString() : g->TextMatrix(riga, c);
}

} // namespace

// Needs the grids and buttons to exist already, because it connects to them and dereferences
// grigliaN. It must run once per window: a second run would double the connections, and one double
// click would then ask and write twice. The slots take no row from the signal; the shared methods
// ask the grid for its current row.
void frm_NormalizzaLocalita::collegaGestione()
{
    using F = frm_NormalizzaLocalita;
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, &F::Griglia_DblClick);
    connect(grigliaIndirizzi, &QTableWidget::cellDoubleClicked, this, &F::grigliaIndirizzi_DblClick);
    connect(GrigliaF, &QTableWidget::cellDoubleClicked, this, &F::GrigliaF_DblClick);
    connect(grigliaIndirizziF, &QTableWidget::cellDoubleClicked, this, &F::grigliaIndirizziF_DblClick);
    // A double click on a canonical row also delivers its first click, so clickCanonica runs
    // before doppioClickCanonica. The double click therefore takes its parent from the grid's
    // current row and does not depend on padreClick, which that click has just changed.
    connect(grigliaN, &QTableWidget::cellClicked, this, &F::grigliaN_Click);
    connect(grigliaIndirizziN, &QTableWidget::cellClicked, this, &F::grigliaIndirizziN_Click);
    connect(grigliaN, &QTableWidget::cellDoubleClicked, this, &F::grigliaN_DblClick);
    connect(grigliaIndirizziN, &QTableWidget::cellDoubleClicked, this, &F::grigliaIndirizziN_DblClick);
    connect(cNormalizzazioneMultiplaDirettaLocalita, &QPushButton::clicked, this,
            &F::cNormalizzazioneMultiplaDirettaLocalita_Click);
    connect(CNormalizzazioneMultiplaIndirizziDiretta, &QPushButton::clicked, this,
            &F::CNormalizzazioneMultiplaIndirizziDiretta_Click);
    connect(cCreazioneLocalitaFittizia, &QPushButton::clicked, this, &F::cCreazioneLocalitaFittizia_Click);
    connect(cCreaIndirizzoFittizioNormalizzato, &QPushButton::clicked, this,
            &F::cCreaIndirizzoFittizioNormalizzato_Click);
    connect(cCancellazioneLocalitaNormalizzata, &QPushButton::clicked, this,
            &F::cCancellazioneLocalitaNormalizzata_Click);
    connect(ccancellaIndirizzoFittizioNormalizzato, &QPushButton::clicked, this,
            &F::ccancellaIndirizzoFittizioNormalizzato_Click);
    // Mouse events of a table reach its viewport, not the table widget, so a filter installed on
    // grigliaN itself would miss them. The address grid gets no filter here, as replacing a parent
    // exists for localities alone.
    grigliaN->viewport()->installEventFilter(this);
}

// Turns one grid row into the value that the normalizzazione functions take. The same reading
// serves the three kinds of grid on both sides: fields whose column is absent stay empty or 0. The
// key of the parent's text is the one field name that depends on the side.
Voce frm_NormalizzaLocalita::voce(Lato lato, platform::FlexGrid *g, int riga) const
{
    Voce v;
    v.id = Cella(g, riga, "id").toLongLong();
    v.provincia = Cella(g, riga, "provincia");
    v.comune = Cella(g, riga, "comune");
    v.localita = Cella(g, riga, "localita");
    v.cap = Cella(g, riga, "cap");
    v.indirizzo = Cella(g, riga, "indirizzo");
    v.padre = Cella(g, riga, "padre").toLongLong();
    v.testoPadre = Cella(g, riga, normalizzazione::TabellaDi(lato).colonnaPadre);
    return v;
}

// Makes the current unknown spelling a canonical entry of its own, after a confirmation.
void frm_NormalizzaLocalita::diretta(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La normalizzazione non è stata salvata.");
    // Row 0 is the heading, so data starts at 1 and any lower value means that no row is current.
    // The other handlers test for the same bound.
    const int r = pannello(lato).sconosciute->Row();
    if (r < 1)
        return;
    const Voce v = voce(lato, pannello(lato).sconosciute, r);
    const QString testo = normalizzazione::Testo(lato, v);
    // Trimming serves the test alone: a spelling made of spaces is refused, while an accepted one
    // appears in the question exactly as it is stored in the grid.
    if (testo.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloProgramma, TestiDi(lato).vuota);
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Normalizzazione Diretta",
                                   "Confermi che " + testo + TestiDi(lato).direttaDomanda))
        return;
    // The reload follows this flag and not the outcome passed to mostra, so a call that reports a
    // message but has written something still refreshes the lists.
    bool scritta = false;
    mostra(normalizzazione::NormalizzaDiretta(lato, v, main_prg::IdLavorazioneCorrente, scritta));
    if (scritta)
        ricarica(lato);
}

// Does for several spellings what diretta does for one. A single selected row is turned away with
// a pointer to the direct way.
void frm_NormalizzaLocalita::multipla(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La normalizzazione non è stata salvata.");
    platform::FlexGrid *g = pannello(lato).sconosciute;
    if (g->Rows() <= 1) {
        main_prg::MostraMessaggio("!", TitoloProgramma, TestiDi(lato).grigliaVuota);
        return;
    }
    const QList<int> scelte = g->AllSelectedRows();
    if (scelte.size() < 2) {
        main_prg::MostraMessaggio("!", TitoloProgramma, TestiDi(lato).almenoDue);
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Normalizzazione Diretta",
                                   "Confermi la normalizzazione diretta di " + QString::number(scelte.size()) +
                                       TestiDi(lato).multiplaDomanda))
        return;
    // The rows are copied into values before anything is written or reloaded, while the row
    // numbers in scelte still match the grid.
    QVector<Voce> voci;
    for (int r : scelte)
        voci.append(voce(lato, g, r));
    const normalizzazione::Multipla m = normalizzazione::NormalizzaMolte(lato, voci, main_prg::IdLavorazioneCorrente);
    mostra(m.avviso);
    // The two sides differ in order and in condition. Addresses reload when chiusura is set,
    // before the closing message; localities reload after it, when at least one spelling was
    // written. With two localities written and chiusura false, no closing message appears but the
    // lists are still refreshed.
    if (m.chiusura && lato == Lato::Indirizzi)
        ricarica(lato);
    if (m.chiusura)
        main_prg::MostraMessaggio("", TitoloProgramma, TestiDi(lato).multiplaFine);
    if (m.scritte > 0 && lato == Lato::Localita)
        ricarica(lato);
}

// Detaches the current child from its parent. Just the id of the row is passed on, and the reload
// runs whatever the outcome, so the grids show what is stored even after a refusal.
void frm_NormalizzaLocalita::staccaFiglia(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Il figlio non è stato staccato.");
    platform::FlexGrid *g = pannello(lato).figlie;
    const int r = g->Row();
    if (r < 1)
        return;
    if (!main_prg::MostraMessaggio("?", "Elimina Figlio", TestiDi(lato).staccaDomanda))
        return;
    mostra(normalizzazione::Stacca(lato, voce(lato, g, r).id));
    ricarica(lato);
}

// Works as a toggle on the remembered parent id. With nothing remembered, a click on id 7 stores
// "7" and shows its children; a second click on 7 clears the memory and asks for the children of
// an empty parent; a click on 9 instead switches straight to 9.
void frm_NormalizzaLocalita::clickCanonica(Lato lato)
{
    const Pannello p = pannello(lato);
    const int r = p.normalizzate->Row();
    if (r < 1)
        return;
    const QString x = Cella(p.normalizzate, r, "id");
    // The id is written through the pointer in Pannello, so it outlives this local copy and is
    // there for the next click.
    if (p.padreClick->isEmpty() || x != *p.padreClick) {
        *p.padreClick = x;
        mostraFiglie(lato, x);
        return;
    }
    p.padreClick->clear();
    mostraFiglie(lato, {});
}

// Has two meanings, chosen by the grid of unknown spellings. If that grid has a current row, its
// selected rows become children of the double-clicked entry; otherwise the entry's own
// normalisation is undone after a question.
void frm_NormalizzaLocalita::doppioClickCanonica(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La normalizzazione non è stata salvata.");
    const Pannello p = pannello(lato);
    const int r = p.normalizzate->Row();
    if (r < 1)
        return;
    const Voce padre = voce(lato, p.normalizzate, r);
    const QString testoPadre = normalizzazione::Testo(lato, padre);
    // The current row decides which branch runs, but the selected rows are what is moved, so
    // several spellings can go under one parent at once.
    if (p.sconosciute->Row() >= 1) {
        QVector<Voce> figlie;
        for (int s : p.sconosciute->AllSelectedRows())
            figlie.append(voce(lato, p.sconosciute, s));
        // All the chosen spellings go under the parent in one change: a failure leaves none there.
        std::optional<Voce> fallita;
        // On failure mostra gives the general refusal first, and the second message names the
        // spelling that failed, when one is known, with the database's last error. Returning
        // without a reload leaves the lists and the selection as they were.
        if (!mostra(normalizzazione::InserisciFiglie(lato, figlie, padre.id, testoPadre, fallita))) {
            if (fallita) {
                const Voce &v = *fallita;
                main_prg::MostraMessaggio("#", "Errore",
                                          TestiDi(lato).figliaErrore + v.provincia + " comune: " + v.comune +
                                              " località:  " + v.localita + " cap: " + v.cap +
                                              (lato == Lato::Indirizzi ? " indirizzo: " + v.indirizzo : QString()) +
                                              " con id padre/des padre: " + QString::number(padre.id) + "/" +
                                              testoPadre + " [ " + MySql::UltimoErrore + " ]");
            }
            return;
        }
        ricarica(lato);
        return;
    }
    // The children are counted first because the question is built from their number. If the count
    // fails the method stops before asking, so nobody confirms on a number that was not read.
    qint64 figlie = 0;
    QString errore;
    if (!normalizzazione::TotaleFiglie(lato, padre.id, figlie, errore))
        return;
    if (!main_prg::MostraMessaggio("?", "Reset Normalizzazione PADRE",
                                   normalizzazione::DomandaAnnullamento(lato, figlie)))
        return;
    if (mostra(normalizzazione::AnnullaCanonica(lato, padre.id)))
        ricarica(lato);
}

// Collects a new canonical entry field by field, then writes it in one call. The entry stays in a
// local value until then, so a refusal halfway through the questions leaves nothing stored.
void frm_NormalizzaLocalita::crea(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La voce normalizzata non è stata creata.");
    Voce v;
    for (const normalizzazione::Domanda &d : normalizzazione::Domande(lato)) {
        const ui::Answer a = ui::input(d.titolo, d.prompt);
        // A cancelled box counts as an empty answer. It passes through the same treatment and
        // check as typed text, so it ends the sequence only if that question refuses the empty
        // value.
        const QString valore = d.tratta(a.accepted ? a.text : QString());
        const QString rifiuto = d.rifiuto(valore);
        if (!rifiuto.isEmpty()) {
            main_prg::MostraMessaggio("", TitoloProgramma, "ATTENZIONE! \r\n" + rifiuto);
            return;
        }
        normalizzazione::Imposta(v, d.campo, valore);
    }
    bool scritta = false;
    mostra(normalizzazione::CreaCanonica(lato, v, main_prg::IdLavorazioneCorrente, scritta));
    if (scritta)
        ricarica(lato);
}

// Deletes the current canonical entry. An empty grid and a grid without a current row get
// different messages, and the question takes the number of children into account. The lists are
// reloaded only when the deletion succeeds.
void frm_NormalizzaLocalita::cancella(Lato lato)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La voce normalizzata non è stata cancellata.");
    platform::FlexGrid *g = pannello(lato).normalizzate;
    if (g->Rows() <= 1) {
        main_prg::MostraMessaggio("!", TitoloProgramma, TestiDi(lato).canonicheVuote);
        return;
    }
    const int r = g->Row();
    if (r < 1) {
        main_prg::MostraMessaggio("", TitoloProgramma, TestiDi(lato).scegliCanonica);
        return;
    }
    const qint64 id = Cella(g, r, "id").toLongLong();
    qint64 figlie = 0;
    QString errore;
    if (!normalizzazione::TotaleFiglie(lato, id, figlie, errore))
        return;
    if (!main_prg::MostraMessaggio("?", TestiDi(lato).cancellaTitolo,
                                   normalizzazione::DomandaCancellazione(lato, figlie)))
        return;
    if (mostra(normalizzazione::CancellaCanonica(lato, id)))
        ricarica(lato);
}

// Puts an unknown locality in the place of a canonical one. It needs exactly one row selected in
// Griglia and at least one in grigliaN; button values other than 2 are ignored without a message.
void frm_NormalizzaLocalita::grigliaN_MouseDown(int bottone)
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "Il padre non è stato rimpiazzato.");
    if (bottone != 2)
        return;
    const QList<int> scelte = Griglia->AllSelectedRows();
    if (scelte.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare anche una località dalla griglia [1]");
        return;
    }
    if (scelte.size() > 1) {
        main_prg::MostraMessaggio("!", "Selezione errata", "Prego selezionare una sola località dalla griglia [1]");
        return;
    }
    const QList<int> padri = grigliaN->AllSelectedRows();
    if (padri.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare una località dalla griglia [2]");
        return;
    }
    // The current row wins over the selection, and the first selected row is the fallback. With
    // rows 3 and 5 selected and 5 current, the parent replaced is 5.
    const int p = grigliaN->Row() >= 1 ? grigliaN->Row() : padri.first();
    const Voce nuova = voce(Lato::Localita, Griglia, scelte.first());
    const Voce vecchia = voce(Lato::Localita, grigliaN, p);
    if (!main_prg::MostraMessaggio("?", "Rimpiazzo",
                                   "Desideri realmente rimpiazzare il padre: \r\n" + vecchia.localita +
                                       "\r\ncon la nuova località:\r\n" + nuova.localita))
        return;
    // The new locality is passed whole, the old parent by its id alone. The reload follows a
    // refusal too, so both grids are read again in either case.
    mostra(normalizzazione::Rimpiazza(nuova, vecchia.id));
    ricarica(Lato::Localita);
}

// This slot and those after it just fix the side and forward to the shared method, so a change of
// behaviour belongs there and reaches both sides.
void frm_NormalizzaLocalita::Griglia_DblClick()
{
    diretta(Lato::Localita);
}

void frm_NormalizzaLocalita::grigliaIndirizzi_DblClick()
{
    diretta(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::cNormalizzazioneMultiplaDirettaLocalita_Click()
{
    multipla(Lato::Localita);
}

void frm_NormalizzaLocalita::CNormalizzazioneMultiplaIndirizziDiretta_Click()
{
    multipla(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::GrigliaF_DblClick()
{
    staccaFiglia(Lato::Localita);
}

void frm_NormalizzaLocalita::grigliaIndirizziF_DblClick()
{
    staccaFiglia(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::grigliaN_Click()
{
    clickCanonica(Lato::Localita);
}

void frm_NormalizzaLocalita::grigliaIndirizziN_Click()
{
    clickCanonica(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::grigliaN_DblClick()
{
    doppioClickCanonica(Lato::Localita);
}

void frm_NormalizzaLocalita::grigliaIndirizziN_DblClick()
{
    doppioClickCanonica(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::cCreazioneLocalitaFittizia_Click()
{
    crea(Lato::Localita);
}

void frm_NormalizzaLocalita::cCreaIndirizzoFittizioNormalizzato_Click()
{
    crea(Lato::Indirizzi);
}

void frm_NormalizzaLocalita::cCancellazioneLocalitaNormalizzata_Click()
{
    cancella(Lato::Localita);
}

void frm_NormalizzaLocalita::ccancellaIndirizzoFittizioNormalizzato_Click()
{
    cancella(Lato::Indirizzi);
}
