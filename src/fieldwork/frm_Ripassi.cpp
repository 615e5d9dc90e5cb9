#include "fieldwork/frm_Ripassi.h"

#include "fieldwork/gui/Fascia_Titolo.h"
#include "fieldwork/revisits/Ripassi_Assegnazione.h"
#include "fieldwork/revisits/Ripassi_Ripristino.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Calendario.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

const QColor Evidenza(156, 213, 250);
const QColor Neutro(224, 224, 224);
const QString Interrotto = QStringLiteral("Processo interrotto");

// The work orders selected in the main window's list, joined by ",".
QString lavorazioniScelte()
{
    const Fuzioni::ListeMain l = Fuzioni::ListePrincipale();
    return l.Griglia_Lav ? Fuzioni::ValoriSelezionati(l.Griglia_Lav, "lav").join(',') : QString();
}

void erroreLegge117(const QString &errore)
{
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore imprevisto nella rilevazione della 117 alla fase 3 [ " + errore + " ]");
}

// A frame shows the colour as its background, a button as its face.
void colora(QWidget *w, bool evidenziato)
{
    const QColor &c = evidenziato ? Evidenza : Neutro;
    aspetto::Colora(w, c);
    QPalette p = w->palette();
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

struct ColonnaGriglia {
    const char *intestazione, *chiave;
    int larghezza;
};
const ColonnaGriglia colonne[] = {{"Lavorazione", "lavorazione", 3930},
                                  {"Terminale", "terminale", 3000},
                                  {"Comune", "comune", 3000},
                                  {"Localita", "localita", 3000},
                                  {"n°", "numero", 3930}};

} // namespace

frm_Ripassi::frm_Ripassi(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Ripassi");
    setWindowTitle("Ripassi");
    auto *radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    radice->setSpacing(0);
    const campo::FasciaTitolo f = campo::CreaFasciaTitolo(this, "RIPASSI");
    Label15_0 = f.lTitolo;
    Label15_0->setObjectName("Label15_0");
    btEsci = f.btEsci;
    bar = new QProgressBar(f.fascia);
    bar->setObjectName("bar");
    bar->setVisible(false);
    lBar = new QLabel(f.fascia);
    lBar->setObjectName("lBar");
    f.riga->insertWidget(f.riga->count() - 1, bar);
    f.riga->insertWidget(f.riga->count() - 1, lBar);
    radice->addWidget(f.fascia);
    radice->addWidget(creaComandi());
    radice->addWidget(creaFiltri());
    radice->addWidget(creaGriglia(), 1);
    auto *basso = new QHBoxLayout;
    basso->addWidget(creaAssegna(), 1);
    basso->addWidget(creaDisassegna(), 1);
    radice->addLayout(basso);
    TimerApertura = campo::CreaTimerApertura(this);
    collega();
    resize(1250, 760);
    main_prg::CentraForm(this);
}

void frm_Ripassi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aperta_) {
        aperta_ = true;
        TimerApertura->start();
    }
}

QWidget *frm_Ripassi::creaComandi()
{
    auto *fascia = aspetto::Corpo(this);
    auto *riga = new QHBoxLayout(fascia);
    btContrassegnaDaListaPDR =
        aspetto::Bottone("Contrassegna con X da lista PDR per Legge 117", "btContrassegnaDaListaPDR", fascia);
    btContrassegnaPDRDaLavorazione =
        aspetto::Bottone("Contrassegna con X i PDR NON letti al secondo passaggio per Legge 117",
                         "btContrassegnaPDRDaLavorazione", fascia);
    btContrassegnaDaListaPDR->setEnabled(false);
    btContrassegnaPDRDaLavorazione->setEnabled(false);
    lblinfo = new QLabel("...", fascia);
    lblinfo->setObjectName("lblinfo");
    riga->addWidget(btContrassegnaDaListaPDR);
    riga->addWidget(btContrassegnaPDRDaLavorazione);
    riga->addWidget(lblinfo, 1);
    return fascia;
}

