#include "editor/frm_AnalisiLetture.h"

#include "editor/Copia_Letture.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>

frm_AnalisiLetture::frm_AnalisiLetture(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_AnalisiLetture");
    // Named as the console button that opens it, so that the task bar tells it apart.
    setWindowTitle("Analisi Letture");
    setStyleSheet("QDialog { background-color: rgb(128, 0, 0); }");
    auto *radice = new QVBoxLayout(this);
    griglia = new platform::FlexGrid(this);
    griglia->setObjectName("griglia");
    griglia->setRows(1);
    griglia->setCols(2);
    griglia->horizontalHeader()->hide();
    griglia->setColWidth(0, 3195);
    griglia->setColWidth(1, 6000);
    radice->addWidget(griglia, 1);
    Command1 = new QPushButton("Procedi", this);
    Command1->setObjectName("Command1");
    Command1->setAutoDefault(false);
    radice->addWidget(Command1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &frm_AnalisiLetture::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &frm_AnalisiLetture::Command1_Click);
    resize(8325 / 15, 8940 / 15);
}

void frm_AnalisiLetture::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!caricato_)
        Form_Load();
}

void frm_AnalisiLetture::Form_Load()
{
    caricato_ = true;
    main_prg::CentraForm(this);
    Timer1->start();
}

bool frm_AnalisiLetture::selezione(QString *sorgente, QString *destinazione)
{
    const QStringList lav = Fuzioni::ValoriSelezionati(Fuzioni::ListePrincipale().Griglia_Lav, "lav");
    if (lav.size() != 2)
        return false;
    *destinazione = lav[0].trimmed();
    *sorgente = lav[1].trimmed();
    return true;
}

namespace {

void selezioneErrata()
{
    main_prg::MostraMessaggio("#", "Selezione Errata", "Non hai scelto lavorazione sorgente e destinazione. Provvedi");
}

} // namespace

bool frm_AnalisiLetture::ControllaApertura()
{
    QString s, d;
    if (selezione(&s, &d))
        return true;
    selezioneErrata();
    return false;
}

void frm_AnalisiLetture::Timer1_Timer()
{
    Timer1->stop();
    QString s, d;
    if (!selezione(&s, &d))
        selezioneErrata();
}

void frm_AnalisiLetture::Command1_Click()
{
    const main_prg::AzioneFinestra azione("Analisi Letture", "Nessuna lettura è stata copiata");
    QString s, d;
    if (!selezione(&s, &d)) {
        selezioneErrata();
        return;
    }
    const ui::Answer cartella = ui::folder("Seleziona la cartella dove depositare le foto", QDir::homePath());
    if (!cartella.accepted || cartella.text.isEmpty()) {
        main_prg::MostraMessaggio("#", "Percorso Errato", "Errore percorso foto");
        return;
    }
    // What is overwritten is said before anything is written.
    if (!main_prg::MostraMessaggio("?", "Analisi Letture",
                                   "Copiare i risultati della lavorazione " + s + " nella lavorazione " + d + "?"))
        return;
    PercorsoFoto = QDir(cartella.text).absolutePath() + '/';
    Fuzioni::CursoreAttesa(false);
    const bool fatta = Vai();
    Fuzioni::CursoreAttesa(true);
    // A copy not committed is told by its events and its step's box, never as done.
    if (fatta)
        main_prg::MostraMessaggio("", "Processo Concluso",
                                  "Fatto. Controlla la griglia eventi e vedi che non ci siano stati degli errori");
}

bool frm_AnalisiLetture::Vai()
{
    QString s, d;
    if (!selezione(&s, &d))
        return false;
    griglia->setRows(1);
    griglia->horizontalHeader()->hide();
    const copia::Esito e = copia::Vai(s, d, PercorsoFoto,
                                      [](const QString &prog, const QString &seq, const QString &numero,
                                         const QString &cartella, const QString &nome) {
                                          // Only the firm's FTP store is searched; a reading without a
                                          // flagged photo has none to fetch.
                                          if (main_prg::Foto_in_Locale || main_prg::Foto_su_Blob || numero == "0")
                                              return;
                                          Fuzioni::DOWNLOAD_FOTO_FTP(prog, seq, numero, cartella, nome);
                                      });
    for (const copia::Evento &ev : e.eventi)
        griglia->AddItem(ev.testo + '\t' + ev.valore);
    if (!e.avviso.isEmpty())
        main_prg::MostraMessaggio("!", "Nessun Dato", e.avviso);
    return e.fatta && e.avviso.isEmpty();
}
