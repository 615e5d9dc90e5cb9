// The small rules of the recovery keys that decide what a field means: mode words, accessibility,
// meter models, dates and bands, the names that carry a work order or a locality, coordinates; and the
// visit window of one notice file against a fixed today.

#include "import/FixtureRecupero.h"

#include "import/recovery/Recupero_Appuntamenti.h"
#include "import/recovery/Recupero_Codici.h"
#include "import/recovery/Recupero_Coordinate.h"
#include "import/recovery/Recupero_Importatore.h"
#include "import/recovery/Recupero_Magazzino.h"
#include "import/recovery/Recupero_Preavvisi.h"
#include "import/recovery/Recupero_Recapiti.h"
#include "import/recovery/Recupero_Varie.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql_Prova.h"

using namespace recupero;

// Each field goes through all four variants, because the same word is read differently by them.
// For text it doesn't know, Accessibilita answers 0, which is a mode to write, while the other
// three answer nothing.
TEST(RegoleRecupero, ModeWordsOfEachNoticeFamily)
{
    using recapiti::Variante;
    struct Caso {
        const char *campo;
        int pdr, libere, accessibilita, difficili; // -1: the line changes nothing
    };
    // Blanks around the word are ignored, but Pdr wants upper case: " CELLULARE " gives 1 in all
    // four variants, while "cellulare" gives nothing for Pdr. A single digit is itself the mode
    // for Pdr, so "4" gives 4 and "0" gives 0, but the two digits of "12" are refused. "SMS" is
    // unknown to Difficili alone.
    const Caso casi[] = {
        {"SMS", 1, 1, 1, -1},     {" CELLULARE ", 1, 1, 1, 1}, {"cellulare", -1, 1, 1, 1},  {"EMAIL", 2, 2, 2, 2},
        {"TELEFONO", 3, 3, 3, 3}, {"", -1, -1, 0, -1},         {"4", 4, -1, 0, -1},         {"0", 0, -1, 0, -1},
        {"12", -1, -1, 0, -1},    {"Posta", -1, -1, 0, -1},    {"1'; drop", -1, -1, 0, -1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        const std::pair<Variante, int> attesi[] = {{Variante::Pdr, c.pdr},
                                                   {Variante::Libere, c.libere},
                                                   {Variante::Accessibilita, c.accessibilita},
                                                   {Variante::Difficili, c.difficili}};
        for (const auto &[v, atteso] : attesi) {
            const auto m = recapiti::Modalita(v, c.campo);
            // An empty optional becomes -1 here, so "no answer" stays distinct from mode 0, which
            // is a real answer.
            EXPECT_EQ(m.value_or(-1), atteso) << int(v);
        }
    }
    // The text is trimmed and then compared with its exact case, so the lower-case phrase falls to
    // "P", the answer for other text. A blank field gives an empty string, not "P".
    EXPECT_EQ(recapiti::Accessibilita(" Misuratore accessibile "), "A");
    EXPECT_EQ(recapiti::Accessibilita("Misuratore non accessibile"), "N");
    EXPECT_EQ(recapiti::Accessibilita("misuratore accessibile"), "P");
    EXPECT_EQ(recapiti::Accessibilita(" "), "");
}

TEST(RegoleRecupero, MeterModelsFromTheSerial)
{
    using magazzino::Modello;
    struct Caso {
        Modello regola;
        const char *matricola, *modello;
    };
    // Positions count from 1. Settimo looks at the seventh character: L in "123456L89" gives
    // GEMIS, a lower-case l gives nothing, and five characters are too few. The other rule needs
    // the fourth, fifth and seventh to agree: "0004E0K1" has 4, E and K. K after 9 and S gives
    // nothing, though N does give GEMIS there. The serial is not trimmed, so a leading blank
    // shifts the positions and the match is lost.
    const Caso casi[] = {
        {Modello::Settimo, "123456L89", "GEMIS"},
        {Modello::Settimo, "123456K", "GEMIS"},
        {Modello::Settimo, "123456J89", "GESIS"},
        {Modello::Settimo, "123456M89", "GETIS"},
        {Modello::Settimo, "123456l89", ""},
        {Modello::Settimo, "12345", ""},
        {Modello::QuartoQuintoSettimo, "0004E0K1", "GEMIS"},
        {Modello::QuartoQuintoSettimo, "0004E0M1", "GETIS"},
        {Modello::QuartoQuintoSettimo, "0009S0N1", "GEMIS"},
        {Modello::QuartoQuintoSettimo, "0009S0K1", ""},
        {Modello::QuartoQuintoSettimo, " 0004E0K1", ""},
        {Modello::Nessuno, "0004E0K1", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.matricola);
        EXPECT_EQ(magazzino::ModelloDa(c.regola, c.matricola), c.modello);
    }
}

TEST(RegoleRecupero, DatesBandsAndNames)
{
    // Days and months may lack their leading zero, and the result has it added. A date that is not
    // in the calendar, such as 31 February, gives an empty string and is not moved to the next
    // month.
    EXPECT_EQ(preavvisi::DataAnnoPrima("05/03/2024"), "2024-03-05");
    EXPECT_EQ(preavvisi::DataAnnoPrima("5/3/2024"), "2024-03-05");
    EXPECT_EQ(preavvisi::DataAnnoPrima("31/02/2024"), "");
    EXPECT_EQ(preavvisi::DataAnnoPrima("domani"), "");
    // Only a time on the full hour is shortened: "08:00:00" becomes "08", while "08:30:00" stays
    // whole so that its minutes are not lost.
    EXPECT_EQ(preavvisi::FasciaBreve("08:00:00 - 12:00:00"), "08-12");
    EXPECT_EQ(preavvisi::FasciaBreve("08:30:00 - 12:00:00"), "08:30:00-12");

    // One date fills both ends of the range. The short month name comes from the month's two
    // digits, and month 13 has none, so the short date keeps its two hyphens with nothing between
    // them instead of failing.
    EXPECT_EQ(appuntamenti::DescrizioneCarico("12", "2024-03-05"), "12-APP (dal 05-mar-24 al 05-mar-24)");
    EXPECT_EQ(appuntamenti::DataBreve("2024-13-05"), "05--24");
    EXPECT_EQ(appuntamenti::Mese("2024-1-05"), "");
    EXPECT_EQ(appuntamenti::DataGiornoPrima("2024-03-05"), "05/03/2024");
    EXPECT_EQ(appuntamenti::Fascia("09:30"), "0930");

    struct Nome {
        const char *nome;
        bool trovato, valido;
        const char *codice;
    };
    // The code is the text before the underscore. With no underscore nothing is found; with an
    // underscore first, an empty code is found but is not valid. "00123" keeps its zeros, so it
    // must stay text, and the sign makes "-1" invalid.
    const Nome nomi[] = {{"00123_ordini.xls", true, true, "00123"},
                         {"abc_ordini.xls", true, false, "abc"},
                         {"_ordini.xls", true, false, ""},
                         {"ordini.xls", false, false, ""},
                         {"-1_x.xls", true, false, "-1"}};
    for (const Nome &n : nomi) {
        SCOPED_TRACE(n.nome);
        // Starts as true, so the cases that expect false prove that the function writes the flag
        // itself, also when it finds no code.
        bool valido = true;
        const auto l = codici::LocalitaDaNome(n.nome, valido);
        EXPECT_EQ(l.has_value(), n.trovato);
        EXPECT_EQ(valido, n.valido);
        // A missing code and an empty one look alike here; the has_value check above is what tells
        // "ordini.xls" from "_ordini.xls".
        EXPECT_EQ(l.value_or(""), n.codice);
    }
    // The number lies between the four leading characters and the underscore. It must be there, be
    // made of digits and be closed by an underscore: "XXXX4711.zip" has no underscore and gives no
    // work order. The "-" marks an empty optional, so an empty string returned by mistake would
    // not pass for it.
    EXPECT_EQ(varie::LavorazioneDaArchivio("XXXX4711_20240105.zip").value_or("-"), "4711");
    EXPECT_EQ(varie::LavorazioneDaArchivio("XXXX_4711.zip").value_or("-"), "-");
    EXPECT_EQ(varie::LavorazioneDaArchivio("XXXX..\\..\\1_x.zip").value_or("-"), "-");
    EXPECT_EQ(varie::LavorazioneDaArchivio("XXXX4711.zip").value_or("-"), "-");

    // Plain text, zero and negative values are refused along with the comma form "0,5". The check
    // therefore belongs before ConVirgola, which turns the point into a comma.
    EXPECT_TRUE(coordinate::CoordinataValida("45.12"));
    EXPECT_FALSE(coordinate::CoordinataValida("0,5"));
    EXPECT_FALSE(coordinate::CoordinataValida("-45.1"));
    EXPECT_FALSE(coordinate::CoordinataValida("0"));
    EXPECT_FALSE(coordinate::CoordinataValida("nord"));
    EXPECT_EQ(coordinate::ConVirgola("45.12"), "45,12");
}

class VisiteVicine : public zt::RecuperoDbTest {
protected:
    // The order by id makes the list comparable as a whole, and coalesce gives a reading without a
    // band an empty field, so each line has the same six fields.
    QStringList letture()
    {
        return righe("select id, acc, base_di_computo, data_fine, coalesce(fascia_oraria, ''), note from letture "
                     "order by id");
    }
};

// Today is passed in as 15/03/2023, so the limits are fixed: 60 days before is 14/01/2023 and 30
// days after is 14/04/2023. Both limits count as inside. The rows B1 and B4 lie one day beyond
// them and must leave their readings untouched.
TEST_F(VisiteVicine, OnlyVisitsFromSixtyDaysBeforeToThirtyAfterApply)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, pdr, codice_utente, note, data_fine) values "
                   "(1, 12, 12, 1, 11, '', ''), (2, 12, 12, 2, 12, '', ''), (3, 12, 12, 3, 13, '', ''), "
                   "(4, 12, 12, 4, 14, '', ''), (5, 12, 12, 5, 99, '', '')");
    // Builds one line of ten fields: base, pdr and customer code come first, the date, band and
    // accessibility sign are the eighth to tenth, and the four between are filler.
    const auto riga = [](const char *base, const char *pdr, const char *codice, const char *data, const char *fascia,
                         const char *acc) {
        return QString("%1;%2;%3;x;x;x;x;%4;%5;%6").arg(base, pdr, codice, data, fascia, acc);
    };
    // The first line is the heading. B5 has a date well inside the window, but its customer code
    // 55 is not the 99 of the reading with pdr 5, so that reading stays empty. This local list
    // hides the fixture's function of the same name, which letture() still reaches.
    const QStringList righe = {"intestazione",
                               riga("B1", "1", "11", "13/01/2023", "8-12", "S"),
                               riga("B2", "2", "12", "14/01/2023", "9-13", "S"),
                               riga("B3", "3", "13", "14/04/2023", "10-14", "X"),
                               riga("B4", "4", "14", "15/04/2023", "8-12", "N"),
                               riga("B5", "5", "55", "15/03/2023", "8-12", "P")};
    const QString f = file("kq.csv", righe.join("\r\n").toLatin1());
    const EsitoChiave e = preavvisi::Vicine("12", f, QDate(2023, 3, 15));
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // Sign S is stored as A, while X leaves the accessibility empty without stopping the visit.
    // The band is padded, "9-13" to "09-13", but the note keeps the date and band as the file
    // wrote them.
    EXPECT_EQ(letture(), QStringList({"1|||||", "2|A|B2|2023-01-14|09-13|14/01/2023 9-13 (B2)",
                                      "3||B3|2023-04-14|10-14|14/04/2023 10-14 (B3)", "4|||||", "5|||||"}));
    EXPECT_EQ(e.modificate, 2);

    // The customer matches, so the word in place of the date is what stops the run, with a fault
    // and not with a skipped line.
    const QString rotto = file("kq2.csv", "x\r\nB1;1;11;x;x;x;x;domani;8-12;S\r\n");
    const EsitoChiave g = preavvisi::Vicine("12", rotto, QDate(2023, 3, 15));
    EXPECT_TRUE(g.guasto);
    EXPECT_TRUE(g.testo.contains("data non valida")) << g.testo.toStdString();
}

