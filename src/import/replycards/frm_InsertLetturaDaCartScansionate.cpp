/*
 * Walks the operator through a list of scanned cards owned by the opening window, showing each
 * card's pictures beside the reading found for it. Imposta must be called before the window is
 * shown; it stores the session and list and starts a timer, whose slot loads the first card
 * through MostraUtente. MostraUtente fills the members that describe the current card, or falls
 * back to a search by customer code handled by CERCA. btSalva_Click packs those members with
 * cartolina(), saves them, removes the row from the shared list and shows the card that takes its
 * place. The member row, counted from 1, ties the window to the list.
 */
#include "import/replycards/frm_InsertLetturaDaCartScansionate.h"

#include "import/gui/Cartoline_Immagine.h"
#include "import/gui/Immagine_Adattata.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Calendario.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QColor BluScuro(0, 0, 64);
const QColor RossoScuro(192, 0, 0);
// The captions go into grid rows 1 to 7 in this order, so the row numbers used in mostraLettura
// and nonRiconosciuta depend on it.
const char *const Etichette[] = {"datamatrix", "utente", "codice giro", "matricola", "comune", "pdr", "extra"};

QLabel *Etichetta(const QString &testo, const char *nome, QWidget *padre)
{
    auto *l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QPushButton *Bottone(const QString &testo, const char *nome, QWidget *padre)
{
    auto *b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

frm_InsertLetturaDaCartScansionate::frm_InsertLetturaDaCartScansionate(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmInsertLetturaDaCartScansionate");
    setWindowTitle("<CTRL+LEFT> Cartolina Precedente");
    auto *principale = new QHBoxLayout(this);
    auto *sinistra = new QVBoxLayout;
    lTitolo = Etichetta("INSERIMENTO CARTOLINA", "lTitolo", this);
    lTitolo->setStyleSheet("color: white; font-size: 18pt; font-weight: bold;");
    sinistra->addWidget(lTitolo);
    sinistra->addWidget(creaDati());
    sinistra->addWidget(creaComandi());
    principale->addLayout(sinistra, 0);
    principale->addWidget(creaImmagini(), 1);
    // Imposta starts this timer, so the first card is loaded from the event loop 250 ms later and
    // not inside Imposta itself.
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(250);
    // The three crea methods above must have run first, because collega connects the widgets they
    // create.
    collega();
    sfondo(BluScuro);
    // A click on the cards or the window's ground gives the window itself the focus, where the
    // arrows page the cards.
    setFocusPolicy(Qt::ClickFocus);
    // Within a 1600x900 screen in a window manager's frame; the cards' pictures take what is left.
    resize(1280, 820);
}

QWidget *frm_InsertLetturaDaCartScansionate::creaDati()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    lStato = Etichetta({}, "lStato", w);
    bar = new QProgressBar(w);
    bar->setObjectName("bar");
    bar->setVisible(false);
    lbar = Etichetta({}, "lbar", w);
    lbar->setVisible(false);
    l->addWidget(lStato);
    l->addWidget(bar);
    l->addWidget(lbar);

    Griglia = new platform::FlexGrid(w);
    Griglia->setObjectName("Griglia");
    Griglia->setCols(2);
    // The count includes the heading row 0, which leaves seven rows for the captions. The
    // QTableWidget underneath counts without it, so grid row r is item row r - 1.
    Griglia->setRows(8);
    Griglia->setColWidth(0, 1845);
    Griglia->setColWidth(1, 3210);
    for (int r = 0; r < 7; ++r)
        Griglia->setTextMatrix(r + 1, 0, QString::fromLatin1(Etichette[r]));
    Griglia->setMinimumHeight(230);
    l->addWidget(Griglia);

    fFile = new QFrame(w);
    fFile->setObjectName("fFile");
    fFile->setAutoFillBackground(true);
    auto *ff = new QVBoxLayout(fFile);
    lProgressivo = Etichetta("Progressivo:", "lProgressivo", fFile);
    lSequenza = Etichetta("Sequenza:", "lSequenza", fFile);
    lFile = Etichetta("File:", "lFile", fFile);
    for (QLabel *e : {lProgressivo, lSequenza, lFile})
        ff->addWidget(e);
    l->addWidget(fFile);

    auto *utente = new QHBoxLayout;
    lCodiceUtente = Etichetta("Codice Ut:", "lCodiceUtente", w);
    tCodiceUtente = new QLineEdit(w);
    tCodiceUtente->setObjectName("tCodiceUtente");
    btCerca = Bottone("cerca", "btCerca", w);
    utente->addWidget(lCodiceUtente);
    utente->addWidget(tCodiceUtente);
    utente->addWidget(btCerca);
    l->addLayout(utente);
    return w;
}

QWidget *frm_InsertLetturaDaCartScansionate::creaComandi()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->addWidget(Etichetta("LETTURA:", "lLettura", w), 0, 0);
    tLettura = new QLineEdit(w);
    tLettura->setObjectName("tLettura");
    tLettura->setStyleSheet("font-size: 16pt;");
    g->addWidget(tLettura, 0, 1, 1, 2);
    g->addWidget(Etichetta("Data:", "lDataDidascalia", w), 1, 0);
    lData = Etichetta({}, "lData", w);
    g->addWidget(lData, 1, 1);
    btCalendarioOut = Bottone(":::", "btCalendarioOut", w);
    g->addWidget(btCalendarioOut, 1, 2);
    lUploadFoto = Etichetta({}, "lUploadFoto", w);
    g->addWidget(lUploadFoto, 2, 0, 1, 3);
    btSalva = Bottone("Salva", "btSalva", w);
    btPrec = Bottone("<", "btPrec", w);
    btSucc = Bottone(">", "btSucc", w);
    Command1 = Bottone("Apri ->", "Command1", w);
    btEsci = Bottone("Esci", "btEsci", w);
    g->addWidget(btSalva, 3, 0, 1, 3);
    g->addWidget(btPrec, 4, 0);
    g->addWidget(btSucc, 4, 1);
    g->addWidget(Command1, 4, 2);
    g->addWidget(btEsci, 5, 0, 1, 3);
    return w;
}

