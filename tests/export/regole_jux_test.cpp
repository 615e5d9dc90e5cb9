// JUX: the service record by blocks with class, notes and the meter's answers (JUX), with the
// mandatory notice (JUX_609), and the 2024 contract's delimited record.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"
#include "shared/database/MySql_Cataloghi.h"

namespace {

using namespace zt;

// Outgoing record of 509 characters, built partly from stretches of the client's 486-character
// record. Widths and order both matter: for example NEW_blocco2 must hold 60 characters of place,
// a one-character flag and 47 copied characters, and NEW_blocco3_1 two 50-character note slots,
// each with its flag, and 15 copied ones.
const esportazione::Tracciato servizio = TracciatoFisso({"civico_nuovo:5",
                                                         "barrato_nuovo:3",
                                                         "NEW_blocco1:18",
                                                         "locazione_nuova:2",
                                                         "NEW_flag_variazione_ubicazione:1",
                                                         "NEW_blocco2:108",
                                                         "NEW_data_lettura:8",
                                                         "NEW_ora_lettura:4",
                                                         "NEW_segn1:2",
                                                         "NEW_Nota:40",
                                                         "NEW_terminale:2",
                                                         "NEW_blocco3:33",
                                                         "classe_nuova:3",
                                                         "NEW_flag_variazione_classe:1",
                                                         "NEW_blocco3_1:117",
                                                         "NEW_data_preavviso:8",
                                                         "NEW_ora_preavviso:4",
                                                         "NEW_modalita_preavviso:3",
                                                         "matricola_nuova:10",
                                                         "NEW_blocco4:11",
                                                         "NEW_flag_variazione_contatore:1",
                                                         "cifre_nuove:1",
                                                         "NEW_flag_variazione_cifre:1",
                                                         "NEW_blocco5:42",
                                                         "NEW_lettura:7",
                                                         "NEW_blocco6:3",
                                                         "NEW_segno_consumo:1",
                                                         "NEW_consumo:7",
                                                         "NEW_blocco7:3",
                                                         "NEW_blocco8:60"});

// The client's record with a mark at the start of every stretch the rules copy.
QString recordCliente()
{
    // Dots fill the gaps, so a copy that starts one character too early or too late shows a dot or
    // loses a letter of the mark.
    QString e(486, QLatin1Char('.'));
    const std::pair<int, const char *> pezzi[] = {{107, "BLOCCO1"}, {128, "PIANO"}, {189, "CODA2"}, {292, "TERZO"},
                                                  {325, "COD3_1"},  {350, "ABC"},   {353, "MARC"},  {357, "1999"},
                                                  {364, "QUINTO"},  {427, "OT"},    {429, "TAVO"},  {486, "Z"}};
    // Positions count from 1, hence the minus one. Each mark replaces as many characters as it
    // has, so the length stays 486 and the last mark, at 486, falls on the final character.
    for (const auto &[da, testo] : pezzi)
        e.replace(da - 1, qsizetype(qstrlen(testo)), QLatin1String(testo));
    return e;
}

// Cuts a stretch of the client's record by its position counted from 1 and its length, so that
// expected values can be written with the same numbers as the record's description.
std::string car(int da, int quanti)
{
    return recordCliente().mid(da - 1, quanti).toStdString();
}

// Prepares the tables and the global arrays the JUX rules read, and holds the parts of reading and
// expected record that the cases share. SetUp runs before each test, so a test may change the
// arrays without affecting the next.
class RegoleJux : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from letture_attivita");
        // Rows stored out of their order: the order of the answers is their activity number.
        exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description, "
                       "activity_number) values (901, 'T', 'Fabbricante', 'abc', '', 1), "
                       "(901, 'T', 'anno_nuovo', '2021', '', 2), (901, 'T', 'cifre_nuove', '5', '', 3), "
                       "(901, 'T', 'classe_nuova', '13', '', 4), (902, 'T', 'fabbricante', '11', '', 2), "
                       "(902, 'T', 'fabbricante', '99', '', 1), (902, 'T', 'anno_nuovo', 'x', '', 3), "
                       "(902, 'T', 'cifre_nuove', '', '', 4)");
        exec(siteDb(), "delete from esito_preavvisi");
        // Three outcomes for the same job: sequence 1 is complete, sequence 2 has no effective
        // date, and sequence 3 belongs to client 8. Sequence 5, used by some cases, is left
        // without a row.
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2024-03-15 09:05:00', '', '', ''), "
                       "(77, 2, 9, '', '', '', '', '', '', '', '', ''), "
                       "(77, 3, 8, '', '', '', '', '', '2024-03-15 09:05:00', '', '', '')");
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1].id = 3;
        Fuzioni::TabellaLocazioni[1].codice = "PO";
        Fuzioni::TabellaLocazioni[2].id = 7;
        Fuzioni::TabellaLocazioni[2].codice = "CA";
        // As in the other global tables, slot 0 carries the number of filled rows as text, here 2,
        // and must follow any row added above.
        Fuzioni::TabellaLocazioni[0].codice = "2";
        caricamenti::TabellaCataloghi.assign(10, {});
        // Maker 11 has code 77, which the fourth block shows as 0077.
        caricamenti::TabellaCataloghi[1] = {11, "77", "Marca", 9, "fabbricante"};
        // Class 12 has the number in its description and gives 004; class 13 has it in its code
        // and gives 005. The letters in the other column would show up if the wrong one were used.
        caricamenti::TabellaCataloghi[2] = {12, "B", "4", 9, "classe"};
        caricamenti::TabellaCataloghi[3] = {13, "5", "X", 9, "classe"};
        caricamenti::TabellaCataloghi[0].codice = "3";
        // Raised after the rows are replaced, so that the new catalogue counts as a different
        // generation from the one an earlier test left.
        ++caricamenti::GenerazioneCataloghi;
        MySql::TrascodificaInterrotta = false;
        Fuzioni::TabellaAppalti[3] = {};
        // Slot 3 answers to Appalto_id=3 in the shared reading. The notice is on by default, and
        // single cases switch it off.
        Fuzioni::TabellaAppalti[3].legge_609 = true;
    }
    // The text ends with a separator so that cases can append their own fields. A key given again
    // later replaces the first: the 2024 cases add matricola=M1 after the 123 written here and
    // expect M1.
    const std::string base = "extra=" + recordCliente().toStdString() +
                             "|Appalto_id=3|Lavorazione_id=77|Progressivo=4000|data_lettura=15/03/2024|"
                             "ora_lettura=09:05|matricola=123|CIFRE=4|civico=12|barrato=b|locazione=3|classe=12|"
                             "lettura_precedente_ente=150|Nota=nota del letturista|segn1=0|";
    // What every fixed-width case writes the same way.
    const std::string comuni = "barrato_nuovo=b|NEW_blocco1=" + car(107, 18) + "|NEW_data_lettura=20240315|" +
                               "NEW_ora_lettura=0905|NEW_segn1=\\s|NEW_Nota=nota del letturista|NEW_terminale=99|" +
                               "NEW_blocco3=" + car(292, 33) +
                               "|matricola_nuova=0000000123|NEW_blocco5=" + car(364, 42) + "|";
};

