// The record reader on the test database: the value rules per family (tables of cases), exactness
// of the staged values, the notice switch, the imported-file row, and files that fail and leave
// nothing behind.

#include "import/FixtureLettore.h"
#include "import/reader/Lettore.h"
#include "import/run/Copia_Letture.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/IdNonLetto.h"
#include "support/LogCatturato.h"
#include "support/TriggerDiProva.h"

#include <QFileInfo>

using namespace importazione;

namespace {
// Feeds small client files through the whole reader and compares what reaches the staging table. A
// test prepares a contract, saves a layout of fields for it, writes the file and calls leggi,
// which sends the rows straight to the server or through a queries file; risultato is 0 on success
// and 2 when the file was stopped. The port records messages under # and supplies the operator's
// answers, and azzera separates one case from the next. A stopped file must take back its staged
// rows, its caricofile row and its sequence numbers.
constexpr qint16 appalto = 120;
}

// Helpers for tests of a single file: one builds the request, one reads a single record and
// returns one staged column, one states what a stopped file must leave. Their checks are EXPECTs,
// so a failure in them does not end the calling test.
class Lettore : public zt::LettoreDbTest {
protected:
    // A delimited file of the given lines (CR LF, code page 1252) for a contract of the client.
    RichiestaLettura file(const QString &cliente, const QVector<zt::CampoProva> &campi, const QStringList &righe,
                          const QString &nome = "F.CSV",
                          const std::function<void(Fuzioni::RecordAppalto &)> &ritocco = {}, qint16 appalto = ::appalto)
    {
        // The parameter hides the constant of the same name, hence ::appalto as its default. The
        // pattern is set before ritocco runs, so a test can still replace it.
        Fuzioni::RecordAppalto &a = contratto(appalto, cliente);
        a.appalto_pattern = "*.CSV";
        if (ritocco)
            ritocco(a);
        salvaTracciato(appalto, campi);
        scriviFileAnsi(nome, righe.join("\r\n") + "\r\n");
        return richiesta(appalto, nome);
    }

    // The one staged value of a column after reading one record; a second field keeps the line from
    // being empty (an empty line is no record).
    QString unValore(const QString &cliente, const zt::CampoProva &campo, const QString &riga,
                     const std::function<void(Fuzioni::RecordAppalto &)> &ritocco = {})
    {
        // Column 99 lies beyond the longest case line, so this field takes no value from the case.
        // The ;x added to the record is what keeps the line from being empty.
        const zt::CampoProva altro{campo.ordine + 1, "nota", "", 99, 5};
        const EsitoLettura e = leggi(file(cliente, {campo, altro}, {riga + ";x"}, "F.CSV", ritocco), true);
        EXPECT_EQ(e.risultato, 0) << port.dump().toStdString();
        const QStringList r = righe("select " + campo.campo + " from importazione_letture");
        EXPECT_EQ(r.size(), 1);
        return r.value(0);
    }

    // The counts cover both tables whole, so they must have been empty before the read. caricofile
    // is checked too, because a file row without readings would make the file look imported.
    void nienteRimasto(const EsitoLettura &e)
    {
        EXPECT_EQ(e.risultato, 2);
        EXPECT_EQ(e.idFile, 0);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    }
};

TEST_F(Lettore, ValuesReachTheDatabaseExactlyAsInTheFile)
{
    // Texts that could end a literal, start an SQL comment or split the line; the separator
    // becomes | below because one value holds a semicolon. There is no backslash here, since
    // client lines lose theirs in the clean-up; the next test covers it.
    const QString valori[] = {"D'AMICO",  "L''ORTO", "A;B", "\"VIRGOLETTE\"", "CITTÀ È ò €",
                              "100% _x_", "--",      "x')", "x', 'y"};
    for (bool diretta : {true, false}) {
        for (const QString &v : valori) {
            SCOPED_TRACE(v.toStdString() + (diretta ? " straight" : " file"));
            azzera();
            Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
            a.appalto_separatore = "|";
            a.appalto_pattern = "*.CSV";
            salvaTracciato(appalto, {{1, "utente", "", 1, 0}, {2, "extra", "tutto_il_record", 1, 0}});
            scriviFileAnsi("V.CSV", v + "\r\n");
            ASSERT_EQ(leggi(richiesta(appalto, "V.CSV"), diretta).risultato, 0) << port.dump().toStdString();
            EXPECT_EQ(righe("select utente, extra from importazione_letture"), QStringList{v + "|" + v});
        }
    }
}

TEST_F(Lettore, ABackslashFromAnOperatorsAnswerIsStagedOnce)
{
    // Client lines lose their backslashes in the clean-up; a locality typed by the operator keeps them.
    for (bool diretta : {true, false}) {
        SCOPED_TRACE(diretta ? "straight" : "file");
        azzera();
        Fuzioni::CaricaLocalita();
        Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
        a.appalto_pattern = "*.CSV";
        a.localita_codificata = 1;
        salvaTracciato(appalto, {{1, "localita", "", 1, 10}});
        scriviFileAnsi("L.CSV", "X9\r\n");
        // X9 makes the reader ask for the locality, and the answer has to be waiting before leggi
        // is called. It ends in a backslash: not doubled in the statement, it would swallow the
        // closing quote; doubled once too often, two would be staged.
        port.answerInput("SAN GIORGIO \\ D'ADIGE\\");
        ASSERT_EQ(leggi(richiesta(appalto, "L.CSV"), diretta).risultato, 0) << port.dump().toStdString();
        EXPECT_EQ(righe("select localita from importazione_letture"), QStringList{"SAN GIORGIO \\ D'ADIGE\\"});
    }
}

