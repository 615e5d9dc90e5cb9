// The readings panel: the readings grid and the grouped views of the open work order, their
// filters and pages, the column schemas and the saving of grids to spreadsheets.

#include "editor/history/Storico_Padre.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/Lavorazioni.h"
#include "mainwindow/frm_Operazione_in_Corso.h"
#include "mainwindow/frm_Personalizza_Griglia_Letture.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/grid/Letture_Contrassegni.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/grid/Schemi_Griglia.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Shows a toggle button as on or off by setting both its check state and its background colour, so
// the two cannot drift apart.
void coloraBottone(QPushButton *b, bool attivo)
{
    b->setChecked(attivo);
    QPalette p = b->palette();
    // The inactive colour comes from the application palette because the button's own palette may
    // still hold the active colour from an earlier call.
    p.setColor(QPalette::Button, attivo ? frm_main::ColoreAttivo() : QApplication::palette().color(QPalette::Button));
    b->setPalette(p);
}

} // namespace

// Takes a snapshot of the filter widgets and of the stored SQL pieces, without checking them;
// letture::Condizione does the validation when APRI_LAVORAZIONE builds the query.
letture::Filtri frm_main::FiltriCorrenti() const
{
    letture::Filtri f;
    f.stato = cStato->currentText();
    f.ordine = cOrdine->currentText();
    f.provincia = tProvincia->text();
    f.cap = tCap->text();
    f.comune = tComune->text();
    f.localita = tLocalita->text();
    f.indirizzo = tIndirizzo->text();
    f.pdr = tPdr->text();
    f.codiceUtente = tCodiceUtente->text();
    f.matricola = tMatricola->text();
    f.dataLettura = cData->currentText();
    f.campo = cCampiFiltro->currentText();
    f.operatore = cUguale->currentText();
    f.valore = tCampoFiltro->text();
    f.accA = btAcc[0]->isChecked();
    f.accN = btAcc[1]->isChecked();
    f.accP = btAcc[2]->isChecked();
    // These three have no input widget behind them. They are kept as SQL text in members and stay
    // in force across reloads until something clears them.
    f.qFile = qFile;
    f.qSegn = qSegn;
    f.qAllarmi = qAllarmi;
    return f;
}

// Any filter change goes through here. The page returns to the first one because a narrower result
// may have fewer pages than the one on show.
void frm_main::btFiltra_Click()
{
    paginaCorrente_ = 0;
    APRI_LAVORAZIONE();
}

// Puts the filters back to their starting values without reloading, so the caller has to start the
// load. The sort order in cOrdine and the file filter in qFile are left as they are.
void frm_main::azzeraFiltri()
{
    for (QLineEdit *t :
         {tProvincia, tCap, tComune, tLocalita, tIndirizzo, tPdr, tCodiceUtente, tMatricola, tCampoFiltro})
        t->clear();
    // Index -1 leaves no column chosen, while the operator and the date go back to their first
    // entry, which for the date is the empty one added by caricaDateLettura.
    cCampiFiltro->setCurrentIndex(-1);
    cUguale->setCurrentIndex(0);
    cData->setCurrentIndex(0);
    cStato->setCurrentText(letture::FiltriIniziali().stato);
    for (QPushButton *b : btAcc)
        coloraBottone(b, false);
    // Clearing the text is what removes these two filters; the button colours below merely follow.
    // A button left lit with empty text would set a filter on the next press instead of removing
    // one.
    qSegn.clear();
    qAllarmi.clear();
    coloraBottone(btSegnalazioni, false);
    coloraBottone(btAllarmi, false);
}

void frm_main::btAzzeraFiltri_Click()
{
    azzeraFiltri();
    btFiltra_Click();
}

