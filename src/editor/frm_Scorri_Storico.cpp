/*
 * Shows one past reading at a time, with its details and up to three photos, and steps through the
 * lines of the editor's history grid. Showing the window places it and starts a timer, whose end
 * runs Refresh_Schermata; the step buttons move Indice_Storico and run the same refresh. The
 * history grid is borrowed from the editor, and its current row is moved along with the index. The
 * opener must set Indice_Storico to a line between 1 and the last before the window is shown.
 */
#include "editor/frm_Scorri_Storico.h"

#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>

// The grid and the editor are kept as plain pointers and not owned, so both must outlive the
// window. storico_ is the editor's grid; griglia_quick is this window's own, for the details of
// one reading.
frm_Scorri_Storico::frm_Scorri_Storico(platform::FlexGrid *storico, const QString &progressivoEditor, QWidget *editor)
    : QDialog(editor), storico_(storico), progressivoEditor_(progressivoEditor), editor_(editor)
{
    setObjectName("frm_Scorri_Storico");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("QDialog { background-color: rgb(32, 32, 32); } QPushButton { min-height: 24px; }");
    // Twips turned into pixels: 857 by 386.
    resize(12855 / 15, 5790 / 15);
    auto *radice = new QHBoxLayout(this);
    auto *sinistra = new QVBoxLayout;
    griglia_quick = new platform::FlexGrid(this);
    griglia_quick->setObjectName("griglia_quick");
    griglia_quick->setRows(1);
    griglia_quick->setCols(4);
    griglia_quick->horizontalHeader()->hide();
    const int larghezze[] = {1305, 2100, 1455, 2100};
    for (int c = 0; c < 4; ++c)
        griglia_quick->setColWidth(c, larghezze[c]);
    sinistra->addWidget(griglia_quick, 1);
    auto *comandi = new QHBoxLayout;
    btPrec = new QPushButton("<", this);
    btPrec->setObjectName("btPrec");
    btSucc = new QPushButton(">", this);
    btSucc->setObjectName("btSucc");
    comandi->addWidget(btPrec);
    comandi->addWidget(btSucc);
    for (int k = 0; k < 3; ++k) {
        btFoto[size_t(k)] = new QPushButton(QString::number(k + 1), this);
        btFoto[size_t(k)]->setObjectName(QString("btFoto_%1").arg(k));
        btFoto[size_t(k)]->setEnabled(false);
        comandi->addWidget(btFoto[size_t(k)]);
        // k is captured by value, because the loop variable is gone by the time the button is
        // pressed.
        connect(btFoto[size_t(k)], &QPushButton::clicked, this, [this, k] { btFoto_Click(k); });
    }
    btChiudi = new QPushButton("Chiudi", this);
    btChiudi->setObjectName("btChiudi");
    comandi->addWidget(btChiudi);
    sinistra->addLayout(comandi);
    radice->addLayout(sinistra, 3);
    auto *destra = new QWidget(this);
    pila_ = new QStackedLayout(destra);
    for (int k = 0; k < 3; ++k) {
        WB[size_t(k)] = new TesseraFoto(destra);
        WB[size_t(k)]->setObjectName(QString("WB_%1").arg(k));
        // The tiles enter the stack in order, so photo k is page k; mostraFoto and btFoto_Click
        // count on it.
        pila_->addWidget(WB[size_t(k)]);
    }
    // The photo side takes no room until a photo has been shown.
    destra->hide();
    radice->addWidget(destra, 2);
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setSingleShot(true);
    Timer_Apertura->setInterval(250);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_Scorri_Storico::Refresh_Schermata);
    connect(btPrec, &QPushButton::clicked, this, &frm_Scorri_Storico::btPrec_Click);
    connect(btSucc, &QPushButton::clicked, this, &frm_Scorri_Storico::btSucc_Click);
    connect(btChiudi, &QPushButton::clicked, this, &frm_Scorri_Storico::btChiudi_Click);
}

void frm_Scorri_Storico::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Load();
}

void frm_Scorri_Storico::Form_Load()
{
    if (editor_) {
        const QRect e = editor_->geometry();
        // Lines up the two bottom right corners: with an editor at left 100 and 1200 wide, a
        // window of 857 starts at 443.
        move(e.left() + e.width() - width(), e.top() + e.height() - height());
    }
    Timer_Apertura->start();
}