QWidget *frm_Ripassi::creaFiltri()
{
    auto *fascia = aspetto::Corpo(this);
    auto *griglia = new QGridLayout(fascia);
    const char *testi[] = {"Letture da Ripassare (X)", "Letture in Ripasso (R)"};
    for (size_t i = 0; i < cFiltro.size(); ++i) {
        cFiltro[i] = aspetto::Bottone(testi[i], "", fascia);
        cFiltro[i]->setObjectName(QString("cFiltro_%1").arg(i));
        griglia->addWidget(cFiltro[i], 0, int(i) * 2, 1, 2);
    }
    for (size_t i = 0; i < btRaggruppa.size(); ++i) {
        btRaggruppa[i] = aspetto::Bottone("[ ]", "", fascia);
        btRaggruppa[i]->setObjectName(QString("btRaggruppa_%1").arg(i));
        griglia->addWidget(btRaggruppa[i], 1, int(i));
    }
    return fascia;
}

QWidget *frm_Ripassi::creaGriglia()
{
    Griglia = new FlexGrid(this);
    Griglia->setObjectName("Griglia");
    QStringList intestazioni;
    for (const ColonnaGriglia &c : colonne)
        intestazioni << QString::fromUtf8(c.intestazione);
    Griglia->FormatString(intestazioni.join('|'));
    for (int i = 0; i < Griglia->Cols(); ++i) {
        Griglia->setColKey(i, colonne[i].chiave);
        Griglia->setColWidth(i, colonne[i].larghezza * 2 / 3);
    }
    Griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    return Griglia;
}

QFrame *frm_Ripassi::creaAssegna()
{
    fAssegna = aspetto::Corpo(this);
    fAssegna->setObjectName("fAssegna");
    auto *g = new QGridLayout(fAssegna);
    lDataIn = new QLabel("...", fAssegna);
    lDataIn->setObjectName("lDataIn");
    lDataOut = new QLabel("...", fAssegna);
    lDataOut->setObjectName("lDataOut");
    btCalendarioIn = aspetto::Bottone(":::", "btCalendarioIn", fAssegna);
    btCalendarioOut = aspetto::Bottone(":::", "btCalendarioOut", fAssegna);
    cLetturisti = new QComboBox(fAssegna);
    cLetturisti->setObjectName("cLetturisti");
    tDescCarico = new QLineEdit(fAssegna);
    tDescCarico->setObjectName("tDescCarico");
    btAssegnaRipassi = aspetto::Bottone("Assegna Ripassi >", "btAssegnaRipassi", fAssegna);
    g->addWidget(new QLabel("data in:", fAssegna), 0, 0);
    g->addWidget(lDataIn, 0, 1);
    g->addWidget(btCalendarioIn, 0, 2);
    g->addWidget(new QLabel("data out:", fAssegna), 1, 0);
    g->addWidget(lDataOut, 1, 1);
    g->addWidget(btCalendarioOut, 1, 2);
    g->addWidget(new QLabel("letturista:", fAssegna), 2, 0);
    g->addWidget(cLetturisti, 2, 1, 1, 2);
    g->addWidget(new QLabel("nome carico:", fAssegna), 3, 0);
    g->addWidget(tDescCarico, 3, 1, 1, 2);
    g->addWidget(btAssegnaRipassi, 4, 1, 1, 2);
    return fAssegna;
}

QFrame *frm_Ripassi::creaDisassegna()
{
    fDisassegna = aspetto::Corpo(this);
    fDisassegna->setObjectName("fDisassegna");
    auto *c = new QVBoxLayout(fDisassegna);
    Label5 = new QLabel("ATTENZIONE! Durante la disassegnazione ripassi verranno ripristinati tutti i dati di lettura "
                        "effettuati dal primo letturista. Da questo processo sono però escluse tutte quelle letture "
                        "ripassate ed ormai spedite e tutte le letture ripassate e lette a meno che non si voglia "
                        "sovrascriverle con l'apposita spunta qui sotto",
                        fDisassegna);
    Label5->setObjectName("Label5");
    Label5->setWordWrap(true);
    lAnalisi = new QLabel("Totali= 0  Lette= 0  Spedite= 0", fDisassegna);
    lAnalisi->setObjectName("lAnalisi");
    btAnalisi = aspetto::Bottone("Analisi (consigliata prima di Disassegnare)", "btAnalisi", fDisassegna);
    btDisassegnaRipassi = aspetto::Bottone("Disassegna Ripassi !!!", "btDisassegnaRipassi", fDisassegna);
    c->addWidget(Label5);
    c->addWidget(lAnalisi);
    c->addWidget(btAnalisi);
    c->addWidget(btDisassegnaRipassi);
    fDisassegna->setEnabled(false);
    return fDisassegna;
}

