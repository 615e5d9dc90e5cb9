/*
 * Builds the main window and wires its controls to the handlers. The constructor runs
 * Form_Initialize, which creates the timers, the command bar, the three upper panels (work orders,
 * files, loads) and the readings panel below them, then the menus, and last registers the hooks
 * through which shared code reaches the window. Menu entries and buttons for the same command
 * mostly lead to the same handler. SettoreSelezionato holds which upper panel is widened, 0 for
 * none, and RESIZE_GRIGLIE turns it into splitter sizes, button states and visible commands.
 * Closing the window passes through Form_Unload, which stops the timers.
 */
#include "mainwindow/frm_main.h"

#include "mainwindow/frm_Stato_Carichi_Letturista.h"
#include "mainwindow/grid/Letture_Contrassegni.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The window that Istanza() hands to code holding no pointer to it. The constructor sets it and
// the destructor clears it, so it is null before the first window and after the last one set here
// is gone.
frm_main *istanza = nullptr;

QLabel *etichetta(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *casella(const char *nome, int caratteri, const QString &suggerimento, QWidget *parent)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(nome);
    t->setClearButtonEnabled(true);
    t->setPlaceholderText(suggerimento);
    // The width follows the font: with an average character of 7 pixels, 12 characters give 12 * 7
    // + 24 = 108. It is only a minimum, so a layout may still widen the box.
    t->setMinimumWidth(t->fontMetrics().averageCharWidth() * caratteri + 24);
    return t;
}

QGroupBox *gruppo(const char *nome, const QString &titolo, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    // The second rule undoes the bold for the widgets inside the box; with the first alone the
    // style would also reach the children and not just the title.
    g->setStyleSheet("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }");
    return g;
}

platform::FlexGrid *grigliaElenco(const char *nome, QWidget *parent)
{
    auto *g = new platform::FlexGrid(parent);
    g->setObjectName(nome);
    g->setAlternatingRowColors(true);
    // One fixed row height derived from the font, for example 15 + 6 = 21 pixels. Fixed mode keeps
    // rows from being dragged or resized to their contents. creaPannelloFile reads this same
    // height to size the totals grid.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return g;
}

} // namespace

frm_main::frm_main(QWidget *parent) : QMainWindow(parent)
{
    // Set before Form_Initialize, so that code reached while the window is being built already
    // gets it from Istanza().
    istanza = this;
    setObjectName("frm_main");
    // Installed only when nobody has set a way to end the program, so a replacement made before
    // the window is built is kept. The default closes the top-level windows first, which gives
    // each its close event (here that stops the timers), and then leaves the event loop.
    if (!TerminaProgramma)
        TerminaProgramma = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->close();
            QCoreApplication::quit();
        };
    Form_Initialize();
}

frm_main::~frm_main()
{
    // Takes back the hook installed at the end of Form_Initialize, so the schema menus are no
    // longer driven through a window that is going away.
    main_prg::ImpostaMenuSchemi(nullptr);
    // If a second window has been built meanwhile, the pointer belongs to it and must survive the
    // destruction of this one.
    if (istanza == this)
        istanza = nullptr;
}

frm_main *frm_main::Istanza()
{
    return istanza;
}

QColor frm_main::ColoreAttivo()
{
    return QColor(156, 213, 250);
}

// The button starts as a child of the window and moves to its panel when a layout takes it in. The
// object name is the C++ member's name in most calls, which makes the button reachable through
// findChild. It is visible with its parent unless the caller hides it.
QPushButton *frm_main::bottone(const char *nome, const QString &testo, const QString &suggerimento)
{
    auto *b = new QPushButton(testo, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!suggerimento.isEmpty())
        b->setToolTip(suggerimento);
    return b;
}

void frm_main::Stretto(QPushButton *b)
{
    // The cap is the caption plus 24 pixels, but never under 48: a caption 16 pixels wide gives 48
    // and one 40 wide gives 64. It must run after the text is set, because it measures the caption
    // of that moment.
    b->setMaximumWidth(std::max(b->fontMetrics().horizontalAdvance(b->text()) + 24, 48));
}

// The name matters here: RESIZE_GRIGLIE finds these buttons by object name to set their check
// marks, so a renamed button would stop following the widened panel.
QToolButton *frm_main::bottoneSettore(int settore, const char *nome)
{
    auto *b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText("Espandi");
    b->setToolTip("Allarga questo pannello (Alt+" + QString::number(settore) + ")");
    b->setCheckable(true);
    connect(b, &QToolButton::clicked, this, [this, settore] {
        // A second click on the widened panel goes back to side by side: with 2 selected, button 2
        // gives 0 and button 1 gives 1. The check mark Qt has just toggled is then set again by
        // RESIZE_GRIGLIE from SettoreSelezionato. The connection is on clicked, which setChecked
        // does not emit, so that does not loop back here.
        SettoreSelezionato = SettoreSelezionato == settore ? 0 : settore;
        RESIZE_GRIGLIE();
    });
    return b;
}

QWidget *frm_main::comandiPannello(int indice, const QList<QWidget *> &comandi)
{
    // One box for a panel's commands, so that a narrowed panel can put them away whole while the
    // installation switches keep deciding about each command.
    auto *w = new QWidget(this);
    w->setObjectName("comandiPannello_" + QString::number(indice));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // A null entry stands for a stretch: {a, b, nullptr, c} puts a and b on the left and c against
    // the right edge.
    for (QWidget *c : comandi) {
        if (c)
            h->addWidget(c);
        else
            h->addStretch(1);
    }
    // Kept by panel index (0 work orders, 1 files, 2 loads) so that RESIZE_GRIGLIE can hide the
    // box. Hiding the box leaves each button's own hidden or shown state as it was.
    comandiPannelli_[size_t(indice)] = w;
    return w;
}

// The handler must be a member without arguments or result. With a null handler the action is
// created unconnected, and the caller connects it in its own way or uses it as a check box.
QAction *frm_main::voce(QMenu *menu, const char *nome, const QString &testo, void (frm_main::*gestore)(),
                        const QKeySequence &scorciatoia)
{
    QAction *a = menu->addAction(testo);
    a->setObjectName(nome);
    if (!scorciatoia.isEmpty())
        a->setShortcut(scorciatoia);
    if (gestore)
        connect(a, &QAction::triggered, this, gestore);
    return a;
}

