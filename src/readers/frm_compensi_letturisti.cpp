#include "readers/frm_compensi_letturisti.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/pay/Compensi_Letturisti.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The grid's columns the window acts on (the tipologia, column 2, is only shown).
constexpr int ColId = 0, ColTerminale = 1, ColCompenso = 3;

QPushButton *bottone(QWidget *parent, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    return b;
}

} // namespace

frm_compensi_letturisti::frm_compensi_letturisti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_compensi_letturisti");
    setWindowTitle("Compensi letturisti");
    auto *v = new QVBoxLayout(this);
    auto *titolo = new QLabel("Compensi letturisti", this);
    titolo->setObjectName("lTitolo");
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titolo->setFont(f);
    auto *alto = new QHBoxLayout;
    btEsci = bottone(this, "btEsci", "x");
    alto->addWidget(titolo, 1);
    alto->addWidget(btEsci);
    v->addLayout(alto);
    v->addWidget(frameDati());
    v->addWidget(frameComandi());
    v->addWidget(new QLabel("Compensi:", this));
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->setCols(4);
    const char *titoli[] = {"id", "Terminale", "Tipologia", "Compenso"};
    const int larghezze[] = {600, 1200, 3600, 1500};
    for (int c = 0; c < 4; ++c) {
        Griglia->setTextMatrix(0, c, titoli[c]);
        Griglia->setColWidth(c, larghezze[c]);
    }
    Griglia->setColHidden(ColId, true);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(Griglia, 1);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    collega();
    resize(620, 460);
}

QWidget *frm_compensi_letturisti::frameDati()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    tLetturista = new QLineEdit(w);
    tLetturista->setObjectName("tLetturista");
    tLetturista->setEnabled(false);
    tTerminale = new QLineEdit(w);
    tTerminale->setObjectName("tTerminale");
    tTerminale->setEnabled(false);
    cTipologia = new QComboBox(w);
    cTipologia->setObjectName("cTipologia");
    tImporto = new QLineEdit(w);
    tImporto->setObjectName("tImporto");
    g->addWidget(new QLabel("Letturista:", w), 0, 0);
    g->addWidget(tLetturista, 0, 1);
    g->addWidget(new QLabel("Terminale:", w), 0, 2);
    g->addWidget(tTerminale, 0, 3);
    g->addWidget(new QLabel("Tipologia:", w), 1, 0);
    g->addWidget(cTipologia, 1, 1);
    g->addWidget(new QLabel("Importo:", w), 1, 2);
    g->addWidget(tImporto, 1, 3);
    g->setColumnStretch(1, 2);
    return w;
}

QWidget *frm_compensi_letturisti::frameComandi()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    cCompenso = bottone(w, "cCompenso", "aggiungi");
    Command1 = bottone(w, "Command1", "imposta per tutti i letturisti");
    h->addStretch(1);
    h->addWidget(cCompenso);
    h->addWidget(Command1);
    return w;
}

void frm_compensi_letturisti::collega()
{
    connect(btEsci, &QPushButton::clicked, this, &frm_compensi_letturisti::btEsci_Click);
    connect(cCompenso, &QPushButton::clicked, this, &frm_compensi_letturisti::cCompenso_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_compensi_letturisti::Command1_Click);
    connect(TimerApertura, &QTimer::timeout, this, &frm_compensi_letturisti::TimerApertura_Timer);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { Griglia_DblClick(r + 1, c); });
}

QString frm_compensi_letturisti::terminale() const
{
    return tTerminale->text();
}

void frm_compensi_letturisti::impostaTerminale(const QString &t)
{
    tTerminale->setText(t);
}

QString frm_compensi_letturisti::letturista() const
{
    return tLetturista->text();
}

void frm_compensi_letturisti::impostaLetturista(const QString &n)
{
    tLetturista->setText(n);
}

void frm_compensi_letturisti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aperta_) {
        aperta_ = true;
        Form_Load();
    }
}

void frm_compensi_letturisti::Form_Load()
{
    main_prg::CentraForm(this);
    TimerApertura->start();
}

void frm_compensi_letturisti::TimerApertura_Timer()
{
    TimerApertura->stop();
    cTipologia->clear();
    QList<letturisti::TipologiaCompenso> tipi;
    letturisti::TipologieCompensi(tipi);
    for (const letturisti::TipologiaCompenso &t : tipi)
        cTipologia->addItem(t.Voce());
    cTipologia->setCurrentIndex(-1);
    AGGIORNA_GRIGLIA();
}

