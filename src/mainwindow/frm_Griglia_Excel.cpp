/*
 * Shows a grid filled from outside and writes it, as it stands at the click, to a spreadsheet, to
 * text, or to a zip passed on for publishing. Istanza shares one viewer, so rows, indicefile and
 * NomeEnte stay from one use to the next until a caller replaces them. The two save buttons go
 * through scegliFile for a path; publishing builds its own path under DirPrg and needs indicefile
 * and NomeEnte set beforehand.
 */
#include "mainwindow/frm_Griglia_Excel.h"

#include "mainwindow/Finestre.h"
#include "platform/Zip.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int MargineInferioreTwips = 700;
// A twip is 1/1440 of an inch, so 15 to the pixel means 96 pixels to the inch. The margin under
// the grid is 700 / 15, which integer division makes 46 pixels.
constexpr int TwipsPerPixel = 15;
} // namespace

frm_Griglia_Excel::frm_Griglia_Excel(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Griglia_Excel");
    setWindowTitle("Griglia");
    griglia_excel = new platform::FlexGrid(this);
    griglia_excel->setObjectName("griglia_excel");
    griglia_excel->setAlternatingRowColors(true);
    auto bottone = [this](const char *nome, const QString &testo, void (frm_Griglia_Excel::*f)()) {
        auto *b = new QPushButton(testo, this);
        b->setObjectName(nome);
        // In a QDialog push buttons are auto-default, and Enter could then start an export or
        // close the window.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, f);
        return b;
    };
    cEsportaExcel = bottone("cEsportaExcel", "Esporta in Excel", &frm_Griglia_Excel::cEsportaExcel_Click);
    cEsportaCsv = bottone("cEsportaCsv", "Esporta in Csv", &frm_Griglia_Excel::cEsportaCsv_Click);
    cpubblicareport = bottone("cpubblicareport", "Pubblica Report", &frm_Griglia_Excel::cpubblicareport_Click);
    cEsci = bottone("cEsci", "Esci", &frm_Griglia_Excel::cEsci_Click);
    // Hidden for every report until the code that fills the grid shows it through the public
    // pointer.
    cpubblicareport->hide();
    auto *h = new QHBoxLayout;
    h->addWidget(cEsportaExcel);
    h->addWidget(cEsportaCsv);
    h->addWidget(cpubblicareport);
    h->addStretch(1);
    h->addWidget(cEsci);
    auto *v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addWidget(griglia_excel, 1);
    v->addSpacing(MargineInferioreTwips / TwipsPerPixel);
    Form_Load();
}

frm_Griglia_Excel *frm_Griglia_Excel::Istanza()
{
    // The pointer turns null if the window is destroyed, and the next call then builds a new one.
    // The viewer has no parent to delete it, and closing it only hides it.
    static QPointer<frm_Griglia_Excel> istanza;
    if (!istanza)
        istanza = new frm_Griglia_Excel;
    return istanza;
}

void frm_Griglia_Excel::Form_Load()
{
    // At the top of the screen, as high as the screen.
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // The width is capped at 1200 and centred: an area 1920 wide leaves (1920 - 1200) / 2 =
        // 360 pixels on the left, while one 1024 wide is filled from its left edge.
        setGeometry(area.x() + (area.width() - std::min(area.width(), 1200)) / 2, area.y(),
                    std::min(area.width(), 1200), area.height());
    }
}

void frm_Griglia_Excel::showEvent(QShowEvent *event)
{
    // The viewer is reused, so its place is set again at each showing, and a window moved or
    // resized earlier returns to the top of its screen.
    Form_Load();
    QDialog::showEvent(event);
}

bool frm_Griglia_Excel::scegliFile(const QString &estensione)
{
    Dialog.DialogTitle = "Conteggi giornalieri Letturista";
    Dialog.DefaultExt = estensione;
    Dialog.Filter = "*" + estensione;
    // Without an output folder configured the dialog starts in the user's home. The callers go on
    // only when this method returns true, and then take the path from Dialog.FileName.
    Dialog.InitDir = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    Dialog.FileName = QDate::currentDate().toString("dd_MM_yyyy") + estensione;
    return Dialog.ShowSave();
}

void frm_Griglia_Excel::cEsportaExcel_Click()
{
    if (!scegliFile(".xlsx"))
        return;
    QString errore;
    if (!griglia_excel->SaveToXlsx(Dialog.FileName, &errore))
        main_prg::MostraMessaggio("#", "Esporta in Excel", "Errore nel salvare il file [ " + errore + " ]");
}

QString frm_Griglia_Excel::TestoCsv() const
{
    QString testo;
    // Counting starts at row 0, so the titles are the first line of the text. With cells A, B, C
    // and B's column hidden, a row becomes "A;C" and CR LF.
    for (int r = 0; r < griglia_excel->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < griglia_excel->Cols(); ++c)
            if (!griglia_excel->ColHidden(c))
                celle << griglia_excel->TextMatrix(r, c);
        testo += celle.join(';') + "\r\n";
    }
    return testo;
}

bool frm_Griglia_Excel::SalvaCsv(const QString &percorso, QString *errore) const
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // save leaves an existing file as it was. The result of write needs no test of its own: a
    // failed write makes commit return false.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    f.write(TestoCsv().toUtf8());
    if (!f.commit()) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    return true;
}

void frm_Griglia_Excel::cEsportaCsv_Click()
{
    if (!scegliFile(".csv"))
        return;
    QString nome = Dialog.FileName;
    nome.replace("..", ".");
    QString errore;
    if (!SalvaCsv(nome, &errore))
        main_prg::MostraMessaggio("#", "Esporta in Csv", "Errore nel salvare il file [ " + errore + " ]");
}

void frm_Griglia_Excel::cEsci_Click() { close(); }

void frm_Griglia_Excel::cpubblicareport_Click()
{
    const QString cartella = QDir(main_prg::DirPrg).filePath("ReportFtp");
    // mkpath also succeeds when the folder already exists, so publishing again works.
    if (!QDir().mkpath(cartella)) {
        main_prg::MostraMessaggio("#", "Pubblica Report", "Impossibile creare la cartella " + cartella);
        return;
    }
    const QString nome = "report_fatturazione_lavorazione_" + main_prg::LavorazioneCorrente + "_ "
                         + QDate::currentDate().toString("dd_MM_yyyy");
    const QString foglio = QDir(cartella).filePath(nome + ".xlsx");
    QString errore;
    // The sheet must be on disk before the archive can take it in. Each failure returns with its
    // message, so the publishing window is called only after the zip has been written.
    if (!griglia_excel->SaveToXlsx(foglio, &errore)) {
        main_prg::MostraMessaggio("#", "Pubblica Report", "Errore nel salvare il report [ " + errore + " ]");
        return;
    }
    platform::ZipWriter zip(QDir(cartella).filePath(nome + ".zip"));
    if (!zip.addFile(foglio) || !zip.write()) {
        main_prg::MostraMessaggio("#", "Pubblica Report", "Errore nel comprimere il report [ " + zip.errorString() + " ]");
        return;
    }
    finestre::Invoca("frm_OUT", "PUBBLICA_FILE_OUT_SUL_WEB", {zip.archivePath(), indicefile, NomeEnte});
}
