/*
 * Shows one photo at a time in a fixed-size dialog and, for a tap or delivery point, lets the data
 * surveyed there be viewed and edited. One of the three openers fills the labels and the radio
 * buttons, and these then serve as state: punto() reads the mode from the radios, idPunto() the
 * key from lLettura or lmatricola, and numero() the photo number from Label1. The step buttons
 * lead to mostraPunto() for point photos or to mostraRipasso() for the revisit rows held in righe_
 * and riga_. Edits to surveyed data wait in grid columns 3 and 4 until cSalva_Click() hands them
 * to foto::SalvaDatiRilevati and reloads the grid.
 */
#include "photos/frmZoom.h"

#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// 15210 x 10890 twips at 1440 twips per logical inch and 96 dpi.
constexpr int Larghezza = 1014, Altezza = 726;

// Creates a child with its object name and caption. The parent owns the result, so callers keep a
// plain pointer. QGroupBox has setTitle() and no setText(), so the branch must be chosen with if
// constexpr: an ordinary if would not compile for it.
template <class T> T *crea(QWidget *genitore, const QString &nome, const QString &testo = {})
{
    auto *w = new T(genitore);
    w->setObjectName(nome);
    if constexpr (!std::is_same_v<T, QGroupBox>)
        w->setText(testo);
    else
        w->setTitle(testo);
    return w;
}

// Puts a caption beside its value, which takes the spare width. The layout has no parent here, so
// the caller has to pass it to addLayout(), which takes ownership.
QHBoxLayout *coppia(QLabel *didascalia, QLabel *valore)
{
    auto *h = new QHBoxLayout;
    h->addWidget(didascalia);
    h->addWidget(valore, 1);
    return h;
}

} // namespace

// Builds the window for all three modes, with the parts that depend on the mode hidden. An opener
// must be called afterwards to fill it.
frmZoom::frmZoom(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmZoom");
    setWindowTitle("ZOOM");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(Larghezza, Altezza);
    setStyleSheet("frmZoom { background: #404040; } QLabel, QRadioButton { color: white; }"
                  " QGroupBox { color: white; }");
    auto *radice = new QVBoxLayout(this);
    auto *centro = new QGridLayout;
    WebFoto = new TesseraFoto(this);
    WebFoto->setObjectName("WebFoto");
    WebFoto->hide();
    centro->addWidget(WebFoto, 0, 0);
    // Shares cell 0,0 with the photo, so the data panel lies over its top right corner instead of
    // taking space from it. cdatirilevati_Click() raises the panel for this reason.
    centro->addWidget(creaDatiRilevati(), 0, 0, Qt::AlignRight | Qt::AlignTop);
    radice->addLayout(centro, 1);
    auto *basso = new QHBoxLayout;
    basso->addWidget(creaDidascalie(), 1);
    basso->addWidget(creaModo());
    basso->addWidget(creaInfo());
    btEliminafoto = crea<QPushButton>(this, "btEliminafoto", "Elimina foto");
    btEliminafoto->hide();
    basso->addWidget(btEliminafoto);
    radice->addLayout(basso);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(250);
    // All widgets must exist by now, because collega() dereferences their pointers.
    collega();
    // The 250 ms run from construction, not from the moment the dialog is shown.
    Timer1->start();
}

// The captions set here suit a reading. ApriPresa() rewrites them, because the same two value
// labels then hold the ids of the tap point and the delivery point.
QWidget *frmZoom::creaDidascalie()
{
    auto *f = new QWidget(this);
    auto *h = new QHBoxLayout(f);
    btPrec = crea<QPushButton>(f, "btPrec", "<");
    btSucc = crea<QPushButton>(f, "btSucc", ">");
    btPrec->hide();
    btSucc->hide();
    auto *righe = new QVBoxLayout;
    Label3 = crea<QLabel>(f, "Label3", "lettura:");
    lLettura = crea<QLabel>(f, "lLettura");
    Label25 = crea<QLabel>(f, "Label25", "matricola:");
    lmatricola = crea<QLabel>(f, "lmatricola");
    for (QLabel *l : {lLettura, lmatricola})
        l->setStyleSheet("font-weight: bold;");
    righe->addLayout(coppia(Label3, lLettura));
    righe->addLayout(coppia(Label25, lmatricola));
    lnomefoto = crea<QLabel>(f, "lnomefoto");
    lnomefoto->hide();
    id_tabella_ripassi = crea<QLabel>(f, "id_tabella_ripassi");
    righe->addWidget(lnomefoto);
    righe->addWidget(id_tabella_ripassi);
    h->addWidget(btPrec);
    h->addLayout(righe, 1);
    h->addWidget(btSucc);
    return f;
}

