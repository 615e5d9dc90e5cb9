// The one-choice picker's lists, built from fixed items, statements, contracts and the catalogue,
// and its answer through the scripted seam.
#include "shared/windows/main_prg_Scelte.h"
#include "startup/Caricamenti.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/PickerDb.h"
#include "support/StampaQt.h"

#include <QDate>

using main_prg::ComponiCombo;
using main_prg::ListaScelta;

class ScegliDaCombo : public zt::PickerDbTest {};

TEST_F(ScegliDaCombo, FixedListsWhateverTheCaseOfTheTarget)
{
    struct Caso {
        const char *target, *valore, *titolo, *primo;
        qsizetype voci;
        int selezionata;
    };
    const Caso casi[] = {
        {"GESTIONE_MESSAGGI_TERMINALI", "", "Gestione messaggi verso i terminali android", "Invio messaggio", 2, -1},
        {"privilegi", "", "Modifica privilegi Utilizzatore", "1 - Solo Lettura", 3, -1},
        {"Archivio", "", "Seleziona stato archiviazione", "1 - solo fatturate", 3, -1},
        {"CONTRASSEGNI", "", "Seleziona contrassegno", "X", 10, -1},
        {"IN/OUT", "OUT", "Tipo di campo IN / OUT", "IN", 3, 1},
        {"in/out", "out", "Tipo di campo IN / OUT", "IN", 3, -1},
        {"UTENZE_BRUV", "", "Modifica Utenza", "Acqua Industriale", 6, -1},
        {"UNITA_BRUV", "", "Modifica Unità di Misura", "MJ", 4, -1},
        {"accessibilita", "", "Accessibilità", "Accessibile non letto", 3, -1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.target);
        const ListaScelta l = ComponiCombo(c.target, c.valore, 0, false);
        EXPECT_EQ(l.titolo, QString(c.titolo));
        ASSERT_EQ(l.voci.size(), c.voci);
        EXPECT_EQ(l.voci.first(), QString(c.primo));
        EXPECT_EQ(l.selezionata, c.selezionata);
    }
    EXPECT_EQ(ComponiCombo("UNITA_BRUV", "", 0, false).testo,
              "Conferma o modifica l'unità di misura per questo contatore");
}

TEST_F(ScegliDaCombo, AnUnknownTargetKeepsTheDesignTexts)
{
    const ListaScelta l = ComponiCombo("NON_ESISTE", "", 0, false);
    EXPECT_EQ(l.titolo, "...");
    EXPECT_EQ(l.testo, "...");
    EXPECT_TRUE(l.voci.isEmpty());
    EXPECT_EQ(l.selezionata, -1);
}

TEST_F(ScegliDaCombo, InstallationListsOfSealAndExtraFunctions)
{
    ente(3, "bolvin");
    appalto(5, 3);
    struct Caso {
        const char *azienda, *target;
        QStringList voci;
    };
    const Caso casi[] = {
        {"BOVINTA_ENERGIA", "PRESENZA_SIGILLO", {"0 - Non rilevato", "1 - Sigillo presente", "2 - Installato sigillo"}},
        {"ZAQ_METERS", "PRESENZA_SIGILLO", {"0 - Non rilevato", "1 - Sigillo presente", "2 - Installato sigillo"}},
        {"DORVASCO", "PRESENZA_SIGILLO", {}},
        {"ALTRA", "presenza_sigillo", {"0 - Non rilevato", "1 - Non presente", "2 - Presente"}},
        {"TELBU", "EDITA_FNZ_EXTRA", {"Modifica Zona Libro Pagina"}},
        {"GALZO", "EDITA_FNZ_EXTRA", {"Modifica ordine vie e civici"}},
        {"VUX_GOOGLE", "EDITA_FNZ_EXTRA", {"Nuovo appuntamento"}},
        {"MULVO", "EDITA_FNZ_EXTRA", {"Nuova anagrafica Indirizzo al Civico"}},
        {"BRUV", "EDITA_FNZ_EXTRA", {"Modifica Anagrafica"}},
        {"ALTRA", "EDITA_FNZ_EXTRA", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + " " + c.target);
        main_prg::Azienda = c.azienda;
        EXPECT_EQ(ComponiCombo(c.target, "", 5, false).voci, c.voci);
    }
}

