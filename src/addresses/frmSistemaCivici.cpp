/*
 * Lets the operator mark house numbers of one street, filter or sort them, and then order them or
 * take them out of the order. The caller sets the public fields first and then calls Carica, which
 * reads Azione and Filtro. From then on the grid is the only store of the rows: an option click
 * reads them with Righe, passes them to an ordinamento function and writes them back with mostra.
 * Both action buttons close the dialog with Accepted once the work has been tried, and Annulla
 * closes it with Rejected.
 */
#include "addresses/frmSistemaCivici.h"

#include "addresses/gui/Aspetto_Ordinamento.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using aspetto_ordinamento::Posa;
using ordinamento::FiltroCivici;
using ordinamento::RigaCivico;

using aspetto_ordinamento::TitoloProgramma;

frmSistemaCivici::frmSistemaCivici(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName("frmSistemaCivici");
    setStyleSheet(aspetto_ordinamento::StileCivici());
    // Fifteen layout units make one pixel, so 7560 by 7440 becomes 504 by 496 pixels.
    setFixedSize(7560 / 15, 7440 / 15);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString("^[ ]|<Civici");
    Griglia->setColWidth(0, 360);
    Griglia->setColWidth(1, 2100);
    Griglia->setColCheckBox(0);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The count includes the heading row, so 1 means an empty list.
    Griglia->setRows(1);
    Posa(Griglia, 60, 60, 2880, 7320);
    creaDati();
    creaFiltro();
    creaOrdinamento();
    creaComandi();
    // Runs last: it connects the groups, buttons and grid made above, and a connection from a null
    // sender would fail and leave the click dead.
    collega();
}

QGroupBox *frmSistemaCivici::creaDati()
{
    auto *f = new QGroupBox("Dati", this);
    f->setObjectName("FrameDati");
    Posa(f, 3060, 60, 4380, 975);
    Posa(new QLabel("indirizzo:", f), 120, 300, 1000, 255);
    lIndirizzo = new QLabel(f);
    lIndirizzo->setObjectName("lIndirizzo");
    lIndirizzo->setStyleSheet("font-weight: bold;");
    Posa(lIndirizzo, 120, 570, 4140, 300);
    // Beyond the right edge: it carries the areas, never shown.
    lLocalita = new QLabel(this);
    lLocalita->setObjectName("lLocalita");
    Posa(lLocalita, 9000, 60, 3000, 255);
    return f;
}

QGroupBox *frmSistemaCivici::creaFiltro()
{
    auto *f = new QGroupBox("Filtro", this);
    f->setObjectName("FrameFiltro");
    Posa(f, 3060, 1140, 4380, 1560);
    gruppoTipo_ = new QButtonGroup(this);
    const char *testi[] = {"tutti", "solo pari", "solo dispari", "nessuno"};
    for (int i = 0; i < 4; ++i) {
        oTipo[i] = new QRadioButton(testi[i], f);
        oTipo[i]->setObjectName(QString("oTipo_%1").arg(i));
        Posa(oTipo[i], 240, 300 + i * 300, 2400, 270);
        // The id is what idClicked sends and what filtroScelto casts to FiltroCivici, so the
        // captions must keep the order of that enum.
        gruppoTipo_->addButton(oTipo[i], i);
    }
    // Checking by code does not emit idClicked, so no filter runs on the still empty grid.
    oTipo[0]->setChecked(true);
    return f;
}

QGroupBox *frmSistemaCivici::creaOrdinamento()
{
    auto *f = new QGroupBox("Ordinamento", this);
    f->setObjectName("FrameOrdinamento");
    Posa(f, 3060, 2820, 4380, 960);
    gruppoOrd_ = new QButtonGroup(this);
    const char *testi[] = {"1 -> 999", "999 -> 1"};
    for (int i = 0; i < 2; ++i) {
        oOrd[i] = new QRadioButton(testi[i], f);
        oOrd[i]->setObjectName(QString("oOrd_%1").arg(i));
        Posa(oOrd[i], 240, 300 + i * 300, 2400, 270);
        // Id 1, "999 -> 1", is the value oOrd_Click tests for the descending order.
        gruppoOrd_->addButton(oOrd[i], i);
    }
    oOrd[0]->setChecked(true);
    return f;
}

void frmSistemaCivici::creaComandi()
{
    cmdPariCrescPoiDispDecr = new QPushButton(
        "Splitta dividendo i pari dai dispari, prima i pari crescenti e poi i dispari decrescenti", this);
    cmdPariCrescPoiDispDecr->setObjectName("cmdPariCrescPoiDispDecr");
    Posa(cmdPariCrescPoiDispDecr, 3060, 3900, 4380, 900);
    aspetto_ordinamento::DidascaliaAcapo(cmdPariCrescPoiDispDecr);
    btApplica = new QPushButton("Applica", this);
    btApplica->setObjectName("btApplica");
    Posa(btApplica, 3060, 6720, 2100, 480);
    Command1 = new QPushButton("Annulla", this);
    Command1->setObjectName("Command1");
    Posa(Command1, 5340, 6720, 2100, 480);
}

void frmSistemaCivici::collega()
{
    connect(gruppoTipo_, &QButtonGroup::idClicked, this, &frmSistemaCivici::oTipo_Click);
    connect(gruppoOrd_, &QButtonGroup::idClicked, this, &frmSistemaCivici::oOrd_Click);
    connect(Griglia, &QTableWidget::cellClicked, this, [this](int, int c) {
        if (c != 0) // the box's own cell toggles itself
            Griglia_Click();
    });
    connect(btApplica, &QPushButton::clicked, this, &frmSistemaCivici::btApplica_Click);
    connect(cmdPariCrescPoiDispDecr, &QPushButton::clicked, this, &frmSistemaCivici::cmdPariCrescPoiDispDecr_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSistemaCivici::Command1_Click);
}

