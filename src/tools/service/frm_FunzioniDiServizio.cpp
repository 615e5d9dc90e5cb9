#include "tools/service/frm_FunzioniDiServizio.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/gui/BottoneComando.h"
#include "tools/migration/Dump_Gosk.h"
#include "tools/migration/Foto_Gosk.h"
#include "tools/migration/Mdb_Tools.h"
#include "tools/migration/Pagine_Brinzo.h"
#include "tools/migration/Seguito_Travaso.h"
#include "tools/migration/Travaso_Brinzo.h"
#include "tools/service/Console_Servizio.h"
#include "tools/service/Consumi_Medi_Ricostruzione.h"
#include "tools/service/Enti_Console.h"
#include "tools/service/Foto_Servizio.h"
#include "tools/service/Limiti_Flag_Servizio.h"
#include "tools/service/Moduli_Trumela.h"
#include "tools/service/Proteggi_Siti.h"
#include "tools/service/Recupero_Da_Log.h"
#include "tools/service/Riparazioni_Lavorazioni.h"
#include "tools/service/Trasporto_Dati_Manutenzione.h"
#include "tools/service/Una_Tantum.h"
#include "tools/service/Upload_Zip_Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimer>

using servizio::Gruppo;

namespace {

// The window is laid out in twips, as its users know it: 15 twips to a pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

QRect rett(int x, int y, int larghezza, int altezza)
{
    return QRect(px(x), px(y), px(larghezza), px(altezza));
}

const char *const StileBanda = "background-color: #4B658B;";

QLabel *etichetta(QWidget *genitore, const QString &testo, const char *nome, const QRect &dove,
                  Qt::Alignment allinea = Qt::AlignRight)
{
    auto *l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    l->setGeometry(dove);
    l->setAlignment(allinea | Qt::AlignVCenter);
    return l;
}

QLineEdit *casella(QWidget *genitore, const char *nome, const QString &testo, const QRect &dove)
{
    auto *t = new QLineEdit(testo, genitore);
    t->setObjectName(nome);
    t->setGeometry(dove);
    return t;
}

QCheckBox *spunta(QWidget *genitore, const char *nome, const QString &testo, const QRect &dove)
{
    auto *c = new QCheckBox(testo, genitore);
    c->setObjectName(nome);
    c->setGeometry(dove);
    return c;
}

QFrame *gruppo(QWidget *genitore, const char *nome, const QRect &dove)
{
    auto *f = new QFrame(genitore);
    f->setObjectName(nome);
    f->setGeometry(dove);
    return f;
}

} // namespace

frm_FunzioniDiServizio::frm_FunzioniDiServizio(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_FunzioniDiServizio");
    setWindowTitle("Servizio Tavrek");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(9090), px(11100));
    // The console was drawn for an 8-point font: larger captions would not fit their buttons.
    QFont carattere = font();
    carattere.setPointSizeF(7.5);
    setFont(carattere);
    ApriDatabaseZux3 = migrazione::ApriMdbTools;
    gruppi_[int(Gruppo::Finestra)] = nullptr;
    creaBandaSopra();
    gruppi_[int(Gruppo::Migrazione)] = creaGruppoMigrazione();
    gruppi_[int(Gruppo::Ripopolamento)] = creaGruppoRipopolamento();
    gruppi_[int(Gruppo::Recupero)] = creaGruppoRecupero();
    creaBottoni();
    creaBandaSotto();
    collega();
    main_prg::CentraForm(this);
    Timer_Apertura->start();
}

frm_FunzioniDiServizio::~frm_FunzioniDiServizio() = default;

QFrame *frm_FunzioniDiServizio::creaBandaSopra()
{
    QFrame *banda = gruppo(this, "frBandaSopra", rett(0, -120, 9105, 720));
    banda->setStyleSheet(StileBanda);
    const char *stile = "color: #E0E0E0; font-weight: bold; background: transparent;";
    etichetta(banda, "Lav:", "Label5", rett(-750, 330, 1575, 195))->setStyleSheet(stile);
    etichetta(banda, "Ente:", "Label3", rett(4260, 345, 1050, 195))->setStyleSheet(stile);
    cRecLav = new QComboBox(banda);
    cRecLav->setObjectName("cRecLav");
    cRecLav->setGeometry(rett(900, 270, 3345, 330));
    cEnti = new QComboBox(banda);
    cEnti->setObjectName("cEnti");
    cEnti->setGeometry(rett(5370, 270, 3315, 330));
    for (QComboBox *c : {cRecLav, cEnti})
        c->setStyleSheet("background-color: white; font-family: 'Courier New', monospace;");
    return banda;
}

