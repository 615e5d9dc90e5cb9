// PELGASTRA, MELBUR, VEMBO_2021, ILVO CAVURDIANO (with its two sheets) and VOBY_ACQUANEW.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Fixture for the rules that look a notice up in the database. It leaves a single row, for
// lavorazione 77 and sequenza 1, so a reading with that key finds its notice and one with sequenza
// 2 does not.
class RegoleAvvisi : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from esito_preavvisi");
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2023-05-04 09:15:00', '', '', '')");
        Segnalazioni("51=LASCIATA|4=ROTTO");
    }
};

TEST_F(RegoleAvvisi, PelgastraEMelbur)
{
    const auto t = TracciatoDelimitato({"data_lettura", "NEW_data_esecuzione_preavviso", "NEW_modalita_preavviso"});
    // The 371 blanks put the S at position 372 of extra, where it marks the notice as mandatory.
    // One blank more or less and the warnings expected below would not come.
    const std::string segno = "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|data_lettura=05/05/2023|"
                              "ora_lettura=10:30:00|extra=" +
                              std::string(371, ' ') + "S|";
    // Five outcomes: notice found, no row for the sequence, paper notice without a contact date,
    // no mode at all, and a reading without the marker. The last has the same mode 0 as the one
    // before it but must stay silent.
    const std::string sms = segno + "sequenza=1|modalita_preavviso=2",
                      manca = segno + "sequenza=2|modalita_preavviso=1",
                      carta = segno + "modalita_preavviso=4|esito_contatto=", nessuno = segno + "modalita_preavviso=0",
                      corto = "data_lettura=05/05/2023|ora_lettura=10:30|modalita_preavviso=0";
    // A missing notice does not blank the date column, which keeps the layout's e, while the mode
    // is still translated: 1 gives SMS and 4 gives AVVISO CARTACEO. Mode 0 leaves m.
    const struct {
        std::string lettura;
        const char *atteso, *avviso;
    } casi[] = {
        {sms, "05-05-2023 10:30;04-05-2023 09:15;EMAIL;", ""},
        {manca, "05-05-2023 10:30;e;SMS;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 2"},
        {carta, "05-05-2023 10:30;e;AVVISO CARTACEO;", "PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {nessuno, "05-05-2023 10:30;e;m;", "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {corto, "05-05-2023 10:30;e;m;", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        ProvaRegola p("PELGASTRA_2020", t, "d;e;m", QString::fromStdString(c.lettura));
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        // The warning is checked besides the record because some cases differ in nothing else:
        // nessuno and corto give the same text.
        VerificaAvviso(*p.ctx, c.avviso);
    }
    const auto m = TracciatoDelimitato({"data_lettura", "data_lettura_precedente_ente", "locazione_nuova",
                                        "NEW_data_esec_preavviso", "NEW_modalita_preavviso"});
    // No marker in extra here, yet the monthly reading must still get the date of its notice.
    const std::string mensile = "Lavorazione_id=77|Appalto_id=3|sequenza=1|periodicita=M|modalita_preavviso=3|"
                                "data_lettura=05/05/2023|ora_lettura=10:30|data_lettura_precedente_ente=01/01/2023";
    VerificaDelimitato(
        m, {"MELBUR", mensile.c_str(), "d;p;l;e;m", "05-05-2023 10:30;01-01-2023;;04-05-2023 09:15;TELEFONATA"});
    // With periodicita=S the new location and the notice columns stay as the layout made them. The
    // missing reading date and time leave just the blank that joins them.
    VerificaDelimitato(m, {"MELBUR", "periodicita=S|locazione_nuova=3|modalita_preavviso=1", "d;p;l;e;m", " ;;l;e;m"});
}

// The suite has a name of its own because googletest does not allow TEST and TEST_F to share one.
TEST(RegoleAvvisiSenzaDb, Vembo2021CavurdianoVobyNew)
{
    Segnalazioni("51=LASCIATA|4=ROTTO");
    const auto v = TracciatoDelimitato({"data_fine", "nota", "matricola_nuova", "segn1", "NEW_fascia_oraria_prev"});
    // The note already holds the new serial number, compared without regard to case (m2 against
    // M2), so nothing is added to it. Of the band 0830 just the hour is kept, giving 08:00.
    VerificaDelimitato(v, {"VEMBO_2021",
                           "data_fine=2024-03-09|matricola_nuova= M2 |nota=visto m2|segn1=LSCAR|"
                           "fascia_oraria=0830",
                           "f;n;m;s;x", "09-03-2024;n;;LSCART;09/03/2024 08:00"});
    // With an empty note the serial number is written there in brackets. Without a band the
    // expected date column keeps x.
    VerificaDelimitato(v, {"VEMBO_2021", "data_fine=2024-03-09|matricola_nuova=M2|nota=", "f;n;m;s;x",
                           "09-03-2024;[MATRICOLA NUOVA: M2];;s;x"});
    const auto c =
        TracciatoDelimitato({"NEW_data_preavviso", "NEW_ora_preavviso", "NEW_data_prevista", "NEW_ora_prevista",
                             "NEW_modo_preavviso", "matricola_nuova", "NEW_marca", "nota", "NEW_nome_allegato"});
    // The attachment names start with the first 15 characters of extra, so the XYZ behind them
    // must not appear in the result. A comma goes before each name, the first included.
    const std::string foto2 = "extra=ABC123456789012XYZ|flag_foto_2=1|segn1=01|esito_contatto=03/05/2024 18:30|"
                              "modalita_preavviso=2|data_fine=2024-05-06|fascia_oraria=0830-1200|matricola_nuova=M|"
                              "marca_nuova=4|nota=x";
    VerificaDelimitato(c, {"ILVO CAVURDIANO", foto2.c_str(), "a;b;c;d;e;f;g;h;i",
                           "03/05/2024;18:30;06/05/2024;08:30;E;f;g;h;,ABC123456789012_002.jpg,ABC123456789012_005.pdf,"
                           "ABC123456789012_006.pdf;"});
    // Empty fields and the unknown mode x become a dash, but the attachment column becomes empty.
    VerificaDelimitato(c, {"ILVO CAVURDIANO", "esito_contatto=|fascia_oraria=|modalita_preavviso=x",
                           "a;b;c;d;e;f;g;h;i", "-;-;-;-;-;-;-;-;;"});
    const auto o = TracciatoDelimitato({"NEW_codice_ind", "NEW_note_ritorno", "fascia_oraria", "data_fine"});
    // the return note always takes its 60 characters
    const std::string vista = "KK;" + QString("vista").leftJustified(60).toStdString() + ";;;";
    // The text is 26 characters long and is padded with 34 blanks. LASCIATA is the text registered
    // for code 51, and the part of the note after the dash arrives in capitals.
    const std::string cartolina =
        "51;" + QString("CARTOL - LASCIATA Nota: OK").leftJustified(60).toStdString() + ";08-12;09/03/2024;";
    VerificaDelimitato(o, {"VOBY_ACQUANEW", "segn1=0|nota= vista |data_fine=", "c;n;f;d", vista.c_str()});
    VerificaDelimitato(o,
                       {"VOBY_ACQUANEW", "segn1=51|nota=nota letturista - ok|data_fine=2024-03-09|fascia_oraria=08-12",
                        "c;n;f;d", cartolina.c_str()});
}

// The reading that was taken prints two sheets, the replacement one first; the one not taken
// prints the notice sheet alone. The exact list also fixes this order.
TEST(RegoleAvvisiSenzaDb, SchedeDopoIlvoCavurdiano)
{
    QStringList schede;
    esportazione::regole::StampaScheda = [&](const esportazione::regole::SchedaLavoro &s,
                                             const esportazione::RecordLettura &) {
        schede << s.tipo;
        return true;
    };
    const auto c = TracciatoDelimitato({"nota"});
    ProvaRegola letta("ILVO CAVURDIANO", c, "n", "lettura=5|nota=x");
    letta.esegui();
    ProvaRegola nonLetta("ILVO CAVURDIANO", c, "n", "lettura=|nota=x");
    nonLetta.esegui();
    EXPECT_EQ(schede, (QStringList{"sostituzioni", "esito_preavviso", "esito_preavviso"}));
    // The hook refers to the local list, so it must be cleared before the test returns. EXPECT_EQ
    // does not leave the function on a mismatch, so this line is reached in that case too.
    esportazione::regole::StampaScheda = nullptr;
}

} // namespace