TEST_F(RegoleJux, ServiceRecordByBlocks)
{
    // Sixty characters against a slot of fifty: the ten digits must land in the second slot, after
    // the first flag.
    const std::string note60 = std::string(50, 'n') + "0123456789";
    // Old notes already have the shape of the two slots, 102 characters in all. The rule blanks
    // character 50, the b, and overwrites characters 51 and 102, the c and the e, with the flag F.
    const std::string noteVecchie = std::string(49, 'a') + "bc" + std::string(50, 'd') + "e";
    // Consumption is the reading minus the previous 150: 120 gives a minus sign and 0000030, while
    // 150 gives a plus sign and zeros. Without a reading, all the fields tied to it are blank. In
    // the fourth block a maker that is no number becomes 0000, and an unusable year leaves the
    // client's 1999.
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        // No answers: the client's fourth block as it came, the digits on file, the class on file
        // as the catalogue describes it, the notes on file.
        {"id=900|fornitura=A|periodicita=S|lettura=120|NOTE=" + noteVecchie,
         "civico_nuovo=00012|locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|NEW_blocco2=" + car(128, 108) +
             "|classe_nuova=004|NEW_flag_variazione_classe=F|NEW_blocco3_1=" + std::string(49, 'a') + " F" +
             std::string(50, 'd') + "F" + car(325, 15) + "|NEW_blocco4=" + car(350, 11) +
             "|NEW_flag_variazione_contatore=F|cifre_nuove=4|NEW_flag_variazione_cifre=F|NEW_lettura=0000120|"
             "NEW_blocco6=.00|NEW_segno_consumo=-|NEW_consumo=0000030|NEW_blocco7=.00|NEW_blocco8=" +
             car(427, 60)},
        // Every answer given (names in any case, a maker that is no number), a new access, a new
        // place and new notes longer than one slot; the house number the layout gave is kept.
        {"id=901|fornitura=G|periodicita=T|Civico_Nuovo=14|acc_nuova=N|ACC=A|locazione_nuova=7|"
         "ubicazione_nuova=CANTINA|lettura=|note_nuove=" +
             note60,
         "locazione_nuova=CA|NEW_flag_variazione_ubicazione=T|NEW_blocco2=CANTINA" + std::string(53, ' ') + "T" +
             car(189, 47) + "|classe_nuova=005|NEW_flag_variazione_classe=T|NEW_blocco3_1=" + std::string(50, 'n') +
             "T0123456789" + std::string(40, ' ') + "T" + car(325, 15) +
             "|NEW_blocco4=ABC00002021|NEW_flag_variazione_contatore=T|cifre_nuove=5|NEW_flag_variazione_cifre=T|"
             "NEW_lettura=\\s|NEW_blocco6=\\s|NEW_segno_consumo=\\s|NEW_consumo=\\s|NEW_blocco7=\\s|NEW_blocco8=" +
             car(427, 60)},
        // The last answer of a name by activity number wins; answers that are no number count as
        // none; the same access again changes nothing; equal readings.
        {"id=902|fornitura=A|periodicita=T|acc_nuova=A|ACC=A|lettura=150|note_nuove=\\s\\s",
         "civico_nuovo=00012|locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|NEW_blocco2=" + car(128, 108) +
             "|classe_nuova=004|NEW_flag_variazione_classe=F|NEW_blocco3_1=" + std::string(50, ' ') + "F" +
             std::string(50, ' ') + "F" + car(325, 15) + "|NEW_blocco4=ABC0077" + car(357, 4) +
             "|NEW_flag_variazione_contatore=T|cifre_nuove=4|NEW_flag_variazione_cifre=F|NEW_lettura=0000150|"
             "NEW_blocco6=.00|NEW_segno_consumo=+|NEW_consumo=0000000|NEW_blocco7=.00|NEW_blocco8=" +
             car(427, 60)},
    };
    for (const auto &c : casi) {
        const std::string lettura = base + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(servizio, {"JUX", lettura.c_str(), "civico_nuovo=x", cambiati.c_str()});
    }
}

