/*
 * Takes scanned cards from a folder to entered readings, and maintains the settings that say where
 * to crop a scan and how to adjust it. On the automatic path a work order is obtained, the folder
 * is listed into righe, recognition fills those rows from their barcodes, and the entry window
 * works on the same list; AbilitaPulsanti controls which step may follow. The other tabs open a
 * sample, take crop rectangles from mouse drags, try them out and save them. The editor boxes hold
 * the coordinates shared by dragging, drawing, cropping and saving.
 */
#include "import/replycards/frm_SettaggiScansioni.h"

#include "import/gui/Cartoline_Immagine.h"
#include "import/replycards/Cartoline_Riparazione.h"
#include "import/replycards/Cartoline_Scansioni.h"
#include "import/replycards/Cartoline_Settimane.h"
#include "import/replycards/frmVisualizzaImmagine.h"
#include "import/replycards/frm_InsertLetturaDaCartScansionate.h"
#include "platform/Process.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <thread>

namespace {

const QString Titolo = QStringLiteral("Elaborazione Scansioni");
const QColor RossoChiaro(255, 128, 128);

// The object name is set on each control besides its member, so it can be found by name and
// addressed in style sheets.
QPushButton *Bottone(const QString &testo, const char *nome, QWidget *padre)
{
    auto *b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLineEdit *Casella(const char *nome, QWidget *padre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QLabel *Immagine(const char *nome, QWidget *padre)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumSize(200, 120);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QSlider *Cursore(const char *nome, QWidget *padre)
{
    auto *s = new QSlider(Qt::Horizontal, padre);
    s->setObjectName(QString::fromLatin1(nome));
    // Brightness, contrast and sharpening share this range, with 0 as the starting position. A
    // stored value outside it is clamped by the slider.
    s->setRange(-100, 100);
    s->setValue(0);
    return s;
}

QColor DaColore(const cartoline::Colore &c)
{
    return {c.rosso, c.verde, c.blu};
}

// The choice is kept in a dynamic property of the button and not in a member. A button on which it
// was never set counts as not chosen, because an invalid QVariant converts to false.
bool Chiaro(const QPushButton *b)
{
    return b->property("scelto").toBool();
}

} // namespace

// The label has no logic of its own for the mouse: it forwards events to functions that collega
// installs. An unset function is skipped.
void CampioneScansione::mousePressEvent(QMouseEvent *e)
{
    if (premuto)
        premuto(e);
}

void CampioneScansione::mouseMoveEvent(QMouseEvent *e)
{
    if (trascinato)
        trascinato(e);
}

void CampioneScansione::paintEvent(QPaintEvent *e)
{
    // The base class draws the picture first, so that the rectangles lie on top of it.
    QLabel::paintEvent(e);
    QPainter p(this);
    p.setBrush(Qt::NoBrush);
    const auto disegna = [&](const QRectF &r, const QColor &c) {
        // QRectF is valid when both width and height are above zero. This skips rectangles that
        // are not set, and also coordinates whose second corner lies left of or above the first.
        if (r.isValid()) {
            p.setPen(QPen(c, 2));
            p.drawRect(r);
        }
    };
    disegna(verde, QColor(0, 255, 0));
    disegna(rosso, QColor(255, 0, 0));
    disegna(elastico, coloreElastico);
}

frmSettaggiScansioni::frmSettaggiScansioni(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmSettaggiScansioni");
    setWindowTitle("Elaborazione Scansioni Ricevute");
    auto *principale = new QHBoxLayout(this);
    schede = new QTabWidget(this);
    schede->setObjectName("schede");
    schede->addTab(creaNuovoSettaggio(), "Nuovo Settaggio");
    schede->addTab(creaVerifica(), "Verifica Risultato");
    schede->addTab(creaElencoSettaggi(), "Elenco Settaggi");
    schede->addTab(creaAnalizza(), "Analizza Cartella Ricevute");
    // Index 3 is the folder tab, where the daily work starts; the indexes used here and in the
    // slots follow the order of the addTab calls.
    schede->setCurrentIndex(3);
    principale->addWidget(schede, 1);
    principale->addWidget(creaLaterale(), 0);
    // Connections are made after the widgets exist and before Form_Load sets the starting values.
    // Combo boxes report activated just for a choice by the user, so filling them in Form_Load
    // does not run the connected slots.
    collega();
    resize(1400, 840);
    Form_Load();
}

frmSettaggiScansioni::~frmSettaggiScansioni() = default;

QWidget *frmSettaggiScansioni::creaNuovoSettaggio()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->addWidget(new QLabel("Usa Settaggio Salvato:", w), 0, 0);
    cmbSettaggiSalvati = new QComboBox(w);
    cmbSettaggiSalvati->setObjectName("cmbSettaggiSalvati");
    g->addWidget(cmbSettaggiSalvati, 0, 1, 1, 2);
    g->addWidget(new QLabel("Percorso Scansione Campione", w), 1, 0);
    tPercordoTiff = Casella("tPercordoTiff", w);
    tPercordoTiff->setReadOnly(true);
    g->addWidget(tPercordoTiff, 1, 1);
    cmdSelImg = Bottone("...", "cmdSelImg", w);
    g->addWidget(cmdSelImg, 1, 2);
    g->addWidget(new QLabel("Zoom", w), 2, 0);
    cmbZoom = new QComboBox(w);
    cmbZoom->setObjectName("cmbZoom");
    g->addWidget(cmbZoom, 2, 1);
    g->addWidget(new QLabel("Simbologia da ricercare", w), 3, 0);
    cmbSimbologia = new QComboBox(w);
    cmbSimbologia->setObjectName("cmbSimbologia");
    g->addWidget(cmbSimbologia, 3, 1);
    auto *comandi = new QHBoxLayout;
    cmdSetRitaglioBarcode = Bottone("Set Ritaglio Barcode", "cmdSetRitaglioBarcode", w);
    cmdSetRitaglioRicevuta = Bottone("Set Ritaglio Ricevuta", "cmdSetRitaglioRicevuta", w);
    cmdReset = Bottone("Reset", "cmdReset", w);
    cmdRitagliaLeggi = Bottone("Ritaglia e Interpreta", "cmdRitagliaLeggi", w);
    for (QPushButton *b : {cmdSetRitaglioBarcode, cmdSetRitaglioRicevuta, cmdReset, cmdRitagliaLeggi})
        comandi->addWidget(b);
    g->addLayout(comandi, 4, 0, 1, 3);
    Picture1 = new CampioneScansione(w);
    Picture1->setObjectName("Picture1");
    // The picture starts at the label's origin, so a mouse position divided by the zoom factor is
    // a position on the scan. Centring it would shift the coordinates taken from a drag.
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scorri = new QScrollArea(w);
    scorri->setWidget(Picture1);
    // The label keeps the size mostraCampione gives it and the area scrolls. If the area resized
    // it, the label would no longer match the zoomed picture.
    scorri->setWidgetResizable(false);
    g->addWidget(new QLabel("Originale", w), 5, 0);
    g->addWidget(scorri, 6, 0, 1, 3);
    g->setRowStretch(6, 1);
    return w;
}

QWidget *frmSettaggiScansioni::creaVerifica()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    picRicevuta = Immagine("picRicevuta", w);
    imgBarcode = Immagine("imgBarcode", w);
    imgRitaglio = Immagine("imgRitaglio", w);
    g->addWidget(new QLabel("Ricevuta", w), 0, 0);
    g->addWidget(picRicevuta, 1, 0, 1, 2);
    g->addWidget(new QLabel("Ritaglio Barcode", w), 2, 0);
    g->addWidget(imgBarcode, 3, 0);
    g->addWidget(imgRitaglio, 3, 1);
    g->addWidget(new QLabel("Esito decodifica Barcode:", w), 4, 0);
    tTipoBarcode = Casella("tTipoBarcode", w);
    tbarcode = Casella("tbarcode", w);
    g->addWidget(tTipoBarcode, 4, 1);
    g->addWidget(tbarcode, 5, 1);
    // These sliders are more than a preview: cmdSalva_Click stores their positions, and the
    // barcode crop is adjusted with them.
    slLuminosita = Cursore("slLuminosita", w);
    slContrasto = Cursore("slContrasto", w);
    slSharpen = Cursore("slSharpen", w);
    g->addWidget(new QLabel("Luminosità", w), 6, 0);
    g->addWidget(slLuminosita, 6, 1);
    g->addWidget(new QLabel("Contrasto", w), 7, 0);
    g->addWidget(slContrasto, 7, 1);
    g->addWidget(new QLabel("Sharpen", w), 8, 0);
    g->addWidget(slSharpen, 8, 1);
    cmdAnteprimaScansione = Bottone("Anteprima Immagine Selezionata -->", "cmdAnteprimaScansione", w);
    g->addWidget(cmdAnteprimaScansione, 2, 1);
    cmdRitagliaBis = Bottone("Ritaglia ed interpreta", "cmdRitagliaBis", w);
    cmdPassaASalva = Bottone("Salva", "cmdPassaASalva", w);
    g->addWidget(cmdRitagliaBis, 9, 0);
    g->addWidget(cmdPassaASalva, 9, 1);
    g->setRowStretch(1, 1);
    return w;
}