void frm_Ripassi::collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_Ripassi::TimerApertura_Timer);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::accept);
    for (size_t i = 0; i < cFiltro.size(); ++i)
        connect(cFiltro[i], &QPushButton::clicked, this, [this, i] { cFiltro_Click(int(i)); });
    for (size_t i = 0; i < btRaggruppa.size(); ++i)
        connect(btRaggruppa[i], &QPushButton::clicked, this, [this, i] { btRaggruppa_Click(int(i)); });
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_Ripassi::btCalendarioIn_Click);
    connect(btCalendarioOut, &QPushButton::clicked, this, &frm_Ripassi::btCalendarioOut_Click);
    connect(btContrassegnaDaListaPDR, &QPushButton::clicked, this, &frm_Ripassi::btContrassegnaDaListaPDR_Click);
    connect(btContrassegnaPDRDaLavorazione, &QPushButton::clicked, this,
            &frm_Ripassi::btContrassegnaPDRDaLavorazione_Click);
    connect(btAnalisi, &QPushButton::clicked, this, &frm_Ripassi::btAnalisi_Click);
    connect(btAssegnaRipassi, &QPushButton::clicked, this, &frm_Ripassi::btAssegnaRipassi_Click);
    connect(btDisassegnaRipassi, &QPushButton::clicked, this, &frm_Ripassi::btDisassegnaRipassi_Click);
}

void frm_Ripassi::info(const QString &testo)
{
    lblinfo->setText(testo);
    lblinfo->repaint();
    QCoreApplication::processEvents();
}

void frm_Ripassi::mostraFiltro()
{
    const bool x = filtro == u"X";
    colora(cFiltro[0], x);
    colora(cFiltro[1], !x);
    fAssegna->setEnabled(x);
    colora(fAssegna, x);
    fDisassegna->setEnabled(!x);
    colora(fDisassegna, !x);
    for (QPushButton *b : btRaggruppa)
        b->setEnabled(x);
    btAssegnaRipassi->setEnabled(fAssegna->isEnabled());
    btDisassegnaRipassi->setEnabled(fDisassegna->isEnabled());
    btAnalisi->setEnabled(fDisassegna->isEnabled());
}

void frm_Ripassi::mostraRaggruppa()
{
    for (size_t i = 0; i < btRaggruppa.size(); ++i) {
        const bool scelto = int(i) == Raggruppa;
        btRaggruppa[i]->setText(scelto ? "[v]" : "[ ]");
        colora(btRaggruppa[i], scelto);
    }
}

void frm_Ripassi::TimerApertura_Timer()
{
    TimerApertura->stop();
    Fuzioni::CursoreAttesa(false);
    Lavorazioni = lavorazioniScelte();
    filtro = "X";
    Raggruppa = -1;
    mostraFiltro();
    mostraRaggruppa();
    info("Aggiornamento dati griglie in corso...");
    RinfrescaGriglia();
    info("Aggiornamento dati letturisti in corso...");
    AggiornaComboLetturisti();
    info("Verifico abilitazione legge 117...");
    QString errore;
    const bool legge117 =
        campo::RilevaAttivazione117(qint64(Fuzioni::ValoreNumerico(main_prg::LavorazioneCorrente)), 0, errore);
    if (!errore.isEmpty())
        erroreLegge117(errore);
    btContrassegnaDaListaPDR->setEnabled(legge117);
    btContrassegnaPDRDaLavorazione->setEnabled(legge117);
    Fuzioni::CursoreAttesa(true);
    info("Caricamento dati terminato.");
}

