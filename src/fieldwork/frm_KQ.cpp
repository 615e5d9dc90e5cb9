/*
 * Shows the readings of one work order in a grid and, under it, the photo that belongs to the
 * clicked cell. Form_Load fills the combo from the main lists, cMostra_Click reads the chosen work
 * order into the grid, and Griglia_Click turns a cell into a photo request: work order from the
 * combo, sequence from column 1 of the row, photo number from the column. The grid has to be
 * filled first, because a click finds its sequence there.
 */
#include "fieldwork/frm_KQ.h"

#include "fieldwork/Letture_Kq.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using platform::FlexGrid;

frm_KQ::frm_KQ(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_KQ");
    setWindowTitle("Metropolitana Sorbelta");
    aspetto::Colora(this, QColor(64, 64, 64));
    auto *radice = new QVBoxLayout(this);
    auto *titolo = new QLabel("METROPOLITANA SORBELTA", this);
    titolo->setStyleSheet(aspetto::StileTesto("white"));
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titolo->setFont(f);
    radice->addWidget(titolo, 0, Qt::AlignHCenter);
    auto *banda = new QHBoxLayout;
    auto *etichetta = new QLabel("lavorazione:", this);
    etichetta->setStyleSheet(aspetto::StileTesto("white"));
    cLavorazioni = new QComboBox(this);
    cLavorazioni->setObjectName("cLavorazioni");
    cLavorazioni->setFont(aspetto::CarattereFisso());
    cLavorazioni->setMinimumContentsLength(30);
    cMostra = aspetto::Bottone("Mostra", "cMostra", this);
    banda->addWidget(etichetta);
    banda->addWidget(cLavorazioni);
    banda->addWidget(cMostra);
    banda->addStretch();
    radice->addLayout(banda);
    Griglia = new FlexGrid(this);
    Griglia->setObjectName("Griglia");
    radice->addWidget(Griglia, 1);
    WB_0 = new QLabel(this);
    WB_0->setObjectName("WB_0");
    WB_0->setAlignment(Qt::AlignCenter);
    WB_0->setStyleSheet(aspetto::StileTesto("white"));
    WB_0->setVisible(false);
    radice->addWidget(WB_0, 1);
    lAiuto = new QLabel("Doppio click sulla cella della griglia per vedere la foto", this);
    lAiuto->setObjectName("lAiuto");
    lAiuto->setStyleSheet(aspetto::StileTesto("white"));
    lAiuto->setVisible(false);
    radice->addWidget(lAiuto);
    connect(cMostra, &QPushButton::clicked, this, &frm_KQ::cMostra_Click);
    // cellClicked counts data rows from 0, while FlexGrid's own methods count the heading as row
    // 0, hence r + 1: a click on the first reading arrives as row 1. Columns are numbered alike in
    // both.
    connect(Griglia, &QTableWidget::cellClicked, this, [this](int r, int c) { Griglia_Click(r + 1, c); });
    resize(1300, 800);
    Form_Load();
}

void frm_KQ::Form_Load()
{
    cLavorazioni->clear();
    const Fuzioni::ListeMain l = Fuzioni::ListePrincipale();
    if (l.Griglia_Lav)
        cLavorazioni->addItems(campo::VociLavorazioniKq(Fuzioni::RigheLavorazioni(l.Griglia_Lav)));
    // Adding items to an empty combo selects the first one; -1 takes that back, so cMostra_Click
    // does nothing until the operator chooses.
    cLavorazioni->setCurrentIndex(-1);
}

void frm_KQ::cMostra_Click()
{
    if (cLavorazioni->currentIndex() < 0)
        return;
    QList<QStringList> righe;
    QString errore;
    // A failed read returns before the grid is touched, so the rows shown earlier stay.
    if (!campo::LeggiLettureKq(campo::NumeroDaVoceKq(cLavorazioni->currentText()), righe, errore)) {
        main_prg::MostraMessaggio("#", "Errore", "Errore nel leggere i dati della lavorazione [ " + errore + " ]");
        return;
    }
    Griglia->setRows(0);
    Griglia->FormatString(campo::IntestazioniKq().join('|'));
    for (const QStringList &r : righe)
        Griglia->AddItem(r.join('\t'));
    for (int c = 0; c < Griglia->Cols(); ++c)
        Griglia->setColWidth(c, c < 2 ? 800 : 2000);
    lAiuto->setVisible(true);
}

void frm_KQ::Griglia_Click(int riga, int colonna)
{
    const QString progressivo = campo::NumeroDaVoceKq(cLavorazioni->currentText());
    const QString sequenza = riga >= 1 && riga < Griglia->Rows() ? Griglia->TextMatrix(riga, 1) : QString();
    // The heading row, or a click before a work order was shown, has no reading to show.
    if (!Fuzioni::IsIntero(progressivo) || !Fuzioni::IsIntero(sequenza))
        return;
    fotoMostrata = campo::FotoDaColonnaKq(colonna);
    // Both texts have passed IsIntero above, so the conversions to qint64 work on whole numbers.
    const foto::Contenuto c = foto::DaIndirizzo(
        foto::IndirizzoFotoFtp("KQ", qint64(Fuzioni::ValoreNumerico(progressivo)),
                               qint64(Fuzioni::ValoreNumerico(sequenza)), QString::number(fotoMostrata), 0.8));
    QPixmap immagine;
    // An empty answer or bytes that are not an image fall through to the text. The photo keeps its
    // proportions inside the label and 800 by 600 at most: in a label of 1000 by 500, a 1600 by
    // 1200 photo is fitted to 800 by 500 and comes out about 667 by 500.
    if (!c.immagine.isEmpty() && immagine.loadFromData(c.immagine))
        WB_0->setPixmap(immagine.scaled(WB_0->size().boundedTo(QSize(800, 600)), Qt::KeepAspectRatio));
    else
        WB_0->setText(c.testo.isEmpty() ? QStringLiteral("NO FOTO") : c.testo);
    WB_0->setVisible(true);
}
