#include "import/frm_Tracciati.h"

#include "import/gui/Aspetto_Editori.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace aspetto_editori;

namespace {

struct ColonnaGriglia {
    const char *chiave;
    const char *intestazione;
    int larghezza; // twips
    Qt::Alignment allineamento;
};

// The layout grid's columns.
const ColonnaGriglia colonneGriglia[] = {
    {"id", "id", 960, Qt::AlignRight},           {"CU", "CU", 345, Qt::AlignLeft},
    {"ordine", "ord", 555, Qt::AlignRight},      {"campo", "campo", 3000, Qt::AlignLeft},
    {"alias", "alias", 2340, Qt::AlignLeft},     {"colonna", "col", 540, Qt::AlignRight},
    {"lunghezza", "len", 555, Qt::AlignRight},   {"tipo", "tipo", 2910, Qt::AlignLeft},
    {"null", "NULL", 525, Qt::AlignHCenter},     {"inout", "IN/OUT", 960, Qt::AlignHCenter},
    {"len_out", "len out", 690, Qt::AlignLeft},  {"riempimento", "riempimento", 1800, Qt::AlignLeft},
    {"default", "default", 1440, Qt::AlignLeft},
};

platform::FlexGrid *NuovaGriglia(const char *nome, QWidget *parent)
{
    auto *g = new platform::FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(nome));
    StileGriglia(g);
    return g;
}

} // namespace

frm_Tracciati::frm_Tracciati(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Tracciati");
    resize(18315 / 15, 9510 / 15);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    CreaControlli();
    CreaGriglie();
    Collega();
    main_prg::CentraForm(this);
    Inizializza();
}

void frm_Tracciati::CreaControlli()
{
    const Cornice cornice = Incornicia(this, "CREAZIONE TRACCIATI", Scuro);
    CreaBarra(cornice);
    cornice.principale->addWidget(CreaPannello());
    cornice.principale->addLayout(CreaGriglieCampi(), 1);
    CreaRisposteCampo();
}

// The title bar: the contract whose layout is being edited, and the close button.
void frm_Tracciati::CreaBarra(const Cornice &cornice)
{
    QFrame *barra = cornice.fascia;
    QHBoxLayout *rigaBarra = cornice.barra;
    rigaBarra->addSpacing(30);
    rigaBarra->addWidget(Etichetta("tracciato in corso di modifica:", barra, Qt::black));
    lAppaltoInCorso = Etichetta("", barra, Navy, true);
    lAppaltoInCorso->setObjectName("lAppaltoInCorso");
    QFont f = lAppaltoInCorso->font();
    f.setPointSize(9);
    lAppaltoInCorso->setFont(f);
    rigaBarra->addWidget(lAppaltoInCorso);
    btEsci = BottoneChiudi(cornice);
}

