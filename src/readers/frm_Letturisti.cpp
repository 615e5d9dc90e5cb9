/*
 * Builds and runs the meter readers' window: a grid of readers, a panel that creates a new one,
 * and filters for reports and client billing. The constructor makes the controls, the first show
 * runs Form_Load for what depends on company, site and user, and a 250 ms timer then reads the
 * database. Edits start from a click or double click on the grid, are written through the
 * letturisti functions and are followed by a reload, so the cells show what is stored. Cell values
 * double as state: the hidden id and the flag texts are read back from the grid to decide what to
 * write.
 */
#include "readers/frm_Letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/registry/Dispositivi.h"
#include "readers/registry/Letturisti.h"
#include "readers/registry/Letturisti_Web.h"
#include "readers/registry/Nuovo_Letturista.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Fuzioni_Griglie.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// One grid column: the key that code looks it up by, the heading shown to the user, and the width
// in twips. Two columns share the heading "id", so only the key tells them apart.
struct ColonnaLetturisti {
    const char *chiave;
    const char *titolo;
    int twips;
};

// The order here is the order in which CaricaListaLetturisti joins the cells of a row, 17 of each.
// A column added, removed or moved here needs the same change there, or the values land under the
// wrong headings. Lookups elsewhere go by key and survive a move.
const ColonnaLetturisti ColonneGriglia[] = {
    {"id", "id", 0},
    {"TerminaleAttivo", "attivo", 600},
    {"numero", "numero", 800},
    {"id_disp", "id", 600},
    {"€", "€", 400},
    {"nome", "nome letturista", 3000},
    {"matricola", "matricola", 1100},
    {"enti", "enti", 1400},
    {"telefono", "telefono", 1500},
    {"targa", "targa", 1100},
    {"finelav", "fine lav", 800},
    {"ris", "RIS", 700},
    {"ass", "ASS", 700},
    {"car", "CAR", 700},
    {"latitudine", "Latitudine", 1200},
    {"longitudine", "Longitudine", 1200},
    {"indirizzo", "Indirizzo", 2800},
};

// Background of the rows whose end-of-work flag is "1"; CaricaListaLetturisti applies it after
// adding the row.
const QColor RossoFineLavoro(255, 224, 224);

// The parent owns the button, so the raw pointer that is returned must not be deleted by the
// caller. The same holds for combo and casella below.
QPushButton *bottone(QWidget *parent, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QComboBox *combo(QWidget *parent, const char *nome)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QLineEdit *casella(QWidget *parent, const char *nome)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

// Shared by the flag, text, coordinate and client edits, so a failed change of a reader reads the
// same whichever column it came from.
const QString TestoNonSalvato = QStringLiteral("La modifica del letturista non è stata salvata.");

} // namespace

// The controls are made before the timer, and the timer is only prepared here: Form_Load starts it
// once the window is shown. Nothing is read from the database by a window that is constructed but
// not shown.
frm_Letturisti::frm_Letturisti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Letturisti");
    setWindowTitle("Letturisti");
    creaControlli();
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setSingleShot(true);
    Timer_Apertura->setInterval(250);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_Letturisti::timer_apertura_Timer);
}

// Fills keys, headings and widths from ColonneGriglia, then wires the clicks. Keys must be set
// before Form_Load runs, because it finds the home columns with ColIndex.
void frm_Letturisti::creaGriglia()
{
    Griglia_Letturisti = new platform::FlexGrid(this);
    Griglia_Letturisti->setObjectName("Griglia_Letturisti");
    Griglia_Letturisti->setCols(int(std::size(ColonneGriglia)));
    for (int c = 0; c < Griglia_Letturisti->Cols(); ++c) {
        Griglia_Letturisti->setColKey(c, QString::fromUtf8(ColonneGriglia[c].chiave));
        Griglia_Letturisti->setTextMatrix(0, c, QString::fromUtf8(ColonneGriglia[c].titolo));
        Griglia_Letturisti->setColWidth(c, ColonneGriglia[c].twips);
    }
    // The id stays in the grid although the user doesn't see it: each edit passes cella(riga,
    // "id") as the record to change.
    Griglia_Letturisti->setColHidden(0, true);
    Griglia_Letturisti->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia_Letturisti->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table signals count data rows from 0, while FlexGrid rows count the heading as row 0. A
    // click on the first reader arrives as r = 0 and is passed on as row 1; the double click below
    // shifts in the same way.
    connect(Griglia_Letturisti, &QTableWidget::cellClicked, this,
            [this](int r, int c) { Griglia_Letturisti_Click(r + 1, c); });
    connect(Griglia_Letturisti, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { Griglia_Letturisti_DblClick(r + 1, c); });

    // The journey of the mileage count: not shown, read by the report.
    grigliaDati = new platform::FlexGrid(this);
    grigliaDati->setObjectName("grigliaDati");
    // The column count comes from ChiaviPercorso and the same index reads TitoliPercorso, so the
    // two lists must keep the same length and order.
    grigliaDati->setCols(int(letturisti::ChiaviPercorso().size()));
    for (int c = 0; c < grigliaDati->Cols(); ++c) {
        grigliaDati->setColKey(c, letturisti::ChiaviPercorso()[c]);
        grigliaDati->setTextMatrix(0, c, letturisti::TitoliPercorso()[c]);
    }
    grigliaDati->hide();
}