// The order counts. The panels must exist before the menus and grids are prepared and before the
// first RESIZE_GRIGLIE, and Griglia_Carichi must exist before it is registered as an origin grid.
void frm_main::Form_Initialize()
{
    setWindowTitle("Zux 4");
    resize(1440, 900);
    setMinimumSize(1024, 640);

    // This method only creates and connects the timers; none is started here. This one fires once
    // per start, 200 ms later.
    timer_apertura = new QTimer(this);
    timer_apertura->setObjectName("timer_apertura");
    timer_apertura->setSingleShot(true);
    timer_apertura->setInterval(200);
    connect(timer_apertura, &QTimer::timeout, this, &frm_main::timer_apertura_Timer);
    // No interval is given to this timer or to Timer_verifica_ocr here. Whoever starts them must
    // supply one, because Qt's default of 0 fires as often as the event loop turns.
    Timer_verifica_foto = new QTimer(this);
    Timer_verifica_foto->setObjectName("Timer_verifica_foto");
    connect(Timer_verifica_foto, &QTimer::timeout, this, &frm_main::Timer_verifica_foto_Timer);
    Timer_verifica_ocr = new QTimer(this);
    Timer_verifica_ocr->setObjectName("Timer_verifica_ocr");
    connect(Timer_verifica_ocr, &QTimer::timeout, this, &frm_main::Timer_verifica_ocr_Timer);
    // A repeating timer: once started it fires every 6 seconds until it is stopped.
    Timer_Produzione_Spontanea_File_Letture = new QTimer(this);
    Timer_Produzione_Spontanea_File_Letture->setObjectName("Timer_Produzione_Spontanea_File_Letture");
    Timer_Produzione_Spontanea_File_Letture->setInterval(6000);
    connect(Timer_Produzione_Spontanea_File_Letture, &QTimer::timeout, this,
            &frm_main::Timer_Produzione_Spontanea_File_Letture_Timer);
    // Gathers a burst of width changes into one save. Each signal from the readings grid restarts
    // the 800 ms, so dragging a column saves once, after the drag has come to rest.
    salvataggioLarghezze_ = new QTimer(this);
    salvataggioLarghezze_->setSingleShot(true);
    salvataggioLarghezze_->setInterval(800);
    connect(salvataggioLarghezze_, &QTimer::timeout, this, &frm_main::salvaLarghezzeSchema);

    auto *centrale = new QWidget(this);
    auto *v = new QVBoxLayout(centrale);
    v->setContentsMargins(6, 4, 6, 2);
    v->setSpacing(4);
    v->addWidget(creaBarraComandi());

    splitterAlto_ = new QSplitter(Qt::Horizontal, centrale);
    splitterAlto_->setObjectName("splitterAlto");
    // The order of insertion fixes the panel indices: sector 1 is the work orders, 2 the files, 3
    // the loads. RESIZE_GRIGLIE, comandiPannello and the Alt shortcuts count on it.
    splitterAlto_->addWidget(creaPannelloLavorazioni());
    splitterAlto_->addWidget(creaPannelloFile());
    splitterAlto_->addWidget(creaPannelloCarichi());
    // Panels cannot be dragged down to nothing; they stop at their minimum width, which is also
    // the limit for the 10% shares of RESIZE_GRIGLIE.
    splitterAlto_->setChildrenCollapsible(false);

    splitterPrincipale_ = new QSplitter(Qt::Vertical, centrale);
    splitterPrincipale_->setObjectName("splitterPrincipale");
    splitterPrincipale_->addWidget(splitterAlto_);
    splitterPrincipale_->addWidget(creaPannelloLetture());
    splitterPrincipale_->setChildrenCollapsible(false);
    // These factors share out the height gained or lost when the window is resized, 2 parts above
    // and 3 below. The starting split comes from RESIZE_GRIGLIE.
    splitterPrincipale_->setStretchFactor(0, 2);
    splitterPrincipale_->setStretchFactor(1, 3);
    v->addWidget(splitterPrincipale_, 1);
    setCentralWidget(centrale);

    lBar = new QLabel(this);
    lBar->setObjectName("lBar");
    bar = new QProgressBar(this);
    bar->setObjectName("bar");
    bar->setMaximumWidth(320);
    bar->setTextVisible(false);
    // A range of 0 to 0 would make Qt show the moving busy indicator; 0 to 1 at value 0 is an
    // empty bar at rest.
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->hide();
    lLavorazioneAperta = new QLabel("Nessuna lavorazione aperta", this);
    lLavorazioneAperta->setObjectName("lLavorazioneAperta");
    // The open work order is a normal status widget, which a temporary status message covers. The
    // progress label and bar are permanent, so they stay in sight beside such a message.
    statusBar()->addWidget(lLavorazioneAperta, 1);
    statusBar()->addPermanentWidget(lBar);
    statusBar()->addPermanentWidget(bar);

    // Work grids other routines fill and save; nobody sees them.
    griglia_file_recente = grigliaElenco("griglia_file_recente", this);
    griglia_file_recente2 = grigliaElenco("griglia_file_recente2", this);
    // Both grids get the same three columns and keys, so code can address the cells by "nome",
    // "size" and "data" whichever of the two it works on.
    for (platform::FlexGrid *g : {griglia_file_recente, griglia_file_recente2}) {
        g->FormatString("<File|<Size|<data ora file");
        g->setColKey(0, "nome");
        g->setColKey(1, "size");
        g->setColKey(2, "data");
        g->hide();
    }
    griglia_excel = grigliaElenco("griglia_excel", this);
    griglia_excel->hide();

    creaMenu();
    preparaGrigliePannelli();
    // The splitters have not been laid out yet, so the minimum sizes inside RESIZE_GRIGLIE apply.
    // setSizes then scales these figures to the real space.
    RESIZE_GRIGLIE();
    // Number 3 is what the double-click in creaPannelloCarichi puts into origine. With it the
    // reader dialog finds this grid and can step through its rows.
    frm_Stato_Carichi_Letturista::RegistraOrigine(3, Griglia_Carichi);
    // The shared routines read the list of loads again through this once their new loads are stored.
    Fuzioni::AggiornaListaCarichi = [] {
        // The window is looked up at each call and not captured, so the callback can outlive it:
        // after the destructor Istanza() is null and nothing happens.
        if (frm_main *m = Istanza())
            m->APRI_CARICHI(false);
    };
    // The counterpart of the reset in the destructor. It comes last, once the schema actions of
    // creaMenuGriglia and the schema buttons of the command bar exist.
    main_prg::ImpostaMenuSchemi(&frm_main::ApplicaMenuSchemi);
}

// The calls up to creaMenuStrumenti also fix the order of the menus in the bar. The photo shortcut
// adds an action to the window and no menu entry.
void frm_main::creaMenu()
{
    creaMenuFile();
    creaMenuLavorazioni();
    creaMenuModifica();
    creaMenuGriglia();
    creaMenuStrumenti();
    creaScorciatoiaFoto();
    creaCorniciServizi();
}

void frm_main::creaMenuFile()
{
    QMenu *file = menuBar()->addMenu("&File");
    // The key sequences given to voce are repeated by hand in the tooltips of the command, filter
    // and page bars. A shortcut changed in a menu needs its tooltip changed as well.
    voce(file, "menu_importa", "&Importa lavorazione...", &frm_main::MostraImportazione, QKeySequence("Ctrl+I"));
    voce(file, "menu_esporta", "&Esporta lavorazione...", &frm_main::btOut_Click, QKeySequence("Ctrl+E"));
    file->addSeparator();
    voce(file, "menu_gestione_letturisti", "&Gestione Letturisti", &frm_main::menu_gestione_letturisti_Click,
         QKeySequence("Ctrl+L"));
    voce(file, "CredenzialiAccessoZUX4", "Credenziali di Accesso a ZUX 4", &frm_main::CredenzialiAccessoZUX4_Click);
    file->addSeparator();
    voce(file, "CambiaSede", "Cambia Sede...", &frm_main::CambiaSede_Click);
    voce(file, "RefreshSistema", "Restart Sistema", &frm_main::RefreshSistema_Click, QKeySequence("Ctrl+Shift+R"));
    file->addSeparator();
    voce(file, "cChiudi", "E&sci", &frm_main::cChiudi_Click, QKeySequence("Ctrl+Q"));
}

