// The duplicate of a work order on the test databases: each installation's readings, name, client,
// contract and periodicity, its refusals, the position kept when it is a number, the on-site
// corrections of VOLGRA_2 and the first visit's note, reading and date moved to the detail table.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Duplica_Lavorazione.h"
#include "support/TriggerDiProva.h"

#include <QDate>

namespace {

// Runs duplica::duplica_lavorazione on the test databases and checks the rows it writes, the
// messages it shows and the answers it takes. The fixture prepares four source readings whose
// state, mark and code differ, so each installation's selection picks a recognisable subset;
// richiesta() builds the request and derivata() reads one derived reading back. The new work order
// is expected at Sorgente + 1, that is 41, so a test that makes several has to delete each one
// before making the next. The loops also clear the port between cases, or an earlier message could
// satisfy a later check.
class Duplica : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        exec(siteDb(), "delete from letture_dettaglio");
        // The doubled apostrophe is SQL quoting, so the stored text is "Assente l'utente". The
        // detail row is later expected to hold it as "Assente l^utente".
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, codice, Descrizione, ordine) values "
                       "(7, 1, 'R', 'Assente l''utente', 1), (1, 1, 'G', 'Guasto', 1)");
        // Reading 1 has something in every column that VOLGRA_2 moves or takes over: a code, a
        // note with an apostrophe, a position with decimal commas and the corrected user and town.
        lettura(1, "stato='SPE', flag_controllata='S', segn1='R', nota='nota d''uso', latitudine='45,1', "
                   "longitudine='7,5', utente_nuovo='ROSSI MARIO', comune_nuovo='TORINO'");
        // Only the latitude is not a number here, yet both coordinates are expected to be emptied:
        // the position stands or falls as a pair.
        lettura(2, "stato='LET', flag_controllata='S', segn1='', nota='tenere', latitudine='vicino', longitudine='7'");
        // Reading 3 has no S mark, so GULVARO and VOLGRA_2 leave it out, while CUVELSTO2000
        // reaches it through the code picked. Reading 4 is marked but in state NUL, and only
        // BIRGANO, which takes all four, is expected to copy it.
        lettura(3, "stato='SPE', flag_controllata='', segn1='G'");
        lettura(4, "stato='NUL', flag_controllata='S'");
    }
    duplica::Richiesta richiesta(const QString &azienda, const QString &ente = "CLIENTE", bool master = false)
    {
        // The installation is set both in the global and in the request, so code that reads either
        // one sees the same name.
        main_prg::Azienda = azienda;
        duplica::Richiesta r;
        r.azienda = azienda;
        r.ente = ente;
        r.enteId = 7;
        r.appaltoId = 7;
        r.sede = 1;
        r.numero = Sorgente;
        r.id = IdSorgente;
        r.master = master;
        return r;
    }
    // concat_ws skips NULL columns together with their separator, so an empty place between two
    // bars in an expected string means an empty string, not NULL.
    QString derivata(const QString &colonne, qint64 pdr)
    {
        return valore(false, QString("select concat_ws('|', %1) from letture where progressivo=%2 and pdr=%3")
                                 .arg(colonne)
                                 .arg(Sorgente + 1)
                                 .arg(pdr));
    }
};