// Lays out the entry fields in one row with their labels above, and returns the group box for
// creaControlli to place. The fields are members because btCrea_Click reads them and Form_Load
// hides some of them.
QWidget *frm_Letturisti::frameNuovo()
{
    auto *g = new QGroupBox("Nuovo letturista", this);
    g->setObjectName("frameNuovo");
    auto *l = new QGridLayout(g);
    tNome = casella(g, "tNome");
    cNumeri = combo(g, "cNumeri");
    cNumeri->setMinimumWidth(80);
    tTelefono = casella(g, "tTelefono");
    tlatitudine = casella(g, "tlatitudine");
    tlongitudine = casella(g, "tlongitudine");
    tIndirizzoCasa = casella(g, "tIndirizzoCasa");
    tfranchigia = casella(g, "tfranchigia");
    btCrea = bottone(g, "btCrea", "Crea");
    const QList<QPair<QString, QWidget *>> campi{{"nome letturista:", tNome},
                                                 {"numero:", cNumeri},
                                                 {"telefono:", tTelefono},
                                                 {"latitudine casa letturista:", tlatitudine},
                                                 {"longitudine casa letturista:", tlongitudine},
                                                 {"indirizzo casa letturista:", tIndirizzoCasa},
                                                 {"franchigia in metri:", tfranchigia}};
    for (int i = 0; i < campi.size(); ++i) {
        auto *e = new QLabel(campi[i].first, g);
        // Form_Load finds the label through this name, "lbl_" plus the name of its field, to show
        // or hide both together. Changing the prefix in one place only would leave labels standing
        // beside hidden fields.
        e->setObjectName("lbl_" + campi[i].second->objectName());
        l->addWidget(e, 0, i);
        l->addWidget(campi[i].second, 1, i);
    }
    // Seven fields take columns 0 to 6, so the button lands in column 7, on the row of the fields
    // rather than of the labels.
    l->addWidget(btCrea, 1, int(campi.size()));
    connect(btCrea, &QPushButton::clicked, this, &frm_Letturisti::btCrea_Click);
    return g;
}

// Returns one panel with three group boxes: reports on the left over two rows, filters at the top
// right, client summaries under them. The year, client and job lists stay empty here;
// timer_apertura_Timer fills them.
QWidget *frm_Letturisti::frameReport()
{
    auto *pannello = new QWidget(this);
    pannello->setObjectName("frameReport");
    // Filters above the client summaries, so the window fits a 1366-pixel screen.
    auto *riga = new QGridLayout(pannello);
    riga->setContentsMargins(0, 0, 0, 0);
    auto *conteggi = new QGroupBox("conteggi e fatturazione ai Letturisti", pannello);
    conteggi->setObjectName("frameConteggi");
    auto *filtri = new QGroupBox("filtri", pannello);
    filtri->setObjectName("frameFiltri");
    auto *altri = new QGroupBox(pannello);
    altri->setObjectName("frameEnti");
    Combo1 = combo(conteggi, "Combo1");
    Combo1->setPlaceholderText("Scegli il report...");
    Combo1->setMinimumWidth(260);
    Command4 = bottone(conteggi, "Command4", "Esegui");
    bar = new QProgressBar(conteggi);
    bar->setObjectName("bar");
    // Hidden until Form_Load finds the mileage report among the titles on offer.
    bar->setVisible(false);
    cRaggruppaPerLocalita = new QCheckBox("Raggruppa per Località", conteggi);
    cRaggruppaPerLocalita->setObjectName("cRaggruppaPerLocalita");
    cIgnoraAccessibilita = new QCheckBox("Ignora accessibilità", conteggi);
    cIgnoraAccessibilita->setObjectName("cIgnoraAccessibilita");
    auto *lc = new QGridLayout(conteggi);
    lc->addWidget(Combo1, 0, 0);
    lc->addWidget(Command4, 0, 1);
    lc->addWidget(cRaggruppaPerLocalita, 1, 0);
    lc->addWidget(cIgnoraAccessibilita, 1, 1);
    lc->addWidget(bar, 2, 0, 1, 2);

    cAnno = combo(filtri, "cAnno");
    cMese = combo(filtri, "cMese");
    cMese->addItems({"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre",
                     "Ottobre", "Novembre", "Dicembre"});
    // A combo box selects its first entry when items are added to it while empty. Without this
    // line January would look chosen before the user had touched the filter.
    cMese->setCurrentIndex(-1);
    btCalendarioIn = bottone(filtri, "btCalendarioIn", ":::");
    btCalendarioOut = bottone(filtri, "btCalendarioOut", ":::");
    lDataIn = new QLabel(filtri);
    lDataIn->setObjectName("lDataIn");
    lDataOut = new QLabel(filtri);
    lDataOut->setObjectName("lDataOut");
    for (QLabel *d : {lDataIn, lDataOut}) {
        d->setFrameShape(QFrame::StyledPanel);
        d->setMinimumWidth(90);
    }
    for (QPushButton *b : {btCalendarioIn, btCalendarioOut})
        b->setMaximumWidth(40);
    cLavSommario = combo(filtri, "cLavSommario");
    cLavSommario->setMinimumWidth(200);
    auto *lf = new QGridLayout(filtri);
    // Next free column, shared with metti, which captures it by reference and advances it after
    // placing a label and its widget. The filters run: year 0, month 1, start date 2 and its
    // button 3, end date 4 and its button 5, job 6. It goes back to 0 before the client box, which
    // has a layout of its own.
    int c = 0;
    auto metti = [&](QGridLayout *l, QWidget *g, const QString &etichetta, QWidget *w) {
        l->addWidget(new QLabel(etichetta, g), 0, c);
        l->addWidget(w, 1, c++);
    };
    metti(lf, filtri, "anno:", cAnno);
    metti(lf, filtri, "mese:", cMese);
    metti(lf, filtri, "data in:", lDataIn);
    lf->addWidget(btCalendarioIn, 1, c++);
    metti(lf, filtri, "dataout:", lDataOut);
    lf->addWidget(btCalendarioOut, 1, c++);
    metti(lf, filtri, "lav:", cLavSommario);

    cEnti = combo(altri, "cEnti");
    cConsuntivi = combo(altri, "cConsuntivi");
    cConsuntivi->addItems({"Nuove Locazioni", "Nuovi Indirizzi", "Nuove Locazioni ENTE", "Nuovi Indirizzi ENTE"});
    btConsuntivi = bottone(altri, "btConsuntivi", "Consuntivi");
    btFatturazioneEnte = bottone(altri, "btFatturazioneEnte", "Fatturazione all'ente");
    auto *le = new QGridLayout(altri);
    c = 0;
    metti(le, altri, "enti:", cEnti);
    metti(le, altri, "consuntivi:", cConsuntivi);
    le->addWidget(btConsuntivi, 1, c++);
    le->addWidget(btFatturazioneEnte, 1, c++);

    riga->addWidget(conteggi, 0, 0, 2, 1);
    riga->addWidget(filtri, 0, 1);
    riga->addWidget(altri, 1, 1);
    riga->setColumnStretch(1, 1);
    connect(Command4, &QPushButton::clicked, this, &frm_Letturisti::Command4_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_Letturisti::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_Letturisti::btCalendarioOut_Click);
    // The activated signal follows a choice by the user and not a setCurrentIndex from code. That
    // matters here: the calendar buttons reset month and year from code, and a signal for any
    // index change would run cMese_Click and wipe the date just picked.
    connect(cMese, &QComboBox::activated, this, &frm_Letturisti::cMese_Click);
    connect(cAnno, &QComboBox::activated, this, &frm_Letturisti::cAnno_Click);
    connect(btConsuntivi, &QPushButton::clicked, this, &frm_Letturisti::btConsuntivi_Click);
    connect(btFatturazioneEnte, &QPushButton::clicked, this, &frm_Letturisti::btFatturazioneEnte_Click);
    return pannello;
}