void frm_main::creaMenuLavorazioni()
{
    QMenu *lav = menuBar()->addMenu("&Lavorazioni");
    // The menu has no row to pass, unlike a double-click in the grid, which calls
    // ApriLavorazioneDaRiga with the row that was hit.
    voce(lav, "menu_apri_lavorazione", "&Apri lavorazione", &frm_main::Griglia_Lav_DblClick, QKeySequence("Ctrl+O"));
    // The null handler makes voce skip its own connection; the next line connects the action, so
    // one click still means one refresh.
    QAction *aggiorna = voce(lav, "menu_aggiorna_lavorazioni", "A&ggiorna lista", nullptr, QKeySequence("F6"));
    connect(aggiorna, &QAction::triggered, this, &frm_main::AggiornaListaLavorazioni);
    lav->addSeparator();
    voce(lav, "menu_archivia_lavorazione", "Archivia / ripristina...", &frm_main::menu_archivia_lavorazione_Click);
    voce(lav, "menu_fattura_lavorazione", "Fatturata / da fatturare...", &frm_main::menu_fattura_lavorazione_Click);
    voce(lav, "menu_cambia_date_lavorazione", "Cambia date lavorazione...",
         &frm_main::menu_cambia_date_lavorazione_Click);
    voce(lav, "menu_elimina_lavorazione", "Elimina lavorazione...", &frm_main::menu_elimina_lavorazione_Click);
    lav->addSeparator();
    voce(lav, "menu_duplica_lavorazione", "Duplica lavorazione", &frm_main::menu_duplica_lavorazione_Click);
    voce(lav, "menu_censimenti", "Censimenti...", &frm_main::btCensimenti_Click);
    voce(lav, "menu_ripassi", "Ripassi...", &frm_main::btRipassi_Click);
    // Four handlers cover two choices: all untreated users or only the non accessible ones, and in
    // either case with or without those already in a load.
    QMenu *chiudi = lav->addMenu("Chiudi utenze non trattate");
    voce(chiudi, "ChiudiNonTrattate", "Tutte (libere e in carico)", &frm_main::ChiudiNonTrattate);
    voce(chiudi, "ChiudiNonTrattateLibere", "Solo libere", &frm_main::ChiudiNonTrattateLibere);
    voce(chiudi, "ChiudiNonTrattateNonAccessibili", "Non accessibili (libere e in carico)",
         &frm_main::ChiudiNonTrattateNonAccessibili);
    voce(chiudi, "ChiudiNonTrattateNonAccessibiliLibere", "Non accessibili, solo libere",
         &frm_main::ChiudiNonTrattateNonAccessibiliLibere);
    lav->addSeparator();
    // The three actions are stored in members before the loop connects them, because the shared
    // lambda reads all three whichever one was toggled.
    menu_mostra_archiviate = voce(lav, "menu_mostra_archiviate", "Mostra lavorazioni archiviate", nullptr);
    menu_mostra_fatturate = voce(lav, "menu_mostra_fatturate", "Mostra lavorazioni fatturate", nullptr);
    menu_solo_sostituzioni = voce(lav, "menu_solo_sostituzioni", "Mostra solo sostituzioni", nullptr);
    for (QAction *a : {menu_mostra_archiviate, menu_mostra_fatturate, menu_solo_sostituzioni}) {
        a->setCheckable(true);
        // Any change rewrites the three global switches together and reads the list again. With
        // only the archived box ticked they become true, false, false. The connection is on
        // toggled, so a setChecked from code that changes the state reloads the list too, while a
        // menu click alone would be seen by triggered.
        connect(a, &QAction::toggled, this, [this] {
            main_prg::Mostra_Lavorazioni_Archiviate = menu_mostra_archiviate->isChecked();
            main_prg::Mostra_Lavorazioni_Fatturate = menu_mostra_fatturate->isChecked();
            main_prg::Mostra_solo_sostituzioni = menu_solo_sostituzioni->isChecked();
            APRI_LISTA_LAVORAZIONI({}, {}, {});
        });
    }
}

void frm_main::creaMenuModifica()
{
    QMenu *modifica = menuBar()->addMenu("&Modifica");
    QMenu *letture = modifica->addMenu("Letture");
    menu_avvisi = voce(letture, "menu_avvisi", "Avvisi", &frm_main::menu_avvisi_Click);
    // Starts hidden, as do the two advance-notice entries below. They are kept in members so that
    // their visibility can be switched after the menu is built.
    menu_avvisi->setVisible(false);
    menu_cambia_preavvisi_letture = voce(letture, "menu_cambia_preavvisi_letture", "Cambia Preavvisi",
                                         &frm_main::menu_cambia_preavvisi_letture_Click);
    menu_annulla_preavvisi_letture = voce(letture, "menu_annulla_preavvisi_letture", "Annulla Preavvisi",
                                          &frm_main::menu_annulla_preavvisi_letture_Click);
    menu_cambia_preavvisi_letture->setVisible(false);
    menu_annulla_preavvisi_letture->setVisible(false);
    voce(letture, "menu_report_esiti_preavvisi_avvisi", "Report esito preavvisi/avvisi consumo anomalo",
         &frm_main::menu_report_esiti_preavvisi_avvisi_Click);
    voce(letture, "menu_export_esito_tentativi", "Estrazione Esito Tentativi",
         &frm_main::menu_export_esito_tentativi_Click);
    voce(letture, "menu_export_non_letti_da_12_mesi", "Estrazione NON LETTI da 12 mesi",
         &frm_main::menu_export_non_letti_da_12_mesi_Click);
    voce(letture, "acquisisci_letture_walkby", "Acquisisci letture walkby", &frm_main::acquisisci_letture_walkby_Click);
    voce(letture, "menu_recupero_autoletture", "Recupero autoletture", &frm_main::menu_recupero_autoletture_Click);
    letture->addSeparator();
    voce(letture, "menu_aggiungi_nuova_utenza", "Aggiungi nuova utenza", &frm_main::menu_aggiungi_nuova_utenza_Click);
    voce(letture, "menu_cancella_utenza", "Cancella utenza", &frm_main::menu_cancella_utenza_Click);
    voce(modifica, "ModificaSegnalazioni", "Segnalazioni", &frm_main::ModificaSegnalazioni_Click);
    QMenu *sostituzioni = modifica->addMenu("Sostituzioni");
    voce(sostituzioni, "menu_nuova_sostituzione", "Nuova sostituzione", &frm_main::menu_nuova_sostituzione_Click);
}

void frm_main::creaMenuGriglia()
{
    QMenu *griglia = menuBar()->addMenu("&Griglia");
    // The actions count from 1 and the schema buttons of the command bar from 0: schema 3 is
    // menu_schema[3] with Ctrl+3 and menu_schema_Click(3), but btSchema[2] with btSchema_Click(2).
    // Entry 0 of menu_schema is not filled here, so the array needs ten places.
    for (int k = 1; k <= 9; ++k) {
        QAction *a = griglia->addAction("schema " + QString::number(k));
        a->setObjectName("menu_schema_" + QString::number(k));
        a->setCheckable(true);
        // Disabled until a schema is made available; a disabled action ignores its shortcut as
        // well, so Ctrl+1 to Ctrl+9 do nothing before then.
        a->setEnabled(false);
        a->setShortcut(QKeySequence("Ctrl+" + QString::number(k)));
        // Connected to triggered, which setChecked does not emit: code can move the check mark to
        // the active schema without applying the schema again.
        connect(a, &QAction::triggered, this, [this, k] { menu_schema_Click(k); });
        menu_schema[size_t(k)] = a;
    }
    griglia->addSeparator();
    voce(griglia, "menu_personalizza_griglia", "Personalizza griglia letture...",
         &frm_main::menu_personalizza_griglia_Click);
    voce(griglia, "menu_salva_griglia_excel", "Salva griglia in Excel...", &frm_main::menu_salva_griglia_excel_Click,
         QKeySequence("Ctrl+S"));
    griglia->addSeparator();
    voce(griglia, "menu_filtra", "Filtra", &frm_main::btFiltra_Click, QKeySequence("F5"));
    voce(griglia, "menu_azzera_filtri", "Azzera filtri", &frm_main::btAzzeraFiltri_Click, QKeySequence("Ctrl+F5"));
    voce(griglia, "menu_pagina_precedente", "Pagina precedente", &frm_main::btPaginaPrecedente_Click,
         QKeySequence("Ctrl+PgUp"));
    voce(griglia, "menu_pagina_successiva", "Pagina successiva", &frm_main::btPaginaSuccessiva_Click,
         QKeySequence("Ctrl+PgDown"));
    griglia->addSeparator();
    // The position in this list is the sector number, so the entries must keep the panel order
    // after the first, which stands for no widened panel. The position also gives the shortcut:
    // Alt+2 for the files.
    const QStringList settori = {"Pannelli affiancati", "Settore lavorazioni", "Settore file", "Settore carichi"};
    for (int s = 0; s < settori.size(); ++s) {
        QAction *a = griglia->addAction(settori[s]);
        a->setObjectName("menu_settore_" + QString::number(s));
        a->setShortcut(QKeySequence("Alt+" + QString::number(s)));
        connect(a, &QAction::triggered, this, [this, s] {
            // The same toggle as the expand buttons: Alt+2 widens the files panel and a second
            // Alt+2 restores the three. For s = 0 both branches give 0, so Alt+0 always returns to
            // side by side.
            SettoreSelezionato = SettoreSelezionato == s ? 0 : s;
            RESIZE_GRIGLIE();
        });
    }
}