QWidget *frmSettaggiScansioni::creaElencoSettaggi()
{
    auto *w = new QWidget(this);
    auto *l = new QHBoxLayout(w);
    auto *editor = new QGroupBox("Inserimento \\ Modifica", w);
    auto *g = new QGridLayout(editor);
    // Builds one caption and its boxes on a grid row and stores each new box in the member whose
    // address is given. The names are taken in step with the boxes without a length check, so both
    // lists must have the same number of entries.
    const auto riga = [&](int r, const char *didascalia, std::initializer_list<QLineEdit **> caselle,
                          std::initializer_list<const char *> nomi) {
        g->addWidget(new QLabel(QString::fromUtf8(didascalia), editor), r, 0);
        int c = 1;
        auto n = nomi.begin();
        for (QLineEdit **e : caselle) {
            *e = Casella(*n++, editor);
            g->addWidget(*e, r, c++);
        }
    };
    riga(0, "Nome", {&tNome}, {"tNome"});
    riga(1, "Ritaglio Ricevuta", {&tRic_X1, &tRic_Y1, &tRic_X2, &tRic_Y2},
         {"tRic_X1", "tRic_Y1", "tRic_X2", "tRic_Y2"});
    riga(2, "Ritaglio Barcode", {&tBar_X1, &tBar_Y1, &tBar_X2, &tBar_Y2}, {"tBar_X1", "tBar_Y1", "tBar_X2", "tBar_Y2"});
    riga(3, "Luminosità", {&tLuminosita}, {"tLuminosita"});
    riga(4, "Contrasto", {&tContrasto}, {"tContrasto"});
    riga(5, "Sharpen", {&tSharpen}, {"tSharpen"});
    riga(6, "Zoom Anteprima", {&tZoomAnteprima}, {"tZoomAnteprima"});
    riga(7, "Simbologia", {&tSimbologia}, {"tSimbologia"});
    cmdSalva = Bottone("Salva", "cmdSalva", editor);
    g->addWidget(cmdSalva, 8, 1);
    l->addWidget(editor);
    auto *elenco = new QVBoxLayout;
    elenco->addWidget(new QLabel("Settaggi salvati:", w));
    grigliaSettaggi = new platform::FlexGrid(w);
    grigliaSettaggi->setObjectName("grigliaSettaggi");
    // The bars separate the column headings, and the first one is blank: column 0 is a margin, 1
    // the id and 2 the name, as caricaGrigliaeComboSettaggi writes them.
    grigliaSettaggi->FormatString("|id|Nome");
    elenco->addWidget(grigliaSettaggi);
    cmdEliminaSettaggio = Bottone("Elimina", "cmdEliminaSettaggio", w);
    elenco->addWidget(cmdEliminaSettaggio);
    l->addLayout(elenco);
    return w;
}

QWidget *frmSettaggiScansioni::creaAnalizza()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    auto *settimana = new QHBoxLayout;
    settimana->addWidget(new QLabel("Settimana", w));
    cSettimana = new QComboBox(w);
    cSettimana->setObjectName("cSettimana");
    settimana->addWidget(cSettimana, 1);
    btUp = Bottone("/\\", "btUp", w);
    btDown = Bottone("\\/", "btDown", w);
    btCaricoFile = Bottone("Aggiusta Carico File", "btCaricoFile", w);
    btAutoletture = Bottone("INSERISCI AUTOLETTURE", "btAutoletture", w);
    btCartoline = Bottone("INSERISCI CARTOLINE", "btCartoline", w);
    for (QPushButton *b : {btUp, btDown, btCaricoFile, btAutoletture, btCartoline})
        settimana->addWidget(b);
    l->addLayout(settimana);
    fStart = new QFrame(w);
    fStart->setObjectName("fStart");
    auto *ls = new QHBoxLayout(fStart);
    btStartAutomatico = Bottone("START PROCEDIMENTO AUTOMATICO >", "btStartAutomatico", fStart);
    ls->addWidget(btStartAutomatico);
    l->addWidget(fStart);
    fAutomatico = new QGroupBox("Procedimento Automatico", w);
    fAutomatico->setObjectName("fAutomatico");
    auto *la = new QHBoxLayout(fAutomatico);
    cmdLeggiCartella = Bottone("1. Caricamento Immagini", "cmdLeggiCartella", fAutomatico);
    cmdElaboraConSettaggio = Bottone("2. Riconoscimento Cartoline", "cmdElaboraConSettaggio", fAutomatico);
    BtInserisciLetture = Bottone("3. Inserimento Letture", "BtInserisciLetture", fAutomatico);
    btSfoglia = Bottone("...", "btSfoglia", fAutomatico);
    lScansioniCartoline = new QLabel(fAutomatico);
    lScansioniCartoline->setObjectName("lScansioniCartoline");
    for (QPushButton *b : {cmdLeggiCartella, cmdElaboraConSettaggio, BtInserisciLetture, btSfoglia})
        la->addWidget(b);
    la->addWidget(lScansioniCartoline, 1);
    l->addWidget(fAutomatico);
    grigliaFile = new platform::FlexGrid(w);
    grigliaFile->setObjectName("grigliaFile");
    // The headings, the keys, the widths and the celle array in MostraElenco all describe the same
    // ten columns in the same order. A column added or moved has to be changed in each of them,
    // and in the two hidden column numbers below.
    grigliaFile->FormatString("|File|Barcode|Lav|Sequenza|codice_utente|Impianto|Comune|idSettaggio|COLORE");
    const char *const chiavi[] = {"",         "nomefile", "barcode",     "lav",   "sequenza", "codice_utente",
                                  "impianto", "comune",   "idSettaggio", "COLORE"};
    const int larghezze[] = {225, 2340, 3735, 975, 1290, 1350, 960, 4125, 960, 960};
    for (int c = 0; c < 10; ++c) {
        grigliaFile->setColKey(c, QString::fromLatin1(chiavi[c]));
        grigliaFile->setColWidth(c, larghezze[c]);
    }
    // The setting's id and the colour value are filled in by MostraElenco but kept out of sight.
    grigliaFile->setColHidden(8, true);
    grigliaFile->setColHidden(9, true);
    grigliaFile->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->addWidget(grigliaFile, 1);
    return w;
}

