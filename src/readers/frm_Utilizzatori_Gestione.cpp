/*
 * Runs a dialog with two tabs: one lists the users and edits them, the other filters the activity
 * log and exports it to a spreadsheet. The constructor builds only the widgets; the data arrives
 * shortly after the first show, when the timer's handler has checked the administrator's right
 * again. A double click on a user's cell leads to the change that belongs to its column, and the
 * grid is reloaded once something has changed. Headings, row filling and double click therefore
 * depend on one shared column order.
 */
#include "readers/frm_Utilizzatori_Gestione.h"

#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "readers/Utilizzatori.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One column of the user grid. The title is what the user reads, while the key is what the code
// uses and, for the permission columns, what is sent to InvertiPermesso. Widths are in twips, 1440
// to the inch, so 480 is a third of an inch.
struct ColonnaUtenti {
    const char *titolo;
    const char *chiave;
    int twips;
};

// The order is a contract: 0 to 2 are id, name and password, 3 to 12 the ten permissions, 13 the
// clients. AGGIORNA_GRIGLIA and Griglia_DblClick use these positions as plain numbers, so a column
// added or moved here has to be followed there.
const ColonnaUtenti ColonneUtenti[] = {
    {"id", "id", 480},
    {"nome", "nome", 2295},
    {"password", "password", 1110},
    {"AMMINISTR.", "amministratore", 1485},
    {"Importa", "importa", 1005},
    {"Carichi", "carichi", 1005},
    {"Edita", "edita", 1005},
    {"Esporta", "esporta", 1005},
    {"Letturisti", "letturisti", 1005},
    {"Fatturazioni", "fatturazioni", 1320},
    {"Controlli", "controlli", 1005},
    {"Storico", "storico", 1005},
    {"Funzioni speciali", "funzioni_speciali", 1845},
    {"Enti", "enti", 1305},
};

} // namespace

frm_Utilizzatori_Gestione::frm_Utilizzatori_Gestione(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Utilizzatori_Gestione");
    setWindowTitle("GESTIONE CREDENZIALI E LOG");
    auto *titolo = new QLabel("GESTIONE CREDENZIALI E LOG", this);
    titolo->setObjectName("lTitolo");
    titolo->setStyleSheet("font-weight: bold; font-size: 14pt");
    btEsci = new QPushButton("x", this);
    btEsci->setObjectName("btEsci");
    Schede = new QTabWidget(this);
    Schede->setObjectName("Schede");
    Schede->addTab(schedaUtenti(), "Gestione utilizzatori");
    Schede->addTab(schedaLog(), "Analisi LOG");
    auto *alto = new QHBoxLayout;
    alto->addWidget(titolo, 1);
    alto->addWidget(btEsci);
    auto *v = new QVBoxLayout(this);
    v->addLayout(alto);
    v->addWidget(Schede, 1);
    TimerApertura = new QTimer(this);
    TimerApertura->setObjectName("TimerApertura");
    // Fires once, 200 milliseconds after showEvent starts it, so the window can appear before the
    // queries run.
    TimerApertura->setSingleShot(true);
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, &frm_Utilizzatori_Gestione::TimerApertura_Timer);
    connect(btEsci, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::btEsci_Click);
    resize(1300, 720);
}