TEST_F(Lettore, CustomerAndSupplyPointCodes)
{
    // How the keys are put together: PUMI takes field 2 though the layout names field 1; COMUNI
    // joins fields 2 to 5; ATER_FELMOSA joins nine and drops quote and point;
    // GRAN_BROLT_ACQUA_2020 pads 45678 with zeros to ten digits; PIRVU joins the trimmed fields 1,
    // 5 and 12; BRUK adds the meter number of field 9 to P5. The first three cases stay numbers:
    // 12.5 is rounded to 13, and X0056789 loses its letter and zeros.
    struct Caso {
        const char *cliente, *azienda, *riga;
        int colonna;
        const char *atteso; // the staged pdr, or "pod=" and the key given a code
    } casi[] = {
        {"QUALSIASI", "", "12.5", 1, "13"},
        {"SCARVELO_RETI_SWITCH", "", "X0056789", 1, "56789"},
        {"SCARVELO_RETI_SWITCH", "", "0056789", 1, "56789"},
        {"PUMI", "", "a;P9;c", 1, "pod=P9"},
        {"COMUNI", "", "a;B;C;D;E;f", 1, "pod=BCDE"},
        {"ATER_FELMOSA", "", "A';B.;C;D;E;F;G;H;I", 1, "pod=ABCDEFGHI"},
        {"GRAN_BROLT_ACQUA_2020", "XZ", "45678", 1, "pod=0000045678"},
        {"GRAN_BROLT_ACQUA", "XZ_TEST", "P;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24", 1,
         "pod=P224"},
        {"PIRVU", "", "4711;x;x;x; 05 ;x;x;x;x;x;x;X", 1, "pod=4711_05_X"},
        {"BRUK", "BRUK", "a;b;c;d;P5;f;g;h;2", 5, "pod=P52"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.riga);
        azzera();
        main_prg::Azienda = c.azienda;
        const QString v = unValore(c.cliente, {1, "pdr", "", c.colonna, 30}, c.riga);
        const QString atteso = c.atteso;
        // With pod= the staged value is a code the database handed out, not known beforehand, so
        // the test follows it back to nuovi_pdr and compares the key that stands after the
        // four-character prefix. The other cases compare the staged number itself.
        if (atteso.startsWith("pod="))
            EXPECT_EQ(scalar(siteDb(), "select pod from nuovi_pdr where id_nuovo_pdr=" + v), atteso.mid(4));
        else
            EXPECT_EQ(v, atteso);
    }
    // BRUK gives no code for a meter number outside 1 to 3: an empty supply point, reported.
    azzera();
    main_prg::Azienda = "BRUK";
    EXPECT_EQ(unValore("BRUK", {1, "pdr", "", 5, 30}, "a;b;c;d;P5;f;g;h;4"), "0");
    EXPECT_TRUE(port.saw("#", "Un campo è inconsistente. Campo=pdr"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from nuovi_pdr"), "0");
}

// A supply-point code that the database refuses to store is no empty code: the file stops and nothing
// of it is staged, whether the codes are asked in a batch or one at a time (the four meters of a unit).
TEST_F(Lettore, ASupplyPointCodeTheDatabaseRefusesStopsTheFile)
{
    // While this object lives, a trigger refuses inserts into nuovi_pdr. Look-ups still work, so
    // the failure comes at the moment a new code has to be stored.
    const zt::TriggerDiProva rifiuto(siteDb(), "nuovi_pdr_rifiuta", zt::TriggerDiProva::Rifiuta("insert", "nuovi_pdr"));
    azzera();
    nienteRimasto(leggi(file("PUMI", {{1, "pdr", "", 1, 30}, {2, "utente", "", 2, 10}}, {"a;P9;c", "b;P10;d"}), true));
    EXPECT_TRUE(port.saw("#", "nuovi_pdr")) << port.dump().toStdString();

    azzera();
    main_prg::Azienda = "MULVO";
    Fuzioni::RecordAppalto &a = contratto(appalto, "IMMOBILIARE_SAN_TUPRO");
    a.appalto_pattern = "*.TXT";
    // A fixed-width record: customer, pdr, meter and previous reading fill positions 1 to 33, the
    // unit's own data 34 to 44, and the four readings of five characters at 45, 50, 55 and 60 hold
    // 21 to 24. Each of those meters needs a code of its own, asked outside the batch, so the
    // refusal arrives by another path.
    salvaTracciato(appalto, {{1, "utente", "", 1, 10},
                             {2, "pdr", "", 11, 5},
                             {3, "matricola", "", 16, 10},
                             {4, "lettura_precedente_ente", "", 26, 8},
                             {5, "extra", "stabile", 34, 3},
                             {6, "extra", "tipo", 37, 1},
                             {7, "extra", "interno", 38, 3},
                             {8, "extra", "codice_id_ui", 41, 4},
                             {9, "extra", "lettura_prec_acqua_calda1", 45, 5},
                             {10, "extra", "lettura_prec_acqua_fredda1", 50, 5},
                             {11, "extra", "lettura_prec_acqua_calda2", 55, 5},
                             {12, "extra", "lettura_prec_acqua_fredda2", 60, 5}});
    scriviFileAnsi("UNITA.TXT", "ROSSI     99999MATR      0       S02B003U10 21   22   23   24   ");
    nienteRimasto(leggi(richiesta(appalto, "UNITA.TXT"), true));
    EXPECT_TRUE(port.saw("#", "nuovi_pdr")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from nuovi_pdr"), "0");
}

// A key that the numeric rules would change is a real customer's code lost: the file stops.
TEST_F(Lettore, AKeyFieldThatTheNumericRulesWouldChangeStopsTheFile)
{
    // None of these values survives conversion to a number unchanged. 1234E5678 is the treacherous
    // one: it can be read as a number with an exponent and so pass a plain numeric test.
    struct Caso {
        const char *cliente, *campo, *valore;
    } casi[] = {
        {"QUALSIASI", "codice_utente", "ABC123"},
        {"QUALSIASI", "pdr", "IT-00457/8"},
        {"QUALSIASI", "pdr", "ABC"},
        {"QUALSIASI", "pdr", "1234E5678"},
        {"BRISVATO", "codice_utente", "X"},
        {"QUALSIASI", "matricola", "12AB"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.campo + " " + c.valore);
        azzera();
        // matricola is given a numeric column type here, so that the numeric rules apply to it as
        // well.
        const QString tipo = QString(c.campo) == "matricola" ? "bigint(20)" : QString();
        const EsitoLettura e = leggi(file(c.cliente, {{1, c.campo, "", 1, 20, tipo}, {2, "utente", "", 2, 20}},
                                          {"4711;ROSSI", QString(c.valore) + ";BIANCHI"}, "CLIENTI.CSV"),
                                     true);
        nienteRimasto(e);
        EXPECT_TRUE(port.saw("#", "Nel file CLIENTI.CSV alla riga 2 il campo chiave " + QString(c.campo) + " vale [" +
                                      c.valore + "]"))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Il file non è stato importato"));
    }
}

// Other fields keep the rules' value, but every change is in the outcome.
TEST_F(Lettore, OtherFieldsChangedByTheNumericRulesAreListed)
{
    // A1 in zona becomes 0 and is listed, while the 3 is unchanged and is not. civico takes 12/A
    // as it is, so that is no change either: two records give one entry.
    const EsitoLettura e =
        leggi(file("QUALSIASI", {{1, "utente", "", 1, 20}, {2, "zona", "", 2, 5}, {3, "civico", "", 3, 5}},
                   {"ROSSI;A1;7", "BIANCHI;3;12/A"}),
              true);
    ASSERT_EQ(e.risultato, 0) << port.dump().toStdString();
    EXPECT_EQ(e.valoriCambiati, QStringList{"riga 1, campo zona: [A1] → [0]"});
    EXPECT_EQ(righe("select zona, civico from importazione_letture order by sequenza"), (QStringList{"0|7", "3|12/A"}));
}

// The run goes on with the next file: the message says so, with the file and the record. A record
// that ends before the layout does is named first as a file that may be cut short; a field the
// layout itself gets wrong is not.
TEST_F(Lettore, TheLayoutErrorNamesTheFileAndRecordAndSaysWhatHappens)
{
    const QString corto = "Il record 2 è più corto del tracciato: ";
    // A record must reach the furthest end of the layout's fields, not the end of the last one
    // listed. In the second case the fourth field ends at 5 + 2 - 1 = 6 but the third at 21 + 4 -
    // 1 = 24, hence 13 characters instead of 24. In the third case the record has its 20
    // characters and a field has no length, so the message must not blame the file.
    struct Caso {
        const char *nome;
        QVector<zt::CampoProva> campi;
        QString righe;
        QString inizio; // how the message begins
    } casi[] = {
        {"record cut after its first field",
         {{1, "utente", "", 1, 10}, {2, "indirizzo", "", 11, 10}},
         "ROSSI     VIA ROMA  \r\nBIANCHI\r\n",
         corto + "7 caratteri invece di 20. Il file potrebbe essere incompleto.\r\nSi è cercato"},
        {"record cut inside a field, the layout's last field ending first",
         {{1, "utente", "", 1, 10}, {2, "indirizzo", "", 11, 10}, {3, "civico", "", 21, 4}, {4, "note", "", 5, 2}},
         "ROSSI     VIA ROMA  12  \r\nBIANCHI   VIA\r\n",
         corto + "13 caratteri invece di 24. Il file potrebbe essere incompleto.\r\nSi è cercato"},
        {"a field of no length in the layout",
         {{1, "utente", "", 1, 10}, {2, "indirizzo", "", 11, 0}},
         "ROSSI     VIA ROMA  \r\n",
         "Si è cercato di estrarre il campo alla colonna 11 lungo 0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        azzera();
        port.clear();
        Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
        a.appalto_pattern = "*.TXT";
        salvaTracciato(appalto, c.campi);
        scriviFileAnsi("GIRO.TXT", c.righe);
        nienteRimasto(leggi(richiesta(appalto, "GIRO.TXT"), true));
        ASSERT_TRUE(port.saw("#", "ERRORE TRACCIATI")) << port.dump().toStdString();
        const QString t = port.lastMessageText();
        EXPECT_TRUE(t.startsWith(c.inizio)) << t.toStdString();
        // The short-record warning must appear where it is expected and be absent otherwise. The
        // record named differs too: the short line is record 2, while a wrong layout already stops
        // record 1.
        EXPECT_EQ(t.contains(corto), c.inizio.startsWith(corto)) << t.toStdString();
        EXPECT_TRUE(t.contains("File GIRO.TXT, record " + QString(c.inizio.startsWith(corto) ? "2" : "1")))
            << t.toStdString();
        EXPECT_TRUE(t.contains("Il file non è stato importato")) << t.toStdString();
        EXPECT_TRUE(t.endsWith("Contattare l'assistenza")) << t.toStdString();
        EXPECT_FALSE(t.contains("si chiuderà")) << t.toStdString();
    }
}

TEST_F(Lettore, ARecordShorterThanASupplyPointKeyStopsTheFile)
{
    // COMUNE_PULMO's key needs fields beyond the second, so a record of two fields cannot give
    // one. The first record, with fourteen, passes; the second stops the file, and the first is
    // undone with it.
    const EsitoLettura e = leggi(file("COMUNE_PULMO", {{1, "utente", "", 1, 10}, {2, "pdr", "", 2, 10}},
                                      {"a;b;c;d;e;f;g;h;i;j;k;l;m;n", "corta;x"}),
                                 true);
    nienteRimasto(e);
    EXPECT_TRUE(port.saw("#", "alla riga 2 alla fase 20"));
}

TEST_F(Lettore, NumbersAndRouteFields)
{
    // The client decides as much as the field: 45,1234 gets a point for SORMELVINATA and keeps its
    // comma for QUALSIASI. For IVU both separators go, so 1.598,6 becomes 15986. ACQUE_DUSMAROBA's
    // 07/gen/2023 has its month name turned into 01, while a date in ISO form is left alone. For
    // NORB2017 a small n with blanks is emptied, but a capital N is kept.
    struct Caso {
        const char *cliente, *campo, *valore, *atteso;
    } casi[] = {
        {"SORMELVINATA", "latitudine", "45,1234", "45.1234"},
        {"QUALSIASI", "latitudine", "45,1234", "45,1234"},
        {"PRUV", "consumo_annuo", "000120", "120"},
        {"IVU", "lettura_precedente_ente", "1.598,6", "15986"},
        {"QUALSIASI", "zona", "A1", "0"},
        {"QUALSIASI", "zona", " 7 ", "7"},
        {"QUALSIASI", "ordine_vie", "12,5", "13"}, // a number in the Italian form is written with a point
        {"QUALSIASI", "civico", "007", "7"},
        {"QUALSIASI", "segn1", "0", ""},
        {"QUALSIASI", "periodicita", "mensile", "M"},
        {"QUALSIASI", "autolettura", "1", "0"}, // the transcoder empties it: staged as 0, not lost
        {"ACQUETORSIE", "data_lettura_precedente_ente", "01-02-2023", "01/02/2023"},
        {"ACQUE_DUSMAROBA", "data_lettura_precedente_ente", "07/gen/2023", "07/01/2023"},
        {"ACQUE_DUSMAROBA", "data_lettura_precedente_ente", "2023-01-07", "2023-01-07"},
        {"NORB2017", "acc", " nd ", ""},
        {"NORB2017", "acc", " n ", ""},
        {"NORB2017", "acc", "N", "N"},
        {"UFE", "utente", "\"ROSSI\"", "ROSSI"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.campo + " " + c.valore);
        azzera();
        EXPECT_EQ(unValore(c.cliente, {1, c.campo, "", 1, 20}, c.valore,
                           [](Fuzioni::RecordAppalto &a) { a.fornitura_tipo = "S"; }),
                  c.atteso);
        // No message is expected even where a value changes, as with A1 in zona: such changes are
        // listed in the outcome instead.
        EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    }
}

TEST_F(Lettore, DatesByTheFieldsFormat)
{
    // A value that does not fit the field's format may still be taken: 31/01/2024 passes under
    // YYYYMMDD, and 20240131 is understood with no format at all. 20241331 has the right shape but
    // month 13, and is staged empty rather than as a wrong day.
    struct Caso {
        const char *formato, *valore, *atteso;
    } casi[] = {
        {"YYYYMMDD", "20240131", "31/01/2024"},   {"DDMMYY", "310124", "31/01/2024"},
        {"", "20240131", "31/01/2024"},           {"YYYYMMDD", "20241331", ""},
        {"YYYYMMDD", "31/01/2024", "31/01/2024"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.valore);
        azzera();
        zt::CampoProva campo{1, "data_lettura", "", 1, 10};
        campo.riempimento = c.formato;
        EXPECT_EQ(unValore("QUALSIASI", campo, c.valore), c.atteso);
    }
}

TEST_F(Lettore, InconsistentValuesAreReportedOncePerFile)
{
    // segnalato says whether the operator is told. A blank pdr of QUALSIASI and an empty one of
    // DRULA are both staged as 0, but DRULA's is silent; locazione X is reported for QUALSIASI and
    // not for SULVANO_BARI. 1.234.567, with its two points, is not taken as a number and gives 0.
    struct Caso {
        const char *cliente, *campo, *valore;
        bool segnalato;
        const char *atteso;
    } casi[] = {
        {"QUALSIASI", "pdr", " ", true, "0"},
        {"QUALSIASI", "pdp", "", true, ""},
        {"DRULA", "pdr", "", false, "0"},
        {"ACQUE_GAMBRUZI", "locazione", "", false, "0"},
        {"SULVANO_BARI", "locazione", "X", false, "0"},
        {"QUALSIASI", "locazione", "X", true, "0"},
        {"QUALSIASI", "classe", "", false, "0"},
        {"QUALSIASI", "ordine_vie", "1.234.567", true, "0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.campo + " [" + c.valore + "]");
        azzera();
        EXPECT_EQ(unValore(c.cliente, {1, c.campo, "", 1, 20}, c.valore), c.atteso);
        EXPECT_EQ(port.saw("#", "Un campo è inconsistente. Campo=" + QString(c.campo)), c.segnalato);
    }
    // Two inconsistent fields in a file: one message; the next file shows it again.
    azzera();
    // Built once and read twice: the message count goes to 1 and then to 2, so the memory of
    // having shown the message must not outlive one read.
    const RichiestaLettura r = file(
        "QUALSIASI", {{1, "pdr", "", 1, 10}, {2, "zona", "", 2, 5}, {3, "ordine_vie", "", 3, 5}}, {";A;B", ";C;D"});
    ASSERT_EQ(leggi(r, true).risultato, 0);
    EXPECT_EQ(port.count("#"), 1);
    EXPECT_EQ(righe("select pdr, zona, ordine_vie from importazione_letture order by sequenza"),
              (QStringList{"0|0|0", "0|0|0"}));
    ASSERT_EQ(leggi(r, true).risultato, 0);
    EXPECT_EQ(port.count("#"), 2);
}

TEST_F(Lettore, SupplyAndAccessibilityCodesOfTheContract)
{
    exec(mainDb(), "delete from codifica_fornitura");
    exec(mainDb(), "delete from codifica_accessibilita");
    exec(mainDb(), QString("insert into codifica_fornitura (appalto_id, ente, zux, descrizione) values (%1, 'GAS', "
                           "'G', ''), (%1, 'H2O', 'A', '')")
                       .arg(appalto));
    exec(mainDb(), QString("insert into codifica_accessibilita (appalto_id, ente, zux, descrizione) values (%1, 'SI', "
                           "'A', ''), (%1, 'no', 'N', '')")
                       .arg(appalto));
    contratto(appalto, "QUALSIASI").fornitura_id = "E";
    // Loads the rows just inserted into memory, so it must come after the inserts.
    ASSERT_TRUE(MySql::CaricaCodificaForniture(appalto));
    ASSERT_TRUE(MySql::CaricaCodificaAccessibilita(appalto));
    const RichiestaLettura r =
        file("QUALSIASI", {{1, "fornitura", "", 1, 5}, {2, "acc", "", 2, 5}}, {"GAS;si", "H2O;no", "XYZ;P"});
    // file() has prepared the contract again since the first assignment, so E is set once more
    // right before the read. XYZ is not among the codes and takes this E, while the unlisted P in
    // acc stays P; si finds SI despite the case.
    Fuzioni::TabellaAppalti[appalto].fornitura_id = "E";
    ASSERT_EQ(leggi(r, true).risultato, 0);
    EXPECT_EQ(righe("select fornitura, acc from importazione_letture order by sequenza"),
              (QStringList{"G|A", "A|n", "E|P"}));
}

TEST_F(Lettore, CatalogueCodesAreAddedOnce)
{
    // Brings the catalogues in memory in line with the table. The second ABC must then find the
    // entry that the first one added during this same read. The empty code of the fourth record
    // gets 0 and no entry, so four records leave two rows.
    caricamenti::CaricaCataloghi();
    const RichiestaLettura r = file("QUALSIASI", {{1, "marca", "", 1, 10, "", "IN", "CODICE"}, {2, "nota", "", 2, 5}},
                                    {"ABC;1", "ABC;2", "XYZ;3", ";4"});
    ASSERT_EQ(leggi(r, true).risultato, 0);
    const QStringList m = righe("select marca from importazione_letture order by sequenza");
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], m[1]);
    EXPECT_NE(m[0], m[2]);
    EXPECT_EQ(m[3], "0");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from cataloghi"), "2");
}

TEST_F(Lettore, FulmakUpdatesOnlyItsOwnMakers)
{
    // Two makers with the same description under different ente_id. The record names ACME, and the
    // code may change under 90 but not under 91.
    exec(siteDb(), "insert into cataloghi (codice, Descrizione, ente_id, Nome_Campo) values ('OLD', 'ACME', 90, "
                   "'fabbricante'), ('OTHER', 'ACME', 91, 'fabbricante')");
    caricamenti::CaricaCataloghi();
    Fuzioni::RecordAppalto &a = contratto(appalto, "FULMAK");
    a.appalto_pattern = "*.TXT";
    salvaTracciato(appalto, {{1, "fabbricante", "", 1, 4, "", "IN", "CODICE"}});
    // FULMAK's clean-up reads beyond the four characters of the layout, so the line is filled out
    // to 371. Each replace swaps four characters for four and keeps that length; offsets count
    // from 0, so NEW1 starts at position 70 and ACME at 332.
    QString riga = QString("X001").leftJustified(371, ' ');
    riga.replace(69, 4, "NEW1");
    riga.replace(331, 4, "ACME");
    scriviFileAnsi("M.TXT", riga + "\r\n");
    ASSERT_EQ(leggi(richiesta(appalto, "M.TXT"), true).risultato, 0);
    EXPECT_EQ(righe("select codice, ente_id from cataloghi where Descrizione='ACME' order by ente_id"),
              (QStringList{"NEW1|90", "OTHER|91"}));
}

TEST_F(Lettore, TheNoticeSwitch)
{
    // The switch depends on the company and, for BASE, on the branch. When on, SMS is staged as
    // channel 1 and 333 1234567 as 00393331234567, without its blank and with 0039 in front. When
    // off, the channel is 0 and the contact stays NULL.
    struct Caso {
        const char *azienda, *sede;
        bool acceso;
    } casi[] = {
        {"", "", true}, {"BASE", "vicenza", true}, {"BASE", "ROMA", false}, {"BRUK", "", false}, {"GPS", "", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.azienda) + "/" + c.sede);
        azzera();
        main_prg::Azienda = c.azienda;
        main_prg::Sede_Nome = c.sede;
        ASSERT_EQ(leggi(file("PRUV",
                             {{1, "utente", "", 1, 10},
                              {2, "extra", "cellulare", 2, 12},
                              {3, "extra", "modalita_preavviso", 3, 5}},
                             {"ROSSI;333 1234567;SMS"}),
                        true)
                      .risultato,
                  0);
        EXPECT_EQ(righe("select modalita_preavviso, contatto_preavviso from importazione_letture"),
                  QStringList{c.acceso ? "1|00393331234567" : "0|<null>"});
    }
    // A layout that fills the channel itself: its value stands, the contact is still added.
    azzera();
    main_prg::Azienda = "";
    ASSERT_EQ(leggi(file("PRUV",
                         {{1, "modalita_preavviso", "", 1, 2},
                          {2, "extra", "cellulare", 2, 12},
                          {3, "extra", "modalita_preavviso", 3, 5}},
                         {"3;333 1234567;SMS"}),
                    true)
                  .risultato,
              0);
    EXPECT_EQ(righe("select modalita_preavviso, contatto_preavviso from importazione_letture"),
              QStringList{"3|00393331234567"});
}

TEST_F(Lettore, TheImportedFileRow)
{
    main_prg::Azienda = "TELBU";
    // For TELBU the heading and the locality come from side files: volumif gives the heading,
    // quote and backslash intact, while tiposch and the first five characters of TABESCT.DAT make
    // SCH-12345.
    scriviFileAnsi("volumif", "VOLUME 'A' \\ B\r\n");
    scriviFileAnsi("tiposch", "SCH\r\n");
    scriviFileAnsi("TABESCT.DAT", "12345678\r\n");
    RichiestaLettura r = file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI", "BIANCHI"}, "ROMA_NORD 2024.CSV");
    r.dataIn = "01/03/2024";
    StatoImportazione stato;
    // The run's counter starts at 7 and two records bring it to 9, so numbering goes on from file
    // to file. The state and the outcome must name the same file id, which the readings carry in
    // indice_file.
    stato.sequenza = 7;
    const EsitoLettura e = leggi(r, true, &stato);
    ASSERT_EQ(e.risultato, 0);
    EXPECT_EQ(e.recordPresi, 2);
    EXPECT_EQ(stato.sequenza, 9);
    EXPECT_EQ(stato.idFile, e.idFile);
    EXPECT_EQ(righe("select caricofile_nome, caricofile_data, caricofile_data_in, caricofile_data_out, "
                    "caricofile_righe_intestazione, caricofile_localita from caricofile where caricofile_id=" +
                    QString::number(e.idFile)),
              QStringList{"ROMA_NORD 2024.CSV|" + QDate::currentDate().toString("dd/MM/yyyy") +
                          "|01/03/2024||VOLUME 'A' \\ B|SCH-12345"});
    EXPECT_EQ(
        scalar(siteDb(), "select count(*) from importazione_letture where indice_file=" + QString::number(e.idFile)),
        "2");
    // The locality from the name, for the clients that carry it there.
    for (const auto &[nome, localita] : {std::pair{"ROMA_NORD 2024.CSV", "ROMA NORD"}, {"SENZABIANCO.CSV", ""}}) {
        azzera();
        main_prg::Azienda = "BRUK_NESSUNA";
        contratto(appalto, "MURV");
        RichiestaLettura m = file("MURV", {{1, "utente", "", 1, 10}}, {"ROSSI"}, nome);
        // Set after file(), which prepares the contract. The locality is the name up to its first
        // blank, with underscores turned into blanks: ROMA_NORD 2024.CSV gives ROMA NORD.
        // SENZABIANCO.CSV has no blank and gives an empty locality.
        Fuzioni::TabellaAppalti[appalto].localita_in_nome_file = 1;
        const EsitoLettura f = leggi(m, true);
        ASSERT_EQ(f.risultato, 0);
        EXPECT_EQ(scalar(siteDb(), "select ifnull(caricofile_localita,'') from caricofile"), localita);
    }
}

TEST_F(Lettore, AFileRowThatComesBackWithoutItsIdStopsTheFile)
{
    // The file table without its counter: the row is stored under id 0.
    exec(siteDb(), "alter table caricofile modify caricofile_id int(10) unsigned NOT NULL DEFAULT 0");
    MySql::Recordset azzera;
    // In MySQL, last_insert_id with an argument sets what the plain call returns next on the same
    // connection. Without this, the id of an earlier insert could be taken for that of the new
    // file row, and the missing counter would go unnoticed.
    ASSERT_TRUE(MySql::ApriRecordset(1, azzera, "select last_insert_id(0)"));
    const EsitoLettura e = leggi(file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI", "BIANCHI"}), true);
    exec(siteDb(), "alter table caricofile modify caricofile_id int(10) unsigned NOT NULL AUTO_INCREMENT");
    nienteRimasto(e);
    EXPECT_TRUE(port.saw("#", "impossibile registrare il file importato")) << port.dump().toStdString();
}

// The file row's id not given by the database: the file stops and its row does not stay.
TEST_F(Lettore, AFileRowWhoseIdCannotBeReadStopsTheFile)
{
    const RichiestaLettura r = file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI", "BIANCHI"});
    EsitoLettura e;
    // Runs the read with the retrieval of the id made to fail, then the checks. Messages are
    // cleared inside the first function, so that a run is not judged by an older message. The
    // count of 1 at the end shows that the failure really struck.
    const int letti = zt::OgniIdNonLetto(
        [&] {
            port.clear();
            e = leggi(r, true);
        },
        [&](int) {
            nienteRimasto(e);
            EXPECT_TRUE(port.saw("#", "impossibile registrare il file importato")) << port.dump().toStdString();
        },
        1);
    EXPECT_EQ(letti, 1);
}

TEST_F(Lettore, TheStatementOfEachRecordIsLoggedInDebugModeOnly)
{
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "normal");
        azzera();
        const RichiestaLettura r = file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI", "BIANCHI"});
        main_prg::Debug = debug;
        zt::LogCatturato log;
        ASSERT_EQ(leggi(r, true).risultato, 0);
        main_prg::Debug = false;
        EXPECT_EQ(log.contiene("Query: "), debug);
        EXPECT_EQ(log.contiene("BIANCHI"), debug) << "a client's record reaches the log only in debug mode";
    }
}

TEST_F(Lettore, TheUniqueKeyIsComposedFromTheKeyFields)
{
    // The text 3,1 lists field numbers in the order in which they are joined: matricola, then
    // utente, with a bar between, giving M001|ROSSI. civico, field 2, is not listed and stays out.
    exec(mainDb(), QString("insert into chiave_univoca (chiave_univoca_appalto_id, chiave_univoca_chiave) values "
                           "(%1, '3,1')")
                       .arg(appalto));
    ASSERT_EQ(leggi(file("QUALSIASI", {{1, "utente", "", 1, 10}, {2, "civico", "", 2, 5}, {3, "matricola", "", 3, 10}},
                         {"ROSSI;1;M001", "BIANCHI;2;M002"}),
                    false)
                  .risultato,
              0);
    EXPECT_EQ(righe("select chiave_univoca from importazione_letture order by sequenza"),
              (QStringList{"M001|ROSSI", "M002|BIANCHI"}));
}

// The meter places of the location file go to the readings of their key; a customer code of 0 is no
// one's key, whatever place carries a zero code.
TEST_F(Lettore, TheLocationFilesPlacesGoToTheirCustomersOnly)
{
    main_prg::Azienda = "BASE";
    // XX1.CSV is matched with the location file UB1.CSV. A line there holds XX, the zone as 005,
    // the customer as nine digits, a gap, a place code and the description. The second line fits
    // the record XX, 5, 7; the first fits XX, 5, 0 just as well, yet code 0 must leave ubicazione
    // empty.
    scriviFileAnsi("UB1.CSV", "XX005000000000  C01CANTINA ALTRUI\r\nXX005000000007  C02SOTTOSCALA\r\n");
    const EsitoLettura e = leggi(
        file("DROL",
             {{1, "utente", "", 1, 10}, {2, "zona", "", 2, 3}, {3, "codice_utente", "", 3, 10}, {4, "extra", "", 1, 2}},
             {"XX;5;0", "XX;5;7"}, "XX1.CSV"),
        true);
    ASSERT_EQ(e.risultato, 0) << port.dump().toStdString();
    EXPECT_EQ(righe("select codice_utente, ubicazione from importazione_letture order by sequenza"),
              (QStringList{"0|", "7|SOTTOSCALA"}));
}

TEST_F(Lettore, FailingFilesLeaveNothingBehind)
{
    // prepara is a function so that each case builds its contract and file after azzera and right
    // before the read. Built together with the table, the cases would overwrite one another, as
    // they share contract 120.
    struct Caso {
        const char *nome;
        std::function<RichiestaLettura()> prepara;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"a layout column the staging table lacks",
         [&] {
             return file("QUALSIASI", {{1, "NEW_CAMPO", "", 1, 5, "varchar(5)", "IN/OUT"}}, {"A"});
         },
         "non esiste nella tabella importazione_letture"},
        {"a line the client's clean-up cannot read",
         [&] {
             return file("BRUMEZ_APS_ACQUA", {{1, "utente", "", 1, 5}}, {"A\tB"});
         },
         "alla riga 1 alla fase 9"},
        {"record types read from a spreadsheet",
         [&] {
             RichiestaLettura r = file("QUALSIASI", {{1, "utente", "", 1, 5}}, {"A"});
             Fuzioni::TabellaAppalti[appalto].file_tipo = 4;
             Fuzioni::TabellaAppalti[appalto].struttura_file_in = 2;
             return r;
         },
         "record di tipi raggruppati"},
        {"DROL without its location file",
         [&] {
             return file("DROL", {{1, "utente", "", 1, 5}}, {"A"}, "XX1.CSV");
         },
         "alla fase 25"},
        {"a missing client file",
         [&] {
             RichiestaLettura r = file("QUALSIASI", {{1, "utente", "", 1, 5}}, {"A"});
             r.nome = "NONCE.CSV";
             return r;
         },
         "alla fase 2"},
    };
    for (const Caso &c : casi) {
        for (bool diretta : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (diretta ? " straight" : " file"));
            azzera();
            const RichiestaLettura r = c.prepara();
            StatoImportazione stato;
            // A start other than zero shows that a stopped file hands back the numbers it took:
            // 100 must still be 100, or the next file would leave a gap in the sequence.
            stato.sequenza = 100;
            nienteRimasto(leggi(r, diretta, &stato));
            EXPECT_EQ(stato.sequenza, 100);
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
            if (!diretta) {
                // With the queries file, undoing means cutting: nothing of the stopped file may
                // stay in it, since whatever is left there is later run on the server.
                EXPECT_EQ(zt::readFile(cartella.filePath("LAV_58_1_1_QUERIES.SQL")), QByteArray());
            }
        }
    }
    // KUVO: a clean-up that answers no ends the file.
    azzera();
    PreElaborazioni pre;
    pre.ripulisciKuvo = [](const QString &, const QString &) { return false; };
    nienteRimasto(leggi(file("KUVO", {{1, "utente", "", 1, 5}}, {"A"}), true, nullptr, pre));
}