class AppuntamentiDb : public zt::RecuperoDbTest {};

// The load is written but its read-back fails, where a refused load is let pass: the run fails whole,
// nothing of it is committed, and its fault says so. Through the importer, outside any run, the fault
// is its one box: neither a refused load nor the database's box of the read is told beside it.
TEST_F(AppuntamentiDb, ALoadWrittenButNotReadBackFailsTheRun)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_utente, stato) values "
                   "(1, 12, 12, 101, 'NUL'), (2, 13, 13, 102, 'NUL')");
    const QString foglio = zt::testDataPath("import/recupero_fogli/carico_rifiutato.xls");
    // The start of the read-back statement, used both to find its number in a good run and to
    // check that it was the one refused.
    const QString rilettura = "select caricoterminali_id from caricoterminali where caricoterminali_id=";
    // Puts back the state before the run. Deleting rows does not reset the counter, so it is set
    // to 1 again, and the messages are cleared because later checks count them.
    const auto daCapo = [this] {
        exec(siteDb(), "delete from caricoterminali");
        exec(siteDb(), "update letture set stato='NUL', carico=0, terminale=0");
        exec(siteDb(), "alter table caricoterminali auto_increment = 1");
        port.clear();
    };
    // Shared by both ways of running. The importer returns no outcome, so e is emptied there and
    // the checks on e.ok are skipped for it.
    EsitoChiave e;
    const auto regola = [&] { e = appuntamenti::Applica(foglio); };
    const auto importatore = [&] {
        e = {};
        port.answerInput("QOX-APPUNTAMENTI");
        port.answerFile(foglio);
        recupero::Importatore(contesto({}));
    };
    for (const bool perImportatore : {false, true}) {
        SCOPED_TRACE(perImportatore ? "the importer" : "the rule");
        const std::function<void()> esegui = perImportatore ? std::function<void()>(importatore) : regola;
        // The first run reads once what the later ones take as read: the second one is counted.
        esegui();
        ASSERT_TRUE(perImportatore || e.ok);
        daCapo();
        qint64 k = 0;
        {
            // Watches a good run to learn at which place the read-back comes. Only the first match
            // is kept.
            MySql::prova::Osservatore o;
            esegui();
            for (const MySql::prova::Istruzione &i : o.Elenco())
                if (k == 0 && i.testo.startsWith(rilettura))
                    k = i.numero;
        }
        ASSERT_GT(k, 0);
        ASSERT_TRUE(perImportatore || e.ok);
        daCapo();
        int elenchi = 0;
        // Counts the refreshes of the list of loads; a failed run must cause none.
        Fuzioni::AggiornaListaCarichi = [&] { ++elenchi; };
        {
            MySql::prova::Osservatore o;
            // Fails the statement with the number just learned. This holds only while both runs
            // send the same statements in the same order, hence daCapo before each and the check
            // on which statement was refused.
            o.FallisciLa(k);
            esegui();
            EXPECT_TRUE(o.Rifiutata().testo.startsWith(rilettura)) << o.Rifiutata().testo.toStdString();
        }
        // The hook is global and captures a local counter by reference, so it must be emptied
        // before that counter goes away.
        Fuzioni::AggiornaListaCarichi = nullptr;
        if (perImportatore) {
            EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
            EXPECT_TRUE(port.saw("#", "il nuovo carico non si rilegge")) << port.dump().toStdString();
        } else {
            EXPECT_TRUE(e.guasto) << e.testo.toStdString();
            EXPECT_TRUE(e.testo.contains("il nuovo carico non si rilegge")) << e.testo.toStdString();
            EXPECT_TRUE(e.rapporto.isEmpty());
            // The run's fault is its caller's box: none is shown here, no refused load either.
            EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
            EXPECT_FALSE(port.saw("#", "Errore imprevisto durante la creazione del nuovo carico"))
                << port.dump().toStdString();
        }
        EXPECT_EQ(elenchi, 0);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricoterminali"), "0");
        EXPECT_EQ(righe("select id, stato, carico from letture order by id"), QStringList({"1|NUL|0", "2|NUL|0"}));
        daCapo();
    }
}