bool frm_Ripassi::ControllaApertura()
{
    const QString lavorazioni = lavorazioniScelte();
    for (const char *filtro : {"X", "R"}) {
        QList<campo::RigaRipassi> righe;
        QString errore;
        if (!campo::LeggiGrigliaRipassi(lavorazioni, filtro, 0, {}, righe, errore)) {
            main_prg::MostraMessaggio("#", "Errore",
                                      "Errore imprevisto nel caricare la griglia dei ripassi [ " + errore + " ]");
            return false;
        }
        if (!righe.isEmpty())
            return true;
    }
    QString errore;
    const bool legge117 =
        campo::RilevaAttivazione117(qint64(Fuzioni::ValoreNumerico(main_prg::LavorazioneCorrente)), 0, errore);
    if (!errore.isEmpty()) {
        erroreLegge117(errore);
        return false;
    }
    if (legge117)
        return true; // the marking from a PDR list or from the attempts is there to use
    main_prg::MostraMessaggio("!", "Nessun record trovato",
                              "Nella lavorazione selezionata non ci sono utenti contrassegnati con X per i ripassi "
                              "né utenti in ripasso (R) da annullare");
    return false;
}

void frm_Ripassi::RinfrescaGriglia()
{
    Griglia->setRows(1);
    QList<campo::RigaRipassi> righe;
    QString errore;
    if (!campo::LeggiGrigliaRipassi(
            Lavorazioni, filtro, Raggruppa, [](const QString &n) { return Fuzioni::GetNomeLavorazione(n); }, righe,
            errore))
        return;
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Nessun record trovato",
                                  "Nella lavorazione selezionate non ci sono più utenti contrassegnati con " + filtro +
                                      " per i ripassi");
        return;
    }
    for (const campo::RigaRipassi &r : righe)
        Griglia->AddItem(QStringList{r.lavorazione, r.terminale, r.comune, r.localita, r.numero}.join('\t'));
}

void frm_Ripassi::AggiornaComboLetturisti()
{
    cLetturisti->clear();
    cLetturisti->addItems(campo::VociLetturistiRipassi());
}

QList<campo::RigaRipassi> frm_Ripassi::righeSelezionate() const
{
    QList<campo::RigaRipassi> righe;
    auto cella = [&](int r, const char *chiave) { return Griglia->TextMatrix(r, Griglia->ColIndex(chiave)); };
    for (int r : Griglia->AllSelectedRows())
        righe << campo::RigaRipassi{cella(r, "lavorazione"), cella(r, "terminale"), cella(r, "comune"),
                                    cella(r, "localita"), cella(r, "numero")};
    return righe;
}

bool frm_Ripassi::GeneraQuery()
{
    const QList<campo::RigaRipassi> selezionate = righeSelezionate();
    if (selezionate.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare almeno una riga in griglia");
        return false;
    }
    QueryDisassegna = campo::GeneraQuery(selezionate);
    return true;
}

void frm_Ripassi::cFiltro_Click(int indice)
{
    const QString nuovo = indice == 1 ? "R" : "X";
    if (nuovo == filtro)
        return;
    filtro = nuovo;
    mostraFiltro();
    RinfrescaGriglia();
}

void frm_Ripassi::btRaggruppa_Click(int indice)
{
    Raggruppa = btRaggruppa[size_t(indice)]->text() == u"[v]" ? -1 : indice;
    mostraRaggruppa();
    RinfrescaGriglia();
}

void frm_Ripassi::scegliData(QLabel *etichetta)
{
    calendario::Mostra();
    const QString giorno = main_prg::DataScelta;
    if (calendario::LeggiData(giorno).isValid() && giorno != etichetta->text())
        etichetta->setText(giorno);
    Fuzioni::OrdinaDateEtichette(lDataIn, lDataOut);
}

void frm_Ripassi::btCalendarioIn_Click()
{
    scegliData(lDataIn);
}

void frm_Ripassi::btCalendarioOut_Click()
{
    scegliData(lDataOut);
}

bool frm_Ripassi::nessunaGiaContrassegnata(const std::function<void(int)> &trovate)
{
    const int gia = campo::ContaDaRipassare(main_prg::LavorazioneCorrente);
    if (trovate)
        trovate(gia);
    if (gia < 0)
        return false;
    if (gia > 0) {
        main_prg::MostraMessaggio("!", Interrotto,
                                  "In questa lavorazione ci sono già letture contrassegnate con X. Prego cambiare il "
                                  "contrassegno o levare la X da tutte le letture prima di procedere");
        return false;
    }
    return true;
}

bool frm_Ripassi::contrassegna(const QString &pdr, Contrassegno &c)
{
    const int n = campo::ContrassegnaPdr(main_prg::LavorazioneCorrente, pdr);
    if (n < 0) {
        c.rifiutati << pdr;
        return false;
    }
    c.totale += n;
    return true;
}