QWidget *frm_Utilizzatori_Gestione::schedaUtenti()
{
    // Created without a parent: addTab in the constructor takes the page over, and the page's own
    // widgets are deleted with it.
    auto *s = new QWidget;
    Griglia = new platform::FlexGrid(s);
    Griglia->setObjectName("Griglia");
    // The number of columns comes from the table, so the grid grows with it, unlike the fixed
    // positions used elsewhere.
    Griglia->setCols(int(std::size(ColonneUtenti)));
    for (int c = 0; c < Griglia->Cols(); ++c) {
        Griglia->setTextMatrix(0, c, QString::fromLatin1(ColonneUtenti[c].titolo));
        Griglia->setColKey(c, QString::fromLatin1(ColonneUtenti[c].chiave));
        Griglia->setColWidth(c, ColonneUtenti[c].twips);
    }
    tNome = new QLineEdit(s);
    tNome->setObjectName("tNome");
    tPassword = new QLineEdit(s);
    tPassword->setObjectName("tPassword");
    tPassword->setEchoMode(QLineEdit::Password);
    lPassword = new QLabel("password utilizzatore:", s);
    btCrea = new QPushButton("Crea", s);
    btCrea->setObjectName("btCrea");
    auto *riga = new QHBoxLayout;
    riga->addWidget(new QLabel("nome utilizzatore:", s));
    riga->addWidget(tNome);
    riga->addWidget(lPassword);
    riga->addWidget(tPassword);
    riga->addWidget(btCrea);
    riga->addStretch(1);
    auto *v = new QVBoxLayout(s);
    v->addLayout(riga);
    v->addWidget(Griglia, 1);
    connect(btCrea, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::btCrea_Click);
    // The signal counts table rows without the heading, while the grid's own methods count the
    // heading as row 0. The first user is therefore row 0 in the signal and row 1 in
    // Griglia_DblClick.
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { Griglia_DblClick(r + 1, c); });
    return s;
}

// Builds the log page: the filters in one line, and below them a grid and a text area that take
// turns. As with the user page, the caller puts the returned widget into the tabs, which then own
// it.
QWidget *frm_Utilizzatori_Gestione::schedaLog()
{
    auto *s = new QWidget;
    tData1 = new QLineEdit(s);
    tData1->setObjectName("tData1");
    tData2 = new QLineEdit(s);
    tData2->setObjectName("tData2");
    btCalendarioIn = new QPushButton(":::", s);
    btCalendarioIn->setObjectName("btCalendarioIn");
    Command1 = new QPushButton(":::", s);
    Command1->setObjectName("Command1");
    cUtilizzatore = new QComboBox(s);
    cUtilizzatore->setObjectName("cUtilizzatore");
    cAzione = new QComboBox(s);
    cAzione->setObjectName("cAzione");
    cLavorazione = new QComboBox(s);
    cLavorazione->setObjectName("cLavorazione");
    tsequenza = new QLineEdit(s);
    tsequenza->setObjectName("tsequenza");
    bFiltra = new QPushButton("Filtra", s);
    bFiltra->setObjectName("bFiltra");
    Command2 = new QPushButton("XLS", s);
    Command2->setObjectName("Command2");
    gLog = new platform::FlexGrid(s);
    gLog->setObjectName("gLog");
    // The headings, the widths and the keys below are three lists in the same order. bFiltra_Click
    // fills its rows in that order too, so a new column has to be added in all of them, and in the
    // loop's limit.
    gLog->FormatString("data|lavorazione|nome|azione|log");
    const int larghezze[] = {1995, 1155, 1950, 3870, 7500};
    const char *chiavi[] = {"data", "lavorazione", "nome", "azione", "log"};
    for (int c = 0; c < 5; ++c) {
        gLog->setColWidth(c, larghezze[c]);
        gLog->setColKey(c, QString::fromLatin1(chiavi[c]));
    }
    Text1 = new QTextEdit(s);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    // Starts hidden because the page opens on the grid; bFiltra_Click shows one and hides the
    // other.
    Text1->setVisible(false);
    auto *g = new QGridLayout;
    int c = 0;
    // Places a label in row 0 and its field in row 1, moving c on by reference. A button takes a
    // column of its own: the start date uses columns 0 and 1, so the end date begins at 2 and the
    // two last buttons land in 8 and 9.
    auto metti = [&](const QString &etichetta, QWidget *w, QWidget *bottone = nullptr) {
        g->addWidget(new QLabel(etichetta, s), 0, c);
        g->addWidget(w, 1, c++);
        if (bottone)
            g->addWidget(bottone, 1, c++);
    };
    metti("data inizio:", tData1, btCalendarioIn);
    metti("data fine:", tData2, Command1);
    metti("utilizzatore:", cUtilizzatore);
    metti("azione:", cAzione);
    metti("lavorazione:", cLavorazione);
    metti("sequenza:", tsequenza);
    g->addWidget(bFiltra, 1, c++);
    g->addWidget(Command2, 1, c++);
    auto *v = new QVBoxLayout(s);
    v->addLayout(g);
    v->addWidget(gLog, 1);
    v->addWidget(Text1, 1);
    connect(bFiltra, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::bFiltra_Click);
    connect(btCalendarioIn, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::btCalendarioIn_Click);
    connect(Command1, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_Utilizzatori_Gestione::Command2_Click);
    return s;
}

