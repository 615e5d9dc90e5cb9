/*
 * Lists the new customers found on site, by month, work order and reader, and exports them to an
 * Excel file. The constructor builds the window and starts a timer; its handler fills the combos,
 * allows only the new customers mode and runs the first MOSTRA. The three filter combos are the
 * shared state: MOSTRA and both exports read them afresh at each run, so nothing about the filter
 * is stored. The exports share the progress bar and the row label, and each asks for a file name
 * only after its data step has succeeded.
 */
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "fieldwork/gui/Fascia_Titolo.h"

#include "fieldwork/surveys/Censimento_Indirizzi.h"
#include "fieldwork/surveys/Nuove_Utenze.h"
#include "fieldwork/surveys/Nuove_Utenze_Esportazione.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using platform::FlexGrid;

namespace {

// The object name set here matches the member that holds the combo, and the width is a minimum in
// characters, which a caller may raise afterwards as creaFiltri does for the readers.
QComboBox *combo(const char *nome, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nome);
    c->setFont(aspetto::CarattereFisso());
    c->setMinimumContentsLength(18);
    return c;
}

// Clearing first keeps a second load from doubling the entries. Qt selects entry 0 when items go
// into an empty combo, so after a non-empty list the index is 0, and after an empty one it is -1.
void riempi(QComboBox *c, const QStringList &voci)
{
    c->clear();
    c->addItems(voci);
}

} // namespace

// The order matters: collega connects widgets that the crea methods must have made, and the timer
// starts last, so its handler finds a complete window. The grids alone get a stretch of 1 and take
// the spare height.
frm_VisualizzaCensimenti::frm_VisualizzaCensimenti(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_VisualizzaCensimenti");
    setWindowTitle("Visualizza Censimenti");
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    radice->addWidget(creaTitolo());
    radice->addWidget(creaFiltri());
    radice->addWidget(creaModi());
    radice->addWidget(creaUrl());
    radice->addWidget(creaGriglie(), 1);
    TimerApertura = campo::CreaTimerApertura(this);
    collega();
    resize(1300, 760);
    main_prg::CentraForm(this);
    TimerApertura->start();
}

QFrame *frm_VisualizzaCensimenti::creaTitolo()
{
    const campo::FasciaTitolo f = campo::CreaFasciaTitolo(this, "VISUALIZZA CENSIMENTI");
    lTitolo = f.lTitolo;
    btEsci = f.btEsci;
    bar = new QProgressBar(f.fascia);
    bar->setObjectName("bar");
    bar->setVisible(false);
    lContatore = new QLabel(f.fascia);
    lContatore->setObjectName("lContatore");
    // Both inserts go just before the last item of the band, which stays last. With 3 items the
    // bar enters at index 2, the count becomes 4 and the label enters at index 3, to the right of
    // the bar.
    f.riga->insertWidget(f.riga->count() - 1, bar);
    f.riga->insertWidget(f.riga->count() - 1, lContatore);
    return f.fascia;
}

QFrame *frm_VisualizzaCensimenti::creaFiltri()
{
    auto *fascia = aspetto::Corpo(this);
    fascia->setObjectName("FrameFiltri");
    auto *riga = new QHBoxLayout(fascia);
    cMese = combo("cMese", fascia);
    cLavorazioni = combo("cLavorazioni", fascia);
    cLetturisti = combo("cLetturisti", fascia);
    // Stays disabled until CaricaLetturisti has read the readers without an error.
    cLetturisti->setEnabled(false);
    cLetturisti->setMinimumContentsLength(30);
    cFiltra = aspetto::Bottone("Filtra", "cFiltra", fascia);
    Command2 = aspetto::Bottone("XLS", "Command2", fascia);
    // The first pair is spelled out to give the list its element type; the braces after it convert
    // to that same type.
    for (auto [testo, c] : {std::pair{"Mese:", cMese}, {"Lavorazione:", cLavorazioni}, {"Letturista:", cLetturisti}}) {
        riga->addWidget(new QLabel(testo, fascia));
        riga->addWidget(c);
    }
    riga->addWidget(cFiltra);
    riga->addWidget(Command2);
    riga->addStretch();
    return fascia;
}