// The readings cannot be written once the load is made: the run is rolled back, the load with it,
// and the list of loads, never read, lists no load that is not stored.
TEST_F(AppuntamentiDb, ARunRolledBackAfterItsLoadListsNoLoad)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_utente, stato) values "
                   "(1, 12, 12, 101, 'NUL'), (2, 13, 13, 102, 'NUL')");
    // Refuses updates of the readings but lets the load be inserted, so the fault comes after the
    // load exists inside the transaction.
    exec(siteDb(), "create trigger letture_rifiutate before update on letture for each row signal sqlstate '45000' "
                   "set message_text = 'rifiutato dalla prova'");
    int elenchi = 0;
    Fuzioni::AggiornaListaCarichi = [&] { ++elenchi; };
    const EsitoChiave e = appuntamenti::Applica(zt::testDataPath("import/recupero_fogli/carico_rifiutato.xls"));
    Fuzioni::AggiornaListaCarichi = nullptr;
    exec(siteDb(), "drop trigger letture_rifiutate");
    EXPECT_TRUE(e.guasto) << e.testo.toStdString();
    EXPECT_EQ(elenchi, 0);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricoterminali"), "0");
    EXPECT_EQ(righe("select id, stato, carico from letture order by id"), QStringList({"1|NUL|0", "2|NUL|0"}));
    // The numbers the rolled back loads took are free again for the next test.
    exec(siteDb(), "alter table caricoterminali auto_increment = 1");
}