void frm_Ripassi::concludiContrassegno(const Contrassegno &c, int righe, const main_prg::CorsaUnMessaggio &corsa)
{
    Fuzioni::AggiornaAvanzamento(bar, lBar, 0, 1);
    // The marks are stored: the grids are read again before the closing, which tells what failed.
    main_prg::AggiornaDopoIlLavoro("l'elenco dei ripassi", [this] { TimerApertura_Timer(); });
    const QString fatte =
        "Contrassegnate con X " + QString::number(c.totale) + " letture su " + QString::number(righe) + "\r\n";
    if (c.rifiutati.isEmpty()) {
        corsa.Concludi(c.totale < righe ? "!" : "", "Processo concluso", fatte + "Ora puoi assegnare i ripassi");
        return;
    }
    // A refused mark is no pdr without readings: the revisits of these would be missing.
    constexpr int mostrati = 10;
    corsa.Concludi("#", "Processo concluso",
                   fatte + "Attenzione! Il database non ha scritto il contrassegno di " +
                       QString::number(c.rifiutati.size()) +
                       " pdr (dettagli nel log): " + c.rifiutati.mid(0, mostrati).join(", ") +
                       (c.rifiutati.size() > mostrati ? QStringLiteral(", ...") : QString()) +
                       ". Contattare l'assistenza prima di assegnare i ripassi");
}

void frm_Ripassi::btContrassegnaDaListaPDR_Click()
{
    const main_prg::CorsaUnMessaggio corsa;
    if (!nessunaGiaContrassegnata())
        return;
    const ui::Answer file = ui::openFile("File PDR", QDir::homePath(), "*.txt");
    QStringList pdr;
    const campo::ListaPdr lista = campo::LeggiListaPdr(file.accepted ? file.text : QString(), pdr);
    static const QHash<campo::ListaPdr, QString> rifiuti = {
        {campo::ListaPdr::Mancante, "Il file dei PDR non esiste"},
        {campo::ListaPdr::Vuota, "Il File dei PDR è vuoto"},
        {campo::ListaPdr::NonCorretta,
         "Il file non è corretto. Esso deve contenere solo i pdr senza intestazioni o altre informazioni"}};
    if (lista != campo::ListaPdr::Buona) {
        main_prg::MostraMessaggio("!", Interrotto, rifiuti.value(lista));
        return;
    }
    Contrassegno c;
    for (int i = 0; i < pdr.size(); ++i) {
        Fuzioni::AggiornaAvanzamento(bar, lBar, i, int(pdr.size()));
        contrassegna(pdr[i], c);
    }
    concludiContrassegno(c, int(pdr.size()), corsa);
}

void frm_Ripassi::btContrassegnaPDRDaLavorazione_Click()
{
    const main_prg::CorsaUnMessaggio corsa;
    info("Controllo selezione record già contrassegnati con X.....");
    if (!nessunaGiaContrassegnata([this](int n) {
            info("Controllo selezione record già contrassegnati con X -----> Trovati: " + QString::number(n) +
                 " records.");
        }))
        return;
    info("Seleziono i ripassi dove sono stati effettuati due tentativi su i NON Accessibili e Parzialmente "
         "Accessibili....");
    QStringList pdr;
    QString errore;
    if (!campo::PdrDaTentativi(main_prg::LavorazioneCorrente, pdr, errore))
        return;
    info("Trovati: " + QString::number(pdr.size()) +
         " ripassi dove sono stati effettuati due tentativi sgi NON Accessibili e Parzialmente Accessibili");
    if (pdr.isEmpty()) {
        main_prg::MostraMessaggio("!", Interrotto,
                                  "In questa lavorazione non ci sono NON letti con 2 passaggi. La procedura non può "
                                  "proseguire per mancanza di ripassi da effettuare.");
        return;
    }
    Contrassegno c;
    for (int i = 0; i < pdr.size(); ++i) {
        Fuzioni::AggiornaAvanzamento(bar, lBar, i, int(pdr.size()));
        if (!Fuzioni::IsNumeric(pdr[i])) {
            main_prg::MostraMessaggio("!", Interrotto,
                                      "Il pdr " + pdr[i] + " non è numerico. La procedura viene fermata!");
            return;
        }
        info((contrassegna(pdr[i], c) ? "Contrassegnato il pdr: " : "Contrassegno NON riuscito del pdr: ") + pdr[i] +
             " sulla lavorazione con progressivo: " + main_prg::LavorazioneCorrente);
    }
    info("Rinfresco i dati nelle griglie.....");
    concludiContrassegno(c, int(pdr.size()), corsa);
}

