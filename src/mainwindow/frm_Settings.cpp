#include "mainwindow/frm_Settings.h"

#include "mainwindow/settings/Preset_Installazioni.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/gui/Aspetto.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/frm_autostart.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using configurazione::Griglia;

namespace {

QLineEdit *campo(QWidget *parent, const char *nome, int larghezza = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    if (larghezza > 0)
        e->setFixedWidth(larghezza);
    return e;
}

QLabel *nota(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(90, 90, 90));
    l->setPalette(p);
    QFont f = l->font();
    f.setItalic(true);
    l->setFont(f);
    return l;
}

QWidget *riga(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : widgets)
        h->addWidget(x);
    h->addStretch();
    return w;
}

QGroupBox *gruppo(const QString &titolo, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// The fields inside a group keep the normal weight of the group's bold title.
void carattereNormale(QWidget *gruppo)
{
    for (QWidget *w : gruppo->findChildren<QWidget *>()) {
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
    }
}

QFormLayout *modulo(QWidget *parent)
{
    auto *f = new QFormLayout(parent);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    f->setHorizontalSpacing(10);
    f->setVerticalSpacing(4);
    return f;
}

// The main window's progress bar and label, which the reloads of clients and contracts report on.
std::unique_ptr<Fuzioni::BarraAvanzamento> barraMain()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "frm_main")
            continue;
        auto *bar = w->findChild<QProgressBar *>("bar");
        auto *lBar = w->findChild<QLabel *>("lBar");
        if (bar && lBar)
            return std::make_unique<Fuzioni::BarraAvanzamento>(bar, lBar);
    }
    return nullptr;
}

} // namespace

frm_Settings::frm_Settings(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Settings");
    setWindowTitle("Settings");
    Timer_Apertura = new QTimer(this);
    Timer_Apertura->setObjectName("Timer_Apertura");
    Timer_Apertura->setSingleShot(true);
    Timer_Apertura->setInterval(200);
    connect(Timer_Apertura, &QTimer::timeout, this, &frm_Settings::timer_apertura_Timer);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    outer->setSpacing(10);

    fModifica = new QWidget(this);
    fModifica->setObjectName("fModifica");
    auto *area = new QHBoxLayout(fModifica);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(14);
    // On a short screen the fields scroll, so that Salva and Esci stay in sight.
    auto *scorri = new QScrollArea(fModifica);
    scorri->setObjectName("scorriImpostazioni");
    scorri->setFrameShape(QFrame::NoFrame);
    scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorri->setWidgetResizable(true);
    scorri->setWidget(creaImpostazioni());
    scorri->setFixedWidth(scorri->widget()->width() + scorri->verticalScrollBar()->sizeHint().width());
    area->addWidget(scorri);
    area->addWidget(creaGriglie(), 1);
    outer->addWidget(fModifica, 1);

    btDebug = aspetto::Bottone("Attiva modalità Debug", "btDebug", this);
    btDebug->setMinimumWidth(170);
    btClearSistema = aspetto::Bottone("Clear Sistema", "btClearSistema", this);
    btClearSistema->setStyleSheet("QPushButton { background: rgb(200,0,0); color: white; font-weight: bold; "
                                  "border: 1px solid rgb(170,0,0); border-radius: 3px; padding: 4px 14px; }"
                                  "QPushButton:disabled { background: rgb(230,170,170); }");
    btSalva = aspetto::Bottone("Salva", "btSalva", this);
    Command2 = aspetto::Bottone("Esci", "Command2", this);
    Command2->setToolTip("Esci senza salvare");
    auto *bottoni = new QHBoxLayout;
    bottoni->addWidget(btDebug);
    bottoni->addWidget(btClearSistema);
    bottoni->addStretch();
    bottoni->addWidget(btSalva);
    bottoni->addWidget(Command2);
    outer->addLayout(bottoni);

    // No default button: Enter in a field must not save and restart the start-up.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Closed until the section lock is passed.
    for (QWidget *w : std::initializer_list<QWidget *>{fModifica, btSalva, btDebug, btClearSistema})
        w->setEnabled(false);
    IlluminaBtDebug();

    connect(btSalva, &QPushButton::clicked, this, &frm_Settings::btSalva_Click);
    connect(btTestMySqlMAIN, &QPushButton::clicked, this, &frm_Settings::btTestMySqlMAIN_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_Settings::Command2_Click);
    connect(btDebug, &QPushButton::clicked, this, &frm_Settings::btDebug_Click);
    connect(btMostraPiattaforma, &QToolButton::clicked, this, &frm_Settings::btMostraPiattaforma_Click);
    connect(btPiattaforma, &QComboBox::activated, this, &frm_Settings::btPiattaforma_Click);
    connect(btClearSistema, &QPushButton::clicked, this, &frm_Settings::btClearSistema_Click);
    connect(btNewSede, &QToolButton::clicked, this, &frm_Settings::btNewSede_Click);
    connect(btNewComputer, &QToolButton::clicked, this, &frm_Settings::btNewComputer_Click);
    connect(btNewEnte, &QToolButton::clicked, this, &frm_Settings::btNewEnte_Click);
    connect(btNewAppalto, &QToolButton::clicked, this, &frm_Settings::btNewAppalto_Click);
    for (Griglia g : configurazione::Griglie)
        connect(griglia(g), &QTableWidget::cellDoubleClicked, this,
                [this, g](int row, int col) { Griglia_DblClick(g, row + 1, col); });
    resize(1400, 780);
}