void frm_main::creaMenuStrumenti()
{
    QMenu *strumenti = menuBar()->addMenu("&Strumenti");
    voce(strumenti, "COnfigurazione", "Configurazione", &frm_main::COnfigurazione_Click);
    voce(strumenti, "ConfiguraTracciati", "Tracciati", &frm_main::ConfiguraTracciati_Click);
    voce(strumenti, "menu_config_appalti", "Appalti", &frm_main::menu_config_appalti_Click);
    strumenti->addSeparator();
    voce(strumenti, "menu_funzioni_speciali", "Funzioni Speciali", &frm_main::menu_funzioni_speciali_Click);
    voce(strumenti, "menu_altre_funzioni", "Altre funzioni", &frm_main::menu_altre_funzioni_Click);
    voce(strumenti, "funzioni_di_servizio", "Funzioni di Servizio", &frm_main::funzioni_di_servizio_Click);
    voce(strumenti, "Menu_Query", "Query", &frm_main::Menu_Query_Click);
}

void frm_main::creaScorciatoiaFoto()
{
    // Ctrl+\ opens the first photo of the current reading, wherever the focus is in the window.
    auto *foto = new QAction(this);
    foto->setObjectName("MostraFotoDiretta");
    foto->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Backslash));
    foto->setShortcutContext(Qt::WindowShortcut);
    connect(foto, &QAction::triggered, this, [this] { MostraFotoDiretta(1); });
    // The action sits in no menu, so it must be added to the window itself; without this line the
    // shortcut would never fire.
    addAction(foto);
}

// Creates the commands, connects them and lays them out in one row, with the photo label, the OCR
// mark and the nine schema buttons at the right. The widgets are members because later code shows,
// hides or enables them.
QWidget *frm_main::creaBarraComandi()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    btIn = bottone("btIn", "Importa", "Importa i file dei clienti (Ctrl+I)");
    btOut = bottone("btOut", "Esporta", "Esporta la lavorazione selezionata (Ctrl+E)");
    Image3 = bottone("Image3", "Letturisti", "Gestione letturisti (Ctrl+L)");
    btCensimenti = bottone("btCensimenti", "Censimenti", "Censimenti delle lavorazioni selezionate");
    btRipassi = bottone("btRipassi", "Ripassi", "Ripassi della lavorazione aperta");
    btOrdinamento = bottone("btOrdinamento", "Ordina vie", "Ordinamento delle vie per comune e località");
    btOrdinaVieDaZonaLibro = bottone("btOrdinaVieDaZonaLibro", "Ordina zone", "Ordinamento delle vie per zona e libro");
    BtStradario = bottone("BtStradario", "Stradario", "Modifica Stradario");
    btAppuntamento = bottone("btAppuntamento", "Appuntamenti", "Appuntamenti");
    btGps = bottone("btGps", "GPS", "Posizioni GPS delle letture selezionate");
    btKM = bottone("btKM", "Km", "Distanze percorse dai letturisti");
    // The two say which way the photos are shown and switch it; they open no photo.
    btFotoOrr = bottone("btFotoOrr", "Foto", "Foto mostrate in orizzontale: clic per mostrarle in verticale");
    btFotoVer = bottone("btFotoVer", "Foto", "Foto mostrate in verticale: clic per mostrarle in orizzontale");
    // Import, export, surveys and second rounds call the very handlers of their menu entries, so a
    // change in one handler holds for both ways in.
    connect(btIn, &QPushButton::clicked, this, &frm_main::MostraImportazione);
    connect(btOut, &QPushButton::clicked, this, &frm_main::btOut_Click);
    connect(Image3, &QPushButton::clicked, this, &frm_main::Image3_Click);
    connect(btCensimenti, &QPushButton::clicked, this, &frm_main::btCensimenti_Click);
    connect(btRipassi, &QPushButton::clicked, this, &frm_main::btRipassi_Click);
    connect(btOrdinamento, &QPushButton::clicked, this, &frm_main::btOrdinamento_Click);
    connect(btOrdinaVieDaZonaLibro, &QPushButton::clicked, this, &frm_main::btOrdinaVieDaZonaLibro_Click);
    connect(BtStradario, &QPushButton::clicked, this, &frm_main::BtStradario_Click);
    connect(btAppuntamento, &QPushButton::clicked, this, &frm_main::btAppuntamento_Click);
    connect(btGps, &QPushButton::clicked, this, &frm_main::btGps_Click);
    connect(btKM, &QPushButton::clicked, this, &frm_main::btKM_Click);
    connect(btFotoOrr, &QPushButton::clicked, this, &frm_main::btFotoOrr_Click);
    connect(btFotoVer, &QPushButton::clicked, this, &frm_main::btFotoVer_Click);
    // The order of this list is the order on screen. The hidden commands are placed too: they take
    // no room while hidden and appear in their own position when shown.
    for (QPushButton *b : {btIn, btOut, Image3, btCensimenti, btRipassi, btOrdinamento, btOrdinaVieDaZonaLibro,
                           BtStradario, btAppuntamento, btGps, btKM, btFotoOrr, btFotoVer})
        h->addWidget(b);
    // An explicit hide() survives the showing of the parent, so these six stay out of sight until
    // something calls show() on them. Their tooltips and connections are already in place.
    for (QPushButton *b : {BtStradario, btAppuntamento, btGps, btKM, btFotoOrr, btFotoVer})
        b->hide();
    // Short captions do not take a whole standard button's width: the bar holds every command an
    // installation shows.
    for (QPushButton *b : {btGps, btKM, btFotoOrr, btFotoVer})
        Stretto(b);
    h->addStretch(1);
    lFoto = new QLabel(this);
    lFoto->setObjectName("lFoto");
    lOCR = new QLabel("OCR", this);
    lOCR->setObjectName("lOCR");
    lOCR->hide();
    h->addWidget(lFoto);
    h->addWidget(lOCR);
    h->addSpacing(12);
    h->addWidget(new QLabel("Griglia:", this));
    // The caption is the position plus one: button 0 reads "1". The buttons start disabled, like
    // the matching menu actions, and no button group ties them, so a click by itself toggles only
    // the button that was pressed.
    for (int i = 0; i < 9; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName("btSchema_" + QString::number(i));
        b->setText(QString::number(i + 1));
        b->setEnabled(false);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setMinimumWidth(26);
        connect(b, &QToolButton::clicked, this, [this, i] { btSchema_Click(i); });
        h->addWidget(b);
        btSchema[size_t(i)] = b;
    }
    return w;
}