QWidget *frmSettaggiScansioni::creaLaterale()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    btStart = Bottone("< START PROCEDIMENTO MANUALE", "btStart", w);
    l->addWidget(btStart);
    auto *comune = new QHBoxLayout;
    comune->addWidget(new QLabel("comune:", w));
    cComune = new QComboBox(w);
    cComune->setObjectName("cComune");
    comune->addWidget(cComune, 1);
    l->addLayout(comune);
    fManuale = new QGroupBox("Procedimento Manuale", w);
    fManuale->setObjectName("fManuale");
    auto *gm = new QGridLayout(fManuale);
    // The object names of the manual boxes differ from their members: tCodiceUtenteManuale is
    // named "tCodiceUtente" and tLetturaManuale "tLettura".
    tCodiceUtenteManuale = Casella("tCodiceUtente", fManuale);
    tLetturaManuale = Casella("tLettura", fManuale);
    tUtente = Casella("tUtente", fManuale);
    gm->addWidget(new QLabel("codice utente:", fManuale), 0, 0);
    gm->addWidget(tCodiceUtenteManuale, 0, 1);
    gm->addWidget(new QLabel("lettura:", fManuale), 1, 0);
    gm->addWidget(tLetturaManuale, 1, 1);
    gm->addWidget(new QLabel("nome utente:", fManuale), 2, 0);
    gm->addWidget(tUtente, 2, 1);
    btSalvaManuale = Bottone("Salva", "btSalva", fManuale);
    gm->addWidget(btSalvaManuale, 3, 1);
    // The manual group stays disabled until btStart_Click has a week and a municipality. The two
    // procedures exclude each other: starting one disables the group of the other.
    fManuale->setEnabled(false);
    l->addWidget(fManuale);
    l->addWidget(new QLabel("Priorità Settaggi da usare:", w));
    grigliaPrioritaSettaggi = new platform::FlexGrid(w);
    grigliaPrioritaSettaggi->setObjectName("grigliaPrioritaSettaggi");
    grigliaPrioritaSettaggi->FormatString("|Usa|id|Nome");
    for (const auto &[c, larghezza] : {std::pair{0, 225}, {1, 600}, {2, 600}, {3, 2400}})
        grigliaPrioritaSettaggi->setColWidth(c, larghezza);
    // Editing is switched on for the whole grid, and mostraPriorita then takes it away cell by
    // cell except for the use mark.
    grigliaPrioritaSettaggi->setEditable(true);
    l->addWidget(grigliaPrioritaSettaggi, 1);
    auto *su = new QHBoxLayout;
    cmdSu = Bottone("/\\", "cmdSu", w);
    cmdGiu = Bottone("\\/", "cmdGiu", w);
    su->addWidget(cmdSu);
    su->addWidget(cmdGiu);
    l->addLayout(su);
    auto *fine = new QGroupBox(w);
    auto *lf = new QGridLayout(fine);
    lf->addWidget(new QLabel("INSERIMENTO CARTOLINE", fine), 0, 0);
    btEsci = Bottone("x", "btEsci", fine);
    lf->addWidget(btEsci, 0, 1);
    lContatore = new QLabel(fine);
    lContatore->setObjectName("lContatore");
    Label1 = new QLabel(fine);
    Label1->setObjectName("Label1");
    bar = new QProgressBar(fine);
    bar->setObjectName("bar");
    lf->addWidget(lContatore, 1, 0, 1, 2);
    lf->addWidget(bar, 2, 0, 1, 2);
    lf->addWidget(Label1, 3, 0, 1, 2);
    l->addWidget(fine);
    w->setMaximumWidth(380);
    return w;
}

void frmSettaggiScansioni::collega()
{
    connect(btStart, &QPushButton::clicked, this, &frmSettaggiScansioni::btStart_Click);
    connect(btStartAutomatico, &QPushButton::clicked, this, &frmSettaggiScansioni::btStartAutomatico_Click);
    connect(cmdLeggiCartella, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdLeggiCartella_Click);
    connect(cmdElaboraConSettaggio, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdElaboraConSettaggio_Click);
    connect(BtInserisciLetture, &QPushButton::clicked, this, &frmSettaggiScansioni::BtInserisciLetture_Click);
    connect(btSfoglia, &QPushButton::clicked, this, &frmSettaggiScansioni::btSfoglia_Click);
    connect(btCaricoFile, &QPushButton::clicked, this, &frmSettaggiScansioni::btCaricoFile_Click);
    connect(btUp, &QPushButton::clicked, this, &frmSettaggiScansioni::btUp_Click);
    connect(btDown, &QPushButton::clicked, this, &frmSettaggiScansioni::btDown_Click);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing another week or municipality brings the start button back, because the running
    // procedure was started with the earlier choice. A choice made by code emits no activated, so
    // btUp_Click and btDown_Click show the frame themselves.
    connect(cSettimana, qOverload<int>(&QComboBox::activated), this, [this] { fStart->setVisible(true); });
    connect(cComune, qOverload<int>(&QComboBox::activated), this, [this] { fStart->setVisible(true); });
    // The two buttons behave like a pair of radio buttons: a click sets the property on one and
    // clears it on the other, and coloraTipo then repaints both.
    for (QPushButton *b : {btAutoletture, btCartoline})
        connect(b, &QPushButton::clicked, this, [this, b] {
            btAutoletture->setProperty("scelto", b == btAutoletture);
            btCartoline->setProperty("scelto", b == btCartoline);
            coloraTipo();
        });
    connect(cmdSalva, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdSalva_Click);
    connect(cmdEliminaSettaggio, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdEliminaSettaggio_Click);
    connect(cmbSettaggiSalvati, qOverload<int>(&QComboBox::activated), this,
            &frmSettaggiScansioni::cmbSettaggiSalvati_Click);
    // The signal counts table rows from 0 without the heading, so r indexes settaggi directly. It
    // is -1 when no cell is current, and then the editor keeps its contents.
    connect(grigliaSettaggi, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (r >= 0 && r < settaggi.size())
            riempiEditor(settaggi[r]);
    });
    connect(cmbSimbologia, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { tSimbologia->setText(i <= 0 ? QString() : cmbSimbologia->itemText(i)); });
    connect(cmdSu, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdSu_Click);
    connect(cmdGiu, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdGiu_Click);
    // Writes an edited use mark back to priorita, which is what recognition reads. The signal's
    // row starts at 0 while TextMatrix counts the heading, hence r + 1.
    connect(grigliaPrioritaSettaggi, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (c == 1 && r >= 0 && r < priorita.size())
            priorita[r].uso = grigliaPrioritaSettaggi->TextMatrix(r + 1, 1);
    });
    connect(cmdPassaASalva, &QPushButton::clicked, this, [this] {
        schede->setCurrentIndex(2);
        tNome->setFocus();
    });
    connect(cmdSelImg, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdSelImg_Click);
    connect(cmbZoom, qOverload<int>(&QComboBox::activated), this, &frmSettaggiScansioni::cmbZoom_Click);
    // The mode decides which boxes a drag fills: 1 the barcode rectangle, 2 the receipt rectangle.
    // With 0 trascina changes no coordinates.
    connect(cmdSetRitaglioBarcode, &QPushButton::clicked, this, [this] { ModoRitaglio = 1; });
    connect(cmdSetRitaglioRicevuta, &QPushButton::clicked, this, [this] { ModoRitaglio = 2; });
    // Reset drops the rubber band and the barcode preview; the coordinate boxes keep their values.
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        mosso_ = false;
        Picture1->elastico = {};
        imgBarcode->clear();
    });
    connect(cmdRitagliaLeggi, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdRitagliaLeggi_Click);
    // The same trial runs from the check tab too, so it can be repeated after moving a slider
    // without going back to the sample.
    connect(cmdRitagliaBis, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdRitagliaLeggi_Click);
    connect(cmdAnteprimaScansione, &QPushButton::clicked, this, &frmSettaggiScansioni::cmdAnteprimaScansione_Click);
    connect(btSalvaManuale, &QPushButton::clicked, this, &frmSettaggiScansioni::btSalvaManuale_Click);
    connect(tCodiceUtenteManuale, &QLineEdit::returnPressed, this, [this] {
        if (!tCodiceUtenteManuale->text().trimmed().isEmpty())
            tLetturaManuale->setFocus();
    });
    connect(tLetturaManuale, &QLineEdit::returnPressed, this, [this] {
        bool numero = false;
        tLetturaManuale->text().trimmed().toDouble(&numero);
        if (!tCodiceUtenteManuale->text().trimmed().isEmpty() && numero)
            btSalvaManuale->setFocus();
    });
    // The receipt preview follows the brightness and sharpening.
    connect(slLuminosita, &QSlider::valueChanged, this, [this](int v) {
        tLuminosita->setText(QString::number(v));
        // The preview is computed from ricevuta_ each time and not from the picture on show, so
        // repeated slider moves do not add up. It also means that the preview shows one adjustment
        // at a time.
        picRicevuta->setPixmap(QPixmap::fromImage(cartoline::Luminosita(ricevuta_, v)));
    });
    connect(slSharpen, &QSlider::valueChanged, this, [this](int v) {
        tSharpen->setText(QString::number(v));
        picRicevuta->setPixmap(QPixmap::fromImage(cartoline::Nitidezza(ricevuta_, v)));
    });
    connect(slContrasto, &QSlider::valueChanged, this, [this](int v) {
        tContrasto->setText(QString::number(v));
        picRicevuta->setPixmap(QPixmap::fromImage(ricevuta_));
    });
    Picture1->premuto = [this](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton)
            return;
        // Fixes the corner from which trascina measures until the next press.
        premuto_ = e->position();
        mosso_ = false;
    };
    Picture1->trascinato = [this](QMouseEvent *e) { trascina(e); };
}

