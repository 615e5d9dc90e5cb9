/*
 * Searches readings by client, meter and customer and opens a double-clicked result in the reading
 * editor. The constructor builds the filters and the grid, and the first show fills the client
 * list and decides whether the pdp filter can be used. Filtra gathers the widgets into one
 * request, passes it to the search and lists the rows that come back. The chosen reading's id
 * reaches the editor through a global, set before the editor is made and cleared when this dialog
 * is destroyed.
 */
#include "editor/frm_ricerca_lavorazioni.h"

#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "editor/search/Ricerca_Lavorazioni.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Makes a named child of padre. The text is applied to buttons and check boxes only; for any other
// widget class testo is ignored.
template <class W> W *crea(QWidget *padre, const char *nome, const QString &testo = {})
{
    auto *w = new W(padre);
    w->setObjectName(QString::fromLatin1(nome));
    if constexpr (std::is_base_of_v<QAbstractButton, W>)
        w->setText(testo);
    return w;
}

// The ids of the user's client list, kept to whole numbers before they reach a statement.
QStringList EntiUtente()
{
    QStringList l;
    // Parts that are not whole numbers are dropped: "3, x,7" gives 3 and 7. Form_Load joins the
    // result straight into its SQL, so nothing but digits and a sign may leave here.
    for (const QString &p : main_prg::EntiUtilizzatore.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        if (ok)
            l << QString::number(n);
    }
    return l;
}

} // namespace

frm_ricerca_lavorazioni::frm_ricerca_lavorazioni(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ricerca_lavorazioni");
    setWindowTitle("RICERCHE");
    auto *radice = new QVBoxLayout(this);
    auto *titolo = new QLabel("RICERCHE", this);
    titolo->setStyleSheet("font-weight: bold;");
    radice->addWidget(titolo);
    // creaFiltri must run before the connections below, since it is what creates btApplica and
    // btEsci.
    radice->addWidget(creaFiltri());
    Griglia = new platform::FlexGrid(this);
    Griglia->setObjectName("Griglia");
    Griglia->FormatString(ricerca::Intestazioni().join('|'));
    const int larghezze[] = {630, 1155, 1260, 1545, 1575, 1995, 960, 1560, 2265, 2865, 2205};
    for (int c = 0; c < 11; ++c)
        Griglia->setColWidth(c, larghezze[c]);
    // Column 0 holds the id of the reading; it is hidden from the operator but read by
    // Griglia_DblClick.
    Griglia->setColHidden(0, true);
    radice->addWidget(Griglia, 1);
    Label2 = crea<QLabel>(this, "Label2");
    radice->addWidget(Label2);
    connect(btApplica, &QPushButton::clicked, this, &frm_ricerca_lavorazioni::btApplica_Click);
    connect(btEsci, &QPushButton::clicked, this, &frm_ricerca_lavorazioni::btEsci_Click);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this](int riga, int) {
        // The signal's row leaves out the heading, which the grid counts as row 0: the first
        // result comes as 0 and is row 1 here.
        Griglia->setRow(riga + 1);
        Griglia_DblClick();
    });
    resize(1100, 600);
}

frm_ricerca_lavorazioni::~frm_ricerca_lavorazioni()
{
    // The editor opened later from the main window shows the main grid's row again.
    edita::IdLetturaDaAprire.clear();
}

QWidget *frm_ricerca_lavorazioni::creaFiltri()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    cEnti = crea<QComboBox>(w, "cEnti");
    Text1 = crea<QLineEdit>(w, "Text1");
    Text5 = crea<QLineEdit>(w, "Text5");
    Text2 = crea<QLineEdit>(w, "Text2");
    Text4 = crea<QLineEdit>(w, "Text4");
    Text3 = crea<QLineEdit>(w, "Text3");
    cPDR = crea<QCheckBox>(w, "cPDR", "Parola intera");
    cPDP = crea<QCheckBox>(w, "cPDP", "Parola intera");
    cCodUtente = crea<QCheckBox>(w, "cCodUtente", "Parola intera");
    cMatricola = crea<QCheckBox>(w, "cMatricola", "Parola intera");
    cParolaIntera = crea<QCheckBox>(w, "cParolaIntera", "Parola intera");
    lPdp = new QLabel("pdp:", w);
    g->addWidget(new QLabel("ente:", w), 0, 0);
    g->addWidget(cEnti, 0, 1, 1, 2);
    // The order here is the order on screen, which is not that of the field numbers: Text5 comes
    // second and Text3 last.
    const std::tuple<QLabel *, QLineEdit *, QCheckBox *> righe[] = {
        {new QLabel("pdr:", w), Text1, cPDR},
        {lPdp, Text5, cPDP},
        {new QLabel("codice utente:", w), Text2, cCodUtente},
        {new QLabel("matricola:", w), Text4, cMatricola},
        {new QLabel("utenza:", w), Text3, cParolaIntera}};
    int r = 1;
    for (const auto &[etichetta, testo, scelta] : righe) {
        g->addWidget(etichetta, r, 0);
        g->addWidget(testo, r, 1);
        // r moves on in the last of the three calls, so that label, field and check box share a
        // row. Five filters starting from row 1 leave r at 6, the row of the Filtra button.
        g->addWidget(scelta, r++, 2);
    }
    btApplica = crea<QPushButton>(w, "btApplica", "Filtra");
    // Without this a push button in a dialog can be pressed by Enter typed in one of the fields.
    btApplica->setAutoDefault(false);
    btEsci = crea<QPushButton>(w, "btEsci", "x");
    btEsci->setAutoDefault(false);
    g->addWidget(btApplica, r, 1);
    g->addWidget(btEsci, 0, 3);
    g->setColumnStretch(1, 1);
    return w;
}