// A load that cannot be made takes no reading (a reading in state ASS outside any load is lost to the
// readers); the work order chosen in the main window is the same after the run.
TEST_F(AppuntamentiDb, ARowWhoseLoadCannotBeMadeIsLeftOutAndTheOpenWorkOrderStays)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, codice_utente, stato) values "
                   "(1, 12, 12, 101, 'NUL'), (2, 13, 13, 102, 'NUL')");
    // Refuses one terminal only, so the same sheet gives one load that is made and one that is
    // not.
    exec(siteDb(), "create trigger carico_rifiutato before insert on caricoterminali for each row begin if "
                   "new.caricoterminali_terminale = 7 then signal sqlstate '45000' set message_text = 'no'; end if; "
                   "end");
    // A number different from both work orders of the sheet, 12 and 13, so a run that left its own
    // choice behind would show.
    main_prg::LavorazioneCorrente = "77";
    // The list of loads as each reading of it finds it from another connection: only what is committed.
    QStringList viste;
    Fuzioni::AggiornaListaCarichi = [&] { viste << scalar(siteDb(), "select count(*) from caricoterminali"); };
    const QString foglio = zt::testDataPath("import/recupero_fogli/carico_rifiutato.xls");
    const EsitoChiave e = appuntamenti::Applica(foglio);
    Fuzioni::AggiornaListaCarichi = nullptr;
    exec(siteDb(), "drop trigger carico_rifiutato");
    EXPECT_EQ(viste, QStringList{"1"}) << "the list is read once, after the load is committed";
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // The first reading is assigned to load 1 on terminal 5; the second keeps state NUL and no
    // load, as before the run.
    EXPECT_EQ(righe("select id, stato, carico, terminale from letture order by id"),
              QStringList({"1|ASS|1|5", "2|NUL|0|0"}));
    ASSERT_EQ(e.rapporto.size(), 1);
    EXPECT_TRUE(e.rapporto[0].testo.contains("Righe non assegnate perché il carico non è stato creato: 1"))
        << e.rapporto[0].testo.toStdString();
    EXPECT_TRUE(port.saw("#", "Errore imprevisto durante la creazione del nuovo carico"));
    EXPECT_EQ(main_prg::LavorazioneCorrente, "77");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(caricoterminali_lavorazione_id) from caricoterminali"), "12");
}