void frm_Ripassi::btAnalisi_Click()
{
    if (!GeneraQuery())
        return;
    campo::AnalisiRipassi a;
    if (!campo::AnalizzaRipassi(QueryDisassegna, a))
        return;
    lAnalisi->setText(campo::TestoAnalisi(a));
    lAnalisi->setStyleSheet(aspetto::StileTesto("red"));
}

void frm_Ripassi::btAssegnaRipassi_Click()
{
    campo::AssegnazioneRipassi a;
    a.righe = righeSelezionate();
    if (a.righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione Mancante", "Prego selezionare almeno una riga in griglia");
        return;
    }
    if (cLetturisti->currentIndex() < 0) {
        main_prg::MostraMessaggio("!", "Selezione Mancante",
                                  "Prego selezionare il letturista al quale si vuole abbianre i ripassi");
        return;
    }
    tDescCarico->setText(campo::DescrizioneCarico(tDescCarico->text()));
    if (tDescCarico->text().isEmpty()) {
        main_prg::MostraMessaggio("!", "Dato Mancante", "Prego specificare il nome del nuovo carico per i ripassi");
        return;
    }
    // Building a load is the loads' right.
    if (!Fuzioni::VerificaPermesso("carichi"))
        return;
    a.lavorazioni = Lavorazioni;
    a.raggruppa = Raggruppa;
    a.terminale = cLetturisti->currentText().section('-', 0, 0).trimmed();
    a.descrizione = tDescCarico->text();
    a.dataIn = lDataIn->text();
    a.dataOut = lDataOut->text();
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(main_prg::AppaltoCorrente);
    a.norb2017 = appalto && appalto->ente_nome.toUpper() == u"NORB2017";
    a.nomeFoto = campo::CercaNomeFoto;
    // The assignment is a run: a step of it that failed keeps its closing from telling success.
    const main_prg::CorsaUnMessaggio corsa;
    const campo::EsitoAssegnazione e =
        campo::AssegnaRipassi(a, [this](int n, int totale) { Fuzioni::AggiornaAvanzamento(bar, lBar, n, totale); });
    Fuzioni::AggiornaAvanzamento(bar, lBar, 0, 1);
    if (!e.ok) {
        if (!e.testo.isEmpty())
            esiti::Mostra(e);
        return;
    }
    main_prg::AggiornaDopoIlLavoro("l'elenco dei ripassi", [this] { RinfrescaGriglia(); });
    // Readings changed meanwhile by another workstation are not revisited: say how many were.
    if (e.riservate < e.letture)
        corsa.Concludi("!", "Ripassi",
                       "Carico ripassi " + e.carico + " creato con " + QString::number(e.riservate) + " letture su " +
                           QString::number(e.letture) + " scelte");
    else
        corsa.Concludi("", "Ripassi", "Processo concluso con successo");
}

void frm_Ripassi::btDisassegnaRipassi_Click()
{
    if (!GeneraQuery())
        return;
    const main_prg::AzioneFinestra azione("Ripristino letture per Ripassi", "I ripassi non sono stati annullati");
    // Replacing readings by their copies is the loads' right, as the assignment is.
    if (!Fuzioni::VerificaPermesso("carichi"))
        return;
    const QString chiave =
        campo::ChiaveRipristino(QDateTime::currentDateTime(), QRandomGenerator::global()->bounded(100000u));
    const campo::EsitoRipristino e = campo::DisassegnaRipassi(QueryDisassegna, main_prg::LavorazioneCorrente, chiave);
    if (!esiti::Mostra(e))
        return;
    // The readings are back: the grid shows what is still in revisit.
    main_prg::AggiornaDopoIlLavoro("l'elenco dei ripassi", [this] { RinfrescaGriglia(); });
    azione.Corsa().Concludi("", "<Processo concluso con successo", "Fatto");
}
