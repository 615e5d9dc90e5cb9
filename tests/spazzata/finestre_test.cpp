// The sweep of the console's windows of the readers' equipment (seal binders given and taken back,
// store articles given and given back, the assigned articles saved as a workbook, a replacement's log
// written to a file) and of the street-order windows (areas opened and reset, streets fitted in, cut
// and pasted, given an index, moved in and out of the order, the order saved; the manual order's
// move, fit-in, renumbering, reset and making effective), each action as the operator does it.
// fette: 3

#include "addresses/Ordinamento_Aree.h"
#include "addresses/Ordinamento_Civici.h"
#include "addresses/frmOrdinamentoManualeUtenti.h"
#include "addresses/frmSistemaCivici.h"
#include "addresses/frm_Ordinamento_Utenti.h"
#include "platform/gui/FlexGrid.h"
#include "readers/frm_Attrezzature.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::RigheDellaGriglia;

void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::TokenApi.clear();
    main_prg::IdLavorazioneCorrente = "7";
    main_prg::LavorazioneCorrente = "7";
}

template <class W> std::unique_ptr<zt::spazzata::Corsa> azione(typename zt::spazzata::Azione<W>::Definizione d)
{
    return std::make_unique<zt::spazzata::Azione<W>>("finestre_", programma, std::move(d));
}

// What the clean run left, read on the branch database.
std::function<void(Ambiente &)> atteso(const QString &sql, const QString &valore)
{
    return [sql, valore](Ambiente &a) { EXPECT_EQ(a.scalar(a.sede(), sql).toStdString(), valore.toStdString()); };
}

void scegli(QComboBox *c, const QString &testo)
{
    c->setCurrentIndex(c->findText(testo));
}

