#include "export/frm_OUT.h"

#include "export/Lista_File_Out.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Date.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

template <typename T> T *con(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

const QColor Arancio(255, 224, 192), Rosso(255, 192, 192);

} // namespace

frm_OUT::frm_OUT(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_OUT");
    setWindowTitle("Esportazione letture");
    resize(1000, 600);
    lTitolo = con(new QLabel("ESPORTAZIONE LETTURE", this), "lTitolo");
    QFont f = lTitolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lTitolo->setFont(f);
    Griglia_File = con(new platform::FlexGrid(this), "Griglia_File");
    Griglia_File->FormatString("sel|appalto_id|id|nome|numero invio|data in|data out|appalto|let|spe");
    const char *chiavi[] = {"sel",     "appalto_id", "id",      "nome", "numero_invio",
                            "data_in", "data_out",   "appalto", "let",  "spe"};
    for (int c = 0; c < 10; ++c)
        Griglia_File->setColKey(c, QLatin1String(chiavi[c]));
    const int larghezze[] = {400, 1000, 800, 4500, 1300, 1500, 1500, 2200, 900, 900};
    for (int c = 0; c < 10; ++c)
        Griglia_File->setColWidth(c, larghezze[c]);
    Griglia_File->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Griglia_File->setSelectionBehavior(QAbstractItemView::SelectRows);
    lDataIn = con(new QLabel("...", this), "lDataIn");
    lDataOut = con(new QLabel("...", this), "lDataOut");
    btCalendarioIn = con(new QPushButton(":::", this), "btCalendarioIn");
    btCalendarioOut = con(new QPushButton(":::", this), "btCalendarioOut");
    tTrance = con(new QLineEdit(this), "tTrance");
    tTrance->setMaximumWidth(90);
    btEsporta = con(new QPushButton("Esporta", this), "btEsporta");
    btEsci = con(new QPushButton("x", this), "btEsci");
    btEsci->setMaximumWidth(40);
    bar = con(new QProgressBar(this), "bar");
    lContatore = con(new QLabel(this), "lContatore");
    lInfoCaricamento = con(new QLabel("Caricamento in corso...", this), "lInfoCaricamento");
    lDebug = con(new QListWidget(this), "lDebug");
    lDebug->hide();
    TimerApertura = con(new QTimer(this), "TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);

    auto *alto = new QHBoxLayout;
    alto->addWidget(lTitolo);
    alto->addStretch();
    alto->addWidget(btEsci);
    auto *filtri = new QGridLayout;
    filtri->addWidget(new QLabel("data in:", this), 0, 0);
    filtri->addWidget(lDataIn, 0, 1);
    filtri->addWidget(btCalendarioIn, 0, 2);
    filtri->addWidget(new QLabel("data out:", this), 0, 3);
    filtri->addWidget(lDataOut, 0, 4);
    filtri->addWidget(btCalendarioOut, 0, 5);
    filtri->addWidget(new QLabel("Spedisci una sola trance da", this), 0, 6);
    filtri->addWidget(tTrance, 0, 7);
    filtri->addWidget(new QLabel("letture", this), 0, 8);
    filtri->setColumnStretch(9, 1);
    filtri->addWidget(btEsporta, 0, 10);
    auto *basso = new QHBoxLayout;
    basso->addWidget(bar, 1);
    basso->addWidget(lContatore);
    auto *v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(lInfoCaricamento);
    v->addWidget(Griglia_File, 1);
    v->addLayout(filtri);
    v->addLayout(basso);
    v->addWidget(lDebug);

    connect(btEsporta, &QPushButton::clicked, this, &frm_OUT::btEsporta_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_OUT::btEsci_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_OUT::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_OUT::btCalendarioOut_Click);
    connect(TimerApertura, &QTimer::timeout, this, &frm_OUT::TimerApertura_Timer);
    TimerApertura->start();
}

void frm_OUT::TimerApertura_Timer()
{
    TimerApertura->stop();
    esportazione::CaricaFileLavorazione(main_prg::LavorazioneCorrente.toLongLong(), file_);
    Griglia_File->setRows(1);
    for (const esportazione::FileDaSpedire &r : file_)
        Griglia_File->AddItem(QStringList{QString(), QString::number(r.appaltoId), QString::number(r.id), r.nome,
                                          QString::number(r.numeroInvio), r.dataIn, r.dataOut, r.appalto,
                                          QString::number(r.let), QString::number(r.spe)}
                                  .join('\t'));
    for (int i = 1; i < Griglia_File->Rows(); ++i)
        if (file_[size_t(i - 1)].let == 0 && file_[size_t(i - 1)].spe == 0)
            Griglia_File->setRowBackColor(i, QColor(192, 192, 192));
    lInfoCaricamento->hide();
}

void frm_OUT::COLORA_RIGA(int riga, const QString &colore)
{
    if (colore == u"ARANCIO")
        Griglia_File->setRowBackColor(riga, Arancio);
    else if (colore == u"ROSSO")
        Griglia_File->setRowBackColor(riga, Rosso);
}

void frm_OUT::MostraDebug(bool mostra)
{
    lDebug->setVisible(mostra);
}

QString frm_OUT::GetnumeriInvioDaSpedire(qint64 idFile)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select numero_invio, count(numero_invio) as tot from letture where progressivo=? and "
                              "indice_file=? and stato='SPE' group by numero_invio",
                              {main_prg::LavorazioneCorrente.toLongLong(), idFile}) ||
        rs.Eof())
        return {};
    QStringList voci, numeri;
    for (; !rs.Eof(); rs.MoveNext()) {
        numeri << rs.TxtNum("numero_invio");
        voci << "invio " + rs.TxtNum("numero_invio") + " - n° letture " + rs.TxtNum("tot");
    }
    const ui::Answer a = ui::chooseMany("Seleziona uno o più invii letture:", voci);
    if (!a.accepted)
        return {};
    QStringList scelti;
    for (int i : a.indexes)
        scelti << numeri.value(i);
    return scelti.join(',');
}