QFrame *frm_FunzioniDiServizio::creaBandaSotto()
{
    QFrame *banda = gruppo(this, "frBandaSotto", rett(0, 10320, 9135, 705));
    banda->setStyleSheet(StileBanda);
    bar = new QProgressBar(banda);
    bar->setObjectName("bar");
    bar->setGeometry(rett(240, 180, 8655, 165));
    bar->setTextVisible(false);
    lBar = etichetta(banda, "...", "lBar", rett(105, 375, 8940, 255), Qt::AlignHCenter);
    lBar->setStyleSheet("color: white; font-weight: bold; background: transparent;");
    avanzamento_ = std::make_unique<Fuzioni::BarraAvanzamento>(bar, lBar);
    return banda;
}

QFrame *frm_FunzioniDiServizio::creaGruppoMigrazione()
{
    QFrame *g = gruppo(this, "frMigrazione", rett(127, 2130, 8715, 870));
    oOpzioniTravaso[0] = new QRadioButton("CLONA SISTEMA", g);
    oOpzioniTravaso[0]->setObjectName("oOpzioniTravaso(0)");
    oOpzioniTravaso[0]->setGeometry(rett(4155, 120, 1995, 270));
    oOpzioniTravaso[0]->setStyleSheet("color: #800000; font-weight: bold;");
    oOpzioniTravaso[1] = new QRadioButton("Genera solo query Letture", g);
    oOpzioniTravaso[1]->setObjectName("oOpzioniTravaso(1)");
    oOpzioniTravaso[1]->setGeometry(rett(6180, 120, 2505, 270));
    oOpzioniTravaso[1]->setChecked(true);
    cAppend = spunta(g, "cAppend", "APPEND ->", rett(4185, 465, 1140, 300));
    etichetta(g, "tab letture:", "Label1", rett(5250, 510, 840, 195));
    tTabLetture = casella(g, "tTabLetture", "letture_storiche_esterne", rett(6180, 480, 2355, 285));
    return g;
}

QFrame *frm_FunzioniDiServizio::creaGruppoRipopolamento()
{
    QFrame *g = gruppo(this, "frRipopolamento", rett(142, 3960, 8715, 1245));
    etichetta(g, "Tabella Origine:", "Label4", rett(-30, 105, 1380, 195));
    tTabellaOrigine =
        casella(g, "tTabellaOrigine", "lidorsa_it_zux_4_extra2.letture_storiche_esterne_me", rett(195, 315, 4710, 285));
    etichetta(g, "Lav Partenza:", "Label2", rett(-150, 675, 1380, 195));
    tLavPartenza = casella(g, "tLavPartenza", "1", rett(195, 885, 3300, 285));
    return g;
}

QFrame *frm_FunzioniDiServizio::creaGruppoRecupero()
{
    QFrame *g = gruppo(this, "frRecupero", rett(142, 5235, 8700, 750));
    cRecPre = spunta(g, "cRecPre", "Letture Pre", rett(270, 165, 1200, 195));
    cRecAcc = spunta(g, "cRecAcc", "Acc", rett(1485, 165, 690, 195));
    cRecCoord = spunta(g, "cRecCoord", "Coordinate", rett(270, 435, 1200, 195));
    cRecLoc = spunta(g, "cRecLoc", "Locazioni", rett(1485, 435, 1095, 195));
    return g;
}

void frm_FunzioniDiServizio::creaBottoni()
{
    for (const servizio::BottoneConsole &b : servizio::BottoniConsole()) {
        QWidget *genitore = gruppi_.value(int(b.gruppo));
        // A caption longer than its button goes on over a second line.
        auto *bt = new BottoneComando(b.testo, genitore ? genitore : this);
        bt->setObjectName(b.nome);
        bt->setGeometry(rett(b.x, b.y, b.larghezza, b.altezza));
        if (QString(b.nome) == "VOBY" || QString(b.nome) == "Command8")
            bt->setStyleSheet("background-color: #FFC0C0;");
        bottoni_.insert(b.nome, bt);
    }
}