// The grey panel: the contracts' list, the three columns of commands and the unique key.
QFrame *frm_Tracciati::CreaPannello()
{
    auto *pannello = new QFrame(this);
    pannello->setObjectName("Pannello");
    Sfondo(pannello, Pannello);
    auto *rigaPannello = new QHBoxLayout(pannello);
    rigaPannello->setContentsMargins(8, 8, 8, 8);
    rigaPannello->setSpacing(8);
    griglia_appalti = NuovaGriglia("griglia_appalti", pannello);
    griglia_appalti->setMinimumWidth(380);
    rigaPannello->addWidget(griglia_appalti, 3);

    auto colonnaBottoni = [&](std::initializer_list<QPushButton *> bottoni) {
        auto *col = new QVBoxLayout;
        col->setSpacing(4);
        for (QPushButton *b : bottoni) {
            b->setMinimumWidth(120);
            col->addWidget(b);
        }
        col->addStretch();
        rigaPannello->addLayout(col);
    };
    btCopia = Bottone("< Copia", "btCopia", pannello, GrigioTracciati);
    btIncolla = Bottone("< Incolla", "btIncolla", pannello, GrigioTracciati);
    btEditaTracciato = Bottone("< Edita", "btEditaTracciato", pannello, GrigioTracciati);
    btEliminaTracciato = Bottone("< Elimina", "btEliminaTracciato", pannello, GrigioTracciati);
    btSalva = Bottone("< Salva >", "btSalva", pannello, GrigioTracciati);
    colonnaBottoni({btCopia, btIncolla, btEditaTracciato, btEliminaTracciato, btSalva});

    btRigheIntestazione = Bottone("Intest.", "btRigheIntestazione", pannello);
    btNumeroSegnalazioni = Bottone("n° Segn", "btNumeroSegnalazioni", pannello);
    btForniture = Bottone("Forniture", "btForniture", pannello);
    btCodificaAccessibilita = Bottone("Acc", "btCodificaAccessibilita", pannello);
    btLocalitaInNomeFile = Bottone("Località in nome file", "btLocalitaInNomeFile", pannello);
    btEsportaTracciatiinCSV = Bottone("Esporta in CSV", "btEsportaTracciatiinCSV", pannello);
    btEsportaTracciatiinXLS = Bottone("Esporta  in XLS", "btEsportaTracciatiinXLS", pannello);
    colonnaBottoni({btRigheIntestazione, btNumeroSegnalazioni, btForniture, btCodificaAccessibilita,
                    btLocalitaInNomeFile, btEsportaTracciatiinCSV, btEsportaTracciatiinXLS});

    btNuovoCampo = Bottone("* Nuovo Campo", "btNuovoCampo", pannello);
    btSpostaSu = Bottone("/\\", "btSpostaSu", pannello);
    btSpostaGiu = Bottone("\\/", "btSpostaGiu", pannello);
    btSpostaCampi[0] = Bottone("/\\  -", "btSpostaCampi_0", pannello);
    btSpostaCampi[1] = Bottone("\\/ +", "btSpostaCampi_1", pannello);
    btEliminaCampo = Bottone("Elimina Campo", "btEliminaCampo", pannello);
    btSvuotaGriglia = Bottone("Resetta Griglia", "btSvuotaGriglia", pannello);
    colonnaBottoni(
        {btNuovoCampo, btSpostaSu, btSpostaGiu, btSpostaCampi[0], btSpostaCampi[1], btEliminaCampo, btSvuotaGriglia});

    auto *colChiave = new QVBoxLayout;
    colChiave->setSpacing(4);
    Griglia_Chiave_Univoca = NuovaGriglia("Griglia_Chiave_Univoca", pannello);
    Griglia_Chiave_Univoca->setMinimumWidth(200);
    colChiave->addWidget(Griglia_Chiave_Univoca, 1);
    btRecChiaveUnivoca = Bottone("*", "btRecChiaveUnivoca", pannello);
    btRecChiaveUnivoca->setToolTip("Registra la chiave univoca: doppio click sui campi del tracciato");
    colChiave->addWidget(btRecChiaveUnivoca);
    rigaPannello->addLayout(colChiave, 1);
    return pannello;
}

// The layout's fields and the list of the fields that can be added.
QHBoxLayout *frm_Tracciati::CreaGriglieCampi()
{
    auto *sotto = new QHBoxLayout;
    sotto->setContentsMargins(8, 8, 8, 8);
    sotto->setSpacing(8);
    Griglia = NuovaGriglia("Griglia", this);
    sotto->addWidget(Griglia, 1);
    Griglia_Campi = NuovaGriglia("Griglia_Campi", this);
    Griglia_Campi->setFixedWidth(150);
    sotto->addWidget(Griglia_Campi);
    return sotto;
}

void frm_Tracciati::CreaRisposteCampo()
{
    // The answers of a field being added, as the window always kept them.
    cCampo = new QComboBox(this);
    cCampo->setObjectName("cCampo");
    tColonna = new QLineEdit(this);
    tColonna->setObjectName("tColonna");
    tLunghezza = new QLineEdit(this);
    tLunghezza->setObjectName("tLunghezza");
    for (QWidget *w : std::initializer_list<QWidget *>{cCampo, tColonna, tLunghezza})
        w->hide();
}

