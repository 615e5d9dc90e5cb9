/*
 * Searches, adds, changes and deletes rows of the street directory, using the same boxes as search
 * criteria and as edit fields. The text of lblid decides what a save does: "NUOVO" inserts,
 * anything else is taken as the id of the row to change. The stradario functions do the reading
 * and writing, while the grid holds every field of a row, so editing fills the boxes without a new
 * read. A timer started by the constructor makes the first load, and a successful save or delete
 * reads the whole directory again through ricarica.
 */
#include "addresses/frmStradarioBOVINTAEnergia.h"

#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

using aspetto_ordinamento::Posa;
using aspetto_ordinamento::TitoloProgramma;

frmStradarioBOVINTAEnergia::frmStradarioBOVINTAEnergia(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmStradarioBOVINTAEnergia");
    setWindowTitle("Modifica stradario");
    // At 15 units to the pixel this is 1133 by 700 pixels; the integer division drops the
    // remainder of the width.
    setFixedSize(17000 / 15, 10500 / 15);
    // creaRicerca runs first, as the argument, because its box becomes the parent of the buttons.
    creaComandi(creaRicerca());
    grdStradario = new platform::FlexGrid(this);
    grdStradario->setObjectName("grdStradario");
    // This column order is a contract: mostra writes and CaricaCampiDaRiga reads by position, 0
    // for the id, 1 to 3 for the codes, 4 for the toponym, 5 and 6 for the descriptions.
    grdStradario->FormatString("^Id|^Codice H2o|^Codice Gas|^Codice Zux|<Toponimo|<Descrizione|<Descrizione completa");
    const int larghezze[] = {960, 1200, 1200, 1200, 1005, 4995, 6000};
    for (int c = 0; c < 7; ++c)
        grdStradario->setColWidth(c, larghezze[c]);
    grdStradario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdStradario->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStradario->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStradario->setRows(1);
    Posa(grdStradario, 120, 3480, 16760, 6900);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setInterval(200);
    TimerApertura->setSingleShot(true);
    // Needs the grid, the timer and the buttons to exist, so it follows their creation.
    collega();
    // The slot runs from the event loop, about 200 ms later, and so not inside the constructor.
    TimerApertura->start();
}

QGroupBox *frmStradarioBOVINTAEnergia::creaRicerca()
{
    auto *f = new QGroupBox(" Ricerca ", this);
    f->setObjectName("frmameRicerca");
    f->setStyleSheet("QGroupBox { font-weight: bold; } QGroupBox * { font-weight: normal; }");
    Posa(f, 120, 60, 16760, 3300);
    const auto etichetta = [f](const QString &testo, const char *nome, int x, int y) {
        auto *l = new QLabel(testo, f);
        l->setObjectName(nome);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Posa(l, x, y, 1650, 570);
    };
    // The pattern also matches an empty text, so a code may be left blank. A validator limits what
    // is typed; setText, as used when a grid row is loaded, is not checked by it.
    const auto codice = [f](const char *nome, int x, int y) {
        auto *e = new QLineEdit(f);
        e->setObjectName(nome);
        // Digits and the colon only, as the code boxes always took.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9:]*"), e));
        Posa(e, x, y, 1500, 315);
        return e;
    };
    etichetta("Id:", "Label3", 240, 360);
    lblid = new QLabel(f);
    lblid->setObjectName("lblid");
    lblid->setStyleSheet("background: #FFFFC0;");
    Posa(lblid, 1900, 330, 1500, 315);
    etichetta("Codice H2o:", "lblcodice_H2o", 240, 780);
    tCodiceH2o = codice("tCodiceH2o", 1900, 750);
    etichetta("Codice Gas:", "lblcodicegas", 3600, 780);
    tcodiceGas = codice("tcodiceGas", 5000, 750);
    etichetta("Codice Zux:", "lblCodiceZux", 6700, 780);
    tCodiceZux = codice("tCodiceZux", 8100, 750);
    etichetta("Toponimo:", "lToponimo", 240, 1200);
    tToponimo = new QLineEdit(f);
    tToponimo->setObjectName("tToponimo");
    Posa(tToponimo, 1900, 1170, 3000, 315);
    etichetta("Descrizione:", "lDescrizione", 240, 1620);
    tdescrizione = new QPlainTextEdit(f);
    tdescrizione->setObjectName("tdescrizione");
    Posa(tdescrizione, 1900, 1590, 5700, 700);
    etichetta("Descrizione completa:", "Label1", 240, 2400);
    tdescrizionecompleta = new QPlainTextEdit(f);
    tdescrizionecompleta->setObjectName("tdescrizionecompleta");
    Posa(tdescrizionecompleta, 1900, 2370, 9000, 700);
    return f;
}

