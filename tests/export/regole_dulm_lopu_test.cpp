// DULM, POLGRENTA/ZEPO, BRUMEZ_APS_ACQUA and LOPU/LOPU2014/LOPU2018.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Checks the DULM rule against a real catalogue table, and the POLGRENTA, ZEPO, BRUMEZ_APS_ACQUA
// and LOPU rules on fixed-width records without a database. The fixture rewrites the segnalazioni
// rows, sets the current contract, work order and site, and then empties the cached catalogue, so
// that the rule reads the new rows. The DULM tests then choose the company through
// main_prg::Azienda, run the rule for contract 3 and clear the company at the end.
class RegolaDulm : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(mainDb(), "delete from segnalazioni");
        // For client 9, code 05 is marked as a reply card and 07 is not; the rule tells CR from NL
        // by this flag.
        exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, codice, Descrizione, flag_cartolina) values "
                       "(9, 1, '05', 'CARTOLINA', 1), (9, 1, '07', 'NUOVO', 0)");
        main_prg::AppaltoCorrente = "3";
        main_prg::LavorazioneCorrente = "58";
        main_prg::Sede_id = "1";
        // This comes after the inserts: a catalogue kept from an earlier test would hide the new
        // rows.
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    }
    const esportazione::Tracciato t = TracciatoDelimitato(
        {"lettura_eseguita", "segn1", "segn2", "lettura", "ubicazione", "civico", "barrato", "acc_nuova"});
};

TEST_F(RegolaDulm, EsitoNoteEUbicazione)
{
    main_prg::Azienda = "ALTRA";
    // The exported ubicazione is 300 characters wide: 60 for the place, then 240 for the note.
    const QString u60 = QString("cantina").leftJustified(60, ' ');
    const struct {
        const char *lettura, *prima;
        QString atteso;
        const char *dopo;
    } casi[] = {
        {"segn1=S7|ACC=A|acc_nuova=0", "N;5;;12;u;c;b;a", "CR\t05\t\t12\t" + QString(300, ' ') + "\tc\tb\tA\t",
         "segn1=05"},
        {"segn1=01|ACC=A|acc_nuova=N|UBICAZIONE= cantina ", "N;01;;12;u;c;b;a",
         "NL\t01\t\t12\t" + u60 + QString(240, ' ') + "\tc\tb\ta\t", ""},
        {"segn1=07|matricola_nuova=NM|lettura=12|Autolettura=1|acc_nuova=A|Nota=vecchia|Civico_Nuovo=9|barrato_nuovo=Z",
         "E;07;;12;u;c;b;a",
         "NL\t07\t\t\t" + QString(60, ' ') +
             QString("Nuova Matricola [NM] Lettura [12] vecchia").leftJustified(240, ' ') + "\t9\tZ\ta\t",
         "Nota=Nuova Matricola [NM] Lettura [12] vecchia"},
        {"segn1=26|segn2=28|matricola_nuova=NM|indirizzo_nuovo=VIA|Autolettura=1|acc_nuova=A", "E;26;28;5;u;c;b;a",
         "CL\t26\t28\t5\t" + QString(60, ' ') +
             QString("Nuovo Indirizzo [VIA] Matricola Errata [NM] ").trimmed().leftJustified(240, ' ') + "\tc\tb\ta\t",
         ""},
    };
    for (const auto &c : casi) {
        ProvaRegola p("DULM", t, c.prima, c.lettura, 3, "\t");
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), c.atteso.toStdString()) << c.lettura;
        // The rule also writes to the reading, so the changed reading fields are checked besides
        // the record.
        for (const auto &[nome, valore] : Coppie(c.dopo))
            EXPECT_EQ(p.lettura[nome], valore);
    }
    main_prg::Azienda.clear();
}

