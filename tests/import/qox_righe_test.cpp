// The QOX state synchronisation's row step on the real branch database: which reading a request row
// updates, when it leaves one alone, the history copies, the readings made or restored for a
// request, and the log rows with the count of the statement that really ran.

#include "FixtureQox.h"

#include "support/IdNonLetto.h"
#include "support/ProxyDb.h"
#include "support/TriggerDiProva.h"

#include "import/outside/Qox_Copia.h"
#include "import/outside/Qox_Righe.h"
#include "shared/Interruzioni.h"
#include "startup/MySql.h"

#include <gtest/gtest.h>
#include <optional>

using namespace qox;

class RigheQox : public zt::QoxDb {
protected:
    void riga(const QStringList &celle) { ElaboraRiga(corsa, RigaDaCelle(celle)); }
    QString lettura(int id)
    {
        return righe("select stato, segn1, matricola_correttore_nuova, data_lettura, ora_lettura, data_inizio, "
                     "ora_inizio, nota, lettura, codice_utente from letture where id = " +
                     QString::number(id))
            .value(0);
    }
    const QString Aggiornata = "LET|51|Da Validare|05/03/2026|10:20:30|04/03/2026|08:00:00|nota|1234";
};

// The same, with the program's link to the server through a forwarder that can cut it.
class RigheQoxCollegamentoPerso : public zt::ConProxy<RigheQox> {};

TEST_F(RigheQox, TheRequestsOwnOpenReadingIsUpdatedOnceAndLogged)
{
    riga(zt::CelleQox("100", "Da Validare", "K1", "5001"));
    EXPECT_EQ(lettura(1), Aggiornata + "|100");
    EXPECT_EQ(corsa.aggiornate, 1);
    const QStringList log = registro();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("OK|1|20260306|90507|update letture set stato = 'LET', codice_utente = 100, "))
        << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("where progressivo = 68 and localita = '40517' and matricola_radio = 'K1' and id = 1"))
        << log[0].toStdString();
    // The same row again: equal in every pair, nothing runs, nothing is logged or counted.
    riga(zt::CelleQox("100", "Da Validare", "K1", "5001"));
    EXPECT_EQ(corsa.aggiornate, 1);
    EXPECT_EQ(registro().size(), 1);
    // The other work order's reading of the same request is not touched.
    EXPECT_EQ(lettura(7), "ASS||Da programmare||||NULL|||100");
}

TEST_F(RigheQox, ALongNoteIsStoredCutAndDoesNotUpdateAgain)
{
    const QString nota = QString(150, 'n');
    riga(zt::CelleQox("100", "Da Validare", "K1", "5001", "05.03.2026 10:20:30", nota));
    EXPECT_EQ(righe("select length(nota) from letture where id = 1"), QStringList{"100"});
    riga(zt::CelleQox("100", "Da Validare", "K1", "5001", "05.03.2026 10:20:30", nota));
    EXPECT_EQ(corsa.aggiornate, 1);
}

TEST_F(RigheQox, RowsThatChangeNoReading)
{
    struct Caso {
        const char *nome;
        QStringList celle;
        const char *anomalia; // the anomaly line's message, or empty
    };
    const Caso casi[] = {
        {"da programmare", zt::CelleQox("100", "Da programmare", "K1", "5001"), ""},
        {"stato in minuscolo", zt::CelleQox("100", "chiusa", "K1", "5001"), ""},
        {"senza contratto", zt::CelleQox("100", "Da Validare", "", "5001"), ""},
        {"nota del letturista", zt::CelleQox("200", "Intervento Iniziato dall'Impresa", "K2", "5002"), ""},
        {"id duplicato", zt::CelleQox("300", "Da Validare", "K3", "5003"),
         "  -  Controllo: trovato id duplicato, id= 300 and contratto SAP = K3 Rivolgersi all'assistenza Tavrek "},
        {"id duplicato da programmare", zt::CelleQox("300", "Da programmare", "K3", "5003"),
         "  -  Controllo: trovato id duplicato, id= 300 and contratto SAP = K3 Rivolgersi all'assistenza Tavrek "},
        {"id non numerico", zt::CelleQox("10 0", "Da Validare", "K1", "5001"),
         "  -  id segnalazione non numerico: 10 0, riga non elaborata"},
    };
    const QStringList prima = righe("select * from letture order by id");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        corsa.anomalie.clear();
        corsa.problemi.clear();
        riga(c.celle);
        EXPECT_EQ(righe("select * from letture order by id"), prima);
        EXPECT_EQ(corsa.anomalie,
                  *c.anomalia ? "06/03/2026 09:05:07 File: 40517_68_extra.xls" + QString::fromUtf8(c.anomalia) + "\r\n"
                              : QString());
        // The duplicate's lookup is kept for the support.
        EXPECT_EQ(corsa.problemi.startsWith("select * from letture where progressivo = 68 and localita = '40517' and "
                                            "codice_utente = 300"),
                  QString(c.nome).startsWith("id duplicato"));
    }
    EXPECT_TRUE(registro().isEmpty());
    EXPECT_EQ(corsa.aggiornate, 0);
    // Once the reader's code is the system's own, the started work is written.
    exec(siteDb(), "update letture set segn1 = '52' where id = 3");
    riga(zt::CelleQox("200", "Intervento Iniziato dall'Impresa", "K2", "5002"));
    EXPECT_EQ(righe("select stato, segn1 from letture where id = 3"), QStringList{"CAR|"});
}

