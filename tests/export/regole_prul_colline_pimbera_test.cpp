// COLLINE_TARPELLE, PRUL with the migration line of its second file, and AS PIMBERA.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"

#include <cstring>

namespace {

using namespace zt;

// Starts from a fixed-width record, applies the rule to one reading and compares the fields listed
// as changed. The closing part covers the record's final length and a height that cannot be
// converted.
TEST(RegolaCollineTarpelle, FlagNotaAvvisoERecordDi909)
{
    // Each entry is a column name and its width, and the order sets the positions. In the expected
    // values \s stands for blanks.
    const auto t = TracciatoFisso({"segn1:2", "flag:1", "fornitura:3", "NEW_rilascio_cartolina:1", "acc_nuova:1",
                                   "altitudine:8", "NEW_data_invio_comunicazione:10", "data_fine:10",
                                   "NEW_fascia_ora_inizio:4", "NEW_fascia_ora_fine:4"});
    // A reading equal to LetMin is still within limits: 100 against 100 gives L, while 90 gives
    // flag B and code 28. Heights are rounded to two decimals, so 123,456 becomes 123,46. A band
    // of bare hours is completed with minutes, 08-12 giving 0800 and 1200, and an empty band
    // blanks the end date as well.
    const CasoFisso casi[] = {
        {"COLLINE_TARPELLE", "flag=A|lettura=5", "segn1=xx|flag=x", "segn1=06|flag=A"},
        {"COLLINE_TARPELLE", "flag=N|lettura=90|LetMin=100", "segn1=xx|flag=x", "segn1=28|flag=B"},
        {"COLLINE_TARPELLE", "flag=N|lettura=100|LetMin=100", "segn1=xx|flag=x", "flag=L"},
        {"COLLINE_TARPELLE", "flag=L|lettura=", "flag=x", "flag=R"},
        {"COLLINE_TARPELLE", "flag=L|lettura=3", "flag=x", "flag=L"},
        {"COLLINE_TARPELLE", "flag=A|segn1=02|fornitura=G", "flag=x",
         "segn1=06|flag=P|fornitura=Gas|"
         "NEW_rilascio_cartolina=C"},
        {"COLLINE_TARPELLE", "acc_nuova=N|ACC=A|fornitura=A", "", "acc_nuova=1|fornitura=H2o"},
        {"COLLINE_TARPELLE", "acc_nuova=X|ACC=A", "acc_nuova=q", "acc_nuova=\\s"},
        {"COLLINE_TARPELLE", "acc_nuova=A|ACC=A|altitudine=123,456", "acc_nuova=q", "altitudine=123,46"},
        // the notice: sending date, end date and band
        {"COLLINE_TARPELLE", "fascia_oraria=08-12|data_fine=2024-03-05|esito_contatto=01/03/2024 10:00", "",
         "NEW_data_invio_comunicazione=2024-03-01|data_fine=2024-03-05|NEW_fascia_ora_inizio=0800|"
         "NEW_fascia_ora_fine=1200"},
        {"COLLINE_TARPELLE", "fascia_oraria=0830-1215|data_fine=2024-03-05|esito_contatto=", "",
         "data_fine=2024-03-05|NEW_fascia_ora_inizio=0830|NEW_fascia_ora_fine=1215"},
        {"COLLINE_TARPELLE", "fascia_oraria=|data_fine=2024-03-05", "data_fine=x|NEW_fascia_ora_inizio=x",
         "data_fine=\\s|NEW_fascia_ora_inizio=\\s"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    ProvaRegola p("COLLINE_TARPELLE", t, QString(40, 'r'), "flag=L|lettura=5");
    // The record goes in with 40 characters and must come out with 909, whatever the length of the
    // layout.
    EXPECT_EQ(p.esegui().record.size(), 909);
    // A height that is no number stays as the layout made it, with a warning naming the reading.
    ProvaRegola q("COLLINE_TARPELLE", t, RecordFissoDa(t, "altitudine=12"), "id=41|altitudine=alto");
    // The warning has to carry the id, which is the means of finding the reading with the bad
    // height.
    q.esegui();
    EXPECT_EQ(q.campo("altitudine"), "12      ");
    ASSERT_EQ(q.ctx->avvisi.size(), 1);
    EXPECT_TRUE(q.ctx->avvisi[0].contains("id=41"));
}

// Fixture with two locations, whose ids 3 and 4 differ from their indexes 1 and 2, and a helper
// that runs the rule and returns the lines sent to the second file.
class RegolaPrul : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fuzioni::TabellaLocazioni = {};
        Fuzioni::TabellaLocazioni[1].id = 3;
        Fuzioni::TabellaLocazioni[1].codice = "PO";
        Fuzioni::TabellaLocazioni[2].id = 4;
        Fuzioni::TabellaLocazioni[2].codice = "CA";
        Fuzioni::TabellaLocazioni[0].codice = "2";
    }
    // The migration lines the reading's rule writes into the second file.
    QStringList righe(const QString &lettura, QStringList *avvisi = nullptr)
    {
        // The layout has no columns, so the helper tests the migration line apart from the
        // client's record.
        ProvaRegola p("PRUL", TracciatoFisso({}), "", lettura);
        QStringList scritte;
        // The lambda writes into a local list, which works because esegui makes its calls before
        // righe returns.
        p.ctx->scriviSecondoFile = [&scritte](const QString &r) { scritte << r; };
        p.esegui();
        if (avvisi)
            *avvisi = p.ctx->avvisi;
        return scritte;
    }
};

// The cases append their fields to this reading, and a repeated field takes the later value.
// Adding ora_lettura= therefore removes the time given here.
const QString letta = "codice_utente=4567|data_lettura=05/03/2024|ora_lettura=09:07:00|lettura=1234|terminale=7|"
                      "latitudine=45,1|longitudine=12,3|flag=L|civico=3|matricola=M1|lettura_precedente_ente=1000";

TEST_F(RegolaPrul, RigaDiMigrazione)
{
    // da is a position counted from 1, as in a record description. The codes for segn1, segn2 and
    // segn3 take two digits each from 81, 83 and 85. cifre_nuove=5 gives 25 but 8 gives 00. Photo
    // names are numbered by what is present, so photos 2 and 3 become _1 and _2. A location id not
    // in the table, such as 5, is written as it is.
    const struct {
        const char *lettura;
        int da;
        const char *atteso;
    } casi[] = {
        {"flag=A", 1, "X"},
        {"flag=A", 81, "000000"},
        {"lettura=|segn1=2|segn3=R", 1, "P"},
        {"lettura=|segn1=2|segn3=R", 81, "000000"},
        {"lettura=|segn3=R", 1, "R"},
        {"lettura=|segn3=R", 85, "03"},
        {"segn2=L", 1, "U"},
        {"segn2=L", 83, "12"},
        {"segn2=S|segn3=L", 1, "L"},
        {"segn1=3|cifre_nuove=5", 81, "25"},
        {"segn1=3|cifre_nuove=8", 81, "00"},
        {"segn1=H", 81, "00"},
        {"terminale=123", 107, "12"},
        {"locazione_nuova=0", 109, "  "},
        {"locazione_nuova=5|locazione=2", 109, "5 "},
        {"flag_foto_2=1|flag_foto_3=1", 111, "0004567_050324_0907_1.jpg;0004567_050324_0907_2.jpg "},
        {"Civico_Nuovo=12|Nota=porta, rossa!", 27, "NEW CIV 12 PORTA  ROSSA "},
        {"matricola_nuova=M9|Nota=", 27, "NEW MATR M9 "},
        {"", 1, "LNN00003BRINZO A000004567A "},
        {"", 87, "NO0000123409070503247  "},
        {"", 211, "BRINZO-MIGRAZIONE PRUL              45.1                12.3                "},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        const QStringList r = righe(letta + "|" + QString::fromUtf8(c.lettura));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].size(), 286);
        // The line is cut at the expected text's own length, so trailing blanks in that text are
        // checked too.
        EXPECT_EQ(r[0].mid(c.da - 1, int(strlen(c.atteso))).toStdString(), std::string(c.atteso));
    }
    // A shorter line (no time) is not written: the warning names it.
    QStringList avvisi;
    // Without a time the line lacks its four digits, 282 characters in place of 286. A line of the
    // wrong length would shift the positions after the gap, so it is refused with a warning.
    EXPECT_TRUE(righe(letta + "|ora_lettura=", &avvisi).isEmpty());
    ASSERT_EQ(avvisi.size(), 1);
    EXPECT_TRUE(avvisi[0].startsWith("Errore operazioni_finali_PRUL_FELSORBI lunghezza riga tracciato non valida: [ "));
    // The warning contains the refused line in brackets; taking away the fixed text leaves that
    // line's length.
    EXPECT_EQ(avvisi[0].size() - QString("Errore operazioni_finali_PRUL_FELSORBI lunghezza riga tracciato non valida: "
                                         "[  ]")
                                     .size(),
              282);
    // Periodic readings "S" get neither the record rule nor the line.
    EXPECT_TRUE(righe(letta + "|periodicita=S").isEmpty());
}

