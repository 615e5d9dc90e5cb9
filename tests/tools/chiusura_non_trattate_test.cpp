// Closing untreated readings: the window's counts, the checks and questions in their order, the
// client rules as a table of cases, and that worked readings and other work orders never change.

#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Chiusura_Non_Trattate.h"
#include "tools/frm_Chiudi_Letture_Non_Trattate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;
using C = fs::Causa;
using Acc = fs::Accessibilita;

const QString Pericolosa = "?|ATTENZIONE!|Questa azione potrebbe essere pericolosa.\r\nSei sicuro di voler chiudere "
                           "tutte le letture allo stato %1";
const QString Generale = "?||Attenzione! Se si procede verranno chiuse %1 Utenze. Si intende procedere?";
const QString Concluso = "|Processo concluso|Sono state chiuse con successo %1 letture";

class Chiusura : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from utilizzatori_logs");
        Fuzioni::TabellaAppalti = {};
        main_prg::IdUtilizzatore = 2;
        // Work order 5 (id 77): two NUL (acc A and N), one RIS (P), one ASS and one CAR (A), and
        // one each of LET, SEL, SPE; work order 6 has a NUL of its own.
        exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, appalto_id, stato, acc, acc_nuova, "
                       "segn1, segn2, segn3, nota, data_lettura, ora_lettura, lettura_eseguita) values "
                       "(1, 5, 77, 3, 'NUL', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(2, 5, 77, 3, 'NUL', 'N', 'N', '', '', '', 'vecchia', '', '', ''),"
                       "(3, 5, 77, 3, 'RIS', 'P', 'P', '', '', '', 'vecchia', '', '', ''),"
                       "(4, 5, 77, 3, 'ASS', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(5, 5, 77, 3, 'CAR', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(6, 5, 77, 3, 'LET', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(7, 5, 77, 3, 'SEL', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(8, 5, 77, 3, 'SPE', 'A', 'A', '', '', '', 'vecchia', '', '', ''),"
                       "(9, 6, 78, 3, 'NUL', 'A', 'A', '', '', '', 'vecchia', '', '', '')");
    }
    void TearDown() override
    {
        Fuzioni::TabellaAppalti = {};
        Fuzioni::SorgenteListeMain = {};
        main_prg::IdUtilizzatore = 0;
        main_prg::Azienda.clear();
        main_prg::Sede_Nome.clear();
        ProgramDbTest::TearDown();
    }
    void ente(const QString &nome) { Fuzioni::TabellaAppalti[3].ente_nome = nome; }
    // id:stato,segn1,segn2,segn3,acc_nuova,data,ora,eseguita,nota of each reading.
    QString letture()
    {
        return scalar(siteDb(), "select group_concat(concat(id,':',concat_ws(',',stato,segn1,segn2,segn3,acc_nuova,"
                                "data_lettura,ora_lettura,lettura_eseguita,nota)) order by id separator ' ') from "
                                "letture");
    }
    const fs::LavorazioneDaChiudere lav{"5", "77", "Giro di prova"};
};

const QString Intatte = "1:NUL,,,,A,,,,vecchia 2:NUL,,,,N,,,,vecchia 3:RIS,,,,P,,,,vecchia 4:ASS,,,,A,,,,vecchia "
                        "5:CAR,,,,A,,,,vecchia 6:LET,,,,A,,,,vecchia 7:SEL,,,,A,,,,vecchia 8:SPE,,,,A,,,,vecchia "
                        "9:NUL,,,,A,,,,vecchia";

