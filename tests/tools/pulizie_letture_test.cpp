// The clean-up tools on a work order's readings: emptying a column on marked readings (section lock,
// key columns refused), filling a missing frequency, and putting back readings read without a value,
// narrowed by the console's filters.

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include "tools/Pulizie_Letture.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace {

namespace fs = funzioni_speciali;

// The tools are run on a small set of seeded readings, and what they ask, what they change and
// what they log is compared with exact expectations. The fixture makes work order 5, with id 77,
// the current one; readings of work order 6 are there to show that the tools stay within it.
// Answers are queued on the port before a tool starts and are used in the order it asks, so each
// queue follows the tool's dialogue step by step. Most checks then read the table back as one
// joined text.
class Pulizie : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        ProgramDbTest::SetUpTestSuite();
        // Chiama finds the tools by name, so they have to be registered before the first test;
        // once for the suite is enough.
        fs::RegistraPulizie();
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // The column is added before the table's structure is loaded a few lines below, so that
        // the loaded structure can include it. The inserts of the tests need it as well.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int(10) unsigned DEFAULT 0");
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from utilizzatori_logs");
        ASSERT_TRUE(caricamenti::CaricaStrutturaLetture());
        main_prg::LavorazioneCorrente = "5";
        main_prg::IdLavorazioneCorrente = "77";
        main_prg::IdUtilizzatore = 2;
        QFile::remove(main_prg::FileInstallazione());
        // The installation file is deleted and written anew with the section's key in encrypted
        // form, so the lock doesn't depend on what an earlier run left there.
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "chiave_sistema",
                                                       Fuzioni::CriptaDecripta("k-sistema", "CRIPTA")));
    }
    void TearDown() override
    {
        QFile::remove(main_prg::FileInstallazione());
        fs::ConsoleAperta = {};
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        main_prg::IdUtilizzatore = 0;
        ProgramDbTest::TearDown();
    }
    // Answers the section lock with the code of the day. It must be queued before the tool's other
    // answers, because the lock is the first thing asked.
    void codiceSistema() { port.answerInput(Fuzioni::CodiceGiornaliero("SISTEMA", QDate::currentDate())); }
    QStringList visto() const { return zt::RichiesteViste(port.requests); }
    int registrate(const QString &testo)
    {
        // The pattern has a wildcard only in front, so the log entry must end with the given text.
        // Only entries of work order 5 are counted.
        return scalar(mainDb(), "select count(*) from utilizzatori_logs where azione='Funzione Speciale' and "
                                "lavorazione_progressivo='5' and log like '%" +
                                    testo + "'")
            .toInt();
    }
};

TEST_F(Pulizie, SvuotaCampo)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, flag_controllata, nota) values "
                   "(1, 5, 77, '3', 'uno'), (2, 5, 77, '3', ''), (3, 5, 77, '2', 'tre'), (4, 5, 77, '', 'quattro'),"
                   "(5, 6, 78, '3', 'cinque')");
    // group_concat skips nulls but keeps empty texts. The expected ",,tre,quattro,cinque"
    // therefore also proves that the column was set to '' and not to null, which would have
    // dropped the first entry.
    const auto note = [this] { return scalar(siteDb(), "select group_concat(nota order by id) from letture"); };
    const QString prima = "uno,,tre,quattro,cinque";
    // The mark and column name are also tried with quotes in them. A column that isn't one of the
    // table's is refused, while an odd mark is compared as plain text: "3' or '1'='1" matches no
    // reading, so the question speaks of 0 and nothing changes.
    struct {
        const char *nome;
        QString campo, segno;
        QList<bool> risposte;
        QStringList atteso;
        QString dopo;
    } casi[] = {
        {"nota col segno 3",
         "nota",
         "3",
         {true},
         {"?|Svuotamento campo|Attenzione! Sei sicuro di vole svuotare il campo nota di 1 letture?",
          "|Processo concluso|Il campo nota è stato svuotato su 1 letture "},
         ",,tre,quattro,cinque"},
        {"risposta no",
         "nota",
         "3",
         {false},
         {"?|Svuotamento campo|Attenzione! Sei sicuro di vole svuotare il campo nota di 1 letture?",
          "!|Azione annullata|Azione annullata dall'utente"},
         prima},
        {"campo che non esiste",
         "notaa",
         "3",
         {},
         {"!|Dati non validi|Campo o contrassegno non validi. Funzione annullata"},
         prima},
        {"campo con un apice",
         "nota`='x' --",
         "3",
         {},
         {"!|Dati non validi|Campo o contrassegno non validi. Funzione annullata"},
         prima},
        {"campo chiave",
         "Progressivo",
         "3",
         {},
         {"!|Campo non modificabile|Il campo Progressivo identifica la lettura, la sua lavorazione o il suo carico e "
          "non può essere svuotato. Funzione annullata"},
         prima},
        {"segno con un apice",
         "nota",
         "3' or '1'='1",
         {true},
         {"?|Svuotamento campo|Attenzione! Sei sicuro di vole svuotare il campo nota di 0 letture?",
          "|Processo concluso|Il campo nota è stato svuotato su 0 letture "},
         prima},
        {"nessun campo", "", "3", {}, {"!|Campo non specificato|Funzione annullata"}, prima},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // elt picks the text at the position given by the id, which puts each reading's original
        // note back before the next case.
        exec(siteDb(), "update letture set nota=elt(id,'uno','','tre','quattro','cinque')");
        port.clear();
        codiceSistema();
        port.answerInput(c.campo);
        // An empty column name ends the tool before the mark is asked. An unknown or refused name
        // is reported only after the mark, so it is queued for those too; an answer left over
        // would fail the pending check below.
        if (!c.campo.isEmpty())
            port.answerInput(c.segno);
        for (bool r : c.risposte)
            r ? port.answerYes() : port.answerNo();
        fs::Chiama("SvuotaCampodaLettureContrassegnate");
        EXPECT_EQ(visto(), c.atteso) << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
        EXPECT_EQ(note(), c.dopo);
    }
    // Two of the cases were confirmed, the plain one and the one with the odd mark. The second is
    // logged although it changed 0 readings; refused and cancelled runs aren't.
    EXPECT_EQ(registrate("Svuota campo su letture contrassegnate per la lav. 5"), 2);
    // Without the section's code nothing is asked further.
    port.clear();
    port.answerInput("sbagliato").cancel();
    EXPECT_FALSE(fs::SvuotaCampodaLettureContrassegnate());
    EXPECT_EQ(port.count("?"), 0);
}