// Checks the monthly water cases twice, once for the record and once for the warning, since a
// record can be complete while a warning is due and the other way round.
TEST_F(RegoleJux, MandatoryNoticeOfWaterReadings)
{
    // Blocks and fields every monthly water case writes; class and notes stay as the layout made them.
    const std::string fisso = comuni + "civico_nuovo=00012|locazione_nuova=PO|NEW_flag_variazione_ubicazione=F|" +
                              "NEW_blocco2=" + car(128, 108) + "|NEW_blocco4=" + car(350, 11) +
                              "|NEW_flag_variazione_contatore=F|cifre_nuove=4|NEW_flag_variazione_cifre=F|" +
                              "NEW_lettura=\\s|NEW_blocco6=\\s|NEW_segno_consumo=\\s|NEW_consumo=\\s|NEW_blocco7=\\s|" +
                              "NEW_blocco8=OT|";
    // A notice needs the flag on the contract, an access other than A and a mode other than 0 or
    // empty. Modes 1, 2 and 3 give CEL, EMA and TEL with the date from the outcome table; mode 4
    // gives AVV with the date from esito_contatto. An empty contact date passes without a warning,
    // while the impossible 31/02 raises one. A missing outcome row and a row without a date have
    // different messages, and both leave date and time blank.
    const struct {
        std::string lettura, preavviso;
        const char *avviso;
        bool legge609 = true;
    } casi[] = {
        {"ACC=A|modalita_preavviso=2|sequenza=1", "", ""},
        {"ACC=N|modalita_preavviso=2|sequenza=1",
         "NEW_data_preavviso=20240315|NEW_ora_preavviso=0905|NEW_modalita_preavviso=EMA", ""},
        {"ACC=N|modalita_preavviso=0|sequenza=1", "", ""},
        {"ACC=N|modalita_preavviso=|sequenza=1", "", ""},
        {"ACC=P|modalita_preavviso=4|esito_contatto=15/03/2024 09:05",
         "NEW_data_preavviso=20240315|NEW_ora_preavviso=0905|NEW_modalita_preavviso=AVV", ""},
        {"ACC=P|modalita_preavviso=4|esito_contatto=", "NEW_modalita_preavviso=AVV", ""},
        {"ACC=P|modalita_preavviso=4|esito_contatto=31/02/2024 09:05", "NEW_modalita_preavviso=AVV",
         "DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: "},
        {"ACC=N|modalita_preavviso=1|sequenza=5", "NEW_modalita_preavviso=CEL",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 5"},
        // The outcome row of another client is not this reading's.
        {"ACC=N|modalita_preavviso=3|sequenza=3", "NEW_modalita_preavviso=TEL",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {"ACC=N|modalita_preavviso=3|sequenza=2", "NEW_modalita_preavviso=TEL",
         "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 2"},
        {"ACC=N|modalita_preavviso=2|sequenza=1", "", "", false},
    };
    for (const auto &c : casi) {
        // Must be set for every case, because the last one turns the flag off in an array that all
        // the cases share.
        Fuzioni::TabellaAppalti[3].legge_609 = c.legge609;
        const std::string lettura = base + "id=900|fornitura=A|periodicita=M|lettura=|" + c.lettura;
        // The three notice fields start as blank and the case's own text follows. Where a field
        // appears twice the later value counts, so a case lists just what the notice fills.
        const std::string cambiati =
            fisso + "NEW_data_preavviso=\\s|NEW_ora_preavviso=\\s|NEW_modalita_preavviso=\\s|" + c.preavviso;
        VerificaFisso(servizio,
                      {"JUX", lettura.c_str(), "classe_nuova=cl|NEW_blocco3_1=note del tracciato", cambiati.c_str()});
        ProvaRegola p("JUX", servizio, RecordFissoDa(servizio, ""), QString::fromStdString(lettura));
        // Written again once the test object exists, so the run sees this case's value whatever
        // was done to the array in between.
        Fuzioni::TabellaAppalti[3].legge_609 = c.legge609;
        p.esegui();
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

// Supply G with periodicity S must come out untouched, although reading 901 has answers for maker,
// year, digits and class. The same supply with periodicity T is rewritten, and so is supply A with
// S.
TEST_F(RegoleJux, OtherSuppliesOfSemesterPeriodicityKeepTheirRecord)
{
    const std::string lettura = base + "id=901|fornitura=G|periodicita=S|lettura=5";
    VerificaFisso(servizio, {"JUX", lettura.c_str(), "civico_nuovo=x|NEW_blocco8=y", ""});
}

// The delimited record takes the notice date only if the client's record has an x at index 473.
// Unlike the fixed record it has no column for the mode.
TEST_F(RegoleJux, Contract2024)
{
    const auto t =
        TracciatoDelimitato({"NEW_segn1", "NEW_stato_contatore", "NEW_matricola_rilevata",
                             "NEW_data_esecuzione_preavviso", "NEW_ora_esecuzione_preavviso", "NEW_quota", "NEW_dop"});
    QString marcato = recordCliente();
    // Index 473 counts from zero, so this is position 474 of the client's record, a dot in the
    // unmarked version.
    marcato[473] = QLatin1Char('x');
    // Written out in full instead of starting from base, since base already carries the unmarked
    // record.
    const std::string conX = "extra=" + marcato.toStdString() +
                             "|Appalto_id=3|Lavorazione_id=77|Progressivo=4000|"
                             "fornitura=A|matricola=M1|";
    const std::string senzaX = base + "fornitura=A|matricola=M1|";
    // Altitude loses sign and decimals: -12,7 gives 12 and 310.5 gives 310. An empty altitude, or
    // an accuracy such as abc, leaves the layout's value. States A and C become Attivo and Chiuso,
    // and X empties the column. Date and time are emptied when no notice applies or its row is
    // missing. A final separator is neither added nor removed.
    const struct {
        std::string lettura;
        const char *prima, *atteso, *avviso;
    } casi[] = {
        {senzaX + "segn1=0|stato_contatore=A|altitudine=-12,7|accuratezza_gps=abc|ACC=N|modalita_preavviso=2|"
                  "sequenza=1",
         "s;c;m;d;o;q;g;", " ;Attivo;M1;;;12;g;", ""},
        {conX + "segn1=\\s07\\s|stato_contatore=C|altitudine=310.5|accuratezza_gps=2,35|ACC=N|modalita_preavviso=2|"
                "sequenza=1",
         "s;c;m;d;o;q;g", "07;Chiuso;M1;20240315;0905;310;2", ""},
        {conX + "segn1=5|stato_contatore=X|altitudine=|accuratezza_gps=|ACC=P|modalita_preavviso=4|"
                "esito_contatto=15/03/2024 09:05",
         "s;c;m;d;o;q;g;", "5;;M1;20240315;0905;q;g;", ""},
        {conX + "segn1=5|ACC=A|modalita_preavviso=2|sequenza=1", "s;c;m;d;o;q;g;", "5;;M1;;;q;g;", ""},
        {conX + "segn1=5|ACC=N|modalita_preavviso=1|sequenza=5", "s;c;m;d;o;q;g;", "5;;M1;;;q;g;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
    };
    for (const auto &c : casi) {
        VerificaDelimitato(t, {"JUX_2024", c.lettura.c_str(), c.prima, c.atteso});
        ProvaRegola p("JUX_2024", t, QString::fromUtf8(c.prima), QString::fromStdString(c.lettura));
        // Set after the test object is built and before the run, so the notice is in force when
        // the rule looks at the contract.
        Fuzioni::TabellaAppalti[3].legge_609 = true;
        p.esegui();
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

} // namespace