TEST_F(Chiusura, RegoleDeiClienti)
{
    struct {
        const char *nome;
        QString ente;
        fs::SceltaChiusura scelta;
        QList<bool> risposte;
        QStringList atteso;
        QString dopo; // the readings 1 and 2 afterwards ("" = all unchanged)
    } casi[] = {
        {"TIBO cartolina: 12:00:00",
         "tibo",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "3/2/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come CARTOLINE?"), Generale.arg(2), Concluso.arg(2)},
         "1:LET,14,,,A,03/02/2024,12:00:00,N,vecchia 2:LET,14,,,N,03/02/2024,12:00:00,N,vecchia"},
        {"TIBO con un'ora",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "03/02/2024", "10:00:00"},
         {true},
         {Pericolosa.arg("NUL  come CARTOLINE?"),
          "!|Errore Ora|Per quest'appalto non è possibile indicare un'ora, perchè sarà impostata l'ora 12:00:00"},
         ""},
        {"TIBO non trovato",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::NonTrovato, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come NON TROVATE?"), Generale.arg(2),
          "!|Azione non concessa|Attenzione! Non si possono chiudere letture di TIBO in modi diversi dal CARTOLINA"},
         ""},
        {"SULVANO_BARI 9:30:00",
         "SULVANO_BARI",
         {{"NUL"}, Acc::Tutte, C::Altro, "", "03/02/2024", "9:30:00"},
         {true},
         {Pericolosa.arg("NUL  come ALTRO?"), "!|Formato ora non valido!|Processo annullato"},
         ""},
        {"SULVANO_BARI 09:30:00",
         "SULVANO_BARI",
         {{"NUL"}, Acc::Tutte, C::Altro, "", "03/02/2024", "09:30:00"},
         {true, true},
         {Pericolosa.arg("NUL  come ALTRO?"), Generale.arg(2), Concluso.arg(2)},
         "1:LET,08,,,A,03/02/2024,09:30:00,N,vecchia 2:LET,08,,,N,03/02/2024,09:30:00,N,vecchia"},
        {"SULVANO_BARI senza ora",
         "SULVANO_BARI",
         {{"NUL"}, Acc::Tutte, C::Altro, "", "03/02/2024", " "},
         {true},
         {Pericolosa.arg("NUL  come ALTRO?"),
          "!|Impostare l'ora di chiusura delle utenze NON TRATTATE|Processo annullato"},
         ""},
        {"SULVANO_BARI con RIS",
         "SULVANO_BARI",
         {{"NUL", "RIS"}, Acc::Tutte, C::Altro, "", "03/02/2024", "09:30:00"},
         {true, true},
         {Pericolosa.arg("NUL, RIS  come ALTRO?"), Generale.arg(3),
          "#|Opzione non permessa|Spiacente, ma per SULVANO_BARI si può solo chiudere le utenze allo stato NUL"},
         ""},
        {"PELGASTRA nota di 5",
         "PELGASTRA",
         {{"NUL"}, Acc::Tutte, C::NonTrovato, "  ab'cd  ", "03/02/2024", ""},
         {true, true, true},
         {Pericolosa.arg("NUL  come NON TROVATE?"), Generale.arg(2),
          "?||Attenzione! Se si procede verranno chiuse 2 Utenze come 240 - CTR non trovato. Si intende procedere?",
          Concluso.arg(2)},
         "1:LET,240,0,0,A,03/02/2024,12:00:00,N,ab'cd 2:LET,240,0,0,N,03/02/2024,12:00:00,N,ab'cd"},
        {"PELGASTRA nota corta",
         "PELGASTRA_2020",
         {{"NUL"}, Acc::Tutte, C::NonTrovato, "ab", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come NON TROVATE?"), Generale.arg(2),
          "#|Opzione non permessa|Spiacente, ma per PELGASTRA_2020 è obbligatorio indicare una nota."},
         ""},
        {"7OKUR_CSV ingombro",
         "7OKUR_CSV",
         {{"NUL"}, Acc::Tutte, C::Ingombro, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come INGOMBRO?"),
          "?||Attenzione! Se si procede verranno chiuse 2 Utenze come 8 - Cartolina. Si intende procedere?",
          Concluso.arg(2)},
         "1:LET,8,0,0,A,03/02/2024,12:00:00,N,vecchia 2:LET,8,0,0,N,03/02/2024,12:00:00,N,vecchia"},
        {"ILVO: acc_nuova N solo per gli accessibili",
         "ILVO",
         {{"NUL"}, Acc::Tutte, C::NonTrovato, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come NON TROVATE?"), Generale.arg(2), Concluso.arg(2)},
         "1:LET,15,0,0,N,03/02/2024,12:00:00,N,vecchia 2:LET,15,0,0,N,03/02/2024,12:00:00,N,vecchia"},
        {"VOLPU altro rifiutato prima",
         "VOLPU",
         {{"NUL"}, Acc::Tutte, C::Altro, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come ALTRO?"), Generale.arg(2),
          "#|Opzione non permessa|Spiacente, ma per VOLPU non si può chiudere come ALTRO"},
         ""},
        {"SORMELVINATA solo inaccessibili",
         "SORMELVINATA",
         {{"NUL"}, Acc::Accessibili, C::Cartolina, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  ACCESSIBILI  come CARTOLINE?"), Generale.arg(1),
          "#|Opzione non permessa|Spiacente, ma per SORMELVINATA si chiudono solo i NON ACCESSIBILI o PARZIALMENTE "
          "ACCESSIBILI"},
         ""},
        {"SORMELVINATA inaccessibili",
         "SORMELVINATA",
         {{"NUL"}, Acc::Inaccessibili, C::Cartolina, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  INACCESSIBILI  come CARTOLINE?"), Generale.arg(1), Concluso.arg(1)},
         "1:NUL,,,,A,,,,vecchia 2:LET,A,0,0,N,03/02/2024,12:00:00,N,vecchia"},
        {"cliente senza regola",
         "NESSUNO",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "03/02/2024", ""},
         {true, true},
         {Pericolosa.arg("NUL  come CARTOLINE?"), Generale.arg(2),
          "!|APPALTO NON DEFINITO|Attenzione! Questa funzione speciale non è istruita per trattare le letture "
          "dell'appalto NESSUNO\r\nContattare l'assistenza"},
         ""},
        {"no alla prima domanda",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "03/02/2024", ""},
         {false},
         {Pericolosa.arg("NUL  come CARTOLINE?"), "!|Azione Annullata|L'azione è stata annullata dall'utente"},
         ""},
        {"no alla domanda generale",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "03/02/2024", ""},
         {true, false},
         {Pericolosa.arg("NUL  come CARTOLINE?"), Generale.arg(2), "!|Chiusura Utenze NON TRATTATE|Processo annullato"},
         ""},
        {"data non valida",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::Cartolina, "", "31/02/2024", ""},
         {true},
         {Pericolosa.arg("NUL  come CARTOLINE?"), "!|Errore Data|Devi specificare una data valida di lettura"},
         ""},
        {"nessuna causa",
         "TIBO",
         {{"NUL"}, Acc::Tutte, C::Nessuna, "", "03/02/2024", ""},
         {},
         {"!|Azione non selezionata|Non hai scelto una azione"},
         ""},
        {"nessuno stato",
         "TIBO",
         {{}, Acc::Tutte, C::Cartolina, "", "03/02/2024", ""},
         {},
         {"!|Errore|Devi scegliere almeno un filtro stato letture"},
         ""},
    };
    for (auto &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "update letture set stato=case id when 3 then 'RIS' when 4 then 'ASS' when 5 then 'CAR' "
                       "when 6 then 'LET' when 7 then 'SEL' when 8 then 'SPE' else 'NUL' end, segn1='', segn2='', "
                       "segn3='', acc_nuova=acc, data_lettura='', ora_lettura='', lettura_eseguita='', nota='vecchia'");
        ente(c.ente);
        port.clear();
        for (bool r : c.risposte)
            r ? port.answerYes() : port.answerNo();
        const fs::EsitoChiusura esito = fs::ChiudiNonTrattate(lav, c.scelta);
        EXPECT_EQ(zt::RichiesteViste(port.requests), c.atteso) << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
        const QString dopo = letture();
        if (c.dopo.isEmpty()) {
            EXPECT_EQ(dopo, Intatte);
        } else {
            EXPECT_TRUE(dopo.startsWith(c.dopo + " 3:RIS,,,,P,,,,vecchia 4:ASS,,,,A,,,,vecchia")) << dopo.toStdString();
            EXPECT_TRUE(dopo.endsWith("6:LET,,,,A,,,,vecchia 7:SEL,,,,A,,,,vecchia 8:SPE,,,,A,,,,vecchia "
                                      "9:NUL,,,,A,,,,vecchia"))
                << dopo.toStdString();
        }
        EXPECT_EQ(esito, c.dopo.isEmpty()
                             ? (c.ente == "NESSUNO" ? fs::EsitoChiusura::NonDefinito : fs::EsitoChiusura::Rifiutata)
                             : fs::EsitoChiusura::Chiusa);
    }
}

