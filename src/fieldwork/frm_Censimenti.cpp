#include "fieldwork/frm_Censimenti.h"
#include "fieldwork/gui/Fascia_Titolo.h"

#include "fieldwork/surveys/Censimenti_Salvataggio.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Log.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using campo::GrigliaCensimenti;
using platform::FlexGrid;

frm_Censimenti::frm_Censimenti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Censimenti");
    setWindowTitle("Censimenti");
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    radice->addWidget(creaTitolo());
    radice->addWidget(creaGriglia());
    TimerApertura = campo::CreaTimerApertura(this);
    collega();
    resize(1230, 680);
    main_prg::CentraForm(this);
    TimerApertura->start();
}

QFrame *frm_Censimenti::creaTitolo()
{
    const campo::FasciaTitolo f = campo::CreaFasciaTitolo(this, "CENSIMENTI");
    lTitolo = f.lTitolo;
    btEsci = f.btEsci;
    return f.fascia;
}

FlexGrid *frm_Censimenti::creaGriglia()
{
    Griglia_Censimenti = new FlexGrid(this);
    Griglia_Censimenti->setObjectName("Griglia_Censimenti");
    Griglia_Censimenti->FormatString(campo::IntestazioniCensimenti().join('|'));
    Griglia_Censimenti->setRows(GrigliaCensimenti::Righe + 1);
    Griglia_Censimenti->setFixedCols(1);
    Griglia_Censimenti->setColWidth(0, 3300);
    for (int c = 1; c <= GrigliaCensimenti::Colonne; ++c) {
        Griglia_Censimenti->setColCheckBox(c);
        Griglia_Censimenti->setColWidth(c, 1500);
    }
    for (int r = 1; r <= GrigliaCensimenti::Righe; ++r)
        Griglia_Censimenti->setTextMatrix(r, 0, campo::DidascalieCensimenti()[r - 1]);
    mostraGriglia({});
    return Griglia_Censimenti;
}

void frm_Censimenti::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_Censimenti::TimerApertura_Timer);
    connect(Griglia_Censimenti, &FlexGrid::checkToggled, this, &frm_Censimenti::Griglia_Censimenti_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Censimenti::btEsci_Click);
}

GrigliaCensimenti frm_Censimenti::leggiGriglia() const
{
    GrigliaCensimenti g;
    for (int r = 1; r <= GrigliaCensimenti::Righe; ++r)
        for (int c = 1; c <= GrigliaCensimenti::Colonne; ++c)
            g.imposta(r, c, Griglia_Censimenti->TextMatrix(r, c) == u"1");
    return g;
}

void frm_Censimenti::mostraGriglia(const GrigliaCensimenti &g)
{
    for (int r = 1; r <= GrigliaCensimenti::Righe; ++r)
        for (int c = 1; c <= GrigliaCensimenti::Colonne; ++c)
            Griglia_Censimenti->setTextMatrix(r, c, g(r, c) ? "1" : "0");
}

void frm_Censimenti::TimerApertura_Timer()
{
    TimerApertura->stop();
    main_prg::ScriviLog(
        "Sono nel timer di apertura maschera dei censimenti, l'id delle lavorazioni selezionate sono: " + Lavorazioni);
    if (unaLavorazione()) {
        CaricaCensimentiDiUnaLavorazione();
        main_prg::ScriviLog("Ho caricato i censimenti della lavorazione con id: " + Lavorazioni);
    } else {
        // The strings the work orders hold differ: none of them is shown.
        ResetGriglia();
        main_prg::ScriviLog("Sono nel timer di apertura e resetto la griglia dei censimenti");
    }
}

void frm_Censimenti::CaricaCensimentiDiUnaLavorazione()
{
    Censimenti = Fuzioni::GetCensimentiLavorazione(Lavorazioni);
    daScrivereInChiusura_ = !Censimenti.isEmpty();
    mostraGriglia(campo::GrigliaDaCensimenti(Censimenti));
}

void frm_Censimenti::ResetGriglia()
{
    mostraGriglia({});
}

void frm_Censimenti::RaccogliCensimentiDaGriglia()
{
    Censimenti = campo::CensimentiDaGriglia(leggiGriglia());
}

void frm_Censimenti::Griglia_Censimenti_Click(int riga, int colonna)
{
    if (!GrigliaCensimenti::Cella(riga, colonna))
        return;
    const main_prg::AzioneFinestra azione("Censimenti", "I censimenti non sono stati modificati");
    GrigliaCensimenti g = leggiGriglia();
    g.imposta(riga, colonna, !g(riga, colonna)); // as it stood before the grid's own toggle
    const GrigliaCensimenti prima = g;
    campo::ClicCensimento(g, riga, colonna);
    mostraGriglia(g);
    RaccogliCensimentiDaGriglia();
    if (!campo::SalvaCensimentiClic(Lavorazioni, Censimenti)) {
        // The grid shows what is stored.
        mostraGriglia(prima);
        RaccogliCensimentiDaGriglia();
        return;
    }
    daScrivereInChiusura_ = true;
}

void frm_Censimenti::btEsci_Click()
{
    Fuzioni::CursoreAttesa(false);
    RaccogliCensimentiDaGriglia();
    main_prg::ScriviLog("Raccolti i censimenti: " + Censimenti + " dalla griglia ");
    // With several work orders every click has written already.
    if (unaLavorazione() && daScrivereInChiusura_) {
        const main_prg::AzioneFinestra azione("Censimenti", "I censimenti delle letture non sono stati salvati");
        campo::ScriviCensimentiLetture(Lavorazioni, Censimenti);
    }
    Fuzioni::CursoreAttesa(true);
    accept();
}
