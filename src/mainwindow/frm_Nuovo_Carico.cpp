/*
 * Gathers a reader, two dates, a description and an optional planned visit, checks them, and
 * creates a load or assigns whole work orders. The constructor builds the widgets and runs
 * Form_Load, which lists the readers and shows the planning box only for a contract with
 * legge_218. The labels themselves hold the dates, and text such as "..." means that no day is
 * chosen. The caller sets AssegnazioneVisibile and AssegnaLavorazioni before showing the dialog,
 * and reads Annullato, NuovoCaricoId and NuovoCaricoTerminale after it closes.
 */
#include "mainwindow/frm_Nuovo_Carico.h"

#include "mainwindow/frm_Stato_Carichi_Letturista.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/loads/Carichi_NuovoCarico.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Calendario.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_Nuovo_Carico::frm_Nuovo_Carico(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Nuovo_Carico");
    setWindowTitle("Nuovo Carico");
    // A frameless window has no system title bar, so the title label and the "x" button made below
    // take its place.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("frm_Nuovo_Carico { border: 1px solid palette(mid); }");
    resize(620, 560);

    auto *titolo = new QLabel("NUOVO CARICO", this);
    titolo->setStyleSheet("font-weight: bold; font-size: 14pt");
    btEsci = new QPushButton("x", this);
    btEsci->setObjectName("btEsci");
    btEsci->setFixedWidth(32);
    // Keeps Enter from closing the dialog through "x"; btCrea is made the default button further
    // down.
    btEsci->setAutoDefault(false);
    auto *testa = new QHBoxLayout;
    testa->addWidget(titolo, 1);
    testa->addWidget(btEsci);

    Griglia_Letturisti = new platform::FlexGrid(this);
    Griglia_Letturisti->setObjectName("Griglia_Letturisti");
    Griglia_Letturisti->setAlternatingRowColors(true);
    Griglia_Letturisti->FormatString("<id|>numero|<nome letturista|<telefono");
    const char *chiavi[] = {"id", "numero", "nome", "telefono"};
    const int larghezze[] = {5, 7, 30, 14};
    // Keys, widths and the titles in FormatString share one column order. Other methods find the
    // terminal by the key "numero", so renaming that key breaks btCrea_Click and the double click.
    for (int c = 0; c < 4; ++c) {
        Griglia_Letturisti->setColKey(c, QString::fromLatin1(chiavi[c]));
        Griglia_Letturisti->setColWidth(c, griglia::Larghezza(larghezze[c]));
    }
    Griglia_Letturisti->setColHidden(0, true);

    auto *date = new QGridLayout;
    lDataIn = new QLabel("...", this);
    lDataIn->setObjectName("lDataIn");
    lDataOut = new QLabel("...", this);
    lDataOut->setObjectName("lDataOut");
    btCalendarioIn = new QPushButton(":::", this);
    btCalendarioIn->setObjectName("btCalendarioIn");
    btCalendarioOut = new QPushButton(":::", this);
    btCalendarioOut->setObjectName("btCalendarioOut");
    for (QLabel *l : {lDataIn, lDataOut}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(100);
    }
    date->addWidget(new QLabel("Data in", this), 0, 0);
    date->addWidget(lDataIn, 0, 1);
    date->addWidget(btCalendarioIn, 0, 2);
    date->addWidget(new QLabel("Data out", this), 0, 3);
    date->addWidget(lDataOut, 0, 4);
    date->addWidget(btCalendarioOut, 0, 5);
    tDescrizione = new QLineEdit(this);
    tDescrizione->setObjectName("tDescrizione");
    tDescrizione->setMaxLength(100);
    date->addWidget(new QLabel("Descrizione", this), 1, 0);
    date->addWidget(tDescrizione, 1, 1, 1, 5);

    Label6 = new QLabel("ATTENZIONE!! In caso venga effettuata una pianificazione per la delibera 218 i campi data "
                        "in e data out non possono essere modificati",
                        this);
    Label6->setObjectName("Label6");
    Label6->setWordWrap(true);
    f218 = new QGroupBox("Pianificazione (delibera 218)", this);
    f218->setObjectName("f218");
    lDataP = new QLabel("...", f218);
    lDataP->setObjectName("lDataP");
    lDataP->setFrameShape(QFrame::StyledPanel);
    lDataP->setMinimumWidth(100);
    Command1 = new QPushButton(":::", f218);
    Command1->setObjectName("Command1");
    cfascia_oraria = new QComboBox(f218);
    cfascia_oraria->setObjectName("cfascia_oraria");
    Command2 = new QPushButton("Pulisci campi pianificazione 218", f218);
    Command2->setObjectName("Command2");
    auto *p = new QGridLayout(f218);
    p->addWidget(new QLabel("Passaggio", f218), 0, 0);
    p->addWidget(lDataP, 0, 1);
    p->addWidget(Command1, 0, 2);
    p->addWidget(new QLabel("Fascia oraria", f218), 1, 0);
    p->addWidget(cfascia_oraria, 1, 1, 1, 2);
    p->addWidget(Command2, 2, 0, 1, 3);
    // Hidden here, before Form_Load runs at the end of the constructor, since Form_Load is what
    // may show it again.
    f218->hide();

    btCrea = new QPushButton("Crea", this);
    btCrea->setObjectName("btCrea");
    btCrea->setDefault(true);
    auto *piede = new QHBoxLayout;
    piede->addStretch(1);
    piede->addWidget(btCrea);

    auto *v = new QVBoxLayout(this);
    v->addLayout(testa);
    v->addWidget(Griglia_Letturisti, 1);
    v->addLayout(date);
    v->addWidget(Label6);
    v->addWidget(f218);
    v->addLayout(piede);

    connect(btEsci, &QPushButton::clicked, this, &frm_Nuovo_Carico::btEsci_Click);
    connect(btCrea, &QPushButton::clicked, this, &frm_Nuovo_Carico::btCrea_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_Nuovo_Carico::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_Nuovo_Carico::btCalendarioOut_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_Nuovo_Carico::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_Nuovo_Carico::Command2_Click);
    // Qt counts the table's rows from 0 below the header, while the grid's own methods count the
    // title row as 0. A double click on the first reader arrives as 0 and is passed on as 1.
    connect(Griglia_Letturisti, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { Griglia_Letturisti_DblClick(r + 1); });
    // The same 2 goes into origine in Griglia_Letturisti_DblClick, so the two must change
    // together.
    frm_Stato_Carichi_Letturista::RegistraOrigine(2, Griglia_Letturisti);
    Form_Load();
}