// The position in oScelta is the mode number that oScelta_Click receives, so the order of the
// texts is part of the logic: 0 addresses, 1 new customers, 2 and 3 the reports. The texts must be
// as many as the array's entries. Sharing one parent makes the buttons exclusive.
QFrame *frm_VisualizzaCensimenti::creaModi()
{
    auto *fascia = aspetto::Corpo(this);
    fascia->setObjectName("FrameScelta");
    auto *riga = new QHBoxLayout(fascia);
    const char *testi[] = {"Censimenti Indirizzo", "Nuove Utenze", "Rendiconti Globali", "Rendiconti Giornalieri"};
    for (size_t i = 0; i < oScelta.size(); ++i) {
        oScelta[i] = new QRadioButton(testi[i], fascia);
        oScelta[i]->setObjectName(QString("oScelta_%1").arg(i));
    }
    btSpeIndirizzo = aspetto::Bottone("< SPE", "btSpeIndirizzo", fascia);
    btSpeUtenze = aspetto::Bottone("< SPE", "btSpeUtenze", fascia);
    riga->addWidget(oScelta[0]);
    riga->addWidget(btSpeIndirizzo);
    riga->addWidget(oScelta[1]);
    riga->addWidget(btSpeUtenze);
    riga->addWidget(oScelta[2]);
    riga->addWidget(oScelta[3]);
    riga->addStretch();
    return fascia;
}

QFrame *frm_VisualizzaCensimenti::creaUrl()
{
    auto *fascia = aspetto::Corpo(this);
    auto *riga = new QHBoxLayout(fascia);
    UrlZip = new QLineEdit(fascia);
    UrlZip->setObjectName("UrlZip");
    riga->addWidget(new QLabel("URL per scarico foto:", fascia));
    riga->addWidget(UrlZip, 1);
    return fascia;
}

// The three grids sit in the same column, and mostraSolo leaves one visible; a hidden widget takes
// no room in a Qt layout, so the visible one gets the whole height.
QWidget *frm_VisualizzaCensimenti::creaGriglie()
{
    auto *corpo = aspetto::Corpo(this);
    auto *colonna = new QVBoxLayout(corpo);
    // The headers travel as one string split at '|', so a header text must not contain that
    // character.
    auto griglia = [&](const char *nome, const QStringList &intestazioni) {
        auto *g = new FlexGrid(corpo);
        g->setObjectName(nome);
        g->FormatString(intestazioni.join('|'));
        colonna->addWidget(g, 1);
        return g;
    };
    griglia_utenze = griglia("griglia_utenze", campo::IntestazioniNuoveUtenze());
    Griglia_Indirizzi =
        griglia("Griglia_Indirizzi", {"id", "data", "ora", "matricola", "pdr", "frazione", "contrada", "nome via",
                                      "cap", "civico", "isolato", "scala", "piano", "interno", "nota"});
    griglia_rendiconti =
        griglia("griglia_rendiconti", {"term", "data", "Letturista", "Nuove Utenze", "Censimenti Indirizzo"});
    lRighe = new QLabel("...", corpo);
    lRighe->setObjectName("lRighe");
    colonna->addWidget(lRighe, 0, Qt::AlignRight);
    return corpo;
}

void frm_VisualizzaCensimenti::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_VisualizzaCensimenti::TimerApertura_Timer);
    // The activated signal comes from a choice by the user, not from setCurrentIndex or from
    // filling the list. The combos can therefore be loaded without starting a query for each
    // change.
    for (QComboBox *c : {cMese, cLavorazioni, cLetturisti})
        connect(c, &QComboBox::activated, this, &frm_VisualizzaCensimenti::MOSTRA);
    connect(cFiltra, &QPushButton::clicked, this, &frm_VisualizzaCensimenti::cFiltra_Click);
    // Command2 and btSpeUtenze start the same export, which is why the export disables both while
    // it reads.
    connect(Command2, &QPushButton::clicked, this, &frm_VisualizzaCensimenti::SPEDISCI_UTENTI_EXTRA);
    connect(btSpeUtenze, &QPushButton::clicked, this, &frm_VisualizzaCensimenti::SPEDISCI_UTENTI_EXTRA);
    connect(btSpeIndirizzo, &QPushButton::clicked, this,
            &frm_VisualizzaCensimenti::SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA);
    for (size_t i = 0; i < oScelta.size(); ++i)
        connect(oScelta[i], &QRadioButton::clicked, this, [this, i] { oScelta_Click(int(i)); });
    connect(btEsci, &QPushButton::clicked, this, &QDialog::accept);
}

// Runs from the event loop, after the constructor has returned. All three combos must be filled
// before the closing MOSTRA, which takes its filter from them; that call is explicit because
// setting an index in code does not emit activated.
void frm_VisualizzaCensimenti::TimerApertura_Timer()
{
    TimerApertura->stop();
    CaricaLetturisti();
    CaricaLavorazioni();
    mostraSolo(griglia_utenze);
    Fuzioni::CursoreAttesa(false);
    riempi(cMese, campo::VociMesiCensimenti(QDate::currentDate()));
    // The other modes have nothing of their own to show: only the new customers can be chosen.
    for (int i : {0, 2, 3})
        oScelta[size_t(i)]->setEnabled(false);
    btSpeIndirizzo->setEnabled(false);
    Fuzioni::CursoreAttesa(true);
    cMese->setCurrentIndex(0);
    MOSTRA();
}