TEST_F(Lettore, AFailedFileInTheMiddleOfARunKeepsTheOthers)
{
    const QString percorso = cartella.filePath("RUN.SQL");
    FileQueries f;
    ASSERT_TRUE(f.Apri(percorso));
    // One state and one FileQueries serve the three files. DUE.TXT has a good first record and
    // then CORT, four characters where the layout wants five, so its rows and numbers are
    // withdrawn and TRE.TXT continues at 3.
    StatoImportazione stato;
    Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
    a.appalto_pattern = "*.TXT";
    salvaTracciato(appalto, {{1, "utente", "", 1, 5}});
    scriviFileAnsi("UNO.TXT", "ROSSI\r\nVERDI\r\n");
    scriviFileAnsi("DUE.TXT", "NERI \r\nCORT\r\n");
    scriviFileAnsi("TRE.TXT", "BLU  \r\n");
    EXPECT_EQ(IMPORTA_FILE(richiesta(appalto, "UNO.TXT"), stato, f).risultato, 0);
    EXPECT_EQ(IMPORTA_FILE(richiesta(appalto, "DUE.TXT"), stato, f).risultato, 2);
    EXPECT_EQ(IMPORTA_FILE(richiesta(appalto, "TRE.TXT"), stato, f).risultato, 0);
    ASSERT_TRUE(f.Chiudi());
    eseguiFileQueries(percorso);
    EXPECT_EQ(righe("select utente, sequenza from importazione_letture order by sequenza"),
              (QStringList{"ROSSI|1", "VERDI|2", "BLU|3"}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "2");
}

// The run's own table keeps no undo: rows a file wrote before its writing failed are taken out.
TEST_F(Lettore, AFileWhoseWritingFailsLeavesNoRowsInTheRunsTable)
{
    // Lets the real confirmation write the rows, then reports a lost connection. The rows are thus
    // in the table although the writer says it failed, and the importer has to delete them itself.
    // A confirmation that fails by itself is passed on with its own error.
    class ScritturaCheCede : public ScritturaDiretta {
    public:
        bool ConfermaFile() override
        {
            if (!ScritturaDiretta::ConfermaFile())
                return false;
            errore_ = "connessione persa";
            return false;
        }
    };
    const QString tabella = "importazione_letture_corsa";
    ASSERT_TRUE(CreaTabellaDellaCorsa(tabella));
    StatoImportazione stato;
    contratto(appalto, "QUALSIASI").appalto_pattern = "*.TXT";
    salvaTracciato(appalto, {{1, "utente", "", 1, 5}});
    scriviFileAnsi("UNO.TXT", "ROSSI\r\nVERDI\r\n");
    scriviFileAnsi("DUE.TXT", "BLU  \r\n");
    RichiestaLettura uno = richiesta(appalto, "UNO.TXT"), due = richiesta(appalto, "DUE.TXT");
    // Both files go to the run's own table. BLU gets sequenza 1 and not 3, because the two numbers
    // used by the failed file are given back.
    uno.tabella = due.tabella = tabella;
    ScritturaCheCede cede;
    ScritturaDiretta diretta;
    EXPECT_EQ(IMPORTA_FILE(uno, stato, cede).risultato, 2);
    EXPECT_EQ(IMPORTA_FILE(due, stato, diretta).risultato, 0);
    EXPECT_EQ(righe("select utente, sequenza from " + tabella), QStringList{"BLU|1"});
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "1");
    exec(siteDb(), "drop table " + tabella);
}