QWidget *frm_Settings::creaImpostazioni()
{
    auto *colonna = new QWidget(this);
    colonna->setFixedWidth(450);
    auto *v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(creaPiattaforma(colonna));
    v->addWidget(creaProgramma(colonna));
    v->addWidget(creaDatabase(colonna));
    v->addStretch();
    return colonna;
}

// The firm's platform: a locked list of codes, unlocked by the arrow.
QGroupBox *frm_Settings::creaPiattaforma(QWidget *colonna)
{
    QGroupBox *piattaforma = gruppo("Piattaforma Azienda", colonna);
    auto *fp = modulo(piattaforma);
    btPiattaforma = new QComboBox(piattaforma);
    btPiattaforma->setObjectName("btPiattaforma");
    btPiattaforma->setEditable(true);
    btPiattaforma->setInsertPolicy(QComboBox::NoInsert);
    btPiattaforma->setMaxVisibleItems(20);
    btPiattaforma->addItems(configurazione::CodiciPiattaforma());
    btPiattaforma->setCurrentIndex(-1);
    btPiattaforma->setEnabled(false);
    btMostraPiattaforma = new QToolButton(piattaforma);
    btMostraPiattaforma->setObjectName("btMostraPiattaforma");
    btMostraPiattaforma->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btMostraPiattaforma->setFixedSize(24, 24);
    btMostraPiattaforma->setToolTip("Sblocca l'elenco delle piattaforme");
    lNuovaPiattaforma = new QLabel("*", piattaforma);
    lNuovaPiattaforma->setObjectName("lNuovaPiattaforma");
    lNuovaPiattaforma->setStyleSheet("color: rgb(255,0,0); font-weight: bold;");
    lNuovaPiattaforma->hide();
    auto *rigaPiattaforma = new QWidget(piattaforma);
    auto *hp = new QHBoxLayout(rigaPiattaforma);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(btPiattaforma, 1);
    hp->addWidget(btMostraPiattaforma);
    hp->addWidget(lNuovaPiattaforma);
    fp->addRow("Piattaforma:", rigaPiattaforma);
    carattereNormale(piattaforma);
    return piattaforma;
}