void frm_Nuovo_Carico::Form_Load()
{
    main_prg::CentraForm(this);
    Annullato = false;
    CaricaListaLetturisti();
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    // Leaving here keeps the planning box hidden: lDataP stays at "..." and no time band can be
    // chosen, so the load is made without a planned visit.
    if (main_prg::AppaltoCorrente.isEmpty() || !a || !a->legge_218)
        return;
    MySql::Recordset rs;
    // The bands are one comma-separated field, and empty pieces are dropped: "8-10,,10-12" gives
    // two entries. If the query fails or finds no row, the box is still shown, with an empty list.
    if (MySql::ApriRecordset(0, rs, "select fascie_orarie from ente where ente_id=?", {int(a->ente_id)}) && !rs.Eof())
        for (const QString &f : rs.Txt("fascie_orarie").split(',', Qt::SkipEmptyParts))
            cfascia_oraria->addItem(f);
    // A combo box selects its first item by itself when items are added to an empty list. Clearing
    // the choice matters because btCrea_Click takes any index from 0 up as a band picked by the
    // operator.
    cfascia_oraria->setCurrentIndex(-1);
    if (a->legge_609)
        f218->setTitle("Pianificazione (delibera 218 e 609)");
    f218->show();
}

void frm_Nuovo_Carico::CaricaListaLetturisti()
{
    // Leaves just the title row, which is also what remains if there is no query to run or it
    // fails.
    Griglia_Letturisti->setRows(1);
    MySql::Recordset rs;
    QVariantList parametri;
    const QString sql = carichi::QueryLetturisti(main_prg::Sede_id, parametri);
    if (sql.isEmpty() || !MySql::ApriRecordset(0, rs, sql, parametri))
        return;
    // The fields are joined in the order of the column keys, since the tabs place them by
    // position.
    for (; !rs.Eof(); rs.MoveNext())
        Griglia_Letturisti->AddItem(QStringList{rs.Txt("letturista_id"), rs.Txt("letturista_numero"),
                                                rs.Txt("letturista_nome"), rs.Txt("letturista_telefono")}
                                        .join('\t'));
}

