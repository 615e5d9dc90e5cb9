/*
 * Searches customers' own readings by period, kind and three text filters, lists them, shows the
 * photo of a chosen row and exports the listed rows to a file. The search, photo address and file
 * format live in autoletture_cliente; this window gathers the input and shows the results. The
 * grid is the shared state: btFiltra_Click fills it, the photo handlers read its current row, and
 * the export writes all its rows without searching again. Its columns are addressed by the
 * enumerators of that namespace, so headings, cells and enumerators must keep one order.
 */
#include "fieldwork/frm_Autoletture_CUVELSTO2000.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Calendario.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::FlexGrid;
namespace ac = autoletture_cliente;

namespace {

const QString TitoloFlusso = QStringLiteral("Salvataggio flusso per Tormuli");
const QString TitoloFoto = QStringLiteral("Errore visualizzazione foto autolettura da App");

} // namespace

frm_Autoletture_CUVELSTO2000::frm_Autoletture_CUVELSTO2000(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Autoletture_CUVELSTO2000");
    setWindowTitle("Esportazione Autoletture");
    auto *radice = new QVBoxLayout(this);
    radice->addWidget(creaFiltri());
    radice->addWidget(creaElenco(), 1);
    // The connections need the widgets that the two builders above create.
    collega();
    resize(1250, 720);
    // Nothing is listed until "Filtra".
    WebFoto->setVisible(false);
}

QWidget *frm_Autoletture_CUVELSTO2000::creaFiltri()
{
    auto *riquadro = new QGroupBox(this);
    auto *g = new QGridLayout(riquadro);
    auto *date = new QHBoxLayout;
    // Makes one label, date box and button group; the date label is returned and the button comes
    // back through the pointer argument, so one call fills both members.
    auto casellaData = [&](const char *etichetta, const char *nome, const char *bottone, QPushButton **b) {
        date->addWidget(new QLabel(etichetta, riquadro));
        // The dots stand until a date is picked, and the search receives the label's text as it
        // is, dots included.
        auto *l = new QLabel("...", riquadro);
        l->setObjectName(nome);
        l->setFrameShape(QFrame::Panel);
        l->setFixedWidth(100);
        date->addWidget(l);
        *b = aspetto::Bottone(":::", bottone, riquadro);
        (*b)->setFixedWidth(40);
        date->addWidget(*b);
        date->addSpacing(20);
        return l;
    };
    lDataIn = casellaData("dal:", "lDataIn", "btCalendarioIn", &btCalendarioIn);
    lDataOut = casellaData("al:", "lDataOut", "btCalendarioOut", &btCalendarioOut);
    date->addStretch();
    // Seven columns match the row of text filters: three pairs of label and field in columns 0 to
    // 5 and the button in column 6.
    g->addLayout(date, 0, 0, 1, 7);
    const char *const tipi[] = {"Autoletture Nuove", "Autoletture già esportate", "Tutte le Autoletture"};
    // The index doubles as the ac::Tipo value when filtering, so the captions must follow the
    // order of that enumeration. Each button covers two columns, starting at 0, 2 and 4.
    for (int i = 0; i < 3; ++i) {
        oTipo[i] = new QRadioButton(QString::fromUtf8(tipi[i]), riquadro);
        oTipo[i]->setObjectName(QString("oTipo_%1").arg(i));
        g->addWidget(oTipo[i], 1, i * 2, 1, 2);
    }
    oTipo[0]->setChecked(true);
    // The label goes into the given column and the field into the next, so successive calls step
    // by two.
    auto casella = [&](const char *etichetta, const char *nome, int colonna) {
        g->addWidget(new QLabel(etichetta, riquadro), 2, colonna);
        auto *t = new QLineEdit(riquadro);
        t->setObjectName(nome);
        g->addWidget(t, 2, colonna + 1);
        return t;
    };
    tmatricola = casella("matricola:", "tmatricola", 0);
    tcodiceutente = casella("codice utente:", "tcodiceutente", 2);
    tprogressivo = casella("progressivo:", "tprogressivo", 4);
    btFiltra = aspetto::Bottone("Filtra", "btFiltra", riquadro);
    g->addWidget(btFiltra, 2, 6);
    return riquadro;
}