TEST_F(ScegliDaCombo, ProgrammedDatesFollowTheContractsNoticeRules)
{
    ente(1, "ACME");
    appalto(1, 1, 0, 1);
    appalto(2, 1, 1, 0);
    appalto(3, 1, 0, 0);
    const QDate oggi = QDate::currentDate();
    for (auto [contratto, primo] : {std::pair{1, 4}, {2, 3}, {3, 1}}) {
        SCOPED_TRACE(contratto);
        const ListaScelta l = ComponiCombo("DATA-FINE", "", contratto, false);
        ASSERT_EQ(l.voci.size(), 61);
        EXPECT_EQ(l.voci.first(), oggi.addDays(primo).toString("dd/MM/yyyy"));
        EXPECT_EQ(l.voci.last(), oggi.addDays(primo + 60).toString("dd/MM/yyyy"));
        EXPECT_EQ(l.selezionata, 0);
    }
}

TEST_F(ScegliDaCombo, OtherContractsOfTheSameClient)
{
    ente(1, "ACME");
    ente(2, "SOLO");
    appalto(1, 1);
    appalto(4, 1);
    appalto(7, 2);
    EXPECT_EQ(ComponiCombo("APPALTI", "", 1, false).voci, QStringList{"004-ACME Gas-G-L"});
    EXPECT_TRUE(ComponiCombo("appalti", "", 7, false).voci.isEmpty());
}

TEST_F(ScegliDaCombo, BranchesWithTheCurrentOneChosen)
{
    exec(mainDb(), "INSERT INTO sede (sede_id, sede_alias, sede_attiva) VALUES (1, 'Alfa', 1), (2, 'Beta', 1), "
                   "(3, 'Chiusa', 0)");
    main_prg::Sede_id = "2";
    const ListaScelta l = ComponiCombo("Sedi", "", 0, false);
    EXPECT_EQ(l.titolo, "Cambio Sede");
    EXPECT_EQ(l.voci, (QStringList{"  1 - Alfa", "  2 - Beta"}));
    EXPECT_EQ(l.selezionata, 1);
}

TEST_F(ScegliDaCombo, FreeDevicesOfTheBranchAfterTheNoDeviceEntry)
{
    ListaScelta l = ComponiCombo("DISPOSITIVI", "", 0, false);
    EXPECT_EQ(l.voci, QStringList{"0"});
    EXPECT_EQ(l.selezionata, 0);
    exec(mainDb(), "INSERT INTO dispositivo (dispositivo_id, letturista_numero, sede_id, attivo) VALUES "
                   "(12, 0, 1, 1), (5, 0, 1, 1), (6, 3, 1, 1), (7, 0, 2, 1), (8, 0, 1, 0)");
    l = ComponiCombo("DISPOSITIVI", "", 0, false);
    EXPECT_EQ(l.voci, (QStringList{"0", "5", "12"}));
    EXPECT_EQ(l.selezionata, -1);
}