QWidget *frm_InsertLetturaDaCartScansionate::creaImmagini()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    fFronte = new QFrame(w);
    fFronte->setObjectName("fFronte");
    auto *lf = new QGridLayout(fFronte);
    img = new ImmagineAdattata(fFronte);
    img->setObjectName("img");
    img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture spans the whole 3x3 grid, while fLet and fMat sit in cells of the same grid.
    // Being created later, they are stacked above the picture and appear as bands over its right
    // side.
    lf->addWidget(img, 0, 0, 3, 3);
    fLet = new QFrame(fFronte);
    fLet->setObjectName("fLet");
    fLet->setStyleSheet("background: yellow;");
    auto *hl = new QHBoxLayout(fLet);
    lLet = Etichetta({}, "lLet", fLet);
    lLet->setStyleSheet("font-size: 20pt; font-weight: bold;");
    btHideFLet = Bottone("x", "btHideFLet", fLet);
    hl->addWidget(lLet);
    hl->addWidget(btHideFLet);
    fMat = new QFrame(fFronte);
    fMat->setObjectName("fMat");
    fMat->setStyleSheet("background: yellow;");
    auto *hm = new QHBoxLayout(fMat);
    ll2 = Etichetta({}, "ll2", fMat);
    btHideMat = Bottone("x", "btHideMat", fMat);
    hm->addWidget(ll2);
    hm->addWidget(btHideMat);
    lf->addWidget(fLet, 0, 2, Qt::AlignTop | Qt::AlignRight);
    lf->addWidget(fMat, 1, 2, Qt::AlignTop | Qt::AlignRight);
    fRetro = new QFrame(w);
    fRetro->setObjectName("fRetro");
    auto *lr = new QVBoxLayout(fRetro);
    img2 = new ImmagineAdattata(fRetro);
    img2->setObjectName("img2");
    img2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lr->addWidget(img2);
    l->addWidget(fFronte, 1);
    l->addWidget(fRetro, 1);
    return w;
}