// The three radio buttons share fModo as parent, so Qt keeps them mutually exclusive. punto()
// relies on that. OPresa starts checked, so punto() gives Presa until an opener or the user
// changes it.
QWidget *frmZoom::creaModo()
{
    fModo = crea<QGroupBox>(this, "fModo");
    auto *v = new QVBoxLayout(fModo);
    cdatirilevati = crea<QPushButton>(fModo, "cdatirilevati", "Mostra dati rilevati");
    OPresa = crea<QRadioButton>(fModo, "OPresa", "Presa");
    OErogazione = crea<QRadioButton>(fModo, "OErogazione", "Erogazione");
    oAccantonateperripasso = crea<QRadioButton>(fModo, "oAccantonateperripasso", "Foto accantonate per ripasso");
    OPresa->setChecked(true);
    Label1 = crea<QLabel>(fModo, "Label1", "1");
    // The list type is spelled out because the pointers have different classes, and a bare braced
    // list could not be deduced.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cdatirilevati, OPresa, OErogazione, oAccantonateperripasso, Label1})
        v->addWidget(w);
    fModo->hide();
    return fModo;
}

// Three caption and value pairs with a double use: dielectric, device and diameter for a tap
// point, but date, time and terminal of the reading for revisit photos. The openers switch the
// captions.
QWidget *frmZoom::creaInfo()
{
    fInfo = crea<QGroupBox>(this, "fInfo");
    auto *v = new QVBoxLayout(fInfo);
    Label2 = crea<QLabel>(fInfo, "Label2", "dielettrico:");
    lDielettrico = crea<QLabel>(fInfo, "lDielettrico");
    Label4 = crea<QLabel>(fInfo, "Label4", "dispositivo:");
    lDispositivo = crea<QLabel>(fInfo, "lDispositivo");
    Label5 = crea<QLabel>(fInfo, "Label5", "diametro:");
    lDiametro = crea<QLabel>(fInfo, "lDiametro");
    v->addLayout(coppia(Label2, lDielettrico));
    v->addLayout(coppia(Label4, lDispositivo));
    v->addLayout(coppia(Label5, lDiametro));
    fInfo->setMinimumWidth(230);
    fInfo->hide();
    return fInfo;
}

QGroupBox *frmZoom::creaDatiRilevati()
{
    frDatiRilevati = crea<QGroupBox>(this, "frDatiRilevati", " Dati rilevati su");
    frDatiRilevati->setStyleSheet("QGroupBox { background: #606060; }");
    auto *v = new QVBoxLayout(frDatiRilevati);
    griglia_datirilevati = new platform::FlexGrid(frDatiRilevati);
    griglia_datirilevati->setObjectName("griglia_datirilevati");
    // Columns 0 to 2 hold the datum as read, 3 and 4 the pending change. The code below addresses
    // them by these numbers, so a reordering must be carried through the load, edit, save and
    // cancel methods.
    griglia_datirilevati->FormatString("Descrizione dato|Dato rilevato|Id|Dato modificato|Id modificato");
    griglia_datirilevati->setColKey(0, "descrizione_dato");
    griglia_datirilevati->setColKey(1, "data_rilevato");
    griglia_datirilevati->setColKey(2, "id_codice");
    griglia_datirilevati->setColKey(4, "id_modificato");
    const int larghezze[] = {2505, 2280, 795, 2280, 1290};
    for (int c = 0; c < 5; ++c)
        griglia_datirilevati->setColWidth(c, larghezze[c]);
    griglia_datirilevati->setMinimumSize(620, 300);
    v->addWidget(griglia_datirilevati);
    auto *h = new QHBoxLayout;
    cSalva = crea<QPushButton>(frDatiRilevati, "cSalva", "Salva modifiche");
    cAnnulla = crea<QPushButton>(frDatiRilevati, "cAnnulla", "Annulla modifiche");
    Command4 = crea<QPushButton>(frDatiRilevati, "Command4", "Uscita");
    for (QPushButton *b : {cSalva, cAnnulla, Command4})
        h->addWidget(b);
    v->addLayout(h);
    frDatiRilevati->hide();
    return frDatiRilevati;
}