QWidget *frm_main::creaPannelloLavorazioni()
{
    QGroupBox *g = gruppo("grpLavorazioni", "Lavorazioni", this);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(4, 4, 4, 4);
    Griglia_Lav = grigliaElenco("Griglia_Lav", g);
    // The Qt signal counts data rows from 0, while FlexGrid counts the header as row 0, hence the
    // + 1: a double-click on the first work order arrives as 0 and opens row 1.
    connect(Griglia_Lav, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { ApriLavorazioneDaRiga(r + 1); });
    v->addWidget(Griglia_Lav, 1);
    auto *h = new QHBoxLayout;
    btAssegnaUtenzeLavorazione = bottone("btAssegnaUtenzeLavorazione", "Assegna a terminale",
                                         "Assegna le lavorazioni selezionate a un terminale");
    btRiassegnaLavorazione = bottone("btRiassegnaLavorazione", "Riassegna", "Riassegna le lavorazioni selezionate");
    btRimettiaLetAUTOLETTUREaSpe = bottone("btRimettiaLetAUTOLETTUREaSpe", "Autoletture a LET",
                                           "Rimette a LET le autoletture spedite della lavorazione selezionata");
    connect(btAssegnaUtenzeLavorazione, &QPushButton::clicked, this, &frm_main::btAssegnaUtenzeLavorazione_Click);
    connect(btRiassegnaLavorazione, &QPushButton::clicked, this, &frm_main::btRiassegnaLavorazione_Click);
    connect(btRimettiaLetAUTOLETTUREaSpe, &QPushButton::clicked, this, &frm_main::btRimettiaLetAUTOLETTUREaSpe_Click);
    // The handler works on two selected work orders with different roles, as the tooltip says: the
    // loads of the second are recreated in the first.
    btRiassegnaCarichi = bottone("btRiassegnaCarichi", "Ricrea carichi",
                                 "Ricrea nella prima lavorazione selezionata i carichi della seconda");
    connect(btRiassegnaCarichi, &QPushButton::clicked, this, &frm_main::btRiassegnaCarichi_Click);
    // This and the next button start hidden inside the command box. When RESIZE_GRIGLIE shows the
    // box again they stay hidden, since showing a parent does not undo an explicit hide() on a
    // child.
    btAssegnaUtenzeLavorazione->hide();
    btRiassegnaLavorazione->hide();
    // The expand button stays outside the box built by comandiPannello. Inside it, it would vanish
    // with the commands of a narrowed panel, and that panel could no longer be widened from its
    // own button.
    h->addWidget(bottoneSettore(1, "btEspandiLavorazioni"));
    h->addWidget(comandiPannello(0, {btAssegnaUtenzeLavorazione, btRiassegnaLavorazione, btRiassegnaCarichi, nullptr,
                                     btRimettiaLetAUTOLETTUREaSpe}),
                 1);
    v->addLayout(h);
    return g;
}

QWidget *frm_main::creaPannelloFile()
{
    QGroupBox *g = gruppo("grpFile", "File importati", this);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    Griglia_File = grigliaElenco("Griglia_File", g);
    v->addWidget(Griglia_File, 1);
    // A totals line under the file list, not a list to work in: it takes no selection and no
    // focus, and without scroll bars the fixed height below is enough for its content.
    Griglia_Totali_File = grigliaElenco("Griglia_Totali_File", g);
    Griglia_Totali_File->setSelectionMode(QAbstractItemView::NoSelection);
    Griglia_Totali_File->setFocusPolicy(Qt::NoFocus);
    Griglia_Totali_File->setAlternatingRowColors(false);
    Griglia_Totali_File->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Griglia_Totali_File->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header and its one row, nothing more.
    const int riga = Griglia_Totali_File->verticalHeader()->defaultSectionSize();
    // Two rows plus a margin that grows with the font. With a font height of 15 the row is 21, so
    // 2 * 21 + 7 + 8 = 57 pixels.
    Griglia_Totali_File->setFixedHeight(2 * riga + Griglia_Totali_File->fontMetrics().height() / 2 + 8);
    v->addWidget(Griglia_Totali_File);
    auto *h = new QHBoxLayout;
    btFiltraFile = bottone("btFiltraFile", "Solo file selezionati", "Mostra le letture dei soli file selezionati");
    btTogliFiltroFile = bottone("btTogliFiltroFile", "Tutti i file", "Mostra le letture di tutti i file");
    btInserisciFileInCaricoSelezionato = bottone("btInserisciFileInCaricoSelezionato", "In carico sel.",
                                                 "Inserisci i file selezionati nel carico selezionato");
    btInserisciFileInNuovoCarico =
        bottone("btInserisciFileInNuovoCarico", "In nuovo carico", "Inserisci i file selezionati in un nuovo carico");
    connect(btFiltraFile, &QPushButton::clicked, this, &frm_main::btFiltraFile_Click);
    connect(btTogliFiltroFile, &QPushButton::clicked, this, &frm_main::btTogliFiltroFile_Click);
    connect(btInserisciFileInCaricoSelezionato, &QPushButton::clicked, this,
            &frm_main::btInserisciFileInCaricoSelezionato_Click);
    connect(btInserisciFileInNuovoCarico, &QPushButton::clicked, this, &frm_main::btInserisciFileInNuovoCarico_Click);
    h->addWidget(bottoneSettore(2, "btEspandiFile"));
    // The null entry parts the two filter commands on the left from the two that put files into a
    // load on the right.
    h->addWidget(comandiPannello(1, {btFiltraFile, btTogliFiltroFile, nullptr, btInserisciFileInCaricoSelezionato,
                                     btInserisciFileInNuovoCarico}),
                 1);
    v->addLayout(h);
    return g;
}