// Any other caller name, an empty one included, counts as ZoneLibri.
ordinamento::Finestra frmSistemaCivici::finestra() const
{
    return form_chiamante == QLatin1String("frm_ordinamento_utenti") ? ordinamento::Finestra::Comuni
                                                                     : ordinamento::Finestra::ZoneLibri;
}

FiltroCivici frmSistemaCivici::filtroScelto() const
{
    // checkedId is -1 when no button is checked; max turns that into 0, "tutti".
    return FiltroCivici(std::max(0, gruppoTipo_->checkedId()));
}

// Azione and Filtro must be set before this call, because the caption and the state of the split
// button are taken from them only here.
void frmSistemaCivici::Carica(const QString &via, const QVector<RigaCivico> &righe)
{
    lIndirizzo->setText(via);
    lLocalita->setText(Filtro.Testo());
    cmdPariCrescPoiDispDecr->setEnabled(Azione == QLatin1String("ORDINA"));
    mostra(righe);
}

void frmSistemaCivici::mostra(const QVector<RigaCivico> &righe)
{
    // AddItem appends, so the old rows must go first. The tab parts the two columns: a marked 12
    // is added as "1", tab, "12".
    Griglia->setRows(1);
    for (const RigaCivico &r : righe)
        Griglia->AddItem(QString(r.segnato ? "1" : "0") + "\t" + r.civico);
}

// The reverse of mostra: row 0 is the heading, and only the text "1" counts as marked.
QVector<RigaCivico> frmSistemaCivici::Righe() const
{
    QVector<RigaCivico> righe;
    for (int r = 1; r < Griglia->Rows(); ++r)
        righe.append({Griglia->TextMatrix(r, 0) == QLatin1String("1"), Griglia->TextMatrix(r, 1)});
    return righe;
}

void frmSistemaCivici::oTipo_Click(int indice)
{
    oTipo[indice]->setChecked(true);
    QVector<RigaCivico> righe = Righe();
    // Works on the rows now in the grid, not on the list first given to Carica.
    ordinamento::FiltraCivici(righe, FiltroCivici(indice));
    mostra(righe);
}

void frmSistemaCivici::oOrd_Click(int indice)
{
    oOrd[indice]->setChecked(true);
    QVector<RigaCivico> righe = Righe();
    ordinamento::OrdinaCivici(righe, indice == 1, filtroScelto());
    mostra(righe);
}

void frmSistemaCivici::Griglia_Click()
{
    const int r = Griglia->Row();
    // Below 1 there is only the heading or no current row, so there is nothing to toggle.
    if (r < 1)
        return;
    Griglia->setTextMatrix(r, 0, Griglia->TextMatrix(r, 0) == QLatin1String("0") ? "1" : "0");
}

void frmSistemaCivici::btApplica_Click()
{
    // A named object lives until the method returns; an unnamed one would be gone before the work
    // starts.
    const main_prg::AzioneFinestra azione(TitoloProgramma, "L'ordinamento dei civici non è stato salvato.");
    const QStringList civici = ordinamento::Segnati(Righe());
    if (civici.isEmpty()) {
        main_prg::MostraMessaggio("", TitoloProgramma, "Non hai selezionato alcun civico");
        return;
    }
    const bool ordina = Azione == QLatin1String("ORDINA");
    // With any other Azione the button does nothing and the dialog stays open.
    if (!ordina && Azione != QLatin1String("DISORDINA"))
        return;
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   ordina ? "Sei sicuro di voler ordinare i civici selezionati secondo i criteri "
                                            "imposti in questa schermata ?"
                                          : "Sei sicuro di voler annullare l'ordinamento dei civici selezionati?"))
        return;
    // The two calls take Bandierina in different places: last for ordering, before the house
    // numbers for the removal.
    const esiti::Esito e =
        ordina ? ordinamento::OrdinaSegnati(finestra(), lIndirizzo->text(), civici, Filtro, Bandierina)
               : ordinamento::DisordinaSegnati(finestra(), lIndirizzo->text(), Bandierina, civici, Filtro);
    esiti::Mostra(e);
    // The outcome is not tested here, so Accepted tells the caller that the work was tried, not
    // that it succeeded.
    done(QDialog::Accepted);
}

void frmSistemaCivici::cmdPariCrescPoiDispDecr_Click()
{
    const main_prg::AzioneFinestra azione(TitoloProgramma, "L'ordinamento dei civici non è stato salvato.");
    if (Azione != QLatin1String("ORDINA"))
        return;
    if (!main_prg::MostraMessaggio("?", TitoloProgramma,
                                   "Sei sicuro di voler ordinare i civici,\nmettendo prima i pari crescenti e poi i "
                                   "dispari decrescenti ?"))
        return;
    // Passes the grid's rows with their marks, where btApplica_Click passes only the list that
    // Segnati returns.
    QVector<RigaCivico> righe = Righe();
    qint64 pari = 0, dispari = 0;
    const esiti::Esito e =
        ordinamento::SplittaPariDispari(finestra(), lIndirizzo->text(), righe, Filtro, pari, dispari);
    // Only brings the options in line with the split, "solo dispari" and "999 -> 1". setChecked
    // does not emit idClicked, so the rows are not filtered or sorted again.
    oTipo[2]->setChecked(true);
    oOrd[1]->setChecked(true);
    mostra(righe);
    esiti::Mostra(e);
    done(QDialog::Accepted);
}

void frmSistemaCivici::Command1_Click()
{
    done(QDialog::Rejected);
}
