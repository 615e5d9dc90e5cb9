/*
 * Shows a report's grid and turns it into files: a spreadsheet, a semicolon-separated text, or a
 * zipped spreadsheet handed on for publication. The caller fills the grid and the public fields
 * first; the export methods then read the grid as it stands. The two plain exports share
 * chiediFile for the file name and answer with true or false, while the publication builds its own
 * path and returns that of the archive.
 */
#include "shared/frm_Griglia_Excel.h"

#include "platform/Paths.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/gui/Aspetto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

frm_Griglia_Excel::frm_Griglia_Excel(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Griglia_Excel");
    // A report names the viewer after itself; this is for one that does not.
    setWindowTitle("Visualizzazione griglia");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    griglia_excel = new platform::FlexGrid(this);
    griglia_excel->setObjectName("griglia_excel");
    layout->addWidget(griglia_excel, 1);

    auto *bottoni = new QHBoxLayout;
    btEsportaExcel = aspetto::Bottone("Esporta in Excel", "btEsportaExcel", this);
    btEsportaCsv = aspetto::Bottone("Esporta in Csv", "btEsportaCsv", this);
    cpubblicareport = aspetto::Bottone("Pubblica Report", "cpubblicareport", this);
    cpubblicareport->hide();
    btEsci = aspetto::Bottone("Esci", "btEsci", this);
    for (QPushButton *b : {btEsportaExcel, btEsportaCsv, cpubblicareport, btEsci}) {
        b->setMinimumWidth(130);
        // Otherwise Enter, pressed while reading the grid, could set off one of the buttons
        // through the dialog's default-button handling.
        b->setAutoDefault(false);
    }
    bottoni->addWidget(btEsportaExcel);
    bottoni->addWidget(btEsportaCsv);
    bottoni->addWidget(cpubblicareport);
    bottoni->addStretch();
    bottoni->addWidget(btEsci);
    layout->addLayout(bottoni);

    connect(btEsportaExcel, &QPushButton::clicked, this, &frm_Griglia_Excel::btEsportaExcel_Click);
    connect(btEsportaCsv, &QPushButton::clicked, this, &frm_Griglia_Excel::btEsportaCsv_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Griglia_Excel::btEsci_Click);
    connect(cpubblicareport, &QPushButton::clicked, this, &frm_Griglia_Excel::cpubblicareport_Click);
}

// At the top of the screen, as tall as the screen leaves once the window manager's title bar and
// borders are there: the row of buttons stays on screen.
void frm_Griglia_Excel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // The frame may not be measured yet when the window is first shown, and its size would
        // then come out as zero; 16 and 40 are the least that is set aside. On a free area of 1920
        // by 1040 with a window 640 wide, this gives a width of 1000, a height of 1000 and a left
        // edge at 452. A window already wider than 1000 keeps its width as long as the screen
        // allows it.
        const QSize cornice(std::max(frameGeometry().width() - width(), 16),
                            std::max(frameGeometry().height() - height(), 40));
        const int larghezza = std::min(area.width() - cornice.width(), std::max(width(), 1000));
        resize(larghezza, area.height() - cornice.height());
        move(area.x() + (area.width() - larghezza - cornice.width()) / 2, area.y());
    }
}

// Returns an empty string when the user cancels, which both exports take as the sign to stop.
QString frm_Griglia_Excel::chiediFile(const QString &estensione) const
{
    const QString nome = QDate::currentDate().toString("dd_MM_yyyy") + estensione;
    const ui::Answer a = ui::saveFile(windowTitle(), QDir::home().filePath(nome), "*" + estensione);
    return a.accepted ? a.text : QString();
}

bool frm_Griglia_Excel::btEsportaExcel_Click()
{
    const main_prg::AzioneFinestra azione("Errore esportazione", "Il file non è stato salvato.");
    // The grid writes the spreadsheet format of today's office programs.
    const QString file = chiediFile(".xlsx");
    // A cancelled dialog ends without a message; only a save that was tried and failed is
    // reported.
    if (file.isEmpty())
        return false;
    QString errore;
    if (griglia_excel->SaveToXlsx(file, &errore))
        return true;
    main_prg::MostraMessaggio("#", "Errore esportazione",
                              "Impossibile salvare il file [ " + file + " ] [ " + errore + " ]");
    return false;
}