QWidget *frm_main::creaPannelloCarichi()
{
    QGroupBox *g = gruppo("grpCarichi", "Carichi", this);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(4, 4, 4, 4);
    Griglia_Carichi = grigliaElenco("Griglia_Carichi", g);
    Griglia_Carichi->setToolTip("Doppio clic: situazione dei carichi del letturista");
    connect(Griglia_Carichi, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        // The dialog reads these properties in Form_Load, after it is shown, so they must be set
        // before showModal. origine = 3 selects both the registered grid and the right column
        // keys; GrigliaOrigine stays null, so the registry is used. Stepping in the dialog moves
        // the current row of this grid.
        frm_Stato_Carichi_Letturista w(this);
        w.origine = 3;
        // As for the work orders, r + 1 skips the header row of FlexGrid. Columns are found by
        // key, so they can change position without touching this code.
        w.terminale = Griglia_Carichi->TextMatrix(r + 1, Griglia_Carichi->ColIndex("terminale"));
        w.Letturista = Griglia_Carichi->TextMatrix(r + 1, Griglia_Carichi->ColIndex("letturista"));
        ui::showModal(&w);
    });
    v->addWidget(Griglia_Carichi, 1);
    auto *h = new QHBoxLayout;
    btCambiaScadenza = bottone("btCambiaScadenza", "Scadenze", "Cambia le date di preavviso dei carichi selezionati");
    btCambiaTerminaleDaDescCarico = bottone("btCambiaTerminaleDaDescCarico", "Terminale da descrizione",
                                            "Riporta sui carichi conclusi il terminale scritto nella descrizione");
    connect(btCambiaScadenza, &QPushButton::clicked, this, &frm_main::btCambiaScadenza_Click);
    connect(btCambiaTerminaleDaDescCarico, &QPushButton::clicked, this, &frm_main::btCambiaTerminaleDaDescCarico_Click);
    // Both start hidden. They share the last cell of the button grid below, which is simply empty
    // until one of them is shown.
    btCambiaScadenza->hide();
    btCambiaTerminaleDaDescCarico->hide();
    // The state commands of the selected loads, in two short rows so that a narrow panel keeps them.
    btAssegna = bottone("btAssegna", "Assegna", "Assegna al terminale le letture RIS dei carichi selezionati");
    btMettiDaAssAdRis = bottone("btMettiDaAssAdRis", "ASS>RIS", "Riporta a RIS le letture ASS dei carichi selezionati");
    btRiassegnaCaricate =
        bottone("btRiassegnaCaricate", "CAR>ASS", "Riassegna le letture già caricate (CAR) dei carichi selezionati");
    btCambiaLetturista =
        bottone("btCambiaLetturista", "Passa", "Passa letture tra letturisti: nuovo carico a un altro");
    // The two exclusion buttons differ in the states they cover, as their tooltips tell: this one
    // takes RIS, ASS and CAR out of the selected loads, the next one RIS alone.
    btEscludiLettureALLDaiCarichi = bottone("btEscludiLettureALLDaiCarichi", "Escludi",
                                            "Escludi dai carichi selezionati le letture RIS, ASS e CAR");
    btEscludiLettureASSDaiCarichi =
        bottone("btEscludiLettureASSDaiCarichi", "Escl. RIS", "Escludi dai carichi selezionati le letture RIS");
    btEliminaCarico = bottone("btEliminaCarico", "Elimina", "Elimina i carichi selezionati");
    connect(btAssegna, &QPushButton::clicked, this, &frm_main::btAssegna_Click);
    connect(btMettiDaAssAdRis, &QPushButton::clicked, this, &frm_main::btMettiDaAssAdRis_Click);
    connect(btRiassegnaCaricate, &QPushButton::clicked, this, &frm_main::btRiassegnaCaricate_Click);
    connect(btCambiaLetturista, &QPushButton::clicked, this, &frm_main::btCambiaLetturista_Click);
    connect(btEscludiLettureALLDaiCarichi, &QPushButton::clicked, this, &frm_main::btEscludiLettureALLDaiCarichi_Click);
    connect(btEscludiLettureASSDaiCarichi, &QPushButton::clicked, this, &frm_main::btEscludiLettureASSDaiCarichi_Click);
    connect(btEliminaCarico, &QPushButton::clicked, this, &frm_main::btEliminaCarico_Click);
    // They give up width before the panel's grid does (their captions are short, the tooltips say all).
    for (QPushButton *b : {btAssegna, btMettiDaAssAdRis, btRiassegnaCaricate, btCambiaLetturista,
                           btEscludiLettureALLDaiCarichi, btEscludiLettureASSDaiCarichi, btEliminaCarico})
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The two rows are wrapped in one widget so that comandiPannello receives a single command and
    // RESIZE_GRIGLIE hides them together with their box.
    auto *fBottoniCarichi = new QWidget(this);
    fBottoniCarichi->setObjectName("fBottoniCarichi");
    auto *gb = new QGridLayout(fBottoniCarichi);
    gb->setContentsMargins(0, 0, 0, 0);
    gb->setHorizontalSpacing(3);
    gb->setVerticalSpacing(2);
    gb->addWidget(btAssegna, 0, 0);
    gb->addWidget(btMettiDaAssAdRis, 0, 1);
    gb->addWidget(btRiassegnaCaricate, 0, 2);
    gb->addWidget(btCambiaLetturista, 0, 3);
    gb->addWidget(btEscludiLettureALLDaiCarichi, 1, 0);
    gb->addWidget(btEscludiLettureASSDaiCarichi, 1, 1);
    gb->addWidget(btEliminaCarico, 1, 2);
    // A small row of its own lets the two optional buttons share row 1, column 3, so the grid
    // keeps four columns whether none, one or both are shown.
    auto *altri = new QHBoxLayout;
    altri->addWidget(btCambiaScadenza);
    altri->addWidget(btCambiaTerminaleDaDescCarico);
    gb->addLayout(altri, 1, 3);
    // Aligned to the top because the commands beside it are two rows high; otherwise the button
    // would be centred between the rows.
    h->addWidget(bottoneSettore(3, "btEspandiCarichi"), 0, Qt::AlignTop);
    // No stretch beside them: the buttons share the row (they give up width, so a stretch would take it all).
    h->addWidget(comandiPannello(2, {fBottoniCarichi}), 1);
    v->addLayout(h);
    return g;
}

// Stacks, from top to bottom, the filter bar, the view bar, the notice box, the two alternating
// grids and the page bar. Only the grids have a stretch factor, so they take the height the bars
// leave.
QWidget *frm_main::creaPannelloLetture()
{
    grpLetture_ = gruppo("grpLetture", "Letture", this);
    auto *v = new QVBoxLayout(grpLetture_);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    v->addWidget(creaBarraFiltri());
    v->addWidget(creaBarraViste());

    // Hidden at the start, and in the layout it then takes no height, so the grids move down only
    // while there is something to report. The text is read-only and at most 90 pixels high: a long
    // list scrolls inside it instead of squeezing the grids.
    frmPreavvismancanti = new QFrame(grpLetture_);
    frmPreavvismancanti->setObjectName("frmPreavvismancanti");
    frmPreavvismancanti->setFrameShape(QFrame::StyledPanel);
    auto *fp = new QVBoxLayout(frmPreavvismancanti);
    lavvisopreavvisimancanti =
        new QLabel("Check preavvisi mancanti o senza rispetto delle 48 ore", frmPreavvismancanti);
    lavvisopreavvisimancanti->setObjectName("lavvisopreavvisimancanti");
    tPreavvismancanti609 = new QPlainTextEdit(frmPreavvismancanti);
    tPreavvismancanti609->setObjectName("tPreavvismancanti609");
    tPreavvismancanti609->setReadOnly(true);
    tPreavvismancanti609->setMaximumHeight(90);
    fp->addWidget(lavvisopreavvisimancanti);
    fp->addWidget(tPreavvismancanti609);
    frmPreavvismancanti->hide();
    v->addWidget(frmPreavvismancanti);

    // The two grids lie on top of each other and one is visible at a time. The first one added,
    // Griglia, becomes the current page, so the window opens on the readings and not on the
    // addresses.
    pannelloGriglie = new QStackedWidget(grpLetture_);
    pannelloGriglie->setObjectName("pannelloGriglie");
    Griglia = new mainwindow::GrigliaPaginata(pannelloGriglie);
    Griglia->setObjectName("Griglia");
    Griglia->setColoriStato(true);
    Griglia_Indirizzi = new mainwindow::GrigliaPaginata(pannelloGriglie);
    Griglia_Indirizzi->setObjectName("Griglia_Indirizzi");
    Griglia_Indirizzi->setColoriStato(true);
    pannelloGriglie->addWidget(Griglia);
    pannelloGriglie->addWidget(Griglia_Indirizzi);
    // Only the readings grid reacts to an activated row; the address grid has no such connection.
    connect(Griglia, &mainwindow::GrigliaPaginata::RigaAttivata, this, &frm_main::Griglia_DblClick);
    // The office check mark of the selected readings, from the grid's context menu.
    Griglia->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const QString &segno : letture::Contrassegni()) {
        // "L" is the mark that means none, so its entry is worded as removing the mark; the others
        // name the mark they set. All of them go to ContrassegnaLetture, with "L" passed like any
        // other value.
        auto *a =
            new QAction(segno == "L" ? QStringLiteral("Togli il contrassegno") : "Contrassegna " + segno, Griglia);
        a->setObjectName("menu_contrassegno_" + segno);
        // segno is captured by copy: the loop variable is a reference that ends with its round,
        // while the action lives as long as the grid.
        connect(a, &QAction::triggered, this, [this, segno] { ContrassegnaLetture(segno); });
        Griglia->addAction(a);
    }
    // qOverload<>() picks the start() without arguments, which uses the 800 ms set in
    // Form_Initialize and restarts a running wait. Only Griglia is connected, so width changes in
    // the address grid do not start a save.
    connect(Griglia, &mainwindow::GrigliaPaginata::LarghezzeCambiate, salvataggioLarghezze_,
            qOverload<>(&QTimer::start));
    // Both grids report to the same two slots, so the selection count and the page display work
    // whichever grid is in front.
    for (mainwindow::GrigliaPaginata *g : {Griglia, Griglia_Indirizzi}) {
        connect(g, &mainwindow::GrigliaPaginata::SelezioneCambiata, this, &frm_main::aggiornaSelezionati);
        // The page display follows the model's signal and not the clicks on the page buttons, so
        // it is refreshed when a page has been loaded, whatever asked for it.
        connect(g->Modello(), &griglia::ModelloPaginato::PaginaCaricata, this, &frm_main::aggiornaPaginazione);
    }
    v->addWidget(pannelloGriglie, 1);
    v->addWidget(creaBarraPagine());
    return grpLetture_;
}