TEST_F(Chiusura, TuttiGliStatiNonToccanoLeLavorate)
{
    ente("JEB");
    fs::SceltaChiusura s{{"CAR", "NUL", "ASS", "RIS"}, Acc::Tutte, C::Altro, "", "03/02/2024", ""};
    port.answerYes().answerYes();
    EXPECT_EQ(fs::ChiudiNonTrattate(lav, s), fs::EsitoChiusura::Chiusa);
    EXPECT_TRUE(port.saw("?", "allo stato NUL, RIS, ASS, CAR  come ALTRO?")) << port.dump().toStdString();
    EXPECT_EQ(port.lastMessageText(), "Sono state chiuse con successo 5 letture");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id,stato,segn1) order by id) from letture"),
              "1LET07,2LET07,3LET07,4LET07,5LET07,6LET,7SEL,8SPE,9NUL");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs where azione='Funzione Speciale' and "
                               "lavorazione_progressivo='5' and log like '%Chiudi letture non trattate per la lav. 5'"),
              "1");
}

TEST_F(Chiusura, PiuAppaltiOFallimentoNonChiudonoNulla)
{
    ente("JEB");
    Fuzioni::TabellaAppalti[4].ente_nome = "TIBO";
    exec(siteDb(), "update letture set appalto_id=4 where id=2");
    fs::SceltaChiusura s{{"NUL"}, Acc::Tutte, C::Cartolina, "", "03/02/2024", ""};
    port.answerYes();
    EXPECT_EQ(fs::ChiudiNonTrattate(lav, s), fs::EsitoChiusura::Rifiutata);
    EXPECT_TRUE(port.saw("!", "appartengono a 2 appalti diversi")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'"), "1");
    // Within one contract (accessible only) it closes; a failing statement changes nothing.
    exec(siteDb(), "update letture set appalto_id=3");
    zt::TriggerDiProva t(siteDb(), "rifiuta_chiusura", zt::TriggerDiProva::Rifiuta("update", "letture"));
    port.clear();
    port.answerYes().answerYes();
    EXPECT_EQ(fs::ChiudiNonTrattate(lav, s), fs::EsitoChiusura::Rifiutata);
    EXPECT_EQ(port.lastMessageText(), "Errore nell'aprire le utenze NON TRATTATE. Processo Annullato");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='LET'"), "1");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "0");
}

TEST_F(Chiusura, LaFinestra)
{
    ente("TIBO");
    platform::FlexGrid griglia;
    griglia.FormatString("lav|id|nome");
    griglia.setColKey(0, "lav");
    griglia.setColKey(1, "id");
    griglia.setColKey(2, "nome");
    griglia.AddItem("5\t77\tGiro di prova");
    griglia.setRow(1);
    griglia.selectRow(1);
    Fuzioni::SorgenteListeMain = [&griglia] {
        Fuzioni::ListeMain m;
        m.Griglia_Lav = &griglia;
        return m;
    };
    frm_Chiudi_Letture_Non_Trattate w;
    w.show();
    w.TimerApertura_Timer();
    EXPECT_EQ(w.lLavorazione->text(), "5 - Giro di prova");
    QStringList didascalie;
    for (QCheckBox *c : w.cStato)
        didascalie << c->text() + (c->isChecked() ? "*" : "");
    for (QRadioButton *o : w.oAcc)
        didascalie << o->text() + (o->isChecked() ? "*" : "");
    EXPECT_EQ(didascalie,
              (QStringList{"Nul (2)*", "Ris (1)", "Ass (1)", "Car (1)", "Tutte (5)*", "Acc (3)", "Inacc (2)"}));
    w.oAzione[0]->setChecked(true);
    w.tData->setText("03/02/2024");
    w.tNota->setText("  chiusa a fine giro  ");
    zt::salvaSchermata(&w, "chiudi_letture_non_trattate");
    // A refusal leaves the window open with the choices; the closing closes it.
    w.tora->setText("10:00:00");
    port.answerYes();
    w.btEsegui_Click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tNota->text(), "chiusa a fine giro");
    w.tora->clear();
    port.clear();
    port.answerYes().answerYes();
    w.btEsegui_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(scalar(siteDb(), "select group_concat(distinct nota) from letture where segn1='14'"),
              "chiusa a fine giro");
}

} // namespace