// Grid rows chosen as the operator chooses them (rows counted from 1).
void selezionaRighe(platform::FlexGrid *g, const QList<int> &righe)
{
    g->clearSelection();
    for (int r : righe)
        g->selectionModel()->select(g->model()->index(r - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// ---- the readers' equipment ----

void attrezzature(Ambiente &a)
{
    a.exec(a.main(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id, "
                     "letturista_attivo, dispositivo_id) values (12, 'ANNA', 1, 1, 3), (7, 'BRUNO', 1, 1, 4)");
    a.exec(a.main(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE-NORD')");
    a.exec(a.sede(), "insert into fascette (raccoglitore, terminale) values ('R1', 0), ('R1', 0), ('R2', 12)");
    a.exec(a.sede(), "insert into magazzino (matricola, articolo, descrizione, ente_id, terminale, stato) values "
                     "('M1', 'contatore', 'Contatore DN15', 4, 0, ''), ('M2', 'contatore', 'Contatore DN20', 4, 0, "
                     "''), ('M3', 'contatore', 'Contatore DN25', 4, 12, '')");
    a.exec(a.sede(), "insert into log_sostituzioni_zux_sap (id, data, avviso, cdl, esito, message_short, "
                     "message_full) values (1, '2024-03-05 10:00:00', 'AV1', 'C1', 1, 'ko', 'Matricola non trovata')");
}

const QString LeFascette =
    "select group_concat(concat(raccoglitore, ':', terminale) order by raccoglitore, terminale) from fascette";
const QString IlMagazzino =
    "select group_concat(concat_ws(':', matricola, terminale, stato) order by matricola) from magazzino";

std::unique_ptr<frm_fascette_letturista> finestraFascette(const QString &letturista)
{
    auto w = std::make_unique<frm_fascette_letturista>();
    w->Form_Load();
    scegli(w->cLetturista, letturista);
    w->aggiorna_griglia_fascette();
    return w;
}

QStringList vistaFascette(frm_fascette_letturista &w)
{
    QStringList s = RigheDellaGriglia(w.grglia_fascette_terminali, "fascetta");
    for (int i = 0; i < w.cRaccoglitore->count(); ++i)
        s << "libero " + w.cRaccoglitore->itemText(i);
    return s;
}

std::unique_ptr<frm_magazzino> finestraMagazzino(const QString &letturista)
{
    auto w = std::make_unique<frm_magazzino>();
    w->Form_Load();
    scegli(w->cLetturista, letturista);
    w->cEnte->setCurrentIndex(0);
    scegli(w->cArticolo, "contatore");
    w->aggiorna_griglia_articoli();
    w->aggiorna_griglia_articoli_assegnati();
    return w;
}

QStringList vistaMagazzino(frm_magazzino &w)
{
    return RigheDellaGriglia(w.griglia_articoli, "libero") +
           RigheDellaGriglia(w.griglia_articoli_assegnati, "assegnato");
}

std::unique_ptr<frm_log_zux_sap> finestraLog()
{
    auto w = std::make_unique<frm_log_zux_sap>();
    w->Text2->setText("C1");
    w->btApplica_Click();
    return w;
}

// ---- the street order by municipality and locality ----

// id, municipality, locality, street, number, street index
const char *const LettureDaOrdinare[] = {
    "1, 'ROMA', 'CENTRO', 'VIA VERDI', '1', 0",   "2, 'ROMA', 'CENTRO', 'VIA VERDI', '3', 0",
    "3, 'ROMA', 'CENTRO', 'VIA ROSSI', '2', 1",   "4, 'ROMA', 'OSTIA', 'VIA DEL MARE', '5', 2",
    "5, 'ROMA', 'OSTIA', 'VIA DEL MARE', '7', 2", "6, 'SANT''ANNA', '', 'VIA D''ORO', '1', 0",
    "7, 'SANT''ANNA', '', 'VIA VERDI', '2', 0",   "8, 'ROMA', 'OSTIA', 'VIA DEI PINI', '4', 3",
};

void lettureDaOrdinare(Ambiente &a)
{
    for (const char *r : LettureDaOrdinare)
        a.exec(a.sede(), QString("insert into letture (lavorazione_id, progressivo, sequenza, id, comune, localita, "
                                 "indirizzo, civico, ordine_vie, ordine_civici) values (7, 7, %1, 0)")
                             .arg(QString::fromLatin1(r).section(',', 0, 0) + ", " + r));
}

// The readings of the work order in the scratch table, as "APRI" left them on every area.
void vieAperte(Ambiente &a)
{
    lettureDaOrdinare(a);
    a.exec(a.sede(), "insert into riordini_vie (id, ordine_vie, ordine_civici, indirizzo, civico, localita, comune) "
                     "select id, ordine_vie, ordine_civici, indirizzo, civico, localita, comune from letture where "
                     "lavorazione_id=7");
}

// Every area ticked, as the operator ticks them before "APRI".
void spuntaTutte(frm_Ordinamento_Utenti &w)
{
    for (int r = 1; r < w.GrigliaAree->Rows(); ++r)
        w.GrigliaAree_Click(r);
}

// The window as "APRI" on every area left it: the filter and both lists read.
std::unique_ptr<frm_Ordinamento_Utenti> finestraVie()
{
    auto w = std::make_unique<frm_Ordinamento_Utenti>(ordinamento::Finestra::Comuni);
    w->TimerApertura_Timer();
    spuntaTutte(*w);
    QVector<ordinamento::Area> aree;
    for (int r = 1; r < w->GrigliaAree->Rows(); ++r)
        aree << ordinamento::Area{w->GrigliaAree->TextMatrix(r, 1), w->GrigliaAree->TextMatrix(r, 2), 0, 0, true};
    w->Filtro = ordinamento::FiltroAree(ordinamento::Finestra::Comuni, aree);
    w->MostraVie(true, {}, -1);
    w->MostraVie(false, {}, -1);
    return w;
}

QStringList vistaVie(frm_Ordinamento_Utenti &w)
{
    return RigheDellaGriglia(w.GrigliaAree, "area") + RigheDellaGriglia(w.GrigliaOrd, "ordinata") +
           RigheDellaGriglia(w.GrigliaDis, "disordinata");
}

const QString IlRiordino =
    "select group_concat(concat(id, ':', ordine_vie, ':', ordine_civici) order by id) from riordini_vie";
const QString LOrdineDelleLetture =
    "select group_concat(concat(id, ':', ordine_vie, ':', ordine_civici) order by id) from letture";

using Vie = frm_Ordinamento_Utenti;

std::unique_ptr<zt::spazzata::Corsa> azioneVie(const QString &nome, std::function<void(Vie &, Ambiente &)> fai,
                                               const QString &sql, const QString &dopo)
{
    return azione<Vie>({"vie_" + nome, vieAperte, finestraVie, std::move(fai), atteso(sql, dopo), vistaVie});
}

// The house-number dialog on a street of the opened areas: to be put in the order (`ordina`), or
// taken out of it from its index.
std::unique_ptr<frmSistemaCivici> finestraCivici(bool ordina, const QString &via, qint64 indice)
{
    const ordinamento::Filtro filtro = finestraVie()->Filtro;
    QVector<ordinamento::RigaCivico> civici;
    QString errore;
    const bool letti =
        ordina ? ordinamento::CiviciDaOrdinare(ordinamento::Finestra::Comuni, via, filtro, civici, errore)
               : ordinamento::CiviciOrdinati(ordinamento::Finestra::Comuni, via, indice, filtro, civici, errore);
    EXPECT_TRUE(letti) << errore.toStdString();
    auto w = std::make_unique<frmSistemaCivici>();
    w->form_chiamante = "frm_ordinamento_utenti";
    w->Azione = ordina ? "ORDINA" : "DISORDINA";
    w->Bandierina = indice;
    w->Filtro = filtro;
    w->Carica(via, civici);
    return w;
}

// ---- the street order by zone and book ----

void zoneAperte(Ambiente &a)
{
    // id, municipality, locality, zone, book, page, street, number, street index, instruction
    for (const char *r : {"1, 'ROMA', 'CENTRO', 1, 10, 1, 'VIA ROSSI', '2', 1, 1",
                          "2, 'ROMA', 'CENTRO', 1, 10, 1, 'VIA ROSSI', '4', 1, 2",
                          "3, 'ROMA', 'OSTIA', 1, 11, 2, 'VIA DEL MARE', '5', 2, 1",
                          "4, 'ROMA', 'OSTIA', 2, 20, 3, 'VIA VERDI', '1', 0, 0"})
        a.exec(a.sede(), QString("insert into letture (lavorazione_id, progressivo, sequenza, id, comune, localita, "
                                 "zona, libro, pagina, indirizzo, civico, ordine_vie, progressivo_istruzione) values "
                                 "(7, 7, %1, %2)")
                             .arg(QString::fromLatin1(r).section(',', 0, 0), QString::fromLatin1(r)));
    const QString colonne = ordinamento::TipoDi(ordinamento::Finestra::ZoneLibri).colonne.join(", ");
    a.exec(a.sede(), "insert into riordini_vie_da_zonalibro (" + colonne + ") select " + colonne +
                         " from letture where lavorazione_id=7");
}

std::unique_ptr<frm_Ordinamento_Utenti> finestraZone()
{
    auto w = std::make_unique<frm_Ordinamento_Utenti>(ordinamento::Finestra::ZoneLibri);
    w->TimerApertura_Timer();
    spuntaTutte(*w);
    QVector<ordinamento::Area> aree;
    for (int r = 1; r < w->GrigliaAree->Rows(); ++r)
        aree << ordinamento::Area{w->GrigliaAree->TextMatrix(r, 1), w->GrigliaAree->TextMatrix(r, 2), 0, 0, true};
    w->Filtro = ordinamento::FiltroAree(ordinamento::Finestra::ZoneLibri, aree);
    w->MostraVie(true, {}, -1);
    w->MostraVie(false, {}, -1);
    // The first ordered street chosen, its instructions listed.
    selezionaRighe(w->GrigliaOrd, {1});
    w->GrigliaOrd->setRow(1);
    w->CaricaProgressivi();
    return w;
}

QStringList vistaZone(frm_Ordinamento_Utenti &w)
{
    return vistaVie(w) + RigheDellaGriglia(w.grigliaProgressivi, "progressivo");
}

const QString LeZone = "select group_concat(concat_ws(':', id, zona, libro, pagina, ordine_vie, "
                       "progressivo_istruzione) order by id) from riordini_vie_da_zonalibro";

// ---- the manual order ----

void ordineManuale(Ambiente &a)
{
    // id, customer, street, number, file order, customer order, street order
    for (const char *r : {"1, 'ROSSI', 'VIA PO', '1', 1, 10, 10", "2, 'BIANCHI', 'VIA PO', '2', 2, 20, 20",
                          "3, 'VERDI', 'VIA PO', '3', 3, 30, 30", "4, 'NERI', 'VIA PO', '4', 4, 40, 40",
                          "5, 'GIALLI', 'VIA XX', '1', 6, 50, 60", "6, 'BLU', 'VIA XX', '3', 5, 60, 50"})
        a.exec(a.sede(), QString("insert into letture (lavorazione_id, progressivo, id, utente, indirizzo, civico, "
                                 "sequenza, ordine_utenti, ordine_vie, ordine_civici) values (7, 7, %1, 0)")
                             .arg(r));
}

std::unique_ptr<frmOrdinamentoManualeUtenti> finestraManuale(bool nuovo, const QStringList &voci)
{
    auto w = std::make_unique<frmOrdinamentoManualeUtenti>();
    w->Timer1_Timer();
    if (nuovo)
        w->oOrdinamento[1]->click();
    for (const QString &v : voci) {
        w->tIndici->setText(v);
        w->tIndici_Invio();
    }
    return w;
}

QStringList vistaManuale(frmOrdinamentoManualeUtenti &w)
{
    QStringList s = RigheDellaGriglia(w.griglia, "lettura");
    for (int i = 0; i < w.listaSelezioni->count(); ++i)
        s << "voce " + w.listaSelezioni->item(i)->text();
    s << "caselle " + w.tIndici->text() + "|" + w.tDestinazione->text();
    return s;
}

const QString GliOrdini = "select group_concat(concat(id, ':', ordine_utenti, ':', ordine_vie) order by id) from "
                          "letture";

using Manuale = frmOrdinamentoManualeUtenti;

std::unique_ptr<zt::spazzata::Corsa> azioneManuale(const QString &nome, bool nuovo, const QStringList &voci,
                                                   std::function<void(Manuale &, Ambiente &)> fai, const QString &dopo)
{
    return azione<Manuale>({"manuale_" + nome, ordineManuale, [nuovo, voci] { return finestraManuale(nuovo, voci); },
                            std::move(fai), atteso(GliOrdini, dopo), vistaManuale});
}

TEST(SpazzataFinestre, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // Seal binders and store articles.
    corse.push_back(azione<frm_fascette_letturista>({"fascette_assegnazione", attrezzature,
                                                     [] { return finestraFascette("7-BRUNO"); },
                                                     [](frm_fascette_letturista &w, Ambiente &) {
                                                         scegli(w.cRaccoglitore, "R1");
                                                         w.bAssegna_Click();
                                                     },
                                                     atteso(LeFascette, "R1:7,R1:7,R2:12"), vistaFascette}));
    corse.push_back(
        azione<frm_fascette_letturista>({"fascette_ritiro", attrezzature, [] { return finestraFascette("12-ANNA"); },
                                         [](frm_fascette_letturista &w, Ambiente &a) {
                                             a.porta.answerYes();
                                             w.grglia_fascette_terminali_DblClick(1);
                                         },
                                         atteso(LeFascette, "R1:0,R1:0,R2:0"), vistaFascette}));
    corse.push_back(
        azione<frm_magazzino>({"magazzino_assegnazione", attrezzature, [] { return finestraMagazzino("7-BRUNO"); },
                               [](frm_magazzino &w, Ambiente &) {
                                   selezionaRighe(w.griglia_articoli, {1, 2});
                                   w.bAssegna_Click();
                               },
                               atteso(IlMagazzino, "M1:7:,M2:7:,M3:12:"), vistaMagazzino}));
    corse.push_back(
        azione<frm_magazzino>({"magazzino_ritiro", attrezzature, [] { return finestraMagazzino("12-ANNA"); },
                               [](frm_magazzino &w, Ambiente &a) {
                                   a.porta.answerYes();
                                   w.griglia_articoli_assegnati_DblClick(1);
                               },
                               atteso(IlMagazzino, "M1:0:,M2:0:,M3:12:disassegnato"), vistaMagazzino}));
    corse.push_back(azione<frm_magazzino>(
        {"magazzino_xls",
         attrezzature,
         [] { return finestraMagazzino("12-ANNA"); },
         [](frm_magazzino &w, Ambiente &a) {
             a.porta.answerFile(QDir(a.cartella()).filePath("assegnati.xlsx"));
             w.Command1_Click();
         },
         [](Ambiente &a) { EXPECT_TRUE(QFile::exists(QDir(a.cartella()).filePath("assegnati.xlsx"))); },
         {}}));
    corse.push_back(azione<frm_log_zux_sap>(
        {"log_sap_estratto",
         attrezzature,
         finestraLog,
         [](frm_log_zux_sap &w, Ambiente &a) {
             main_prg::DirPrg = a.cartella();
             w.Griglia_DblClick(1);
         },
         [](Ambiente &a) { EXPECT_TRUE(QFile::exists(QDir(a.cartella()).filePath("AV1.txt"))); },
         {}}));

    // The street order by municipality and locality.
    corse.push_back(azione<Vie>({"vie_apertura", lettureDaOrdinare,
                                 [] {
                                     auto w = std::make_unique<Vie>(ordinamento::Finestra::Comuni);
                                     w->TimerApertura_Timer();
                                     spuntaTutte(*w);
                                     return w;
                                 },
                                 [](Vie &w, Ambiente &) { w.btApri_Click(); },
                                 atteso("select count(*) from riordini_vie", "8"), vistaVie}));
    corse.push_back(azioneVie(
        "azzeramento",
        [](Vie &w, Ambiente &a) {
            a.porta.answerYes();
            w.Command5_Click();
        },
        IlRiordino, "1:0:0,2:0:0,3:0:0,4:0:0,5:0:0,6:0:0,7:0:0,8:0:0"));
    corse.push_back(
        azione<Vie>({"vie_incastro",
                     [](Ambiente &a) {
                         vieAperte(a);
                         // A house number of an ordered street still on the left.
                         a.exec(a.sede(), "insert into letture (lavorazione_id, progressivo, sequenza, "
                                          "id, comune, localita, indirizzo, civico) values (7, 7, 9, 9, "
                                          "'ROMA', 'OSTIA', 'VIA DEI PINI', '6')");
                         a.exec(a.sede(), "insert into riordini_vie (id, ordine_vie, ordine_civici, "
                                          "indirizzo, civico, localita, comune) values (9, 0, 0, 'VIA DEI "
                                          "PINI', '6', 'OSTIA', 'ROMA')");
                     },
                     finestraVie,
                     [](Vie &w, Ambiente &a) {
                         a.porta.answerYes();
                         w.btIncastra_Click();
                     },
                     atteso(IlRiordino, "1:0:0,2:0:0,3:1:0,4:2:0,5:2:0,6:0:0,7:0:0,8:3:0,9:3:0"), vistaVie}));
    corse.push_back(azioneVie(
        "taglia_incolla",
        [](Vie &w, Ambiente &a) {
            w.GrigliaOrd->setRow(3);
            w.GrigliaOrd_MouseDown(2, 1);
            w.GrigliaOrd->setRow(1);
            a.porta.answerYes();
            w.GrigliaOrd_MouseDown(2, 1);
        },
        IlRiordino, "1:0:0,2:0:0,3:2:0,4:3:0,5:3:0,6:0:0,7:0:0,8:1:0"));
    corse.push_back(azioneVie(
        "indice",
        [](Vie &w, Ambiente &a) {
            w.GrigliaOrd->setRow(2);
            a.porta.answerInput("7");
            w.GrigliaOrd_MouseDown(1, 1);
        },
        IlRiordino, "1:0:0,2:0:0,3:1:0,4:7:0,5:7:0,6:0:0,7:0:0,8:3:0"));
    corse.push_back(azioneVie(
        "accoda_via",
        [](Vie &w, Ambiente &) {
            w.GrigliaDis->setRow(1);
            w.SpostaCivici(w.GrigliaDis, 1);
        },
        IlRiordino, "1:0:0,2:0:0,3:1:0,4:2:0,5:2:0,6:4:1,7:0:0,8:3:0"));
    // The right click on a street of several house numbers: they are put in order in the dialog.
    corse.push_back(azioneVie(
        "clic_via_civici",
        [](Vie &w, Ambiente &a) {
            w.GrigliaDis->setRow(w.GrigliaDis->FindRow("VIA VERDI", 0));
            a.porta.onModal("frmSistemaCivici", [&a](QObject *o) {
                auto *d = qobject_cast<frmSistemaCivici *>(o);
                a.porta.answerYes();
                d->btApplica_Click();
                return d->result();
            });
            w.GrigliaDis_MouseDown(2);
        },
        IlRiordino, "1:4:1,2:4:3,3:1:0,4:2:0,5:2:0,6:0:0,7:4:2,8:3:0"));
    corse.push_back(azioneVie(
        "togli_via",
        [](Vie &w, Ambiente &a) {
            w.GrigliaOrd->setRow(1);
            a.porta.answerYes();
            w.SpostaCivici(w.GrigliaOrd, 2);
        },
        IlRiordino, "1:0:0,2:0:0,3:0:0,4:2:0,5:2:0,6:0:0,7:0:0,8:3:0"));
    corse.push_back(azioneVie(
        "accoda_tutte",
        [](Vie &w, Ambiente &a) {
            a.porta.answerYes();
            w.btSpostaSxDx_Click();
        },
        IlRiordino, "1:5:1,2:5:3,3:1:0,4:2:0,5:2:0,6:4:1,7:5:2,8:3:0"));
    corse.push_back(azioneVie(
        "riporta_a_sinistra",
        [](Vie &w, Ambiente &a) {
            selezionaRighe(w.GrigliaOrd, {2, 3});
            a.porta.answerYes();
            w.btMultiSposta_Click();
        },
        IlRiordino, "1:0:0,2:0:0,3:1:0,4:0:0,5:0:0,6:0:0,7:0:0,8:0:0"));
    corse.push_back(
        azione<Vie>({"vie_salvataggio",
                     [](Ambiente &a) {
                         vieAperte(a);
                         a.exec(a.sede(), "update riordini_vie set ordine_vie=4 where id in (1, 2)");
                     },
                     finestraVie, [](Vie &w, Ambiente &) { w.btSalva_Click(); },
                     atteso(LOrdineDelleLetture, "1:4:0,2:4:0,3:1:0,4:2:0,5:2:0,6:0:0,7:0:0,8:3:0"), vistaVie}));

    // The house-number dialog.
    corse.push_back(azione<frmSistemaCivici>({"civici_ordina",
                                              vieAperte,
                                              [] { return finestraCivici(true, "VIA VERDI", 0); },
                                              [](frmSistemaCivici &w, Ambiente &a) {
                                                  a.porta.answerYes();
                                                  w.btApplica_Click();
                                              },
                                              atteso(IlRiordino, "1:4:1,2:4:3,3:1:0,4:2:0,5:2:0,6:0:0,7:4:2,8:3:0"),
                                              {}}));
    corse.push_back(azione<frmSistemaCivici>({"civici_disordina",
                                              vieAperte,
                                              [] { return finestraCivici(false, "VIA DEL MARE", 2); },
                                              [](frmSistemaCivici &w, Ambiente &a) {
                                                  a.porta.answerYes();
                                                  w.btApplica_Click();
                                              },
                                              atteso(IlRiordino, "1:0:0,2:0:0,3:1:0,4:0:0,5:0:0,6:0:0,7:0:0,8:3:0"),
                                              {}}));
    corse.push_back(azione<frmSistemaCivici>({"civici_pari_dispari",
                                              vieAperte,
                                              [] { return finestraCivici(true, "VIA VERDI", 0); },
                                              [](frmSistemaCivici &w, Ambiente &a) {
                                                  a.porta.answerYes();
                                                  w.cmdPariCrescPoiDispDecr_Click();
                                              },
                                              atteso(IlRiordino, "1:5:2,2:5:1,3:1:0,4:2:0,5:2:0,6:0:0,7:4:1,8:3:0"),
                                              {}}));

    // The street order by zone and book.
    corse.push_back(azione<Vie>({"zone_cambio_libro", zoneAperte, finestraZone,
                                 [](Vie &w, Ambiente &a) {
                                     a.porta.answerInput("3").answerInput("30").answerInput("4").answerYes();
                                     w.btCambioLibroEPagina_Click();
                                 },
                                 atteso(LeZone, "1:3:30:4:0:1,2:3:30:4:0:2,3:1:11:2:2:1,4:2:20:3:0:0"), vistaZone}));
    corse.push_back(azione<Vie>({"zone_progressivi", zoneAperte, finestraZone,
                                 [](Vie &w, Ambiente &) {
                                     w.grigliaProgressivi->setTextMatrix(1, 0, "5");
                                     w.grigliaProgressivi->setRow(1);
                                     w.btApplicaNuovoOrdinamentoProgressivi_Click();
                                 },
                                 atteso(LeZone, "1:1:10:1:1:5,2:1:10:1:1:2,3:1:11:2:2:1,4:2:20:3:0:0"), vistaZone}));

    // The manual order.
    corse.push_back(azioneManuale(
        "spostamento", true, {"6:5"},
        [](Manuale &w, Ambiente &) {
            w.tDestinazione->setText("2");
            w.Command1_Click();
        },
        "1:10:1,2:20:2,3:30:5,4:40:6,5:50:3,6:60:4"));
    corse.push_back(azioneManuale(
        "incastro", false, {"5"}, [](Manuale &w, Ambiente &) { w.btResetOrdRange_Click(); },
        "1:1:10,2:2:20,3:3:30,4:4:40,5:6:60,6:5:50"));
    corse.push_back(azioneManuale(
        "reindicizzazione", false, {}, [](Manuale &w, Ambiente &) { w.btReindicizza_Click(); },
        "1:1:10,2:2:20,3:3:30,4:4:40,5:5:60,6:6:50"));
    corse.push_back(azioneManuale(
        "azzeramento_nuovo", true, {},
        [](Manuale &w, Ambiente &a) {
            a.porta.answerYes().answerYes();
            w.btResettaNuovoOrdinamento_Click();
        },
        "1:10:10,2:20:20,3:30:30,4:40:40,5:50:50,6:60:60"));
    corse.push_back(azioneManuale(
        "applicazione", true, {},
        [](Manuale &w, Ambiente &a) {
            a.porta.answerYes();
            w.btApplica_Click();
        },
        "1:10:10,2:20:20,3:30:30,4:40:40,5:60:60,6:50:50"));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
