#pragma once
// The mileage reimbursement report of one reader: laid out from the journey of the count, shown in
// the preview or written as a PDF. Opened by the count with `percorsoPDF` set, it writes the PDF and
// closes itself.

#include "readers/pay/Conteggio_Km.h"
#include "readers/reports/Report_Km.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

class frmReport_km : public QDialog {
    Q_OBJECT
public:
    explicit frmReport_km(QWidget *parent = nullptr);

    void Form_Load();
    bool CreaReport(const QString &destinazione, const QString &percorso);
    void cmdVie_Click() { CreaReport("schermo", {}); }
    void cmdSalva_Click();

    // Draws the pages on a painter whose units are twips.
    static void Disegna(QPainter &p, const letturisti::PaginaReport &pagina);
    static bool ScriviPdf(const QString &percorso, const QList<letturisti::PaginaReport> &pagine, bool orizzontale);

    QString Letturista, Indirizzo_Letturita, NomeFilePDF, percorsoPDF, Periodo;
    QList<letturisti::RigaPercorso> righe;
    bool salvato = false; // the PDF was written
    QString TipoReport;

    QPushButton *cmdDistinta = nullptr;
    QPushButton *cmdVie = nullptr;
    QPushButton *cmdSalva = nullptr;
    QRadioButton *optOrizzontale = nullptr;
    QRadioButton *optVerticale = nullptr;
    QScrollArea *vp = nullptr;
    QTimer *TimerChiudiForm = nullptr;

    // What the report shows: the window's reader, period and rows, and the route map when it is there.
    letturisti::DatiReportKm dati() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void anteprima(const QList<letturisti::PaginaReport> &pagine);
    QLabel *pagine_ = nullptr;
    bool aperta_ = false;
};
