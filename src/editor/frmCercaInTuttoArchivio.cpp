/*
 * Searches the readings archive by client and customer data, lists the latest readings of the row
 * double-clicked and saves the self-reading typed for it. Two pieces of state link the steps:
 * srcEnte, the client of the last search that had both a client and some text, and riga_utente,
 * the grid row picked by the double-click. Both go into the save, so search, double-click and save
 * run in that order. A row's cells are found by column keys taken from archivio.
 */
#include "editor/frmCercaInTuttoArchivio.h"

#include "editor/search/Archivio_Ricerca.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Takes the id back out of a list entry built in Form_Load. The last parentheses count, since a
// name may hold its own: "12 - Zona (Nord) (345)" gives "345". Without a "(" followed by a later
// ")" the result is empty.
QString IdTraParentesi(const QString &voce)
{
    const qsizetype a = voce.lastIndexOf('('), b = voce.lastIndexOf(')');
    return a >= 0 && b > a ? voce.mid(a + 1, b - a - 1).trimmed() : QString();
}

template <class W> W *crea(QWidget *padre, const char *nome)
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

} // namespace

frmCercaInTuttoArchivio::frmCercaInTuttoArchivio(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmCercaInTuttoArchivio");
    setWindowTitle("Call Center");
    auto *radice = new QVBoxLayout(this);
    radice->addWidget(creaFiltri());
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString(archivio::IntestazioniRisultati().join('|'));
    // Keys and hidden flags are set by position, so archivio's headings and keys must list the
    // columns in the same order.
    for (int c = 0; c < archivio::ChiaviRisultati().size(); ++c) {
        Griglia->setColKey(c, archivio::ChiaviRisultati()[c]);
        Griglia->setColHidden(c, !archivio::ColonnaVisibile(c));
    }
    radice->addWidget(Griglia, 3);
    Griglia2 = new platform::FlexGrid(this);
    Griglia2->setObjectName("Griglia2");
    Griglia2->FormatString(archivio::IntestazioniStorico().join('|'));
    radice->addWidget(Griglia2, 1);
    radice->addWidget(creaInserimento());
    connect(btCerca, &QPushButton::clicked, this, &frmCercaInTuttoArchivio::btCerca_Click);
    connect(btEsci, &QPushButton::clicked, this, &frmCercaInTuttoArchivio::btEsci_Click);
    connect(btSalva, &QPushButton::clicked, this, &frmCercaInTuttoArchivio::btSalva_Click);
    // The table counts data rows from 0, while Row() counts the heading as row 0: a double-click
    // on the first result arrives as 0 and becomes row 1.
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) {
        Griglia->setRow(riga + 1);
        Griglia_DblClick();
    });
    resize(1000, 640);
}

QWidget *frmCercaInTuttoArchivio::creaFiltri()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    cEnti = crea<QComboBox>(w, "cEnti");
    cEnti->setMinimumWidth(220);
    tLocalita = crea<QLineEdit>(w, "tLocalita");
    tCodiceUtente = crea<QLineEdit>(w, "tCodiceUtente");
    tMatricola = crea<QLineEdit>(w, "tMatricola");
    tCognome = crea<QLineEdit>(w, "tCognome");
    lRetrocediLav = crea<QComboBox>(w, "lRetrocediLav");
    btCerca = crea<QPushButton>(w, "btCerca");
    btCerca->setText("Cerca >");
    // In a dialog an auto-default button answers the Enter key; with this off for all three
    // buttons, Enter in a text box neither searches, saves nor leaves.
    btCerca->setAutoDefault(false);
    const std::pair<const char *, QWidget *> campi[] = {
        {"Ente", cEnti},           {"Località", tLocalita}, {"Codice Utente", tCodiceUtente},
        {"Matricola", tMatricola}, {"Cognome", tCognome},   {"RETROCEDI FINO ALLA LAVORAZIONE", lRetrocediLav}};
    int c = 0;
    // Labels go in row 0, fields in row 1; c ends at 6, the free column that takes the button.
    for (const auto &[testo, campo] : campi) {
        g->addWidget(new QLabel(QString::fromUtf8(testo), w), 0, c);
        g->addWidget(campo, 1, c++);
    }
    g->addWidget(btCerca, 1, c);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(5, 2);
    return w;
}

QWidget *frmCercaInTuttoArchivio::creaInserimento()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    tLettura = crea<QLineEdit>(w, "tLettura");
    tNota = crea<QLineEdit>(w, "tNota");
    btSalva = crea<QPushButton>(w, "btSalva");
    btSalva->setText("Salva");
    btSalva->setAutoDefault(false);
    btEsci = crea<QPushButton>(w, "btEsci");
    btEsci->setText("Esci");
    btEsci->setAutoDefault(false);
    h->addWidget(new QLabel("lettura:", w));
    h->addWidget(tLettura);
    h->addWidget(new QLabel("nota:", w));
    h->addWidget(tNota, 2);
    h->addWidget(btSalva);
    h->addStretch();
    h->addWidget(btEsci);
    return w;
}

void frmCercaInTuttoArchivio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!caricato_)
        Form_Load();
}

