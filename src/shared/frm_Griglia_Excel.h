#pragma once
// The grid viewer: a report's rows in a grid that the user can read, save as a spreadsheet or as
// text with ";" between the cells, and close. The caller fills `griglia_excel`, names the viewer
// after its report (the title of the window and of its save dialog) and shows it modally.

#include <QDialog>

class QPushButton;
namespace platform {
class FlexGrid;
}

class frm_Griglia_Excel : public QDialog {
    Q_OBJECT
public:
    explicit frm_Griglia_Excel(QWidget *parent = nullptr);

    platform::FlexGrid *griglia_excel = nullptr;
    QPushButton *btEsportaExcel = nullptr;
    QPushButton *btEsportaCsv = nullptr;
    QPushButton *btEsci = nullptr;
    QPushButton *cpubblicareport = nullptr; // hidden unless a report shows it

    // Set by the report that shows the viewer and handed on by the publication: the imported file's
    // id and the client's name.
    QString indicefile;
    QString NomeEnte;

    // Ask for a file (proposed name: today's date) and save the grid; false when cancelled or failed.
    bool btEsportaExcel_Click();
    bool btEsportaCsv_Click();
    void btEsci_Click() { accept(); }
    // Saves the grid as the work order's invoicing report under the data folder's "ReportFtp",
    // zips it beside and hands the archive to the export's web publication. The archive's path, or
    // empty when a step failed (after the message).
    QString cpubblicareport_Click();

    // The grid's visible cells, header row first, one line per row with ";" between the cells.
    QString TestoCsv() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString chiediFile(const QString &estensione) const;
};
