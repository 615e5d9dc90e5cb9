/*
 * Lists the revisit attempts of a work order and shows up to three photos for the clicked row. The
 * constructor only builds and connects the widgets; a one-shot timer then fills the combos.
 * cMostra_Click loads the grid and gives its columns the keys by which MostraFoto later finds the
 * work order, the sequence and the state. Each photo place is a stack of two pages, the "NO FOTO"
 * frame and the picture label, and the code switches pages instead of hiding widgets. Changing the
 * orientation stores the choice, swaps the two buttons and draws the current row's photos again.
 */
#include "fieldwork/frm_Legge117.h"

#include "fieldwork/revisits/Ripassi_Legge117.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/foto/Foto_Orientamento.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

using platform::FlexGrid;

frm_Legge117::frm_Legge117(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Legge117");
    setWindowTitle("RIPASSI (Legge 117)");
    aspetto::Colora(this, QColor(64, 64, 64));
    auto *radice = new QVBoxLayout(this);
    radice->addWidget(creaTitolo());
    radice->addWidget(creaFiltri());
    Griglia = new FlexGrid(this);
    Griglia->setObjectName("Griglia");
    radice->addWidget(Griglia, 1);
    radice->addWidget(creaFoto());
    // The combos are filled 200 ms after construction, so the window can appear before the lists
    // are read. Code that uses the combos straight after the constructor finds them empty unless
    // it calls TimerApertura_Timer itself.
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    // Every widget named in collega must exist by now, the timer included, and the timer starts
    // only after its signal is connected.
    collega();
    resize(1400, 840);
    TimerApertura->start();
}

QWidget *frm_Legge117::creaTitolo()
{
    auto *riga = new QWidget(this);
    auto *l = new QHBoxLayout(riga);
    Label15_0 = new QLabel("RIPASSI (Legge 117)", riga);
    Label15_0->setObjectName("Label15_0");
    Label15_0->setStyleSheet(aspetto::StileTesto("white"));
    QFont f = Label15_0->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label15_0->setFont(f);
    btEsci = aspetto::Bottone("x", "btEsci", riga);
    l->addStretch();
    l->addWidget(Label15_0);
    l->addStretch();
    l->addWidget(btEsci);
    return riga;
}

QWidget *frm_Legge117::creaFiltri()
{
    auto *riga = new QWidget(this);
    auto *l = new QHBoxLayout(riga);
    auto etichetta = [&](const QString &testo) {
        auto *e = new QLabel(testo, riga);
        e->setStyleSheet(aspetto::StileTesto("white"));
        l->addWidget(e);
    };
    etichetta("lavorazione:");
    cLavorazioni = new QComboBox(riga);
    cLavorazioni->setObjectName("cLavorazioni");
    cLavorazioni->setFont(aspetto::CarattereFisso());
    cLavorazioni->setMinimumContentsLength(30);
    l->addWidget(cLavorazioni);
    cMostra = aspetto::Bottone("Mostra", "cMostra", riga);
    l->addWidget(cMostra);
    etichetta("mese:");
    cMese = new QComboBox(riga);
    cMese->setObjectName("cMese");
    cMese->addItems({"Gennaio", "Febbraio", "Marzo", "Aprila", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre",
                     "Ottobre", "Novembre", "Dicembre"});
    cMese->setCurrentIndex(-1);
    l->addWidget(cMese);
    etichetta("anno:");
    cAnno = new QComboBox(riga);
    cAnno->setObjectName("cAnno");
    // Editable, so that any year can be typed and cMese_Click can write one with setEditText even
    // when it is not in the list.
    cAnno->setEditable(true);
    l->addWidget(cAnno);
    btXls = aspetto::Bottone("XLS", "btXls", riga);
    l->addWidget(btXls);
    btFotoOrr = aspetto::Bottone("Orizzontali", "btFotoOrr", riga);
    btFotoOrr->setToolTip("Ricerche");
    btFotoVer = aspetto::Bottone("Verticali", "btFotoVer", riga);
    btFotoVer->setToolTip("Ricerche");
    l->addWidget(btFotoOrr);
    l->addWidget(btFotoVer);
    l->addStretch();
    return riga;
}

