/*
 * Shows the band readings of one meter point in a grid and, below it, the photos of the chosen
 * row. The first show centres the window and starts a short one-shot timer; its slot writes the
 * headings, fetches the rows, picks one and loads its photos, while later clicks go straight to
 * the photo step. That step reads the ids and photo flags back from hidden grid columns. pdr and
 * Appalto_id must be set before the timer fires, because the query takes them from there.
 */
#include "editor/frm_Scorri_Storico_Triorarie.h"

#include "editor/Fasce_Energia.h"
#include "editor/history/Storico_Fasce.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QTimer>

frm_Scorri_Storico_Triorarie::frm_Scorri_Storico_Triorarie(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Scorri_Storico_Triorarie");
    setWindowTitle("Storico TRIORARIE");
    auto *radice = new QVBoxLayout(this);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString(storico::IntestazioniFasce(false).join('|'));
    const QStringList chiavi{"progressivo", "lavorazione_id", "sequenza", "flag1", "flag2",
                             "flag3",       "flag4",          "flag5",    "flag6", "progressivo"};
    for (int c = 0; c < chiavi.size(); ++c)
        Griglia->setColKey(c, chiavi[c]);
    // These nine columns are hidden, not dropped: Gestione_Foto still reads the sequence and the
    // photo flags from their text.
    for (int c = 0; c < 9; ++c)
        Griglia->setColHidden(c, true);
    for (int c = 9; c < storico::ColonneFasce; ++c)
        Griglia->setColWidth(c, c == 10 ? 1300 : 900);
    radice->addWidget(Griglia, 1);
    // Photos 1, 2, 3 above, 5, 4, 6 below.
    auto *foto = new QGridLayout;
    // Row and column for each photo, indexed by photo number less one: photo 4 is entry 3 and
    // takes the middle of the lower row, photo 5 is entry 4 and takes its left.
    const int posto[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 0}, {1, 2}};
    for (int k = 0; k < 6; ++k) {
        WB[size_t(k)] = new TesseraFoto(this);
        WB[size_t(k)]->setObjectName(QString("WB_%1").arg(k));
        WB[size_t(k)]->setMinimumSize(200, 150);
        WB[size_t(k)]->hide();
        foto->addWidget(WB[size_t(k)], posto[k][0], posto[k][1]);
    }
    radice->addLayout(foto, 1);
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setSingleShot(true);
    Timer_Apertura->setInterval(250);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_Scorri_Storico_Triorarie::Timer_Apertura_Timer);
    connect(Griglia, &QTableWidget::cellClicked, this, [this](int riga, int) {
        // The signal counts data rows from 0 while the grid counts its heading as row 0, so a
        // click on the first reading arrives as 0 and becomes row 1.
        Griglia->setRow(riga + 1);
        Griglia_Click();
    });
    resize(1100, 10680 / 15);
}

void frm_Scorri_Storico_Triorarie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again after a hide keeps its list and position.
    if (!caricato_)
        Form_Load();
}

void frm_Scorri_Storico_Triorarie::Form_Load()
{
    caricato_ = true;
    main_prg::CentraForm(this);
    Timer_Apertura->start();
}

void frm_Scorri_Storico_Triorarie::Timer_Apertura_Timer()
{
    Timer_Apertura->stop();
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(Appalto_id);
    const QString cliente = a ? a->ente_nome.toUpper() : QString();
    const bool drassel = fasce::TracciatoDi(fasce::Chiave(cliente, main_prg::Azienda)) == fasce::Tracciato::Drassel;
    const QStringList intestazioni = storico::IntestazioniFasce(drassel);
    for (int c = 0; c < intestazioni.size(); ++c)
        Griglia->setTextMatrix(0, c, intestazioni[c]);
    resize(width(), (cliente == "JEB_2020" ? 14400 : 10680) / 15);
    Griglia->setRows(1);
    QVector<QStringList> righe;
    // A failed read does not end the slot: after the message, an empty list is caught by the row
    // count check below, before any photo is asked for.
    if (!storico::RigheFasce(pdr, Appalto_id, righe))
        main_prg::MostraMessaggio("#", "Storico triorarie", "Errore nel leggere lo storico delle letture multiorarie");
    for (const QStringList &r : righe)
        Griglia->AddItem(r.join('\t'));
    if (Griglia->Rows() <= 1)
        return;
    // With two or more readings the second one is chosen: three readings make Rows() 4, so row 2.
    // A single reading makes it 2, so row 1.
    Griglia->setRow(Griglia->Rows() > 2 ? 2 : 1);
    Gestione_Foto();
}

void frm_Scorri_Storico_Triorarie::Griglia_Click()
{
    if (Griglia->Row() > 0)
        Gestione_Foto();
}

// Needs a current row below the heading; both callers make sure of it.
void frm_Scorri_Storico_Triorarie::Gestione_Foto()
{
    const int r = Griglia->Row();
    const qint64 progressivo = Griglia->TextMatrix(r, Griglia->ColIndex("progressivo")).toLongLong();
    const qint64 sequenza = Griglia->TextMatrix(r, Griglia->ColIndex("sequenza")).toLongLong();
    // Tiles are hidden first, so a photo the new row lacks does not stay on from the row before.
    for (TesseraFoto *w : WB)
        w->hide();
    for (int k = 1; k <= 6; ++k) {
        if (Griglia->TextMatrix(r, Griglia->ColIndex(QString("flag%1").arg(k))) != "1")
            continue;
        const QString indirizzo = foto::IndirizzoFotoFtp({}, progressivo, sequenza, QString::number(k), 1);
        main_prg::ScriviLog("FOTO FTP -> " + indirizzo);
        WB[size_t(k - 1)]->Mostra(foto::DaIndirizzo(indirizzo));
        WB[size_t(k - 1)]->show();
    }
}