QString frm_Griglia_Excel::TestoCsv() const
{
    QString testo;
    for (int r = 0; r < griglia_excel->Rows(); ++r) {
        QStringList celle;
        // Hidden columns are left out, separator included: cells A, B, C with B hidden give "A;C".
        // Each row ends with a line break, the last one too.
        for (int c = 0; c < griglia_excel->Cols(); ++c)
            if (!griglia_excel->ColHidden(c))
                celle << griglia_excel->TextMatrix(r, c);
        testo += celle.join(';') + "\r\n";
    }
    return testo;
}

bool frm_Griglia_Excel::btEsportaCsv_Click()
{
    const main_prg::AzioneFinestra azione("Errore esportazione", "Il file non è stato salvato.");
    QString file = chiediFile(".csv");
    if (file.isEmpty())
        return false;
    // A doubled extension dot in the chosen name ("conteggi..csv") becomes one; folders stay as chosen.
    const QFileInfo scelto(file);
    // Repeated because one pass may leave a pair behind: "conti...csv" first becomes "conti..csv"
    // and only then "conti.csv".
    QString nome = scelto.fileName();
    while (nome.contains(".."))
        nome.replace("..", ".");
    file = scelto.dir().filePath(nome);
    // With the byte order mark the spreadsheet programs read the accents right.
    QString errore;
    if (platform::paths::writeWholeFile(file, "\xEF\xBB\xBF" + TestoCsv().toUtf8(), "SalvaCsv", &errore))
        return true;
    main_prg::MostraMessaggio("#", "Errore esportazione",
                              "Impossibile salvare il file [ " + file + " ] [ " + errore + " ]");
    return false;
}

QString frm_Griglia_Excel::cpubblicareport_Click()
{
    const main_prg::AzioneFinestra azione("Pubblica Report", "Il report non è stato pubblicato.");
    // Without a program folder the report goes under the data folder instead.
    const QString base = main_prg::DirPrg.isEmpty() ? platform::paths::dataDir() : main_prg::DirPrg;
    const QString cartella = QDir(base).filePath("ReportFtp");
    // mkpath also succeeds when the folder is already there, so later publications pass this step.
    if (!QDir().mkpath(cartella)) {
        main_prg::MostraMessaggio("#", "Pubblica Report", "Impossibile creare la cartella [ " + cartella + " ]");
        return {};
    }
    // Work order and day make up the name, so publishing the same order again on one day writes to
    // the same two files.
    const QString nome = "report_fatturazione_lavorazione_" + main_prg::LavorazioneCorrente + "_ " +
                         QDate::currentDate().toString("dd_MM_yyyy");
    const QString foglio = QDir(cartella).filePath(nome + ".xlsx");
    const QString archivio = QDir(cartella).filePath(nome + ".zip");
    QString errore;
    if (!griglia_excel->SaveToXlsx(foglio, &errore)) {
        main_prg::MostraMessaggio("#", "Pubblica Report",
                                  "Impossibile salvare il file [ " + foglio + " ] [ " + errore + " ]");
        return {};
    }
    // Clears away the archive of an earlier publication with the same name before CreaZip runs.
    // The result is not checked, because usually there is nothing to remove.
    QFile::remove(archivio);
    if (!Fuzioni::CreaZip(foglio, archivio)) {
        main_prg::MostraMessaggio("#", "Pubblica Report", "Impossibile creare l'archivio [ " + archivio + " ]");
        return {};
    }
    // The publication belongs to the export window: one entry, the archive under its own name.
    std::unique_ptr<QObject> esportazione(ui::makeWindow("frm_OUT"));
    // Never shown: its opening list, due while the upload turns the event loop, is not read.
    if (esportazione)
        for (QTimer *t : esportazione->findChildren<QTimer *>("TimerApertura"))
            t->stop();
    if (!esportazione ||
        !esportazione->setProperty("ListaFileOutVersoFtp", archivio + "@" + QFileInfo(archivio).fileName() + "|") ||
        !QMetaObject::invokeMethod(esportazione.get(), "PUBBLICA_FILE_OUT_SUL_WEB", Qt::DirectConnection,
                                   Q_ARG(QString, indicefile), Q_ARG(QString, NomeEnte.toUpper())))
        main_prg::ScriviLog("Pubblicazione del report " + archivio + " non disponibile in questa versione");
    // The path means that the archive was written; it is returned even if the publication could
    // not be called.
    return archivio;
}