void frm_Tracciati::CreaGriglie()
{
    griglia_appalti->FormatString(">id|<appalto|^tracciato");
    griglia_appalti->setColKey(0, "id");
    griglia_appalti->setColKey(1, "appalto");
    griglia_appalti->setColKey(2, "tracciato");
    griglia_appalti->setColWidth(0, 600);
    griglia_appalti->setColWidth(2, 1200);
    griglia_appalti->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    Griglia->setCols(int(std::size(colonneGriglia)));
    for (int c = 0; c < int(std::size(colonneGriglia)); ++c) {
        const ColonnaGriglia &k = colonneGriglia[c];
        Griglia->setTextMatrix(0, c, QString::fromLatin1(k.intestazione));
        Griglia->setColKey(c, QString::fromLatin1(k.chiave));
        Griglia->setColWidth(c, k.larghezza);
        LarghezzaMinimaIntestazione(Griglia, c);
        AllineaColonna(Griglia, c, k.allineamento);
    }
    Griglia->setColHidden(0, true);
    Griglia->horizontalHeader()->setStretchLastSection(true);

    Griglia_Chiave_Univoca->FormatString("<CHIAVE UNIVOCA");
    Griglia_Chiave_Univoca->setColKey(0, "chiave_univoca");
    Griglia_Chiave_Univoca->horizontalHeader()->setStretchLastSection(true);
    Griglia_Campi->FormatString("<< campo");
    Griglia_Campi->setColKey(0, "campo");
    Griglia_Campi->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia_Campi->horizontalHeader()->setStretchLastSection(true);
    Griglia_Chiave_Univoca->setSelectionMode(QAbstractItemView::SingleSelection);
}

void frm_Tracciati::Collega()
{
    connect(TimerApertura, &QTimer::timeout, this, &frm_Tracciati::TimerApertura_Timer);
    connect(griglia_appalti, &QTableWidget::cellClicked, this, [this] { griglia_appalti_Click(); });
    connect(griglia_appalti, &QTableWidget::cellDoubleClicked, this, [this] { EditaTracciato(); });
    connect(btEditaTracciato, &QPushButton::clicked, this, &frm_Tracciati::EditaTracciato);
    connect(btSalva, &QPushButton::clicked, this, &frm_Tracciati::SalvaTracciato);
    connect(btEliminaTracciato, &QPushButton::clicked, this, &frm_Tracciati::btEliminaTracciato_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_Tracciati::btEsci_Click);
    connect(btCopia, &QPushButton::clicked, this, &frm_Tracciati::btCopia_Click);
    connect(btIncolla, &QPushButton::clicked, this, &frm_Tracciati::btIncolla_Click);
    connect(btEsportaTracciatiinCSV, &QPushButton::clicked, this, [this] { EsportaTracciati("csv"); });
    connect(btEsportaTracciatiinXLS, &QPushButton::clicked, this, [this] { EsportaTracciati("xls"); });
    connect(btForniture, &QPushButton::clicked, this, &frm_Tracciati::btForniture_Click);
    connect(btCodificaAccessibilita, &QPushButton::clicked, this, &frm_Tracciati::btCodificaAccessibilita_Click);
    connect(btRigheIntestazione, &QPushButton::clicked, this, &frm_Tracciati::btRigheIntestazione_Click);
    connect(btNumeroSegnalazioni, &QPushButton::clicked, this, &frm_Tracciati::btNumeroSegnalazioni_Click);
    connect(btLocalitaInNomeFile, &QPushButton::clicked, this, &frm_Tracciati::btLocalitaInNomeFile_Click);
    connect(btNuovoCampo, &QPushButton::clicked, this, &frm_Tracciati::btNuovoCampo_Click);
    connect(btSpostaSu, &QPushButton::clicked, this, &frm_Tracciati::btSpostaSu_Click);
    connect(btSpostaGiu, &QPushButton::clicked, this, &frm_Tracciati::btSpostaGiu_Click);
    connect(btSpostaCampi[0], &QPushButton::clicked, this, [this] { btSpostaCampi_Click(0); });
    connect(btSpostaCampi[1], &QPushButton::clicked, this, [this] { btSpostaCampi_Click(1); });
    connect(btEliminaCampo, &QPushButton::clicked, this, &frm_Tracciati::btEliminaCampo_Click);
    connect(btSvuotaGriglia, &QPushButton::clicked, this, &frm_Tracciati::btSvuotaGriglia_Click);
    connect(btRecChiaveUnivoca, &QPushButton::clicked, this, &frm_Tracciati::btRecChiaveUnivoca_Click);
    connect(Griglia, &QTableWidget::cellClicked, this, &frm_Tracciati::Griglia_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { Griglia_DblClick(); });
    connect(Griglia_Chiave_Univoca, &QTableWidget::cellDoubleClicked, this,
            [this] { Griglia_Chiave_Univoca_DblClick(); });
    connect(Griglia_Campi, &QTableWidget::cellDoubleClicked, this, [this] { Griglia_Campi_DblClick(); });
}

