#include "import/frm_Riordini_utenti_da_Excel.h"

#include "import/Riordini_Utenti.h"
#include "import/gui/Aspetto_Editori.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace aspetto_editori;

namespace {

QString LavorazioneSelezionata()
{
    platform::FlexGrid *g = Fuzioni::ListePrincipale().Griglia_Lav;
    if (!g || g->SelectedRows() == 0)
        return {};
    return g->TextMatrix(g->SelectedRow(0), g->ColIndex("lav"));
}

} // namespace

frm_Riordini_utenti_da_Excel::frm_Riordini_utenti_da_Excel(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Riordini_utenti_da_Excel");
    resize(980, 560);
    Lavorazione = LavorazioneSelezionata();

    const Cornice cornice = Incornicia(this, "IMPORTAZIONE LETTURE", Scuro);
    QFrame *barra = cornice.fascia;
    QHBoxLayout *rigaBarra = cornice.barra;
    bar = new QProgressBar(barra);
    bar->setObjectName("bar");
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedSize(220, 14);
    rigaBarra->addSpacing(20);
    rigaBarra->addWidget(bar);
    lpdr = Etichetta("...", barra, Qt::black);
    lpdr->setObjectName("lpdr");
    rigaBarra->addWidget(lpdr, 1);
    btEsci = BottoneChiudi(cornice);
    QVBoxLayout *principale = cornice.principale;

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 10, 10, 10);
    corpo->setSpacing(8);
    auto *rigaFile = new QHBoxLayout;
    rigaFile->addWidget(Etichetta("file sorgente ordinamenti:", this));
    btImporta = Bottone("Sfoglia", "btImporta", this);
    rigaFile->addWidget(btImporta);
    rigaFile->addStretch();
    corpo->addLayout(rigaFile);

    auto *rigaGriglie = new QHBoxLayout;
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    StileGriglia(Griglia);
    rigaGriglie->addWidget(Griglia, 1);
    auto *colonnaEnti = new QVBoxLayout;
    Griglia_Enti = new platform::FlexGrid(this);
    Griglia_Enti->setObjectName("Griglia_Enti");
    StileGriglia(Griglia_Enti);
    Griglia_Enti->FormatString(">id|<ente");
    Griglia_Enti->setColKey(0, "id");
    Griglia_Enti->setColKey(1, "ente");
    Griglia_Enti->setColWidth(0, 600);
    Griglia_Enti->horizontalHeader()->setStretchLastSection(true);
    Griglia_Enti->setFixedWidth(240);
    colonnaEnti->addWidget(Griglia_Enti, 1);
    btApplica = Bottone("Applica Ordinamenti >", "btApplica", this);
    btApplica->setEnabled(false);
    colonnaEnti->addWidget(btApplica);
    rigaGriglie->addLayout(colonnaEnti);
    corpo->addLayout(rigaGriglie, 1);
    principale->addLayout(corpo, 1);

    connect(btImporta, &QPushButton::clicked, this, &frm_Riordini_utenti_da_Excel::btImporta_Click);
    connect(btApplica, &QPushButton::clicked, this, &frm_Riordini_utenti_da_Excel::btApplica_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Riordini_utenti_da_Excel::btEsci_Click);
}

void frm_Riordini_utenti_da_Excel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    main_prg::CentraForm(this);
    QTimer::singleShot(250, this, &frm_Riordini_utenti_da_Excel::timer_apertura_Timer);
}

void frm_Riordini_utenti_da_Excel::timer_apertura_Timer()
{
    Griglia_Enti->setRows(1);
    for (int id = 1; id <= 50; ++id) {
        const QString &nome = Fuzioni::TabellaEnti[std::size_t(id)].ente_nome;
        if (!nome.isEmpty())
            Griglia_Enti->AddItem(QString::number(id) + '\t' + nome);
    }
    Griglia_Enti->clearSelection();
    Griglia_Enti->setCurrentCell(-1, -1);
    AllineaColonna(Griglia_Enti, 0, Qt::AlignRight);
    if (Griglia_Enti->Rows() == 2)
        Griglia_Enti->selectRow(0);
    lpdr->setText("...");
}

