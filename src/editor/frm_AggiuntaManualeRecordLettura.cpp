/*
 * Collects the data of a meter added by hand, has manuale check and store them, then empties the
 * boxes or closes the window. The first showing centres the window and starts a 200 ms one-shot
 * timer, whose handler names the work order and fits the rows to main_prg::Azienda. A save first
 * copies boxes and globals into one manuale::Dati, so that the check and the insertion work on the
 * same values.
 */
#include "editor/frm_AggiuntaManualeRecordLettura.h"

#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

frm_AggiuntaManualeRecordLettura::frm_AggiuntaManualeRecordLettura(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_AggiuntaManualeRecordLettura");
    setWindowTitle("AGGIUNTA MANUALE RECORD LETTURA");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("QDialog { background-color: rgb(48, 48, 48); } QLabel, QRadioButton { color: white; }");
    auto *radice = new QVBoxLayout(this);
    auto *testa = new QHBoxLayout;
    auto *titolo = new QLabel(windowTitle(), this);
    titolo->setStyleSheet("font-weight: bold;");
    btEsci = new QPushButton("x", this);
    btEsci->setObjectName("btEsci");
    btEsci->setAutoDefault(false);
    testa->addWidget(titolo, 1);
    testa->addWidget(btEsci);
    radice->addLayout(testa);
    lLavorazione = new QLabel("Lavorazione:", this);
    lLavorazione->setObjectName("lLavorazione");
    radice->addWidget(lLavorazione);

    auto *g = new QGridLayout;
    int r = 0;
    // Adds one labelled row and moves r on. The label is kept under its field, because mostraRiga
    // must hide the two together.
    auto riga = [&](const char *didascalia, QWidget *campo, const char *nome) {
        campo->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(QString::fromUtf8(didascalia), this);
        etichette_.insert(campo, l);
        g->addWidget(l, r, 0);
        g->addWidget(campo, r++, 1);
    };
    cUtenza = new QComboBox(this);
    cUtenza->addItems({"Acqua Industriale", "Acqua Potabile", "Aria", "Calore", "Metano"});
    cMisura = new QComboBox(this);
    cMisura->addItems({"M3", "MJ", "SM3"});
    riga("utenza:", cUtenza, "cUtenza");
    riga("unità di misura:", cMisura, "cMisura");
    // The table holds the addresses of the members, as the boxes do not exist yet; the loop
    // creates each one and stores it through that address.
    const std::pair<QLineEdit **, std::pair<const char *, const char *>> testi[] = {
        {&tIndirizzo, {"indirizzo:", "tIndirizzo"}},
        {&tcivico, {"civico:", "tcivico"}},
        {&tUtente, {"utente:", "tUtente"}},
        {&tMatricola, {"matricola:", "tMatricola"}},
        {&tLatitudine, {"latidudine:", "tLatitudine"}},
        {&tLongitudine, {"longitudine:", "tLongitudine"}},
        {&tLocalita, {"località:", "tLocalita"}},
        {&tComune, {"comune:", "tComune"}},
        {&tUbicazione, {"ubicazione:", "tUbicazione"}},
        {&tID, {"ID:", "tID"}},
        {&tTipo, {"Tipo:", "tTipo"}}};
    for (const auto &[campo, nomi] : testi) {
        *campo = new QLineEdit(this);
        riga(nomi.first, *campo, nomi.second);
    }
    auto *forniture = new QHBoxLayout;
    OA = new QRadioButton("Acqua", this);
    OA->setObjectName("OA");
    OG = new QRadioButton("Gas", this);
    OG->setObjectName("OG");
    OE = new QRadioButton("Energia", this);
    OE->setObjectName("OE");
    // Radio buttons of one parent exclude each other. None is checked at the start, so the supply
    // has to be chosen.
    for (QRadioButton *b : {OA, OG, OE})
        forniture->addWidget(b);
    g->addWidget(new QLabel("fornitura:", this), r, 0);
    g->addLayout(forniture, r++, 1);
    radice->addLayout(g);
    btSalva = new QPushButton("Salva", this);
    btSalva->setObjectName("btSalva");
    btSalva->setAutoDefault(false);
    radice->addWidget(btSalva);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, &frm_AggiuntaManualeRecordLettura::TimerApertura_Timer);
    connect(btSalva, &QPushButton::clicked, this, &frm_AggiuntaManualeRecordLettura::btSalva_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_AggiuntaManualeRecordLettura::btEsci_Click);
    resize(460, 520);
}

void frm_AggiuntaManualeRecordLettura::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!caricato_)
        Form_Load();
}