QWidget *frm_Autoletture_CUVELSTO2000::creaElenco()
{
    auto *corpo = new QWidget(this);
    auto *l = new QHBoxLayout(corpo);
    auto *sinistra = new QVBoxLayout;
    griglia = new FlexGrid(corpo);
    griglia->setObjectName("griglia");
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setRows(1);
    griglia->FormatString(ac::Intestazioni().join('|'));
    // The enumerator is used directly as the column number.
    griglia->setColWidth(ac::DataInserimento, 2400);
    sinistra->addWidget(griglia, 1);
    sinistra->addWidget(new QLabel("Doppio click per vedere la foto della riga selezionata in griglia", corpo));
    sinistra->addWidget(
        new QLabel("La presenza di un valore nella colonna Autolettura-id implica la presenza di una foto", corpo));
    l->addLayout(sinistra, 3);
    auto *destra = new QVBoxLayout;
    WebFoto = new QLabel(corpo);
    WebFoto->setObjectName("WebFoto");
    WebFoto->setAlignment(Qt::AlignCenter);
    // The fixed size is also the frame that mostraFoto scales each picture into.
    WebFoto->setFixedSize(370, 355);
    WebFoto->setFrameShape(QFrame::Box);
    lmatricolaweb = new QLabel(corpo);
    lmatricolaweb->setObjectName("lmatricolaweb");
    cmdZoom = aspetto::Bottone("Zoom foto", "cmdZoom", corpo);
    cCreaFlusso = aspetto::Bottone("Creazione Flusso autoletture", "cCreaFlusso", corpo);
    destra->addWidget(WebFoto);
    destra->addWidget(lmatricolaweb);
    destra->addStretch();
    destra->addWidget(cmdZoom);
    destra->addWidget(cCreaFlusso);
    auto *spazio = new QWidget(corpo);
    spazio->setFixedWidth(380);
    spazio->setLayout(destra);
    l->addWidget(spazio);
    return corpo;
}

void frm_Autoletture_CUVELSTO2000::collega()
{
    using F = frm_Autoletture_CUVELSTO2000;
    connect(btCalendarioIn, &QPushButton::clicked, this, &F::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &F::btCalendarioOut_Click);
    connect(btFiltra, &QPushButton::clicked, this, &F::btFiltra_Click);
    connect(cmdZoom, &QPushButton::clicked, this, &F::cmdZoom_Click);
    connect(cCreaFlusso, &QPushButton::clicked, this, &F::cCreaFlusso_Click);
    // The lambda drops the row and column of the signal; the handler works from the grid's current
    // row.
    connect(griglia, &QTableWidget::cellDoubleClicked, this, [this] { griglia_DblClick(); });
}

// The calendar is driven through globals: it starts from `datainiziale`, and the result is read
// from main_prg::DataScelta once Mostra returns.
void frm_Autoletture_CUVELSTO2000::scegliData(QLabel *etichetta)
{
    calendario::datainiziale = etichetta->text();
    calendario::Mostra();
    const QString scelta = main_prg::DataScelta;
    // Anything that does not read as a date, such as the initial dots, leaves the label alone.
    if (scelta != etichetta->text() && calendario::LeggiData(scelta).isValid())
        etichetta->setText(scelta);
    // Both labels are passed whichever one was picked, since the order of the period depends on
    // the pair.
    Fuzioni::OrdinaDateEtichette(lDataIn, lDataOut);
}

void frm_Autoletture_CUVELSTO2000::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}

void frm_Autoletture_CUVELSTO2000::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}

void frm_Autoletture_CUVELSTO2000::btFiltra_Click()
{
    // Emptied down to the heading row before the search, so a failed one leaves no rows of an
    // earlier filter to be exported or opened.
    griglia->setRows(1);
    ac::Filtri f;
    for (int i = 0; i < 3; ++i)
        if (oTipo[i]->isChecked())
            f.tipo = ac::Tipo(i);
    // The texts go to the search untouched; no check is made here.
    f.dal = lDataIn->text();
    f.al = lDataOut->text();
    f.matricola = tmatricola->text();
    f.codiceUtente = tcodiceutente->text();
    f.progressivo = tprogressivo->text();
    ui::busy(true);
    const ac::Elenco e = ac::Cerca(f);
    // Ended before the outcome is shown, so that a message does not appear in the busy state.
    ui::busy(false);
    if (!esiti::Mostra(e))
        return;
    for (const QStringList &r : e.righe)
        griglia->AddItem(r.join('\t'));
}

// An empty list stands for no usable row: the heading row 0, no current row, or one beyond the end
// after the grid shrank. Callers must test for it before indexing a cell.
QStringList frm_Autoletture_CUVELSTO2000::rigaCorrente() const
{
    const int r = griglia->Row();
    if (r < 1 || r >= griglia->Rows())
        return {};
    QStringList celle;
    for (int c = 0; c < griglia->Cols(); ++c)
        celle << griglia->TextMatrix(r, c);
    return celle;
}

QString frm_Autoletture_CUVELSTO2000::basePagina() const
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_foto_autoletture", {});
}