void frm_Nuovo_Carico::scegliData(QLabel *etichetta)
{
    // The calendar works through globals: the starting day goes in by datainiziale and the chosen
    // one comes back in DataSceltaCalendario. A result that is not a date leaves the label as it
    // was. Both labels are then passed on together, whichever was changed, because a new day may
    // put the pair out of order.
    calendario::datainiziale = etichetta->text();
    calendario::Mostra();
    const QString scelta = main_prg::DataSceltaCalendario;
    if (scelta != etichetta->text() && Fuzioni::IsData(scelta))
        etichetta->setText(scelta);
    Fuzioni::OrdinaDateEtichette(lDataIn, lDataOut);
}

void frm_Nuovo_Carico::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}

void frm_Nuovo_Carico::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}

void frm_Nuovo_Carico::Command1_Click()
{
    if (!calendario::Mostra())
        return; // the picker closed without a day
    const QString scelta = main_prg::DataSceltaCalendario;
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    qint64 giorni = 0;
    // Checked only when both rules apply to the contract. A visit three days away can start less
    // than 72 hours from now: at noon, the midnight that opens that day is 60 hours off. The
    // fourth day begins at least 72 hours off, so 3 is refused and 4 passes. The refusal comes
    // before any label changes.
    if (a && a->legge_218 && a->legge_609 && carichi::GiorniA(scelta, QDate::currentDate(), giorni) && giorni < 4) {
        main_prg::MostraMessaggio(
            "!", "Mancato rispetto 609",
            "Prego reimpostare la data del passaggio del letturista per questo carico per rispettare le 72 ore!");
        return;
    }
    if (scelta != lDataP->text() && Fuzioni::IsData(scelta)) {
        // The visit day also becomes both load dates, overwriting what was chosen there.
        lDataP->setText(scelta);
        lDataIn->setText(scelta);
        lDataOut->setText(scelta);
        // lDataP has just received a valid day, so libere is false here and both calendar buttons
        // are locked, which keeps the three dates equal. Command2_Click unlocks them.
        const bool libere = !Fuzioni::IsData(lDataP->text());
        btCalendarioIn->setEnabled(libere);
        btCalendarioOut->setEnabled(libere);
    }
}

void frm_Nuovo_Carico::Command2_Click()
{
    // Frees the dates and removes the visit day and band, but lDataIn and lDataOut keep the day
    // they had. The empty lDataP counts as no date, just as the initial "..." does.
    btCalendarioIn->setEnabled(true);
    btCalendarioOut->setEnabled(true);
    lDataP->clear();
    cfascia_oraria->setCurrentIndex(-1);
}