void frm_OUT::btEsporta_Click()
{
    if (main_prg::OUT_preferenze.isEmpty()) {
        main_prg::MostraMessaggio("!", "Primo Avvio Parametri di uscita",
                                  "Attenzione! E' la prima volta che utilizzi questa nuova versione di ZUX 4 con "
                                  "parametri di uscita.\r\nE' obbligatorio inizializzarli prima di procedere. Verrai "
                                  "ora reindirizzato alla pagina del parametri");
        if (QObject *w = ui::makeWindow("frm_OUT_Preferenze")) {
            ui::showModal(w);
            delete w;
        }
    }
    tTrance->setText(Fuzioni::Trim(tTrance->text()));
    if (!tTrance->text().isEmpty() && !Fuzioni::IsNumeric(tTrance->text()))
        tTrance->clear();
    std::vector<esportazione::FileDaSpedire> scelti;
    for (int riga : Griglia_File->AllSelectedRows())
        if (riga >= 1 && size_t(riga) <= file_.size())
            scelti.push_back(file_[size_t(riga - 1)]);
    for (const auto &s : scelti)
        Griglia_File->setTextMatrix(s.riga, 0, ">");
    esportazione::ParametriRun p;
    p.preferenze = main_prg::OUT_preferenze;
    p.dataDa = lDataIn->text();
    p.dataA = lDataOut->text();
    p.trance = tTrance->text();
    p.lavorazione = main_prg::LavorazioneCorrente.toLongLong();
    p.nomeLavorazione = main_prg::NomeLavorazioneCorrente;
    p.azienda = main_prg::Azienda;
    p.sede = main_prg::Sede_Nome;
    p.dirOut = main_prg::DirOUT;
    p.operatore = main_prg::operatore;
    esportazione::Finestra f;
    f.colora = [this](int riga, const QString &c) { COLORA_RIGA(riga, c); };
    f.avanzamento = [this](qint64 pos, qint64 tot) {
        bar->setMaximum(int(qMin<qint64>(tot, INT_MAX)));
        bar->setValue(int(qMin<qint64>(pos, INT_MAX)));
        lContatore->setText(QString::number(pos) + " / " + QString::number(tot));
        QCoreApplication::processEvents();
    };
    f.numeriInvio = [this](qint64 id) { return GetnumeriInvioDaSpedire(id); };
    btEsporta->setEnabled(false);
    MostraDebug(main_prg::Debug);
    UltimoEsito = esportazione::ESPORTA_LETTURE(scelti, p, f);
    btEsporta->setEnabled(true);
    TimerApertura->start();
    MostraDebug(false);
}

void frm_OUT::btEsci_Click()
{
    close();
}

void frm_OUT::scegliData(QLabel *etichetta)
{
    const QDate inizio = QDate::fromString(etichetta->text(), "dd/MM/yyyy");
    const ui::Answer a = ui::date("Calendario", inizio.isValid() ? inizio : QDate::currentDate(), etichetta->text());
    if (a.accepted && a.date.isValid() && a.date.toString("dd/MM/yyyy") != etichetta->text())
        etichetta->setText(a.date.toString("dd/MM/yyyy"));
    QString da = lDataIn->text(), al = lDataOut->text();
    if (Fuzioni::OrdinaDateEtichette(da, al)) {
        lDataIn->setText(da);
        lDataOut->setText(al);
    }
}

void frm_OUT::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}

void frm_OUT::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}