TEST_F(Lettore, TheArchiveCopyOfASpreadsheet)
{
    Fuzioni::RecordAppalto &a = contratto(appalto, "QUALSIASI");
    a.file_tipo = 4;
    a.appalto_pattern = "*.XLS";
    salvaTracciato(appalto, {{1, "utente", "", 1, 10}});
    ASSERT_TRUE(zt::writeFile(cartellaFile() + "/C.XLS", "uno"));
    QDir(cartella.path()).mkdir("archivio_excel");
    ASSERT_TRUE(zt::writeFile(cartella.filePath("archivio_excel/C.XLS"), "vecchio"));
    RichiestaLettura r = richiesta(appalto, "C.XLS");
    // The rows are supplied with the request, so the file C.XLS need not be a real workbook; its
    // text uno just tells the new archive copy from the old vecchio.
    r.righeXls = {{"ROSSI"}, {"BIANCHI"}};
    ASSERT_EQ(leggi(r, true).risultato, 0);
    // The folder is found whatever its case; the second copy replaces the first.
    EXPECT_EQ(zt::readFile(cartella.filePath("archivio_excel/C.XLS")), QByteArray("uno"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "2");
}

TEST_F(Lettore, NorbsFileLocalityIsChosenOrTheFileStops)
{
    exec(siteDb(), "delete from norb_impianti");
    exec(siteDb(), "insert into norb_impianti (comune, impianto) values ('SAN MARCO', 'X'), ('VILLA D''ESTE', 'Z')");
    main_prg::Azienda = "GPS";
    // The answers are used in the order queued: a cancelled dialog, a yes to the question that
    // follows, then the choice of a locality. With a cancel and a no, as further down, no locality
    // is chosen and the file stops.
    port.cancel().answerYes().answerChoiceText("VILLA D'ESTE");
    ASSERT_EQ(leggi(file("NORB", {{1, "utente", "", 1, 10}}, {"ROSSI"}, "F.CSV", {}, 14), true).risultato, 0)
        << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select caricofile_localita from caricofile"), "VILLA D'ESTE");
    azzera();
    main_prg::Azienda = "GPS";
    port.cancel().answerNo();
    nienteRimasto(leggi(file("NORB", {{1, "utente", "", 1, 10}}, {"ROSSI"}, "F.CSV", {}, 14), true));
    EXPECT_TRUE(port.saw("#", "Non è stato selezionato il comune per i ripassi di NORB"));
    // NORB2017 on GPS: the plant table proposes the locality.
    azzera();
    main_prg::Azienda = "GPS";
    exec(siteDb(), "delete from norb_impianti2017");
    // The file name ABCD456X.CSV carries the plant in its first four characters and the round in
    // the next three, and both are found in this row. The blanks around PONTE are trimmed before
    // it is proposed and stored.
    exec(siteDb(), "insert into norb_impianti2017 (impianto, giro, Comune) values ('ABCD', '456', ' PONTE ')");
    port.answerNo();
    ASSERT_EQ(leggi(file("NORB2017", {{1, "utente", "", 1, 10}}, {"ROSSI"}, "ABCD456X.CSV"), true).risultato, 0);
    EXPECT_EQ(scalar(siteDb(), "select caricofile_localita from caricofile"), "PONTE");
    EXPECT_TRUE(port.saw("?", "E' corretta la descrizione: PONTE per il comune del file di NORB: ABCD456X.CSV"));
}

TEST_F(Lettore, HeaderLinesAndSkippedLines)
{
    const auto intestazione = [&] { return scalar(siteDb(), "select caricofile_righe_intestazione from caricofile"); };
    const auto utenti = [&] { return righe("select utente from importazione_letture order by sequenza"); };
    // Two header lines, one record.
    StatoImportazione stato;
    ASSERT_EQ(leggi(file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"L1", "L2", "ROSSI"}, "F.CSV",
                         [](Fuzioni::RecordAppalto &a) { a.appalto_righe_di_intestazione = 2; }),
                    true, &stato)
                  .risultato,
              0);
    // The marker follows each heading line, the last one included. The sequence stands at 1 after
    // ROSSI, so heading lines use up no number.
    EXPECT_EQ(intestazione(), "L1[[[ZUX4]]]L2[[[ZUX4]]]");
    EXPECT_EQ(utenti(), QStringList{"ROSSI"});
    EXPECT_EQ(stato.sequenza, 1);
    // A line that the client's clean-up empties still counts as a line.
    azzera();
    // The blank line is the second heading line, though nothing of it is stored. If it were not
    // counted, ROSSI would be taken as heading and no record would remain.
    ASSERT_EQ(leggi(file("TIGLEMO", {{1, "utente", "", 1, 10}}, {"L1", "   ", "ROSSI"}, "F.CSV",
                         [](Fuzioni::RecordAppalto &a) { a.appalto_righe_di_intestazione = 2; }),
                    true)
                  .risultato,
              0);
    EXPECT_EQ(intestazione(), "L1[[[ZUX4]]]");
    // Multi-line records of another client: only the first line is the header, without the marker.
    azzera();
    RichiestaLettura m = file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"x"}, "F.CSV", [](Fuzioni::RecordAppalto &a) {
        a.appalto_righe_di_intestazione = 2;
        a.file_con_record_a_righe_multiple = true;
        a.file_tipo = 5;
    });
    // The lines come assembled with the request, so the x in the file is not what is read. The
    // contract announces two heading lines, but ROSSI, the second line, is already a record.
    m.righeAssemblate = {"TESTATA", "ROSSI", "VERDI"};
    ASSERT_EQ(leggi(m, true).risultato, 0);
    EXPECT_EQ(intestazione(), "TESTATA");
    EXPECT_EQ(utenti(), (QStringList{"ROSSI", "VERDI"}));
    // Closed accounts of one client are skipped.
    azzera();
    ASSERT_EQ(leggi(file("ACQUE_DUSMAROBA", {{1, "utente", "", 1, 10}},
                         {"ROSSI", "BIANCHI;Fatturazione finale eseguita..chiuso", "VERDI"}),
                    true)
                  .risultato,
              0);
    EXPECT_EQ(utenti(), (QStringList{"ROSSI", "VERDI"}));
    // One client's lines are brought to 478 characters before they are cut.
    azzera();
    Fuzioni::RecordAppalto &a = contratto(appalto, "AUTOLETTURE_NORB");
    // note ends at 470 + 9 - 1 = 478, so without the filling the short line would be refused as a
    // record that ends before the layout. utente takes positions 1 to 5 and comes out as ROSSI, so
    // the leading blanks must go before the cut.
    salvaTracciato(appalto, {{1, "utente", "", 1, 5}, {2, "note", "", 470, 9}});
    scriviFileAnsi("A.TXT", "  ROSSI\r\n");
    ASSERT_EQ(a.appalto_pattern, "*.TXT");
    ASSERT_EQ(leggi(richiesta(appalto, "A.TXT"), true).risultato, 0) << port.dump().toStdString();
    EXPECT_EQ(righe("select utente, note from importazione_letture"), QStringList{"ROSSI|"});
}