void frm_Nuovo_Carico::btCrea_Click()
{
    // The trimmed text is put back in the field first, so a description of blanks fails the empty
    // test below and the stored one has no outer spaces.
    tDescrizione->setText(Fuzioni::Trim(tDescrizione->text()));
    const int scelti = Griglia_Letturisti->SelectedRows();
    if (scelti == 0) {
        main_prg::MostraMessaggio("!", "Letturista non selezionato", "Prego selezionare un letturista");
        return;
    }
    if (scelti > 1) {
        main_prg::MostraMessaggio("!", "Selezione multipla non ammessa", "Prego selezionare un solo letturista");
        return;
    }
    if (tDescrizione->text().isEmpty()) {
        main_prg::MostraMessaggio("!", "Descrizione Mancante", "Prego specificare una descrizione per questo carico");
        return;
    }
    // The labels' text is passed as it is, even "...", and ControllaPiano judges it. An empty
    // Rifiuto means accepted; otherwise its title and text are shown and the dialog stays open
    // with the operator's entries.
    carichi::PianoNuovoCarico piano;
    piano.dataIn = lDataIn->text();
    piano.dataOut = lDataOut->text();
    piano.dataP = lDataP->text();
    piano.fasciaScelta = cfascia_oraria->currentIndex() >= 0;
    const carichi::Rifiuto r =
        carichi::ControllaPiano(piano, main_prg::AppaltoCorrente, main_prg::Azienda, AssegnazioneVisibile);
    if (!r.Vuoto()) {
        main_prg::MostraMessaggio("!", r.titolo, r.testo);
        return;
    }
    const int riga = Griglia_Letturisti->SelectedRow(0);
    const QString terminale = Griglia_Letturisti->TextMatrix(riga, Griglia_Letturisti->ColIndex("numero"));
    // From here each way out must call CursoreAttesa(true), as the failed insert and the normal
    // end both do.
    Fuzioni::CursoreAttesa(false);
    // In this mode no load is created, so NuovoCaricoId stays "0" although the dialog ends
    // accepted. The callback is tested first because calling an empty std::function throws.
    if (carichi::ModalitaAssegnaLavorazioni) {
        if (AssegnaLavorazioni)
            AssegnaLavorazioni(terminale, tDescrizione->text(), lDataIn->text(), lDataOut->text());
    } else {
        NuovoCaricoId =
            Fuzioni::CreaNuovoCarico(tDescrizione->text(), lDataIn->text(), lDataOut->text(), terminale,
                                     cfascia_oraria->currentIndex() >= 0 ? cfascia_oraria->currentText() : QString());
        if (NuovoCaricoId == "0") {
            // The insert failed (already said): the dialog stays open, nothing was created.
            Fuzioni::CursoreAttesa(true);
            return;
        }
        // Set only once the insert has succeeded, so the terminal always belongs to the load in
        // NuovoCaricoId.
        NuovoCaricoTerminale = terminale;
        tDescrizione->clear();
        // Stored by now: the list shows it.
        Fuzioni::RileggiCarichiDopoIlLavoro();
        carichi::AvvisaWalkbySeServe(terminale);
    }
    Fuzioni::CursoreAttesa(true);
    accept();
}

void frm_Nuovo_Carico::btEsci_Click()
{
    Annullato = true;
    // The base class is named on purpose: this class's own reject() calls btEsci_Click, and a
    // plain reject() here would recurse without end.
    QDialog::reject();
}

void frm_Nuovo_Carico::reject()
{
    // Esc arrives here and not at the button, so passing through btEsci_Click sets Annullato in
    // that case too.
    btEsci_Click();
}

void frm_Nuovo_Carico::Griglia_Letturisti_DblClick(int riga)
{
    // Refuses the title row and rows past the end, which have no terminal to show.
    if (riga < 1 || riga >= Griglia_Letturisti->Rows())
        return;
    frm_Stato_Carichi_Letturista w(this);
    // The terminal and the origin must be set before showModal, which holds this method until the
    // window closes; w is destroyed on return.
    w.terminale = Griglia_Letturisti->TextMatrix(riga, Griglia_Letturisti->ColIndex("numero"));
    w.origine = 2;
    ui::showModal(&w);
}