// Qt sends this event again each time a hidden dialog is shown. The flag keeps the centring and
// the first load to a single time, so a later show does not reset the filters.
void frm_Utilizzatori_Gestione::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!aperta_) {
        aperta_ = true;
        main_prg::CentraForm(this);
        TimerApertura->start();
    }
}

// Does the loading that the constructor leaves out: right, password fields, users, then the
// entries of the log filters.
void frm_Utilizzatori_Gestione::TimerApertura_Timer()
{
    TimerApertura->stop();
    // The menu checked the right at log-in; the table may have changed since.
    if (!letturisti::AmministratoreAttivo()) {
        main_prg::MostraMessaggio("#", "Accesso Negato", "Non hai i permessi per utilizzare questa applicazione");
        // Closes the dialog before any user or log entry has been read.
        reject();
        return;
    }
    // In mode 2 users are created by name alone, so the label and the box for the password
    // disappear together.
    const bool soloNome = main_prg::ModalitaAccesso == 2;
    lPassword->setVisible(!soloNome);
    tPassword->setVisible(!soloNome);
    AGGIORNA_GRIGLIA();
    cUtilizzatore->clear();
    // The blank first entry lets the filter stand without a user; the two combos below get one for
    // the same reason. If the query fails, the blank entry is all the combo holds.
    cUtilizzatore->addItem({});
    MySql::Recordset rs;
    if (MySql::Esegui(0, rs, "select nome from utilizzatori order by nome asc", {}, "TimerApertura_Timer"))
        for (; !rs.Eof(); rs.MoveNext())
            cUtilizzatore->addItem(rs.Txt("nome"));
    cAzione->clear();
    cAzione->addItem({});
    cAzione->addItems(letturisti::AzioniLog());
    cLavorazione->clear();
    cLavorazione->addItem({});
    // The same recordset serves again, as the user names have already been copied into the combo.
    // The office is bound as a number, and text that is not numeric becomes 0.
    if (MySql::Esegui(0, rs,
                      "select lavorazione_progressivo from lavorazione where lavorazione_sede_id=? order by "
                      "lavorazione_progressivo desc",
                      {main_prg::Sede_id.trimmed().toInt()}, "TimerApertura_Timer"))
        for (; !rs.Eof(); rs.MoveNext())
            cLavorazione->addItem(rs.Txt("lavorazione_progressivo"));
}

// Rebuilds the grid from the stored users, dropping the rows but keeping the heading. It is the
// first load as well as the refresh after a change, so row positions and selection cannot be
// relied on across a call.
void frm_Utilizzatori_Gestione::AGGIORNA_GRIGLIA()
{
    QList<letturisti::Utente> utenti;
    if (!letturisti::CaricaUtenti(utenti))
        main_prg::MostraMessaggio("#", "Errore", "Errore nella lettura degli utilizzatori");
    Griglia->setRows(1);
    for (const letturisti::Utente &u : utenti) {
        // The stored digest is never shown: the column only says whether a password is set.
        QStringList celle{u.id, u.nome, u.conPassword ? QStringLiteral("••••") : QString()};
        // The permissions have to bring exactly ten values, or the clients would not land in
        // column 13, where the double click looks for them.
        celle << u.permessi << u.enti;
        Griglia->AddItem(celle.join('\t'));
        const int r = Griglia->Rows() - 1;
        // Adds a check box to the permission columns, ticked when the text is "1". item() counts
        // without the heading, so the first user, at grid row 1, is item row 0.
        for (int c = 3; c <= 12; ++c)
            if (QTableWidgetItem *it = Griglia->item(r - 1, c))
                it->setCheckState(Griglia->TextMatrix(r, c) == "1" ? Qt::Checked : Qt::Unchecked);
    }
}