QWidget *frm_main::creaBarraFiltri()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(3);

    cStato = new QComboBox(w);
    cStato->setObjectName("cStato");
    // States here and comparison operators below come from the letture module, so the bar offers
    // the list defined there; new entries belong in that module.
    cStato->addItems(letture::StatiFiltro());
    cOrdine = new QComboBox(w);
    cOrdine->setObjectName("cOrdine");
    // Editable, so an ordering not in the list can be typed. The ready entries are comma-separated
    // column names, the form a typed one should follow.
    cOrdine->setEditable(true);
    cOrdine->addItems({"sequenza", "ordine_vie, ordine_civici, ordine_utenti", "indirizzo, civico", "utente",
                       "matricola", "pdr", "codice_utente", "zona, libro, pagina", "carico, sequenza",
                       "data_lettura, ora_lettura"});
    cOrdine->setMinimumContentsLength(14);
    // Left empty here, as is cCampiFiltro below. The minimum contents length keeps an empty box
    // from shrinking to its arrow before it has entries.
    cData = new QComboBox(w);
    cData->setObjectName("cData");
    cData->setMinimumContentsLength(10);
    tProvincia = casella("tProvincia", 4, "Prov.", w);
    tCap = casella("tCap", 6, "CAP", w);
    tComune = casella("tComune", 11, "Comune", w);
    tLocalita = casella("tLocalita", 11, "Località", w);
    tIndirizzo = casella("tIndirizzo", 14, "Indirizzo", w);
    tPdr = casella("tPdr", 12, "PDR", w);
    tCodiceUtente = casella("tCodiceUtente", 12, "Codice utente", w);
    tMatricola = casella("tMatricola", 12, "Matricola", w);
    cCampiFiltro = new QComboBox(w);
    cCampiFiltro->setObjectName("cCampiFiltro");
    cCampiFiltro->setMinimumContentsLength(16);
    // As wide as the longest column name, which the closed list must show whole.
    cCampiFiltro->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cUguale = new QComboBox(w);
    cUguale->setObjectName("cUguale");
    cUguale->addItems(letture::OperatoriFiltro());
    tCampoFiltro = casella("tCampoFiltro", 12, "valore", w);
    btSegnalazioni = bottone("btSegnalazioni", "Segn.", "Filtra per codici di segnalazione");
    btAllarmi = bottone("btAllarmi", "Allarmi", "Filtra per allarmi");
    btFiltra = bottone("btFiltra", "Filtra", "Applica i filtri (F5)");
    btFiltra->setDefault(true);
    btAzzeraFiltri = bottone("btAzzeraFiltri", "Azzera", "Azzera i filtri (Ctrl+F5)");
    connect(btSegnalazioni, &QPushButton::clicked, this, &frm_main::btSegnalazioni_Click);
    connect(btAllarmi, &QPushButton::clicked, this, &frm_main::btAllarmi_Click);
    connect(btFiltra, &QPushButton::clicked, this, &frm_main::btFiltra_Click);
    connect(btAzzeraFiltri, &QPushButton::clicked, this, &frm_main::btAzzeraFiltri_Click);
    // Enter in any of these nine boxes applies the whole set of filters, like the button and F5.
    // Typing alone starts nothing, so several boxes can be filled before one search.
    for (QLineEdit *t :
         {tProvincia, tCap, tComune, tLocalita, tIndirizzo, tPdr, tCodiceUtente, tMatricola, tCampoFiltro})
        connect(t, &QLineEdit::returnPressed, this, &frm_main::btFiltra_Click);
    // activated is emitted for a choice by the user and not for setCurrentIndex or setCurrentText,
    // so code can fill or reset these boxes without starting a search. cCampiFiltro and cUguale
    // are left unconnected: a field or operator means little before its value is entered.
    connect(cStato, &QComboBox::activated, this, &frm_main::btFiltra_Click);
    connect(cData, &QComboBox::activated, this, &frm_main::btFiltra_Click);
    connect(cOrdine, &QComboBox::activated, this, &frm_main::btFiltra_Click);

    // c counts the columns as the widgets go in, so the order of the lines is the order on screen.
    // A widget inserted in a row shifts those after it, and the fixed column number at the end
    // must then be checked.
    int c = 0;
    g->addWidget(etichetta("Stato", w), 0, c++);
    g->addWidget(cStato, 0, c++);
    g->addWidget(etichetta("Ordina per", w), 0, c++);
    g->addWidget(cOrdine, 0, c++);
    g->addWidget(etichetta("Data lettura", w), 0, c++);
    g->addWidget(cData, 0, c++);
    g->addWidget(tProvincia, 0, c++);
    g->addWidget(tCap, 0, c++);
    g->addWidget(tComune, 0, c++);
    g->addWidget(tLocalita, 0, c++);
    g->addWidget(tIndirizzo, 0, c++, 1, 2);
    // Second row, again from column 0. Both rows fill ten columns and end with a widget across
    // columns 10 and 11, the address above and the filter button below, so their right edges meet.
    c = 0;
    g->addWidget(etichetta("Campo", w), 1, c++);
    g->addWidget(cCampiFiltro, 1, c++);
    g->addWidget(cUguale, 1, c++);
    g->addWidget(tCampoFiltro, 1, c++);
    g->addWidget(btSegnalazioni, 1, c++);
    g->addWidget(btAllarmi, 1, c++);
    g->addWidget(tPdr, 1, c++);
    g->addWidget(tCodiceUtente, 1, c++);
    g->addWidget(tMatricola, 1, c++);
    g->addWidget(btAzzeraFiltri, 1, c++);
    g->addWidget(btFiltra, 1, c++, 1, 2);
    // Column 10 takes the spare width. It holds the start of the two spanning widgets, so a wider
    // window lengthens the address box and the filter button and leaves the other columns as they
    // are.
    g->setColumnStretch(10, 1);
    return w;
}

QWidget *frm_main::creaBarraViste()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    // One button per view. The index serves as name suffix, title number, array place and argument
    // of btTipoGriglia_Click, so the order of the views in the letture module decides what each
    // button does.
    for (int i = 0; i < letture::NumeroBottoniVista; ++i) {
        QPushButton *b = bottone(qPrintable("btTipoGriglia_" + QString::number(i)), letture::TitoloVista(i));
        b->setCheckable(true);
        // A minimum that holds the caption with 18 pixels to spare, so the titles are not cut when
        // the bar gets tight.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 18);
        connect(b, &QPushButton::clicked, this, [this, i] { btTipoGriglia_Click(i); });
        h->addWidget(b);
        btTipoGriglia[size_t(i)] = b;
    }
    h->addSpacing(16);
    // The position in this list is the code handed to btAcc_Click: 0 accessible, 1 non accessible,
    // 2 partly accessible. Changing the order of the captions would change what a click means.
    const QStringList acc = {"Accessibile", "Non Accessibile", "Parz. Accessibile"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = bottone(qPrintable("btAcc_" + QString::number(i)), acc[i]);
        // Independent check buttons: without a button group Qt does not release one when another
        // is pressed.
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, i] { btAcc_Click(i); });
        h->addWidget(b);
        btAcc[size_t(i)] = b;
    }
    h->addStretch(1);
    return w;
}

