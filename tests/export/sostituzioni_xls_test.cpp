// The meter-replacement spreadsheet layouts, which read the notice outcome and the terminal's
// answers from the branch database and the photo name from the back end.

#include "FixtureEsportazione.h"
#include "export/layouts/Layout_Xls.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Sistema.h"

#include <gtest/gtest.h>

namespace {

using namespace esportazione;

// Each test inserts its database rows once, then calls scrivi for every case. The grid, the
// reading and the request list start afresh on each call, while the contract record, the canned
// page answer and the sheet counter carry over.
class SostituzioniXls : public zt::EsportazioneDbTest {
protected:
    GrigliaXls g;
    Fuzioni::RecordAppalto a;
    RecordLettura l;
    QStringList chieste;
    // Read through this when the layout asks for a page, so a test has to set it before calling
    // scrivi.
    QString risposta;
    // Not reset by scrivi, so it adds up over all the runs of one test.
    int schede = 0;

    void SetUp() override
    {
        zt::EsportazioneDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // The trailing slash counts: the request expected in the first test has its path directly
        // after it.
        main_prg::ftp_host = "https://api.prova/";
    }

    // A new row of the workbook filled with "old", the layout run on it; the row's cells.
    QStringList scrivi(const QString &cliente, const QList<QPair<QString, QString>> &valori)
    {
        g.Svuota();
        QStringList vecchia;
        // The filler tells a cell the layout left alone ("old") from one it cleared (""). The 46
        // columns reach well past the last one checked, P+20, which is column 21.
        for (int i = 0; i < 46; ++i)
            vecchia << "old";
        g.AggiungiRiga(vecchia);
        l = RecordLettura();
        for (const auto &[n, v] : valori)
            l.Imposta(n, v);
        a.ente_nome = cliente;
        a.riempire_da_colonna_per_file_tipo_4 = 1;
        chieste.clear();
        ServiziXls s;
        // Stands in for the network: it notes the address and headers in chieste and gives the
        // same answer whatever is asked.
        s.pagina = [this](const QString &url, const QStringList &intestazioni) {
            chieste << url + " " + intestazioni.join(',');
            return risposta;
        };
        s.schedaSostituzione = [this](const RecordLettura &, int, int) {
            ++schede;
            return QStringList();
        };
        ContestoXls ctx{g, a, 5, 3, l, "PROVA", s, nullptr};
        RigaXls r{ctx, 0, {}, 1, cliente, 0};
        // An exception is recorded as a failure without ending the run, so the cells written up to
        // then are still returned and compared.
        EXPECT_NO_THROW(ScriviLayoutXls(r));
        QStringList celle;
        for (int c = 0; c < 46; ++c)
            celle << g.TextMatrix(0, c);
        return celle;
    }
};

// Cells by P-relative column (P = 1, so P+k is grid column k+1).
struct Attesa {
    // An offset of 19 is read from celle[20]. Column 0, left of P, is never compared.
    int piuP;
    const char *testo;
};

// Only the cells listed are checked; a case says nothing about the others.
struct Caso {
    const char *nome;
    QList<QPair<QString, QString>> valori;
    const char *risposta;
    QList<Attesa> celle;
};

TEST_F(SostituzioniXls, NorbSostituzioni)
{
    // Only the first case has sequence 4 and finds this row: 2024-01-15 09:05:00 becomes
    // 15/01/2024 in P+0 and 09:05 in P+1. Sequence 9 finds none and expects both cells empty.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(58, 4, 1, 'N', 'S', 'r', '', '', '2024-01-15 09:05:00', 'OK', '0', '')");
    const QList<QPair<QString, QString>> job = {
        {"extra", "JOB77"}, {"flag_foto_1", "1"}, {"flag_foto_3", "1"}, {"lavorazione_id", "58"}, {"id", "991"}};
    // The case's values come after the shared ones and scrivi sets them in that order, so
    // flag_foto_3 "0" is set after the shared "1".
    auto con = [&](QList<QPair<QString, QString>> v) { return job + v; };
    // The photo name ending in 143059 gives 14:30, seconds dropped, while an error page or "x"
    // gives an empty time. For code 40 the photo suffixes are the code and the code plus one, 40
    // and 41; with no code they are nothing and 1. A date not in the long form, such as 29/02/24,
    // ends up empty.
    const QList<Caso> casi = {
        {"sostituzione fatta",
         con({{"lettura", "4821"},
              {"segn1", "01"},
              {"ora_lettura", "14:31:10"},
              {"modalita_preavviso", "2"},
              {"sequenza", "4"},
              {"matricola_nuova", "M9"}}),
         "000417_000045_1_20240115_143059.jpg",
         {{19, "JOB77FL10.jpg;JOB77FL30.jpg"},
          {3, "14:30"},
          {12, "14:30"},
          {15, "14:31"},
          {6, "M9"},
          {0, "15/01/2024"},
          {1, "09:05"},
          {4, "E"},
          {20, "old"}}},
        {"pagina di errore",
         con({{"lettura", "5"}, {"modalita_preavviso", "5"}}),
         "<html>500 Internal Server Error</html>",
         {{3, ""}, {12, ""}, {0, "old"}, {1, "old"}, {4, "old"}}},
        {"lettura di soli spazi",
         con({{"lettura", "  "}, {"ora_lettura", "08:15:00"}}),
         "x",
         {{6, "old"}, {3, ""}, {12, ""}, {15, "08:15"}}},
        {"non fatta con nota",
         con({{"segn1", "40"}, {"nota", "assente"}}),
         "",
         {{19, "JOB77FL40.jpg;JOB77FL41.jpg"}, {20, "40 - assente"}}},
        {"non fatta codice 10",
         con({{"segn1", "10"}, {"nota", "n"}}),
         "",
         {{19, "JOB77FL10.jpg;JOB77FL30.jpg;"}, {20, "n"}}},
        {"senza codice",
         con({{"segn1", ""}, {"flag_foto_2", "1"}, {"flag_foto_3", "0"}}),
         "",
         {{19, "JOB77FL.jpg;JOB77FL1.jpg"}, {20, "old"}}},
        {"preavviso affisso",
         con({{"modalita_preavviso", "4"},
              {"data_primo_passaggio", "12/01/2024"},
              {"ora_primo_passaggio", "08:30:00"},
              {"data_fine", "2024-02-29"}}),
         "",
         {{0, "12/01/2024"}, {1, "08:30"}, {4, "A"}, {2, "29/02/2024"}}},
        {"data fine corta",
         con({{"data_fine", "29/02/24"}, {"modalita_preavviso", "1"}, {"sequenza", "9"}}),
         "",
         {{2, ""}, {0, ""}, {1, ""}, {4, "S"}}},
    };
    // The table is global, so it is filled before the loop for all cases. Code 10 gets no entry
    // here, and its case expects the bare note "n", where code 40 expects "40 - assente".
    Fuzioni::TabellaSegnalazioni[0].codice = "1";
    Fuzioni::TabellaSegnalazioni[1].codice = "40";
    Fuzioni::TabellaSegnalazioni[1].Descrizione = "40";
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        risposta = QString::fromLatin1(c.risposta);
        const QStringList celle = scrivi("NORB_SOSTITUZIONI", c.valori);
        for (const Attesa &e : c.celle)
            EXPECT_EQ(celle[e.piuP + 1], QString::fromUtf8(e.testo)) << "P+" << e.piuP;
    }
    // One request per reading with a value, with the token in the header only.
    main_prg::TokenApi = "segreto";
    // scrivi empties chieste first, so the list compared below holds the requests of this one
    // call, and a second request would fail the test.
    risposta.clear();
    scrivi("NORB_SOSTITUZIONI", con({{"lettura", "1"}}));
    EXPECT_EQ(chieste, QStringList{"https://api.prova/api/legacy/letture/991/photos/1/name Authorization: segreto"});
}