// For use after a change that is already stored: the reload goes through AggiornaDopoIlLavoro,
// which receives the name of what is being refreshed along with the work to do.
void frm_Utilizzatori_Gestione::ricarica()
{
    main_prg::AggiornaDopoIlLavoro("l'elenco degli utilizzatori", [this] { AGGIORNA_GRIGLIA(); });
}

void frm_Utilizzatori_Gestione::btCrea_Click()
{
    const main_prg::AzioneFinestra azione("Utilizzatori", "L'utilizzatore non è stato creato.");
    int nuovo = 0;
    // True only when the settings live in the application's own database and a user with a
    // positive id is logged in; CreaUtente receives it together with the new user's data.
    const bool conImpostazioni = main_prg::AppImpostazioni == main_prg::AppDatabase && main_prg::IdUtilizzatore > 0;
    const esiti::Esito a =
        letturisti::CreaUtente(main_prg::ModalitaAccesso, tNome->text(), tPassword->text(), nuovo, conImpostazioni);
    // On a refusal the boxes keep their text, so the user can correct it and try again.
    if (!a.ok) {
        esiti::Mostra(a);
        return;
    }
    // The user stored leaves the boxes, so that a second "Crea" does not make it twice.
    tNome->clear();
    tPassword->clear();
    ricarica();
}

// The column decides the action: 0 deletes the user, 1 renames, 2 changes the password, 3 to 12
// turn a permission over and 13 sets the clients. The id always comes from column 0 of the same
// row.
void frm_Utilizzatori_Gestione::Griglia_DblClick(int riga, int colonna)
{
    // Row 0 is the heading, so it is refused together with rows beyond the end.
    if (riga < 1 || riga >= Griglia->Rows())
        return;
    const int id = Griglia->TextMatrix(riga, 0).toInt();
    const QString nome = Griglia->TextMatrix(riga, 1);
    const QString cella = Griglia->TextMatrix(riga, colonna);
    if (colonna == 0) {
        const main_prg::AzioneFinestra azione("Eliminazione Utilizzatore", "L'utilizzatore non è stato eliminato.");
        // Deletion goes through three gates in order: the user's consent, VerificaEliminazione,
        // then the deletion itself. A refusal at the first only reloads the grid.
        if (!main_prg::MostraMessaggio("?", "Eliminazione Utilizzatore",
                                       "Desideri veramente eliminare l'utilizzatore " + nome + "?")) {
            AGGIORNA_GRIGLIA();
            return;
        }
        const esiti::Esito a = letturisti::VerificaEliminazione(id);
        if (!a.ok) {
            esiti::Mostra(a);
            return;
        }
        if (!letturisti::EliminaUtente(id, main_prg::AppImpostazioni == main_prg::AppDatabase)) {
            main_prg::MostraMessaggio("#", "Errore", "Utilizzatore non eliminato");
            return;
        }
        ricarica();
        return;
    }
    const main_prg::AzioneFinestra azione("Utilizzatori", "La modifica dell'utilizzatore non è stata salvata.");
    // Stays false when nothing was changed, which spares the reload at the end.
    bool cambiato = false;
    esiti::Esito a;
    if (colonna == 1) {
        // The present name is both the starting text of the box and the old value given to
        // RinominaUtente, which can then tell whether anything changed.
        a = letturisti::RinominaUtente(id, nome, Fuzioni::ChiediInput("", "Modifica Nome Utilizzatore", "Nome:", nome),
                                       &cambiato);
    } else if (colonna == 2) {
        // The box starts empty, since the grid holds only dots in place of the password.
        a = letturisti::CambiaPassword(
            id, Fuzioni::ChiediInput("PWD", "Modifica PASSWORD Utilizzatore", "Password:", {}), &cambiato);
    } else if (colonna >= 3 && colonna <= 12) {
        // The column's key names the permission and the cell's text gives its present state. A
        // double click on column 5 showing "1" asks to turn over "carichi" from "1".
        a = letturisti::InvertiPermesso(id, Griglia->ColKey(colonna), cella);
        cambiato = a.ok;
    } else if (colonna == 13) {
        const QString scelta = main_prg::ScegliDaListbox("Enti", cella);
        // A client list that could not be read offers nothing to choose from: nothing is written.
        if (scelta == main_prg::ListboxAnnullato || azione.Fallita())
            return;
        cambiato = letturisti::ImpostaEnti(id, scelta);
    }
    esiti::Mostra(a);
    if (cambiato)
        ricarica();
}