// With no writer set for the second file the rule must pass quietly, with neither a call on the
// empty function nor a warning.
TEST_F(RegolaPrul, SenzaSecondoFileNessunaRiga)
{
    ProvaRegola p("PRUL", TracciatoFisso({}), "", letta);
    p.esegui();
    EXPECT_TRUE(p.ctx->avvisi.isEmpty());
}

TEST_F(RegolaPrul, RecordDelCliente)
{
    const auto t = TracciatoFisso({"civico_nuovo:5",
                                   "barrato_nuovo:3",
                                   "NEW_blocco1:18",
                                   "locazione_nuova:2",
                                   "NEW_flag_variazione_ubicazione:1",
                                   "NEW_data_lettura:8",
                                   "NEW_ora_lettura:4",
                                   "NEW_segn1:2",
                                   "NEW_Nota:40",
                                   "NEW_terminale:2",
                                   "matricola_nuova:10",
                                   "NEW_flag_variazione_contatore:1",
                                   "cifre_nuove:1",
                                   "NEW_flag_variazione_cifre:1",
                                   "NEW_lettura:7",
                                   "NEW_blocco6:3",
                                   "NEW_consumo:7",
                                   "NEW_blocco7:3",
                                   "NEW_segno_consumo:1",
                                   "NEW_blocco8:1"});
    // 106 dots put the block at positions 107 to 124, the 18 characters that NEW_blocco1 receives.
    // After 302 blanks the Z stands at 427 and ends up in NEW_blocco8.
    const QString extra = "extra=" + QString(106, '.') + "BLOCCO1-----------" + QString(302, ' ') + "Z";
    const std::string base = (extra + "|data_lettura=05/03/2024|ora_lettura=09:07|matricola=123|CIFRE=5|civico=3|"
                                      "barrato=B|locazione=4|lettura_precedente_ente=100|")
                                 .toStdString();
    // Fields with the same result in the three cases. Serial numbers are filled with zeros to ten
    // digits. The second case lists matricola_nuova again, and its later value replaces this one.
    const std::string comuni = "NEW_blocco1=BLOCCO1-----------|NEW_data_lettura=20240305|NEW_ora_lettura=0907|"
                               "NEW_terminale=\\s2|matricola_nuova=0000000123|NEW_blocco8=Z|";
    // Consumption is the reading less the previous 100, written without sign beside a separate
    // sign field: 150 gives 0000050 and +, 90 gives 0000010 and -. The digits flag is T when
    // cifre_nuove differs from CIFRE, here 6 against 5.
    const struct {
        std::string lettura, cambiati;
    } casi[] = {
        // a new house number alone marks the place as changed and leaves the layout's value
        {"Civico_Nuovo=7|lettura=150|segn1=0",
         "barrato_nuovo=B|locazione_nuova=CA|NEW_flag_variazione_ubicazione=T|NEW_segn1=\\s|"
         "NEW_flag_variazione_contatore=F|cifre_nuove=5|NEW_flag_variazione_cifre=F|NEW_lettura=0000150|"
         "NEW_blocco6=.00|NEW_consumo=0000050|NEW_blocco7=.00|NEW_segno_consumo=+"},
        // the accessibility takes the place's positions; without a reading the blocks are blank
        {"ACC=N|lettura=|cifre_nuove=6|matricola_nuova=99",
         "civico_nuovo=00003|barrato_nuovo=B|locazione_nuova=N\\s|NEW_flag_variazione_ubicazione=F|"
         "matricola_nuova=0000000099|NEW_flag_variazione_contatore=T|NEW_flag_variazione_cifre=T|"
         "NEW_lettura=\\s|NEW_blocco6=\\s|NEW_consumo=\\s|NEW_blocco7=\\s|NEW_segno_consumo=\\s"},
        {"acc_nuova=P|locazione_nuova=3|lettura=90|Nota=vedi nota",
         "civico_nuovo=00003|barrato_nuovo=B|locazione_nuova=P\\s|NEW_flag_variazione_ubicazione=T|NEW_Nota=vedi "
         "nota|NEW_flag_variazione_contatore=F|cifre_nuove=5|NEW_flag_variazione_cifre=F|NEW_lettura=0000090|"
         "NEW_blocco6=.00|NEW_consumo=0000010|NEW_blocco7=.00|NEW_segno_consumo=-"},
    };
    for (const auto &c : casi) {
        // The joined texts are kept in locals because the case receives pointers into them, which
        // must stay valid during the check.
        const std::string lettura = base + c.lettura, cambiati = comuni + c.cambiati;
        VerificaFisso(t, {"PRUL", lettura.c_str(), "", cambiati.c_str()});
    }
}

TEST(RegolaAsPimbera, AutoletturaECorrettoreIllegibile)
{
    const auto t =
        TracciatoDelimitato({"NEW_modalita_lettura_alternativa", "Lettura_correttore", "Lettura_corretta", "x"});
    // ILG is compared after trimming and as a whole value: with blanks around it the column is
    // emptied, while ILGX and 12 leave the columns as they were. Autolettura=1 writes P and 0
    // leaves m.
    const CasoDelimitato casi[] = {
        {"AS PIMBERA", "Autolettura=1|Lettura_Correttore= ILG |Lettura_Corretta=ILG", "m;c;k;x", "P;;;x;"},
        {"AS PIMBERA", "Autolettura=0|Lettura_Correttore=12|Lettura_Corretta=ILGX", "m;c;k;x", "m;c;k;x;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

} // namespace
