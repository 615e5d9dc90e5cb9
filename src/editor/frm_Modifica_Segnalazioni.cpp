/*
 * Lets the user pick a client and keep its list of note codes, with every read and write going
 * through the catalogo functions. Showing the window starts a short timer that loads the clients;
 * a choice sets ente_id, and ApriSegnalazioni then fills the grid and MaxOrdine for that client
 * and branch. A click on the first five columns copies the row into the boxes below, while a click
 * further right changes that cell in the store at once. Adding, changing and deleting all end in
 * dopoLaModifica, which reads the list again, so the grid is never patched by hand.
 */
#include "editor/frm_Modifica_Segnalazioni.h"

#include "editor/notes/Catalogo_Segnalazioni.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Builds the window without reading the clients or their notes. The grid's columns come from
// catalogo::Colonne(), whose order the other methods rely on: 0 is the id, 3 the code and 4 the
// description.
frm_Modifica_Segnalazioni::frm_Modifica_Segnalazioni(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Modifica_Segnalazioni");
    setWindowTitle("Gestione Segnalazioni");
    auto *radice = new QVBoxLayout(this);
    auto *alto = new QHBoxLayout;
    auto *titolo = new QLabel("Gestione Segnalazioni", this);
    titolo->setStyleSheet("font-weight: bold; font-size: 13pt;");
    alto->addWidget(titolo);
    alto->addWidget(new QLabel("segnalazioni relative all'ente:", this));
    cEnti = new QComboBox(this);
    cEnti->setObjectName("cEnti");
    cEnti->setMinimumWidth(320);
    alto->addWidget(cEnti);
    alto->addStretch();
    btEsci = new QPushButton("x", this);
    btEsci->setObjectName("btEsci");
    alto->addWidget(btEsci);
    radice->addLayout(alto);
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    QStringList intestazioni;
    for (const catalogo::Colonna &c : catalogo::Colonne())
        intestazioni << QString::fromLatin1(c.intestazione);
    Griglia->FormatString(intestazioni.join('|'));
    for (int i = 0; i < catalogo::Colonne().size(); ++i) {
        Griglia->setColKey(i, QString::fromLatin1(catalogo::Colonne()[i].chiave));
        Griglia->setColHidden(i, catalogo::Colonne()[i].tipo == catalogo::Tipo::Nascosta);
        // The description, column 4, is tested first and gets the wide size whatever its type;
        // then flags are narrow and the rest 1000.
        Griglia->setColWidth(i, i == 4 ? 3500 : catalogo::Colonne()[i].tipo == catalogo::Tipo::Flag ? 450 : 1000);
    }
    // The grid scrolls sideways: its narrow flag columns can take their headings' widths.
    Griglia->widenColsToHeadings();
    radice->addWidget(Griglia, 1);
    auto *basso = new QHBoxLayout;
    basso->addWidget(new QLabel("id:", this));
    lid = new QLabel(this);
    lid->setObjectName("lid");
    lid->setMinimumWidth(50);
    basso->addWidget(lid);
    basso->addWidget(new QLabel("codice:", this));
    tCodice = new QLineEdit(this);
    tCodice->setObjectName("tCodice");
    tCodice->setMaxLength(5);
    tCodice->setMaximumWidth(80);
    basso->addWidget(tCodice);
    basso->addWidget(new QLabel("descrizione:", this));
    tDescrizione = new QLineEdit(this);
    tDescrizione->setObjectName("tDescrizione");
    tDescrizione->setMaxLength(100);
    basso->addWidget(tDescrizione, 1);
    // Takes the member pointer by reference, so each call below both creates the button and stores
    // it in its field.
    auto bottone = [this, basso](QPushButton *&b, const char *nome, const QString &testo) {
        b = new QPushButton(testo, this);
        b->setObjectName(QString::fromLatin1(nome));
        // A QDialog makes its push buttons autoDefault unless told otherwise, which lets Return
        // press them; Return in tDescrizione already means adding a note.
        b->setAutoDefault(false);
        basso->addWidget(b);
    };
    bottone(btModifica, "btModifica", "Modifica");
    bottone(btAggiungi, "btAggiungi", "Aggiungi");
    bottone(btElimina, "btElimina", "Elimina");
    bottone(btEsporta, "btEsporta", "^ Esporta Lista ");
    // Stays off until a click on a row puts an id in lid.
    btModifica->setEnabled(false);
    radice->addLayout(basso);
    TimerApertura = new QTimer(this);
    TimerApertura->setSingleShot(true);
    // The delay gives the event loop time to draw the window before the clients are read.
    TimerApertura->setInterval(200);
    connect(TimerApertura, &QTimer::timeout, this, &frm_Modifica_Segnalazioni::CaricaEnti);
    connect(btEsci, &QPushButton::clicked, this, &QDialog::accept);
    connect(cEnti, &QComboBox::activated, this, &frm_Modifica_Segnalazioni::cEnti_Click);
    connect(btAggiungi, &QPushButton::clicked, this, &frm_Modifica_Segnalazioni::AggiungiSegnalazione);
    connect(tDescrizione, &QLineEdit::returnPressed, this, &frm_Modifica_Segnalazioni::AggiungiSegnalazione);
    connect(btModifica, &QPushButton::clicked, this, &frm_Modifica_Segnalazioni::ModificaSegnalazione);
    connect(btElimina, &QPushButton::clicked, this, &frm_Modifica_Segnalazioni::Elimina_Segnalazione);
    connect(btEsporta, &QPushButton::clicked, this, &frm_Modifica_Segnalazioni::EsportaGrigliaQuery);
    // Qt's rows start at 0 below the heading, Griglia_Click's at 1.
    connect(Griglia, &QTableWidget::cellClicked, this, [this](int r, int c) { Griglia_Click(r + 1, c); });
    // A double click takes the same path as the button, confirmation included.
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Elimina_Segnalazione(); });
    resize(1380, 700);
}