// Reloads the grid of the current view from the filters and paginaCorrente_. The page is not reset
// here: callers that change the filter or the view set it to 0 first, while a plain refresh, as
// after the editor closes, asks for the same page again.
void frm_main::APRI_LAVORAZIONE()
{
    aggiornaBottoniVista();
    const bool raggruppata = letture::VistaRaggruppata(Tipo_Griglia);
    pannelloGriglie->setCurrentWidget(raggruppata ? Griglia_Indirizzi : Griglia);
    // With no work order open both grids are emptied, not just the visible one, so switching view
    // cannot bring back rows of the previous order.
    if (!lavorazioni::LavorazioneAperta()) {
        Griglia->Modello()->Svuota();
        Griglia_Indirizzi->Modello()->Svuota();
        return;
    }
    // The result is written back to the member, so the next load passes the already adjusted text
    // through ConAnd again.
    qFile = letture::ConAnd(qFile);
    letture::Filtri f = FiltriCorrenti();
    if (Tipo_Griglia == letture::VistaRese)
        f.stato = letture::TuttiGliStati; // the yields are counted over the returned readings
    const QString tabella = main_prg::TabellaLetture;
    QString where, errore;
    // A filter that cannot be turned into a condition stops the load before any query, and the
    // grids keep the rows they had.
    if (!letture::Condizione(f, tabella, main_prg::LavorazioneCorrente, where, &errore)) {
        main_prg::MostraMessaggio("!", "Filtro letture", errore);
        return;
    }
    // Text that is not a number converts to 0, and the lower bound turns that into one row per
    // page, so the model is never asked for pages of zero rows.
    const int righe = std::max(1, cRighePagina->currentText().toInt());
    (raggruppata ? Griglia_Indirizzi : Griglia)->AzzeraOrdinamento();
    ui::busy(true);
    bool ok;
    QString erroreLettura;
    if (raggruppata) {
        griglia::ModelloPaginato *m = Griglia_Indirizzi->Modello();
        // The grouped query is given the view, the table and the condition, but no ordering
        // clause: the choice in cOrdine is turned into one in the other branch.
        griglia::Interrogazione q = letture::InterrogazioneVista(Tipo_Griglia, tabella, where);
        letture::StatoDelleSpedizioni(q, main_prg::LavorazioneCorrente);
        ok = m->Apri(q, righe, paginaCorrente_);
        erroreLettura = m->UltimoErrore();
    } else {
        // The columns are rebuilt from the current schema at each load, so a newly chosen layout
        // takes effect simply by calling this method again.
        const auto colonne = griglia::ColonneSchema(main_prg::CampiSchema, main_prg::LarghezzeSchema,
                                                    griglia::ColonneTabellaLetture(tabella));
        griglia::ModelloPaginato *m = Griglia->Modello();
        griglia::Interrogazione q =
            letture::InterrogazioneLetture(colonne, tabella, where, letture::Ordinamento(f.ordine, tabella));
        letture::StatoDelleSpedizioni(q, main_prg::LavorazioneCorrente);
        ok = m->Apri(q, righe, paginaCorrente_);
        erroreLettura = m->UltimoErrore();
    }
    ui::busy(false);
    // The error is reported after the busy state has ended, using the text copied from the model
    // right after the failed opening.
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore apertura lavorazione",
                                  "Errore nel aprire le letture della lavorazione " + main_prg::LavorazioneCorrente +
                                      " [ " + erroreLettura + " ]");
}

// A button's index is also its view number, so comparing it with Tipo_Griglia lights at most one
// button and turns the others off.
void frm_main::aggiornaBottoniVista()
{
    for (int i = 0; i < letture::NumeroBottoniVista; ++i)
        coloraBottone(btTipoGriglia[size_t(i)], i == Tipo_Griglia);
}

// Changes the view, remembers it in memory and in the settings, then loads from the first page,
// since a page number in one view means nothing in another. An index without a button is ignored.
void frm_main::btTipoGriglia_Click(int indice)
{
    if (indice < 0 || indice >= letture::NumeroBottoniVista)
        return;
    Tipo_Griglia = indice;
    main_prg::RICORDA_TIPO_GRIGLIA = indice;
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "RICORDA_TIPO_GRIGLIA",
                                QString::number(indice));
    paginaCorrente_ = 0;
    APRI_LAVORAZIONE();
}