void frm_Tracciati::Inizializza()
{
    Vigile_Modifica = false;
    Appalto_in_Corso = 0;
    RecChiaveUnivoca = false;
    Id_Copia_Tracciato = 0;
    ColoraBottone(btRecChiaveUnivoca, Chiaro);
    AbilitaControlli(false);
    Griglia->setRows(1);
    Griglia_Chiave_Univoca->setRows(1);
    TimerApertura->start();
}

void frm_Tracciati::AbilitaControlli(bool abilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cCampo, tColonna, tLunghezza, btSpostaSu, btSpostaGiu,
                                                       btEliminaCampo, btSvuotaGriglia, Griglia_Campi})
        w->setEnabled(abilita);
}

void frm_Tracciati::TimerApertura_Timer()
{
    TimerApertura->stop();
    CaricaStrutturaLetture();
    CaricaGrigliaAppalti();
}

void frm_Tracciati::AllineaGriglia()
{
    for (int c = 0; c < int(std::size(colonneGriglia)); ++c)
        AllineaColonna(Griglia, c, colonneGriglia[c].allineamento);
}

void frm_Tracciati::CaricaStrutturaLetture()
{
    cCampo->clear();
    Griglia_Campi->setRows(1);
    for (std::size_t i = 1; i < caricamenti::StrutturaLetture.size(); ++i) {
        const QString &nome = caricamenti::StrutturaLetture[i].nome;
        if (nome.trimmed().isEmpty())
            continue;
        Griglia_Campi->AddItem(nome);
        cCampo->addItem(nome);
    }
}

void frm_Tracciati::CaricaGrigliaAppalti()
{
    griglia_appalti->setRows(1);
    for (int id = 200; id >= 1; --id) {
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[id];
        if (a.ente_nome.trimmed().isEmpty())
            continue;
        griglia_appalti->AddItem(QString::number(id) + '\t' + a.ente_nome + ' ' + a.fornitura_descrizione + '\t' +
                                 (a.appalto_esiste_tracciato ? "Si" : "No"));
    }
    AllineaColonna(griglia_appalti, 0, Qt::AlignRight);
    AllineaColonna(griglia_appalti, 2, Qt::AlignHCenter);
}

int frm_Tracciati::UnaSelezione(platform::FlexGrid *g, const QString &testoNessuna, const QString &titoloTroppe,
                                const QString &testoTroppe)
{
    if (g->SelectedRows() == 0) {
        main_prg::MostraMessaggio("!", "Selezione mancante", testoNessuna);
        return -1;
    }
    if (g->SelectedRows() > 1) {
        main_prg::MostraMessaggio("!", titoloTroppe, testoTroppe);
        return -1;
    }
    return g->SelectedRow(0);
}

void frm_Tracciati::AggiungiRigaCampo(const tracciati::Campo &c)
{
    Griglia->AddItem(QStringList{c.id, QString(), c.ordine, c.campo, c.alias, c.colonna, c.lunghezza, c.tipo, c.nullo,
                                 c.inout, c.len_out, c.riempimento, c.predefinito}
                         .join('\t'));
}