void frmSettaggiScansioni::coloraTipo()
{
    for (QPushButton *b : {btAutoletture, btCartoline})
        b->setStyleSheet(Chiaro(b) ? QString("background: %1;").arg(RossoChiaro.name()) : QString());
}

// Brings the window to its starting state. The zoom and symbology lists have to be filled before
// caricaGrigliaeComboSettaggi, which opens the new setting entry and copies their current texts
// into the editor.
void frmSettaggiScansioni::Form_Load()
{
    main_prg::CentraForm(this);
    fStart->setVisible(true);
    enti = cartoline::CreaEnteEAppaltoId(main_prg::Azienda);
    cSettimana->clear();
    cSettimana->addItems(cartoline::ElencoSettimane(QDate::currentDate()));
    // The first week is preselected when there is one, while the municipality below starts with no
    // choice, so the manual procedure makes the operator pick it.
    cSettimana->setCurrentIndex(cSettimana->count() > 0 ? 0 : -1);
    comuni = cartoline::ComuniInstallazione(main_prg::Azienda);
    cComune->clear();
    cComune->addItems(comuni);
    cComune->setCurrentIndex(-1);
    lScansioniCartoline->setText(main_prg::DirScansioniCartoline);
    // Just the first step is open, since there are no files to recognise or enter yet.
    AbilitaPulsanti(true, false, false);
    bar->setVisible(false);
    QDir().mkpath(QDir(main_prg::DirPrg).filePath("temp"));
    cartella = cartoline::CartellaScansioni(main_prg::DirScansioniCartoline, main_prg::DirPrg);
    QDir().mkpath(cartella);
    cmbZoom->clear();
    cmbZoom->addItems({"5%", "10%", "15%", "20%", "25%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"});
    // Index 4 is 25%.
    cmbZoom->setCurrentIndex(4);
    cmbSimbologia->clear();
    cmbSimbologia->addItems({"Tutte", "ean13", "ean8", "upca", "upce", "isbn13", "isbn10", "i25", "Code39", "Code128"});
    cmbSimbologia->setCurrentIndex(0);
    btCartoline->setProperty("scelto", true);
    btAutoletture->setProperty("scelto", false);
    coloraTipo();
    caricaGrigliaeComboSettaggi();
    // Dragging and cropping need a sample, so both stay off until cmdSelImg_Click has loaded one.
    Picture1->setEnabled(false);
    cmdRitagliaLeggi->setEnabled(false);
    MostraElenco();
}

// The three flags belong to the numbered buttons in order: load the images, recognise the cards,
// enter the readings.
void frmSettaggiScansioni::AbilitaPulsanti(bool uno, bool due, bool tre)
{
    cmdLeggiCartella->setEnabled(uno);
    cmdElaboraConSettaggio->setEnabled(due);
    BtInserisciLetture->setEnabled(tre);
}

void frmSettaggiScansioni::btUp_Click()
{
    if (cSettimana->currentIndex() > 0) {
        cSettimana->setCurrentIndex(cSettimana->currentIndex() - 1);
        fStart->setVisible(true);
    }
}

void frmSettaggiScansioni::btDown_Click()
{
    if (cSettimana->currentIndex() >= 0 && cSettimana->currentIndex() < cSettimana->count() - 1) {
        cSettimana->setCurrentIndex(cSettimana->currentIndex() + 1);
        fStart->setVisible(true);
    }
}

// Shared check of both procedures. Without a week it tells the operator and puts the buttons back
// to the first step, so the caller just has to return.
bool frmSettaggiScansioni::settimanaScelta()
{
    if (cSettimana->currentIndex() >= 0)
        return true;
    main_prg::MostraMessaggio("!", "Dati Mancanti",
                              "Attenzione! Devi specificare LA SETTIMANA alla quale si riferiscono le cartoline "
                              "che stai inserendo dal menu a tendina denominato 'Settimana'");
    AbilitaPulsanti(true, false, false);
    return false;
}

void frmSettaggiScansioni::btStart_Click()
{
    if (!settimanaScelta())
        return;
    if (cComune->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Dati Mancanti",
                                  "Attenzione! Devi specificare IL COMUNE al quale si riferiscono le cartoline che "
                                  "stai inserendo dal menu a tendina denominato 'Comune'");
        AbilitaPulsanti(true, false, false);
        return;
    }
    CARTOLINE_comune = cComune->currentText();
    fStart->setVisible(false);
    fManuale->setEnabled(true);
    fAutomatico->setEnabled(false);
}

void frmSettaggiScansioni::btStartAutomatico_Click()
{
    if (!settimanaScelta())
        return;
    // This text travels in the session to the entry window, which compares it with AUTOLETTURE to
    // decide which side of the card comes first. Both places must use the same spelling.
    COSA_SCANSIONO = Chiaro(btAutoletture) ? QStringLiteral("AUTOLETTURE") : QStringLiteral("CARTOLINE");
    const auto l =
        cartoline::GeneraNuovaLavorazioneCartoline(COSA_SCANSIONO, cSettimana->currentText(), main_prg::Sede_id);
    // Without the week's work order there is nothing to save the cards into.
    if (!l)
        return;
    // The work order's number and id are kept for sessione(), which hands them to the entry
    // window.
    CARTOLINE_Progressivo = l->progressivo;
    CARTOLINE_Lavorazione_id = l->id;
    fStart->setVisible(false);
    fManuale->setEnabled(false);
    fAutomatico->setEnabled(true);
}

// Rebuilds the grid from righe, which is the real state; the grid is a view of it. Row i of the
// list is grid row i + 1 because of the heading, and the slots that read the current row undo that
// shift.
void frmSettaggiScansioni::MostraElenco()
{
    grigliaFile->setRows(int(righe.size()) + 1);
    for (int i = 0; i < righe.size(); ++i) {
        const cartoline::RigaScansione &r = righe[i];
        const QString celle[] = {{},         r.nomefile, r.barcode,     r.lav,   r.sequenza, r.codice_utente,
                                 r.impianto, r.comune,   r.idSettaggio, r.colore};
        for (int c = 0; c < 10; ++c)
            grigliaFile->setTextMatrix(i + 1, c, celle[c]);
        // The margin column has the same colour on each row, while columns 1 to 9 take the row's
        // own colour, which tells recognised cards from the others.
        grigliaFile->setCellBackColor(i + 1, 0, DaColore(cartoline::ColoreRiconosciuta));
        grigliaFile->setRangeBackColor(i + 1, 1, i + 1, 9, DaColore(r.sfondo));
    }
    grigliaFile->setEnabled(!righe.isEmpty());
    lContatore->setText(QString::number(righe.size()));
}

void frmSettaggiScansioni::cmdLeggiCartella_Click()
{
    // The three steps are locked while the folder is read and released at the end according to
    // what was found.
    AbilitaPulsanti(false, false, false);
    // For this installation the files are renamed before they are listed, so that the list holds
    // the new names. A failed renaming is reported and the listing goes on with whatever names are
    // there.
    if (main_prg::Azienda == u"GPS") {
        QString errore;
        if (!cartoline::RinominaFileGPS(cartella, &errore))
            main_prg::MostraMessaggio("#", "Errore rinomina file",
                                      "Errore nel rinominare i file scansione Ribalso per zux 4 [ " + errore + " ]");
    }
    // The list is replaced as a whole, so the results of an earlier recognition are lost and the
    // cards must be recognised again.
    righe = cartoline::RigheDaFile(cartoline::ElencoScansioni(cartella));
    MostraElenco();
    // With at least one file both later steps open: readings can be entered without running the
    // recognition, and the operator then searches the customers by code.
    AbilitaPulsanti(true, !righe.isEmpty(), !righe.isEmpty());
}

QString frmSettaggiScansioni::GetComune(const QString &impianto) const
{
    return cartoline::GetComune(comuni, impianto);
}

