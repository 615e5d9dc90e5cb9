/*
 * Runs SQL typed by the user on a worker thread, shows the rows in a grid and saves a result as a
 * workbook or CSV. Text goes from the editor through the query check; a select then runs through
 * avvia, while the counts run on the window's own thread. lavoro_ holds the one running thread and
 * decides who finishes up: the handler of its end, or lascia when the window stops waiting. Work
 * that has been let go can still run, so it writes only to shared results and copied options,
 * never to the window. ultimaQuery_ is the last select that succeeded and the one the exports use.
 */
#include "tools/service/frm_Query.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_Controlli.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Conteggi_Globali.h"
#include "tools/service/Query_Controllo.h"
#include "tools/service/Query_Privilegi.h"
#include "tools/service/Query_Salvataggio.h"
#include "tools/service/Query_Salvate.h"
#include "tools/service/frmAperturaQuery.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The object name is what findChild and style sheet selectors match, so changing it can break
// lookups that the compiler does not see.
QPushButton *bottone(QWidget *genitore, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    return b;
}

// The folder the saves propose: the export folder, else the home folder.
QString cartellaSalvataggi()
{
    return main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
}

} // namespace

// The order matters: opzioni_ is filled before mostraAvvisoAccount reads it, the warning label
// exists before its text is set, and collega comes after creaBarra and creaComandi because it
// connects the buttons they create.
frm_Query::frm_Query(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Query");
    setWindowTitle("INTERROGAZIONI ARCHIVIO");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("frm_Query { background-color: #2B3A4F; }");
    opzioni_ = servizio::OpzioniQueryImpostate();
    servizio::AvvisaAccountPrincipale(opzioni_);
    auto *l = new QVBoxLayout(this);
    l->addWidget(creaBarra());
    lAvvisoAccount = new QLabel(this);
    lAvvisoAccount->setObjectName("lAvvisoAccount");
    lAvvisoAccount->setWordWrap(true);
    lAvvisoAccount->setStyleSheet("background-color: #FFE08A; color: #3A2A00; padding: 6px;");
    l->addWidget(lAvvisoAccount);
    mostraAvvisoAccount();
    tQuery = new QPlainTextEdit(this);
    tQuery->setObjectName("tQuery");
    tQuery->setFont(QFont("Verdana", 8));
    tQuery->setFixedHeight(120);
    l->addWidget(tQuery);
    l->addWidget(creaComandi());
    griglia_excel = new platform::FlexGrid(this);
    griglia_excel->setObjectName("griglia_excel");
    l->addWidget(griglia_excel, 1);
    resize(1100, 700);
    collega();
    main_prg::CentraForm(this);
}

frm_Query::~frm_Query()
{
    // Runs while the child widgets still exist, since concludi touches the buttons. After a normal
    // close lavoro_ is already null and this does nothing.
    ferma();
}

namespace {

// The threads of statements whose window no longer waits for them: each ends on its own once its
// statement ends on the server, and the program's end waits for them a little.
QList<QPointer<QThread>> &lasciati()
{
    // Holds QPointer because a finished thread deletes itself, which turns its entry null instead
    // of leaving it dangling. No lock guards the list, so it belongs to the window's thread.
    static QList<QPointer<QThread>> l;
    return l;
}

// How long "Interrompi" waits for the statement to answer the server's stop before the window lets it go.
constexpr int AttesaInterrompiMs = 3000;

} // namespace

// Counts the threads still running, after dropping entries that are null (deleted) or finished but
// not yet deleted. With three entries, one of them deleted and one finished, it returns 1.
int frm_Query::LavoriLasciati()
{
    QList<QPointer<QThread>> &l = lasciati();
    l.removeIf([](const QPointer<QThread> &t) { return !t || t->isFinished(); });
    return int(l.size());
}

void frm_Query::ferma()
{
    // The statement is stopped on the server (its KILL is sent from a connection of its own until it
    // ends), and the window does not wait for it: a statement that is slow to stop leaves the
    // window, and what it would have shown is not shown.
    if (!lavoro_)
        return;
    // fermo_ is set wherever lavoro_ is: both callers of avvia create it just before starting. The
    // worker holds its own shared copy, so the stop request stays valid after the window is gone.
    fermo_->ferma();
    lascia();
}