QList<tracciati::Campo> frm_Tracciati::CampiGriglia() const
{
    QList<tracciati::Campo> campi;
    const auto cella = [this](int r, const char *chiave) { return Griglia->TextMatrix(r, Griglia->ColIndex(chiave)); };
    for (int r = 1; r < Griglia->Rows(); ++r) {
        tracciati::Campo c;
        c.id = cella(r, "id");
        c.ordine = cella(r, "ordine");
        c.campo = cella(r, "campo");
        c.alias = cella(r, "alias");
        c.colonna = cella(r, "colonna");
        c.lunghezza = cella(r, "lunghezza");
        c.tipo = cella(r, "tipo");
        c.nullo = cella(r, "null");
        c.inout = cella(r, "inout");
        c.len_out = cella(r, "len_out");
        c.riempimento = cella(r, "riempimento");
        c.predefinito = cella(r, "default");
        campi << c;
    }
    return campi;
}

QStringList frm_Tracciati::ChiaveGriglia() const
{
    QStringList chiave;
    for (int r = 1; r < Griglia_Chiave_Univoca->Rows(); ++r)
        chiave << Griglia_Chiave_Univoca->TextMatrix(r, 0);
    return chiave;
}

bool frm_Tracciati::MantieniModifiche()
{
    if (!Vigile_Modifica)
        return false;
    return !main_prg::MostraMessaggio("?", "Abbandono modifiche",
                                      "Attenzione! Stai irreversibilmente abbandonando le modifiche fatte sul "
                                      "tracciato corrente.\nIntendi procedere?");
}

void frm_Tracciati::EditaTracciato()
{
    RecChiaveUnivoca = false;
    ColoraBottone(btRecChiaveUnivoca, Chiaro);
    const int riga = UnaSelezione(griglia_appalti, "Prego selezionare un appalto da editare", "Selezione errata",
                                  "Prego selezionare un appalto da editare alla volta");
    if (riga < 0)
        return;
    const qint16 id = qint16(griglia_appalti->TextMatrix(riga, 0).toInt());
    if (Griglia->Rows() > 1 && id == Appalto_in_Corso)
        return;
    if (MantieniModifiche())
        return;

    Fuzioni::CursoreAttesa(false);
    lAppaltoInCorso->setText(griglia_appalti->TextMatrix(riga, 1));
    Appalto_in_Corso = id;
    // The code windows would show an empty table, and saving it would delete the contract's rows.
    if (!MySql::CaricaCodificaForniture(id) || !MySql::CaricaCodificaAccessibilita(id))
        main_prg::MostraMessaggio("#", "Errore",
                                  "Attenzione! Le codifiche forniture e accessibilità dell'appalto non sono state "
                                  "lette: non modificarle prima di aver riaperto il tracciato");
    ColoraPulsantiAttivi();
    Griglia->setRows(1);
    Griglia_Chiave_Univoca->setRows(1);

    if (griglia_appalti->TextMatrix(riga, 2) != "No") {
        MySql::AzzeraTracciato();
        QList<tracciati::Campo> campi;
        QStringList chiave;
        if (!tracciati::LeggiTracciato(id, campi, chiave)) {
            main_prg::MostraMessaggio("#", "Edita tracciato",
                                      "Errore imprevisto nell'editare un tracciato [ " + MySql::UltimoErrore + " ]");
            return;
        }
        for (const tracciati::Campo &c : campi) {
            AggiungiRigaCampo(c);
            const int ordine = c.ordine.toInt();
            if (ordine >= 1 && ordine < int(MySql::TracciatoCorrente.size())) {
                MySql::RecordTracciato &t = MySql::TracciatoCorrente[std::size_t(ordine)];
                t.tracciato_campo = c.campo;
                t.tracciato_colonna = qint16(c.colonna.toInt());
                t.tracciato_ordine = qint16(ordine);
            }
        }
        for (const QString &nome : chiave)
            Griglia_Chiave_Univoca->AddItem(nome);
        coloraGriglia();
    }
    AbilitaControlli(true);
    Fuzioni::CursoreAttesa(true);
}