// Creates the controls, then the layouts, then the connections. The grid comes first because the
// main layout places it at the end, and the two frames are built while they are being added.
void frm_Letturisti::creaControlli()
{
    creaGriglia();
    btRefresh = bottone(this, "btRefresh", "↻ RIS/ASS/CAR");
    cLavorazioni = combo(this, "cLavorazioni");
    cMostraTutti = new QCheckBox("Mostra tutti i letturisti (anche quelli inattivi)", this);
    cMostraTutti->setObjectName("cMostraTutti");
    Label4 = new QLabel("Doppio click sul nome o sul numero di telefono per modificarli", this);
    Label4->setObjectName("Label4");
    cXLS = bottone(this, "cXLS", "XLS");
    cPulizia = bottone(this, "cPulizia", "Pulizia disp.");
    // Disabled until the timer has found out whether this database uses Android terminals.
    cPulizia->setEnabled(false);
    cMessaggi = bottone(this, "cMessaggi", "Messaggi");
    btSincronizzaLetturistiPerPaghe = bottone(this, "btSincronizzaLetturistiPerPaghe", "Sincronizza per paghe");
    // Starts hidden; Form_Load shows it for one company only.
    btSincronizzaLetturistiPerPaghe->setVisible(false);
    btEsci = bottone(this, "btEsci", "x");

    auto *alto = new QHBoxLayout;
    alto->addWidget(cLavorazioni, 1);
    alto->addWidget(new QLabel("<- limite inferiore lavorazione per refresh ->", this));
    alto->addWidget(btRefresh);
    alto->addStretch(1);
    alto->addWidget(cXLS);
    alto->addWidget(cPulizia);
    alto->addWidget(cMessaggi);
    alto->addWidget(btSincronizzaLetturistiPerPaghe);
    alto->addWidget(btEsci);
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(cMostraTutti);
    filtro->addSpacing(20);
    filtro->addWidget(Label4);
    filtro->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(frameNuovo());
    v->addWidget(frameReport());
    v->addLayout(filtro);
    v->addWidget(Griglia_Letturisti, 1);

    connect(btRefresh, &QPushButton::clicked, this, &frm_Letturisti::btRefresh_Click);
    connect(cLavorazioni, &QComboBox::activated, this, &frm_Letturisti::cLavorazioni_Click);
    // Ticking the box reloads the list at once, and CaricaListaLetturisti reads the box itself.
    // The clicked signal is not sent when code sets the state.
    connect(cMostraTutti, &QCheckBox::clicked, this, &frm_Letturisti::CaricaListaLetturisti);
    connect(cXLS, &QPushButton::clicked, this, &frm_Letturisti::cXLS_Click);
    connect(cPulizia, &QPushButton::clicked, this, &frm_Letturisti::cPulizia_Click);
    connect(cMessaggi, &QPushButton::clicked, this, &frm_Letturisti::cMessaggi_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Letturisti::btEsci_Click);
    connect(btSincronizzaLetturistiPerPaghe, &QPushButton::clicked, this,
            &frm_Letturisti::btSincronizzaLetturistiPerPaghe_Click);
    resize(1400, 800);
}

// Loads the window on its first show only; hiding and showing it again keeps the filters and the
// grid as they were. The flag is raised before Form_Load, so a show event that arrives during the
// load cannot start a second one.
void frm_Letturisti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aperta_) {
        aperta_ = true;
        Form_Load();
    }
}

// Settles what depends on company, site and user without reading the readers or the clients:
// visible fields and columns, and the first part of the report list. It ends by starting the
// timer, which does the rest.
void frm_Letturisti::Form_Load()
{
    main_prg::CentraForm(this);
    // Two separate rules: MostraCasa, by company and site, governs the entry fields, while
    // ColonneCasa, by company alone, governs the grid columns. One can be on while the other is
    // off.
    const bool casa = letturisti::MostraCasa(main_prg::Azienda, main_prg::Sede_id);
    for (QLineEdit *t : {tlatitudine, tlongitudine, tIndirizzoCasa, tfranchigia}) {
        t->setVisible(casa);
        if (QWidget *e = findChild<QLabel *>("lbl_" + t->objectName()))
            e->setVisible(casa);
    }
    const bool colonneCasa = letturisti::ColonneCasa(main_prg::Azienda);
    for (const char *k : {"latitudine", "longitudine", "indirizzo"})
        Griglia_Letturisti->setColHidden(Griglia_Letturisti->ColIndex(QString::fromLatin1(k)), !colonneCasa);
    btSincronizzaLetturistiPerPaghe->setVisible(main_prg::Azienda == "BASE");
    Combo1->clear();
    const QStringList titoli = letturisti::TitoliReport(main_prg::Azienda, main_prg::Sede_id, main_prg::IdUtilizzatore);
    Combo1->addItems(titoli);
    Combo1->setCurrentIndex(-1);
    // The allowance and the progress bar are prepared only when the mileage report is among the
    // titles. The field is labelled in metres, so the 1000 proposed is one kilometre.
    if (titoli.contains(letturisti::TitoloConteggioKm)) {
        tfranchigia->setText("1000");
        bar->setVisible(true);
    }
    // The event loop runs again before the timer fires, so the window can be painted before the
    // database reads begin.
    Timer_Apertura->start();
}

