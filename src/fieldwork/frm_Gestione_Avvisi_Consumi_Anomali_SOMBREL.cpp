#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"

#include "fieldwork/notices/Avvisi_Consumi_Gestione.h"
#include "fieldwork/notices/Avvisi_Esiti.h"
#include "fieldwork/notices/Consumi_Anomali.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Aspetto.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::FlexGrid;

namespace {

const QString TitoloStato = QStringLiteral("Selezione utenti per cambio di stato");
const QString TitoloLancio = QStringLiteral("LANCIO AVVISI UTENTI CON CONSUMI ANOMALI");

QListWidget *lista(const char *nome, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(nome);
    return l;
}

void ridisegna()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL");
    setWindowTitle("Gestione Avvisi Utenti con consumi anomali (perdite e consumi eccessivi)");
    auto *radice = new QVBoxLayout(this);
    schede = new QTabWidget(this);
    schede->setObjectName("schede");
    schede->addTab(creaCaricamento(), "Caricamento utenti da avvisare");
    schede->addTab(creaGestione(), "Gestione Avvisi");
    radice->addWidget(schede);
    collega();
    resize(1200, 760);
    Form_Load();
}

QWidget *frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::creaCaricamento()
{
    auto *pagina = new QWidget(this);
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(new QLabel("File CSV da caricare (spuntare quelli da caricare):", pagina));
    lfileAvvisi = lista("lfileAvvisi", pagina);
    l->addWidget(lfileAvvisi, 1);
    lpercorso = new QLabel(pagina);
    lpercorso->setObjectName("lpercorso");
    lblstato = new QLabel(pagina);
    lblstato->setObjectName("lblstato");
    lblstato->setWordWrap(true);
    l->addWidget(lpercorso);
    l->addWidget(lblstato);
    auto *comandi = new QHBoxLayout;
    ccaricamentoUtentidaFile = aspetto::Bottone("Caricamento utenti da avvisare", "ccaricamentoUtentidaFile", pagina);
    cCercafile = aspetto::Bottone("Aggiungi file da caricare da altro percorso", "cCercafile", pagina);
    crefresh = aspetto::Bottone("Ricarica lista files", "crefresh", pagina);
    cUscita = aspetto::Bottone("Uscita", "cUscita", pagina);
    for (QPushButton *b : {ccaricamentoUtentidaFile, cCercafile, crefresh})
        comandi->addWidget(b);
    comandi->addStretch();
    comandi->addWidget(cUscita);
    l->addLayout(comandi);
    return pagina;
}

QWidget *frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::creaFiltri(QWidget *parent)
{
    auto *riquadro = new QGroupBox(" F I L T R I ", parent);
    auto *g = new QGridLayout(riquadro);
    lstDitte = lista("lstDitte", riquadro);
    lstSedi = lista("lstSedi", riquadro);
    lstNomiFile = lista("lstNomiFile", riquadro);
    const std::pair<const char *, QListWidget *> liste[] = {
        {"Ditta:", lstDitte}, {"Sede:", lstSedi}, {"Nome file:", lstNomiFile}};
    int colonna = 0;
    for (const auto &[etichetta, l] : liste) {
        g->addWidget(new QLabel(etichetta, riquadro), 0, colonna);
        g->addWidget(l, 1, colonna);
        l->setMaximumHeight(110);
        ++colonna;
    }
    auto *stati = new QGroupBox("Selezione dello stato da ricercare:", riquadro);
    auto *ls = new QVBoxLayout(stati);
    const char *const voci[] = {"NUL", "DA AVVISARE", "AVVISATO", "TUTTI"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(voci[i], stati);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        ls->addWidget(Option1[i]);
    }
    Option1[3]->setChecked(true);
    g->addWidget(stati, 0, 3, 2, 1);
    auto *comandi = new QVBoxLayout;
    Command2 = aspetto::Bottone("Esegui ricerca", "Command2", riquadro);
    Command1 = aspetto::Bottone("Pulisci campi ricerca", "Command1", riquadro);
    Command3 = aspetto::Bottone("Ricarica liste", "Command3", riquadro);
    cAggiornaEsitiAvvisi = aspetto::Bottone("Aggiorna esito Avvisi", "cAggiornaEsitiAvvisi", riquadro);
    cLanciaAvvisi = aspetto::Bottone("Lancia Avvisi", "cLanciaAvvisi", riquadro);
    for (QPushButton *b : {Command2, Command1, Command3, cAggiornaEsitiAvvisi, cLanciaAvvisi})
        comandi->addWidget(b);
    g->addLayout(comandi, 0, 4, 2, 1);
    return riquadro;
}