void frm_FunzioniDiServizio::collega()
{
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setInterval(250);
    Timer_Apertura->setSingleShot(true);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_FunzioniDiServizio::Timer_Apertura_Timer);
    for (auto b = bottoni_.cbegin(); b != bottoni_.cend(); ++b)
        if (auto fa = comando(b.key()))
            // Each command is a run: a statement of it that fails keeps its closing from telling success,
            // and one that no box of the command told is told when it ends.
            connect(b.value(), &QPushButton::clicked, this, [fa, titolo = b.value()->text()] {
                const main_prg::AzioneFinestra azione(titolo, "Il comando non è stato completato");
                fa();
            });
}

std::function<void()> frm_FunzioniDiServizio::comando(const QString &nome)
{
    static const QSet<QString> senzaComando = {"VOBY", "Command6"};
    if (senzaComando.contains(nome))
        return {};
    using Gestore = void (frm_FunzioniDiServizio::*)();
    static const QHash<QString, Gestore> comandi = {
        {"btMEGA_TRACASO_DA_ZUX3", &frm_FunzioniDiServizio::btMEGA_TRACASO_DA_ZUX3_Click},
        {"Command4", &frm_FunzioniDiServizio::Command4_Click},
        {"Command3", &frm_FunzioniDiServizio::Command3_Click},
        {"btDescAccInLocazione", &frm_FunzioniDiServizio::btDescAccInLocazione_Click},
        {"btRunQuery", &frm_FunzioniDiServizio::btRunQuery_Click},
        {"btSistemaLet0VOBY", &frm_FunzioniDiServizio::btSistemaLet0VOBY_Click},
        {"DulmordbyLineaBulmo", &frm_FunzioniDiServizio::DulmordbyLineaBulmo_Click},
        {"btRecuperaDaTrasportoDati", &frm_FunzioniDiServizio::btRecuperaDaTrasportoDati_Click},
        {"btRipopolaTRasportoDati", &frm_FunzioniDiServizio::btRipopolaTRasportoDati_Click},
        {"btRipulisciTrasportoDati", &frm_FunzioniDiServizio::btRipulisciTrasportoDati_Click},
        {"btMinMaxPeriodo", &frm_FunzioniDiServizio::btMinMaxPeriodo_Click},
        {"btRicalcolaFlag", &frm_FunzioniDiServizio::btRicalcolaFlag_Click},
        {"btVOBYConsumigg", &frm_FunzioniDiServizio::btVOBYConsumigg_Click},
        {"CRecuperaDalogCompletiv57", &frm_FunzioniDiServizio::CRecuperaDalogCompletiv57_Click},
        {"cRecuperaLetture", &frm_FunzioniDiServizio::cRecuperaLetture_Click},
        {"Command12", &frm_FunzioniDiServizio::Command12_Click},
        {"Command13", &frm_FunzioniDiServizio::Command13_Click},
        {"bt_ContrassegnaCartoline", &frm_FunzioniDiServizio::bt_ContrassegnaCartoline_Click},
        {"btCorreggiEnti", &frm_FunzioniDiServizio::btCorreggiEnti_Click},
        {"btEliminaCorrezione", &frm_FunzioniDiServizio::btEliminaCorrezione_Click},
        {"btRiallineaIdLavorazione", &frm_FunzioniDiServizio::btRiallineaIdLavorazione_Click},
        {"btRimpiazzaExtra", &frm_FunzioniDiServizio::btRimpiazzaExtra_Click},
        {"btProteggiSiti", &frm_FunzioniDiServizio::btProteggiSiti_Click},
        {"Command9", &frm_FunzioniDiServizio::Command9_Click},
        {"BtElaboraNomiFoto", &frm_FunzioniDiServizio::BtElaboraNomiFoto_Click},
        {"Command7", &frm_FunzioniDiServizio::Command7_Click},
        {"zoz", &frm_FunzioniDiServizio::zoz_Click},
        {"Command1", &frm_FunzioniDiServizio::Command1_Click},
        {"Command10", &frm_FunzioniDiServizio::Command10_Click},
        {"Command11", &frm_FunzioniDiServizio::Command11_Click},
        {"Command2", &frm_FunzioniDiServizio::Command2_Click},
        {"Command5", &frm_FunzioniDiServizio::Command5_Click},
        {"Command8", &frm_FunzioniDiServizio::Command8_Click},
    };
    const Gestore g = comandi.value(nome);
    return g ? std::function<void()>([this, g] { (this->*g)(); }) : std::function<void()>();
}