void frm_AggiuntaManualeRecordLettura::Form_Load()
{
    caricato_ = true;
    main_prg::CentraForm(this);
    TimerApertura->start();
}

// The field must have been added through `riga`: for any other the lookup gives a null label,
// which is then dereferenced.
void frm_AggiuntaManualeRecordLettura::mostraRiga(QWidget *campo, bool visibile)
{
    campo->setVisible(visibile);
    etichette_.value(campo)->setVisible(visibile);
}

void frm_AggiuntaManualeRecordLettura::TimerApertura_Timer()
{
    TimerApertura->stop();
    lLavorazione->setText("Lavorazione: " + main_prg::LavorazioneCorrente + " - " + main_prg::NomeLavorazioneCorrente);
    const QString az = main_prg::Azienda;
    for (QWidget *w : {static_cast<QWidget *>(cUtenza), static_cast<QWidget *>(cMisura)}) {
        // At VOLGRA_2 the lists are hidden; at BIRGANO they show but cannot be used. Either way
        // both stay without a choice, which DatoMancante accepts from installations other than
        // BRUV.
        mostraRiga(w, az != "VOLGRA_2");
        w->setEnabled(az != "BIRGANO");
    }
    // At BRUV the stored row takes a fixed town and locality, and the chosen utenza as its utente,
    // so these boxes are not needed.
    for (QWidget *w : {tUtente, tLocalita, tComune})
        mostraRiga(w, az != "BRUV");
    // addItems left the first entry selected; index -1 makes an untouched list read as empty,
    // which DatoMancante refuses at BRUV.
    cUtenza->setCurrentIndex(-1);
    cMisura->setCurrentIndex(-1);
}

// Texts go out as typed; what trimming there is happens in manuale. Outside BRUV, ID "12" with
// Tipo "X" is stored in extra as "12 X", and an empty ID as "-".
manuale::Dati frm_AggiuntaManualeRecordLettura::dati() const
{
    manuale::Dati d;
    d.azienda = main_prg::Azienda;
    d.lavorazioneId = main_prg::IdLavorazioneCorrente;
    d.progressivo = main_prg::LavorazioneCorrente;
    d.appaltoId = main_prg::AppaltoCorrente;
    d.utenza = cUtenza->currentIndex() >= 0 ? cUtenza->currentText() : QString();
    d.misura = cMisura->currentIndex() >= 0 ? cMisura->currentText() : QString();
    d.indirizzo = tIndirizzo->text();
    d.civico = tcivico->text();
    d.utente = tUtente->text();
    d.matricola = tMatricola->text();
    d.latitudine = tLatitudine->text();
    d.longitudine = tLongitudine->text();
    d.localita = tLocalita->text();
    d.comune = tComune->text();
    d.ubicazione = tUbicazione->text();
    d.id = tID->text();
    d.tipo = tTipo->text();
    d.fornitura = OE->isChecked() ? "E" : OG->isChecked() ? "G" : OA->isChecked() ? "A" : "";
    return d;
}

void frm_AggiuntaManualeRecordLettura::btSalva_Click()
{
    main_prg::AzioneFinestra azione("Nuova utenza", "La nuova utenza non è stata salvata");
    const manuale::Dati d = dati();
    if (const QString mancante = manuale::DatoMancante(d); !mancante.isEmpty()) {
        main_prg::MostraMessaggio("#", "Dati Mancanti", mancante);
        return;
    }
    const manuale::EsitoAggiunta e = manuale::Aggiungi(d);
    // `salvata` is tested before `ok`: a reading stored but not verified must not be reported as a
    // failed save, or the user would add it twice.
    if (!e.salvata) {
        main_prg::MostraMessaggio(e.tipo, e.titolo, e.testo);
        return;
    }
    // From here the text given to `azione` above would be false, as the row is in.
    azione.NonFatto("La nuova utenza è stata salvata e non va salvata di nuovo");
    // What is stored leaves the boxes, so that a second press cannot add it again.
    cUtenza->setCurrentIndex(-1);
    cMisura->setCurrentIndex(-1);
    tIndirizzo->clear();
    // An empty matricola alone makes DatoMancante stop a second press, at every installation.
    tMatricola->clear();
    if (!e.ok)
        main_prg::MostraMessaggio(e.tipo, e.titolo, e.testo);
    // At BRUV the window stays open for the next meter; elsewhere one addition closes it.
    if (d.azienda == "BRUV")
        cUtenza->setFocus();
    else
        accept();
}

void frm_AggiuntaManualeRecordLettura::btEsci_Click()
{
    // At BRUV this is the way out after additions too, so a Rejected result does not mean that
    // nothing was stored.
    reject();
}