void frm_main::btAcc_Click(int indice)
{
    if (indice < 0 || indice > 2)
        return;
    // The button's own click already toggled its check; the colour follows it.
    coloraBottone(btAcc[size_t(indice)], btAcc[size_t(indice)]->isChecked());
    btFiltra_Click();
}

// Moves the visible grid to a zero-based page without rebuilding the query. Callers may pass a
// number out of range: with 5 pages, -1 becomes 0 and 9 becomes 4. The clamp relies on
// NumeroPagine() being at least 1.
void frm_main::VaiAPagina(int pagina)
{
    griglia::ModelloPaginato *m = (letture::VistaRaggruppata(Tipo_Griglia) ? Griglia_Indirizzi : Griglia)->Modello();
    pagina = std::clamp(pagina, 0, m->NumeroPagine() - 1);
    // The page already on show is not read again, unless the model holds no rows, in which case
    // the request goes through.
    if (pagina == m->Pagina() && m->rowCount() > 0)
        return;
    paginaCorrente_ = pagina;
    ui::busy(true);
    m->VaiAPagina(pagina);
    ui::busy(false);
}

void frm_main::btPaginaPrima_Click()
{
    VaiAPagina(0);
}
void frm_main::btPaginaPrecedente_Click()
{
    VaiAPagina(paginaCorrente_ - 1);
}
void frm_main::btPaginaSuccessiva_Click()
{
    VaiAPagina(paginaCorrente_ + 1);
}
void frm_main::btPaginaUltima_Click()
{
    // The largest integer is cut down by VaiAPagina to the last page, so the page count need not
    // be known here.
    VaiAPagina(std::numeric_limits<int>::max());
}

// Brings the page controls in line with the model of the visible grid. The model is the authority:
// paginaCorrente_ is copied back from it, so the previous and next buttons start from the page
// really shown.
void frm_main::aggiornaPaginazione()
{
    const bool raggruppata = letture::VistaRaggruppata(Tipo_Griglia);
    const griglia::ModelloPaginato *m = (raggruppata ? Griglia_Indirizzi : Griglia)->Modello();
    paginaCorrente_ = m->Pagina();
    // Pages count from 0 inside and from 1 on screen, so page 0 of 5 reads "Pagina 1 di 5".
    lPagina->setText("Pagina " + QString::number(m->Pagina() + 1) + " di " + QString::number(m->NumeroPagine()));
    // The Italian locale groups the digits with a dot: 12345 is shown as 12.345. In a grouped view
    // the total counts groups, not readings.
    lTotaleLetture->setText((raggruppata ? "Gruppi: " : "Letture: ") + QLocale(QLocale::Italian).toString(m->Totale()));
    btPaginaPrima->setEnabled(m->Pagina() > 0);
    btPaginaPrecedente->setEnabled(m->Pagina() > 0);
    // On the last of 5 pages the index is 4, and 4 + 1 < 5 is false, so both forward buttons go
    // off. With a single page all four are off.
    btPaginaSuccessiva->setEnabled(m->Pagina() + 1 < m->NumeroPagine());
    btPaginaUltima->setEnabled(m->Pagina() + 1 < m->NumeroPagine());
    aggiornaSelezionati();
}

// Refreshes the selection count and the current row label. In a grouped view each row stands for
// several users, so the "tot" cells of the selected rows are added up: two groups of 3 and 5 show
// 8, not 2.
void frm_main::aggiornaSelezionati()
{
    if (letture::VistaRaggruppata(Tipo_Griglia)) {
        qint64 totale = 0;
        const int c = Griglia_Indirizzi->ColIndex("tot");
        for (int r : Griglia_Indirizzi->AllSelectedRows())
            totale += Griglia_Indirizzi->TextMatrix(r, c).toLongLong();
        lTitoloSelezionati_->setText("Utenti sel.:");
        lUtentiSelezionati->setText(QString::number(totale));
    } else {
        lTitoloSelezionati_->setText("Selezionate:");
        lUtentiSelezionati->setText(QString::number(Griglia->SelectedRows()));
    }
    const mainwindow::GrigliaPaginata *g = letture::VistaRaggruppata(Tipo_Griglia) ? Griglia_Indirizzi : Griglia;
    const int r = g->Row();
    // Row 0 holds the headings, so the label stays blank until a data row is current.
    lRigaCorrente->setText(r > 0 ? "Riga " + QString::number(r) : QString());
}