// Reads the line at Indice_Storico and redraws everything from it. CursoreAttesa(false) opens the
// work and CursoreAttesa(true) closes it on both ways out, so a new early return needs that call
// too.
void frm_Scorri_Storico::Refresh_Schermata()
{
    Fuzioni::CursoreAttesa(false);
    Vigile_Storico_Zux3 = false;
    const int colonna = storico_->ColIndex("progressivo");
    // This uses the grid's current row while the read below uses Indice_Storico; the two agree
    // because the opener and the step buttons set both. The result tells LeggiLetturaStorica how
    // to look for the reading, so it must come first.
    Vigile_Storico_Zux3 = storico::VigileStoricoZux3(storico_->TextMatrix(storico_->Row(), colonna),
                                                     storico_->TextMatrix(1, colonna), progressivoEditor_);
    storico::LetturaStorica l;
    QString errore;
    const bool ok =
        storico::LeggiLetturaStorica(storico_->TextMatrix(Indice_Storico, 0), storico_->TextMatrix(Indice_Storico, 1),
                                     Vigile_Storico_Zux3, l, &errore);
    griglia_quick->setRows(1);
    griglia_quick->horizontalHeader()->hide();
    for (const QStringList &r : l.righe)
        griglia_quick->AddItem(r.join('\t'));
    if (!ok) {
        // The cursor is restored before the message, which waits for the user.
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore nel visualizzare una lettura storica in Edita Lettura [ " + errore + " ]");
        return;
    }
    if (l.trovata)
        for (int k = 0; k < 3; ++k) {
            // Each photo shown comes to the front, so the last one stays in view: with photos 1
            // and 3 present, 3 is on top at the end.
            if (l.foto[size_t(k)])
                mostraFoto(l, k);
            btFoto[size_t(k)]->setEnabled(l.foto[size_t(k)]);
        }
    btSucc->setEnabled(Indice_Storico != storico_->Rows() - 1);
    btPrec->setEnabled(Indice_Storico != 1);
    Fuzioni::CursoreAttesa(true);
}

void frm_Scorri_Storico::mostraFoto(const storico::LetturaStorica &l, int k)
{
    const QString numero = QString::number(k + 1);
    foto::Contenuto c;
    // Photos kept locally or outside the table are fetched by address: with an API token through
    // the web service, by the reading's id, otherwise by FTP, from the job's progressive number
    // and the sequence.
    if (main_prg::Foto_in_Locale || !main_prg::Foto_su_Blob) {
        if (!main_prg::TokenApi.isEmpty())
            c = foto::DaIndirizzo(foto::IndirizzoFotoLetturaWeb(l.id.toLongLong(), numero, 1),
                                  {"Authorization: " + main_prg::TokenApi});
        else
            c = foto::DaIndirizzo(
                foto::IndirizzoFotoFtp({}, l.progressivo.toLongLong(), l.sequenza.toLongLong(), numero, 1));
    } else {
        // Otherwise the photo comes from the table, found by the job's id and the sequence. Photos
        // are numbered from 1, hence k + 1.
        c = foto::DaTabella(l.lavorazione_id.toLongLong(), l.sequenza.toLongLong(), k + 1);
    }
    // A photo that can't be shown changes neither the visible page nor whether the photo side is
    // open.
    if (WB[size_t(k)]->Mostra(c)) {
        pila_->parentWidget()->show();
        pila_->setCurrentIndex(k);
    }
}

void frm_Scorri_Storico::btPrec_Click()
{
    if (Indice_Storico <= 1)
        return;
    --Indice_Storico;
    // Moved before the refresh, which reads the grid's current row; the editor's grid follows the
    // step as well.
    storico_->setRow(Indice_Storico);
    Refresh_Schermata();
}

void frm_Scorri_Storico::btSucc_Click()
{
    // The last line is Rows() - 1, as the heading counts as a row.
    if (Indice_Storico >= storico_->Rows() - 1)
        return;
    ++Indice_Storico;
    storico_->setRow(Indice_Storico);
    Refresh_Schermata();
}

// Loads nothing: the refresh has already filled the tiles, and this only brings one to the front.
void frm_Scorri_Storico::btFoto_Click(int indice)
{
    pila_->parentWidget()->show();
    pila_->setCurrentIndex(indice);
}

void frm_Scorri_Storico::btChiudi_Click()
{
    accept();
}
