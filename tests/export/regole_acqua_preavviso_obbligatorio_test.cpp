// BIMLA ACQUE, ACQUA_GULMEO and GRAN_BROLT_ACQUA_2020.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"
#include "startup/main_prg_Impostazioni.h"

namespace {

using namespace zt;

// Common ground for the three clients: the codes of the meter's places, one notice with a known
// outcome, and the address setting that a case of GRAN_BROLT_ACQUA_2020 matches.
class RegoleAcqueConPreavviso : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from locazioni");
        exec(siteDb(), "insert into locazioni (id, codice, descrizione, ente_id) values (4, 'CA', 'CANTINA', 9), "
                       "(5, '38', 'POZZO', 9), (6, 'AB', 'ABITAZIONE', 9)");
        exec(siteDb(), "delete from esito_preavvisi");
        // The only notice on file, for job 77 and sequence 1. Its time is what the records show as
        // 03-05-2024 09:15. Cases that move to sequenza=2 find no row, so their date field keeps
        // its earlier content.
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2024-05-03 09:15:00', '', '', '')");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "email_preavviso_tulb", "avvisi@ditta.it");
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, so the address does not stay in the settings
        // for other tests.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "email_preavviso_tulb", "");
        LettoreDbTest::TearDown();
    }
    // The S is the 772nd character of extra, after 771 blanks. The text ends with a separator so
    // that cases can append fields, and a field given again replaces the earlier one, as
    // sequenza=2 does.
    const std::string segnata =
        "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|sequenza=1|extra=" + std::string(771, ' ') + "S|";
};