// Has two modes, chosen by the action. "Verifica controlli" asks about one work order and sequence
// and answers in the text area; every other action filters the log into the grid.
void frm_Utilizzatori_Gestione::bFiltra_Click()
{
    if (cAzione->currentText() == "Verifica controlli") {
        gLog->setVisible(false);
        Text1->setVisible(true);
        QString risposta;
        const esiti::Esito a = letturisti::VerificaControllo(cLavorazione->currentText(), tsequenza->text(), risposta);
        esiti::Mostra(a);
        // risposta starts empty on each click and is written whatever the outcome, so the answer
        // to an earlier question does not remain on screen.
        Text1->setPlainText(risposta);
        return;
    }
    gLog->setVisible(true);
    Text1->setVisible(false);
    const letturisti::FiltroLog f{tData1->text(), tData2->text(), cUtilizzatore->currentText(), cAzione->currentText(),
                                  cLavorazione->currentText()};
    MySql::Recordset rs;
    const esiti::Esito a = letturisti::FiltraLog(f, rs);
    // The old rows go before the outcome is tested, so after a failed filter the grid is empty and
    // does not show results of other filters.
    gLog->setRows(1);
    if (!a.ok) {
        esiti::Mostra(a);
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList celle;
        // Fields are fetched by name, so the order in the query does not matter, but this list
        // must follow the grid's columns. Tabs would split a cell and line breaks would break up
        // the row, so both become spaces.
        for (const char *k : {"data", "lavorazione", "nome", "azione", "log"})
            celle << Fuzioni::TXT(rs.Field(QString::fromLatin1(k))).replace('\t', ' ').replace('\n', ' ');
        gLog->AddItem(celle.join('\t'));
    }
}

void frm_Utilizzatori_Gestione::btCalendarioIn_Click()
{
    const ui::Answer a = ui::date("Seleziona un giorno", QDate::currentDate());
    // A cancelled calendar leaves the box as it was. The day and the month are written with two
    // digits, so the fifth of March starts with 05/03.
    if (a.accepted && a.date.isValid())
        tData1->setText(a.date.toString("dd/MM/yyyy"));
}

void frm_Utilizzatori_Gestione::Command1_Click()
{
    const ui::Answer a = ui::date("Seleziona un giorno", QDate::currentDate());
    if (a.accepted && a.date.isValid())
        tData2->setText(a.date.toString("dd/MM/yyyy"));
}

// Exports the log grid as it stands, that is, the rows of the last filter and not a new query. The
// answer is true only when the file was written; a cancelled dialog or a blank name gives false
// without a message.
bool frm_Utilizzatori_Gestione::Command2_Click()
{
    const QString proposto = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QDate::currentDate().toString("dd_MM_yyyy") + ".xlsx");
    const ui::Answer a = ui::saveFile("Conteggi giornalieri Letturista", proposto, "*.xlsx");
    if (!a.accepted || a.text.trimmed().isEmpty())
        return false;
    if (!gLog->SaveToXlsx(a.text)) {
        main_prg::MostraMessaggio("#", "Conteggi giornalieri Letturista", "Impossibile salvare il file " + a.text);
        return false;
    }
    return true;
}