// The reply-card codes are those of the file's client, whatever work order the main window has open;
// a catalogue that cannot be read stops the record rather than calling every card "not read".
TEST_F(RegolaDulm, LeCartolineSonoDellEnteDelFile)
{
    main_prg::Azienda = "ALTRA";
    exec(mainDb(), "insert into segnalazioni (ente_id, sede_id, codice, Descrizione, flag_cartolina) values "
                   "(8, 1, '01', 'CARTOLINA ALTRUI', 1)");
    // Contract 4, of client 8, is made the current one while the rule runs for contract 3. Client
    // 8 has 01 as its card code and not 05, so CR can come out only if the client is taken from
    // the file's contract.
    Fuzioni::TabellaAppalti[4].ente_id = 8;
    main_prg::AppaltoCorrente = "4";
    ProvaRegola p("DULM", t, "N;05;;12;u;c;b;a", "segn1=05|ACC=A|acc_nuova=0", 3, "\t");
    p.esegui();
    EXPECT_TRUE(p.record.startsWith("CR\t05\t")) << p.record.toStdString();

    // Without this the second run could answer from the catalogue cached by the first and never
    // notice that the table is gone.
    PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
    exec(mainDb(), "rename table segnalazioni to segnalazioni_altrove");
    ProvaRegola q("DULM", t, "N;05;;12;u;c;b;a", "segn1=05|ACC=A|acc_nuova=0", 3, "\t");
    EXPECT_THROW(q.esegui(), esportazione::ArrestoEsportazione);
    // The table must get its name back, because the fixture's SetUp deletes from it before the
    // next test.
    exec(mainDb(), "rename table segnalazioni_altrove to segnalazioni");
    Fuzioni::TabellaAppalti[4] = {};
    main_prg::Azienda.clear();
}

TEST_F(RegolaDulm, InstallazioneLineaBulmo)
{
    main_prg::Azienda = "LINEA_BULMO";
    const auto m = TracciatoDelimitato({"lettura_eseguita", "NEW_MEGANOTA", "NEW_CodicePuntoErogazione"});
    // For this company the place starts after 9 blanks: 9 + 51 make the 60 characters of the
    // place, and the note takes 240 more. The flow rate 12 is padded to 0012 and exported as the
    // supply point code.
    const std::string atteso = ("LT;" + QString(9, ' ') + QString("box").leftJustified(51, ' ') +
                                QString("n").leftJustified(240, ' ') + ";0012;")
                                   .toStdString();
    VerificaDelimitato(m,
                       {"DULM", "periodicita=M|portata_nuova=12|ubicazione_nuova=box|Nota=n", "E;x;p", atteso.c_str()});
    // With periodicita=S the code is not replaced by 0012 and the starting p remains.
    ProvaRegola s("DULM", m, "E;x;p", "periodicita=S|portata_nuova=12");
    s.esegui();
    EXPECT_TRUE(s.record.endsWith(";p;"));
    main_prg::Azienda.clear();
}

TEST(RegolePolgrentaBrumezLopu, LarghezzaFissa)
{
    const auto p = TracciatoFisso({"segn1:1", "segn2:1", "cifre_nuove:1", "lettura:7"});
    const char *prima = "segn1=\\s|segn2=x|cifre_nuove=c|lettura=0000000";
    // A blank code and an all-zero reading are filled with > over their full width. ZEPO exports
    // the new digit count when it differs from CIFRE (6 against 5), and blanks one that is no
    // number.
    const CasoFisso polgrenta[] = {
        {"POLGRENTA", "cifre_nuove=5|CIFRE=5", prima, "segn1=>|lettura=>>>>>>>"},
        {"ZEPO", "cifre_nuove=6|CIFRE=5", prima, "segn1=>|cifre_nuove=6|lettura=>>>>>>>"},
        {"ZEPO", "cifre_nuove=x|CIFRE=5", "segn1=1|segn2=\\s|lettura=0000001", "segn2=>|cifre_nuove=\\s"},
    };
    for (const auto &c : polgrenta)
        VerificaFisso(p, c);
    const auto b = TracciatoFisso({"Segn1:5", "Lettura:8"});
    // A numeric code is padded to three digits behind AN, so 7 gives AN007; an empty code or a
    // blank reading gives a blank field, not zeros.
    const CasoFisso brumez[] = {
        {"BRUMEZ_APS_ACQUA", "segn1=7|lettura=12", "Segn1=s|Lettura=l", "Segn1=AN007|Lettura=00000012"},
        {"BRUMEZ_APS_ACQUA", "segn1=|lettura=\\s", "Segn1=s|Lettura=l", "Segn1=|Lettura="},
    };
    for (const auto &c : brumez)
        VerificaFisso(b, c);
    const auto l = TracciatoFisso({"data_lettura:8", "ora_lettura:4", "lettura:8"});
    const char *pl = "data_lettura=20240305|ora_lettura=1030|lettura=00000012";
    // LOPU blanks the date, time and reading even though a reading is present. LOPU2018 writes
    // zeros for an empty reading.
    const CasoFisso lopu[] = {
        {"LOPU", "lettura=12", pl, "data_lettura=|ora_lettura=|lettura="},
        {"LOPU2018", "lettura=", pl, "lettura=00000000"},
        {"LOPU2014", "lettura=15", pl, "lettura=00000015"},
    };
    for (const auto &c : lopu)
        VerificaFisso(l, c);
}

} // namespace