TEST_F(Duplica, EachInstallationMakesItsOwnWorkOrder)
{
    // Two of the installations end the name with the current month, for instance "Lettura
    // contatori 052024" in May 2024.
    const QString mese = QDate::currentDate().toString("MMyyyy");
    struct Caso {
        const char *azienda, *ente;
        bool master;
        std::function<void(zt::ScriptedPort &)> risposte;
        QString nome;
        QString valori; // periodicita|codice_ente|appalto_id of every derived reading
        QStringList pdr;
    } casi[] = {
        {"GULVARO", "CLIENTE", false, nullptr, "Sostituzioni della lavorazione 40", "Y|2|4", {"1", "2"}},
        {"CUVELSTO2000",
         "CLIENTE",
         false,
         [](zt::ScriptedPort &p) { p.answerChoices({0}); },
         "Sostituzioni della lavorazione 40",
         "Y|2|3",
         {"3"}},
        {"VOLGRA_2", "VOLGRA_2_ZUV", false, nullptr, "Visita scolmatori " + mese, "X|2|9", {"1", "2"}},
        {"BIRGANO", "CLIENTE", true, nullptr, "Lettura contatori " + mese, "M|7|7", {"1", "2", "3", "4"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        if (c.risposte)
            c.risposte(port);
        duplica::duplica_lavorazione(richiesta(c.azienda, c.ente, c.master));
        EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
        // The expected client is the middle part of valori: "Y|2|4" gives "2", so the first case
        // wants "Sostituzioni della lavorazione 40|2".
        EXPECT_EQ(valore(true, QString("select concat_ws('|', lavorazione_nome, ente) from lavorazione where "
                                       "lavorazione_progressivo=%1")
                                   .arg(Sorgente + 1)),
                  c.nome + "|" + c.valori.section('|', 1, 1));
        EXPECT_EQ(pdr(Sorgente + 1), c.pdr);
        // The distinct grouping folds equal readings into one triple. A single reading with
        // another periodicity, client or contract would add a second triple after a comma and fail
        // the comparison.
        EXPECT_EQ(valore(false, QString("select group_concat(distinct concat_ws('|', periodicita, codice_ente, "
                                        "appalto_id)) from letture where progressivo=%1")
                                    .arg(Sorgente + 1)),
                  c.valori);
        EXPECT_EQ(collegamento(), "0") << "a duplicate is not linked";
        EXPECT_EQ(port.pendingAnswers(), 0);
        // Every case expects number 41 again and looks at all of its readings, so what this one
        // made is removed from both databases. Row 90 of caricofile was there before the duplicate
        // and stays.
        exec(siteDb(), QString("delete from letture where progressivo=%1").arg(Sorgente + 1));
        exec(siteDb(), "delete from caricofile where caricofile_id <> 90");
        exec(siteDb(), "delete from letture_dettaglio");
        exec(mainDb(), QString("delete from lavorazione where lavorazione_progressivo=%1").arg(Sorgente + 1));
        port.clear();
    }
}

// A derived work order whose counters could not be recounted is made and said so, never "con successo".
TEST_F(Duplica, CountersNotRecountedAreSaid)
{
    {
        // The trigger rejects only updates that change NULLE, comparing with <=> so that NULL
        // counts as a value. The inner block limits the trigger object to the duplicate call.
        const zt::TriggerDiProva rifiuto(mainDb(), "conteggi_rifiuta",
                                         "before update on lavorazione for each row begin if not (new.NULLE <=> "
                                         "old.NULLE) then signal sqlstate '45000' set message_text='rifiutato dalla "
                                         "prova'; end if; end");
        duplica::duplica_lavorazione(richiesta("GULVARO", "CLIENTE", false));
    }
    EXPECT_TRUE(
        port.saw("!", "I contatori della lavorazione " + QString::number(Sorgente + 1) + " non sono stati ricalcolati"))
        << port.dump().toStdString();
    // One box for the one failure, saying the work order stands.
    EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
    // The full stop matters: "Processo concluso con successo" does not contain "Processo
    // concluso.", so the two endings cannot be confused.
    EXPECT_TRUE(port.saw("!", "Processo concluso.")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_EQ(pdr(Sorgente + 1), (QStringList{"1", "2"}));
}

TEST_F(Duplica, TheFirstVisitsFindingsMoveToTheDetailAndThePositionStaysWhenItIsANumber)
{
    duplica::duplica_lavorazione(richiesta("VOLGRA_2", "VOLGRA_2_ZUV"));
    // The derived reading's id is assigned by the database, so it is read back here to check that
    // the detail row points to the new reading and not to the source.
    const QString id =
        valore(false, QString("select id from letture where progressivo=%1 and pdr=1").arg(Sorgente + 1));
    // The user and town come from the corrections ROSSI MARIO and TORINO, and utente_nuovo is
    // emptied once used. The code, note, reading and date are blank because they went to the
    // detail table.
    EXPECT_EQ(derivata("stato, segn1, nota, lettura, data_lettura, latitudine, longitudine, utente, utente_nuovo, "
                       "comune, censimenti",
                       1),
              "NUL|||||45,1|7,5|ROSSI MARIO||TORINO|" + QString(100, '0'));
    EXPECT_EQ(valore(false, "select concat_ws('|', id_lettura, progressivo, codice_ente, col1, col2, col3, col4, col5) "
                            "from letture_dettaglio"),
              id + "|41|2|Assente l^utente|nota d^uso|123|10/05/2024|");
    // No note: no detail row, and what it had stays on the reading; a position that is not a number goes.
    EXPECT_EQ(derivata("segn1, nota, lettura, latitudine, longitudine, utente", 2), "|tenere|123|||UTENTE 2");
    EXPECT_EQ(valore(false, "select count(*) from letture_dettaglio"), "1");
}

TEST_F(Duplica, RefusalsAndAnEmptySelectionWriteNothing)
{
    struct Caso {
        const char *nome, *azienda, *ente;
        bool master;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *tipo, *messaggio;
    } casi[] = {
        {"VOLGRA_2 with another client", "VOLGRA_2", "ALTRO", false, nullptr, "!",
         "Funzionalità non configurata per il cliente ALTRO. Contattare l'assistenza"},
        {"BIRGANO not a master", "BIRGANO", "CLIENTE", false, nullptr, "!",
         "Si può duplicare solo la lavorazione master"},
        {"another installation", "BASE", "CLIENTE", false, nullptr, "#",
         "Funzionalità non configurata.Contattare l'assistenza"},
        {"no code picked", "CUVELSTO2000", "CLIENTE", false, [](zt::ScriptedPort &p) { p.cancel(); }, "!",
         "Non è stata indicata nessuna segnalazione da considerare, la procedura viene fermata!"},
        {"nothing marked", "GULVARO_TEST", "CLIENTE", false, nullptr, "",
         "Non ci sono utenze contrassegnate con S per la nuova lavorazione"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Clearing the marks affects the whole table and is not undone, so this case has to stay
        // last.
        if (QString(c.nome) == "nothing marked")
            exec(siteDb(), "update letture set flag_controllata=''");
        if (c.risposte)
            c.risposte(port);
        duplica::duplica_lavorazione(richiesta(c.azienda, c.ente, c.master));
        EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        // One work order and one caricofile row are what the fixture starts with, so both counts
        // still at 1 show that the refusal came before anything was written.
        EXPECT_EQ(lavorazioni(), "1");
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(port.pendingAnswers(), 0);
        port.clear();
    }
}

} // namespace