TEST_F(Lettore, TheRouteSetUpFileOfTheBranchGivesTheHeader)
{
    scriviFileAnsi("setupgir.30508", "prima\r\nseconda\r\n");
    main_prg::Sede_id = "1";
    // Branch 1 reads the 30507 file, which is missing here.
    nienteRimasto(leggi(file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI"}, "flutenti.30508"), true));
    EXPECT_TRUE(port.saw("#", "alla fase 0"));
    azzera();
    // The heading comes from this companion file and not from flutenti.30507: its second line is
    // stored with the marker, and prima is left out. Its name is found in capitals as well.
    scriviFileAnsi("SETUPGIR.30507", "prima\r\nseconda\r\n");
    ASSERT_EQ(leggi(file("QUALSIASI", {{1, "utente", "", 1, 10}}, {"ROSSI"}, "flutenti.30507"), true).risultato, 0);
    EXPECT_EQ(scalar(siteDb(), "select caricofile_righe_intestazione from caricofile"), "seconda[[[ZUX4]]]");
}

TEST_F(Lettore, BovintaEnergiasContactsAreReadFromItsDatabase)
{
    const QString db = dbs()->site + "_contatti";
    dbs()->extraDatabases << db;
    // Customer 123 has two entries, written 00123 and 123, so leading zeros must not matter; the
    // one of 2024 wins and gives channel 2. Customer 77's newest entry has stato 0, and the valid
    // one of 2020 must not take its place, so the channel stays 0.
    ASSERT_TRUE(zt::runSqlScript({}, "create database `" + db + "`; create table `" + db +
                                         "`.raccolta_modalita_preavvisi (codice_utente varchar(20), modalita_preavviso "
                                         "int, recapito varchar(50), stato int, data_ultima_modifica datetime); "
                                         "insert into `" +
                                         db +
                                         "`.raccolta_modalita_preavvisi values ('00123', 2, 'a@b.it', 1, "
                                         "'2024-01-02'), ('123', 1, '333', 1, '2023-01-01'), ('77', 1, '333', 0, "
                                         "'2024-01-01'), ('77', 3, '0444', 1, '2020-01-01')"));
    // The reader gets the name of the contacts database from this installation value, so it is
    // saved before the read.
    main_prg::SalvaValoreInstallazione("BOVINTA_ENERGIA", "DatabaseContatti", db);
    main_prg::Azienda = "";
    ASSERT_EQ(leggi(file("BOVINTA_ENERGIA", {{1, "codice_utente", "", 1, 10}, {2, "fornitura", "", 2, 1}},
                         {"123;A", "77;A", "123;G", "0;A"}),
                    true)
                  .risultato,
              0)
        << port.dump().toStdString();
    // The newest entry counts, and only when it is valid; other supplies and no code ask nothing.
    EXPECT_EQ(righe("select modalita_preavviso, contatto_preavviso from importazione_letture order by sequenza"),
              (QStringList{"2|a@b.it", "0|", "0|", "0|"}));
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
}