// Second half of the opening. It must run once per window, since the closing report titles are
// appended to those Form_Load put in Combo1 and a second run would list them twice.
void frm_Letturisti::timer_apertura_Timer()
{
    Timer_Apertura->stop();
    // Kept for the life of the window: it enables the cleanup button, allows the double click on
    // the device column, and decides whether a new reader is offered a device.
    terminali_android = letturisti::TerminaliAndroid(MySql::DBMain);
    cPulizia->setEnabled(terminali_android);
    caricaAnni();
    CaricaListaLetturisti();
    caricaEnti();
    Fuzioni::CaricaComboLavorazioni(cLavorazioni, cLavSommario);
    // Has to follow the loading of the combo, as the code of the stored limit is looked up among
    // its entries.
    Fuzioni::SelezionaComboPerCodice(cLavorazioni, main_prg::Lavorazione_Limite_Inf_Per_Letturisti);
    cConsuntivi->setCurrentIndex(0);
    Combo1->addItems(letturisti::TitoliReportFinali(main_prg::Azienda));
}

// Offers the current year and the ten before it, newest first: in 2024 that gives 2024 down to
// 2014, eleven entries. cMese_Click relies on this order when it takes entry 0 as the current
// year.
void frm_Letturisti::caricaAnni()
{
    cAnno->clear();
    const int anno = QDate::currentDate().year();
    for (int a = anno; a >= anno - 10; --a)
        cAnno->addItem(QString::number(a));
    cAnno->setCurrentIndex(-1);
}

// Lists the clients the user may see. An empty EntiUtilizzatore means no restriction; otherwise
// the query is narrowed to the listed ids. If the query fails, the combo stays empty.
void frm_Letturisti::caricaEnti()
{
    cEnti->clear();
    MySql::Recordset rs;
    const QString lista = main_prg::EntiUtilizzatore.trimmed();
    QList<int> id;
    // Entries that are not whole numbers are skipped. "3,x,7" gives the ids 3 and 7, hence "in
    // (?,?)" with both bound as values.
    for (const QString &x : lista.split(',', Qt::SkipEmptyParts))
        if (Fuzioni::IsIntero(x))
            id << x.trimmed().toInt();
    QString sql = "select ente_id, ente_nome from ente";
    QVariantList valori;
    if (!lista.isEmpty()) {
        QStringList p;
        for (int i : id) {
            p << "?";
            valori << i;
        }
        // A list with text but no usable id asks for id 0 instead of dropping the condition, so a
        // malformed restriction doesn't open the whole client table. It also avoids "in ()", which
        // is not valid SQL.
        sql += " where ente_id in (" + (p.isEmpty() ? QString("0") : p.join(",")) + ")";
    }
    if (!MySql::Esegui(0, rs, sql + " order by ente_nome asc", valori, "caricaEnti"))
        return;
    for (; !rs.Eof(); rs.MoveNext())
        cEnti->addItem(Fuzioni::RiempiCampo(rs.TxtNum("ente_id"), "N", 3) + " - " + rs.Txt("ente_nome"));
    cEnti->setCurrentIndex(-1);
}

// The site is held as text in the globals; text that doesn't convert to a whole number gives 0.
int frm_Letturisti::sede() const
{
    return Fuzioni::NUM_DB(main_prg::Sede_id).toInt();
}

// Reads by column key. The row is counted the FlexGrid way, so the first reader is row 1.
QString frm_Letturisti::cella(int riga, const QString &chiave) const
{
    return Fuzioni::GetValoreGriglia(Griglia_Letturisti, riga, chiave);
}

// Rebuilds the whole grid from the database and then the list of free numbers. Called on opening,
// on the inactive-readers box, after changes and after some cancelled edits. Selection and
// RIS/ASS/CAR counts don't survive it, as the rows are new.
void frm_Letturisti::CaricaListaLetturisti()
{
    ui::busy(true);
    QList<letturisti::Letturista> elenco;
    if (!letturisti::CaricaLetturisti(sede(), cMostraTutti->isChecked(), elenco))
        main_prg::MostraMessaggio("#", "Letturisti", "Errore nella lettura dei letturisti");
    // Keeps the heading row alone. After a failed read the old rows go too, so stale readers are
    // not left on screen as if they were current.
    Griglia_Letturisti->setRows(1);
    for (const letturisti::Letturista &l : elenco) {
        // Same order as ColonneGriglia. The three dots stand in for RIS, ASS and CAR, which are
        // not counted here; AggiornaConteggiLettureInCaricoLetturisti replaces them.
        Griglia_Letturisti->AddItem(QStringList{l.id, l.attivo, l.numero, l.dispositivo, "€", l.nome, l.matricola,
                                                l.enti, l.telefono, l.targa, l.fineLavorazione, ".", ".", ".",
                                                l.latitudine, l.longitudine, l.indirizzo}
                                        .join('\t'));
        const int r = Griglia_Letturisti->Rows() - 1;
        // Both flags appear as check boxes, but the cell keeps its text as well.
        // Griglia_Letturisti_Click works from that text, not from the check state.
        for (const char *k : {"TerminaleAttivo", "finelav"}) {
            const int c = Griglia_Letturisti->ColIndex(QString::fromLatin1(k));
            // item() counts without the heading and TextMatrix counts with it: the first reader is
            // item row 0 and TextMatrix row 1.
            if (QTableWidgetItem *it = Griglia_Letturisti->item(r - 1, c))
                it->setCheckState(Griglia_Letturisti->TextMatrix(r, c) == "1" ? Qt::Checked : Qt::Unchecked);
        }
        if (l.fineLavorazione == "1")
            Griglia_Letturisti->setRowBackColor(r, RossoFineLavoro);
    }
    CaricaNumeriLiberi();
    ui::busy(false);
}

void frm_Letturisti::CaricaNumeriLiberi()
{
    // Read again at every reload, so a number taken meanwhile is no longer offered.
    QSet<int> occupati;
    letturisti::NumeriOccupati(sede(), occupati);
    cNumeri->clear();
    cNumeri->addItems(letturisti::NumeriLiberi(occupati));
    // Leaves the number unchosen, so the user has to pick one. The list can still go out of date
    // while the window is open, which is why btCrea_Click checks the number again.
    cNumeri->setCurrentIndex(-1);
}