void frm_FunzioniDiServizio::Timer_Apertura_Timer()
{
    Timer_Apertura->stop();
    CaricaEnti();
    CaricaLavorazioni();
}

void frm_FunzioniDiServizio::CaricaEnti()
{
    QStringList voci;
    servizio::VociEnti(voci);
    cEnti->addItems(voci);
    cEnti->setCurrentIndex(cEnti->count() == 1 ? 0 : -1);
}

void frm_FunzioniDiServizio::CaricaLavorazioni()
{
    cRecLav->clear();
    if (platform::FlexGrid *griglia = Fuzioni::ListePrincipale().Griglia_Lav)
        cRecLav->addItems(servizio::VociLavorazioni(Fuzioni::RigheLavorazioni(griglia)));
    cRecLav->setCurrentIndex(-1);
}

void frm_FunzioniDiServizio::btMEGA_TRACASO_DA_ZUX3_Click()
{
    migrazione::ParametriTravaso p;
    p.clona = oOpzioniTravaso[0]->isChecked();
    p.append = cAppend->isChecked();
    p.tabella = tTabLetture->text();
    p.lavorazioni = Griglia_Lav;
    p.apri = ApriDatabaseZux3;
    p.avanzamento = avanzamento_.get();
    // The folder is asked after the checks, as the command always did: a refusal asks nothing more.
    p.chiediCartella = [] {
        const ui::Answer a = ui::folder("Seleziona la cartella contenente TUTTI i database di ZUX3", QDir::homePath());
        return a.accepted ? a.text : QString();
    };
    migrazione::MegaTravaso(p);
    tTabLetture->setText(p.tabella);
}

void frm_FunzioniDiServizio::Command4_Click()
{
    migrazione::ParametriBrinzo p = migrazione::ParametriBrinzoImpostati();
    p.apri = ApriDatabaseZux3;
    p.avanzamento = avanzamento_.get();
    const migrazione::EsitoBrinzo e = migrazione::TravasoBrinzo(p);
    if (!e.lavorazioni.isEmpty())
        Griglia_Lav = e.lavorazioni;
}

void frm_FunzioniDiServizio::Command3_Click()
{
    migrazione::ParametriPagine p = migrazione::ParametriPagineImpostati();
    p.apri = ApriDatabaseZux3;
    migrazione::PagineBrinzo(p);
}

void frm_FunzioniDiServizio::btDescAccInLocazione_Click()
{
    migrazione::DescAccInLocazione(cEnti->currentIndex() < 0 ? QString() : cEnti->currentText(),
                                   [this](const QString &testo) {
                                       lBar->setText(testo);
                                       QApplication::processEvents();
                                   });
}

void frm_FunzioniDiServizio::btRunQuery_Click()
{
    migrazione::RunQueryZux3(migrazione::PaginaTravasoZux3(), TempoMassimoPaginaMs, avanzamento_.get());
}

void frm_FunzioniDiServizio::btSistemaLet0VOBY_Click()
{
    const ui::Answer a = ui::input("Percorso DB Zux3", "Percorso:");
    if (!a.accepted)
        return;
    // The history's table, where the installation keeps it elsewhere.
    const QString storico =
        main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "StoricoLet0Voby", "zux_4_storico.letture");
    migrazione::SistemaLet0Voby(a.text.trimmed(), ApriDatabaseZux3, storico, avanzamento_.get());
}

void frm_FunzioniDiServizio::DulmordbyLineaBulmo_Click()
{
    const ui::Answer a = ui::input("", "Inserire l'ID della lavorazione sulla quale importare l'ordinamento");
    // The old installation read c:\dulm_3\DB_001185.MDB.
    const QString file = main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "FileLineaBulmo",
                                                     QDir::home().filePath("dulm_3/DB_001185.MDB"));
    migrazione::OrdinamentoDaLineaBulmo(a.accepted ? a.text : QString(), file, ApriDatabaseZux3);
}

void frm_FunzioniDiServizio::btRecuperaDaTrasportoDati_Click()
{
    servizio::ScelteRecupero s;
    s.letturaPrecedente = cRecPre->isChecked();
    s.accessibilita = cRecAcc->isChecked();
    s.locazione = cRecLoc->isChecked();
    s.coordinate = cRecCoord->isChecked();
    servizio::RecuperaDaTrasportoDati(voceLavorazione(), s);
}