QWidget *frm_main::creaBarraPagine()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    btPaginaPrima = bottone("btPaginaPrima", "|<", "Prima pagina");
    btPaginaPrecedente = bottone("btPaginaPrecedente", "<", "Pagina precedente (Ctrl+PgSu)");
    btPaginaSuccessiva = bottone("btPaginaSuccessiva", ">", "Pagina successiva (Ctrl+PgGiù)");
    btPaginaUltima = bottone("btPaginaUltima", ">|", "Ultima pagina");
    connect(btPaginaPrima, &QPushButton::clicked, this, &frm_main::btPaginaPrima_Click);
    connect(btPaginaPrecedente, &QPushButton::clicked, this, &frm_main::btPaginaPrecedente_Click);
    connect(btPaginaSuccessiva, &QPushButton::clicked, this, &frm_main::btPaginaSuccessiva_Click);
    connect(btPaginaUltima, &QPushButton::clicked, this, &frm_main::btPaginaUltima_Click);
    // The four get one width, measured on ">|", so they stay alike although their captions differ
    // in length.
    for (QPushButton *b : {btPaginaPrima, btPaginaPrecedente, btPaginaSuccessiva, btPaginaUltima})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(">|") + 28);
    lPagina = new QLabel("Pagina 1 di 1", w);
    lPagina->setObjectName("lPagina");
    // Reserves room for four-digit page numbers. Without it the label would grow from "1 di 1" to
    // "12 di 340" and push the next-page button away from under the pointer.
    lPagina->setMinimumWidth(lPagina->fontMetrics().horizontalAdvance("Pagina 0000 di 0000") + 8);
    lPagina->setAlignment(Qt::AlignCenter);
    cRighePagina = new QComboBox(w);
    cRighePagina->setObjectName("cRighePagina");
    // The page size is offered as text, and 1000 must remain in the list for the next line to
    // select it, because the box is not editable. A choice by the user runs the filter again,
    // since the pages are cut differently.
    cRighePagina->addItems({"500", "1000", "2000", "5000"});
    cRighePagina->setCurrentText("1000");
    connect(cRighePagina, &QComboBox::activated, this, &frm_main::btFiltra_Click);
    // The label goes between the two pairs of buttons, so the row reads first, previous, page,
    // next, last.
    for (QPushButton *b : {btPaginaPrima, btPaginaPrecedente})
        h->addWidget(b);
    h->addWidget(lPagina);
    for (QPushButton *b : {btPaginaSuccessiva, btPaginaUltima})
        h->addWidget(b);
    h->addWidget(new QLabel("Righe per pagina", w));
    h->addWidget(cRighePagina);
    h->addSpacing(12);
    lTotaleLetture = new QLabel(w);
    lTotaleLetture->setObjectName("lTotaleLetture");
    // The count alone: the load commands read it as a number.
    lTitoloSelezionati_ = new QLabel(w);
    lTitoloSelezionati_->setObjectName("lTitoloSelezionati");
    // Starts as "0" and not empty, so a command that reads the count before any selection still
    // finds a number. Words belong in the title label to its left.
    lUtentiSelezionati = new QLabel("0", w);
    lUtentiSelezionati->setObjectName("lUtentiSelezionati");
    lRigaCorrente = new QLabel(w);
    lRigaCorrente->setObjectName("lRigaCorrente");
    h->addWidget(lTotaleLetture);
    h->addSpacing(12);
    h->addWidget(lTitoloSelezionati_);
    h->addWidget(lUtentiSelezionati);
    h->addStretch(1);
    h->addWidget(lRigaCorrente);
    h->addSpacing(12);
    // The selection of the grid above goes into a load from here (the view bar stays short enough
    // for the smallest window).
    btInserisciRecordInCaricoSelezionato = bottone("btInserisciRecordInCaricoSelezionato", "In carico sel.",
                                                   "Inserisci la selezione nel carico selezionato");
    btInserisciRecordInNuovoCarico =
        bottone("btInserisciRecordInNuovoCarico", "In nuovo carico", "Inserisci la selezione in un nuovo carico");
    connect(btInserisciRecordInCaricoSelezionato, &QPushButton::clicked, this,
            &frm_main::btInserisciRecordInCaricoSelezionato_Click);
    connect(btInserisciRecordInNuovoCarico, &QPushButton::clicked, this,
            &frm_main::btInserisciRecordInNuovoCarico_Click);
    // These two act on the selection in the grid and not on the selected loads, unlike the similar
    // buttons of the loads panel. By their tooltips they bring readings back to NUL: this one from
    // RIS, ASS and CAR, the next from RIS alone.
    btEscludiLettureALLDalleGriglie = bottone("btEscludiLettureALLDalleGriglie", "Escludi",
                                              "Riporta a NUL le letture RIS, ASS e CAR della selezione");
    btEscludiLettureASSDalleGriglie =
        bottone("btEscludiLettureASSDalleGriglie", "Escludi RIS", "Riporta a NUL le letture RIS della selezione");
    connect(btEscludiLettureALLDalleGriglie, &QPushButton::clicked, this,
            &frm_main::btEscludiLettureALLDalleGriglie_Click);
    connect(btEscludiLettureASSDalleGriglie, &QPushButton::clicked, this,
            &frm_main::btEscludiLettureASSDalleGriglie_Click);
    h->addWidget(btInserisciRecordInCaricoSelezionato);
    h->addWidget(btInserisciRecordInNuovoCarico);
    h->addWidget(btEscludiLettureALLDalleGriglie);
    h->addWidget(btEscludiLettureASSDalleGriglie);
    return w;
}

// Applies SettoreSelezionato to the screen and must be called after each change of it. It sets the
// expand buttons, works out the three widths, shows or hides the command boxes and then resizes
// both splitters. Sizes dragged by hand are overwritten by each call.
void frm_main::RESIZE_GRIGLIE()
{
    // A call before the splitters have been created is ignored.
    if (!splitterAlto_)
        return;
    const char *espandi[] = {"btEspandiLavorazioni", "btEspandiFile", "btEspandiCarichi"};
    // Sets the marks from the state, so they are right also when the change came from a menu or a
    // shortcut. A button that cannot be found by name is skipped.
    for (int i = 0; i < 3; ++i)
        if (auto *b = findChild<QToolButton *>(espandi[i]))
            b->setChecked(SettoreSelezionato == i + 1);
    // Before the first layout the splitter has no useful width, so at least 900 is assumed. The
    // figures act as proportions: setSizes spreads any difference over the panels.
    const int larghezza = std::max(900, splitterAlto_->width());
    // At a width of 1000 the panels get 400, 310 and 290 pixels.
    QList<int> misure = {larghezza * 40 / 100, larghezza * 31 / 100, larghezza * 29 / 100};
    // One panel takes 80% and the others 10% each: at 1000 with sector 2 the widths are 100, 800
    // and 100. A value outside 1 to 3 leaves the side-by-side shares.
    if (SettoreSelezionato >= 1 && SettoreSelezionato <= 3)
        for (int i = 0; i < 3; ++i)
            misure[i] = i == SettoreSelezionato - 1 ? larghezza * 80 / 100 : larghezza * 10 / 100;
    // A narrowed panel keeps its grid and its expand button only.
    for (int i = 0; i < 3; ++i)
        if (comandiPannelli_[size_t(i)])
            comandiPannelli_[size_t(i)]->setVisible(SettoreSelezionato < 1 || SettoreSelezionato > 3 ||
                                                    SettoreSelezionato == i + 1);
    // The panels' smallest widths as they are now, before the splitter is given its sizes.
    for (int i = 0; i < splitterAlto_->count(); ++i)
        if (QLayout *l = splitterAlto_->widget(i)->layout())
            l->activate();
    // The boxes must have been hidden and the layouts activated before this call. Hiding a widget
    // only schedules a new layout, and the splitter would otherwise hold the narrowed panels to
    // the minimum width they had with their commands.
    splitterAlto_->setSizes(misure);
    // Same approach for the height, with 500 as the least: 800 gives 288 above and 512 for the
    // readings.
    const int altezza = std::max(500, splitterPrincipale_->height());
    splitterPrincipale_->setSizes({altezza * 36 / 100, altezza * 64 / 100});
}

// The timers are stopped before the base class handles the event, so none of their handlers starts
// on a window that is closing.
void frm_main::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QMainWindow::closeEvent(event);
}

void frm_main::Form_Unload()
{
    // The null test allows a call before the timers exist, and stopping a timer that is not
    // running has no effect, so the method may run more than once, for instance when
    // TerminaProgramma closes a window that was closed already.
    for (QTimer *t : {timer_apertura, Timer_verifica_foto, Timer_verifica_ocr, Timer_Produzione_Spontanea_File_Letture,
                      salvataggioLarghezze_})
        if (t)
            t->stop();
}