void frm_Modifica_Segnalazioni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again keeps the clients already loaded and the list chosen; an empty box
    // is loaded again.
    if (cEnti->count() == 0)
        TimerApertura->start();
}

// The branch is kept as text; blank or non-numeric text gives 0.
int frm_Modifica_Segnalazioni::sede() const
{
    return main_prg::Sede_id.trimmed().toInt();
}

void frm_Modifica_Segnalazioni::CaricaEnti()
{
    // Cancels a pending start when the method is called directly, so the clients are not loaded
    // twice.
    TimerApertura->stop();
    cEnti->clear();
    cEnti->addItems(catalogo::Enti());
    // Qt selects the first entry when items go into an empty box; this takes the selection away,
    // so that the user has to choose a client.
    cEnti->setCurrentIndex(-1);
    if (cEnti->count() == 1) {
        cEnti->setCurrentIndex(0);
        // Called by hand because QComboBox::activated is sent for a choice by the user and not for
        // setCurrentIndex.
        cEnti_Click();
    }
}

void frm_Modifica_Segnalazioni::cEnti_Click()
{
    if (cEnti->currentIndex() < 0)
        return;
    const QString voce = cEnti->currentText();
    // An entry holds the id in its first 5 characters, then 3 of separator, then the description:
    // "00042 - Comune" gives 42 and "Comune". The offsets must follow the format built by
    // catalogo::Enti.
    ente_id = voce.left(5).trimmed().toInt();
    ente_descrizione = voce.mid(8);
    ApriSegnalazioni();
}

// An empty lid is what marks "no note loaded": ModificaSegnalazione returns at once on it.
void frm_Modifica_Segnalazioni::svuotaCaselle()
{
    lid->clear();
    btModifica->setEnabled(false);
    tCodice->clear();
    tDescrizione->clear();
}

void frm_Modifica_Segnalazioni::ApriSegnalazioni()
{
    svuotaCaselle();
    // The old rows go before the read, so if it fails no notes of the previous client stay under
    // the new one's name.
    Griglia->setRows(1);
    // The same read also receives MaxOrdine, from which AggiungiSegnalazione takes the next
    // position; adding without this reload would use an outdated one.
    for (const QStringList &r : catalogo::Righe(ente_id, sede(), &MaxOrdine))
        Griglia->AddItem(r.join('\t'));
    tCodice->setFocus();
}

void frm_Modifica_Segnalazioni::dopoLaModifica()
{
    svuotaCaselle();
    main_prg::AggiornaDopoIlLavoro("l'elenco delle segnalazioni", [this] { ApriSegnalazioni(); });
}

void frm_Modifica_Segnalazioni::AggiungiSegnalazione()
{
    main_prg::AzioneFinestra azione("Aggiunta nuova segnalazione", "La segnalazione non è stata aggiunta");
    // The trimmed text goes back into the boxes, so the user sees exactly what is sent to be
    // stored.
    tCodice->setText(tCodice->text().trimmed());
    tDescrizione->setText(tDescrizione->text().trimmed());
    // The new note goes after the last: with MaxOrdine at 7 it gets 8.
    const esiti::Esito e = catalogo::Aggiungi(ente_id, sede(), tCodice->text(), tDescrizione->text(), MaxOrdine + 1);
    if (esiti::Mostra(e)) {
        // The new row stands: a step that fails after it (the id read after the insert) leaves it so.
        azione.NonFatto("La segnalazione è stata aggiunta e non va aggiunta di nuovo");
        // Reached just when the note was stored; after a refusal the boxes keep their text for
        // correction.
        dopoLaModifica();
    }
    tCodice->setFocus();
}