TEST_F(RigheQox, ACancelledRequestWithoutPlantNeedsExactlyOneReading)
{
    riga(zt::CelleQox("300", "Annullata", "K3", ""));
    riga(zt::CelleQox("999", "Annullata", "K9", ""));
    riga(zt::CelleQox("999", "Annullata", "", "5009"));
    EXPECT_EQ(corsa.rapporto,
              "06/03/2026 09:05:07 File: 40517_68_extra.xls  -  ERRORE TROVATI SENZA PDR: 2 righe con ID QOX: 300\r\n"
              "06/03/2026 09:05:07 File: 40517_68_extra.xls  -  ERRORE TROVATI SENZA PDR: 0 righe con ID QOX: 999\r\n"
              "06/03/2026 09:05:07 File: 40517_68_extra.xls  -  ERRORE TROVATI SENZA CONTRATTO SAP: 0 righe con ID "
              "QOX: 999\r\n");
    riga(zt::CelleQox("100", "Annullata", "K1", ""));
    EXPECT_EQ(righe("select stato, segn1 from letture where id = 1"), QStringList{"SEL|53"});
}

TEST_F(RigheQox, AnOlderOpenRequestOfTheContractGoesToTheHistory)
{
    riga(zt::CelleQox("150", "Da Validare", "K1", "5001"));
    EXPECT_EQ(righe("select id, codice_utente from storico_qox"), QStringList{"1|100"});
    // No update ran: the row logs the history copy it made.
    const QStringList log = registro();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("OK|1|20260306|90507|insert into storico_qox (`id`,")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(" from letture where id = 1 on duplicate key update id = storico_qox.id"));
    EXPECT_EQ(corsa.aggiornate, 1);
}

TEST_F(RigheQox, AClosedRequestReportedClosedAgainIsUpdated)
{
    riga(zt::CelleQox("400", "Chiusa", "K4", "5004"));
    EXPECT_EQ(lettura(6), "LET|52|Chiusa|05/03/2026|10:20:30|04/03/2026|08:00:00|nota|1234|400");
    EXPECT_EQ(corsa.aggiornate, 1);
}

TEST_F(RigheQox, ANewRequestAfterAClosedOneGetsARestoredCopy)
{
    riga(zt::CelleQox("500", "Da Validare", "K4", "5004"));
    EXPECT_EQ(righe("select id from storico_qox"), QStringList{"6"});
    EXPECT_EQ(lettura(6), "LET|52|Chiusa|01/02/2026|09:00:00||NULL|||400");
    const QStringList nuove = righe("select id, matricola_radio, pdr from letture where id > 7");
    ASSERT_EQ(nuove.size(), 1);
    const int nuovo = nuove[0].section('|', 0, 0).toInt();
    EXPECT_EQ(nuove[0].section('|', 1), "K4|5004");
    EXPECT_EQ(lettura(nuovo), Aggiornata + "|500");
    EXPECT_EQ(corsa.aggiornate, 1);
    // A newer closed reading of the request is there now: nothing more is restored.
    exec(siteDb(), "update letture set matricola_correttore_nuova = 'Chiusa', codice_utente = 400 where id = " +
                       QString::number(nuovo));
    const EsitoCopia c =
        Query_travaso_Insert_QOX(corsa, RigaDaCelle(zt::CelleQox("400", "Da Validare", "K4", "5004")), true, 6);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.nuovoId, 0);
    EXPECT_TRUE(
        Query_travaso_Insert_QOX(corsa, RigaDaCelle(zt::CelleQox("400", "Da Validare", "K4", "5004")), true, 0).ok);
    EXPECT_EQ(righe("select count(*) from letture"), QStringList{"8"});
}