TEST_F(ScegliDaCombo, ClientsLimitedToTheUsersWholeIds)
{
    ente(1, "UNO");
    ente(10, "DIECI");
    ente(11, "UNDICI");
    ente(2, "DUE");
    ListaScelta l = ComponiCombo("ENTI", "FiltroEnte", 0, false);
    EXPECT_EQ(l.voci, (QStringList{"--annulla filtro--", "DIECI - 10", "DUE - 2", "UNDICI - 11", "UNO - 1"}));
    EXPECT_EQ(l.selezionata, -1);
    main_prg::EntiUtilizzatore = "1, 11";
    l = ComponiCombo("ENTI", "", 0, false);
    EXPECT_EQ(l.voci, (QStringList{"UNDICI - 11", "UNO - 1"}));
    // A stored list with text in it never reaches the statement: only its whole ids count.
    main_prg::EntiUtilizzatore = "2) OR (1=1";
    EXPECT_TRUE(ComponiCombo("ENTI", "", 0, false).voci.isEmpty());
    main_prg::EntiUtilizzatore = "99";
    l = ComponiCombo("ENTI", "FiltroEnte", 0, false);
    EXPECT_EQ(l.voci, QStringList{"--annulla filtro--"});
    EXPECT_EQ(l.selezionata, 0);
}

TEST_F(ScegliDaCombo, ReadersOfTheUsersClientsMatchWholeIdsOnly)
{
    exec(mainDb(),
         "INSERT INTO letturista (letturista_numero, letturista_nome, letturista_sede_id, letturista_attivo, enti) "
         "VALUES "
         "(1, 'Anna', 1, 1, '1'), (2, 'Bruno', 1, 1, '10,21'), (3, 'Carla', 1, 1, '3, 1'), (4, 'Dario', 1, 0, '1'), "
         "(5, 'Elena', 2, 1, '1'), (6, 'Fabio', 1, 1, '')");
    ListaScelta l = ComponiCombo("LETTURISTI", "", 0, false);
    EXPECT_EQ(l.titolo, "Lista Letturisti");
    EXPECT_EQ(l.voci, (QStringList{"001-Anna", "002-Bruno", "003-Carla", "006-Fabio"}));
    main_prg::EntiUtilizzatore = "1";
    EXPECT_EQ(ComponiCombo("LETTURISTI", "", 0, false).voci, (QStringList{"001-Anna", "003-Carla"}));
    main_prg::EntiUtilizzatore = "21,3";
    EXPECT_EQ(ComponiCombo("LETTURISTI", "", 0, false).voci, (QStringList{"002-Bruno", "003-Carla"}));
    main_prg::EntiUtilizzatore = "1) OR 1=1 --";
    EXPECT_TRUE(ComponiCombo("LETTURISTI", "", 0, false).voci.isEmpty());
}

TEST_F(ScegliDaCombo, NoteCodesByInstallation)
{
    exec(mainDb(),
         "INSERT INTO segnalazioni (ente_id, codice, Descrizione) VALUES (1, 'B2', 'Uno B'), (6, 'A1', 'Sei A'), "
         "(2, 'A0', 'Due A')");
    EXPECT_EQ(ComponiCombo("SEGNALAZIONI", "", 0, false).voci, (QStringList{"A0-Due A", "A1-Sei A", "B2-Uno B"}));
    main_prg::Azienda = "U7U";
    EXPECT_EQ(ComponiCombo("SEGNALAZIONI", "", 0, false).voci, QStringList{"B2-Uno B"});
    main_prg::Azienda = "DULM_TEST";
    EXPECT_EQ(ComponiCombo("SEGNALAZIONI", "", 0, false).voci, QStringList{"A1-Sei A"});
}

