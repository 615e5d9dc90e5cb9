// The sweep of the locality normalisation's actions that no other run presses: the multiple direct
// normalisation and the deletion of a canonical locality, and every action of the street side (a
// street taken as canonical alone or several at once, a spelling put under a canonical street or
// detached from it, a made-up canonical street, its deletion, the work order's streets confirmed).
// fette: 3

#include "addresses/frm_NormalizzaLocalita.h"
#include "platform/gui/FlexGrid.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "spazzata/Localita.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"

#include <QItemSelectionModel>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;
using Normalizzazione = zt::spazzata::Azione<frm_NormalizzaLocalita>;

void programma()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "XZ";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::LavorazioneCorrente = "5";
    main_prg::IdLavorazioneCorrente = "77";
}

// Work order 5 (id 77) in ROMA and OSTIA, both normalised; of its four streets one is a known
// spelling of VIA VERDI and three are unknown.
void stradario(Ambiente &a)
{
    zt::spazzata::LocalitaNormalizzate(a);
    for (const char *r : {"1, 'RM', 'ROMA', 'ROMA', '00100', 'VIA VERDI', 1, 0, ''",
                          "2, 'RM', 'ROMA', 'ROMA', '00100', 'V. VERDI', 1, 1, 'VIA VERDI'",
                          "3, 'RM', 'ROMA', 'ROMA', '00100', 'VIA NERI', 1, 0, ''"})
        a.exec(a.sede(), QString("insert into indirizzi_normalizzati (id, provincia, comune, localita, cap, "
                                 "indirizzo, normalizzato, padre, indirizzo_padre) values (%1)")
                             .arg(r));
    for (const char *r : {"5, 1, 77, 'RM', 'ROMA', 'ROMA', '00100', 'V. VERDI', 'NUL'",
                          "5, 2, 77, 'RM', 'ROMA', 'ROMA', '00100', 'VIA ROSSI', 'NUL'",
                          "5, 3, 77, 'RM', 'ROMA', 'ROMA', '00100', 'VIA BIANCHI', 'NUL'",
                          "5, 4, 77, 'RM', 'ROMA', 'OSTIA', '00121', 'VIA DEL MARE', 'NUL'"})
        a.exec(a.sede(), QString("insert into letture (progressivo, sequenza, lavorazione_id, provincia, comune, "
                                 "localita, cap, indirizzo, stato) values (%1)")
                             .arg(r));
}

int riga(platform::FlexGrid *g, const QString &chiave, const QString &valore)
{
    return g->FindRow(valore, g->ColIndex(chiave));
}

std::unique_ptr<frm_NormalizzaLocalita> finestraLocalita()
{
    auto w = std::make_unique<frm_NormalizzaLocalita>();
    w->TimerApertura_Timer();
    return w;
}

// The window on the streets, as "Normalizza indirizzi" opens them.
std::unique_ptr<frm_NormalizzaLocalita> finestraIndirizzi()
{
    auto w = finestraLocalita();
    w->cNormalizzaIndirizzi_Click();
    return w;
}

// The spellings of VIA VERDI shown, as a click on it shows them.
std::unique_ptr<frm_NormalizzaLocalita> finestraFiglie()
{
    auto w = finestraIndirizzi();
    w->grigliaIndirizziN->setRow(riga(w->grigliaIndirizziN, "indirizzo", "VIA VERDI"));
    w->grigliaIndirizziN_Click();
    return w;
}

// The streets matched with their canonical forms, as "SALVA" leaves them.
std::unique_ptr<frm_NormalizzaLocalita> finestraAbbinamenti()
{
    auto w = finestraIndirizzi();
    EXPECT_TRUE(w->PopolaGrigliaAbbinamentiIndirizziNormalizzati());
    return w;
}

QStringList vista(frm_NormalizzaLocalita &w)
{
    return RigheDellaGriglia(w.Griglia, "località sconosciuta") + RigheDellaGriglia(w.grigliaN, "località canonica") +
           RigheDellaGriglia(w.grigliaIndirizzi, "via sconosciuta") +
           RigheDellaGriglia(w.grigliaIndirizziN, "via canonica") +
           RigheDellaGriglia(w.grigliaIndirizziF, "via figlia");
}