// Writes the result for one file into its row. It is called on the window's thread, and i is an
// index into righe as it was ordered when the paths were collected, so the list must not be sorted
// or shortened while results are still arriving.
void frmSettaggiScansioni::applicaRiconoscimento(int i, const cartoline::EsitoRiconoscimento &e)
{
    for (const QString &r : e.log)
        main_prg::ScriviLog(r);
    // Once for every setting whose crop failed.
    for (qsizetype k = 0; k < e.ritagliFalliti.size(); ++k)
        main_prg::MostraMessaggio("#", Titolo,
                                  "Ritaglio barcode da immagine '" + righe[i].nomefile + "' non riuscito !");
    // A file that was gone when its turn came keeps its row as it was, colour included.
    if (e.fileMancante)
        return;
    cartoline::RigaScansione &r = righe[i];
    // The row starts as not recognised, and the colour changes further down just for an accepted
    // code that passes DaCercare. An accepted code that does not pass still has its parts shown,
    // on a row in the unrecognised colour.
    r.sfondo = cartoline::ColoreNonRiconosciuta;
    r.colore = cartoline::ValoreColore(r.sfondo);
    if (e.accettato) {
        r.barcode = e.codice;
        const cartoline::CodiceCartolina c = cartoline::DividiCodice(e.codice);
        r.lav = c.lavorazione;
        r.sequenza = c.sequenza;
        r.idSettaggio = QString::number(e.idSettaggio);
        r.codice_utente = c.codiceUtente;
        const auto l = cartoline::CercaLetturaCartolina(c);
        // When the reading is found, its customer code replaces the one taken from the barcode;
        // otherwise the barcode's code stays and the plant and municipality are not changed.
        if (l && l->trovata) {
            r.impianto = l->impianto;
            r.comune = GetComune(r.impianto);
            r.codice_utente = l->codiceUtente;
        }
        // Only a code that may be looked up counts as recognised.
        if (cartoline::DaCercare(c)) {
            r.sfondo = cartoline::ColoreRiconosciuta;
            r.colore = cartoline::ValoreColore(r.sfondo);
        }
    }
}