void frm_InsertLetturaDaCartScansionate::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_InsertLetturaDaCartScansionate::TimerApertura_Timer);
    connect(btCerca, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::CERCA);
    connect(tCodiceUtente, &QLineEdit::returnPressed, this, &frm_InsertLetturaDaCartScansionate::CERCA);
    connect(btPrec, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::btPrec_Click);
    connect(btSucc, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::btSucc_Click);
    connect(btSalva, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::btSalva_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::btCalendarioOut_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_InsertLetturaDaCartScansionate::Command1_Click);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::accept);
    // Hidden until the next card: MostraUtente shows them again.
    connect(btHideFLet, &QPushButton::clicked, fLet, &QWidget::hide);
    connect(btHideMat, &QPushButton::clicked, fMat, &QWidget::hide);
    // The value typed, spaced, over the card.
    connect(tLettura, &QLineEdit::textEdited, this, [this](const QString &t) {
        // textEdited is emitted for typing but not for setText, so a reading filled in by
        // mostraLettura does not appear in the band. Typing 123 shows "1 2 3 ".
        QString spaziato;
        for (const QChar c : t)
            spaziato += QString(c) + ' ';
        lLet->setText(spaziato);
    });
}

// The session is copied but the list is used through the pointer, so it must outlive this window
// and its rows disappear from the opener as cards are saved. Nothing is loaded here beyond the
// last date used; the card itself comes with the timer.
void frm_InsertLetturaDaCartScansionate::Imposta(const cartoline::Sessione &sessione,
                                                 QList<cartoline::RigaScansione> *righe, const QStringList &comuni,
                                                 std::function<void(int)> elencoCambiato)
{
    sessione_ = sessione;
    righe_ = righe;
    comuni_ = comuni;
    elencoCambiato_ = std::move(elencoCambiato);
    main_prg::CentraForm(this);
    lData->setText(cartoline::UltimaDataCartolina);
    TimerApertura->start();
}