TEST_F(SostituzioniXls, OblundaRisposteDelTerminale)
{
    // An answer may sit in act_value or in act_description: '15' is in the first, 'Cliente
    // assente' in the second and expected in capitals. The id_lettura ties the rows to the
    // reading's id.
    exec(siteDb(), "insert into letture_attivita (lavorazione_id, sequenza, id_lettura, act_type, act_name, act_value, "
                   "act_description) values "
                   "(58, 1, 5, 'T', 'qualifica_soggetto', '', 'Cliente assente'),"
                   "(58, 1, 5, 'T', 'lettura_nuova', '15', ''),"
                   "(58, 1, 5, 'T', 'modello', '', 'g4 nbiot'),"
                   "(58, 1, 5, 'T', 'rinuncia_verifica', '', 'SI'),"
                   "(58, 1, 5, 'T', 'pressione_prova', '', ''),"
                   "(58, 1, 5, 'T', 'fabbricante', 'ABC', ''),"
                   "(58, 1, 5, 'T', 'adattatore', '', 'non utilizzato adattatore'),"
                   "(58, 1, 6, 'T', 'fabbricante', '', '')");
    const QList<QPair<QString, QString>> base = {{"id", "5"}, {"data_lettura", "15/01/2024"}, {"lettura", "77"}};
    auto con = [&](QList<QPair<QString, QString>> v) { return base + v; };
    // P+0 is one minute before the reading time in P+1: 14:00 gives 13:59, 09:00:00 gives 8:59
    // without a leading zero, and 00:00 goes back to 23:59 of the day before. An unreadable time
    // leaves both cells alone, a missing date clears them. The code is compared with its spaces:
    // "070" gives POSITIVO, " 070" NEGATIVO.
    const QList<Caso> casi = {
        {"ora piena",
         con({{"ora_lettura", "14:00"}, {"segn1", "077"}}),
         "",
         {{0, "15/01/2024 13:59"},
          {1, "15/01/2024 14:00"},
          {2, "OK"},
          {3, "VALIDATA SOST DORVASCO - TENUTA KO - CLIENTE ASSENTE"},
          {12, "NEGATIVO"},
          {14, "CA"},
          {8, "15"},
          {16, "22031"},
          {15, "N"},
          {11, "25"},
          {5, "old"},
          {7, "0"},
          {17, "0"},
          {10, "77"}}},
        {"ora con secondi",
         con({{"ora_lettura", "09:00:00"}, {"segn1", "070"}}),
         "",
         {{0, "15/01/2024 8:59"}, {1, "15/01/2024 09:00"}, {12, "POSITIVO"}}},
        {"minuti",
         con({{"ora_lettura", "14:10"}, {"segn1", " 070"}}),
         "",
         {{0, "15/01/2024 14:09"}, {2, ""}, {3, "CLIENTE ASSENTE"}, {12, "NEGATIVO"}}},
        {"mezzanotte",
         con({{"ora_lettura", "00:00"}, {"segn1", "078"}}),
         "",
         {{0, "14/01/2024 23:59"}, {2, "OK"}, {3, "CLIENTE ASSENTE"}}},
        {"minuti illeggibili", con({{"ora_lettura", "9:5"}}), "", {{0, "old"}, {1, "old"}}},
        {"senza data", {{"id", "5"}, {"ora_lettura", "10:00"}}, "", {{0, ""}, {1, ""}}},
        {"indice illeggibile", con({{"ora_lettura", "10:00"}, {"segn1", "072"}}), "", {{8, "0"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The case's name picks the customer, so renaming it would run it on the other layout.
        // With the same answers, P+8 is "0" here and "15" in the first case.
        const bool tudrek = QString::fromLatin1(c.nome) == u"indice illeggibile";
        const QStringList celle =
            scrivi(tudrek ? "OBLUNDA_SOSTITUZIONI_TUDREK" : "OBLUNDA_SOSTITUZIONI_2022", c.valori);
        for (const Attesa &e : c.celle)
            EXPECT_EQ(celle[e.piuP + 1], QString::fromUtf8(e.testo)) << "P+" << e.piuP;
    }
    // A total over the seven cases, those without a usable time or date included. It has to be
    // checked before the next scrivi, which can raise the counter again.
    EXPECT_EQ(schede, int(casi.size()));
    // A manufacturer answer without a value: only the class cell.
    const QStringList vuoto = scrivi("OBLUNDA_SOSTITUZIONI_2022", {{"id", "6"}});
    // These are plain grid columns, not offsets from P: 8 is P+7 and 6 is P+5.
    EXPECT_EQ(vuoto[8], "0");
    EXPECT_EQ(vuoto[6], "old");
}

} // namespace