// Fills RIS, ASS and CAR with one read for all the readers, matched to the rows by reader number.
// If the hash holds 5, 3 and 0 under key 12, the row numbered "12" shows 5, 3 and 0.
void frm_Letturisti::AggiornaConteggiLettureInCaricoLetturisti()
{
    const int cr = Griglia_Letturisti->ColIndex("ris"), ca = Griglia_Letturisti->ColIndex("ass"),
              cc = Griglia_Letturisti->ColIndex("car"), cn = Griglia_Letturisti->ColIndex("numero");
    // The dots go in before the read, so a failure doesn't leave older counts that could pass for
    // new ones.
    for (int r = 1; r < Griglia_Letturisti->Rows(); ++r)
        for (int c : {cr, ca, cc})
            Griglia_Letturisti->setTextMatrix(r, c, ".");
    ui::busy(true);
    QHash<int, letturisti::InCarico> conteggi;
    const bool letti = letturisti::ConteggiInCarico(main_prg::Lavorazione_Limite_Inf_Per_Letturisti, conteggi);
    // Ended before the error is shown, so that the message doesn't open while the window is still
    // marked busy.
    ui::busy(false);
    if (!letti) {
        main_prg::MostraMessaggio("#", "Letturisti", "Errore nel conteggio delle letture in carico");
        return;
    }
    for (int r = 1; r < Griglia_Letturisti->Rows(); ++r) {
        const auto it = conteggi.constFind(Fuzioni::TXTNUM(Griglia_Letturisti->TextMatrix(r, cn)).toInt());
        // A reader missing from the result keeps its dots, which tells "no count returned" apart
        // from a counted 0.
        if (it == conteggi.constEnd())
            continue;
        Griglia_Letturisti->setTextMatrix(r, cr, QString::number(it->ris));
        Griglia_Letturisti->setTextMatrix(r, ca, QString::number(it->ass));
        Griglia_Letturisti->setTextMatrix(r, cc, QString::number(it->car));
    }
}

// Saves the lower limit that the counts use. The setting is stored first and the global changed
// after it, so the two agree even when the write fails.
void frm_Letturisti::cLavorazioni_Click()
{
    const main_prg::AzioneFinestra azione("Letturisti", "Il limite inferiore della lavorazione non è stato salvato.");
    // The code is the first six characters of the entry; the rest is for display and is not
    // stored.
    const QString limite = cLavorazioni->currentText().left(6).trimmed();
    // A limit not stored is not used: the counts and the combo keep the one that is.
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "Lavorazione_Limite_Inf_Per_Letturisti",
                                     limite)) {
        // Deselects first, so if the stored code is not among the entries the combo doesn't go on
        // showing the rejected choice.
        cLavorazioni->setCurrentIndex(-1);
        Fuzioni::SelezionaComboPerCodice(cLavorazioni, main_prg::Lavorazione_Limite_Inf_Per_Letturisti);
        return;
    }
    main_prg::Lavorazione_Limite_Inf_Per_Letturisti = limite;
}

// A single click on either flag column inverts the flag and saves it at once, without asking.
// Clicks on other columns and on rows outside the data are ignored.
void frm_Letturisti::Griglia_Letturisti_Click(int riga, int colonna)
{
    if (riga < 1 || riga >= Griglia_Letturisti->Rows())
        return;
    const QString chiave = Griglia_Letturisti->ColKey(colonna);
    QString campo;
    if (chiave == "finelav")
        campo = "letturista_fine_lavorazione";
    else if (chiave == "TerminaleAttivo")
        campo = "letturista_attivo";
    else
        return;
    const main_prg::AzioneFinestra azione("Letturisti", TestoNonSalvato);
    // The new value is the opposite of the text in the grid, not of a fresh read. The reload done
    // by salvato therefore matters: the next click starts from what it wrote in the cell.
    salvato(letturisti::ImpostaFlag(cella(riga, "id"), campo, letturisti::FlagOpposto(cella(riga, chiave))));
}

// Common end of the grid edits. It reloads on failure as well, so a check mark already toggled on
// screen returns to the stored value.
void frm_Letturisti::salvato(platform::Outcome esito)
{
    if (!esito)
        main_prg::MostraMessaggio("#", "Letturisti",
                                  "La modifica del letturista non è stata salvata: la griglia mostra i dati salvati.");
    ricarica();
}

void frm_Letturisti::ricarica()
{
    main_prg::AggiornaDopoIlLavoro("l'elenco dei letturisti", [this] { CaricaListaLetturisti(); });
}

// Asks for a text and writes it to one column of the reader. vuotoCancella lets an empty answer
// erase the value; vuotoAnnulla makes a cancel leave the grid alone instead of reloading it. A
// phone number (true, false) can be erased, whereas an empty name (false, false) is ignored.
void frm_Letturisti::modificaTesto(int riga, const QString &titolo, const QString &prompt, const QString &colonna,
                                   const QString &attuale, bool vuotoCancella, bool vuotoAnnulla)
{
    const main_prg::AzioneFinestra azione("Letturisti", TestoNonSalvato);
    const ui::Answer a = ui::input(titolo, prompt, attuale);
    if (!a.accepted) {
        if (!vuotoAnnulla)
            CaricaListaLetturisti();
        return;
    }
    const QString risposta = a.text.trimmed();
    // The answer is already trimmed, so one made of spaces counts as empty. When empty may not
    // erase, nothing is written, but a successful outcome is still passed on so that the grid is
    // reloaded without an error message.
    salvato(!risposta.isEmpty() || vuotoCancella ? letturisti::ImpostaCampo(cella(riga, "id"), colonna, risposta)
                                                 : platform::Outcome(true));
}

// Asks until the answer can be stored or comes back empty. CoordinataDaSalvare returns the text to
// store and says through numero whether it is acceptable; the axis it checks against follows from
// the column name, "lat" at the start meaning latitude.
void frm_Letturisti::modificaCoordinata(int riga, const QString &titolo, const QString &prompt,
                                        const QString &titoloAvviso, const QString &colonna, const QString &attuale)
{
    const main_prg::AzioneFinestra azione("Letturisti", TestoNonSalvato);
    QString proposta = attuale;
    for (;;) {
        const QString risposta = Fuzioni::ChiediInput("", titolo, prompt, proposta);
        bool numero = false;
        const QString valore = letturisti::CoordinataDaSalvare(
            risposta, colonna.startsWith("lat") ? Fuzioni::Asse::Latitudine : Fuzioni::Asse::Longitudine, &numero);
        // An empty value ends the loop with no write. The grid is then reloaded below, the stored
        // coordinate being untouched.
        if (valore.isEmpty())
            break;
        if (numero) {
            salvato(letturisti::ImpostaCampo(cella(riga, "id"), colonna, valore));
            return;
        }
        main_prg::MostraMessaggio("!", titoloAvviso,
                                  "Prego selezionare un valore numerico decimale (gradi decimali, da " +
                                      QString(colonna.startsWith("lat") ? "-90 a 90" : "-180 a 180") + ")");
        // The next prompt starts from what the user typed, so a slip can be corrected without
        // typing the whole coordinate again.
        proposta = risposta;
    }
    CaricaListaLetturisti();
}

