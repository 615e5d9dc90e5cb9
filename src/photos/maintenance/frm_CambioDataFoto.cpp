#include "photos/maintenance/frm_CambioDataFoto.h"

#include "photos/gui/Aspetto_Foto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Titolo = QStringLiteral("Cambio date foto");

QLabel *etichetta(QWidget *parent, const char *nome, const QString &testo)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

QString nomeSede()
{
    const int id = main_prg::Sede_id.trimmed().toInt();
    return id >= 0 && id < int(Fuzioni::TabellaSedi.size()) ? Fuzioni::TabellaSedi[size_t(id)].sede_nome : QString();
}

QString enteCorrente()
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente.trimmed());
    return a ? a->ente_nome : QString();
}

} // namespace

frm_CambioDataFoto::frm_CambioDataFoto(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frm_CambioDataFoto");
    setWindowTitle(Titolo);
    setFixedSize(11265 / 15, 4950 / 15);
    aspetto_foto::FondoRosso(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(creaTitolo());
    v->addWidget(creaLavorazione());
    v->addWidget(creaScelte(), 1);
    creaPannelloGenerale();
    collega();
    main_prg::CentraForm(this);
    Timer_Apertura->start();
}

QWidget *frm_CambioDataFoto::creaTitolo()
{
    auto *f = new QFrame(this);
    aspetto_foto::Colora(f, aspetto_foto::StrisciaTitolo);
    auto *h = new QHBoxLayout(f);
    Label15 = etichetta(f, "Label15", "CAMBIO DATE FOTO");
    Label15->setStyleSheet(aspetto_foto::StileTitolo());
    h->addWidget(Label15);
    // Outside the window at design and with no action: kept hidden.
    btEsci = new QPushButton("x", f);
    btEsci->setObjectName("btEsci");
    btEsci->hide();
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setInterval(250);
    Timer_Apertura->setSingleShot(true);
    return f;
}

QWidget *frm_CambioDataFoto::creaLavorazione()
{
    auto *f = new QFrame(this);
    aspetto_foto::Colora(f, aspetto_foto::StrisciaLavorazione);
    auto *h = new QHBoxLayout(f);
    h->addWidget(etichetta(f, "Label1", "Lavorazione:"));
    lLavorazione = etichetta(f, "lLavorazione", "...");
    lLavorazione->setStyleSheet(aspetto_foto::StileTitolo());
    h->addWidget(lLavorazione, 1);
    return f;
}

QWidget *frm_CambioDataFoto::creaScelte()
{
    auto *f = new QFrame(this);
    auto *g = new QGridLayout(f);
    g->addWidget(etichetta(f, "Label3", "Flag:"), 0, 0);
    cFlag = new QComboBox(f);
    cFlag->setObjectName("cFlag");
    cFlag->addItems(foto::VociFlag());
    cFlag->setCurrentIndex(-1);
    g->addWidget(cFlag, 0, 1);
    Label5 = etichetta(f, "Label5", "Omettendo questo campo verrà considerata tutta la lavorazione");
    g->addWidget(Label5, 0, 2, 1, 3);
    g->addWidget(etichetta(f, "Label2", "Nuova data:"), 1, 0);
    Text2 = new QLineEdit(f);
    Text2->setObjectName("Text2");
    g->addWidget(Text2, 1, 1);
    g->addWidget(etichetta(f, "Label4", "Nuova data reale:"), 2, 0);
    Text3 = new QLineEdit(f);
    Text3->setObjectName("Text3");
    g->addWidget(Text3, 2, 1);
    auto *graffa = etichetta(f, "Label9", "}");
    graffa->setStyleSheet(aspetto_foto::StileGraffa());
    g->addWidget(graffa, 1, 2, 2, 1);
    Label8 = etichetta(f, "Label8", "Omettendo questi due campi verranno sovraimpresse solo le foto");
    g->addWidget(Label8, 1, 3, 2, 2);
    const QStringList stati = {"LET", "SPE", "LET+SPE"};
    auto *riga = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        oStato[size_t(i)] = new QRadioButton(stati[i], f);
        oStato[size_t(i)]->setObjectName(QString("oStato_%1").arg(i));
        riga->addWidget(oStato[size_t(i)]);
    }
    oStato[0]->setChecked(true);
    riga->addStretch(1);
    g->addLayout(riga, 3, 0, 1, 5);
    Command1 = new QPushButton("Aggiorna date e sovraimpressione foto !", f);
    Command1->setObjectName("Command1");
    Command1->setMinimumHeight(1005 / 15);
    Command1->setStyleSheet(aspetto_foto::StileComandoCambio());
    g->addWidget(Command1, 4, 0, 1, 5);
    return f;
}