void frm_InsertLetturaDaCartScansionate::TimerApertura_Timer()
{
    TimerApertura->stop();
    CARTOLINE_Settimana = cartoline::CodiceSettimana(sessione_.etichetta);
    row = 1;
    CARTOLINE_comune.clear();
    CARTOLINE_CODcomune.clear();
    sessione_.memCodComune.clear();
    // The callback takes a 0-based index while row starts at 1, so the first card is reported as
    // 0.
    if (elencoCambiato_)
        elencoCambiato_(row - 1);
    // Self-readings show the back first.
    auto *l = static_cast<QVBoxLayout *>(fFronte->parentWidget()->layout());
    // Both frames are taken out and added again because addWidget appends: the order of the two
    // calls below decides which side of the card is on top. The cast above relies on creaImmagini
    // giving the parent widget a QVBoxLayout.
    l->removeWidget(fFronte);
    l->removeWidget(fRetro);
    const bool autoletture = sessione_.cosa == u"AUTOLETTURE";
    l->addWidget(autoletture ? fRetro : fFronte, 1);
    l->addWidget(autoletture ? fFronte : fRetro, 1);
    MostraUtente();
    // Runs after MostraUtente so that the cells it wrote already exist. A cell without an item
    // gets an empty text first, so that there is an item to carry the bold font.
    for (int r = 1; r < Griglia->Rows(); ++r) {
        QTableWidgetItem *i = Griglia->item(r - 1, 1);
        if (!i) {
            Griglia->setTextMatrix(r, 1, {});
            i = Griglia->item(r - 1, 1);
        }
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
}

// Shows a step of the work and moves the bar on by one; an empty text ends the sequence and resets
// it. The bar is scaled to 15 steps, and further steps leave it full: step 18 is drawn as 15 of
// 15.
void frm_InsertLetturaDaCartScansionate::stato(const QString &testo)
{
    lStato->setText(testo);
    lStato->repaint();
    if (testo.isEmpty()) {
        idBar = 0;
        Fuzioni::AggiornaAvanzamento(bar, lbar, 0, 1);
    } else {
        ++idBar;
        Fuzioni::AggiornaAvanzamento(bar, lbar, qMin(idBar, 15), 15);
    }
    // Lets the window repaint during long work. Waiting clicks and keys are delivered too, so
    // other slots can run before stato returns.
    QCoreApplication::processEvents();
}

void frm_InsertLetturaDaCartScansionate::sfondo(const QColor &c)
{
    // White captions on the dark background; the card's place keeps dark text on its row colour.
    setStyleSheet(QString("QDialog#frmInsertLetturaDaCartScansionate { background: %1; } QLabel { color: white; } "
                          "QFrame#fFile QLabel, QFrame#fLet QLabel, QFrame#fMat QLabel { color: black; }")
                      .arg(c.name()));
}

// Rows 1 to 5 are the ones mostraLettura and nonRiconosciuta fill. MostraUtente calls this before
// it loads a card, so no value of the previous one is left beside the new pictures.
void frm_InsertLetturaDaCartScansionate::SvuotaDati()
{
    for (int r = 1; r <= 5; ++r)
        Griglia->setTextMatrix(r, 1, {});
    CARTOLINE_comune.clear();
    CARTOLINE_CODcomune.clear();
    tCodiceUtente->clear();
    tLettura->clear();
    ll2->clear();
    lLet->clear();
}

// Entries are matched by their first three characters, and the first match replaces
// CARTOLINE_comune with the full entry. Without a match CARTOLINE_comune keeps the value it had,
// so callers set a fallback before calling.
void frm_InsertLetturaDaCartScansionate::IDENTIFICA_COMUNE_CON_CODICE()
{
    for (const QString &c : comuni_)
        if (c.left(3) == CARTOLINE_CODcomune) {
            CARTOLINE_comune = c;
            return;
        }
}

void frm_InsertLetturaDaCartScansionate::mostraImmagine(ImmagineAdattata *dove, const QString &tif, const QString &jpg,
                                                        bool retro)
{
    // The old picture is dropped first, so a missing or unreadable file never leaves the previous
    // card on show. Visibility is set again on each call, which brings back a label hidden for an
    // earlier card or by a save.
    dove->Mostra({});
    if (tif.isEmpty() || !QFile::exists(tif)) {
        dove->setVisible(false);
        return;
    }
    const QImage vista = cartoline::VistaCartolina(tif, jpg, sessione_.cosa, retro);
    dove->Mostra(vista);
    dove->setVisible(!vista.isNull());
}

// With conCodice the barcode and customer code come from the scanned row; without it, after a
// search by CERCA, the barcode cell is emptied and the code comes from the reading found.
// CARTOLINE_comune is read here, so it must be set before the call.
void frm_InsertLetturaDaCartScansionate::mostraLettura(const cartoline::DatiLettura &d, bool conCodice)
{
    Griglia->setTextMatrix(1, 1, conCodice ? Barcode : QString());
    Griglia->setTextMatrix(2, 1, d.utente);
    Griglia->setTextMatrix(3, 1, d.extra);
    Griglia->setTextMatrix(4, 1, d.matricola);
    Griglia->setTextMatrix(5, 1, CARTOLINE_comune);
    lCodiceUtente->setText(conCodice ? codice_utente : d.codiceUtente);
    ll2->setText(d.matricola);
    tLettura->setText(d.lettura);
    // A reading already on record is selected, so that typing replaces it instead of adding to it.
    if (!tLettura->text().trimmed().isEmpty())
        tLettura->selectAll();
}

// Puts the window in the state where a customer has to be searched: red background, placeholder
// texts, and the code box and button made visible. The flag cleared here makes cartolina() report
// the card as not recognised until CERCA succeeds.
void frm_InsertLetturaDaCartScansionate::nonRiconosciuta()
{
    riconosciuta_ = false;
    sfondo(RossoScuro);
    const char *const valori[] = {"???", "UTENTE NON RICONOSCIUTO", "", "???", "???"};
    for (int r = 0; r < 5; ++r)
        Griglia->setTextMatrix(r + 1, 1, QString::fromLatin1(valori[r]));
    CARTOLINE_comune.clear();
    CARTOLINE_CODcomune = "000";
    tCodiceUtente->clear();
    tCodiceUtente->setVisible(true);
    btCerca->setVisible(true);
}

void frm_InsertLetturaDaCartScansionate::MostraUtente()
{
    ui::busy(true);
    const bool autoletture = sessione_.cosa == u"AUTOLETTURE";
    fMat->setVisible(autoletture);
    fLet->setVisible(autoletture);
    tCodiceUtente->setVisible(false);
    btCerca->setVisible(false);
    lCodiceUtente->clear();
    SvuotaDati();
    stato("Riconoscimento CARTOLINA...");
    // Checked after stato, which handles pending events and so may let another slot change row or
    // the list. Row 0 stands for an emptied list. The busy state has to be ended on this path as
    // well.
    if (!righe_ || row < 1 || row > righe_->size()) {
        ui::busy(false);
        return;
    }
    const cartoline::RigaScansione &r = (*righe_)[row - 1];
    Progressivo = r.lav;
    sequenza = r.sequenza;
    lProgressivo->setText("Progressivo: " + Progressivo);
    lSequenza->setText("Sequenza: " + sequenza);
    lFile->setText("File: " + r.nomefile);
    fFile->setStyleSheet(
        QString("QFrame#fFile { background: %1; }").arg(QColor(r.sfondo.rosso, r.sfondo.verde, r.sfondo.blu).name()));
    codice_utente = r.codice_utente;
    Barcode = r.barcode;
    CARTOLINE_comune = r.impianto;
    // The first three characters of the plant serve as the municipality code. If the list has an
    // entry with that code, the next call replaces the plant text with it; otherwise the plant
    // text stays.
    CARTOLINE_CODcomune = CARTOLINE_comune.left(3);
    IDENTIFICA_COMUNE_CON_CODICE();

    immagini = cartoline::PercorsiCartolina(sessione_.cartella, main_prg::DirPrg, r.nomefile);
    QDir().mkpath(QDir(main_prg::DirPrg).filePath("temp"));
    mostraImmagine(img, immagini.fotoTif, immagini.fotoJpg, false);
    mostraImmagine(img2, immagini.fotoTif2, immagini.fotoJpg2, true);
    sfondo(BluScuro);

    std::optional<cartoline::DatiLettura> d;
    // The reading is looked up just when both the work order and the sequence are known. A row
    // whose barcode was not read leaves d empty and goes the same way as a reading that is not
    // found.
    if (!Progressivo.isEmpty() && !sequenza.isEmpty())
        d = cartoline::LetturaDellaCartolina(Progressivo, sequenza, codice_utente);
    if (d) {
        riconosciuta_ = true;
        mostraLettura(*d, true);
        stato({});
        Griglia->clearSelection();
    } else {
        // No reading for the code (or no code): the operator finds the customer by code.
        nonRiconosciuta();
    }
    ui::busy(false);
}

// Links the card on show to a customer typed by hand. An empty code does nothing, and an unknown
// one shows a message and leaves the card as it was, ready for another try.
void frm_InsertLetturaDaCartScansionate::CERCA()
{
    const QString codice = tCodiceUtente->text().trimmed();
    if (codice.isEmpty())
        return;
    const auto d = cartoline::CercaUtente(sessione_.cosa, codice, sessione_.idLavorazioneCartoline, sessione_.azienda);
    if (!d) {
        main_prg::MostraMessaggio("!", "Utente non trovato",
                                  "Attenzione! Il codice utente digitato non appartiene ad alcun utente in archivio. "
                                  "Accertarsi di averlo digitato correttamente");
        return;
    }
    // The place in the archive is replaced by that of the reading found, so btSalva_Click stores
    // the card against it and not against what the barcode said.
    Progressivo = d->progressivo;
    sequenza = d->sequenza;
    CARTOLINE_comune = d->comune;
    CARTOLINE_CODcomune = d->codComune;
    mostraLettura(*d, false);
    tCodiceUtente->setVisible(false);
    btCerca->setVisible(false);
    riconosciuta_ = true;
    // Runs after the grid is filled, so the grid shows the municipality returned by the search
    // while the member passed to the save takes the matching list entry.
    IDENTIFICA_COMUNE_CON_CODICE();
}

// On the first card row stays at 1 and the same card is loaded again, which discards a value typed
// but not saved.
void frm_InsertLetturaDaCartScansionate::btPrec_Click()
{
    if (row > 1)
        --row;
    MostraUtente();
    if (elencoCambiato_)
        elencoCambiato_(row - 1);
}

// On the last card row does not move and that card is reloaded, again dropping an unsaved value.
void frm_InsertLetturaDaCartScansionate::btSucc_Click()
{
    if (righe_ && row < righe_->size())
        ++row;
    MostraUtente();
    if (elencoCambiato_)
        elencoCambiato_(row - 1);
}

void frm_InsertLetturaDaCartScansionate::keyReleaseEvent(QKeyEvent *e)
{
    // The arrows page the cards only while the window itself has the focus: a key a control of
    // the window let pass (a button's release) leaves the card and the typed value alone.
    const QWidget *fuoco = focusWidget();
    if (fuoco && fuoco != this) {
        QDialog::keyReleaseEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        btPrec_Click();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        btSucc_Click();
        return;
    default:
        QDialog::keyReleaseEvent(e);
    }
}

void frm_InsertLetturaDaCartScansionate::btCalendarioOut_Click()
{
    // The calendar is driven through globals: datainiziale carries the starting date in and
    // DataSelezionata brings the choice out. A choice that is not a date leaves the label as it
    // was.
    calendario::datainiziale = lData->text();
    calendario::Mostra();
    const QString scelta = main_prg::DataSelezionata;
    if (scelta != lData->text() && Fuzioni::IsData(scelta))
        lData->setText(scelta);
    // Kept outside the window, so Imposta can offer the same date at the next opening.
    cartoline::UltimaDataCartolina = lData->text();
}

void frm_InsertLetturaDaCartScansionate::Command1_Click()
{
    if (righe_ && row >= 1 && row <= righe_->size())
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir(sessione_.cartella.trimmed()).filePath((*righe_)[row - 1].nomefile)));
}