void frm_compensi_letturisti::AGGIORNA_GRIGLIA()
{
    QList<letturisti::Compenso> compensi;
    letturisti::CompensiTerminale(tTerminale->text(), compensi);
    Griglia->setRows(1);
    for (const letturisti::Compenso &c : compensi)
        Griglia->AddItem(QStringList{c.id, c.term, c.tipologia, c.compenso}.join('\t'));
}

bool frm_compensi_letturisti::leggiCompenso(qint64 &centesimi)
{
    return esiti::Mostra(letturisti::VerificaCompenso(cTipologia->currentIndex() >= 0 ? cTipologia->currentText() : "",
                                                      tImporto->text(), centesimi));
}

void frm_compensi_letturisti::ricarica()
{
    main_prg::AggiornaDopoIlLavoro("la griglia dei compensi", [this] { AGGIORNA_GRIGLIA(); });
}

void frm_compensi_letturisti::cCompenso_Click()
{
    const main_prg::AzioneFinestra azione("Compensi letturisti", "Il compenso non è stato aggiunto.");
    qint64 centesimi = 0;
    if (!leggiCompenso(centesimi))
        return;
    if (!letturisti::AggiungiCompenso(tTerminale->text(), letturisti::TipoDaVoce(cTipologia->currentText()),
                                      centesimi)) {
        main_prg::MostraMessaggio("#", "Compensi letturisti", "Impossibile salvare il compenso");
        return;
    }
    // The rate stored leaves its boxes, so that a second "Aggiungi" does not store it twice.
    cTipologia->setCurrentIndex(-1);
    tImporto->clear();
    ricarica();
}

void frm_compensi_letturisti::Command1_Click()
{
    // No and Cancel both leave the rates alone.
    const main_prg::AzioneFinestra azione("Compensi letturisti", "Nessun compenso è stato modificato.");
    if (!main_prg::MostraMessaggio("?", "Conferma",
                                   "Vuoi che il compenso indicato venga applicato a tutti i letturisti attivi?"))
        return;
    qint64 centesimi = 0;
    if (!leggiCompenso(centesimi))
        return;
    const int n = letturisti::ImpostaCompensoPerTutti(letturisti::TipoDaVoce(cTipologia->currentText()), centesimi);
    if (n == 0)
        return;
    if (n < 0) {
        main_prg::MostraMessaggio("#", "Compensi letturisti",
                                  "Aggiornamento non riuscito: nessun compenso è stato modificato");
        return;
    }
    ricarica();
    main_prg::MostraMessaggio("", "", "Aggiornamento completato");
}

void frm_compensi_letturisti::Griglia_DblClick(int riga, int colonna)
{
    if (riga < 1 || riga >= Griglia->Rows())
        return;
    const QString id = Griglia->TextMatrix(riga, ColId);
    if (colonna == ColTerminale) {
        const main_prg::AzioneFinestra azione("Eliminazione compenso", "Il compenso non è stato eliminato.");
        if (!main_prg::MostraMessaggio("?", "Eliminazione compenso", "Desideri eliminare il compenso selezionato?"))
            return;
        if (!letturisti::EliminaCompenso(id)) {
            main_prg::MostraMessaggio("#", "Eliminazione compenso", "Il compenso non è stato eliminato.");
            return;
        }
        ricarica();
    } else if (colonna == ColCompenso) {
        const main_prg::AzioneFinestra azione("Modifica importo", "L'importo non è stato modificato.");
        const QString risposta = Fuzioni::ChiediInput("S", "Modifica importo", "Importo:", {});
        if (risposta.isEmpty())
            return;
        qint64 centesimi = 0;
        if (!letturisti::LeggiImporto(risposta, centesimi)) {
            main_prg::MostraMessaggio("!", "Compensi letturisti",
                                      "Importo non valido: indicare un numero con al massimo due decimali (es. 12,50)");
            return;
        }
        if (!letturisti::ModificaCompenso(id, centesimi)) {
            main_prg::MostraMessaggio("#", "Modifica importo", "L'importo non è stato modificato.");
            return;
        }
        ricarica();
    }
}