// True only when a picture is on screen; cmdZoom_Click relies on that. The old picture and its
// caption go first, so a failed attempt never leaves the photo of another reading beside the new
// row.
bool frm_Autoletture_CUVELSTO2000::mostraFoto(const QStringList &riga)
{
    lmatricolaweb->clear();
    WebFoto->setVisible(false);
    WebFoto->clear();
    // Lets the cleared panel repaint before the download holds up the window. User input is left
    // waiting, so a second double-click cannot start another photo inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (riga.isEmpty())
        return false;
    // Tested before an address is built: a row without a photo gets its message with no request to
    // the server.
    if (!ac::HaFoto(riga[ac::AutoletturaId])) {
        main_prg::MostraMessaggio("", "Zux 4", "Foto non presente!");
        return false;
    }
    const QString indirizzo =
        ac::IndirizzoFoto(basePagina(), riga[ac::AutoletturaId], ac::MisureFoto(main_prg::orientamento_foto));
    if (indirizzo.isEmpty()) {
        main_prg::MostraMessaggio("#", TitoloFoto,
                                  "L'indirizzo del server delle foto (PARAMETRI, server_foto_autoletture) non è "
                                  "impostato");
        return false;
    }
    // Written before the download, so the caption stays even when no picture follows.
    lmatricolaweb->setText("Matricola: " + riga[ac::Matricola] + "     Autolettura: " + riga[ac::Valore]);
    ui::busy(true);
    const foto::Contenuto c = foto::DaIndirizzo(indirizzo);
    ui::busy(false);
    QPixmap immagine;
    // Three cases count as no photo: no bytes, a reply whose text is the server's page without a
    // photo, and bytes that are not a readable image. The last test also loads the picture, so it
    // must come last.
    if (c.immagine.isEmpty() || ac::PaginaSenzaFoto(c.testo) || !immagine.loadFromData(c.immagine)) {
        main_prg::MostraMessaggio("", "Zux 4", "Foto non presente!");
        return false;
    }
    // The proportions are kept: in the 370 by 355 frame a picture of 600 by 710 becomes 300 by
    // 355.
    WebFoto->setPixmap(immagine.scaled(WebFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    WebFoto->setVisible(true);
    return true;
}

void frm_Autoletture_CUVELSTO2000::griglia_DblClick()
{
    mostraFoto(rigaCorrente());
}

void frm_Autoletture_CUVELSTO2000::cmdZoom_Click()
{
    // The row is taken once and used for both the preview and the zoom, so they concern the same
    // reading.
    const QStringList riga = rigaCorrente();
    // The preview runs first and tells the operator what is missing; past this point the row is
    // known to have cells. Without a zoom function installed the preview is all that happens.
    if (!mostraFoto(riga) || !foto::MostraZoom)
        return;
    // Fetched again with empty measures, where the preview asked for those of the configured
    // orientation.
    const foto::Contenuto c = foto::DaIndirizzo(ac::IndirizzoFoto(basePagina(), riga[ac::AutoletturaId], {}));
    foto::MostraZoom(c, riga[ac::Matricola], riga[ac::Valore]);
}

void frm_Autoletture_CUVELSTO2000::cCreaFlusso_Click()
{
    // One row is the heading alone.
    if (griglia->Rows() <= 1) {
        main_prg::MostraMessaggio("!", "Zux 4", "Attenzione, griglia vuota!");
        return;
    }
    EsportaGrigliaInFlusso();
}

void frm_Autoletture_CUVELSTO2000::EsportaGrigliaInFlusso()
{
    const main_prg::AzioneFinestra azione(TitoloFlusso, "Il flusso non è stato creato.");
    // The configured output folder is only the starting place of the dialog, with the home folder
    // when none is set; the operator may choose another.
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile(TitoloFlusso, QDir(cartella).filePath("griglia.txt"), "*.txt");
    // A cancelled dialog writes and ships nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QList<QStringList> righe;
    // Starts at 1 to leave out the headings. The cells are taken as displayed, in grid order,
    // which is the order CreaFlusso receives.
    for (int r = 1; r < griglia->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < griglia->Cols(); ++c)
            celle << griglia->TextMatrix(r, c);
        righe << celle;
    }
    ui::busy(true);
    // The chosen path passes through NomeFlusso first, so the file's final name may differ from
    // the one typed.
    const ac::EsitoFlusso e = ac::CreaFlusso(righe, ac::NomeFlusso(a.text));
    ui::busy(false);
    if (!esiti::Mostra(e))
        return;
    // Reached only when the outcome was accepted above; a cancelled dialog or a failed export
    // never announces completion.
    azione.Corsa().Concludi("", "Zux 4", "Creazione flusso per Tormuli, terminata!");
}