TEST_F(ScegliDaCombo, MeterPlacesOfTheClientWithThePlaceChosen)
{
    ente(4, "BRUVCO");
    appalto(9, 4);
    exec(siteDb(), "INSERT INTO locazioni (id, codice, Descrizione, ente_id) VALUES (3, 'B', 'Cantina', 4), "
                   "(12, 'A', 'Box', 4), (5, 'C', 'Altro', 1)");
    ListaScelta l = ComponiCombo("locazione", "Cantina", 9, false);
    EXPECT_EQ(l.voci, (QStringList{"012-Box", "003-Cantina"}));
    EXPECT_EQ(l.selezionata, 1);
    EXPECT_EQ(ComponiCombo("LOCAZIONI", "12", 9, false).selezionata, 0);
    EXPECT_EQ(ComponiCombo("LOCAZIONI", "Soffitta", 9, false).selezionata, -1);
    main_prg::Azienda = "BRUV";
    l = ComponiCombo("LOCAZIONI", "", 9, false);
    EXPECT_EQ(l.voci.last(), "Modifica Anagrafica");
    exec(siteDb(), "DELETE FROM locazioni");
    l = ComponiCombo("LOCAZIONI", "", 9, false);
    EXPECT_EQ(l.voci, QStringList{"Modifica Anagrafica"});
    EXPECT_EQ(l.selezionata, 0);
    // Only a place entry gives a place id; the extra entries of MULVO and BRUV give none.
    const struct {
        const char *voce;
        std::optional<int> id;
    } voci[] = {{"003-Cantina", 3},
                {"1234-Soffitta", 1234},
                {"Modifica Anagrafica", std::nullopt},
                {"Nuova anagrafica Indirizzo al Civico", std::nullopt},
                {"", std::nullopt}};
    for (const auto &v : voci)
        EXPECT_EQ(main_prg::IdLocazioneScelta(QString::fromUtf8(v.voce)), v.id) << v.voce;
}

TEST_F(ScegliDaCombo, LoadsOfTheOpenWorkOrderAndTerminal)
{
    exec(siteDb(), "INSERT INTO caricoterminali (caricoterminali_id, caricoterminali_descrizione, "
                   "caricoterminali_lavorazione_id, caricoterminali_terminale) VALUES (21, 'Giro nord', 300, 7), "
                   "(22, 'Giro sud', 300, 8), (23, 'Altro', 301, 7)");
    main_prg::LavorazioneCorrente = "300";
    EXPECT_EQ(ComponiCombo("CARICHI", "", 7, false).voci, QStringList{"Giro nord - 21"});
    main_prg::LavorazioneCorrente = "300 or 1=1";
    EXPECT_TRUE(ComponiCombo("CARICHI", "", 7, false).voci.isEmpty());
}

TEST_F(ScegliDaCombo, OperationsTimeBandsAndTowns)
{
    ente(1, "NORB", "08-11,11-14, 14-17");
    appalto(2, 1);
    exec(mainDb(),
         "INSERT INTO operazioni (ente_id, sede_id, codice, descrizione, ordine) VALUES (1, 1, 'X', 'Verifica', 1)");
    EXPECT_EQ(ComponiCombo("OPERAZIONI", "", 2, false).voci.first().section(" - ", 1), "Verifica");

    main_prg::AppaltoCorrente = "2";
    const ListaScelta fasce = ComponiCombo("FASCIA-ORARIA", "", 99, false);
    EXPECT_EQ(fasce.voci, (QStringList{"08-11", "11-14", " 14-17"}));
    EXPECT_EQ(fasce.selezionata, 0);

    exec(siteDb(), "INSERT INTO norb_impianti (comune, impianto) VALUES ('Zeta', '1'), ('Alfa', '2'), ('Alfa', '3')");
    EXPECT_TRUE(ComponiCombo("COMUNI_NORB", "", 2, false).voci.isEmpty());
    main_prg::Azienda = "HOVU";
    const ListaScelta comuni = ComponiCombo("COMUNI_NORB", "", 2, false);
    EXPECT_EQ(comuni.titolo, "Inserimento Comune per Ripassi NORB");
    EXPECT_EQ(comuni.voci, (QStringList{"Alfa", "Zeta"}));
}