void frmCercaInTuttoArchivio::Form_Load()
{
    // Set first, so that a window hidden and shown again keeps its lists and results.
    caricato_ = true;
    main_prg::CentraForm(this);
    cEnti->clear();
    MySql::Recordset rs;
    // The search reads the id back through IdTraParentesi, so each entry must end with it in
    // parentheses. A query that fails leaves the list empty.
    if (MySql::Esegui(0, rs, "select * from ente order by ente_nome", {}, "CercaInTuttoArchivio enti"))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            cEnti->addItem(rs.Txt("ente_nome") + " (" + rs.Txt("ente_id") + ")");
    // Adding to an empty combo box selects its first entry; this undoes it, so that no client is
    // preset.
    cEnti->setCurrentIndex(-1);
    lRetrocediLav->clear();
    MySql::Recordset lav;
    if (MySql::Esegui(0, lav,
                      "select * from lavorazione where lavorazione_sede_id=? order by lavorazione_progressivo desc",
                      {main_prg::Sede_id.trimmed()}, "CercaInTuttoArchivio lavorazioni"))
        for (lav.MoveFirst(); !lav.Eof(); lav.MoveNext())
            lRetrocediLav->addItem(lav.Txt("lavorazione_progressivo") + " - " + lav.Txt("lavorazione_nome") + " (" +
                                   lav.Txt("lavorazione_id") + ")");
    // The list runs from the highest progressivo down, so the last entry lets the search reach
    // back as far as the list does. An empty list gives index -1 and an empty minimum.
    lRetrocediLav->setCurrentIndex(lRetrocediLav->count() - 1);
}

void frmCercaInTuttoArchivio::btCerca_Click()
{
    Griglia->setRows(1);
    archivio::Ricerca r;
    r.ente = cEnti->currentIndex() >= 0 ? IdTraParentesi(cEnti->currentText()) : QString();
    r.localita = tLocalita->text().trimmed();
    r.codiceUtente = tCodiceUtente->text().trimmed();
    r.matricola = tMatricola->text().trimmed();
    r.cognome = tCognome->text().trimmed();
    r.lavorazioneMinima = lRetrocediLav->currentIndex() >= 0 ? IdTraParentesi(lRetrocediLav->currentText()) : QString();
    const bool vuoti = tLocalita->text().isEmpty() && tCodiceUtente->text().isEmpty() && tMatricola->text().isEmpty() &&
                       tCognome->text().isEmpty();
    // Keeps the client for the history and the save. Row 0 is the heading, so riga_utente 0 means
    // that no customer is picked until the next double-click.
    if (!r.ente.isEmpty() && !vuoti) {
        srcEnte = r.ente;
        srcPosizione = r.codiceUtente;
        srcPlacca = r.matricola;
        srcCognome = r.cognome;
        srcLocalita = r.localita;
        Griglia2->setRows(1);
        riga_utente = 0;
    }
    QVector<QStringList> righe;
    const esiti::Esito e = archivio::Cerca(r, vuoti, righe);
    if (!e.ok) {
        main_prg::MostraMessaggio(e.tipo, e.titolo, e.testo);
        return;
    }
    for (const QStringList &riga : righe)
        Griglia->AddItem(riga.join('\t'));
    Griglia->setRow(1);
}

void frmCercaInTuttoArchivio::Griglia_DblClick()
{
    riga_utente = Griglia->Row();
    if (riga_utente > 0)
        editaRecord(riga_utente);
}

// Does not set riga_utente, which the save reads: Griglia_DblClick does that before calling it.
// The history is asked for with srcEnte from the search and the customer's codes from the row.
void frmCercaInTuttoArchivio::editaRecord(int riga)
{
    Griglia2->setRows(1);
    auto cella = [&](const char *k) { return Griglia->TextMatrix(riga, Griglia->ColIndex(QString::fromLatin1(k))); };
    tLettura->setText(cella("lettura").trimmed());
    tNota->setText(cella("note").trimmed());
    for (const QStringList &r :
         archivio::UltimeLetture(srcEnte, cella("codice_utente"), cella("pdr"), cella("matricola")))
        Griglia2->AddItem(r.join('\t'));
}

void frmCercaInTuttoArchivio::btSalva_Click()
{
    const main_prg::AzioneFinestra azione("Autolettura", "La lettura non è stata salvata");
    QHash<QString, QString> celle;
    // Every column goes along under its key, hidden ones too. With no row picked the map stays
    // empty and SalvaAutolettura decides what to answer.
    if (riga_utente > 0 && riga_utente < Griglia->Rows())
        for (int c = 0; c < Griglia->Cols(); ++c)
            celle.insert(Griglia->ColKey(c), Griglia->TextMatrix(riga_utente, c));
    const esiti::Esito e = archivio::SalvaAutolettura(celle, srcEnte, tLettura->text(), tNota->text());
    if (!e.ok) {
        // A failure without a text ends quietly; either way the boxes keep what was typed.
        if (!e.testo.isEmpty())
            main_prg::MostraMessaggio(e.tipo, e.titolo, e.testo);
        return;
    }
    tLettura->clear();
    tNota->clear();
}

void frmCercaInTuttoArchivio::btEsci_Click()
{
    if (main_prg::MostraMessaggio("?", QString(), "Sicuro?"))
        accept();
}