// Opens the editor on a data row and reloads the grid once it closes. The heading row and rows
// past the end are ignored.
void frm_main::Griglia_DblClick(int riga)
{
    if (riga < 1 || riga >= Griglia->Rows())
        return;
    main_prg::ScriviLog("Edita letture " + QString::number(riga));
    // The editor steps through this grid and asks for the refresh once it has written.
    edita::IdLetturaDaAprire.clear();
    // The editor gets callbacks instead of copied rows: row count, id of a row, and refresh. Each
    // call asks the grid again, and the id column is looked up by name, so the answers stay right
    // after a reload or a change of schema.
    edita::ImpostaPrincipale({[this] { return Griglia->Rows(); },
                              [this](int r) { return Griglia->TextMatrix(r, Griglia->ColIndex("id")); },
                              [this] {
                                  APRI_LISTA_LAVORAZIONI({}, {}, {});
                                  APRI_LAVORAZIONE();
                                  ApriListaFile();
                                  APRI_CARICHI(false);
                              }});
    edita::FiltraStessoPadre = [this](const QString &padre, const QString &figlio) {
        return FiltraStessoPadre(padre, figlio);
    };
    // If the window was not shown, the method ends here and the grid is left as it was.
    if (!finestre::MostraModale("frm_Edita_Lettura", {{"row", riga}}))
        return;
    main_prg::ScriviLog("Chiuso Edita");
    APRI_LAVORAZIONE();
    // The edit may have moved readings out of the filter. Rows() counts the heading, so with 10
    // readings left it is 11, and a former row 12 becomes row 10, the last one.
    Griglia->setRow(std::min(riga, Griglia->Rows() - 1));
    lRigaCorrente->setText("Riga " + QString::number(riga));
}

// Filters the readings by parent meter and looks for the given child among them, returning its row
// or a negative number if it is not found. It works through the visible filter widgets, so the
// other filters still apply and this one stays set afterwards.
int frm_main::FiltraStessoPadre(const QString &padre, const QString &pdrFiglio)
{
    cCampiFiltro->setCurrentIndex(Fuzioni::CercaInListaOCombo(cCampiFiltro, "matricola_contatore_padre"));
    cUguale->setCurrentIndex(0);
    tCampoFiltro->setText(padre);
    btFiltra_Click();
    // The headings are collected after the reload and passed along so that the search can find its
    // columns whatever the schema's order.
    QStringList intestazioni;
    for (int c = 0; c < Griglia->Cols(); ++c)
        intestazioni << Griglia->TextMatrix(0, c);
    const int r = storico::RigaDopoFiltroPadre(
        intestazioni, Griglia->Rows(), [this](int riga, int c) { return Griglia->TextMatrix(riga, c); }, pdrFiglio);
    if (r >= 0)
        Griglia->setRow(r);
    return r;
}