QWidget *frm_Legge117::creaFoto()
{
    auto *riga = new QWidget(this);
    auto *l = new QHBoxLayout(riga);
    for (int i = 0; i < 3; ++i) {
        auto *posto = new QWidget(riga);
        pile_[i] = new QStackedLayout(posto);
        auto *nessuna = new QLabel("NO FOTO", posto);
        nessuna->setAlignment(Qt::AlignCenter);
        nessuna->setFrameShape(QFrame::Box);
        nessuna->setStyleSheet(aspetto::StileTesto("white"));
        WB[i] = new QLabel(posto);
        WB[i]->setObjectName(QString("WB_%1").arg(i));
        WB[i]->setAlignment(Qt::AlignCenter);
        WB[i]->setStyleSheet(aspetto::StileTesto("white"));
        // The order of these two calls fixes the page numbers: 0 is the "NO FOTO" frame, 1 the
        // picture. PannelloVisibile and mostraPannello rely on them.
        pile_[i]->addWidget(nessuna);
        pile_[i]->addWidget(WB[i]);
        // The minimum size keeps the row of photos from shrinking when the grid above asks for
        // space.
        posto->setMinimumSize(300, 230);
        l->addWidget(posto);
    }
    return riga;
}

void frm_Legge117::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_Legge117::TimerApertura_Timer);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(cMostra, &QPushButton::clicked, this, &frm_Legge117::cMostra_Click);
    // activated is sent only for a choice made by the operator, so setting the index to -1 in code
    // does not bring a year along.
    connect(cMese, &QComboBox::activated, this, &frm_Legge117::cMese_Click);
    connect(btXls, &QPushButton::clicked, this, &frm_Legge117::btXls_Click);
    connect(btFotoOrr, &QPushButton::clicked, this, &frm_Legge117::btFotoOrr_Click);
    connect(btFotoVer, &QPushButton::clicked, this, &frm_Legge117::btFotoVer_Click);
    // The signal's row starts at 0 without the heading; MostraFoto expects 1 for the first
    // attempt.
    connect(Griglia, &QTableWidget::cellClicked, this, [this](int r, int) { MostraFoto(r + 1); });
}

void frm_Legge117::TimerApertura_Timer()
{
    // Matters when the method is called directly before the 200 ms have passed: the pending tick
    // is cancelled and the combos are not filled, and their choices lost, a second time.
    TimerApertura->stop();
    aggiornaBottoniOrientamento();
    for (int i = 0; i < 3; ++i) {
        WB[i]->clear();
        mostraPannello(i, false);
    }
    AggiornaComboAnni();
    RiempiComboLavorazioni();
}

void frm_Legge117::AggiornaComboAnni()
{
    cAnno->clear();
    cAnno->addItems(campo::AnniLegge117(QDate::currentDate()));
    cAnno->setCurrentIndex(-1);
}

void frm_Legge117::RiempiComboLavorazioni()
{
    cLavorazioni->clear();
    const Fuzioni::ListeMain l = Fuzioni::ListePrincipale();
    // Without a main grid the combo stays empty, and cMostra_Click then returns at once because
    // nothing can be selected.
    if (l.Griglia_Lav)
        cLavorazioni->addItems(campo::VociLavorazioniLegge117(Fuzioni::RigheLavorazioni(l.Griglia_Lav)));
    cLavorazioni->setCurrentIndex(-1);
}

void frm_Legge117::cMese_Click()
{
    // Month and year narrow nothing; a month still brings a year along.
    if (cMese->currentIndex() >= 0 && cAnno->currentText().isEmpty())
        cAnno->setEditText(QString::number(QDate::currentDate().year()));
}

void frm_Legge117::cMostra_Click()
{
    if (cLavorazioni->currentIndex() < 0)
        return;
    QList<QStringList> righe;
    QString errore;
    // The work order's number is taken from the first six characters of the entry, without
    // padding: an entry starting with "512   " gives "512". A change to the layout of the entries
    // has to keep the number there.
    if (!campo::LeggiTentativiLegge117(cLavorazioni->currentText().left(6).trimmed(), righe, errore)) {
        main_prg::MostraMessaggio("#", "Errore", "Errore nel leggere i ripassi [ " + errore + " ]");
        return;
    }
    const QStringList &intestazioni = campo::IntestazioniLegge117();
    // Rows go first and the heading is built afresh, so a second work order replaces the first
    // instead of being appended to it. A failed read has already returned and leaves the old rows.
    Griglia->setRows(0);
    Griglia->FormatString("^" + intestazioni.join("|^"));
    // The headings double as column keys; MostraFoto looks up "lav", "seq" and "stato" through
    // them, so renaming one of these headings breaks the photos.
    for (int c = 0; c < intestazioni.size(); ++c)
        Griglia->setColKey(c, intestazioni[c]);
    for (const QStringList &r : righe) {
        Griglia->AddItem(r.join('\t'));
        // Rows() counts the heading, item() does not: after the first AddItem Rows() is 2, riga is
        // 1 and the cells are in item row 0. item() gives null for a cell that was never set,
        // hence the test.
        const int riga = Griglia->Rows() - 1;
        for (int c = 0; c < intestazioni.size(); ++c)
            if (QTableWidgetItem *it = Griglia->item(riga - 1, c))
                it->setTextAlignment(Qt::AlignCenter);
    }
}