TEST_F(RegoleAcqueConPreavviso, Bimla)
{
    exec(siteDb(), "delete from letture_attivita");
    // The check valve answer is looked up by reading id and ends up in the note: 701 gives VAL_SI
    // and 702 gives VAL_NO. The other two, an IM and an empty value described as Si, add nothing.
    exec(siteDb(),
         "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, act_description) "
         "values (701, 4000, 'L', 'valvola_ritegno', '1', 'Si'), (702, 4000, 'L', 'valvola_ritegno', '2', 'No'), "
         "(703, 4000, 'L', 'valvola_ritegno', '3', 'IM'), (704, 4000, 'L', 'valvola_ritegno', '', 'Si')");
    const auto t = TracciatoDelimitato({"lettura", "NEW_operatore", "data_lettura", "locazione", "locazione_nuova",
                                        "acc_nuova", "latitudine", "longitudine", "nota",
                                        "NEW_data_esecuzione_preavviso", "NEW_modalita_preavviso"});
    // One letter for each field of the layout, in order. A letter still present in the expected
    // record marks a field the rule did not touch, and an empty place one that it cleared.
    const char *prima = "l;o;d;c;n;a;x;y;t;e;m";
    const std::string marcata468 = "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|sequenza=1|extra=";
    // For this client the mark is the 468th character of extra, after 467 blanks. The lower-case s
    // must count as well: its case expects the same missing notice warning.
    const std::string si = marcata468 + std::string(467, ' ') + "S|",
                      siMinuscolo = marcata468 + std::string(467, ' ') + "s|";
    // Besides the record and the warning, dopo holds the reading's own value after the rule, since
    // the rule changes that too: 3057,42 becomes 3057 in both places, while 12.5 becomes 12 in the
    // reading and is left blank in the record.
    const struct {
        std::string lettura;
        const char *atteso, *avviso, *dopo;
    } casi[] = {
        {si + "id=701|modalita_preavviso=2|lettura=3057,42|data_lettura=05/05/2024|ora_lettura=10:00:05|locazione=6|"
              "locazione_nuova=4|acc_nuova=A|Nota=l'acqua",
         "3057;MJO;05-05-2024 10:00;AB;CA;S;x;y;l^acqua VAL_SI;03-05-2024 09:15;E-MAIL;", "", "3057"},
        // A code of a visit without reading empties the reading, already cut at its point.
        {si + "id=702|modalita_preavviso=4|esito_contatto=03/05/2024 09:15|segn2=N|lettura=12.5|acc_nuova=X",
         ";MJO; ;;;;x;y;VAL_NO;03-05-2024 09:15;AVVISO CARTACEO;", "", "12"},
        {"id=701|segn1=V|lettura=88|latitudine=45,1|Nota=cane|extra=corta", ";MJO; ;;;;;;cane;e;m;", "", "88"},
        {"id=703|segn1=B|lettura=88", "l;MJO; ;;;;x;y;;e;m;", "", "88"},
        {si + "id=704|modalita_preavviso=0|lettura=5", "l;MJO; ;;;;x;y;;e;m;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n", "5"},
        {siMinuscolo + "sequenza=2|id=703|modalita_preavviso=1|segn1=Q", "l;MJO; ;;;;x;y;;e;SMS;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 2", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.atteso);
        ProvaRegola p("BIMLA ACQUE", t, prima, QString::fromStdString(c.lettura));
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        EXPECT_EQ(p.lettura[QStringLiteral("lettura")].toStdString(), std::string(c.dopo));
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

TEST_F(RegoleAcqueConPreavviso, Gulmeo)
{
    const auto t = TracciatoDelimitato(
        {"data_lettura", "acc_nuova", "nota", "NEW_data_esecuzione_preavviso", "NEW_modalita_preavviso"});
    const char *prima = "d;a;n;e;m";
    // The new place reaches the note by its description: vista becomes vista [CANTINA], and an
    // empty note becomes [CANTINA] with no blank before it. Place 5 leaves the note alone. With
    // 750 blanks and no mark in extra, a missing notice raises no warning.
    const struct {
        std::string lettura;
        const char *atteso, *avviso;
    } casi[] = {
        {segnata + "modalita_preavviso=2|data_lettura=05/05/2024|ora_lettura=10:00|acc_nuova=A|ACC=N|locazione=6|"
                   "locazione_nuova=4|Nota=vista",
         "05-05-2024 10:00;S;vista [CANTINA];03-05-2024 09:15;E-MAIL;", ""},
        {segnata + "modalita_preavviso=0|locazione=6|locazione_nuova=5", " ;a;n;e;m;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {"modalita_preavviso=0|locazione_nuova=4|Nota=|extra=" + std::string(750, ' '), " ;a;[CANTINA];e;m;", ""},
    };
    for (const auto &c : casi) {
        ProvaRegola p("ACQUA_GULMEO", t, prima, QString::fromStdString(c.lettura));
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

TEST_F(RegoleAcqueConPreavviso, GranBrolt)
{
    const auto t = TracciatoDelimitato({"locazione_nuova", "Indirizzo", "data_lettura", "terminale",
                                        "NEW_data_esecuzione_preavviso", "NEW_modalita_preavviso"});
    const char *prima = "l;i;d;t;e;m";
    // VIA ROMA loses its VIA only when toponomastica says the same, so with vuoto the address
    // field stays as it was. An unreadable date such as ieri leaves just the time, with its blank
    // in front. Unlike the other two clients, modalita_preavviso=0 gives no warning here even with
    // the mark.
    const struct {
        std::string lettura;
        const char *atteso, *avviso;
    } casi[] = {
        {segnata +
             "modalita_preavviso=1|locazione_nuova=0|toponomastica=VIA|indirizzo=VIA ROMA|data_lettura=05/05/2024|"
             "ora_lettura=10:00:05",
         ";ROMA;05-05-2024 10:00;555;03-05-2024 09:15;SMS;", ""},
        {segnata + "modalita_preavviso=4|contatto_preavviso=avvisi@ditta.it|toponomastica=vuoto|indirizzo=VIA ROMA|"
                   "data_lettura=ieri|ora_lettura=10:00",
         ";i; 10:00;555;e;ALTRO;", ""},
        {segnata + "sequenza=2|modalita_preavviso=3", ";i;;555;e;TELEFONATA;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 2"},
        {segnata + "modalita_preavviso=0", ";i;;555;e;m;", ""},
    };
    for (const auto &c : casi) {
        ProvaRegola p("GRAN_BROLT_ACQUA_2020", t, prima, QString::fromStdString(c.lettura));
        p.esegui();
        // The warning is checked after the record because it is a separate outcome: in the third
        // case the record still gets TELEFONATA while the warning reports the notice as missing.
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

} // namespace