void frm_FunzioniDiServizio::btRipopolaTRasportoDati_Click()
{
    servizio::ParametriRipopola p;
    p.tabellaOrigine = tTabellaOrigine->text();
    p.lavorazionePartenza = tLavPartenza->text();
    p.voceEnte = cEnti->currentIndex() < 0 ? QString() : cEnti->currentText();
    p.avanzamento = avanzamento_.get();
    p.titolo = [this](const QString &testo) { setWindowTitle(testo); };
    servizio::RipopolaTrasportoDati(p);
}

void frm_FunzioniDiServizio::btRipulisciTrasportoDati_Click()
{
    servizio::RipulisciTrasportoDati();
}

void frm_FunzioniDiServizio::btMinMaxPeriodo_Click()
{
    servizio::MinMaxPeriodo(voceLavorazione(), [] {
        const ui::Answer a = ui::input("", "Inserire la periodicità (M o altro)");
        return a.accepted ? a.text : QString();
    });
}

void frm_FunzioniDiServizio::btRicalcolaFlag_Click()
{
    servizio::RicalcolaFlag(voceLavorazione());
}

void frm_FunzioniDiServizio::btVOBYConsumigg_Click()
{
    servizio::ParametriConsumi p = servizio::ParametriConsumiImpostati();
    p.avanzamento = avanzamento_.get();
    p.stato = [this](const QString &testo) { lBar->setText(testo); };
    servizio::RicostruisciConsumiMediGg(p);
}

void frm_FunzioniDiServizio::CRecuperaDalogCompletiv57_Click()
{
    recuperaDaLog(servizio::FormaLog::Righe);
}

void frm_FunzioniDiServizio::cRecuperaLetture_Click()
{
    recuperaDaLog(servizio::FormaLog::Upload);
}

void frm_FunzioniDiServizio::recuperaDaLog(servizio::FormaLog forma)
{
    servizio::ParametriRecuperoLog p = servizio::ParametriRecuperoImpostati(forma);
    p.stato = [this](const QString &testo) {
        lBar->setText(testo);
        QApplication::processEvents();
    };
    servizio::RecuperaLettureDaLog(p);
}

QString frm_FunzioniDiServizio::voceLavorazione() const
{
    return cRecLav->currentIndex() < 0 ? QString() : cRecLav->currentText();
}

void frm_FunzioniDiServizio::Command12_Click()
{
    main_prg::MostraMessaggio("", "Import Letture Gosk su tabellla letture_gosk",
                              "Selezionare il file contenente gli insert delle letture ");
    const ui::Answer a = ui::openFile("Acquisizione letture GOSK in formato sql", QDir::homePath(), "*.sql");
    if (!a.accepted || !QFileInfo(a.text).isFile()) {
        main_prg::MostraMessaggio("#", "Controllo file letture",
                                  "File .sql (letture sql) non selezionato, impossibile proseguire. La funzione "
                                  "viene terminata");
        return;
    }
    lBar->show();
    const migrazione::EsitoDumpGosk e = migrazione::CaricaDumpGosk(a.text, [this](const QString &testo) {
        lBar->setText(testo);
        QApplication::processEvents();
    });
    if (!e.eseguito) {
        main_prg::MostraMessaggio("#", "Import Letture Gosk", "Caricamento non eseguito: " + e.scartate.join("\n"));
        return;
    }
    // A group the database refused is no "Finito!".
    QString testo = e.rifiutate > 0 ? "Caricamento incompleto: " + QString::number(e.inserite) + " righe caricate, " +
                                          QString::number(e.rifiutate) + " rifiutate dal database"
                                    : QStringLiteral("Finito!");
    if (!e.scartate.isEmpty())
        testo +=
            "\nRighe non caricate (" + QString::number(e.scartate.size()) + "):\n" + e.scartate.mid(0, 20).join("\n");
    main_prg::MostraMessaggio(e.rifiutate > 0 ? "#" : "", "Import Letture Gosk", testo);
}