void frm_Modifica_Segnalazioni::ModificaSegnalazione()
{
    // No note is loaded, so there is nothing to change. Leaving here comes before the action is
    // opened.
    if (lid->text().trimmed().isEmpty())
        return;
    const main_prg::AzioneFinestra azione("Modifica segnalazione", "La segnalazione non è stata modificata");
    if (esiti::Mostra(catalogo::Modifica(lid->text().toLongLong(), tCodice->text(), tDescrizione->text())))
        dopoLaModifica();
}

// Deletes the one selected row after a confirmation. It works on the grid's selection and not on
// the note loaded in the boxes.
void frm_Modifica_Segnalazioni::Elimina_Segnalazione()
{
    const main_prg::AzioneFinestra azione("Eliminazione Segnalazione", "La segnalazione non è stata eliminata");
    const QList<int> scelte = Griglia->AllSelectedRows();
    if (scelte.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezionare mancante", "Prego selezionare una segnalazione da cancellare");
        return;
    }
    if (scelte.size() > 1) {
        main_prg::MostraMessaggio("!", "Selezionare non permessa",
                                  "Il sistema non permette di cancellare più segnalazioni contemporaneamente");
        return;
    }
    const int r = scelte.first();
    // Read before the question, which has to name the note about to go; the code is also passed to
    // Elimina beside the id.
    const QString codice = Griglia->TextMatrix(r, 3), descrizione = Griglia->TextMatrix(r, 4);
    if (!main_prg::MostraMessaggio("?", "Cancellazione di una segnalazione",
                                   "Attenzione! Si sta per cancellare la segnalazione " + descrizione + " con codice " +
                                       codice + ". Si intende procedere?"))
        return;
    if (esiti::Mostra(catalogo::Elimina(Griglia->TextMatrix(r, 0).toLongLong(), codice)))
        dopoLaModifica();
}

// The column decides what a click does: up to 4 it loads the row for editing, beyond that it
// changes the cell. Clicks on the heading or outside the known columns are ignored.
void frm_Modifica_Segnalazioni::Griglia_Click(int riga, int colonna)
{
    if (riga < 1 || riga >= Griglia->Rows() || colonna < 0 || colonna >= catalogo::Colonne().size())
        return;
    const catalogo::Colonna &c = catalogo::Colonne()[colonna];
    if (colonna <= 4) {
        lid->setText(Griglia->TextMatrix(riga, 0));
        tCodice->setText(Griglia->TextMatrix(riga, 3));
        tDescrizione->setText(Griglia->TextMatrix(riga, 4));
        // A row without an id can be looked at but not changed.
        btModifica->setEnabled(!lid->text().trimmed().isEmpty());
        return;
    }
    const main_prg::AzioneFinestra azione("Modifica flag", "La segnalazione non è stata modificata");
    const QString chiave = QString::fromLatin1(c.chiave);
    const QString attuale = Griglia->TextMatrix(riga, colonna);
    QString valore;
    // A flag flips without a question: "0" becomes "1", and anything else, a blank cell included,
    // becomes "0". Other types ask for the new value, starting from the present one.
    if (c.tipo == catalogo::Tipo::Flag)
        valore = attuale == "0" ? "1" : "0";
    else
        valore = Fuzioni::ChiediInput(c.tipo == catalogo::Tipo::Numero ? "N" : "S", chiave, "nuovo valore:", attuale);
    // The cell is addressed by the note's id and the column's key, not by its position. The grid
    // itself is untouched here; the new value appears through the reload.
    const esiti::Esito e =
        catalogo::ImpostaCella(Griglia->TextMatrix(riga, 0).toLongLong(), ente_id, sede(), chiave, valore);
    if (esiti::Mostra(e))
        dopoLaModifica();
}

void frm_Modifica_Segnalazioni::EsportaGrigliaQuery()
{
    const main_prg::AzioneFinestra azione("Salvataggio Query", "Il file non è stato salvato.");
    // Without an output folder set, the dialog opens in the user's home.
    const QString cartella = main_prg::DirOUT.isEmpty() ? QDir::homePath() : main_prg::DirOUT;
    const ui::Answer a = ui::saveFile("Salvataggio Query", cartella + "/griglia.xlsx", "*.xlsx");
    // A cancelled dialog writes nothing.
    if (!a.accepted || a.text.trimmed().isEmpty())
        return;
    QString errore;
    if (!Griglia->SaveToXlsx(a.text, &errore))
        main_prg::MostraMessaggio("#", "Salvataggio Query", "Errore nel salvare la lista [ " + errore + " ]");
}