// Stores one mark on all the selected readings, then shows it in the grid cells without reloading.
// The order matters: permission, selection, database, log, and the screen last.
void frm_main::ContrassegnaLetture(const QString &segno)
{
    main_prg::AzioneFinestra corsa(QStringLiteral("Contrassegno letture"),
                                   QStringLiteral("Le letture non sono state contrassegnate"));
    if (!permesso("controlli"))
        return;
    QStringList ids;
    const int colonnaId = Griglia->ColIndex("id");
    const QList<int> righe = Griglia->AllSelectedRows();
    for (int r : righe)
        ids << Griglia->TextMatrix(r, colonnaId);
    if (ids.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare almeno una lettura da contrassegnare");
        return;
    }
    // User 0 stands for work without a user login; the same value later skips the entry in the
    // user log.
    const int utente = main_prg::ModalitaAccesso > 0 ? main_prg::IdUtilizzatore : 0;
    QString istruzione;
    if (!letture::Contrassegna(main_prg::TabellaLetture, main_prg::LavorazioneCorrente, ids, segno, utente,
                               QDateTime::currentDateTime(), &istruzione)) {
        main_prg::MostraMessaggio("#", "Contrassegno letture",
                                  "Errore nel contrassegnare le letture [ " + MySql::UltimoErrore + " ]");
        return;
    }
    // From here the marks are in the database, so the text set at the start, which says nothing
    // was marked, would be false if a later step failed.
    corsa.NonFatto("Le letture sono state contrassegnate");
    if (utente > 0)
        main_prg::ScriviLogUtilizzatore("Contrassegno su griglia",
                                        "Contrassegno letture su lavorazione: " + main_prg::LavorazioneCorrente +
                                            " QUERY ESEGUITA: " + istruzione,
                                        main_prg::LavorazioneCorrente);
    // The rows not read yet are read to show the mark: a failed read leaves the marks stored.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("la griglia delle letture"), [this, &righe, &segno] {
        // The mark "L" is shown as an empty cell, any other as its own text. The rows are those
        // picked before the write, so the cells changed match the ids stored.
        const int colonna = Griglia->ColIndex("flag_controllata");
        for (int r : righe)
            Griglia->setTextMatrix(r, colonna, segno == "L" ? QString() : segno);
    });
}

// Refills the column list from the readings table and keeps the user's choice by name. A column
// that is gone gives -1 from findText, which leaves nothing selected.
void frm_main::caricaColonneFiltro()
{
    const QString corrente = cCampiFiltro->currentText();
    cCampiFiltro->clear();
    cCampiFiltro->addItems(griglia::ColonneTabellaLetture(main_prg::TabellaLetture));
    cCampiFiltro->setCurrentIndex(cCampiFiltro->findText(corrente));
}

// Refills the date list, keeping the chosen date if it is still there. The empty first entry means
// no date filter, and a vanished date falls back to it because -1 is raised to 0.
void frm_main::caricaDateLettura()
{
    const QString corrente = cData->currentText();
    cData->clear();
    cData->addItem(QString());
    if (lavorazioni::LavorazioneAperta())
        cData->addItems(dateLettura_);
    cData->setCurrentIndex(std::max(0, cData->findText(corrente)));
}

// Spreads the schemas over nine menu entries and nine buttons of the window, and does nothing
// while there is no window. Schemas past the ninth get no slot; unused slots are disabled under a
// generic name.
void frm_main::ApplicaMenuSchemi(const QVector<main_prg::SchemaGriglia> &schemi)
{
    frm_main *w = Istanza();
    if (!w)
        return;
    for (int k = 1; k <= 9; ++k) {
        // The menu array is indexed from 1, the button array and the schema list from 0: for k = 3
        // these are menu_schema[3], btSchema[2] and schemi[2].
        QAction *voce = w->menu_schema[size_t(k)];
        QToolButton *b = w->btSchema[size_t(k - 1)];
        const bool presente = k <= schemi.size();
        const main_prg::SchemaGriglia s = presente ? schemi[k - 1] : main_prg::SchemaGriglia{};
        voce->setText(presente ? s.nome : "schema " + QString::number(k));
        voce->setEnabled(presente);
        voce->setChecked(presente && s.corrente);
        b->setEnabled(presente);
        b->setChecked(presente && s.corrente);
        b->setToolTip(presente ? "Griglia " + s.nome : QString());
    }
}

// Makes the k-th schema current, counting from 1. The list is read afresh, so k is checked against
// its present length and not against the menu as last drawn.
void frm_main::menu_schema_Click(int k)
{
    const main_prg::AzioneFinestra azione(QStringLiteral("Griglia"), QStringLiteral("La griglia non è stata scelta"));
    QList<schemi::Schema> elenco;
    if (!schemi::Elenco(elenco) || k < 1 || k > elenco.size())
        return;
    schemi::Schema s = elenco[k - 1];
    // The schema's order is set to the position it was picked from before it is passed on.
    s.ordine = k;
    if (!schemi::Scegli(s)) {
        main_prg::MostraPassoFallito("Griglia", "Impossibile caricare la griglia " + s.nome);
        return;
    }
    // The layout is the workstation's: a menu or a grid that fails to show it is not refreshed, and
    // the choice stands.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("la griglia delle letture"), [this] {
        main_prg::CaricaMenuSchemi();
        APRI_LAVORAZIONE();
    });
}