void frmStradarioBOVINTAEnergia::creaComandi(QGroupBox *f)
{
    // Each entry holds the address of a button member, so the loop below can create the button and
    // store it in the form in one pass.
    const struct {
        QPushButton **b;
        const char *nome, *testo;
    } bottoni[] = {{&btCerca, "btCerca", "CERCA"},         {&btPulisciCampi, "btPulisciCampi", "PULISCI CAMPI"},
                   {&btEdita, "btEdita", "EDITA"},         {&btNuovo, "btNuovo", "NUOVO"},
                   {&btCancella, "btCancella", "ELIMINA"}, {&btSalva, "btSalva", "SALVA"}};
    int y = 300;
    for (const auto &b : bottoni) {
        *b.b = new QPushButton(b.testo, f);
        (*b.b)->setObjectName(b.nome);
        // Tops run from 300 in steps of 480, so the sixth button starts at 2700 and ends at 3120,
        // inside the box's height of 3300.
        Posa(*b.b, 14600, y, 1900, 420);
        y += 480;
    }
}

void frmStradarioBOVINTAEnergia::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frmStradarioBOVINTAEnergia::TimerApertura_Timer);
    connect(btCerca, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::CercaStradario);
    connect(btPulisciCampi, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::PulisciCampi);
    connect(btNuovo, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::btNuovo_Click);
    connect(btEdita, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::btEdita_Click);
    // The signal's row and column are dropped because the slot takes no arguments; a click on a
    // row therefore loads it just as EDITA does.
    connect(grdStradario, &QTableWidget::cellClicked, this, &frmStradarioBOVINTAEnergia::btEdita_Click);
    connect(btSalva, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::btSalva_Click);
    connect(btCancella, &QPushButton::clicked, this, &frmStradarioBOVINTAEnergia::btCancella_Click);
}

void frmStradarioBOVINTAEnergia::TimerApertura_Timer()
{
    // The timer is single shot, so this matters only when the method is called directly while the
    // timer is still running.
    TimerApertura->stop();
    main_prg::CentraForm(this);
    PulisciCampi();
    CaricaStradario();
}

// The values are given by position, so their order must match the members of stradario::Campi. The
// texts are passed as typed, without trimming.
stradario::Campi frmStradarioBOVINTAEnergia::campi() const
{
    return {tCodiceH2o->text(), tcodiceGas->text(),          tCodiceZux->text(),
            tToponimo->text(),  tdescrizione->toPlainText(), tdescrizionecompleta->toPlainText()};
}

void frmStradarioBOVINTAEnergia::mostra(const QVector<stradario::Riga> &righe)
{
    // Cutting to the heading first throws away the old cells; the second call makes room, for
    // example 4 grid rows for 3 streets.
    grdStradario->setRows(1);
    grdStradario->setRows(int(righe.size()) + 1);
    for (int r = 0; r < righe.size(); ++r) {
        const stradario::Campi &c = righe[r].campi;
        const QString celle[] = {
            QString::number(righe[r].id), c.h2o, c.gas, c.zux, c.toponimo, c.descrizione, c.completa};
        for (int k = 0; k < 7; ++k)
            grdStradario->setTextMatrix(r + 1, k, celle[k]);
    }
}

void frmStradarioBOVINTAEnergia::CaricaStradario()
{
    // Empty criteria, whatever the boxes hold, so the whole directory is read.
    cerca({});
}

void frmStradarioBOVINTAEnergia::CercaStradario()
{
    cerca(campi());
}

void frmStradarioBOVINTAEnergia::cerca(const stradario::Campi &filtro)
{
    Fuzioni::CursoreAttesa(false);
    QVector<stradario::Riga> righe;
    QString errore;
    const bool ok = stradario::Cerca(filtro, righe, errore);
    // Runs on failure too, so the rows of an earlier search do not stay on screen next to the
    // error.
    mostra(righe);
    // Comes before the message, so the box does not open while the cursor is still switched for
    // the wait.
    Fuzioni::CursoreAttesa(true);
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore Apertura Lavorazione",
                                  "ATTENZIONE! E' incorso un errore imprevisto durante l'apertura dello stradario "
                                  "durante la ricerca [ " +
                                      errore + " ]");
}

void frmStradarioBOVINTAEnergia::PulisciCampi()
{
    // Clearing the id as well ends both the new and the edit state, so no earlier id is left for a
    // later save or delete.
    lblid->clear();
    for (QLineEdit *e : {tCodiceH2o, tcodiceGas, tCodiceZux, tToponimo})
        e->clear();
    tdescrizione->clear();
    tdescrizionecompleta->clear();
}

void frmStradarioBOVINTAEnergia::btNuovo_Click()
{
    // Must come first, because it also empties lblid and would wipe the "NUOVO" mark that
    // btSalva_Click looks for.
    PulisciCampi();
    lblid->setText("NUOVO");
}