void frm_Riordini_utenti_da_Excel::btImporta_Click()
{
    const ui::Answer a = ui::openFile("File origine ordinamenti utenti", QDir::homePath(), "*.xls *.xlsx");
    if (!a.accepted || a.text.isEmpty() || !QFileInfo::exists(a.text))
        return;
    QString errore;
    const auto righe = platform::spreadsheet::readSheet(a.text, 0, &errore);
    if (!righe) {
        main_prg::MostraMessaggio("#", "File origine ordinamenti utenti",
                                  "Errore nel leggere il file " + a.text + " [ " + errore + " ]");
        return;
    }
    TrasferiscieRiformattaGriglia(*righe);
}

void frm_Riordini_utenti_da_Excel::TrasferiscieRiformattaGriglia(const QList<QStringList> &righe)
{
    int colonne = 0;
    QList<QStringList> piene;
    for (const QStringList &r : righe) {
        QStringList celle;
        bool vuota = true;
        for (const QString &c : r) {
            celle << c.trimmed();
            vuota = vuota && celle.last().isEmpty();
        }
        if (vuota)
            continue;
        colonne = std::max(colonne, int(celle.size()));
        piene << celle;
    }
    Griglia->setRows(1);
    Griglia->setCols(colonne);
    for (int i = 0; i < piene.size(); ++i) {
        if (i == 0) {
            for (int c = 0; c < colonne; ++c)
                Griglia->setTextMatrix(0, c, piene[0].value(c));
        } else {
            Griglia->AddItem(piene[i].join('\t'));
        }
    }
    btApplica->setEnabled(Griglia->Rows() > 1);
}

void frm_Riordini_utenti_da_Excel::btApplica_Click()
{
    if (Griglia_Enti->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Ente non selezionato",
                                  "Prego selezionare l'ente interessato a questo processo");
        return;
    }
    if (Griglia_Enti->SelectedRows() > 1) {
        main_prg::MostraMessaggio("!", "Troppi enti selezionati",
                                  "Prego selezionare solo l'ente interessato a questo processo");
        return;
    }
    if (!Fuzioni::IsNumeric(Lavorazione)) {
        main_prg::MostraMessaggio("!", "Lavorazione non selezionata",
                                  "Attenzione non è stata selezionata alcuna lavorazione. Prego provvedere");
        reject();
        return;
    }
    const int riga = Griglia_Enti->Row();
    if (riga < 1) {
        main_prg::MostraMessaggio("!", "Ente non selezionato",
                                  "Attenzione non è stato selezionato alcun Ente. Prego provvedere");
        return;
    }
    riordini_utenti::Contesto contesto;
    contesto.chiave = riordini_utenti::ChiaveInstallazione(main_prg::Azienda, main_prg::Sede_Nome);
    contesto.lavorazione = Lavorazione;
    contesto.enteId = Griglia_Enti->TextMatrix(riga, 0).toInt();
    contesto.enteNome = Griglia_Enti->TextMatrix(riga, 1);
    if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente))
        contesto.clienteLavorazione = a->ente_nome.toUpper();

    if (contesto.chiave == riordini_utenti::ChiaveConDomanda &&
        main_prg::MostraMessaggio(
            "?", "Colonne campi chiave",
            "Attenzione il foglio Excel deve avere come quarta colonna: la matricola, come quinta colonna: il codice "
            "utente e come sesta il pdr.\nRiempirne almeno una delle tre in modo che il programma sappia a quale riga "
            "applicare l'ordinamento. Vuoi modificare il foglio Excel prima di procedere?"))
        return;

    Fuzioni::CursoreAttesa(false);
    QList<QStringList> righe;
    for (int r = 0; r < Griglia->Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < Griglia->Cols(); ++c)
            celle << Griglia->TextMatrix(r, c);
        righe << celle;
    }
    const riordini_utenti::Piano piano = riordini_utenti::Prepara(contesto, righe);
    if (!esiti::Mostra(piano))
        return;
    const riordini_utenti::EsitoApplica e =
        riordini_utenti::Applica(piano, [this](int i, int n, const QString &etichetta) {
            bar->setValue(n > 0 ? i * 100 / n : 0);
            lpdr->setText(etichetta);
            QApplication::processEvents();
        });
    if (!esiti::Mostra(e))
        return;
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("", "Ordinamenti da Excel",
                              "Sono stati acquisiti " + QString::number(e.modificate) + " ordinamenti su " +
                                  QString::number(piano.righe) + " utenti");
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", "Riordina utenti da excel per la lav. " + Lavorazione,
                                        Lavorazione);
    accept();
}

void frm_Riordini_utenti_da_Excel::btEsci_Click()
{
    reject();
}