TEST_F(ScegliDaCombo, CatalogueEntriesOfTheClientForTheFieldAsWritten)
{
    ente(3, "ACME");
    appalto(6, 3);
    auto &t = caricamenti::TabellaCataloghi;
    t[1] = {41, "F1", "Fabbrica Uno", 3, "fabbricante"};
    t[2] = {7, "F2", "Fabbrica Due", 3, "fabbricante"};
    t[3] = {8, "F3", "Altro cliente", 4, "fabbricante"};
    t[4] = {9, "M1", "Modello", 3, "modello"};
    t[5] = {10, "F4", "Maiuscolo", 3, "FABBRICANTE"};
    t[0].codice = "5";
    ListaScelta l = ComponiCombo("fabbricante", "7", 6, true);
    EXPECT_EQ(l.titolo, "Rilevazione fabbricante contatore");
    EXPECT_EQ(l.testo, "rilevazione:");
    EXPECT_EQ(l.voci, (QStringList{"", "   41 - Fabbrica Uno", "    7 - Fabbrica Due"}));
    EXPECT_EQ(l.selezionata, 2);
    l = ComponiCombo("diametro", "7", 6, true);
    EXPECT_EQ(l.voci, QStringList{""});
    EXPECT_EQ(l.selezionata, -1);

    zt::ScriptedPort &p = port;
    p.answerChoice(0).answerChoice(1).cancel();
    EXPECT_EQ(main_prg::ScegliDaCombo("fabbricante", "", 6, true), "");
    EXPECT_EQ(main_prg::ScegliDaCombo("fabbricante", "", 6, true), "   41 - Fabbrica Uno");
    EXPECT_EQ(main_prg::ScegliDaCombo("fabbricante", "", 6, true), "");
    EXPECT_EQ(p.requests.last().title, "Rilevazione fabbricante contatore");
    EXPECT_EQ(p.requests.last().text, "rilevazione:");
}

TEST_F(ScegliDaCombo, FlowRatesOfOneClientReplaceTheCatalogue)
{
    ente(6, "DULM");
    appalto(3, 6);
    exec(siteDb(),
         "INSERT INTO cataloghi (codice, Descrizione, ente_id, Nome_Campo) VALUES ('G4', 'g4', 6, 'portata'), "
         "('G6', 'g6', 6, 'portata'), ('Q1', 'q1', 6, 'qmax')");
    main_prg::Azienda = "LINEA_BULMO";
    ListaScelta l = ComponiCombo("portata", "", 3, true);
    EXPECT_EQ(l.voci, (QStringList{"G4", "G6"}));
    EXPECT_EQ(l.titolo, "...");
    main_prg::Azienda = "ALTRA";
    EXPECT_EQ(ComponiCombo("portata", "", 3, true).titolo, "Rilevazione portata contatore");
}

TEST_F(ScegliDaCombo, TheChosenEntryOrNothingWhenCancelled)
{
    port.answerChoiceText("OUT").cancel();
    EXPECT_EQ(main_prg::ScegliDaCombo("IN/OUT", "IN", 0, false), "OUT");
    const ui::Request &r = port.requests.first();
    EXPECT_EQ(r.kind, ui::Kind::Choice);
    EXPECT_EQ(r.title, "Tipo di campo IN / OUT");
    EXPECT_EQ(r.text, "tipo:");
    EXPECT_EQ(r.value, "0");
    EXPECT_EQ(main_prg::ScegliDaCombo("IN/OUT", "IN", 0, false), "");
}

TEST_F(ScegliDaCombo, AFailingStatementIsLoggedAndTheCatalogueStepSkipped)
{
    ente(1, "ACME");
    appalto(2, 1);
    caricamenti::TabellaCataloghi[1] = {5, "C", "Voce", 1, "OPERAZIONI"};
    caricamenti::TabellaCataloghi[0].codice = "1";
    exec(mainDb(), "DROP TABLE operazioni");
    zt::LogCatturato log;
    const ListaScelta l = ComponiCombo("OPERAZIONI", "", 2, true);
    EXPECT_EQ(l.titolo, "Seleziona l'operazione");
    EXPECT_TRUE(l.voci.isEmpty());
    EXPECT_TRUE(log.contiene("### Errore nel generare il combo con target [ OPERAZIONI ] [ "))
        << log.testo().toStdString();
    EXPECT_EQ(port.count("#"), 1); // the statement's own error message
}