// The workstation's folders, branch, computer and FTP account.
QGroupBox *frm_Settings::creaProgramma(QWidget *colonna)
{
    QGroupBox *programma = gruppo("Proram Settings", colonna);
    auto *fs = modulo(programma);
    tDirPrg = campo(programma, "tDirPrg");
    tDirIN = campo(programma, "tDirIN");
    tDirOUT = campo(programma, "tDirOUT");
    tDirFOTO = campo(programma, "tDirFOTO");
    tDirFtpFOTO = campo(programma, "tDirFtpFOTO");
    tSede = campo(programma, "tSede", 56);
    tIdMacchina = campo(programma, "tIdMacchina", 56);
    tFtpHost = campo(programma, "tFtpHost");
    tFtpUser = campo(programma, "tFtpUser");
    tFtpPassword = campo(programma, "tFtpPassword");
    tFtpPassword->setEchoMode(QLineEdit::Password);
    tFtpDir = campo(programma, "tFtpDir");
    fs->addRow("dir:", tDirPrg);
    fs->addRow("dir IN:", tDirIN);
    fs->addRow("dir OUT:", tDirOUT);
    fs->addRow("dir locale FOTO:", tDirFOTO);
    fs->addRow("dir Ftp FOTO:", tDirFtpFOTO);
    fs->addRow("sede:", riga(programma, {tSede, nota("id tabella Sede system", programma)}));
    fs->addRow("computer:", riga(programma, {tIdMacchina, nota("id tabella Computer system", programma)}));
    fs->addRow("ftp host:", tFtpHost);
    fs->addRow("ftp user (*):", tFtpUser);
    fs->addRow("ftp password:", tFtpPassword);
    fs->addRow("ftp dir:", tFtpDir);
    QLabel *notaFtp = nota("(*) se ftp user = webservices il traferimento query via WS", programma);
    notaFtp->setWordWrap(true);
    notaFtp->setAlignment(Qt::AlignRight);
    fs->addRow(notaFtp);
    carattereNormale(programma);
    return programma;
}

// The main database's account, with its connection test.
QGroupBox *frm_Settings::creaDatabase(QWidget *colonna)
{
    QGroupBox *database = gruppo("Database MySql", colonna);
    auto *fd = modulo(database);
    tDNSMain = campo(database, "tDNSMain");
    tServer = campo(database, "tServer");
    tDbMain = campo(database, "tDbMain");
    tLogin = campo(database, "tLogin");
    tPassword = campo(database, "tPassword");
    tPassword->setEchoMode(QLineEdit::Password);
    tPort = campo(database, "tPort", 72);
    cDriver = new QComboBox(database);
    cDriver->setObjectName("cDriver");
    cDriver->addItems(configurazione::VociDriver);
    cDriver->setCurrentIndex(-1);
    cDriver->setMinimumWidth(72);
    btTestMySqlMAIN = aspetto::Bottone("Testa", "btTestMySqlMAIN", database);
    fd->addRow("DSN Main:", tDNSMain);
    fd->addRow("Server:", tServer);
    fd->addRow("DB Main:", tDbMain);
    fd->addRow("Login:", tLogin);
    fd->addRow("Password:", tPassword);
    fd->addRow("Port:", tPort);
    auto *spazio = new QWidget(database);
    spazio->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fd->addRow("Driver:", riga(database, {cDriver, spazio, btTestMySqlMAIN}));
    carattereNormale(database);
    return database;
}

QWidget *frm_Settings::creaGriglia(Griglia g, platform::FlexGrid *&grid, QToolButton *&nuovo)
{
    static const char *nomiGriglie[] = {"Griglia_sedi", "Griglia_computer", "Griglia_enti", "Griglia_appalti"};
    static const char *nomiNuovo[] = {"btNewSede", "btNewComputer", "btNewEnte", "btNewAppalto"};
    const configurazione::DescrizioneGriglia &d = configurazione::Descrizione(g);
    auto *pannello = new QWidget(this);
    auto *v = new QVBoxLayout(pannello);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *titolo = new QLabel(d.titolo, pannello);
    QFont f = titolo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    titolo->setFont(f);
    nuovo = new QToolButton(pannello);
    nuovo->setObjectName(QLatin1String(nomiNuovo[int(g)]));
    nuovo->setText("*");
    nuovo->setToolTip("Nuovo record");
    nuovo->setAutoRaise(true);
    nuovo->setStyleSheet("QToolButton { color: rgb(200,0,0); font-weight: bold; font-size: 15px; }");
    auto *intestazione = new QHBoxLayout;
    intestazione->addWidget(titolo);
    intestazione->addWidget(nuovo);
    intestazione->addStretch();
    v->addLayout(intestazione);

    grid = new platform::FlexGrid(pannello);
    grid->setObjectName(QLatin1String(nomiGriglie[int(g)]));
    QStringList intestazioni;
    for (const configurazione::Colonna &c : d.colonne)
        intestazioni << c.intestazione;
    grid->FormatString(intestazioni.join('|'));
    for (int c = 0; c < d.colonne.size(); ++c)
        grid->setColKey(c, d.colonne[c].chiave);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(22);
    v->addWidget(grid, 1);
    return pannello;
}