// The restored copy and its update are one unit: an update that changes nothing (the sheet's plant
// is not the copy's) or fails leaves no second closed reading, and its log row says so.
TEST_F(RigheQox, ARestoredCopyWhoseUpdateChangesNothingIsUndone)
{
    struct Caso {
        const char *nome;
        QString pdr;
        bool rifiuta;
    };
    const Caso casi[] = {{"altro impianto", "5099", false}, {"aggiornamento rifiutato", "5004", true}};
    const QStringList prima = righe("select * from letture order by id");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from query_update_sincronizzazione_qox");
        exec(siteDb(), "delete from storico_qox");
        std::optional<zt::TriggerDiProva> rifiuto;
        if (c.rifiuta)
            rifiuto.emplace(siteDb(), "rifiuto_qox",
                            "before update on letture for each row begin if new.codice_utente = 500 then signal "
                            "sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end");
        riga(zt::CelleQox("500", "Da Validare", "K4", c.pdr));
        EXPECT_EQ(righe("select * from letture order by id"), prima);
        const QStringList log = registro();
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith("FALLITA|0|20260306|90507|update letture set stato = 'LET', codice_utente = 500"))
            << log[0].toStdString();
        EXPECT_EQ(corsa.aggiornate, 0);
    }
}

// Restore mode: the COMMIT of the restored copy never reaches the server (the link is cut in its
// place), which undoes it. No copy is reported made, with or without its update: not done, no id,
// no second reading; the copy's failure is logged (the update's, by the caller that ran it).
TEST_F(RigheQoxCollegamentoPerso, ARestoredCopyWhoseCommitFailedIsNotReportedMade)
{
    struct Caso {
        const char *nome;
        bool conAggiornamento;
    };
    const Caso casi[] = {{"senza aggiornamento", false}, {"con aggiornamento", true}};
    const QStringList prima = righe("select * from letture order by id");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from query_update_sincronizzazione_qox");
        corsa.anomalie.clear();
        AggiornaCopia aggiorna;
        if (c.conAggiornamento)
            aggiorna = [](qint64 id) { return Esegui("update letture set nota = 'ripristinata' where id = ?", {id}); };
        const int tagli = proxy.Tagli();
        proxy.TagliaAlCommit("insert into letture", zt::ProxyDb::Taglio::InveceDelCommit);
        const EsitoCopia e = Query_travaso_Insert_QOX(
            corsa, RigaDaCelle(zt::CelleQox("500", "Da Validare", "K4", "5004")), true, 6, aggiorna);
        EXPECT_EQ(proxy.Tagli(), tagli + 1);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.nuovoId, 0);
        EXPECT_EQ(righe("select * from letture order by id"), prima);
        if (c.conAggiornamento) {
            EXPECT_FALSE(e.aggiornamento.Fatta());
            EXPECT_TRUE(registro().isEmpty());
        } else {
            const QStringList log = registro();
            ASSERT_EQ(log.size(), 1);
            EXPECT_TRUE(log[0].startsWith("FALLITA|0|20260306|90507|insert into letture")) << log[0].toStdString();
            EXPECT_TRUE(
                corsa.anomalie.contains("Errore inserimento nuovo record, query su : id= 500 and matricola_radio = K4"))
                << corsa.anomalie.toStdString();
        }
    }
}

// Create mode: a copy whose id does not come back cannot be filled; it is undone and reported.
TEST_F(RigheQox, ACopyWithoutItsIdIsUndoneAndReported)
{
    const QStringList prima = righe("select * from letture order by id");
    // The copy takes an id of its own, so none is generated for the connection to give back.
    zt::TriggerDiProva senzaId(siteDb(), "senza_id_qox",
                               "before insert on letture for each row set new.id = 900 + new.sequenza");
    ASSERT_TRUE(MySql::Esegui(1, "do last_insert_id(0)", {}, "prova"));
    const EsitoCopia e =
        Query_travaso_Insert_QOX(corsa, RigaDaCelle(zt::CelleQox("640", "Chiusa", "K1", "5001")), false, 0);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(righe("select * from letture order by id"), prima);
    const QStringList log = registro();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("FALLITA|0|20260306|90507|insert into letture")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("(nessun id della copia)")) << log[0].toStdString();
    EXPECT_TRUE(corsa.anomalie.contains("Errore inserimento nuovo record, query su : id= 640 and matricola_radio = K1"))
        << corsa.anomalie.toStdString();
}