bool frm_Legge117::PannelloVisibile(int i) const
{
    return pile_[i]->currentIndex() == 1;
}

void frm_Legge117::mostraPannello(int i, bool visibile)
{
    pile_[i]->setCurrentIndex(visibile ? 1 : 0);
}

// Takes a FlexGrid row, 1 being the first attempt. All places go back to "NO FOTO" before any
// check, so a heading row, a row out of range or a row without numbers never leaves the previous
// row's photos on view.
void frm_Legge117::MostraFoto(int riga)
{
    for (int i = 0; i < 3; ++i)
        mostraPannello(i, false);
    if (riga < 1 || riga >= Griglia->Rows())
        return;
    const QString lav = Griglia->TextMatrix(riga, Griglia->ColIndex("lav"));
    const QString seq = Griglia->TextMatrix(riga, Griglia->ColIndex("seq"));
    if (!Fuzioni::IsIntero(lav) || !Fuzioni::IsIntero(seq))
        return;
    // The row's state decides which of the three photos are asked for. With {true, false, true},
    // photos 1 and 3 are requested for places 0 and 2, and the middle one keeps its frame.
    const std::array<bool, 3> tenuti = campo::PannelliLegge117(Griglia->TextMatrix(riga, Griglia->ColIndex("stato")));
    for (int i = 0; i < 3; ++i) {
        if (!tenuti[i])
            continue;
        const foto::Contenuto c = foto::DaIndirizzo(
            foto::IndirizzoFotoFtp("RIPASSI", qint64(Fuzioni::ValoreNumerico(lav)),
                                   qint64(Fuzioni::ValoreNumerico(seq)), QString::number(i + 1), 0.8));
        QPixmap immagine;
        if (!c.immagine.isEmpty() && immagine.loadFromData(c.immagine))
            WB[i]->setPixmap(immagine.scaled(QSize(400, 300), Qt::KeepAspectRatio));
        else
            WB[i]->setText(c.testo);
        mostraPannello(i, true);
    }
}

// Just one button is visible, the one that leads to the other orientation: with "0" or nothing
// stored it is btFotoOrr, which stores "1"; with "1" it is btFotoVer, which stores "0".
void frm_Legge117::aggiornaBottoniOrientamento()
{
    const bool orizzontali = main_prg::orientamento_foto.trimmed() == u"0" || main_prg::orientamento_foto.isEmpty();
    btFotoOrr->setVisible(orizzontali);
    btFotoVer->setVisible(!orizzontali);
}

void frm_Legge117::ripetiFoto()
{
    // Without a current data row there is nothing to draw again.
    const int riga = Griglia->Row();
    if (riga >= 1)
        MostraFoto(riga);
}

void frm_Legge117::btFotoOrr_Click()
{
    impostaOrientamento("1");
}

void frm_Legge117::btFotoVer_Click()
{
    impostaOrientamento("0");
}

void frm_Legge117::impostaOrientamento(const QString &valore)
{
    const main_prg::AzioneFinestra azione("Orientamento foto", "L'orientamento delle foto non è stato cambiato.");
    // The photos turn only once the choice is stored: a failed write leaves them as they are.
    if (!foto::ImpostaOrientamento(valore))
        return;
    aggiornaBottoniOrientamento();
    ripetiFoto();
}

void frm_Legge117::btXls_Click()
{
    const main_prg::AzioneFinestra azione("Salvataggio Ripassi", "Il file non è stato salvato.");
    // The dialog starts in the output folder when one is set, otherwise in the home folder.
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile("Salvataggio Ripassi", cartella + "/Ripassi.xlsx", "*.xlsx");
    // A cancelled dialog writes nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QString errore;
    if (!Griglia->SaveToXlsx(a.text, &errore))
        main_prg::MostraMessaggio("#", "Salvataggio Ripassi", "Errore nel salvare la lista [ " + errore + " ]");
}