// The radios are connected through clicked, which setChecked() does not emit. The openers can
// therefore select a mode without starting a photo request.
void frmZoom::collega()
{
    connect(Timer1, &QTimer::timeout, this, &frmZoom::Timer1_Timer);
    connect(btSucc, &QPushButton::clicked, this, &frmZoom::btSucc_Click);
    connect(btPrec, &QPushButton::clicked, this, &frmZoom::btPrec_Click);
    connect(OPresa, &QRadioButton::clicked, this, &frmZoom::OPresa_Click);
    connect(OErogazione, &QRadioButton::clicked, this, &frmZoom::OErogazione_Click);
    connect(btEliminafoto, &QPushButton::clicked, this, &frmZoom::btEliminafoto_Click);
    connect(cdatirilevati, &QPushButton::clicked, this, &frmZoom::cdatirilevati_Click);
    connect(Command4, &QPushButton::clicked, this, &frmZoom::Command4_Click);
    connect(cSalva, &QPushButton::clicked, this, &frmZoom::cSalva_Click);
    connect(cAnnulla, &QPushButton::clicked, this, &frmZoom::cAnnulla_Click);
    connect(griglia_datirilevati, &QTableWidget::cellDoubleClicked, this,
            [this](int riga, int) { griglia_datirilevati_DblClick(riga); });
}

// Reveals the photo tile, which the constructor left hidden. The stop() matters if this is called
// directly before the timer has fired: the pending shot is then cancelled.
void frmZoom::Timer1_Timer()
{
    Timer1->stop();
    WebFoto->show();
    btEliminafoto->setVisible(main_prg::Azienda == u"TRUMELA_GOOGLE");
}

// Shows a photo the caller already holds. modoPunto() is not called, so the step buttons, the mode
// box and the info box keep the hidden state the constructor gave them.
void frmZoom::ApriLettura(const foto::Contenuto &foto, const QString &matricola, const QString &lettura)
{
    WebFoto->Mostra(foto);
    lmatricola->setText(matricola);
    lLettura->setText(lettura);
}

// Shows or hides the controls for stepping and resets the photo number to 1, so openers call it
// before they load their first photo.
void frmZoom::modoPunto(bool visibile)
{
    for (QWidget *w : std::initializer_list<QWidget *>{fModo, fInfo, btSucc, btPrec})
        w->setVisible(visibile);
    Label1->setText("1");
}

// The ids must be in lLettura and lmatricola, and OPresa checked, before mostraPunto() runs,
// because it takes both the key and the kind of point from those widgets.
void frmZoom::ApriPresa(const QString &presa, const QString &erogazione)
{
    Label2->setText("dielettrico:");
    Label4->setText("dispositivo");
    Label5->setText("diametro:");
    const foto::InfoPresa info = foto::LeggiPresa(presa);
    lDielettrico->setText(info.dielettrico);
    lDispositivo->setText(info.dispositivo);
    lDiametro->setText(info.diametro);
    OPresa->setChecked(true);
    oAccantonateperripasso->setEnabled(false);
    modoPunto(true);
    lLettura->setText(presa);
    lmatricola->setText(erogazione);
    Label3->setText("Presa:");
    Label25->setText("Erogazione:");
    const foto::Dimensioni d = foto::DimensioniVisore(main_prg::orientamento_foto);
    // The page address is logged just when there is no token, since with a token the photo is
    // asked from the REST interface instead.
    if (main_prg::TokenApi.isEmpty())
        main_prg::ScriviLog("Foto presa: " + foto::IndirizzoFotoPresaPagina(presa, {}, 1, &d));
    mostraPunto(1, &d);
}