// Gives up the running thread without waiting for it. Requires lavoro_ to be set, which both
// callers check first.
void frm_Query::lascia()
{
    // Clearing lavoro_ is what makes the finished handler in avvia return early, so a late result
    // never reaches the window.
    QThread *t = std::exchange(lavoro_, nullptr);
    // As a child, the thread would be deleted together with the window, and Qt aborts the program
    // when a running QThread is destroyed.
    t->setParent(nullptr);
    // A static initialiser runs once per program, so the wait at exit is connected a single time
    // however many threads are let go.
    static const bool allaFine = [] {
        if (QCoreApplication::instance())
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
                // The limit is per thread: each gets up to 5 seconds, so two that never end can
                // hold the exit for about 10.
                for (const QPointer<QThread> &l : lasciati())
                    if (l)
                        l->wait(QDeadlineTimer(5000));
            });
        return true;
    }();
    Q_UNUSED(allaFine);
    // Called for its pruning only, so the list does not grow with threads that have already ended.
    LavoriLasciati();
    lasciati() << t;
    concludi();
}

// Undoes what avvia set: buttons, "Interrompi" and the busy state. It runs once for each start,
// either from lascia or from the finished handler, which keeps busy(true) and busy(false) paired.
void frm_Query::concludi()
{
    for (QPushButton *b : {btQuery, btEsporta, btCsv})
        b->setEnabled(true);
    btAnnulla->setEnabled(false);
    ui::busy(false);
}

// An empty warning hides the label, so it takes no room in the layout.
void frm_Query::mostraAvvisoAccount()
{
    const QString avviso = servizio::AvvisoPrivilegi(servizio::LeggiPrivilegiConsole(opzioni_), opzioni_);
    lAvvisoAccount->setText(avviso);
    lAvvisoAccount->setVisible(!avviso.isEmpty());
}

QWidget *frm_Query::creaBarra()
{
    auto *barra = new QWidget(this);
    barra->setObjectName("frBarra");
    barra->setAutoFillBackground(true);
    barra->setStyleSheet("#frBarra { background-color: #D3D3D3; }");
    auto *l = new QHBoxLayout(barra);
    Label15 = new QLabel("INTERROGAZIONI ARCHIVIO", barra);
    Label15->setObjectName("Label15");
    Label15->setFont(QFont("Verdana", 10, QFont::Bold));
    lBar = new QLabel(barra);
    lBar->setObjectName("lBar");
    bar = new QProgressBar(barra);
    bar->setObjectName("bar");
    bar->setTextVisible(false);
    bar->hide();
    btEsci = bottone(barra, "btEsci", "x");
    btEsci->setFixedWidth(28);
    l->addWidget(Label15);
    l->addStretch();
    l->addWidget(lBar);
    l->addWidget(bar);
    l->addWidget(btEsci);
    return barra;
}

QWidget *frm_Query::creaComandi()
{
    auto *riga = new QWidget(this);
    auto *l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    btApriQuery = bottone(riga, "btApriQuery", "Apri query salvata");
    cSalvaQuery = bottone(riga, "cSalvaQuery", "Salva struttura query per il futuro");
    Command1 = bottone(riga, "Command1", "Select...");
    btQuery = bottone(riga, "btQuery", "QUERY");
    btAnnulla = bottone(riga, "btAnnulla", "Interrompi");
    // Enabled only between avvia and concludi, while there is a thread to stop.
    btAnnulla->setEnabled(false);
    btEsporta = bottone(riga, "btEsporta", "EXCEL");
    btCsv = bottone(riga, "btCsv", "CSV");
    lRighe = new QLabel(riga);
    lRighe->setObjectName("lRighe");
    lRighe->setStyleSheet("color: white;");
    // A long text ("Salvato in" a deep folder, a result cut by a bound) wraps: the window keeps its size.
    lRighe->setWordWrap(true);
    // Ignored makes the layout disregard the label's own width; with the stretch of 1 below it
    // takes whatever the buttons leave.
    lRighe->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QWidget *w :
         std::initializer_list<QWidget *>{btApriQuery, cSalvaQuery, Command1, btQuery, btAnnulla, btEsporta, btCsv})
        l->addWidget(w);
    l->addWidget(lRighe, 1);
    return riga;
}