// Chooses the action by column key: reader number and € open other windows, the device column
// binds a terminal, and the remaining editable columns ask for a new value. Columns without a
// branch, such as the flags, do nothing here.
void frm_Letturisti::Griglia_Letturisti_DblClick(int riga, int colonna)
{
    if (riga < 1 || riga >= Griglia_Letturisti->Rows())
        return;
    const QString chiave = Griglia_Letturisti->ColKey(colonna);
    // The rule that shows the home columns also guards their edits, so the two cannot disagree.
    const bool xz = letturisti::ColonneCasa(main_prg::Azienda);
    if (chiave == "numero") {
        // A null result means the window is not available. Otherwise the pointer owns it, and it
        // is destroyed when the branch ends, after showModal has returned. Its inputs travel as
        // properties and so must be set before it is shown.
        std::unique_ptr<QObject> w(ui::makeWindow("frm_Stato_Carichi_Letturista"));
        if (!w) {
            main_prg::MostraMessaggio("!", "Funzione non disponibile",
                                      "Questa funzione non è disponibile in questa versione");
            return;
        }
        w->setObjectName("frm_Stato_Carichi_Letturista");
        w->setProperty("terminale", cella(riga, "numero"));
        w->setProperty("Letturista", cella(riga, "nome"));
        w->setProperty("origine", 1);
        // Passes the grid without giving up ownership: it belongs to this dialog, while the child
        // window is gone by the end of the branch.
        w->setProperty("GrigliaOrigine", QVariant::fromValue<QObject *>(Griglia_Letturisti));
        Griglia_Letturisti->setRow(riga);
        ui::showModal(w.get());
    } else if (chiave == "id_disp") {
        if (!terminali_android)
            return;
        // The binding and the grid read again after it are one action.
        const main_prg::AzioneFinestra azione("Assegnazione dispositivo Android",
                                              "Il dispositivo non è stato assegnato.");
        // True comes back only for a completed assignment. A cancel, a device already taken or an
        // error leaves the grid unread, since nothing has changed.
        if (attiva_terminale_android(cella(riga, "numero"), Fuzioni::NUM_DB(main_prg::Sede_id),
                                     cella(riga, "id_disp").toInt(), cella(riga, "TerminaleAttivo").toInt()))
            ricarica();
    } else if (chiave == "€") {
        // The tests go from the widest to the narrowest, company, user, then selection, so that
        // someone without access isn't asked to select a reader first.
        if (main_prg::Azienda != "MULVO")
            main_prg::MostraMessaggio("", "Letturisti", "Funzionalità protetta");
        else if (!letturisti::UtenteCompensi(main_prg::IdUtilizzatore))
            main_prg::MostraMessaggio("", "Letturisti", "Utente non autorizzato");
        else if (Griglia_Letturisti->SelectedRows() == 0)
            main_prg::MostraMessaggio("!", "Report per Segnalazione", "Prego selezionare un letturista");
        else {
            std::unique_ptr<QObject> w(ui::makeWindow("frm_compensi_letturisti"));
            if (!w) {
                main_prg::MostraMessaggio("!", "Funzione non disponibile",
                                          "Questa funzione non è disponibile in questa versione");
                return;
            }
            // Several rows can be selected, and the first of them is used rather than the row that
            // was double-clicked.
            const int primo = Griglia_Letturisti->SelectedRow(0);
            w->setProperty("tTerminale", cella(primo, "numero"));
            w->setProperty("tLetturista", cella(primo, "nome"));
            ui::showModal(w.get());
        }
    } else if (chiave == "nome") {
        modificaTesto(riga, "Nome", "nuovo nome:", "letturista_nome", cella(riga, "nome"), false, false);
    } else if (chiave == "telefono") {
        modificaTesto(riga, "Telefono", "nuovo telefono:", "letturista_telefono", cella(riga, "telefono"), true, false);
    } else if (chiave == "targa") {
        modificaTesto(riga, "Targa", "nuova targa:", "targa_mezzo", cella(riga, "targa"), true, false);
    } else if (chiave == "matricola") {
        // The prompt starts blank instead of showing the present value. Confirming it empty erases
        // the value; cancelling leaves both the data and the grid as they are.
        modificaTesto(riga, "Matricola", "nuova matricola:", "matricola", {}, true, true);
    } else if (chiave == "enti") {
        const main_prg::AzioneFinestra azione("Letturisti", TestoNonSalvato);
        // The current clients are passed in as the starting choice. Cancel has a marker of its
        // own, so any other answer, an empty one included, is taken as the new client list and
        // written.
        const QString scelta = main_prg::ScegliDaListbox("Enti", cella(riga, "enti"));
        // A client list that could not be read offers nothing to choose from: nothing is written.
        if (scelta == main_prg::ListboxAnnullato || azione.Fallita())
            return;
        salvato(letturisti::ImpostaCampo(cella(riga, "id"), "enti", scelta));
    } else if (chiave == "latitudine" && xz) {
        modificaCoordinata(riga, "Latitudine", "nuova latitudine:", "Inserimento latitudine", "latitudine_casa",
                           cella(riga, "latitudine"));
    } else if (chiave == "longitudine" && xz) {
        modificaCoordinata(riga, "Longitudine", "nuova longitudine:", "Inserimento longitudine", "longitudine_casa",
                           cella(riga, "longitudine"));
    } else if (chiave == "indirizzo" && xz) {
        modificaTesto(riga, "Indirizzo", "nuovo indirizzo:", "indirizzo_casa", cella(riga, "indirizzo"), false, false);
    }
}