QWidget *frm_Settings::creaGriglie()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(10);
    g->addWidget(creaGriglia(Griglia::Sedi, Griglia_sedi, btNewSede), 0, 0);
    g->addWidget(creaGriglia(Griglia::Computer, Griglia_computer, btNewComputer), 0, 1);
    g->addWidget(creaGriglia(Griglia::Enti, Griglia_enti, btNewEnte), 1, 0);
    g->addWidget(creaGriglia(Griglia::Appalti, Griglia_appalti, btNewAppalto), 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return w;
}

platform::FlexGrid *frm_Settings::griglia(Griglia g) const
{
    switch (g) {
    case Griglia::Sedi:
        return Griglia_sedi;
    case Griglia::Computer:
        return Griglia_computer;
    case Griglia::Enti:
        return Griglia_enti;
    case Griglia::Appalti:
        return Griglia_appalti;
    }
    return nullptr;
}

bool frm_Settings::Mostra(QWidget *parent)
{
    frm_Settings finestra(parent);
    ui::showModal(&finestra);
    return finestra.Aperta() && !finestra.Terminare();
}

void frm_Settings::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!caricato_) {
        caricato_ = true;
        Form_Load();
    }
}

void frm_Settings::Form_Load()
{
    // Within the screen once the window manager's title bar and borders are there.
    if (QScreen *s = screen()) {
        const QSize cornice(std::max(frameGeometry().width() - width(), 16),
                            std::max(frameGeometry().height() - height(), 40));
        resize(size().boundedTo(s->availableGeometry().size() - cornice));
    }
    main_prg::CentraForm(this);
    Timer_Apertura->start();
}

void frm_Settings::timer_apertura_Timer()
{
    Timer_Apertura->stop();
    if (!Fuzioni::VerificaPasswordSezione("admin")) {
        reject();
        return;
    }
    aperta_ = true;
    for (QWidget *w : std::initializer_list<QWidget *>{fModifica, btSalva, btDebug, btClearSistema})
        w->setEnabled(true);
    IlluminaBtDebug();
    btMostraPiattaforma->show();
    btPiattaforma->setEnabled(false);
    mostraValori(configurazione::ValoriInMemoria());
    // The screen is often opened because the main database cannot be reached: one message then,
    // not one per grid, and the fields stay there to be corrected.
    if (connessionePrincipale()) {
        RefreshSedi();
        RefreshComputer();
        RefreshEnti();
        RefreshAppalti();
    }
    // Only the text: choosing no preset, filling nothing.
    btPiattaforma->setCurrentIndex(-1);
    btPiattaforma->setEditText(main_prg::Azienda);
    Fuzioni::CursoreAttesa(true);
}

namespace {

using V = configurazione::Valori;
// Each text field of the screen and the value it shows.
const std::pair<QLineEdit * frm_Settings::*, QString V::*> campiValori[] = {
    {&frm_Settings::tDNSMain, &V::dsnMain},       {&frm_Settings::tDbMain, &V::dbMain},
    {&frm_Settings::tServer, &V::server},         {&frm_Settings::tLogin, &V::login},
    {&frm_Settings::tPassword, &V::password},     {&frm_Settings::tPort, &V::port},
    {&frm_Settings::tDirPrg, &V::dirPrg},         {&frm_Settings::tDirIN, &V::dirIN},
    {&frm_Settings::tDirOUT, &V::dirOUT},         {&frm_Settings::tDirFOTO, &V::dirFOTO},
    {&frm_Settings::tDirFtpFOTO, &V::dirFtpFOTO}, {&frm_Settings::tSede, &V::sede},
    {&frm_Settings::tIdMacchina, &V::idMacchina}, {&frm_Settings::tFtpHost, &V::ftpHost},
    {&frm_Settings::tFtpUser, &V::ftpUser},       {&frm_Settings::tFtpPassword, &V::ftpPassword},
    {&frm_Settings::tFtpDir, &V::ftpDir},
};

} // namespace