// Rows of a grid chosen as the operator chooses them, the first of them current.
void scegli(platform::FlexGrid *g, const QString &chiave, const QStringList &valori)
{
    g->clearSelection();
    for (const QString &v : valori)
        g->selectionModel()->select(g->model()->index(riga(g, chiave, v) - 1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    g->setCurrentCell(riga(g, chiave, valori.first()) - 1, 0, QItemSelectionModel::NoUpdate);
}

const QString LeLocalita = "select group_concat(concat_ws('|', localita, normalizzato, padre, localita_padre) order "
                           "by localita) from localita_normalizzate";
const QString LeVie = "select group_concat(concat_ws('|', indirizzo, normalizzato, padre, indirizzo_padre) order by "
                      "indirizzo) from indirizzi_normalizzati";

// The same with two localities of the work order still unknown.
void conSconosciute(Ambiente &a)
{
    stradario(a);
    a.exec(a.sede(), "insert into letture (progressivo, sequenza, lavorazione_id, provincia, comune, localita, cap, "
                     "indirizzo, stato) values (5, 5, 77, 'RM', 'FIUMICINO', 'FIUMICINO', '00054', 'VIA PORTUENSE', "
                     "'NUL'), (5, 6, 77, 'RM', 'FIUMICINO', 'MACCARESE', '00057', 'VIA DEL LAGO', 'NUL')");
}

std::unique_ptr<zt::spazzata::Corsa> azione(const QString &nome,
                                            std::function<std::unique_ptr<frm_NormalizzaLocalita>()> apri,
                                            std::function<void(frm_NormalizzaLocalita &, Ambiente &)> fai,
                                            std::function<void(Ambiente &)> pulito,
                                            std::function<void(Ambiente &)> prepara = stradario)
{
    return std::make_unique<Normalizzazione>("inventario2_", programma,
                                             Normalizzazione::Definizione{nome, std::move(prepara), std::move(apri),
                                                                          std::move(fai), std::move(pulito), vista});
}

TEST(SpazzataInventario2, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // The localities.
    corse.push_back(azione(
        "localita_multipla", finestraLocalita,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.Griglia->selectAll();
            a.porta.answerYes();
            w.cNormalizzazioneMultiplaDirettaLocalita_Click();
        },
        Atteso(LeLocalita, "FIUMICINO|1|0|,MACCARESE|1|0|,OSTIA|1|0|,R. CENTRO|1|1|ROMA,ROMA|1|0|,ROMA C.|1|1|ROMA",
               true),
        conSconosciute));
    corse.push_back(azione(
        "localita_cancella", finestraLocalita,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.grigliaN->setRow(riga(w.grigliaN, "localita", "OSTIA"));
            a.porta.answerYes();
            w.cCancellazioneLocalitaNormalizzata_Click();
        },
        Atteso(LeLocalita, "R. CENTRO|1|1|ROMA,ROMA|1|0|,ROMA C.|1|1|ROMA", true), conSconosciute));

    // The streets.
    corse.push_back(azione(
        "vie_diretta", finestraIndirizzi,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.grigliaIndirizzi->setRow(riga(w.grigliaIndirizzi, "indirizzo", "VIA ROSSI"));
            a.porta.answerYes();
            w.grigliaIndirizzi_DblClick();
        },
        Atteso(LeVie, "V. VERDI|1|1|VIA VERDI,VIA NERI|1|0|,VIA ROSSI|1|0|,VIA VERDI|1|0|", true)));
    corse.push_back(azione(
        "vie_multipla", finestraIndirizzi,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.grigliaIndirizzi->selectAll();
            a.porta.answerYes();
            w.CNormalizzazioneMultiplaIndirizziDiretta_Click();
        },
        Atteso(LeVie,
               "V. VERDI|1|1|VIA VERDI,VIA BIANCHI|1|0|,VIA DEL MARE|1|0|,VIA NERI|1|0|,VIA ROSSI|1|0|,VIA VERDI|1|0|",
               true)));
    corse.push_back(azione(
        "vie_sotto_padre", finestraIndirizzi,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            scegli(w.grigliaIndirizzi, "indirizzo", {"VIA ROSSI", "VIA BIANCHI"});
            w.grigliaIndirizziN->setRow(riga(w.grigliaIndirizziN, "indirizzo", "VIA NERI"));
            a.porta.answerYes();
            w.grigliaIndirizziN_DblClick();
        },
        Atteso(LeVie,
               "V. VERDI|1|1|VIA VERDI,VIA BIANCHI|1|3|VIA NERI,VIA NERI|1|0|,VIA ROSSI|1|3|VIA NERI,VIA VERDI|1|0|",
               true)));
    corse.push_back(azione(
        "vie_stacca", finestraFiglie,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.grigliaIndirizziF->setRow(riga(w.grigliaIndirizziF, "indirizzo", "V. VERDI"));
            a.porta.answerYes();
            w.grigliaIndirizziF_DblClick();
        },
        Atteso(LeVie, "V. VERDI|0|0|,VIA NERI|1|0|,VIA VERDI|1|0|", true)));
    corse.push_back(azione(
        "vie_fittizia", finestraIndirizzi,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            a.porta.answerInput("RM").answerInput("ROMA").answerInput("ROMA").answerInput("00100").answerInput(
                "VIA GIALLI");
            w.cCreaIndirizzoFittizioNormalizzato_Click();
        },
        Atteso(LeVie, "V. VERDI|1|1|VIA VERDI,VIA GIALLI|1|0|,VIA NERI|1|0|,VIA VERDI|1|0|", true)));
    corse.push_back(azione(
        "vie_cancella", finestraIndirizzi,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            w.grigliaIndirizziN->setRow(riga(w.grigliaIndirizziN, "indirizzo", "VIA VERDI"));
            a.porta.answerYes();
            w.ccancellaIndirizzoFittizioNormalizzato_Click();
        },
        Atteso(LeVie, "V. VERDI|0|1|,VIA NERI|1|0|", true)));
    corse.push_back(azione(
        "vie_conferma", finestraAbbinamenti,
        [](frm_NormalizzaLocalita &w, Ambiente &a) {
            a.porta.answerYes();
            w.cConfermaNormalizzazioneIndirizzi_Click();
        },
        Atteso("select group_concat(concat(sequenza, ':', indirizzo) order by sequenza) from letture",
               "1:VIA VERDI,2:VIA ROSSI,3:VIA BIANCHI,4:VIA DEL MARE", true)));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