void frm_VisualizzaCensimenti::CaricaLetturisti()
{
    QStringList voci;
    QString errore;
    const bool ok = campo::VociLetturistiNuoveUtenze(main_prg::Sede_id, voci, errore);
    // The list is filled before the outcome is tested, so after an error the combo shows whatever
    // entries came back, without the old ones, and remains disabled if it was never enabled.
    riempi(cLetturisti, voci);
    if (!ok) {
        main_prg::MostraMessaggio("#", "Errore carico letturisti", errore);
        return;
    }
    cLetturisti->setEnabled(true);
}

// Unlike the readers' combo, this one is enabled from the start and an error does not disable it:
// with no entry its index is -1, which MOSTRA reads as no work order chosen.
void frm_VisualizzaCensimenti::CaricaLavorazioni()
{
    QStringList voci;
    QString errore;
    const bool ok = campo::VociLavorazioniNuoveUtenze(voci, errore);
    riempi(cLavorazioni, voci);
    if (!ok)
        main_prg::MostraMessaggio("#", "Errore carico lavorazioni", errore);
}

void frm_VisualizzaCensimenti::MOSTRA()
{
    Fuzioni::CursoreAttesa(false);
    // Pending events are handled before the filter is read, so a choice still waiting in the queue
    // is already in the combos when their values are taken.
    QCoreApplication::processEvents();
    campo::FiltroNuoveUtenze f;
    f.terminale = campo::TerminaleDaVoce(cLetturisti->currentIndex(), cLetturisti->currentText());
    // Index 0 and -1 both mean no filter on the work order and give an empty string; from index 1
    // on, the entry's own text is the filter.
    f.progressivo = cLavorazioni->currentIndex() < 1 ? QString() : cLavorazioni->currentText();
    campo::MeseDaVoce(cMese->currentText(), f.mese, f.anno);
    MySql::Recordset rs;
    // One row is the header alone, so the old result goes even when the read fails. Each record
    // then adds its row before writing to it: the first makes the count 2 and fills row 1, the
    // third makes it 4 and fills row 3.
    griglia_utenze->setRows(1);
    if (campo::LeggiNuoveUtenze(f, rs))
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
            griglia_utenze->setRows(r + 1);
            // Fields are taken by position, as many as the grid has columns, so the query's column
            // order must follow that of campo::IntestazioniNuoveUtenze.
            for (int c = 0; c < griglia_utenze->Cols(); ++c)
                griglia_utenze->setTextMatrix(r, c, Fuzioni::TXT(rs.Field(c)));
        }
    Fuzioni::CursoreAttesa(true);
}

// The window opens with no mode checked, so this button asks for one first; the combos call MOSTRA
// directly and skip the test.
void frm_VisualizzaCensimenti::cFiltra_Click()
{
    if (std::none_of(oScelta.begin(), oScelta.end(), [](const QRadioButton *o) { return o->isChecked(); })) {
        main_prg::MostraMessaggio("!", "Selezione mancante", "Prego selezionare il tipo di censimento da visualizzare");
        return;
    }
    MOSTRA();
}

void frm_VisualizzaCensimenti::mostraSolo(FlexGrid *griglia)
{
    for (FlexGrid *g : {griglia_utenze, Griglia_Indirizzi, griglia_rendiconti})
        g->setVisible(g == griglia);
}

// Modes 2 and 3 share the reports grid, and the rest have a grid each. Clicking a mode that is
// already checked emits clicked again, so it also repeats the read.
void frm_VisualizzaCensimenti::oScelta_Click(int indice)
{
    if (indice >= 2) {
        mostraSolo(griglia_rendiconti);
        RENDICONTI();
        return;
    }
    mostraSolo(indice == 1 ? griglia_utenze : Griglia_Indirizzi);
    MOSTRA();
}