void frm_Settings::mostraValori(const configurazione::Valori &v)
{
    for (const auto &[controllo, valore] : campiValori)
        (this->*controllo)->setText(v.*valore);
    cDriver->setCurrentIndex(v.driver);
}

configurazione::Valori frm_Settings::Valori() const
{
    configurazione::Valori v;
    v.azienda = btPiattaforma->currentText();
    for (const auto &[controllo, valore] : campiValori)
        v.*valore = (this->*controllo)->text();
    v.driver = cDriver->currentIndex();
    return v;
}

void frm_Settings::btSalva_Click()
{
    if (!configurazione::Salva(Valori()))
        return;
    if (PartenzaDelSistema)
        PartenzaDelSistema();
    else
        main_prg::ScriviLog("Settings: nessuna finestra principale da riavviare");
    accept();
}

void frm_Settings::btTestMySqlMAIN_Click()
{
    const main_prg::AzioneFinestra azione("Connessione", "I valori della connessione non sono stati memorizzati.");
    configurazione::Testa(Valori());
}

void frm_Settings::Command2_Click()
{
    if (main_prg::MostraMessaggio("?", "Attenzione!",
                                  "Uscendo dall'applicazione il sistema di invierà più le reportistiche via WEB.\n"
                                  "Intendi chiudere ugualmente?"))
        termina();
}

void frm_Settings::termina()
{
    terminare_ = true;
    reject();
    if (TerminaProgramma)
        TerminaProgramma();
    else
        QCoreApplication::exit(0);
}

void frm_Settings::btDebug_Click()
{
    const main_prg::AzioneFinestra azione("Debug", "La modalità Debug non è stata cambiata.");
    configurazione::CambiaDebug();
    IlluminaBtDebug();
}

void frm_Settings::IlluminaBtDebug()
{
    const bool acceso = main_prg::Debug;
    btDebug->setText(acceso ? "Chiudi modalità Debug" : "Attiva modalità Debug");
    // Black on the red: white on it is too faint to read.
    btDebug->setStyleSheet(acceso ? "QPushButton { background: rgb(255,0,0); color: black; border: 1px solid "
                                    "rgb(170,0,0); border-radius: 3px; padding: 4px 14px; }"
                                  : "QPushButton { background: rgb(224,224,224); border: 1px solid rgb(170,170,170); "
                                    "border-radius: 3px; padding: 4px 14px; }");
}

void frm_Settings::btMostraPiattaforma_Click()
{
    if (!Fuzioni::VerificaPasswordSezione("piattaforme"))
        return;
    btPiattaforma->setEnabled(true);
    lNuovaPiattaforma->show();
}

void frm_Settings::btPiattaforma_Click()
{
    const int indice = btPiattaforma->currentIndex();
    if (indice < 0)
        return;
    const std::optional<configurazione::Preset> p =
        configurazione::PresetPiattaforma(btPiattaforma->itemText(indice), main_prg::MarcatoreSviluppatore);
    if (!p)
        return;
    using P = configurazione::Preset;
    const std::pair<QLineEdit *, std::optional<QString> P::*> campi[] = {
        {tDNSMain, &P::dsnMain},         {tDbMain, &P::dbMain}, {tServer, &P::server},   {tLogin, &P::login},
        {tPassword, &P::password},       {tPort, &P::port},     {tFtpHost, &P::ftpHost}, {tFtpUser, &P::ftpUser},
        {tFtpPassword, &P::ftpPassword}, {tFtpDir, &P::ftpDir},
    };
    for (const auto &[controllo, valore] : campi)
        if ((*p).*valore)
            controllo->setText(*((*p).*valore));
}