void frm_Query::collega()
{
    connect(btQuery, &QPushButton::clicked, this, &frm_Query::btQuery_Click);
    connect(btAnnulla, &QPushButton::clicked, this, &frm_Query::btAnnulla_Click);
    // The suffix is the whole choice of format: it sets the dialog's proposal and filter and picks
    // the export path.
    connect(btEsporta, &QPushButton::clicked, this, [this] { EsportaGrigliaQuery(".xls"); });
    connect(btCsv, &QPushButton::clicked, this, [this] { EsportaGrigliaQuery(".csv"); });
    connect(cSalvaQuery, &QPushButton::clicked, this, &frm_Query::cSalvaQuery_Click);
    connect(btApriQuery, &QPushButton::clicked, this, &frm_Query::btApriQuery_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_Query::Command1_Click);
    // close passes through closeEvent, so a running statement is stopped here too.
    connect(btEsci, &QPushButton::clicked, this, &QDialog::close);
}

// Runs lavoro on a new thread and, if the window still waits for it, fine on the window's thread.
// The callers check InCorso() first, as lavoro_ has room for one thread. lavoro must not touch
// widgets; anything it shares with fine has to be owned by both.
void frm_Query::avvia(std::function<void()> lavoro, std::function<void()> fine)
{
    QThread *t = QThread::create(std::move(lavoro));
    t->setParent(this);
    lavoro_ = t;
    // A thread the window let go is deleted by itself.
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    for (QPushButton *b : {btQuery, btEsporta, btCsv})
        b->setEnabled(false);
    btAnnulla->setEnabled(true);
    ui::busy(true);
    // With this as the context object the handler runs on the window's thread, and Qt drops the
    // connection if the window is destroyed.
    connect(t, &QThread::finished, this, [this, t, fine = std::move(fine)] {
        // Let go by a close or by "Interrompi": the window is already as it was.
        if (lavoro_ != t)
            return;
        // Cleared before fine is called, so fine runs with the buttons restored and no statement
        // in progress.
        lavoro_ = nullptr;
        concludi();
        fine();
    });
    lavoro_->start();
}

void frm_Query::btQuery_Click()
{
    if (InCorso())
        return;
    const QString testo = servizio::TestoQuery(tQuery->toPlainText());
    // The editor is given the text as TestoQuery returns it, so what the user sees is exactly what
    // is checked and run.
    tQuery->setPlainText(testo);
    // The column lengths are passed as a function, so they are read only if the check asks for
    // them.
    const servizio::ControlloQuery c =
        servizio::ControllaQuery(testo, [this] { return servizio::LeggiLunghezzeColonne(opzioni_); });
    if (!c.ok) {
        ui::message("", "", c.messaggio);
        return;
    }
    // Past the check, whatever is not a select is one of the two counts commands; the flag is true
    // only for the complete one.
    if (c.tipo != servizio::TipoQuery::Select) {
        conteggi(c.tipo == servizio::TipoQuery::ConteggiGlobaliCompleto);
        return;
    }
    lRighe->setText("Esecuzione in corso...");
    // Owned by both lambdas: if the window lets the thread go, the worker still has a valid place
    // to write.
    auto risultato = std::make_shared<servizio::RisultatoQuery>();
    const servizio::OpzioniQuery o = opzioni_;
    fermo_ = std::make_shared<servizio::FermoQuery>();
    avvia([=, fermo = fermo_] { *risultato = servizio::EseguiQueryLettura(testo, o, {}, fermo.get()); },
          [=, this] {
              // A failed query empties this, so the exports refuse to run until another select
              // succeeds. A query that was let go never gets here, and both the previous grid and
              // its SQL stay.
              ultimaQuery_ = risultato->ok ? testo : QString();
              mostra(*risultato);
          });
}