// Lets the user choose a device and binds it to the reader's number. True means that the binding
// was stored; in the other cases the user has cancelled, or has been told why it failed, or the
// list could not be read.
bool frm_Letturisti::attiva_terminale_android(const QString &numero, const QString &sedeId, int dispositivo_old,
                                              int attivo)
{
    Q_UNUSED(attivo) // the binding does not depend on it
    const main_prg::AzioneFinestra azione("Assegnazione dispositivo Android", "Il dispositivo non è stato assegnato.");
    const QString scelta = main_prg::ScegliDaCombo("DISPOSITIVI", "0", 0, false).trimmed();
    // A device list that could not be read offers only "none": nothing is written.
    if (scelta.isEmpty() || !Fuzioni::IsIntero(scelta) || azione.Fallita())
        return false;
    // The device held so far goes along with the new one. Another user may take the chosen device
    // while the list is open, so "occupied" has its own message. Only Errore leaves the switch and
    // reaches the general message after it.
    switch (letturisti::AssegnaDispositivo(numero.toInt(), sedeId.toInt(), dispositivo_old, scelta.toInt())) {
    case letturisti::EsitoDispositivo::Assegnato:
        return true;
    case letturisti::EsitoDispositivo::Occupato:
        main_prg::MostraMessaggio("!", "Assegnazione dispositivo Android",
                                  "Il dispositivo " + scelta + " è stato appena assegnato ad un altro letturista");
        return false;
    case letturisti::EsitoDispositivo::Errore:
        break;
    }
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore imprevisto durante la procedura di attivazione terminale android \n[ " +
                                  MySql::UltimoErrore + " ]");
    return false;
}

// Saves the grid as it stands on screen, so inactive readers are in the file only if they are
// listed. True means the file was written; a cancelled or blank path gives false without a
// message.
bool frm_Letturisti::cXLS_Click()
{
    const ui::Answer a = ui::saveFile(
        "Salvataggio griglia letturisti",
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("griglia_letturisti.xlsx"),
        "*.xlsx");
    if (!a.accepted || a.text.trimmed().isEmpty())
        return false;
    const main_prg::AzioneFinestra azione("Salvataggio griglia letturisti", "Il file non è stato salvato.");
    QString errore;
    if (!Griglia_Letturisti->SaveToXlsx(a.text, &errore)) {
        main_prg::MostraMessaggio("#", "Salvataggio griglia letturisti", "Impossibile salvare il file " + a.text);
        return false;
    }
    return true;
}

// Deletes the devices that are bound to no terminal. Availability, the section password and a
// confirmation come first, in that order, and a refusal at any of them returns before the delete.
void frm_Letturisti::cPulizia_Click()
{
    if (!terminali_android) {
        main_prg::MostraMessaggio("!", "Attenzione!", "Funzionalità non disponibile");
        return;
    }
    const main_prg::AzioneFinestra azione("Terminali Android", "I dispositivi non sono stati cancellati.");
    if (!Fuzioni::VerificaPasswordSezione("sistema"))
        return;
    if (!main_prg::MostraMessaggio("?", "Terminali Android",
                                   "Attenzione, questa procedura cancella i dispositivi android che non sono associati "
                                   "ad un terminale. Procedere?"))
        return;
    if (letturisti::PuliziaDispositivi(sede()))
        main_prg::MostraMessaggio("", "Terminali Android", "Procedura completata");
    else
        main_prg::MostraMessaggio("#", "Terminali Android", "Errore nella cancellazione dei dispositivi");
}