void frm_Settings::btClearSistema_Click()
{
    // The clean is the action; the start-up that follows tells its own steps.
    bool pulito = false;
    {
        const main_prg::AzioneFinestra corsa(QStringLiteral("CLEAN SISTEMA"),
                                             QStringLiteral("Nessuna tabella è stata svuotata"));
        pulito = configurazione::ClearSistema();
    }
    if (!pulito)
        return;
    const bool avanti = Autostart ? Autostart(this) : [this] {
        frm_autostart autostart(this);
        return autostart.EseguiFasi();
    }();
    if (!avanti)
        termina();
}

bool frm_Settings::connessionePrincipale()
{
    const QSqlDatabase db = MySql::Connessione(0);
    if (db.isValid() && db.isOpen())
        return true;
    Fuzioni::CursoreAttesa(false);
    const bool ok = MySql::ApriConnessione(0);
    Fuzioni::CursoreAttesa(true);
    if (!ok)
        main_prg::MostraMessaggio("!", "Connessione NON Avvenuta",
                                  "Connessione al database MySql non riuscita: le tabelle di sedi, computer, enti e "
                                  "appalti non sono state caricate");
    return ok;
}

void frm_Settings::Refresh(Griglia g)
{
    Fuzioni::CursoreAttesa(false);
    QStringList righe;
    const std::unique_ptr<Fuzioni::BarraAvanzamento> barra = barraMain();
    if (configurazione::RigheGriglia(g, righe, barra.get())) {
        platform::FlexGrid *grid = griglia(g);
        grid->setRows(1);
        for (const QString &r : righe)
            grid->AddItem(r);
        grid->resizeColumnsToContents();
    }
    // The loaders leave the bar full: once the table is shown it has nothing more to say.
    Fuzioni::AggiornaAvanzamento(barra.get(), 0, 1);
    Fuzioni::CursoreAttesa(true);
}

void frm_Settings::RefreshDopoIlLavoro(Griglia g)
{
    main_prg::AggiornaDopoIlLavoro("la tabella " + configurazione::Descrizione(g).titolo, [this, g] { Refresh(g); });
}

void frm_Settings::Griglia_DblClick(Griglia g, int riga, int colonna)
{
    platform::FlexGrid *grid = griglia(g);
    if (riga < 1 || riga >= grid->Rows() || colonna < 0 || colonna >= grid->Cols())
        return;
    const configurazione::DescrizioneGriglia &d = configurazione::Descrizione(g);
    const QString id = grid->TextMatrix(riga, grid->ColIndex(configurazione::ChiaveId));
    const QString chiave = grid->ColKey(colonna);
    if (chiave == configurazione::ChiaveId) {
        const QString nome = grid->TextMatrix(riga, grid->ColIndex(d.colonnaNome));
        main_prg::AzioneFinestra azione(d.titolo, "La riga " + nome + " non è stata cancellata");
        if (!configurazione::CancellaRiga(g, id, nome)) {
            Refresh(g);
            return;
        }
        // From here on a failed step leaves the change stored.
        azione.NonFatto("La riga " + nome + " è stata cancellata");
        RefreshDopoIlLavoro(g);
        return;
    }
    main_prg::AzioneFinestra azione(QStringLiteral("Modifica campo"), "Il campo " + chiave + " non è stato modificato");
    if (!configurazione::ModificaCella(g, id, chiave, grid->TextMatrix(riga, colonna)))
        return;
    azione.NonFatto("Il campo " + chiave + " è stato modificato");
    RefreshDopoIlLavoro(g);
}

void frm_Settings::NuovaRiga(Griglia g)
{
    platform::FlexGrid *grid = griglia(g);
    const int colonnaId = grid->ColIndex(configurazione::ChiaveId);
    QStringList ids;
    for (int r = 0; r < grid->Rows(); ++r)
        ids << grid->TextMatrix(r, colonnaId);
    const QString ultimo = configurazione::IdPerNuovaRiga(g, ids);
    if (!Fuzioni::IsIntero(ultimo))
        return;
    main_prg::AzioneFinestra azione(QStringLiteral("Nuovo record"), QStringLiteral("Il record non è stato aggiunto"));
    if (!configurazione::NuovaRiga(g, ultimo))
        return;
    // Stored: the read of its id that follows the insert may still fail.
    azione.NonFatto("Il record è stato aggiunto");
    RefreshDopoIlLavoro(g);
}