QWidget *frm_CambioDataFoto::creaPannelloGenerale()
{
    // The general overprint has no visible command: its panel stays out of sight.
    pannelloGenerale = new QFrame(this);
    pannelloGenerale->setObjectName("pannelloGenerale");
    auto *h = new QHBoxLayout(pannelloGenerale);
    btSovraimprimiGenerale = new QPushButton("Sovraimpressione generale foto ", pannelloGenerale);
    btSovraimprimiGenerale->setObjectName("btSovraimprimiGenerale");
    h->addWidget(btSovraimprimiGenerale);
    h->addWidget(etichetta(pannelloGenerale, "Label7", "Processo:"));
    lProcesso = etichetta(pannelloGenerale, "lProcesso", "...");
    h->addWidget(lProcesso);
    h->addWidget(etichetta(pannelloGenerale, "Label6", "Flag:"));
    pannelloGenerale->hide();
    return pannelloGenerale;
}

void frm_CambioDataFoto::collega()
{
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_CambioDataFoto::timer_apertura_Timer);
    connect(cFlag, &QComboBox::activated, this, &frm_CambioDataFoto::AggiornaScrittaCommand);
    for (QRadioButton *o : oStato)
        connect(o, &QRadioButton::clicked, this, &frm_CambioDataFoto::AggiornaScrittaCommand);
    connect(Command1, &QPushButton::clicked, this, &frm_CambioDataFoto::Command1_Click);
    connect(btSovraimprimiGenerale, &QPushButton::clicked, this, &frm_CambioDataFoto::btSovraimprimiGenerale_Click);
}

void frm_CambioDataFoto::timer_apertura_Timer()
{
    Timer_Apertura->stop();
    lLavorazione->setText(main_prg::LavorazioneCorrente + " - " + main_prg::NomeLavorazioneCorrente);
    AggiornaScrittaCommand();
}

foto::SceltaCambio frm_CambioDataFoto::Scelta() const
{
    foto::SceltaCambio s;
    s.stato = oStato[2]->isChecked()   ? foto::StatoCambio::LetSpe
              : oStato[1]->isChecked() ? foto::StatoCambio::Spe
                                       : foto::StatoCambio::Let;
    s.indiceFlag = cFlag->currentIndex();
    s.flag = s.indiceFlag >= 0 ? cFlag->currentText() : QString();
    return s;
}

void frm_CambioDataFoto::didascalia(const QString &testo)
{
    Command1->setText(testo);
    Command1->repaint();
    QCoreApplication::processEvents();
}

void frm_CambioDataFoto::AggiornaScrittaCommand()
{
    Fuzioni::CursoreAttesa(false);
    Command1->setText({});
    const qint64 n = foto::ContaPerDidascalia(main_prg::LavorazioneCorrente, Scelta());
    Fuzioni::CursoreAttesa(true);
    if (n < 0) {
        main_prg::MostraMessaggio("#", "Errore", "Errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    didascalia(foto::Didascalia(Fuzioni::IsData(Text2->text()), n));
}

void frm_CambioDataFoto::Command1_Click()
{
    const QString lav = main_prg::LavorazioneCorrente;
    const QString sede = nomeSede();
    if (!esiti::Mostra(foto::ControllaCambio(enteCorrente(), main_prg::Azienda, sede, lav)))
        return;
    const foto::SceltaCambio s = Scelta();
    const qint64 totale = foto::ContaPerComando(lav, s);
    if (totale < 0) {
        main_prg::MostraMessaggio("#", Titolo, "Errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    if (totale == 0)
        main_prg::MostraMessaggio("!", "No dati", "I criteri imposti non hanno trovato letture da sovraimprimere");
    if (!main_prg::MostraMessaggio("?", Titolo,
                                   "Le letture da modificare sono " + QString::number(totale) + ". Continuare?"))
        return;
    Fuzioni::CursoreAttesa(false);
    // Photos are stamped with the dates the readings hold: a failed update stamps nothing.
    if (!foto::ScriviDate(lav, s, Text2->text(), Text3->text())) {
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", Titolo, "Errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    didascalia("Inizio processo, attendere...");
    const qint64 somma = foto::SovraimprimiLotti(lav, s, totale, sede, [&](qint64 parziale) {
        didascalia("Sovraimpresse " + QString::number(parziale) + " foto su " + QString::number(totale));
    });
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("", Titolo, foto::MessaggioFinale(somma, totale));
    if (main_prg::IdUtilizzatore >= 1)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale",
                                        "Cambio date foto - query eseguita: " + main_prg::ftp_dir +
                                            "cambio_date_foto.php?prog=" + lav + "&flag=" + foto::FlagComando(s) +
                                            "&qstato=" + foto::FrammentoStato(s.stato),
                                        lav);
}

void frm_CambioDataFoto::btSovraimprimiGenerale_Click()
{
    if (cFlag->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Flag non selezionato", "Prego scegliere un flag dal menu a tendinda");
        return;
    }
    const bool ok = foto::SovraimpressioneGenerale(main_prg::LavorazioneCorrente, cFlag->currentText(), [this] {
        bool numerico = false;
        const qint64 n = lProcesso->text().trimmed().toLongLong(&numerico);
        lProcesso->setText(QString::number(numerico ? n + 1 : 1));
        lProcesso->repaint();
        QCoreApplication::processEvents();
    });
    if (!ok) {
        main_prg::MostraMessaggio("#", Titolo, "Errore [ " + MySql::UltimoErrore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Processo concluso", "Sovraimpresse " + lProcesso->text() + " foto.");
}