// Reads the rows, asks for a file, writes it and then, for the companies that have it, requests
// the photo zip. Each step returns on failure, so a later one can rely on those before it. The
// filter is copied at the start: changing a combo during the read does not alter the running
// export.
void frm_VisualizzaCensimenti::SPEDISCI_UTENTI_EXTRA()
{
    const main_prg::AzioneFinestra azione("Esportazione Nuove Utenze", "Il file non è stato salvato.");
    campo::FiltroEsportazioneNuoveUtenze f;
    f.voceMese = cMese->currentText();
    campo::MeseDaVoce(f.voceMese, f.mese, f.anno);
    f.terminale = campo::TerminaleDaVoce(cLetturisti->currentIndex(), cLetturisti->currentText());
    f.progressivo = cLavorazioni->currentIndex() < 1 ? QString() : cLavorazioni->currentText();
    const campo::AmbienteNuoveUtenze a = campo::AmbienteNuoveUtenzeCorrente();
    // A second start while the pages are read would mix two runs.
    btSpeUtenze->setEnabled(false);
    Command2->setEnabled(false);
    campo::RigheNuoveUtenze righe;
    QString errore;
    // The callback shows the progress as "20 / 150" and lets events through, so that the window
    // repaints during the read; this is also how a click could arrive in the middle of it.
    const bool letto = campo::CostruisciNuoveUtenze(f, a, righe, errore, [this](int n, int totale) {
        bar->setVisible(true);
        bar->setRange(0, totale);
        bar->setValue(n);
        lRighe->setText(QString::number(n) + " / " + QString::number(totale));
        QCoreApplication::processEvents();
    });
    // The bar and the buttons are restored before the outcome is tested, so a failed read leaves
    // the window usable too.
    bar->setVisible(false);
    btSpeUtenze->setEnabled(true);
    Command2->setEnabled(true);
    if (!letto) {
        main_prg::MostraMessaggio("#", "Esportazione Nuove Utenze",
                                  "Errore nella selezione delle nuove utenze [ " + errore + " ]");
        return;
    }
    // A cancelled dialog ends the export: nothing is written, no zip is asked for.
    const ui::Answer file =
        ui::saveFile("Esportazione Nuove Utenze",
                     QDir::home().filePath(campo::NomePropostoNuoveUtenze(a.azienda, f.voceMese)), "*.xls");
    if (!file.accepted || file.text.isEmpty())
        return;
    const QString percorso = QString(file.text).replace("..", ".");
    if (!campo::ScriviNuoveUtenze(percorso, campo::TracciatoNuoveUtenzePer(a.azienda, f.voceMese, f.anno), righe.righe,
                                  errore)) {
        main_prg::MostraMessaggio("#", "Esportazione Nuove Utenze",
                                  "Impossibile salvare il file " + percorso + " [ " + errore + " ]");
        return;
    }
    main_prg::MostraMessaggio("", "Esportazione Nuove Utenze",
                              "Report in formato Ms Excel salvato in: " + percorso + " !");
    // From here on the file is already saved: a company without the photo zip simply ends here,
    // and a failed request is reported without undoing the file.
    if (!campo::ZipFotoNuoveUtenze(a.azienda))
        return;
    QString indirizzo;
    if (!campo::RichiediZipNuoveUtenze(a, f, righe.matricole, indirizzo, errore)) {
        main_prg::MostraPassoFallito("Esportazione Nuove Utenze", errore);
        return;
    }
    // Reached only when the request succeeded; otherwise the field keeps the text it had.
    UrlZip->setText(indirizzo);
}

// Two steps with separate outcomes: first the findings of the month are applied, then they are
// written to a file. A failure of the first ends the command before any file name is asked for.
void frm_VisualizzaCensimenti::SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA()
{
    main_prg::AzioneFinestra azione("Esportazione Censimento Indirizzo",
                                    "I censimenti indirizzo non sono stati scritti e il file non è stato salvato.");
    QString mese, anno;
    campo::MeseDaVoce(cMese->currentText(), mese, anno);
    const esiti::Esito applicato = campo::ApplicaCensimentoIndirizzi(mese, anno, [this](int n, int totale) {
        bar->setVisible(true);
        bar->setRange(0, totale);
        bar->setValue(n);
        lRighe->setText(QString::number(n) + " / " + QString::number(totale));
    });
    bar->setVisible(false);
    if (!esiti::Mostra(applicato))
        return;
    const QString scrittiSenzaFile =
        QStringLiteral("I censimenti indirizzo sono stati scritti; il file non è stato salvato.");
    // The text given at the start says that nothing was written, which stops being true once the
    // findings are applied; it is replaced before the dialog opens.
    azione.NonFatto(scrittiSenzaFile);
    // A cancelled dialog ends the command: the findings are in the list, no file is written.
    const ui::Answer file = ui::saveFile("Esportazione Censimento Indirizzo",
                                         QDir::home().filePath("TROBIGA_censimento MULVO 2014.csv"), "*.csv");
    if (!file.accepted || file.text.isEmpty())
        return;
    // Only a failure of kind "#" gets the sentence about the findings put in front; an outcome of
    // another kind keeps its own text.
    campo::EsitoFileCensimento scritto = campo::ScriviCensimentoIndirizzi(file.text, campo::AnnoMese(mese, anno));
    // The findings stay written whatever becomes of the file: its failure says so.
    if (!scritto.ok && scritto.tipo == u"#")
        scritto.testo = scrittiSenzaFile + "\r\n" + scritto.testo;
    if (esiti::Mostra(scritto))
        main_prg::MostraMessaggio("", "Processo Concluso", "Fatto");
}