// Checking the revisit radio unchecks OPresa, which makes punto() return nullopt and sends the
// step buttons down the revisit branch. An empty list leaves riga_ at -1, and both step buttons
// then do nothing.
void frmZoom::ApriRipassi(const QList<foto::RigaRipasso> &righe)
{
    righe_ = righe;
    riga_ = -1;
    oAccantonateperripasso->setChecked(true);
    OPresa->setEnabled(false);
    OErogazione->setEnabled(false);
    cdatirilevati->setEnabled(false);
    lDielettrico->clear();
    lDispositivo->clear();
    lDiametro->clear();
    Label2->setText("Data lettura:");
    Label4->setText("Ora lettura:");
    Label5->setText("Terminale:");
    modoPunto(true);
    if (righe_.isEmpty())
        return;
    lLettura->setText(righe_[0].lettura);
    lmatricola->setText(righe_[0].matricola);
    // The first photo is loaded as if ">" had been pressed. The flag tells that step to land on
    // the first row rather than advance.
    prima_foto = true;
    btSucc_Click();
}

// Tells which kind of point the radios select. No value means revisit mode, and callers use that
// to turn down actions meant for points.
std::optional<foto::Punto> frmZoom::punto() const
{
    if (OPresa->isChecked())
        return foto::Punto::Presa;
    if (OErogazione->isChecked())
        return foto::Punto::Erogazione;
    return std::nullopt;
}

// The point's key is the label text itself, so whatever changes these labels also changes which
// point is read and saved.
QString frmZoom::idPunto(foto::Punto p) const
{
    return (p == foto::Punto::Presa ? lLettura : lmatricola)->text().trimmed();
}

int frmZoom::numero() const
{
    return Label1->text().trimmed().toInt();
}

// Loads photo n of the selected point. The tap point is passed in both cases, the delivery point
// just when OErogazione is checked, otherwise an empty string. A null d asks for the photo without
// a size.
void frmZoom::mostraPunto(int n, const foto::Dimensioni *d)
{
    const bool erogazione = punto() == foto::Punto::Erogazione;
    const foto::FotoPunto f =
        foto::FotoDelPunto(lLettura->text().trimmed(), erogazione ? lmatricola->text().trimmed() : QString(), n, d);
    WebFoto->Mostra(f.foto);
    // Stores the number that came back, not the one asked for. If photo 4 is requested and photo 1
    // is returned, the label reads 1 and the next ">" asks for 2.
    Label1->setText(QString::number(f.numero));
}

// Copies the current revisit row into the labels and loads its photo. The range check covers riga_
// at -1, before the first step.
void frmZoom::mostraRipasso()
{
    if (riga_ < 0 || riga_ >= righe_.size())
        return;
    const foto::RigaRipasso &r = righe_[riga_];
    lDielettrico->setText(r.data_lettura);
    lDispositivo->setText(r.ora_lettura);
    lDiametro->setText(r.terminale);
    lLettura->setText(r.lettura);
    lmatricola->setText(r.matricola);
    lnomefoto->setText(r.nome_foto);
    id_tabella_ripassi->setText(QString::number(r.id));
    WebFoto->Mostra(foto::FotoRipasso(r, foto::DimensioniVisore(main_prg::orientamento_foto)));
}

void frmZoom::btSucc_Click()
{
    const foto::Dimensioni d = foto::DimensioniVisore(main_prg::orientamento_foto);
    if (punto()) {
        mostraPunto(foto::SuccPunto(prima_foto ? 0 : numero()), &d);
        return;
    }
    if (righe_.isEmpty())
        return;
    // With three rows, the opener's call passes row -1 with the flag set and gets row 0; the next
    // click passes row 0 with the flag cleared and gets row 1.
    const foto::PassoRipasso p = foto::SuccRipasso(prima_foto, numero(), riga_, int(righe_.size()));
    prima_foto = false;
    riga_ = p.riga;
    Label1->setText(QString::number(p.numero));
    mostraRipasso();
}