// Every column that places the reading (its work order, file, load, reader, contract, client and
// state) is refused as typed, whatever its case and blanks; the readings keep them all.
TEST_F(Pulizie, NessunaColonnaChiaveSiSvuota)
{
    // The reading carries mark 3, so a column that slipped through would really be emptied and
    // show up in the comparison.
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, sequenza, stato, indice_file, carico, "
                   "terminale, appalto_id, codice_ente, flag_controllata) values "
                   "(1, 5, 77, 3, 'LET', 9, 100, 12, 4, 2, '3')");
    const QString chiavi = "id, progressivo, lavorazione_id, sequenza, stato, indice_file, carico, terminale, "
                           "appalto_id, codice_ente";
    const auto valori = [&] { return scalar(siteDb(), "select concat_ws('|', " + chiavi + ") from letture"); };
    const QString prima = valori();
    for (const QString campo : {"id", "Progressivo", "lavorazione_id", "sequenza", "stato", "INDICE_FILE", " carico",
                                "terminale ", "appalto_id", "codice_ente"}) {
        SCOPED_TRACE(campo.toStdString());
        port.clear();
        codiceSistema();
        port.answerInput(campo).answerInput("3");
        EXPECT_FALSE(fs::SvuotaCampodaLettureContrassegnate());
        // The message repeats the name without its blanks but with its case as typed, so " carico"
        // is shown as "carico" and "INDICE_FILE" stays in capitals.
        EXPECT_EQ(visto(), QStringList{"!|Campo non modificabile|Il campo " + campo.trimmed() +
                                       " identifica la lettura, la sua lavorazione o il suo carico e non può essere "
                                       "svuotato. Funzione annullata"})
            << port.dump().toStdString();
        EXPECT_EQ(port.pendingAnswers(), 0);
        EXPECT_EQ(valori(), prima);
    }
    EXPECT_EQ(registrate("Svuota campo su letture contrassegnate per la lav. 5"), 0);
}

TEST_F(Pulizie, Periodicita)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, periodicita) values "
                   "(1, 5, 77, 'M'), (2, 5, 77, ''), (3, 5, 77, null), (4, 5, 77, 'M'), (5, 6, 78, '')");
    // The empty answer leads to the question about trying again, the yes to a second prompt, and
    // "B" to the final confirmation.
    port.answerInput("").answerYes().answerInput("B").answerYes();
    EXPECT_TRUE(fs::Chiama("Sistema_Periodicità_Manualmente"));
    const QStringList v = visto();
    ASSERT_EQ(v.size(), 4) << port.dump().toStdString();
    EXPECT_EQ(v[0], "|Dati trovati|Periodicità trovate:\r\n[] ( 0 )\r\n[] ( 1 )\r\n[M] ( 2 )");
    EXPECT_EQ(v[1], "?|Attenzione!|Non hai specificato una periodicità. Vuoi riprovare?");
    EXPECT_EQ(v[2], "?|Correzione Periodicità|Vuoi procedere con il mettere periodicità= B dove manca?");
    // Both the empty text of reading 2 and the null of reading 3 count as missing, which makes two
    // records. Reading 5 has none either, but belongs to the other work order and stays as it was.
    EXPECT_EQ(v[3], "|Correzione Periodicità|Scritti correttamente 2 record");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id,periodicita) order by id) from letture"),
              "1M,2B,3B,4M,5");
    EXPECT_EQ(registrate("Sistema periodicità manualmente per la lav. 5"), 1);
    // The readings are looked up by the work order's id, so 79 finds none, while the message still
    // shows the number 5.
    main_prg::IdLavorazioneCorrente = "79";
    port.clear();
    EXPECT_FALSE(fs::Sistema_Periodicita_Manualmente());
    EXPECT_EQ(visto(), QStringList{"#|Errore|Non si rileva alcuna periodicità nella lavorazione 5"});
}