// Tells an empty grid from a grid without a current row and shows the message itself, so callers
// only have to stop on false.
bool frmStradarioBOVINTAEnergia::rigaScelta()
{
    if (grdStradario->Rows() <= 1) {
        main_prg::MostraMessaggio("!", "Riga non selezionata",
                                  "Con i criteri selezionati la griglia risulta vuota prego modificare e rifare la "
                                  "ricerca!");
        return false;
    }
    if (grdStradario->Row() < 1) {
        main_prg::MostraMessaggio("!", "Riga non selezionata", "Prego selezionare una riga dalla griglia!");
        return false;
    }
    return true;
}

// Call it only after rigaScelta has returned true, since the row number is not checked here.
void frmStradarioBOVINTAEnergia::CaricaCampiDaRiga()
{
    const int r = grdStradario->Row();
    lblid->setText(grdStradario->TextMatrix(r, 0));
    QLineEdit *righe[] = {tCodiceH2o, tcodiceGas, tCodiceZux, tToponimo};
    // Grid column 0 is the id, hence k + 1: box 0 takes column 1 and box 3, the toponym, takes
    // column 4.
    for (int k = 0; k < 4; ++k)
        righe[k]->setText(grdStradario->TextMatrix(r, k + 1));
    tdescrizione->setPlainText(grdStradario->TextMatrix(r, 5));
    tdescrizionecompleta->setPlainText(grdStradario->TextMatrix(r, 6));
}

void frmStradarioBOVINTAEnergia::btEdita_Click()
{
    if (rigaScelta())
        CaricaCampiDaRiga();
}

void frmStradarioBOVINTAEnergia::ricarica(int riga)
{
    main_prg::AggiornaDopoIlLavoro("lo stradario", [this, riga] {
        CaricaStradario();
        // The directory may have become shorter. After deleting the last of 5 streets Rows() is 5,
        // so row 5 fails the test and is not set.
        if (riga >= 1 && riga < grdStradario->Rows())
            grdStradario->setRow(riga);
    });
}

void frmStradarioBOVINTAEnergia::btSalva_Click()
{
    // Worked out once and kept, because PulisciCampi empties lblid before the closing message
    // needs to know which case it was.
    const bool nuovo = lblid->text().trimmed() == QLatin1String("NUOVO");
    const main_prg::AzioneFinestra azione(TitoloProgramma, nuovo ? "La via non è stata inserita nello stradario."
                                                                 : "La modifica dello stradario non è stata salvata.");
    // One copy serves the check, the question and the write, so what is stored is what the
    // operator confirmed.
    const stradario::Campi c = campi();
    if (!esiti::Mostra(stradario::Controlla(lblid->text(), c)))
        return;
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   nuovo ? stradario::DomandaNuovo(c)
                                         : stradario::DomandaModifica(lblid->text().trimmed(), c)))
        return;
    // Read before ricarica rebuilds the grid.
    const int riga = grdStradario->Row();
    const esiti::Esito e =
        nuovo ? stradario::Inserisci(c) : stradario::Modifica(lblid->text().trimmed().toLongLong(), c);
    if (!esiti::Mostra(e))
        return;
    // What was stored leaves the boxes before the grid is read again: a second save would store it twice.
    if (nuovo)
        PulisciCampi();
    ricarica(riga);
    main_prg::MostraMessaggio("", nuovo ? "Salvataggio inserimento stradario" : "Salvataggio modifica stradario",
                              nuovo ? "Inserimento nello stradario concluso con successo."
                                    : "Modifica stradario conclusa con successo.");
}

void frmStradarioBOVINTAEnergia::btCancella_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "La riga non è stata cancellata dallo stradario.");
    if (!rigaScelta())
        return;
    // The row deleted is the one whose id is in lblid, not the grid's current row. This stops the
    // case where a row is current but the label holds no number, such as "NUOVO".
    if (!Fuzioni::IsIntero(lblid->text().trimmed())) {
        main_prg::MostraMessaggio("!", "Riga non selezionata", "Prego selezionare una riga dalla griglia!");
        return;
    }
    if (!main_prg::MostraMessaggio("?", TitoloProgramma, stradario::DomandaElimina(lblid->text().trimmed(), campi())))
        return;
    const int riga = grdStradario->Row();
    if (!esiti::Mostra(stradario::Elimina(lblid->text().trimmed().toLongLong())))
        return;
    // The deleted id must leave the label, or the boxes would still stand for a row that is gone.
    PulisciCampi();
    ricarica(riga);
    main_prg::MostraMessaggio("", "Cancellazione riga dallo stradario",
                              "Cancellazione riga dallo stradario conclusa con successo.");
}