void frmZoom::btPrec_Click()
{
    const foto::Dimensioni d = foto::DimensioniVisore(main_prg::orientamento_foto);
    if (punto()) {
        mostraPunto(foto::PrecPunto(numero()), &d);
        return;
    }
    // A negative riga_ means no row has been shown yet, so there is nothing to step back from.
    if (righe_.isEmpty() || riga_ < 0)
        return;
    const foto::PassoRipasso p = foto::PrecRipasso(numero(), riga_);
    riga_ = p.riga;
    Label1->setText(QString::number(p.numero));
    mostraRipasso();
}

// Starts again from photo 1, asked without a size, unlike the step buttons, which pass the
// viewer's size. If the data panel is open it is reloaded too, so that it matches the point now
// selected.
void frmZoom::OPresa_Click()
{
    mostraPunto(1, nullptr);
    if (frDatiRilevati->isVisible())
        cdatirilevati_Click();
}

void frmZoom::OErogazione_Click()
{
    mostraPunto(1, nullptr);
    if (frDatiRilevati->isVisible())
        cdatirilevati_Click();
}

void frmZoom::btEliminafoto_Click()
{
    const main_prg::AzioneFinestra azione("Eliminazione foto", "La foto non è stata eliminata");
    // Only a revisit photo on screen can be deleted here.
    if (punto() || riga_ < 0 || riga_ >= righe_.size())
        return;
    foto::EliminaFotoRipasso(righe_[riga_]);
}

// Reloads the panel from the database for the selected point. The grid is cut back to its header
// row first, so pending changes in columns 3 and 4 are gone afterwards, even when the read fails
// or finds nothing.
void frmZoom::cdatirilevati_Click()
{
    const std::optional<foto::Punto> p = punto();
    if (!p)
        return;
    QList<foto::DatoRilevato> dati;
    griglia_datirilevati->setRows(1);
    if (!foto::LeggiDatiRilevati(*p, idPunto(*p), &dati)) {
        main_prg::MostraMessaggio("#", "Dati rilevati",
                                  "Errore nella lettura dei dati rilevati [ " + MySql::UltimoErrore + " ]");
        return;
    }
    if (dati.isEmpty()) {
        main_prg::MostraMessaggio("!", "Avviso", "Non ci sono altri dati rilevati per questa utenza");
        return;
    }
    // Fields are separated by tabs; the two trailing ones leave columns 3 and 4 empty, which the
    // save and cancel code reads as "not modified".
    for (const foto::DatoRilevato &d : dati)
        griglia_datirilevati->AddItem(d.nome + '\t' + d.descrizione + '\t' + d.valore + "\t\t");
    frDatiRilevati->setTitle(*p == foto::Punto::Presa ? " Dati rilevati su presa "
                                                      : " Dati rilevati su punto erogazione ");
    griglia_datirilevati->show();
    frDatiRilevati->show();
    frDatiRilevati->raise();
}

void frmZoom::Command4_Click()
{
    frDatiRilevati->hide();
}