TEST_F(Pulizie, AnnullaCartolineConIFiltri)
{
    // Readings 1 and 2 are the ones to put back, with an empty and a null value. Each of the
    // others fails at least one condition: reader (3), a value present (4 and 5), state (6), load
    // (7), locality (8), office mark (9) or work order (10).
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, stato, lettura, terminale, carico, localita, "
                   "flag_controllata, segn1, nota, note, flag_foto_1, matricola, tentativi) values "
                   "(1, 5, 77, 'LET', '', 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(2, 5, 77, 'LET', null, 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(3, 5, 77, 'LET', 'abc', 13, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(4, 5, 77, 'LET', '0', 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(5, 5, 77, 'LET', '12,5', 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(6, 5, 77, 'SPE', '', 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(7, 5, 77, 'LET', '', 12, 101, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(8, 5, 77, 'LET', '', 12, 100, 'MILANO', '', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(9, 5, 77, 'LET', '', 12, 100, 'ROMA', 'K', 'C', 'n', 'resta', 1, 'M1', 2),"
                   "(10, 6, 78, 'LET', '', 12, 100, 'ROMA', '', 'C', 'n', 'resta', 1, 'M1', 2)");
    const auto stati = [this] {
        return scalar(siteDb(), "select group_concat(concat(id,stato) order by id) from letture");
    };
    // Reader 12, load 100, locality ROMA, only readings without an office mark.
    fs::ConsoleAperta.filtri = [] {
        // The console hands over its list entries as shown, code and description together. The
        // tool has to take the number in front: "012 - ROSSI" means reader 12 and "000100 - Giro"
        // load 100. The fourth item names the column that the locality is compared with.
        return fs::FiltriConsole{"012 - ROSSI", "000100 - Giro", "ROMA", "localita", true};
    };
    // Two confirmations are asked, and a no to the second must leave every state as it was.
    port.answerYes().answerNo();
    EXPECT_FALSE(fs::Chiama("AnnullaCartoline"));
    EXPECT_TRUE(port.saw("?", "ATTENZIONE! Verranno annullate 2 cartoline")) << port.dump().toStdString();
    EXPECT_EQ(stati(), "1LET,2LET,3LET,4LET,5LET,6SPE,7LET,8LET,9LET,10LET");
    port.clear();
    port.answerYes().answerYes();
    EXPECT_TRUE(fs::AnnullaCartoline());
    EXPECT_EQ(port.lastMessageText(), "Processo concluso con successo: 2 letture annullate");
    EXPECT_EQ(stati(), "1NUL,2NUL,3LET,4LET,5LET,6SPE,7LET,8LET,9LET,10LET");
    // Putting a reading back clears its reader, load, signal, note, photo flag and attempts, but
    // keeps "note" and the meter number. The null value is turned into a word because concat_ws
    // would otherwise leave it out.
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', terminale, carico, segn1, nota, note, flag_foto_1, "
                               "matricola, tentativi, ifnull(lettura,'null')) from letture where id=2"),
              "0|0|||resta|0|M1|0|null");
    EXPECT_EQ(registrate("Annulla non letture per la lav. 5"), 1);
    // No filter: every LET reading without a value of the work order.
    fs::ConsoleAperta.filtri = [] { return fs::FiltriConsole{}; };
    port.clear();
    port.answerYes().answerYes();
    EXPECT_TRUE(fs::AnnullaCartoline());
    // Reading 3 now changes too: "abc" holds no number and counts as no value, whereas "0" and
    // "12,5" are values and protect 4 and 5.
    EXPECT_EQ(stati(), "1NUL,2NUL,3NUL,4LET,5LET,6SPE,7NUL,8NUL,9NUL,10LET");
}

TEST_F(Pulizie, UnAggiornamentoFallitoNonLasciaNulla)
{
    exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, stato, lettura) values "
                   "(1, 5, 77, 'LET', ''), (2, 5, 77, 'LET', '')");
    // The trigger refuses the update of reading 2 alone. Were the change to reading 1 kept, the
    // states would read NUL,LET; both must still be LET, and no log entry may tell of a run that
    // changed nothing.
    zt::TriggerDiProva t(siteDb(), "rifiuta_secondo",
                         "before update on letture for each row begin if old.id = 2 then signal sqlstate '45000' set "
                         "message_text='rifiutato'; end if; end");
    port.answerYes().answerYes();
    EXPECT_FALSE(fs::AnnullaCartoline());
    EXPECT_TRUE(port.saw("#", "nessuna lettura modificata"));
    EXPECT_EQ(scalar(siteDb(), "select group_concat(stato order by id) from letture"), "LET,LET");
    EXPECT_EQ(registrate("Annulla non letture per la lav. 5"), 0);
}

} // namespace