void frm_main::btSchema_Click(int indice)
{
    // Buttons count from 0 and menu entries from 1.
    menu_schema_Click(indice + 1);
}

// Menu and grid are refreshed however the dialog was closed, since its result is not looked at.
void frm_main::menu_personalizza_griglia_Click()
{
    frm_Personalizza_Griglia_Letture finestra(this);
    finestra.Carica(griglia::ColonneTabellaLetture(main_prg::TabellaLetture));
    ui::showModal(&finestra);
    main_prg::CaricaMenuSchemi();
    APRI_LAVORAZIONE();
}

// Saves the grid's column widths into the current schema. An empty id or "0" means there is no
// stored schema to write to.
void frm_main::salvaLarghezzeSchema()
{
    const QString id = Fuzioni::Trim(main_prg::SchemaId);
    if (id.isEmpty() || id == "0")
        return;
    const QString larghezze = griglia::LarghezzeDaColonne(Griglia->Modello()->Colonne());
    // Unchanged widths cause no write, so calling this again without a resize costs no database
    // access.
    if (larghezze == main_prg::LarghezzeSchema)
        return;
    QList<int> misure;
    for (const QString &l : larghezze.split(','))
        misure << l.toInt();
    // Nobody pressed for it: a failed save is told once, and tried again at the next change.
    const main_prg::AzioneFinestra azione(QStringLiteral("Larghezza colonne"),
                                          QStringLiteral("Le larghezze delle colonne non sono state salvate"));
    QString salvate;
    // The widths in memory are replaced only after a successful save, with the text the save gives
    // back. After a failure they still differ from the grid's, which is what lets the next call
    // try again.
    if (frm_Operazione_in_Corso::SalvaLarghezzeColonne(misure, id, &salvate))
        main_prg::LarghezzeSchema = salvate;
}

// Writes either kind of grid to a workbook. A FlexGrid saves itself; a paged grid holds just part
// of its rows, so all of them are fetched through its model first. Any other widget gives false
// with errore untouched.
bool frm_main::SalvaGrigliaInExcel(QWidget *grigliaDaSalvare, const QString &percorso, QString *errore)
{
    if (auto *g = qobject_cast<platform::FlexGrid *>(grigliaDaSalvare))
        return g->SaveToWorkbook(percorso, errore);
    auto *g = qobject_cast<mainwindow::GrigliaPaginata *>(grigliaDaSalvare);
    if (!g)
        return false;
    platform::spreadsheet::SheetData foglio;
    foglio.boldHeader = true;
    QList<int> numeriche;
    if (!g->Modello()->TutteLeRighe(foglio.rows, &numeriche)) {
        if (errore)
            *errore = MySql::UltimoErrore;
        return false;
    }
    for (int c : numeriche)
        foglio.numericColumns.insert(c);
    // Hidden columns add no width. The conversion to double keeps the fraction when twips are
    // turned into character widths.
    for (const griglia::Colonna &c : g->Modello()->Colonne())
        if (!c.nascosta)
            foglio.columnWidths << double(c.larghezza) / griglia::TwipsPerCarattere;
    return platform::spreadsheet::writeWorkbook(percorso, {foglio}, errore);
}