// Prepares a new value for one row without writing to the database. The datum's type, looked up by
// point and name, decides how the value is asked for: T is free text, L a list chosen by the
// datum's name, K the fixed OPERAZIONI list. Other types are left alone.
void frmZoom::griglia_datirilevati_DblClick(int riga)
{
    const std::optional<foto::Punto> p = punto();
    if (!p || !Fuzioni::VerificaPermesso("edita") || riga < 1 || riga >= griglia_datirilevati->Rows())
        return;
    const QString nome = griglia_datirilevati->TextMatrix(riga, 0);
    const QString testo = griglia_datirilevati->TextMatrix(riga, 1);
    const std::optional<QString> tipo = foto::TipoDatoRilevato(*p, idPunto(*p), nome);
    if (!tipo) {
        main_prg::MostraMessaggio("!", "Tipo dato non trovato ",
                                  "Impossibile proseguire nella modifica del valore del dato!");
        return;
    }
    QString scelta;
    if (*tipo == u"T") {
        const QString nuovo =
            Fuzioni::ChiediInput("S", "Nuovo rilevamento \"" + nome + "\"", "rilevamento:", testo).trimmed();
        // Free text has no separate code, so both columns get the same string. An empty answer
        // empties them, and the row then no longer counts as modified.
        griglia_datirilevati->setTextMatrix(riga, 3, nuovo);
        griglia_datirilevati->setTextMatrix(riga, 4, nuovo);
        return;
    }
    if (*tipo == u"L")
        scelta = main_prg::ScegliDaCombo(nome, testo, Appalto_id, true);
    else if (*tipo == u"K")
        scelta = main_prg::ScegliDaCombo("OPERAZIONI", testo, Appalto_id, false);
    else
        return;
    // An empty choice keeps whatever change was already pending in the row.
    if (scelta.trimmed().isEmpty())
        return;
    const foto::Voce v = foto::DividiVoce(scelta);
    griglia_datirilevati->setTextMatrix(riga, 4, v.codice);
    griglia_datirilevati->setTextMatrix(riga, 3, v.descrizione);
}

// Collects the modified rows and saves them for the selected point. On failure it returns before
// the reload, so the pending changes stay in the grid and can be saved again.
void frmZoom::cSalva_Click()
{
    const std::optional<foto::Punto> p = punto();
    if (!p || !Fuzioni::VerificaPermesso("edita"))
        return;
    QList<foto::ModificaDato> modifiche;
    for (int r = 1; r < griglia_datirilevati->Rows(); ++r) {
        // Column 3 decides whether a row is modified. A row whose column 3 is blank is skipped
        // even if column 4 holds something.
        if (griglia_datirilevati->TextMatrix(r, 0).trimmed().isEmpty() ||
            griglia_datirilevati->TextMatrix(r, 3).trimmed().isEmpty())
            continue;
        modifiche << foto::ModificaDato{{griglia_datirilevati->TextMatrix(r, 0), griglia_datirilevati->TextMatrix(r, 1),
                                         griglia_datirilevati->TextMatrix(r, 2)},
                                        griglia_datirilevati->TextMatrix(r, 3),
                                        griglia_datirilevati->TextMatrix(r, 4)};
    }
    const foto::EsitoDatiRilevati e = foto::SalvaDatiRilevati(*p, idPunto(*p), modifiche);
    if (!e.ok) {
        main_prg::MostraPassoFallito("Edita Dati Rilevati su Presa/Punto erogazione",
                                     "Errore nel salvataggio delle modifiche dei dati rilevati su presa/erogazione. \t"
                                     "Query che ha dato errore: " +
                                         e.errore);
        return;
    }
    if (e.eseguite > 0)
        main_prg::MostraMessaggio("i", "Salvataggio modifiche", "Modifiche dati rilevati salvate con successo");
    // Reading the data back shows the stored values and empties the pending columns, so a second
    // save does not send the same changes again.
    cdatirilevati_Click();
    if (main_prg::IdUtilizzatore >= 1)
        main_prg::ScriviLogUtilizzatore("Edita Lettura-Modifica Dati rilevati su presa/punto erogazione",
                                        "Modifica attività su lav.: " + Progressivo + " Query: " + e.ultima,
                                        Progressivo);
}

// Drops the pending changes in the grid alone; the database is not touched. The first loop stops
// at the first modified row, and without one the user is not asked to confirm.
void frmZoom::cAnnulla_Click()
{
    bool modificata = false;
    for (int r = 1; r < griglia_datirilevati->Rows() && !modificata; ++r)
        modificata = !griglia_datirilevati->TextMatrix(r, 3).trimmed().isEmpty();
    if (!modificata ||
        !main_prg::MostraMessaggio("?", "ANNULLAMENTO MODIFICHE", "Attenzione! Vuoi annullare le modifiche?"))
        return;
    for (int r = 1; r < griglia_datirilevati->Rows(); ++r) {
        griglia_datirilevati->setTextMatrix(r, 3, {});
        griglia_datirilevati->setTextMatrix(r, 4, {});
    }
}