// The same when the database does not give the copy's id: the copy is not left behind.
TEST_F(RigheQox, ACopyWhoseIdCannotBeReadIsUndone)
{
    const QStringList prima = righe("select * from letture order by id");
    EsitoCopia e{true, 0, {}};
    const int letti = zt::OgniIdNonLetto(
        [&] {
            // A read refused before the copy stops the run.
            try {
                e = Query_travaso_Insert_QOX(corsa, RigaDaCelle(zt::CelleQox("640", "Chiusa", "K1", "5001")), false, 0);
            } catch (const interruzioni::Guasto &) {
                e = {false, 0, {}};
            }
        },
        [&](int) {
            EXPECT_FALSE(e.ok);
            EXPECT_EQ(righe("select * from letture order by id"), prima);
        },
        1);
    EXPECT_EQ(letti, 1);
}

TEST_F(RigheQox, AClosedRequestWithoutReadingGetsACopyOfItsContractsOrPlantsReading)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, sequenza, localita, matricola_radio, "
                   "codice_utente, pdr, stato, matricola_correttore_nuova, comune, indirizzo) values "
                   "(20, 68, 9, 20, '40517', 'K5', 700, 6001, 'ASS', 'Da programmare', 'CITTA', 'VIA UNO'), "
                   "(21, 68, 9, 21, '40517', 'K6', 710, 6002, 'ASS', 'Da programmare', 'CITTA', 'VIA DUE')");
    struct Caso {
        const char *nome;
        QStringList celle;
        const char *indirizzo; // the template's
    };
    // Written whole here, past the 100 characters the row update keeps.
    const QString nota = QString(200, 'n');
    const Caso casi[] = {
        {"per contratto", zt::CelleQox("600", "Chiusa", "K5", "9999", "05.03.2026 10:20:30", nota), "VIA UNO"},
        {"per impianto", zt::CelleQox("610", "Chiusa", "K7", "6002", "05.03.2026 10:20:30", nota), "VIA DUE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        riga(c.celle);
        const QString id = c.celle[0];
        EXPECT_EQ(righe("select stato, segn1, matricola_correttore_nuova, length(nota), indirizzo, localita from "
                        "letture where codice_utente = " +
                        id),
                  QStringList{QString("LET|52|Chiusa|200|") + c.indirizzo + "|40517"});
    }
    EXPECT_TRUE(registro().isEmpty());
    EXPECT_EQ(corsa.aggiornate, 0);
    // Its own reading is there now: nothing more is made.
    EXPECT_TRUE(Query_travaso_Insert_QOX(corsa, RigaDaCelle(casi[0].celle), false, 0).ok);
    EXPECT_EQ(righe("select count(*) from letture where codice_utente = 600"), QStringList{"1"});
}

TEST_F(RigheQox, AFailedCopyLeavesNoReadingAndLogsOnlyItsStatement)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, sequenza, localita, matricola_radio, "
                   "codice_utente, pdr, stato, matricola_correttore_nuova) values "
                   "(20, 68, 9, 20, '40517', 'K5', 700, 6001, 'ASS', 'Da programmare')");
    const QStringList prima = righe("select * from letture order by id");
    // Nothing to copy from.
    riga(zt::CelleQox("610", "Chiusa", "K9", "9999"));
    EXPECT_EQ(corsa.mancanti, "ID QOX mancante in ZUX 4\t610\r\n");
    EXPECT_EQ(corsa.anomalie, "06/03/2026 09:05:07 File: 40517_68_extra.xls  -  Errore inserimento nuovo record, query "
                              "su : id= 610 and matricola_radio = K9 Rivolgersi all'assistenza Tavrek \r\n");
    EXPECT_EQ(registro(), QStringList{"FALLITA|0|20260306|90507|nessuna lettura da copiare per id= 610"});
    // The copy's filling refused: the copy goes too.
    exec(siteDb(), "delete from query_update_sincronizzazione_qox");
    corsa.anomalie.clear();
    zt::TriggerDiProva rifiuto(siteDb(), "rifiuto_qox",
                               "before update on letture for each row begin if new.codice_utente = 620 then signal "
                               "sqlstate '45000' set message_text = 'rifiutato dalla prova'; end if; end");
    riga(zt::CelleQox("620", "Chiusa", "K5", "9999"));
    EXPECT_EQ(righe("select * from letture order by id"), prima);
    const QStringList log = registro();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith("FALLITA|0|20260306|90507|update letture set stato = 'LET', codice_utente = 620"))
        << log[0].toStdString();
    EXPECT_TRUE(corsa.anomalie.contains("Errore aggiornamento record, query su : id= 620 and matricola_radio = K5"));
}

TEST_F(RigheQox, ARequestNoLookupFindsIsLoggedAsNoReading)
{
    riga(zt::CelleQox("800", "Da Validare", "K8", "0"));
    EXPECT_EQ(registro(), QStringList{"FALLITA|0|20260306|90507|nessuna lettura"});
    EXPECT_EQ(corsa.aggiornate, 0);
}
