// ILVO and its three keys, KROLI, KROLI_2015 and TIGLEMO.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// The ILVO rules look up activities and code descriptions in the database, so their tests run on
// the database fixture, and each one first empties the tables it fills.
class RegolaIlvo : public LettoreDbTest {};

TEST_F(RegolaIlvo, StatoOperatoreAttivitaCausale)
{
    exec(siteDb(), "delete from letture_attivita");
    // Reading 601 has two busta rows on purpose: the later one, B2, must win. Reading 602 has
    // none, which leaves the bag and seal columns as the layout wrote them.
    exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
                   "(601, 'T', 'busta', '', 'B1'), (601, 'T', 'sigillo', '', 'S1'), (601, 'T', 'busta', '', 'B2')");
    exec(mainDb(), "delete from segnalazioni");
    // Code 08 belongs to client 8 while the readings are checked for client 9, so its description
    // must not be picked up. The code O'K holds an apostrophe, which would break a query that
    // pasted it in unescaped.
    exec(mainDb(), "insert into segnalazioni (ente_id, codice, Descrizione) values (9, '07', 'ASSENTE'), "
                   "(8, '08', 'ALTRO CLIENTE'), (9, 'O''K', 'CON APICE')");
    // The terminal number is the index in this table: terminale=4 yields this name in both
    // operator columns, while the cases with terminale=5 expect them empty.
    caricamenti::TabellaLetturisti[4].nome = "BIANCHI";
    const auto t = TracciatoDelimitato(
        {"NEW_stato", "NEW_operatore", "NEW_operatore1", "NEW_busta", "NEW_sigillo", "NEW_descausale", "segn1"});
    const char *prima = "s;o;o1;b;g;d;x";
    // All four keys share the same behaviour. A filled matricola_nuova gives ESEGUITO; a blank or
    // absent one gives NON ESEGUITO. The code is trimmed before use, so " 07 " finds ASSENTE, and
    // a code without a description leaves the d in place.
    const CasoDelimitato casi[] = {
        {"ILVO", "id=601|matricola_nuova=M|terminale=4|segn1= 07 ", prima,
         "ESEGUITO;BIANCHI;BIANCHI;B2;S1;ASSENTE;07;"},
        {"CUVREL_SOST", "id=602|matricola_nuova=\\s|terminale=5|segn1=", prima, "NON ESEGUITO;;;b;g;d;;"},
        {"FRUM_SOST", "id=602|terminale=5|segn1=08", prima, "NON ESEGUITO;;;b;g;d;08;"}, // another client's code
        {"PEBRU ZEDARU", "id=602|terminale=5|segn1=O'K", prima, "NON ESEGUITO;;;b;g;CON APICE;O'K;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

// Checks the lifetime of the range cache: answers are reused only while the AttivitaPerIntervalli
// object exists, and the closing brace of the inner block ends it.
TEST_F(RegolaIlvo, RisposteDelTerminaleLettePerIntervalli)
{
    exec(siteDb(), "delete from letture_attivita");
    exec(siteDb(), "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
                   "(601, 'T', 'busta', '', 'B1'), (605, 'T', 'sigillo', '', 'S5'), (9000, 'T', 'busta', '', 'B9')");
    using esportazione::regole::AttivitaLettura;
    {
        const esportazione::regole::AttivitaPerIntervalli perIntervalli;
        EXPECT_EQ(AttivitaLettura(601).value("busta"), "B1");
        // The range of 601 was read at once: a row written now is not seen until the run ends.
        exec(siteDb(), "update letture_attivita set act_description='S6' where id_lettura=605");
        EXPECT_EQ(AttivitaLettura(605).value("sigillo"), "S5");
        // 602 lies between the stored ids but has no row, so the answer must be empty, not a
        // neighbour's.
        EXPECT_TRUE(AttivitaLettura(602).isEmpty());
        EXPECT_EQ(AttivitaLettura(9000).value("busta"), "B9"); // outside the range: read again
        EXPECT_TRUE(AttivitaLettura(600).isEmpty());
    }
    // With the range object gone the table is read afresh, so the update made inside the block
    // becomes visible here.
    EXPECT_EQ(AttivitaLettura(605).value("sigillo"), "S6");
}

// Covers the two keys together: both translate flag and blank a locazione_nuova of 0, but just
// KROLI_2015 goes on to the access code and the time bands taken from extra.
TEST(RegoleKroli, FlagLuogoAccessoFasce)
{
    const auto t = TracciatoFisso({"flag:1", "locazione_nuova:2", "acc_nuova:2", "NEW_F2_L:8", "NEW_F3_L:8",
                                   "NEW_F4_L:8", "NEW_F2_D:3", "NEW_F3_D:3", "NEW_F4_D:3", "NEW_Orarie:2"});
    const char *prima = "flag=f|locazione_nuova=0|acc_nuova=**|NEW_F2_L=x|NEW_F3_L=x|NEW_F4_L=x|NEW_F2_D=x|NEW_F3_D=x|"
                        "NEW_F4_D=x|NEW_Orarie=x";
    // The \p marks split extra into pieces. Counting from zero, piece 4 is the number of bands and
    // pieces 6, 7 and 8 are the band readings: 3 with 12, blank and 7 gives 00000012, 00000000 and
    // 00000007, with decimals 000. In the third case, with 0 bands and no reading, the bands are
    // blanked. A locazione_nuova already at 3 is kept.
    const CasoFisso casi[] = {
        {"KROLI", "lettura=5|flag=Q|ACC=P", prima, "flag=L|locazione_nuova="},
        {"KROLI_2015", "lettura=5|flag=Q|ACC=P|extra=a\\pb\\pc\\pd\\p3\\pe\\p12\\p  \\p7\\pz", prima,
         "flag=L|locazione_nuova=|acc_nuova=20|NEW_F2_L=00000012|NEW_F3_L=00000000|NEW_F4_L=00000007|NEW_F2_D=000|"
         "NEW_F3_D=000|NEW_F4_D=000|NEW_Orarie=3"},
        {"KROLI_2015", "lettura=|flag=I|ACC=A|extra=a\\pb\\pc\\pd\\p0\\pe\\p12\\p3\\p7", prima,
         "flag=G|locazione_nuova=|acc_nuova=10|NEW_F2_L=|NEW_F3_L=|NEW_F4_L=|NEW_F2_D=|NEW_F3_D=|NEW_F4_D=|NEW_Orarie="
         "0"},
        {"KROLI", "lettura=|flag=A|ACC=N", "acc_nuova=12|locazione_nuova=3", "flag=X"},
        {"KROLI", "lettura=|flag=|ACC=", prima, "flag=N|locazione_nuova="},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    // Here extra has two pieces, too few to reach the band count: the field keeps its starting x
    // and exactly one warning is raised.
    ProvaRegola corto("KROLI_2015", t, RecordFissoDa(t, prima), "id=8|lettura=1|extra=a\\pb");
    corto.esegui();
    EXPECT_EQ(corto.campo("NEW_Orarie"), "x ");
    EXPECT_EQ(corto.ctx->avvisi.size(), 1);
}

TEST(RegolaTiglemo, PrioritaEDerivate)
{
    // This table is global, so it is emptied first to keep rows of other tests out of the priority
    // search.
    Fuzioni::TabellaSegnalazioni = {};
    const struct {
        const char *codice;
        quint8 priorita;
        const char *consumo;
    } codici[] = {{"05", 5, ""}, {"06", 5, ""}, {"03", 3, ""}, {"01", 1, "Z"}};
    int n = 0;
    for (const auto &c : codici) {
        // The increment comes before the access, so the codes occupy slots 1 to 4 and slot 0 stays
        // free for the count.
        auto &s = Fuzioni::TabellaSegnalazioni[size_t(++n)];
        s.codice = c.codice;
        s.priorita_out = c.priorita;
        s.Flag_consumo = c.consumo;
    }
    // Slot 0 does not hold a code but the number of filled rows, as text; it must match the loop
    // above.
    Fuzioni::TabellaSegnalazioni[0].codice = QString::number(n);
    const auto t = TracciatoFisso({"segn1:2", "nota:20", "ubicazione:10"});
    const char *prima = "segn1=ss|nota=vecchia nota|ubicazione=u";
    // The lower priority number wins: 03 beats 05, while 05 and 06 are equal and the first stays.
    // flag=Z brings in 01, whose Flag_consumo is Z. Without a code, new digits give 0D and a new
    // house number or address gives 1A. The new address goes before the old note and the whole is
    // cut at 20 characters, hence "vecch".
    const CasoFisso casi[] = {
        {"TIGLEMO", "segn1=05|segn2=06", prima, "segn1=05"},
        {"TIGLEMO", "segn1=05|segn2=03", prima, "segn1=03"},
        {"TIGLEMO", "segn1=05|segn2=03|flag=Z", prima, "segn1=01"},
        {"TIGLEMO", "segn1=|cifre_nuove=5", prima, "segn1=0D"},
        {"TIGLEMO", "segn1=0|Civico_Nuovo=3", prima, "segn1=1A"},
        {"TIGLEMO", "segn1=|indirizzo_nuovo=VIA ROMA|localita_nuova=BORGO|ubicazione_nuova=box ", prima,
         "segn1=1A|nota=BORGO VIA ROMA vecch|ubicazione=box"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
    const auto z = TracciatoFisso({"segn1:2", "nota:20"});
    // The same reading and note run under two values of the global company name: 0* becomes 0Y
    // under the first and stays 0* under the other.
    for (const char *azienda : {"ZAQ_METERS", "ALTRA"}) {
        main_prg::Azienda = azienda;
        ProvaRegola p("TIGLEMO", z, RecordFissoDa(z, "nota=PT=NO"), "segn1=0*");
        p.esegui();
        EXPECT_EQ(p.campo("segn1"), main_prg::Azienda == u"ZAQ_METERS" ? "0Y" : "0*");
    }
    // The name is global and would otherwise change the outcome of tests run later.
    main_prg::Azienda.clear();
}

} // namespace