// Creates a reader in a fixed order: check the data, ask for everything that can be cancelled,
// create the web user, then insert the row. With an API token the reader gets a web user and a
// pin; without one, where Android terminals are in use, a device. The web user lives outside this
// database, hence the early exits placed before it.
void frm_Letturisti::btCrea_Click()
{
    const main_prg::AzioneFinestra azione("Nuovo letturista", "Il letturista non è stato creato.");
    // The trimmed text goes back into the box, so the user sees what will be checked and stored.
    tNome->setText(tNome->text().trimmed());
    tTelefono->setText(tTelefono->text().trimmed());
    letturisti::NuovoLetturista l;
    // Also turns the chosen number into l.numero, which the duplicate check and the insert below
    // depend on.
    if (!esiti::Mostra(letturisti::VerificaDati(tNome->text(), cNumeri->currentText(), l.numero)))
        return;
    l.sede = sede();
    bool errore = false;
    // A number in use and a failed check both stop the creation. The errore flag separates them,
    // so a database problem isn't reported as a duplicate number.
    if (letturisti::NumeroGiaUsato(l.sede, l.numero, &errore) || errore) {
        if (errore)
            main_prg::MostraMessaggio("#", "Errore",
                                      "Errore imprevisto durante il salvataggio di un nuovo letturista \n[ " +
                                          MySql::UltimoErrore + " ]");
        else
            main_prg::MostraMessaggio("!", "Numero terminale già creato",
                                      "Prego specificare un altro numero terminale per questo nuovo letturista");
        return;
    }
    const QString token = main_prg::TokenApi.trimmed();
    QString username, password;
    if (!token.isEmpty()) {
        // Asked before the credentials, so a user who declines the unprotected connection hasn't
        // typed a password yet.
        if (!letturisti::IndirizzoProtetto(main_prg::ftp_host) &&
            !main_prg::MostraMessaggio("?", "Utente web",
                                       "Attenzione! Il collegamento al server web non è protetto (" +
                                           main_prg::ftp_host + "): la password viaggerà in chiaro. Procedere?"))
            return;
        username = Fuzioni::ChiediInput("", "Username", "Inserire lo username (minuscolo e senza spazi)", {});
        password = Fuzioni::ChiediInput("PWD", "Password", "Inserire la password", {});
        // The pin from the settings is only a proposal in the prompt; the user can accept or
        // replace it.
        const QString pinPredefinito =
            main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "pin_predefinito_letturista", {})
                .trimmed();
        l.pin = Fuzioni::ChiediInput("PWD", "Pin", "Inserire il pin (max 4 car.)", pinPredefinito);
        // Marks the pin as meant to be stored. On the route without a token it is not set here.
        l.conPin = true;
        if (username.isEmpty() || password.isEmpty() || l.pin.isEmpty()) {
            main_prg::MostraMessaggio("!", "Utente web", "Username, password e pin sono obbligatori");
            return;
        }
    }
    // The client choice comes before the web user, so a cancel leaves nothing behind on the back end.
    if (!main_prg::EntiUtilizzatore.trimmed().isEmpty()) {
        // Asked only of users who are themselves limited to certain clients; for the others l.enti
        // keeps its initial value.
        const QString enti = main_prg::ScegliDaListbox("Enti", {});
        if (enti == main_prg::ListboxAnnullato)
            return;
        l.enti = enti;
    }
    l.nome = tNome->text();
    l.telefono = tTelefono->text();
    if (letturisti::ColonneCasa(main_prg::Azienda)) {
        l.latitudine = tlatitudine->text().trimmed();
        l.longitudine = tlongitudine->text().trimmed();
        l.indirizzo = tIndirizzoCasa->text().trimmed();
    }
    // A read that failed so far (the number, the clients) leaves nothing behind, on the back end either.
    if (azione.Fallita())
        return;
    if (!token.isEmpty()) {
        const letturisti::RispostaUtenteWeb w =
            letturisti::CreaUtenteWeb(main_prg::ftp_host, token, username, password, l.sede);
        // A refusal gets a short fixed message. The other failures carry a detail, which goes to
        // the log and to the user. Either way the method returns before any row is inserted.
        if (w.esito == letturisti::RispostaUtenteWeb::Rifiutato) {
            main_prg::MostraMessaggio("", "Zux 4", "problemi nella generazione dello user!");
            return;
        }
        if (w.esito != letturisti::RispostaUtenteWeb::Creato) {
            main_prg::ScriviLog("### Errore creazione utente web: " + w.dettaglio);
            main_prg::MostraMessaggio("#", "Errore",
                                      "Errore imprevisto durante il salvataggio di un nuovo letturista \n[ " +
                                          w.dettaglio + " ]");
            return;
        }
        // Ties the local reader to the web user just created, so the insert has to come after that
        // call.
        l.userId = w.id;
    }
    // The device is chosen before the insert, so that the reader and its device are one change.
    const bool conDispositivo = token.isEmpty() && terminali_android;
    bool dispositivoScelto = true;
    if (conDispositivo) {
        const QString scelta = main_prg::ScegliDaCombo("DISPOSITIVI", "0", 0, false).trimmed();
        dispositivoScelto = Fuzioni::IsIntero(scelta);
        // A choice of "17" gives device 17, while a negative number or an answer that is not a
        // whole number becomes 0. dispositivoScelto remembers the last case for the message after
        // the insert.
        l.dispositivo = dispositivoScelto ? std::max(0, scelta.toInt()) : 0;
    }
    // A device list that could not be read leaves nothing stored.
    if (azione.Fallita())
        return;
    // The insert can still find the number or the device taken, because other users may have acted
    // while the prompts were open. Those cases return with the fields left filled, so the user can
    // change one choice and try again.
    switch (letturisti::InserisciLetturista(l)) {
    case letturisti::EsitoInserimento::Inserito:
        break;
    case letturisti::EsitoInserimento::DispositivoOccupato:
        main_prg::MostraMessaggio("!", "Assegnazione dispositivo Android",
                                  "Il dispositivo " + QString::number(l.dispositivo) +
                                      " è stato appena assegnato ad un altro letturista: il letturista non è stato "
                                      "creato. Prego sceglierne un altro");
        return;
    case letturisti::EsitoInserimento::NumeroOccupato:
        main_prg::MostraMessaggio("!", "Numero terminale già creato",
                                  "Prego specificare un altro numero terminale per questo nuovo letturista");
        // Refills the list so the number just refused is no longer offered. This also clears the
        // selection.
        CaricaNumeriLiberi();
        return;
    case letturisti::EsitoInserimento::Errore:
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore imprevisto durante il salvataggio di un nuovo letturista \n[ " +
                                      MySql::UltimoErrore + " ]");
        return;
    }
    // A cancelled device choice leaves the reader created without one.
    if (!dispositivoScelto)
        main_prg::MostraMessaggio(
            "#", "Errore", "Errore imprevisto durante l'attivazione del terminale Android. Contattare assistenza ");
    tNome->clear();
    tTelefono->clear();
    // The reload also renews the free numbers, so the one just assigned leaves the combo.
    main_prg::AggiornaDopoIlLavoro("l'elenco dei letturisti", [this] { CaricaListaLetturisti(); });
}

// Sets the start of a free period. A date and a month or year are alternative filters, so picking
// one clears the other; a cancelled or invalid date changes neither.
void frm_Letturisti::btCalendarioIn_Click()
{
    const ui::Answer a = ui::date("Seleziona un giorno", QDate::currentDate());
    if (!a.accepted || !a.date.isValid())
        return;
    // The label is the only place this method keeps the date, written day first: 5 March 2024
    // becomes "05/03/2024". Code that reads it back must use the same format.
    lDataIn->setText(a.date.toString("dd/MM/yyyy"));
    cMese->setCurrentIndex(-1);
    cAnno->setCurrentIndex(-1);
}

// Mirror of the start date. The other label isn't touched, so the two ends can be picked in either
// order, and nothing here compares them.
void frm_Letturisti::btCalendarioOut_Click()
{
    const ui::Answer a = ui::date("Seleziona un giorno", QDate::currentDate());
    if (!a.accepted || !a.date.isValid())
        return;
    lDataOut->setText(a.date.toString("dd/MM/yyyy"));
    cMese->setCurrentIndex(-1);
    cAnno->setCurrentIndex(-1);
}

// Choosing a month drops the free period. A month needs a year, so if none is chosen the first
// entry, the current year, is taken; a year already selected is kept.
void frm_Letturisti::cMese_Click()
{
    lDataIn->clear();
    lDataOut->clear();
    // The years arrive with the opening timer, so until then the combo is empty and there is no
    // entry 0 to select.
    if (cAnno->currentIndex() < 0 && cAnno->count() > 0)
        cAnno->setCurrentIndex(0);
}

// Choosing a year drops the free period too but leaves the month alone, so a year can stand
// without a month.
void frm_Letturisti::cAnno_Click()
{
    lDataIn->clear();
    lDataOut->clear();
}