void frm_main::menu_salva_griglia_excel_Click()
{
    // The rows are read while the file is made: a failed read is the save's failure.
    const main_prg::AzioneFinestra azione(QStringLiteral("Salva griglia"),
                                          QStringLiteral("La griglia non è stata salvata"));
    // The grid on show is the default, but the walk up from the focused widget prefers the nearest
    // grid around it, so another grid the user is working in can be saved too.
    QWidget *scelta = pannelloGriglie->currentWidget();
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (qobject_cast<platform::FlexGrid *>(w) || qobject_cast<mainwindow::GrigliaPaginata *>(w)) {
            scelta = w;
            break;
        }
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const QString proposto =
        QDir(cartella).filePath(scelta->objectName() + "_" + QDate::currentDate().toString("dd_MM_yyyy") + ".xlsx");
    const ui::Answer a = ui::saveFile("Salva griglia in Excel", proposto, "Excel (*.xlsx *.xls)");
    if (!a.accepted || a.text.isEmpty())
        return;
    // The path worked out here may differ from the one typed, so both the writing and the final
    // message use it.
    const QString percorso = platform::spreadsheet::workbookPath(a.text);
    ui::busy(true);
    QString errore;
    const bool ok = SalvaGrigliaInExcel(scelta, percorso, &errore);
    ui::busy(false);
    if (ok)
        main_prg::MostraMessaggio("", "Salva griglia", "Griglia salvata in " + percorso);
    else
        main_prg::MostraMessaggio("#", "Salva griglia", "Errore nel salvare la griglia [ " + errore + " ]");
}

// Works as a switch: with a filter set, a press removes it and reloads; otherwise it asks for note
// codes. qSegn, not the button's check, tells which case applies.
void frm_main::btSegnalazioni_Click()
{
    if (!qSegn.isEmpty()) {
        qSegn.clear();
        coloraBottone(btSegnalazioni, false);
        btFiltra_Click();
        return;
    }
    // The note-code picker comes with the reading editor's save: until then the filter cannot be chosen.
    if (!finestre::Registrata("frm_Segnalazioni")) {
        finestre::NonDisponibile("Filtro segnalazioni");
        return;
    }
    const QString codici = scegliSegnalazioni();
    // No filter was set on reaching this point, so a cancelled choice just needs the button put
    // back to off, with no reload.
    if (Fuzioni::Trim(codici).isEmpty() || codici == "###CANCELLASEGN###") {
        coloraBottone(btSegnalazioni, false);
        return;
    }
    // The piece opens with "and" because it extends an existing condition. Codes 1,2 match a
    // reading that has either one in any of its three note fields.
    qSegn = " and (segn1 in (" + codici + ") or segn2 in (" + codici + ") or segn3 in (" + codici + ")) ";
    coloraBottone(btSegnalazioni, true);
    // The view is switched directly, without btTipoGriglia_Click, so the remembered view in the
    // settings stays as it was. The reload lights the right view button.
    Tipo_Griglia = letture::VistaUtenti;
    btFiltra_Click();
}

// The same switch as for the notes, but on the alarm texts, and the current view is kept.
void frm_main::btAllarmi_Click()
{
    if (!qAllarmi.isEmpty()) {
        qAllarmi.clear();
        coloraBottone(btAllarmi, false);
        btFiltra_Click();
        return;
    }
    if (!finestre::Registrata("frm_Segnalazioni")) {
        finestre::NonDisponibile("Filtro allarmi");
        return;
    }
    QString modello = Fuzioni::Trim(scegliAllarme());
    // The picker gives the pattern quoted ('A1|A2', a lone ' when none is ticked); it is quoted again
    // below as one literal.
    if (modello.startsWith('\'') && modello.endsWith('\''))
        modello = modello.size() >= 2 ? modello.mid(1, modello.size() - 2) : QString();
    // A lone quote both starts and ends with a quote yet has one character, so it was turned into
    // empty text and ends here as no choice. 'A1|A2' arrives as A1|A2, which REGEXP reads as
    // either alarm.
    if (modello.isEmpty() || modello == "###CANCELLASEGN###") {
        coloraBottone(btAllarmi, false);
        return;
    }
    // The alarm texts live in the view beside the readings table, not in the table itself.
    qAllarmi =
        " and id in (select id from letture_view where progressivo=" + Fuzioni::Trim(main_prg::LavorazioneCorrente) +
        " and allarmi REGEXP " + Fuzioni::TraApici(modello) + ") ";
    coloraBottone(btAllarmi, true);
    btFiltra_Click();
}