cartoline::Cartolina frm_InsertLetturaDaCartScansionate::cartolina() const
{
    cartoline::Cartolina c;
    // Two conditions must agree: the flag set by the lookups, and a customer cell that does not
    // hold the text nonRiconosciuta writes there.
    c.riconosciuta = riconosciuta_ && Griglia->TextMatrix(2, 1) != u"UTENTE NON RICONOSCIUTO";
    c.progressivo = Progressivo;
    c.sequenza = sequenza;
    c.codComune = CARTOLINE_CODcomune;
    c.comune = CARTOLINE_comune;
    c.lettura = tLettura->text();
    c.data = lData->text();
    c.immagini = immagini;
    return c;
}

void frm_InsertLetturaDaCartScansionate::btSalva_Click()
{
    const main_prg::AzioneFinestra azione("Inserimento Cartolina", "La cartolina non è stata salvata");
    idBar = 0;
    lLet->setText(tLettura->text());
    cartoline::AvvisiCaricamento avvisi;
    // These callbacks are invoked while the save is under way and repaint the labels at once,
    // since the event loop does not get control back until the slot ends.
    avvisi.stato = [this](const QString &t) { stato(t); };
    avvisi.avanzamento = [this](const QString &t) {
        lUploadFoto->setText(t);
        lUploadFoto->repaint();
        QCoreApplication::processEvents();
    };
    // The card is copied before the save begins, because the callbacks run pending events that
    // could change the widgets in the meantime.
    const cartoline::Cartolina c = cartolina();
    const cartoline::EsitoCartolina esito = cartoline::SalvaCartolina(sessione_, c, QDate::currentDate(), avvisi);
    ui::busy(false);
    // Fermata leaves the card, the typed value and the date in place for another attempt. Other
    // outcomes go on to the end, where the date is cleared; the list changes just for Salvata.
    if (esito == cartoline::EsitoCartolina::Fermata)
        return;
    if (esito == cartoline::EsitoCartolina::Salvata) {
        img->setVisible(false);
        img2->setVisible(false);
        righe_->removeAt(row - 1);
        // Removing a row moves the next card into the same position, so row normally stays. With
        // three cards and row 3, two are left and row becomes 2; with a single card row becomes 0,
        // the callback receives -1 and the end of the archive is announced.
        if (row > righe_->size())
            --row;
        if (elencoCambiato_)
            elencoCambiato_(row - 1);
        if (row > 0) {
            main_prg::AggiornaDopoIlLavoro("la cartolina successiva", [this] { MostraUtente(); });
        } else {
            SvuotaDati();
            stato({});
            img->Mostra({});
            main_prg::MostraMessaggio("!", "Fine Archivio", "Reggiunta la fine dell'archivio");
        }
    }
    // Stored or not, the next card is dated afresh.
    lData->clear();
    idBar = 0;
    Fuzioni::AggiornaAvanzamento(bar, lbar, 0, 1);
    tLettura->setFocus();
}