// Collects the settings in use, reads the barcodes off the window's thread while a local event
// loop keeps the window alive, then sorts and shows the list. An early exit caused by the settings
// reopens the first two steps and leaves the rows untouched.
void frmSettaggiScansioni::cmdElaboraConSettaggio_Click()
{
    if (righe.isEmpty())
        return;
    AbilitaPulsanti(false, false, false);
    // The settings are gathered in the order of the priority grid. They are read again by id, so
    // changes typed in the editor but not saved have no effect, and one that cannot be read stops
    // the run before it starts.
    QList<cartoline::Settaggio> usati;
    for (const cartoline::Priorita &p : std::as_const(priorita))
        if (cartoline::InUso(p)) {
            const auto s = cartoline::LeggiSettaggio(p.id);
            if (!s) {
                main_prg::MostraMessaggio("#", Titolo,
                                          "Caricamento impostazione del settaggio selezionato non riuscito !");
                AbilitaPulsanti(true, true, false);
                return;
            }
            usati << *s;
        }
    if (usati.isEmpty()) {
        main_prg::MostraMessaggio("!", Titolo,
                                  "Devi selezionare almeno un settaggio da usare per elaborare le scansioni");
        AbilitaPulsanti(true, true, false);
        return;
    }
    // Lowered at each start, since Escape raises it and it would otherwise still be up from an
    // earlier interruption.
    InterrompiElaborazione = false;
    QStringList percorsi;
    // One path for each row in the same order, so the index reported for a path is also the index
    // of its row. The name is appended directly, which works because the folder text ends with a
    // slash.
    for (const cartoline::RigaScansione &r : std::as_const(righe))
        percorsi << cartella + r.nomefile;
    ui::busy(true);
    bar->setVisible(true);
    int fatte = 0;
    QEventLoop attesa;
    // The cards are read on worker threads; each result comes back to this thread in turn.
    std::thread lavoro([&] {
        cartoline::RiconosciLotto(percorsi, usati, main_prg::Azienda, InterrompiElaborazione,
                                  [&](int i, const cartoline::EsitoRiconoscimento &e) {
                                      // Called from a worker thread, this queues the lambda to the
                                      // window's thread, where widgets may be touched. The index
                                      // and the result are copied because they are used after the
                                      // callback has returned; the counter is held by reference,
                                      // and it changes on the window's thread alone.
                                      QMetaObject::invokeMethod(this, [this, i, e, &fatte, n = percorsi.size()] {
                                          applicaRiconoscimento(i, e);
                                          ++fatte;
                                          Fuzioni::AggiornaAvanzamento(bar, Label1, fatte, int(n));
                                          lContatore->setText(QString("%1 / %2").arg(fatte).arg(n));
                                      });
                                  });
        // Queued behind the results already posted to the same thread, so those are applied before
        // the loop ends. Queuing also covers a batch that finishes before exec has started: a
        // direct quit would then have no effect.
        QMetaObject::invokeMethod(&attesa, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Events go on being handled here, which lets the bar move and lets Escape reach keyPressEvent
    // during the run.
    attesa.exec();
    // The thread uses local variables of this method by reference, so it must have ended before
    // they go out of scope. Destroying a thread that was not joined would also end the program.
    lavoro.join();
    // Handles results that may still be queued. This has to happen before the sort, because their
    // indexes refer to the unsorted list.
    QCoreApplication::processEvents();
    ui::busy(false);
    cartoline::OrdinaPerImpianto(righe);
    MostraElenco();
    // No cell is left current after the sort, so the operator does not act on a row chosen by its
    // old position.
    grigliaFile->setCurrentCell(-1, -1);
    bar->setVisible(false);
    AbilitaPulsanti(true, true, true);
}

// A snapshot of the window's choices for the entry window. The week label is read from the combo
// box at this moment, while the type and the work order are those fixed by
// btStartAutomatico_Click.
cartoline::Sessione frmSettaggiScansioni::sessione() const
{
    cartoline::Sessione s;
    s.cosa = COSA_SCANSIONO;
    s.etichetta = cSettimana->currentText();
    s.progressivoCartoline = CARTOLINE_Progressivo;
    s.idLavorazioneCartoline = CARTOLINE_Lavorazione_id;
    s.idFileCartoline = CARTOLINE_file_id;
    s.cartella = cartella;
    s.azienda = main_prg::Azienda;
    s.enti = enti;
    return s;
}

void frmSettaggiScansioni::BtInserisciLetture_Click()
{
    auto *w = new frm_InsertLetturaDaCartScansionate(this);
    // The entry window removes saved cards from righe itself, so after each change the grid is
    // redrawn and its current row follows the card on show. The callback's index starts at 0 and
    // is -1 once the list is empty, which the range check leaves out.
    w->Imposta(sessione(), &righe, comuni, [this](int r) {
        MostraElenco();
        if (r >= 0 && r < righe.size())
            grigliaFile->setRow(r + 1);
    });
    ui::showModal(w);
    // The file id is taken back from the session before the window is deleted, so that the next
    // opening starts from it.
    CARTOLINE_file_id = w->Sessione().idFileCartoline;
    // Being a child of this dialog, the window would otherwise stay in memory until the dialog
    // itself is destroyed.
    delete w;
    MostraElenco();
    fStart->setVisible(true);
}

void frmSettaggiScansioni::btSfoglia_Click()
{
    if (lScansioniCartoline->text().isEmpty())
        lScansioniCartoline->setText(main_prg::DirPrg);
    const ui::Answer a =
        ui::folder("Seleziona la cartella contenente le scansioni delle cartoline", lScansioniCartoline->text());
    if (!a.accepted || a.text.isEmpty())
        return;
    QString scelta = a.text;
    // The folder is joined to file names by plain concatenation elsewhere in this class, so it
    // must end with a slash: "/scans" becomes "/scans/".
    if (!scelta.endsWith('/'))
        scelta += '/';
    // A folder not stored is not used: the window keeps the one that is.
    const main_prg::AzioneFinestra azione(Titolo, "La cartella delle scansioni non è stata salvata");
    if (!main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "DirScansioniCartoline", scelta))
        return;
    // The files listed came from the earlier folder, so recognition and entry are closed until the
    // new one has been loaded. The first button keeps the state it had.
    AbilitaPulsanti(cmdLeggiCartella->isEnabled(), false, false);
    main_prg::DirScansioniCartoline = scelta;
    lScansioniCartoline->setText(scelta);
    cartella = scelta;
}

void frmSettaggiScansioni::btCaricoFile_Click()
{
    // Each missing file is put back on its own: the closing tells a step that failed.
    const main_prg::CorsaUnMessaggio corsa;
    enti = cartoline::CreaEnteEAppaltoId(main_prg::Azienda);
    if (!enti.configurato)
        return; // the box said why: a file put back without its client would be wrong
    comuni = cartoline::ComuniInstallazione(main_prg::Azienda);
    bar->setVisible(true);
    const cartoline::EsitoRiparazione e =
        cartoline::RiparaCaricoFile(enti, [this](int i, int n) { Fuzioni::AggiornaAvanzamento(bar, Label1, i, n); });
    bar->setVisible(false);
    // This is a failure of the search as a whole, reported with the database error. Single files
    // that could not be put back do not end up here: they are counted in falliti and turn the
    // closing message into a warning.
    if (!e.ok) {
        main_prg::MostraMessaggio("#", "ERRORE",
                                  "Errore nella ricerca dei file mancanti [ " + MySql::UltimoErrore + " ]");
        return;
    }
    corsa.Concludi(e.falliti > 0 ? "!" : "", "FATTO",
                   QString("File ripristinati: %1. Non ripristinati: %2. Senza codice comune: %3.")
                       .arg(e.ripristinati)
                       .arg(e.falliti)
                       .arg(e.saltati));
}

// Loads the saved settings into the combo box, the settings grid and the priority grid. If the
// load fails, the combo box is left with just the new entry, while settaggi and priorita keep
// their earlier contents.
bool frmSettaggiScansioni::caricaGrigliaeComboSettaggi()
{
    cmbSettaggiSalvati->clear();
    // Entry 0 means a new setting and carries the id 0; the saved ones follow, so setting i of the
    // list is entry i + 1.
    cmbSettaggiSalvati->addItem("Nuovo Settaggio", 0);
    const auto l = cartoline::CaricaSettaggi();
    if (!l) {
        main_prg::MostraMessaggio("#", Titolo, "Errore caricamento settaggi salvati !");
        return false;
    }
    // Replaced before the grid is refilled, because a change of current cell during the refill
    // reads settaggi. The priority list is rebuilt with it, so the order and marks set by hand
    // last until the next save or deletion.
    settaggi = *l;
    priorita = cartoline::PrioritaIniziale(settaggi);
    grigliaSettaggi->setRows(int(settaggi.size()) + 1);
    for (int i = 0; i < settaggi.size(); ++i) {
        cmbSettaggiSalvati->addItem(settaggi[i].nome, settaggi[i].id);
        grigliaSettaggi->setTextMatrix(i + 1, 1, QString::number(settaggi[i].id));
        grigliaSettaggi->setTextMatrix(i + 1, 2, settaggi[i].nome);
    }
    grigliaSettaggi->setEnabled(!settaggi.isEmpty());
    mostraPriorita();
    cmbSettaggiSalvati->setCurrentIndex(0);
    // Forces the call below to act: entry 0 may be the one already open, and
    // cmbSettaggiSalvati_Click ignores an entry that is.
    settaggioAperto_ = -1;
    cmbSettaggiSalvati_Click();
    return true;
}

void frmSettaggiScansioni::mostraPriorita()
{
    // Filling the cells would emit cellChanged, which collega turns into writes to priorita while
    // it is being read here.
    const QSignalBlocker blocco(grigliaPrioritaSettaggi);
    grigliaPrioritaSettaggi->setRows(int(priorita.size()) + 1);
    for (int i = 0; i < priorita.size(); ++i) {
        grigliaPrioritaSettaggi->setTextMatrix(i + 1, 1, priorita[i].uso);
        grigliaPrioritaSettaggi->setTextMatrix(i + 1, 2, QString::number(priorita[i].id));
        grigliaPrioritaSettaggi->setTextMatrix(i + 1, 3, priorita[i].nome);
        // Only the use mark can be edited.
        for (int c : {0, 2, 3})
            if (QTableWidgetItem *it = grigliaPrioritaSettaggi->item(i, c))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
}

// The grid row is turned into a 0-based index for the move and back again, so the current row
// follows the setting that was moved. Pressing the button again moves the same setting once more.
void frmSettaggiScansioni::cmdSu_Click()
{
    const int r = cartoline::SpostaSu(priorita, grigliaPrioritaSettaggi->Row() - 1);
    mostraPriorita();
    grigliaPrioritaSettaggi->setRow(r + 1);
}

void frmSettaggiScansioni::cmdGiu_Click()
{
    const int r = cartoline::SpostaGiu(priorita, grigliaPrioritaSettaggi->Row() - 1);
    mostraPriorita();
    grigliaPrioritaSettaggi->setRow(r + 1);
}

// Copies a setting into the editor boxes, the sliders and the two combo boxes. The coordinates
// come first because choosing the zoom at the end redraws the sample with the rectangles read from
// those boxes.
void frmSettaggiScansioni::riempiEditor(const cartoline::Settaggio &s)
{
    tNome->setText(s.nome);
    const std::pair<QLineEdit *, int> coordinate[] = {{tRic_X1, s.ricX1}, {tRic_Y1, s.ricY1}, {tRic_X2, s.ricX2},
                                                      {tRic_Y2, s.ricY2}, {tBar_X1, s.barX1}, {tBar_Y1, s.barY1},
                                                      {tBar_X2, s.barX2}, {tBar_Y2, s.barY2}};
    for (const auto &[casella, valore] : coordinate)
        casella->setText(QString::number(valore));
    tZoomAnteprima->setText(QString::number(s.zoom));
    slLuminosita->setValue(s.luminosita);
    slContrasto->setValue(s.contrasto);
    slSharpen->setValue(s.sharpen);
    // The boxes are written after the sliders although the sliders' signals fill them too. A
    // slider already at the value emits nothing, and one given 150 stops at 100, so this makes the
    // box show what is stored.
    tLuminosita->setText(QString::number(s.luminosita));
    tContrasto->setText(QString::number(s.contrasto));
    tSharpen->setText(QString::number(s.sharpen));
    tSimbologia->setText(s.simbologia);
    // No entry is selected unless one begins with the stored name, upper and lower case being
    // treated alike. An empty name therefore leaves the combo box without a choice.
    cmbSimbologia->setCurrentIndex(-1);
    for (int i = 0; i < cmbSimbologia->count(); ++i)
        if (!s.simbologia.isEmpty() && cmbSimbologia->itemText(i).startsWith(s.simbologia, Qt::CaseInsensitive)) {
            cmbSimbologia->setCurrentIndex(i);
            break;
        }
    // The percent sign is part of the comparison, so a zoom of 10 finds "10%" and not "100%". A
    // zoom missing from the list leaves the combo box and the drawn sample as they are.
    for (int i = 0; i < cmbZoom->count(); ++i)
        if (cmbZoom->itemText(i).startsWith(QString::number(s.zoom) + '%')) {
            cmbZoom->setCurrentIndex(i);
            cmbZoom_Click();
            break;
        }
}

// Opens the chosen setting in the editor. It is also called directly by other methods after
// setCurrentIndex, which does not emit activated.
void frmSettaggiScansioni::cmbSettaggiSalvati_Click()
{
    const int i = cmbSettaggiSalvati->currentIndex();
    // Choosing the entry that is already open does nothing, so values being edited are not
    // overwritten.
    if (i < 0 || i == settaggioAperto_)
        return;
    settaggioAperto_ = i;
    if (i > 0) {
        const qint64 id = cmbSettaggiSalvati->itemData(i).toLongLong();
        for (int r = 0; r < settaggi.size(); ++r)
            if (settaggi[r].id == id) {
                grigliaSettaggi->setRow(r + 1);
                // Called directly as well, since setting a row that is already current produces no
                // currentCellChanged.
                riempiEditor(settaggi[r]);
            }
        return;
    }
    // For a new setting the name and the coordinates are emptied, but the zoom, the adjustments
    // and the symbology are taken from the controls as they stand.
    tNome->clear();
    for (QLineEdit *e : {tRic_X1, tRic_Y1, tRic_X2, tRic_Y2, tBar_X1, tBar_Y1, tBar_X2, tBar_Y2})
        e->clear();
    tZoomAnteprima->setText(QString::number(cartoline::ValMio(cmbZoom->currentText())));
    tLuminosita->setText(QString::number(slLuminosita->value()));
    tContrasto->setText(QString::number(slContrasto->value()));
    tSharpen->setText(QString::number(slSharpen->value()));
    tSimbologia->setText(cmbSimbologia->currentText());
}

// Builds a setting from the editor and stores it. The adjustments come from the sliders and the
// symbology from the combo box, not from the boxes that show them; the name, the zoom and the
// coordinates come from their boxes.
void frmSettaggiScansioni::cmdSalva_Click()
{
    cartoline::Settaggio s;
    s.nome = tNome->text().trimmed();
    s.simbologia = cmbSimbologia->currentText();
    s.luminosita = slLuminosita->value();
    s.contrasto = slContrasto->value();
    s.sharpen = slSharpen->value();
    // A zoom that is no number would be stored as 0: the save fails as for a coordinate.
    const auto zoom = cartoline::Coordinata(tZoomAnteprima->text());
    bool ok = zoom.has_value();
    s.zoom = zoom.value_or(0);
    const std::pair<QLineEdit *, int *> coordinate[] = {{tRic_X1, &s.ricX1}, {tRic_Y1, &s.ricY1}, {tRic_X2, &s.ricX2},
                                                        {tRic_Y2, &s.ricY2}, {tBar_X1, &s.barX1}, {tBar_Y1, &s.barY1},
                                                        {tBar_X2, &s.barX2}, {tBar_Y2, &s.barY2}};
    for (const auto &[casella, valore] : coordinate) {
        const auto v = cartoline::Coordinata(casella->text());
        // A single box that does not hold a coordinate is enough to refuse the save. The zeros
        // written for such boxes are never stored, because SalvaSettaggio is not called once ok is
        // false.
        ok = ok && v.has_value();
        *valore = v.value_or(0);
    }
    const int scelto = cmbSettaggiSalvati->currentIndex();
    // The entry open in the combo box decides between changing and adding: a saved entry passes
    // its own id, the new entry passes 0.
    s.id = scelto > 0 ? cmbSettaggiSalvati->itemData(scelto).toLongLong() : 0;
    main_prg::AzioneFinestra azione(Titolo, "Il settaggio non è stato salvato");
    const auto id = ok ? cartoline::SalvaSettaggio(s) : std::nullopt;
    if (!id) {
        main_prg::MostraMessaggio("#", Titolo, "Errore salvataggio settaggio");
        return;
    }
    // The setting is stored by now, so azione gets the opposite text before the lists are
    // reloaded.
    azione.NonFatto("Il settaggio è stato salvato");
    main_prg::AggiornaDopoIlLavoro("i settaggi salvati", [this] { caricaGrigliaeComboSettaggi(); });
    // Reloading goes back to entry 0, so the saved setting is looked up by id and opened again.
    // The test below leaves out both -1, not found, and entry 0, the new setting.
    const int i = *id > 0 ? cmbSettaggiSalvati->findData(*id) : -1;
    if (i > 0) {
        cmbSettaggiSalvati->setCurrentIndex(i);
        cmbSettaggiSalvati_Click();
    }
}

void frmSettaggiScansioni::cmdEliminaSettaggio_Click()
{
    const int r = grigliaSettaggi->Row();
    // Grid row 0 is the heading, so valid rows run from 1 to the number of settings and setting r
    // - 1 belongs to row r.
    if (r < 1 || r > settaggi.size())
        return;
    if (!main_prg::MostraMessaggio("?", Titolo, "Sei sicuro ?"))
        return;
    main_prg::AzioneFinestra azione(Titolo, "Il settaggio non è stato eliminato");
    if (!cartoline::EliminaSettaggio(settaggi[r - 1].id)) {
        main_prg::MostraMessaggio("#", Titolo, "Errore eliminazione settaggio");
        return;
    }
    // From here the deletion has happened, so the text held by azione is changed before the
    // reload.
    azione.NonFatto("Il settaggio è stato eliminato");
    main_prg::AggiornaDopoIlLavoro("i settaggi salvati", [this] { caricaGrigliaeComboSettaggi(); });
}

// Draws the sample at the chosen zoom. The scaled copy is made from campione_, which keeps its
// full size, so changing the zoom back and forth does not wear the picture down.
void frmSettaggiScansioni::mostraCampione()
{
    const double z = cartoline::ValMio(cmbZoom->currentText());
    if (campione_.isNull() || z <= 0)
        return;
    const QSize d = cartoline::Scala(campione_.size(), int(z));
    Picture1->setPixmap(QPixmap::fromImage(campione_.scaled(d, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The scroll area does not size the label, so it is given the size of the scaled picture; this
    // also sets how far the area scrolls.
    Picture1->resize(d);
    disegnaRettangoli();
}

void frmSettaggiScansioni::disegnaRettangoli()
{
    // The boxes hold coordinates on the full scan and the label shows it zoomed. At 25% the factor
    // is 0.25, so an X1 of 400 is drawn at 100.
    const double f = cartoline::ValMio(cmbZoom->currentText()) / 100.0;
    const auto rettangolo = [f](QLineEdit *x1, QLineEdit *y1, QLineEdit *x2, QLineEdit *y2) {
        // A first X of 0 or less, which includes an empty box, means that the rectangle is not
        // defined. The crop commands apply the same test.
        if (cartoline::ValMio(x1->text()) <= 0)
            return QRectF();
        return QRectF(QPointF(cartoline::ValMio(x1->text()) * f, cartoline::ValMio(y1->text()) * f),
                      QPointF(cartoline::ValMio(x2->text()) * f, cartoline::ValMio(y2->text()) * f));
    };
    Picture1->rosso = rettangolo(tBar_X1, tBar_Y1, tBar_X2, tBar_Y2);
    Picture1->verde = rettangolo(tRic_X1, tRic_Y1, tRic_X2, tRic_Y2);
    Picture1->update();
}

// Follows the drag while the left button is down and writes the rectangle into the boxes at each
// move, so what is drawn, cropped and saved comes from the same place.
void frmSettaggiScansioni::trascina(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const double f = cartoline::ValMio(cmbZoom->currentText()) / 100.0;
    const cartoline::Rettangolo r =
        cartoline::DaTrascinamento(premuto_.x(), premuto_.y(), e->position().x(), e->position().y(), f);
    mosso_ = true;
    if (ModoRitaglio == 0)
        return;
    const bool barcode = ModoRitaglio == 1;
    QLineEdit *const caselle[] = {barcode ? tBar_X1 : tRic_X1, barcode ? tBar_Y1 : tRic_Y1, barcode ? tBar_X2 : tRic_X2,
                                  barcode ? tBar_Y2 : tRic_Y2};
    const double valori[] = {r.x1, r.y1, r.x2, r.y2};
    // Written in the default locale's format with at most seven significant digits. Positions can
    // have decimals because the mouse position is converted by the zoom; the crop rounds them down
    // later.
    for (int i = 0; i < 4; ++i)
        caselle[i]->setText(QLocale().toString(valori[i], 'g', 7));
    Picture1->coloreElastico = barcode ? QColor(255, 0, 0) : QColor(0, 255, 0);
    // A drag upwards or to the left would give a negative width or height, which paintEvent does
    // not draw, so the corners are put in order first.
    Picture1->elastico = QRectF(premuto_, e->position()).normalized();
    disegnaRettangoli();
}

void frmSettaggiScansioni::cmdSelImg_Click()
{
    main_prg::MostraMessaggio(
        "", Titolo, "Selezionare il file TIFF o BMP o PDF contenente la scansione della ricevuta da analizzare");
    const ui::Answer a = ui::openFile("Seleziona File TIFF contenente la cartolina", {},
                                      "Immagine (*.tif *.tiff *.bmp *.jpg *.jpeg *.png *.pdf)");
    QString scelto = a.accepted ? a.text : QString();
    if (scelto.isEmpty() || !QFile::exists(scelto))
        return;
    // The kind of file is judged by its extension alone, in upper case so that .pdf and .PDF are
    // treated alike.
    const QString estensione = QFileInfo(scelto).suffix().toUpper();
    if (estensione == u"PDF") {
        // A PDF sample becomes a 300 dpi PNG (poppler's pdftoppm, started with its arguments).
        const QString base = QDir(main_prg::DirPrg).filePath("temp/temp2");
        // Removed beforehand, so that a file found after the run was made by this run and not by
        // an earlier one. pdftoppm adds the .png ending itself, which is why it is given base
        // without it; -singlefile makes it write just one page.
        QFile::remove(base + ".png");
        const platform::ProcessResult r =
            platform::ProcessRunner(60000).run("pdftoppm", {"-r", "300", "-png", "-singlefile", scelto, base});
        // A page the helper left after an error, a signal or the time limit is no page.
        if (!r.ok() || !QFile::exists(base + ".png")) {
            main_prg::ScriviLog("pdftoppm non riuscito [ " +
                                (r.error.isEmpty() ? "uscita " + QString::number(r.exitCode) : r.error) + " ]");
            QFile::remove(base + ".png");
            main_prg::MostraMessaggio("#", Titolo, "Conversione PDF in PNG truecolor non riuscita");
            return;
        }
        scelto = base + ".png";
    } else if (!QStringList{"TIFF", "TIF", "PNG", "BMP", "JPEG", "JPG"}.contains(estensione)) {
        main_prg::MostraMessaggio("!", Titolo, "Non è ne un file Tiff ne un file BMP, ne JPEG ... ");
        return;
    }
    // The results of the previous sample are cleared once the new file has passed the checks; a
    // cancelled or refused choice leaves them on show.
    imgBarcode->clear();
    tbarcode->clear();
    tTipoBarcode->clear();
    mosso_ = false;
    PercorsoCampione = scelto;
    tPercordoTiff->setText(scelto);
    // A picture that could not be loaded stays null through the conversion, so the test below
    // covers a failed load as well. The message box and the early return leave the crop controls
    // in the state they had.
    campione_ = cartoline::Carica(scelto).convertToFormat(QImage::Format_RGB32);
    if (campione_.isNull()) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Err [ immagine non leggibile: mancano i plugin delle immagini di Qt ]");
        return;
    }
    mostraCampione();
    cmdRitagliaLeggi->setEnabled(true);
    Picture1->setEnabled(true);
}

void frmSettaggiScansioni::cmbZoom_Click()
{
    // The zoom goes into the editor as a plain number, 25 for "25%", because cmdSalva_Click reads
    // it from there.
    tZoomAnteprima->setText(QString::number(cartoline::ValMio(cmbZoom->currentText())));
    mostraCampione();
}

// Saves a crop for its caller and reports a failure with the name of the part and the file. On
// false the caller stops, since the steps that follow would work on a file that was not written.
bool frmSettaggiScansioni::salvaRitaglio(const QImage &ritaglio, const QString &file, const QString &cosa)
{
    if (cartoline::Salva(ritaglio, file, false))
        return true;
    main_prg::MostraMessaggio("#", Titolo, "Impossibile salvare il ritaglio " + cosa + " [ " + file + " ]");
    return false;
}

void frmSettaggiScansioni::RitagliaEInterpretaBarcode()
{
    if (cartoline::ValMio(tBar_X1->text()) <= 0) {
        main_prg::MostraMessaggio("!", Titolo,
                                  "Prima devi definire il riquadro\\ritaglio relativo al barcode da interpretare !");
        return;
    }
    const main_prg::AzioneFinestra azione(Titolo, "Il barcode non è stato interpretato");
    const QString file = QDir(main_prg::DirPrg).filePath("temp/tmpbarcode.jpg");
    // An earlier crop is removed first, so that the barcode reader cannot be given an old picture.
    QFile::remove(file);
    // Drags leave decimals in the boxes and the crop takes whole pixels, so values are rounded
    // down: 120.8 becomes 120.
    const auto n = [](QLineEdit *e) { return int(std::floor(cartoline::ValMio(e->text()))); };
    // The barcode crop goes through the sliders' current values, so their effect on reading can be
    // tried. The receipt crop in cmdRitagliaLeggi_Click is made with them at 0.
    const QImage ritaglio =
        cartoline::Regola(cartoline::Ritaglio(campione_, n(tBar_X1), n(tBar_Y1), n(tBar_X2), n(tBar_Y2)),
                          {slLuminosita->value(), slContrasto->value(), slSharpen->value(), false});
    tbarcode->clear();
    tTipoBarcode->clear();
    if (!salvaRitaglio(ritaglio, file, "del barcode"))
        return;
    imgBarcode->setPixmap(QPixmap::fromImage(ritaglio));
    ui::busy(true);
    const platform::ProcessResult r = platform::ProcessRunner(65535).run(
        "zbarimg", cartoline::ArgomentiLettoreBarcode(cmbSimbologia->currentText(), file));
    QByteArray uscita = r.out;
    // Zero bytes are removed before the output becomes text, as they would otherwise remain inside
    // the string that is parsed.
    uscita.replace('\0', QByteArray());
    const cartoline::EsitoBarcode e = cartoline::LeggiUscitaBarcode(QString::fromLocal8Bit(uscita));
    tTipoBarcode->setText(e.tipo);
    tbarcode->setText(e.dati);
    QString testo;
    // Data Matrix is a second try on the same file, made when the first reader's result does not
    // begin with OK. If this fails too, the boxes keep the first reader's outcome.
    if (!e.tipo.startsWith(u"OK") && cartoline::DecodificaDatamatrix(file, testo)) {
        tbarcode->setText(testo);
        tTipoBarcode->setText("OK Trovato Datamatrix");
    }
    ui::busy(false);
}

// Cuts both parts out of the sample and shows the outcome. Both rectangles are checked before
// anything is written, so a missing one leaves the earlier previews in place.
void frmSettaggiScansioni::cmdRitagliaLeggi_Click()
{
    if (cartoline::ValMio(tBar_X1->text()) <= 0) {
        main_prg::MostraMessaggio("!", Titolo,
                                  "Prima devi definire il riquadro\\ritaglio relativo al barcode da interpretare !");
        return;
    }
    if (cartoline::ValMio(tRic_X1->text()) <= 0) {
        main_prg::MostraMessaggio("!", Titolo, "Prima devi definire il riquadro relativo al ricevuta da ritagliare !");
        return;
    }
    const main_prg::AzioneFinestra azione(Titolo, "Il ritaglio della ricevuta non è stato salvato");
    const auto n = [](QLineEdit *e) { return int(std::floor(cartoline::ValMio(e->text()))); };
    const QString file = QDir(main_prg::DirPrg).filePath("temp/tmpricevuta.jpg");
    // Cut without adjustments and kept in ricevuta_, because the slider previews start from it.
    ricevuta_ = cartoline::Regola(cartoline::Ritaglio(campione_, n(tRic_X1), n(tRic_Y1), n(tRic_X2), n(tRic_Y2)),
                                  {0, 0, 0, true});
    // If the receipt cannot be saved, the barcode is not tried and the check tab does not open.
    // Once it is saved, the tab opens whether or not a barcode was read.
    if (!salvaRitaglio(ricevuta_, file, "della ricevuta"))
        return;
    picRicevuta->setPixmap(QPixmap::fromImage(ricevuta_));
    RitagliaEInterpretaBarcode();
    schede->setCurrentIndex(1);
}

void frmSettaggiScansioni::cmdAnteprimaScansione_Click()
{
    const int r = grigliaFile->Row();
    // Needs a current row in the list; the heading or an empty list does nothing.
    if (righe.isEmpty() || r < 1 || r > righe.size())
        return;
    Fuzioni::CursoreAttesa(false);
    frmVisualizzaImmagine v(cartella + righe[r - 1].nomefile, QDir(main_prg::DirPrg).filePath("temp/ritaglio.jpg"),
                            this);
    ui::showModal(&v);
    // The path is empty when the preview was closed without a confirmed cut, and then the earlier
    // picture stays.
    if (!v.percorsoRitaglioParteImmagine.isEmpty() && QFile::exists(v.percorsoRitaglioParteImmagine)) {
        const QImage ritaglio = cartoline::Carica(v.percorsoRitaglioParteImmagine);
        if (!ritaglio.isNull())
            imgRitaglio->setPixmap(QPixmap::fromImage(
                ritaglio.scaled(imgRitaglio->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    Fuzioni::CursoreAttesa(true);
}

void frmSettaggiScansioni::btSalvaManuale_Click()
{
    main_prg::MostraMessaggio("!", "ATTENZIONE!", "Funzione disabilitata");
}

// Escape raises the stop flag that recognition was given and goes no further, so it does not reach
// QDialog, which would close the window. Other keys keep their usual effect.
void frmSettaggiScansioni::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        InterrompiElaborazione = true;
        return;
    }
    QDialog::keyPressEvent(e);
}