bool frm_Tracciati::DopoScrittura(const tracciati::Esito &esito)
{
    if (!esiti::Mostra(esito))
        return false;
    // The layouts are stored: the contracts are read again, and a failed read asks nobody to repeat it.
    main_prg::AggiornaDopoIlLavoro("l'elenco degli appalti", [this] {
        if (Fuzioni::CaricaAppalti())
            CaricaGrigliaAppalti();
    });
    Inizializza();
    Fuzioni::CursoreAttesa(true);
    return true;
}

void frm_Tracciati::SalvaTracciato()
{
    RecChiaveUnivoca = false;
    ColoraBottone(btRecChiaveUnivoca, Chiaro);
    if (Appalto_in_Corso <= 0) {
        main_prg::MostraMessaggio("!", "Nessun tracciato aperto", "Prego aprire prima un tracciato");
        return;
    }
    if (Griglia->Rows() <= 1) {
        main_prg::MostraMessaggio("!", "Azione annullata", "Nessun tracciato da salvare");
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Aggiornamento tracciato",
                                   "Attenzione! Si sta aggiornando il tracciato dell'appalto " +
                                       lAppaltoInCorso->text() +
                                       ". Ciò potrebbe risultare dannoso.\nSi intende procedere?")) {
        main_prg::MostraMessaggio("!", "Azione annullata",
                                  "Il salvataggio di questo tracciato è stato annullato dall'utente");
        return;
    }
    if (Griglia_Chiave_Univoca->Rows() <= 1) {
        main_prg::MostraMessaggio("!", "Azione annullata", "Non hai definito la chiave univoca");
        return;
    }
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[std::size_t(Appalto_in_Corso)];
    const QList<tracciati::Campo> campi = CampiGriglia();
    const QStringList chiave = ChiaveGriglia();
    if (!esiti::Mostra(tracciati::ValidaTracciato(Appalto_in_Corso, campi, chiave, a.appalto_pattern, a.file_tipo)))
        return;

    Fuzioni::CursoreAttesa(false);
    const tracciati::Impostazioni impostazioni{a.appalto_righe_di_intestazione, a.numero_segnalazioni,
                                               a.localita_in_nome_file};
    const main_prg::AzioneFinestra azione("Errore salvataggio appalto", "Il tracciato non è stato salvato");
    if (!DopoScrittura(tracciati::SalvaTracciato(Appalto_in_Corso, campi, chiave, impostazioni)))
        return;
    azione.Corsa().Concludi("", "Operazione conclusa", "Il tracciato è stato salvato con successo");
}

void frm_Tracciati::btEliminaTracciato_Click()
{
    const int riga =
        UnaSelezione(griglia_appalti, "Prego selezionare un appalto al quale eliminare il tracciato",
                     "Selezione errata", "E' possibile eliminare il tracciato di un solo appalto alla volta");
    if (riga < 0)
        return;
    // The window is reset afterwards: changes to the open layout would be lost without a word.
    if (MantieniModifiche())
        return;
    const main_prg::AzioneFinestra azione("Eliminazione Tracciato", "Il tracciato non è stato eliminato");
    Fuzioni::CursoreAttesa(false);
    if (!Fuzioni::VerificaPasswordSezione("CRITICA")) {
        Fuzioni::CursoreAttesa(true);
        return;
    }
    const QString id = griglia_appalti->TextMatrix(riga, 0);
    if (!DopoScrittura(tracciati::EliminaTracciato(id.toInt())))
        return;
    azione.Corsa().Concludi("", "Eliminazione Tracciato",
                            "L'eliminazione del tracciato relativo all'appalto selezionato si è conclusa con successo");
}

void frm_Tracciati::griglia_appalti_Click()
{
    const int r = griglia_appalti->Row();
    if (r < 1)
        return;
    const QString tracciato = griglia_appalti->TextMatrix(r, 2);
    btCopia->setEnabled(tracciato == "Si");
    btEliminaTracciato->setEnabled(tracciato == "Si");
    btIncolla->setEnabled(tracciato == "No" && Id_Copia_Tracciato > 0);
}

void frm_Tracciati::btEsci_Click()
{
    if (!MantieniModifiche())
        accept();
}

void frm_Tracciati::reject()
{
    btEsci_Click();
}
