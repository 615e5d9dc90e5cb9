// GORTEL, SOLTU, DOMBREVASI, GUSAVO, ZOX: meter replacements completed from the stock, the meter
// reader's table and the terminal's answers, then the job sheet.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

class RegolaGortel : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from magazzino");
        exec(siteDb(), "delete from letture_attivita");
        // M1 has one row for client 9 and one for client 8, so a lookup by serial alone would find
        // two. M2 has two rows for client 9, which leaves no single row to copy from.
        exec(siteDb(), "insert into magazzino (matricola, ente_id, diametro, lunghezza, anno, modello, cifre) values "
                       "('M1', 9, '15', '110', 2020, 'MX', '5'), ('M1', 8, '20', '1', 1999, 'ALTRO', '4'), "
                       "('M2', 9, '15', '110', 2020, 'MX', '5'), ('M2', 9, '20', '1', 1999, 'ALTRO', '4')");
        // Of the two tipo_per_fattura answers the later, T2, is expected as the model, even over
        // the MX of the stock. The altro row must be ignored.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'tipo_per_fattura', '', 'T1'), (501, 'T', 'altro', '', 'no'), "
             "(501, 'T', 'tipo_per_fattura', '', 'T2')");
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
        Segnalazioni("12=ASSENTE");
        // The printing hook is replaced by one that keeps the type and the record as they are at
        // the moment of the call, so the tests can see how far the record had got.
        esportazione::regole::StampaScheda = [this](const esportazione::regole::SchedaLavoro &s,
                                                    const esportazione::RecordLettura &) {
            schede << s.tipo + "|" + s.record;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must be cleared before the object is
        // destroyed.
        esportazione::regole::StampaScheda = nullptr;
        LettoreDbTest::TearDown();
    }
    QStringList schede;
    const esportazione::Tracciato t =
        TracciatoDelimitato({"indirizzo", "lettura", "NEW_lettura_misuratore", "nota", "NEW_lunghezza", "NEW_anno",
                             "NEW_diametro", "NEW_modello", "NEW_cifre", "NEW_operatore_telefonico", "pdr"});
};

TEST_F(RegolaGortel, RecordCompletoESchedaDalRecordFinito)
{
    // The pdr is filled to 14 digits, or 16 for ZOX, after an apostrophe. The address always has a
    // blank after the street number, even with no suffix, hence the one before the semicolon.
    const CasoDelimitato casi[] = {
        {"GORTEL", "id=501|indirizzo=VIA ROMA|civico=12|barrato=|lettura=120|matricola_nuova=M1|terminale=7|pdr=123",
         "v;120;120;n;;;;;;;x", "VIA ROMA, 12 ;120;120;n;110;2020;15;T2;5;ROSSI;'00000000000123"},
        // Two stock rows of the serial: no stock field; a blank reading empties both reading fields.
        {"DOMBREVASI", "id=502|indirizzo=V|civico=1|barrato=B|lettura=\\s|matricola_nuova=M2|terminale=8|pdr=5",
         "v;120;120;n;l;a;d;m;c;o;x", "V, 1 B;;;n;l;a;d;m;c;;'00000000000005"},
        {"ZOX", "id=503|indirizzo=V|civico=1|barrato=|lettura=1|matricola_nuova=M9|pdr=5", "v;1;1;n;;;;;;;x",
         "V, 1 ;1;1;n;;;;;;;'0000000000000005"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ(schede.size(), 3);
    // The sheet must hold the finished record, with the stock data, the reader's name and the pdr
    // already in it.
    EXPECT_EQ(schede[0], "sostituzioni_gortel|VIA ROMA, 12 ;120;120;n;110;2020;15;T2;5;ROSSI;'00000000000123");
    EXPECT_TRUE(schede[2].startsWith("sostituzioni_zox|"));
}

TEST_F(RegolaGortel, NotaDiSoltuEApiceDavantiAlPdr)
{
    // In the first case the padded code 00000000000123 also stands in two other fields, and each
    // gets the apostrophe. In the others those fields hold a plain 1, which is not the padded code
    // and stays. Hyphens are taken out of the note, so a note of just a hyphen adds nothing before
    // NON ACCESSIBILE.
    const CasoDelimitato casi[] = {
        {"SOLTU", "id=9|Nota=citofono - rotto|acc_nuova=P|segn1=|lettura=1|pdr=123|civico=1",
         "v;1;00000000000123;x;00000000000123;;;;;;x",
         ", 1 ;1;'00000000000123;citofono  rotto - PARZIALMENTE ACCESSIBILE;'00000000000123;;;;;;'00000000000123"},
        {"SOLTU", "id=9|Nota=|acc_nuova=|segn1=12|lettura=1|pdr=1|civico=1", "v;1;1;x;;;;;;;x",
         ", 1 ;1;1;ASSENTE;;;;;;;'00000000000001"},
        {"SOLTU", "id=9|Nota=-|acc_nuova=N|locazione_nuova=4|segn1=|lettura=1|pdr=1", "v;1;1;x;;;;;;;x",
         ",  ;1;1;NON ACCESSIBILE - 4;;;;;;;'00000000000001"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    ASSERT_EQ(schede.size(), 3);
    // The sheet is made before the other places of the code get theirs.
    EXPECT_TRUE(schede[0].contains(";1;00000000000123;") && schede[0].endsWith(";'00000000000123"))
        << schede[0].toStdString();
}

TEST_F(RegolaGortel, SenzaStampaOInvioFuoriScalaAvvisa)
{
    // With no hook set the rule must not fail; it leaves one warning naming the sheet and the
    // reading.
    esportazione::regole::StampaScheda = nullptr;
    ProvaRegola p("GUSAVO", t, "v;1;1;n;;;;;;;x", "id=77|lettura=1|pdr=1");
    p.esegui();
    ASSERT_EQ(p.ctx->avvisi.size(), 1);
    EXPECT_TRUE(p.ctx->avvisi[0].contains("sostituzioni_gortel") && p.ctx->avvisi[0].contains("id=77"))
        << p.ctx->avvisi[0].toStdString();
    ProvaRegola s("SOLTU", t, "v;1;1;n;;;;;;;x", "id=78|lettura=1|pdr=1");
    // A send number of 300 is reported, but the record is still completed, as the padded pdr at
    // its end shows.
    s.ctx->numeroInvio = 300;
    s.esegui();
    ASSERT_EQ(s.ctx->avvisi.size(), 1);
    EXPECT_TRUE(s.ctx->avvisi[0].contains("300")) << s.ctx->avvisi[0].toStdString();
    EXPECT_TRUE(s.record.endsWith(";'00000000000001"));
}

} // namespace