// Works on the window's thread, unlike a select, so "Interrompi" does not apply to it.
void frm_Query::conteggi(bool completo)
{
    const main_prg::AzioneFinestra azione("Query", "Il file dei conteggi non è stato scritto");
    Fuzioni::BarraAvanzamento avanzamento(bar, lBar);
    ui::busy(true);
    const bool fatto = servizio::QUERY_VOBY_CONTEGGI_GLOBALI(completo, &avanzamento, [this](const QString &testo) {
        lBar->setText(testo);
        // setText only schedules a redraw, which would wait for the event loop; repaint draws the
        // progress text at once.
        lBar->repaint();
    });
    ui::busy(false);
    // On success the old rows and their SQL go together, so no export can follow from a grid that
    // is now empty. On failure the previous result stays.
    if (fatto) {
        griglia_excel->Clear();
        griglia_excel->setRows(1);
        ultimaQuery_.clear();
        lRighe->clear();
    }
}

// An error leaves the grid as it was and returns before any cell changes.
void frm_Query::mostra(const servizio::RisultatoQuery &r)
{
    if (!r.ok) {
        lRighe->clear();
        const QString vista = servizio::VistaDellaTabella(r.errore);
        main_prg::MostraMessaggio("#", "ERRORE",
                                  "Errore query [ " + r.errore + " ]" + (vista.isEmpty() ? QString() : "\r\n" + vista));
        return;
    }
    griglia_excel->Clear();
    griglia_excel->setRows(1);
    if (!r.colonne.isEmpty())
        griglia_excel->setCols(int(r.colonne.size()));
    for (int c = 0; c < r.colonne.size(); ++c)
        griglia_excel->setTextMatrix(0, c, r.colonne[c]);
    // One row more than the result, for the headings: 3 rows of data make 4, and an empty result
    // leaves the headings alone.
    griglia_excel->setRows(int(r.righe.size()) + 1);
    // A column whose values read as numbers is shown as numbers, to the right.
    const QSet<int> numeriche = servizio::ColonneNumeriche(r.righe);
    for (int i = 0; i < r.righe.size(); ++i)
        for (int c = 0; c < r.righe[i].size(); ++c) {
            // Result row 0 is written at grid row 1, below the headings, while its cell is then
            // fetched as item row 0. The pointer is null for columns that are not numeric, which
            // skips the alignment.
            griglia_excel->setTextMatrix(i + 1, c, r.righe[i][c]);
            if (QTableWidgetItem *cella = numeriche.contains(c) ? griglia_excel->item(i, c) : nullptr)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    griglia_excel->resizeColumnsToContents();
    lRighe->setText(servizio::RigheMostrate(r, opzioni_));
    lRighe->setToolTip(lRighe->text());
}

// Asks the server to stop and leaves the thread in place for now. If it ends in time, the usual
// finished handler closes the work and reports it.
void frm_Query::btAnnulla_Click()
{
    if (!lavoro_)
        return;
    fermo_->ferma();
    // The server ends a stopped statement between two rows; one that does not answer within a few
    // seconds is let go, and the window is free again.
    QTimer::singleShot(AttesaInterrompiMs, this, [this, t = lavoro_] {
        // The statement ended within the 3 seconds, or an earlier click already let it go, so
        // there is nothing left to release.
        if (lavoro_ != t)
            return;
        lascia();
        lRighe->setText("Interruzione chiesta al server: la query non ha ancora risposto, la console non la "
                        "attende più e non ne mostra il risultato");
        lRighe->setToolTip(lRighe->text());
    });
}

void frm_Query::EsportaGrigliaQuery(const QString &estensione)
{
    if (InCorso())
        return;
    // The export works from the SQL of the last successful select, not from the grid's cells or
    // from text edited since.
    if (ultimaQuery_.isEmpty()) {
        ui::message("", "", "Attenzione! Eseguire prima la query");
        return;
    }
    const ui::Answer a =
        ui::saveFile("Salvataggio Query", cartellaSalvataggi() + "/griglia" + estensione, "*" + estensione);
    // A cancelled dialog writes nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    const bool excel = estensione == ".xls";
    const QString file = servizio::NomeNelFormato(servizio::NomeSalvataggio(a.text), excel);
    // These three are shared for the same reason as a query's result: the worker may outlive the
    // window's interest in it.
    auto errore = std::make_shared<QString>();
    auto fatto = std::make_shared<bool>(false);
    auto righe = std::make_shared<QList<QStringList>>();
    const QString sql = ultimaQuery_;
    const servizio::OpzioniQuery o = opzioni_;
    lRighe->setText("Salvataggio in corso...");
    fermo_ = std::make_shared<servizio::FermoQuery>();
    // A workbook's rows are read here, and written on the window's thread: its conversion runs under
    // the busy window, whose "Interrompi" stops it.
    avvia(
        [=, fermo = fermo_] {
            *fatto = excel ? servizio::LeggiRisultatoQuery(sql, o, *righe, *errore, fermo.get())
                           : servizio::SalvaRisultatoQuery(sql, file, false, o, *errore, fermo.get());
        },
        [=, this] {
            // Only a workbook still has to be written here; the CSV was written by the worker. If
            // reading the rows failed, writing is skipped and errore keeps the reason for the
            // message below.
            if (excel && *fatto) {
                *fatto = servizio::ScriviFoglioQuery(file, *righe, *errore);
                // The lambdas still own the list, so emptying it frees the rows without waiting
                // for them to be destroyed.
                righe->clear();
            }
            lRighe->setText(*fatto ? "Salvato in " + file : QString());
            lRighe->setToolTip(lRighe->text());
            if (!*fatto)
                main_prg::MostraMessaggio("#", "Errore esportazione",
                                          "Impossibile salvare il file [ " + file + " ] [ " + *errore + " ]");
        });
}

void frm_Query::cSalvaQuery_Click()
{
    const main_prg::AzioneFinestra azione("Salvataggio Query", "La query NON è stata salvata");
    QString nome;
    // Asks again until the name is valid or the user declines to retry. A cancelled dialog and a
    // name of spaces alone both end up empty and get the first message; a name that is refused
    // gets the second.
    for (;;) {
        const ui::Answer a = ui::input("Salvataggio Query",
                                       "Dai un nome significativo a questa query per poterla memorizzare in un file:");
        nome = a.accepted ? a.text.trimmed() : QString();
        if (!nome.isEmpty() && servizio::NomeQueryValido(nome))
            break;
        const QString perche = nome.isEmpty() ? "Non hai dato alcun nome a questa query. Non è possibile salvarla "
                                                "finchè non avrà un nome. Vuoi riprovare?"
                                              : "Nome non valido: il nome non può contenere / \\ .. né caratteri di "
                                                "controllo. Vuoi riprovare?";
        if (!ui::message("?", "", perche)) {
            ui::message("", "", "La quesry NON è stata slavata");
            return;
        }
    }
    const QString percorso = QDir(main_prg::DirQuery).filePath(nome);
    // The question appears only when the file exists; refusing it leaves that file untouched.
    if (QFileInfo(percorso).isFile() &&
        !ui::message("?", "", "Attenzione! Una query con questo nome esiste già. Vuoi sovrascriverla?")) {
        ui::message("", "", "La query NON è stata salvata");
        return;
    }
    QString errore;
    // The text is tidied as for a run but not checked, so a query can be saved before it is ready
    // to execute.
    if (!servizio::ScriviQuery(main_prg::DirQuery, nome, servizio::TestoQuery(tQuery->toPlainText()), errore)) {
        main_prg::MostraMessaggio("#", "Salvataggio Query", "La query NON è stata salvata [ " + errore + " ]");
        return;
    }
    ui::message("", "", "Query salvata con successo");
}

void frm_Query::btApriQuery_Click()
{
    // The picker receives the editor itself. It is a child of this window, so without deleteLater
    // every opening would leave one more until the window is destroyed.
    auto *picker = new frmAperturaQuery(tQuery, this);
    ui::showModal(picker);
    picker->deleteLater();
}

void frm_Query::Command1_Click()
{
    // Replaces all the text in the editor and stops after the equals sign, for the user to type
    // the value.
    tQuery->setPlainText("select * from letture where progressivo=");
}

void frm_Query::closeEvent(QCloseEvent *event)
{
    ferma();
    QDialog::closeEvent(event);
}

// Esc reaches reject without a close event, so the stop is needed here as well. A close can pass
// through both methods; the second ferma finds lavoro_ null and does nothing.
void frm_Query::reject()
{
    ferma();
    QDialog::reject();
}