QWidget *frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::creaCambioStato(QWidget *parent)
{
    auto *riquadro = new QGroupBox("Stato da assegnare alle righe selezionate", parent);
    auto *l = new QHBoxLayout(riquadro);
    const char *const voci[] = {"NULL", "DA AVVISARE", "AVVISATO"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(voci[i], riquadro);
        Option2[i]->setObjectName(QString("Option2_%1").arg(i));
        l->addWidget(Option2[i]);
    }
    Command5 = aspetto::Bottone("Cambia stato", "Command5", riquadro);
    l->addWidget(Command5);
    l->addStretch();
    return riquadro;
}

QWidget *frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::creaGestione()
{
    auto *pagina = new QWidget(this);
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(creaFiltri(pagina));
    l->addWidget(creaCambioStato(pagina));
    grigliaUtenti = new FlexGrid(pagina);
    grigliaUtenti->setObjectName("grigliaUtenti");
    grigliaUtenti->setSelectionBehavior(QAbstractItemView::SelectRows);
    grigliaUtenti->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grigliaUtenti->setRows(1);
    l->addWidget(grigliaUtenti, 1);
    auto *fondo = new QHBoxLayout;
    fondo->addStretch();
    Command4 = aspetto::Bottone("Uscita", "Command4", pagina);
    fondo->addWidget(Command4);
    l->addLayout(fondo);
    return pagina;
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::collega()
{
    using F = frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL;
    connect(ccaricamentoUtentidaFile, &QPushButton::clicked, this, &F::ccaricamentoUtentidaFile_Click);
    connect(cCercafile, &QPushButton::clicked, this, &F::cCercafile_Click);
    connect(crefresh, &QPushButton::clicked, this, &F::CaricaListaFileAvvisi);
    connect(cUscita, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &F::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &F::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &F::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &F::Command5_Click);
    connect(cLanciaAvvisi, &QPushButton::clicked, this, &F::cLanciaAvvisi_Click);
    connect(cAggiornaEsitiAvvisi, &QPushButton::clicked, this, &F::cAggiornaEsitiAvvisi_Click);
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::stato(const QString &testo)
{
    lblstato->setText(testo);
    ridisegna();
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::Form_Load()
{
    cartelle = avvisi_consumi::CartelleAvvisi(main_prg::DirPrg);
    if (!avvisi_consumi::PreparaCartelle(cartelle))
        main_prg::MostraMessaggio("#", "Errore nel caricamento del form di Gestione Avvisi Consumi anomali.",
                                  "Le cartelle " + cartelle.arrivo + " e " + cartelle.archivio +
                                      " non si possono creare");
    CaricaListaFileAvvisi();
    Command3_Click();
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::CaricaListaFileAvvisi()
{
    lfileAvvisi->clear();
    for (const QString &n : avvisi_consumi::FileInArrivo(cartelle.arrivo)) {
        auto *it = new QListWidgetItem(n, lfileAvvisi);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::CaricaListaFiltro(const QString &lista)
{
    QListWidget *l = lista == u"DITTE" ? lstDitte : lista == u"SEDI" ? lstSedi : lstNomiFile;
    l->clear();
    if (const std::optional<QStringList> v = avvisi_consumi::ValoriFiltro(lista))
        l->addItems(*v);
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::Command3_Click()
{
    for (const char *l : {"DITTE", "SEDI", "NOMEFILE"})
        CaricaListaFiltro(QString::fromLatin1(l));
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::cCercafile_Click()
{
    const main_prg::AzioneFinestra azione("Zux 4", "Il file non è stato spostato");
    const ui::Answer a =
        ui::openFile("Seleziona File CSV contenenti gli utenti Sombrel con perdite o consumi eccessivi",
                     cartelle.arrivo, "File CSV (*.csv)");
    if (!a.accepted)
        return;
    ultimoFile = a.text;
    if (ultimoFile.isEmpty() || !QFileInfo::exists(ultimoFile))
        return;
    lpercorso->setText("file selezionato: " + ultimoFile);
    stato("spostamento file: " + ultimoFile + " in corso ...");
    const avvisi_consumi::EsitoSpostamento e = avvisi_consumi::SpostaInArrivo(ultimoFile, cartelle.arrivo);
    if (e.giaInArrivo)
        stato("Il file: " + ultimoFile + " è già nella cartella: " + cartelle.arrivo);
    else if (e.ok)
        stato("File: " + ultimoFile + " spostato nella cartella: " + cartelle.arrivo);
    else
        stato(e.testo);
    esiti::Mostra(e);
    CaricaListaFileAvvisi();
}

bool frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::caricaUno(const QString &nome, Caricamento &fatto,
                                                            const QStringList &dopo)
{
    using avvisi_consumi::EsitoCaricamento;
    stato("Caricamento file: " + nome + " in corso ...");
    ui::busy(true);
    // Shown inside the load's transaction: painted at once, with no events run there.
    const auto elaborazione = [this, &nome] {
        lblstato->setText("Elaborazione file: " + nome + "...");
        lblstato->repaint();
    };
    EsitoCaricamento e = avvisi_consumi::CaricaFile(cartelle, nome, QDateTime::currentDateTime(), elaborazione);
    ui::busy(false);
    if (!e.ok) {
        stato("Errore caricamento file: " + nome);
        // The database or the disk failing, the files after this one are not tried; the ones before
        // stand, and the operator is not to load them again.
        const bool fermati = e.stato == EsitoCaricamento::Stato::NonRegistrato;
        if (!fatto.caricati.isEmpty())
            e.testo += "\nI file caricati prima restano caricati e archiviati: " + fatto.caricati.join(", ");
        if (fermati && !dopo.isEmpty())
            e.testo += "\nNon sono stati caricati neppure: " + dopo.join(", ");
        esiti::Mostra(e);
        return !fermati;
    }
    stato("File: " + nome + " archiviato con successo.");
    // Lines refused for what they hold are the file's to mend, not a failed step of the load.
    if (!e.rifiutate.isEmpty())
        main_prg::MostraMessaggio("!", "Errore nel caricamento avvisi_consumi_anomali",
                                  "File " + nome + "\n" + avvisi_consumi::TestoRifiutate(e.rifiutate));
    if (e.restaInArrivo)
        fatto.inArrivo << "Il file " + nome + " è stato caricato e archiviato in " +
                              QDir::toNativeSeparators(e.archivio) +
                              " e non va caricato di nuovo, ma non si è potuto togliere dalla cartella " +
                              QDir::toNativeSeparators(cartelle.arrivo) +
                              ": toglierlo a mano (caricato di nuovo, i suoi avvisi risultano già caricati)";
    if (!e.scartatiPrecedenti.isEmpty())
        fatto.inArrivo << "Il file " + nome +
                              " è stato caricato e archiviato e non va caricato di nuovo, ma la copia "
                              "degli scartati di prima " +
                              QDir::toNativeSeparators(e.scartatiPrecedenti) +
                              " non si è potuta togliere: toglierla a mano (a un nuovo caricamento del file "
                              "prenderebbe il posto degli scartati di questo, " +
                              QDir::toNativeSeparators(e.fileScartati) + ")";
    if (!e.fileScartati.isEmpty())
        main_prg::MostraMessaggio("", "Zux 4",
                                  "Creato file con utenti scartati per assenza contatto: " +
                                      QDir::toNativeSeparators(e.fileScartati));
    fatto.caricati << nome + " (archivio " + QFileInfo(e.archivio).fileName() +
                          (e.fileScartati.isEmpty() ? QString()
                                                    : ", scartati " + QFileInfo(e.fileScartati).fileName()) +
                          ")";
    return true;
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::ccaricamentoUtentidaFile_Click()
{
    if (lfileAvvisi->count() == 0) {
        main_prg::MostraMessaggio("", "Zux 4",
                                  "Attenzione, non ci sono file da caricare nel percorso: " +
                                      QDir::toNativeSeparators(cartelle.arrivo));
        return;
    }
    QStringList spuntati;
    for (int i = 0; i < lfileAvvisi->count(); ++i)
        if (lfileAvvisi->item(i)->checkState() == Qt::Checked)
            spuntati << lfileAvvisi->item(i)->text();
    if (spuntati.isEmpty()) {
        main_prg::MostraMessaggio("!", "Zux 4",
                                  "Attenzione, non è stato selezionato alcun file dalla lsita!.\n Prego selezionarne "
                                  "almeno uno");
        return;
    }
    main_prg::AzioneFinestra azione("Zux 4");
    Caricamento fatto;
    for (qsizetype i = 0; i < spuntati.size(); ++i) {
        // Each file is loaded and archived on its own: the ones before stand.
        azione.NonFatto(
            "Il file " + spuntati[i] + " non è stato caricato" +
            (fatto.caricati.isEmpty() ? QString() : "; i file caricati prima restano: " + fatto.caricati.join(", ")));
        if (!caricaUno(spuntati[i], fatto, spuntati.mid(i + 1)))
            break;
    }
    // What is left to do by hand closes the load, after every file's own boxes.
    if (!fatto.inArrivo.isEmpty())
        main_prg::MostraPassoFallito(
            "Zux 4", fatto.inArrivo.join("\n") +
                         "\nI file caricati restano caricati e archiviati: " + fatto.caricati.join(", "));
    CaricaListaFileAvvisi();
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::Command2_Click()
{
    avvisi_consumi::Filtri f;
    auto scelto = [](QListWidget *l) -> std::optional<QString> {
        const QList<QListWidgetItem *> s = l->selectedItems();
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s.first()->text());
    };
    f.ditta = scelto(lstDitte);
    f.sede = scelto(lstSedi);
    f.nomeFile = scelto(lstNomiFile);
    static const int posizioni[] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            f.stato = posizioni[i];
    const avvisi_consumi::Tabella t = avvisi_consumi::Cerca(f);
    grigliaUtenti->setRows(1);
    if (!esiti::Mostra(t))
        return;
    grigliaUtenti->FormatString(t.colonne.join('|'));
    for (const QStringList &r : t.righe)
        grigliaUtenti->AddItem(r.join('\t'));
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::Command1_Click()
{
    Option1[3]->setChecked(true);
    for (QListWidget *l : {lstDitte, lstSedi, lstNomiFile})
        l->clearSelection();
}

QList<qint64> frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::idSelezionati() const
{
    QList<qint64> ids;
    QList<int> righe = grigliaUtenti->AllSelectedRows();
    std::sort(righe.begin(), righe.end());
    for (int r : righe) {
        bool numero = false;
        const qint64 id = grigliaUtenti->TextMatrix(r, 0).trimmed().toLongLong(&numero);
        if (r >= 1 && numero)
            ids << id;
    }
    return ids;
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::Command5_Click()
{
    int scelto = -1;
    for (int i = 0; i < 3; ++i)
        if (Option2[i]->isChecked())
            scelto = i;
    if (scelto < 0) {
        main_prg::MostraMessaggio("!", "Selezione nuovo stato da assegnare agli utenti selezionati",
                                  "Pregasi selezionare lo stato che si vuole assegnare!");
        return;
    }
    const QString nessuno = QStringLiteral("Non è stato selezionato nemmeno un utente dalla griglia a cui effettuare "
                                           "il cambio stato richiesto!");
    if (grigliaUtenti->Rows() <= 1) {
        main_prg::MostraMessaggio("!", TitoloStato, "La griglia è vuota, prego rivedere i criteri di ricerca!");
        return;
    }
    const QList<qint64> ids = idSelezionati();
    if (ids.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloStato, nessuno);
        return;
    }
    const QString didascalia = Option2[scelto]->text();
    if (!main_prg::MostraMessaggio("?", "Cambio stato righe selezionate",
                                   "Confermi di voler cambiare lo stato in '" + didascalia +
                                       "' alle righe degli utenti selezionati?"))
        return;
    const int n = avvisi_consumi::CambiaStato(ids, scelto + 1);
    if (n < 0) {
        main_prg::MostraMessaggio("#",
                                  "Errore nell'esecuzione della query per cambiare stato agli utenti selezionati "
                                  "nella procedura Avvisi Consumi anomali.",
                                  MySql::UltimoErrore);
        return;
    }
    main_prg::MostraMessaggio("", "Zux 4",
                              "Il cambio di stato è avvenuto con successo su " + QString::number(n) + " righe.");
    Command2_Click();
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::cLanciaAvvisi_Click()
{
    const main_prg::AzioneFinestra azione(TitoloLancio);
    if (!Fuzioni::VerificaPermesso("carichi"))
        return;
    if (!main_prg::MostraMessaggio("?", "Lancio avvisi per gli utenti con consumi anomali",
                                   "Confermi di voler inviare le comunicazioni di avviso agli utenti con stato 'DA "
                                   "AVVISARE' ?"))
        return;
    const QString indirizzo = avvisi_consumi::IndirizzoLancioSombrel(main_prg::ftp_dir);
    if (indirizzo.isEmpty()) {
        main_prg::MostraMessaggio(
            "!", TitoloLancio, "L'indirizzo del sito web (ftp_dir) non è configurato: nessun avviso è stato lanciato");
        return;
    }
    consumi_anomali::LanciaEComunica(indirizzo, main_prg::LavorazioneCorrente);
}

void frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL::cAggiornaEsitiAvvisi_Click()
{
    const main_prg::AzioneFinestra azione("Zux 4", "Gli esiti degli avvisi non sono stati aggiornati");
    const int n = campo::SegnaAvvisati(campo::TabellaEsiti::Sombrel);
    if (n == -1) {
        main_prg::MostraMessaggio("", "Zux 4", "Non sono stati trovati nuovi esiti di avvisi.");
        return;
    }
    if (n == -2) {
        main_prg::MostraMessaggio("#", "Errore nella procedura Avvisi Consumi anomali.", MySql::UltimoErrore);
        return;
    }
    main_prg::MostraMessaggio("", "Zux 4",
                              "L'aggiornamento è avvenuto con successo su " + QString::number(n) + " avvisi.");
}