void frm_ricerca_lavorazioni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!caricato_)
        Form_Load();
}

void frm_ricerca_lavorazioni::Form_Load()
{
    caricato_ = true;
    main_prg::CentraForm(this);
    cEnti->clear();
    // The blank first entry means no client chosen: it has no " - " in it, so btApplica_Click
    // leaves the request's client empty.
    cEnti->addItem(QString());
    const QStringList enti = EntiUtente();
    MySql::Recordset rs;
    // With no ids in the user's list the where clause is left out and the whole ente table is
    // offered.
    const QString sql = enti.isEmpty()
                            ? QStringLiteral("select * from ente order by ente_nome")
                            : "select * from ente where ente_id in (" + enti.join(',') + ") order by ente_nome";
    if (MySql::Esegui(0, rs, sql, {}, "ricerca su lavorazioni: enti"))
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            cEnti->addItem(rs.Txt("ente_nome") + " - " + rs.Txt("ente_id"));
    // Entry 0 is the blank one, so a count above 1 means at least one client was read and entry 1
    // is the first of them.
    if (main_prg::Azienda == "VUX" && cEnti->count() > 1)
        cEnti->setCurrentIndex(1);
    // One work order that handles pdp is enough to turn the filter on for the whole window.
    AttivazionePdp = std::any_of(Fuzioni::TabellaAppalti.begin(), Fuzioni::TabellaAppalti.end(),
                                 [](const Fuzioni::RecordAppalto &a) { return a.flag_gestione_pdp; });
    // Off, the pdp row is greyed as the style greys what is disabled: a light or mid grey of its own
    // would not read on the window's light ground.
    cPDP->setEnabled(AttivazionePdp);
    Text5->setEnabled(AttivazionePdp);
    lPdp->setEnabled(AttivazionePdp);
    Text5->setStyleSheet(AttivazionePdp ? QString() : QStringLiteral("background-color: rgb(128, 128, 128);"));
}

void frm_ricerca_lavorazioni::btApplica_Click()
{
    Griglia->setRows(1);
    ricerca::Richiesta r;
    const QString voce = cEnti->currentText();
    // The last separator is used because a name may contain one too: "A - B - 12" is cut at
    // position 5 and gives "12".
    if (const qsizetype i = voce.lastIndexOf(" - "); i >= 0)
        r.ente = voce.mid(i + 3).trimmed();
    r.pdr = {Text1->text(), cPDR->isChecked()};
    r.codiceUtente = {Text2->text(), cCodUtente->isChecked()};
    r.utente = {Text3->text(), cParolaIntera->isChecked()};
    r.matricola = {Text4->text(), cMatricola->isChecked()};
    r.pdp = {Text5->text(), cPDP->isChecked()};
    r.pdpAttiva = AttivazionePdp;
    r.padre = main_prg::Azienda == "U7U";
    // The two column checks on letture matter only to a search that has filters. Without any,
    // Cerca is still called and its outcome decides what the operator sees.
    if (ricerca::HaFiltri(r)) {
        // The check answers true when the column is missing, hence the negation.
        r.matricolaInvertita = !Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "matricola_invertita");
        r.pdpInvertito = !Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "pdp_invertito");
        Label2->setText("Elaborazione in corso...");
        // Draws the label at once; the search that follows keeps the event loop from running, so
        // an ordinary update would appear only after it ended.
        Label2->repaint();
    }
    QVector<QStringList> righe;
    const esiti::Esito e = ricerca::Cerca(r, righe);
    if (!e.ok) {
        Label2->clear();
        main_prg::MostraMessaggio(e.tipo, e.titolo, e.testo);
        return;
    }
    for (const QStringList &riga : righe)
        Griglia->AddItem(riga.join('\t'));
    Label2->setText("Elaborazione completata");
}

void frm_ricerca_lavorazioni::Griglia_DblClick()
{
    if (Griglia->Row() <= 0)
        return;
    const QString id = Griglia->TextMatrix(Griglia->Row(), 0);
    // Must be set before the editor is made. It keeps its value after the editor closes, until
    // another result is opened or this dialog goes away.
    edita::IdLetturaDaAprire = id;
    main_prg::ScriviLog("Edita letture " + id);
    // The pointer owns the editor, which is destroyed on leaving this method, after the modal call
    // has returned.
    std::unique_ptr<QObject> editor(ui::makeWindow("frm_Edita_Lettura"));
    if (editor)
        ui::showModal(editor.get());
    main_prg::ScriviLog("Chiuso Edita");
}

void frm_ricerca_lavorazioni::btEsci_Click()
{
    accept();
}