void frm_FunzioniDiServizio::Command13_Click()
{
    // Where the firm mounts the archive drive; the old installation had it at y:\FOTO_ZUX4_BRINZO_GOSK\base_duvodo.
    const QString base = main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaFotoGosk",
                                                     QDir::home().filePath("FOTO_ZUX4_BRINZO_GOSK/base_duvodo"));
    const migrazione::EsitoRinominaGosk e = migrazione::RinominaFotoGosk(base);
    if (!e.errore.isEmpty()) {
        main_prg::MostraMessaggio("#", "Rinomina foto Gosk", "Nessuna cartella è stata rinominata: " + e.errore);
        return;
    }
    QString testo = "finito!";
    if (!e.saltate.isEmpty())
        testo += "\nCartelle non rinominate:\n" + e.saltate.join("\n");
    main_prg::MostraMessaggio("", "Rinomina foto Gosk", testo);
}

void frm_FunzioniDiServizio::bt_ContrassegnaCartoline_Click()
{
    servizio::ContrassegnaCartoline(servizio::ParametriCartolineImpostati());
}

void frm_FunzioniDiServizio::btCorreggiEnti_Click()
{
    servizio::CorreggiEnti();
}

void frm_FunzioniDiServizio::btEliminaCorrezione_Click()
{
    servizio::EliminaCorrezione(voceLavorazione());
}

void frm_FunzioniDiServizio::btRiallineaIdLavorazione_Click()
{
    servizio::RiallineaIdLavorazione(avanzamento_.get());
}

void frm_FunzioniDiServizio::btRimpiazzaExtra_Click()
{
    platform::FlexGrid *griglia = Fuzioni::ListePrincipale().Griglia_Lav;
    servizio::RimpiazzaExtra(griglia ? Fuzioni::LavorazioniSelezionate(griglia) : QList<Fuzioni::RigaLavorazione>(),
                             avanzamento_.get());
}

void frm_FunzioniDiServizio::btProteggiSiti_Click()
{
    servizio::ProteggiSiti(servizio::CartellaSitiPhp(), main_prg::DirPrg);
}

void frm_FunzioniDiServizio::Command9_Click()
{
    servizio::UploadZipQuery(servizio::PaginaUploadZip(), {15000, TempoMassimoPaginaMs, 60});
}

void frm_FunzioniDiServizio::BtElaboraNomiFoto_Click()
{
    // The old installation renamed R:\ZUX 4\Mestre\FOTO\TATHGTVS6536_1_020115.
    servizio::ElaboraNomiFoto(main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", "CartellaNomiFoto",
                                                          QDir::home().filePath("FOTO/TATHGTVS6536_1_020115")));
}

void frm_FunzioniDiServizio::Command7_Click()
{
    servizio::ParametriFotoOcr p = servizio::ParametriFotoOcrImpostati();
    p.tempi = {15000, TempoMassimoPaginaMs, 60};
    servizio::FotoPerOcr(p);
}

void frm_FunzioniDiServizio::zoz_Click()
{
    const int righe = servizio::FotoWib(servizio::ParametriFotoWibImpostati());
    if (righe >= 0)
        lBar->setText(QString::number(righe));
}

void frm_FunzioniDiServizio::Command1_Click()
{
    const servizio::EsitoUnaTantum e = servizio::RecuperaLettureSpe(servizio::ParametriSpeImpostati());
    if (e.eseguito)
        lBar->setText("Letture SPE: " + QString::number(e.modificate));
}

void frm_FunzioniDiServizio::Command10_Click()
{
    servizio::ModuliTrumela(servizio::ParametriTrumelaImpostati(), stampa::ScriviPdf);
}

void frm_FunzioniDiServizio::Command11_Click()
{
    const servizio::EsitoUnaTantum e = servizio::CiviciDaIndirizzi(servizio::LavorazioneCiviciImpostata());
    if (e.eseguito)
        lBar->setText("Letture modificate: " + QString::number(e.modificate));
}

void frm_FunzioniDiServizio::Command2_Click()
{
    servizio::CodaExtraDaInp(servizio::CartellaInpImpostata(), [this](const QString &testo) {
        setWindowTitle(testo);
        QApplication::processEvents();
    });
}

void frm_FunzioniDiServizio::Command5_Click()
{
    servizio::RadioDaFile(main_prg::LavorazioneCorrente);
}

void frm_FunzioniDiServizio::Command8_Click()
{
    servizio::EsportaCuvelsto(servizio::ParametriCuvelstoImpostati());
}
