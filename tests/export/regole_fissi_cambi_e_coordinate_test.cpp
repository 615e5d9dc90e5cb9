// MELVOTANA, TELBU, SULVANO_BARI, JIV, DRULA and PLIMBO.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Checks rules that gather their output from several sources: stock and activity tables for
// MELVOTANA, the characters at fixed positions of extra for JIV, PLIMBO and part of DRULA, and the
// reading itself for the others. The MELVOTANA fixture fills both tables and replaces the global
// StampaScheda hook with one that keeps each job sheet in a list, so the test can check sheets as
// well as records. The remaining tests need no database and compare fixed-width fields, apart from
// one DRULA record that is compared whole.
class RegolaMelvotana : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from magazzino");
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "insert into magazzino (matricola, ente_id, diametro, lunghezza, anno, modello, cifre) values "
                       "('M1', 9, '15', '110', 2020, 'MX', '5')");
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'marca', '', 'ITRON'), (501, 'T', 'lettura_nuova', '', '7')");
        Segnalazioni("4=ROTTO");
        // The hook captures the fixture, so it is valid only while the fixture lives. It returns
        // true to report the sheet as printed.
        esportazione::regole::StampaScheda = [this](const esportazione::regole::SchedaLavoro &s,
                                                    const esportazione::RecordLettura &) {
            schede << s.tipo + "|" + s.record;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook is global and would otherwise keep a pointer to a destroyed fixture.
        esportazione::regole::StampaScheda = nullptr;
        LettoreDbTest::TearDown();
    }
    QStringList schede;
};

TEST_F(RegolaMelvotana, MagazzinoAttivitaESchedaPerOgniRecord)
{
    const auto t = TracciatoDelimitato({"NEW_segnalazione", "data_lettura", "NEW_ODL_NUOVA_SIGLAMIS",
                                        "NEW_ODL_NUOVO_ANNOFABBRICANTE", "NEW_ODL_NUOVO_CIFRE_MISURATORE",
                                        "NEW_NOTETECNICO", "NEW_ODL_NUOVO_CODFABRICANTE", "NEW_ODL_LETTURAINIZIALE"});
    const char *prima = "s;d;g;a;c;n;f;l";
    main_prg::Azienda = "ALTRA";
    // The year 2020 and the 5 digits come from the stock row of M1, the make ITRON and the initial
    // reading 7 from the activities of reading 501. The code is trimmed before its description is
    // looked up.
    VerificaDelimitato(t,
                       {"MELVOTANA", "id=501|segn1= 4 |matricola_nuova=M1|nota=x", prima, "ROTTO;d;;2020;5;x;ITRON;7"});
    // Without a new serial number or activities, the year, digits, make and reading keep their
    // starting values; the outcome, mark and note are emptied.
    VerificaDelimitato(t, {"MELVOTANA", "id=502|segn1=|matricola_nuova=", prima, ";d;;a;c;;f;l"});
    main_prg::Azienda = "WUQ";
    VerificaDelimitato(t, {"MELVOTANA", "id=502|lettura=5|matricola_nuova=|data_lettura=05/03/2024|ora_lettura=10:00",
                           prima, "LA;05/03/2024 10:00;;a;c;;f;l"});
    // A new serial number turns the outcome from LA to OK for this company. M9 is not in stock, so
    // the year and digits stay, and the missing date and time leave just the blank between them.
    VerificaDelimitato(t, {"MELVOTANA", "id=502|lettura=5|matricola_nuova=M9", prima, "OK; ;;a;c;;f;l"});
    // Four rule runs give four sheets, so a sheet is printed for records without a replaced meter
    // too.
    EXPECT_EQ(schede.size(), 4);
    // The sheet receives the record as already filled in, not the starting one.
    EXPECT_EQ(schede[0], "sostituzioni_melvotana|ROTTO;d;;2020;5;x;ITRON;7");
}

TEST(RegoleFisseBis, TelbuSulvanoPlimbo)
{
    const auto t =
        TracciatoFisso({"segn1:2", "NEW_forza:1", "NEW_progvol:3", "latitudine:11", "longitudine:11", "classe:4"});
    // Coordinates get four integer digits and keep the comma: 45,123 becomes 0045,123 with blanks
    // behind, and 12,1234567 is cut to the 11 characters of the field. An empty longitude becomes
    // zeros, whereas a 45 without decimals is not expected to be written.
    const CasoFisso telbu[] = {
        {"TELBU", "segn1=|flag=L|latitudine=45,123|longitudine=", "segn1=zz",
         "segn1=00|NEW_forza=\\s|NEW_progvol=00\\s|latitudine=0045,123   |longitudine=0000,000000|classe=0000"},
        {"TELBU_VEZE", "segn1=\\s|flag=A|latitudine=45|longitudine=12,1234567", "segn1=zz",
         "NEW_forza=F|NEW_progvol=00\\s|longitudine=0012,123456|classe=0000"},
    };
    for (const auto &c : telbu)
        VerificaFisso(t, c);
    const auto p = TracciatoFisso({"NEW_TipoLettura:1", "segn1:3", "NEW_LETTURA_ANOMALA:1", "NEW_TIPO_ANOMALIA:10",
                                   "NEW_latitudine:9", "NEW_longitudine:9", "NEW_NUMERO_FOTO:1"});
    // The s must follow exactly 22 filler characters, because its position in extra is what gives
    // it a meaning.
    const QString segno = "extra=" + QString(22, '.') + "s";
    const std::string e = segno.toStdString();
    const std::string p1 =
        e + "|flag=G|segn1=A0|latitudine=45,12345|longitudine=12,123456789|flag_foto_1=1|flag_foto_3=1";
    const std::string p2 = e + "|flag=A|lettura=5|latitudine=45,1|longitudine=12,123456789";
    // In the first case the longitude is cut to the nine characters of its field and the two
    // photos are counted. In the second, the short latitude 45,1 keeps both coordinates out of the
    // record, although the longitude is long enough.
    const CasoFisso plimbo[] = {
        {"PLIMBO", p1.c_str(), "",
         "NEW_TipoLettura=G|segn1=000|NEW_LETTURA_ANOMALA=N|NEW_latitudine=45.12345|"
         "NEW_longitudine=12.123456|NEW_NUMERO_FOTO=2"},
        {"PLIMBO", p2.c_str(), "",
         "NEW_TipoLettura=L|NEW_LETTURA_ANOMALA=S|NEW_TIPO_ANOMALIA=MAGGIORE|NEW_NUMERO_FOTO=0"},
    };
    for (const auto &c : plimbo)
        VerificaFisso(p, c);
    const auto s = TracciatoFisso({"NEW_codice_errore:1", "terminale:8", "NEW_codice_motivo_mancata_lettura:5",
                                   "NEW_ulteriore_motivo_mancata_lettura:3", "NEW_flag_modalita_alternativa:1",
                                   "segn1:2", "NEW_nuova_matricola_misuratore:20", "nota:60", "acc_nuova:1"});
    // The terminal keeps its last two digits behind a 6: 7 gives 00000607 and 123 gives 00000623.
    // The refusal text at the start of the note is turned into the codes 11102 and 202 and
    // removed, leaving the rest in upper case. Code 09 is exported as a self-reading, with the
    // code blanked and the new serial number added to the note; without a reading that number is
    // not exported.
    const CasoFisso sulvano[] = {
        {"SULVANO_BARI", "terminale=7|nota=Diniego all'accesso - porta chiusa|lettura=5|segn1=05|ACC=P", "segn1=05",
         "NEW_codice_errore=0|terminale=00000607|NEW_codice_motivo_mancata_lettura=11102|"
         "NEW_ulteriore_motivo_mancata_lettura=202|NEW_flag_modalita_alternativa=N|nota=\\sPORTA CHIUSA|acc_nuova=M"},
        {"SULVANO_BARI", "terminale=123|nota=ok|segn1=09|lettura=5|matricola_nuova=N1|matricola=M1|acc_nuova=A",
         "segn1=09",
         "NEW_codice_errore=0|terminale=00000623|NEW_flag_modalita_alternativa=S|segn1=\\s|"
         "NEW_nuova_matricola_misuratore=N1|nota=OK LETTURA UTENTE NUOVA MATR: N1"},
        {"SULVANO_BARI", "terminale=7|lettura=|segn1=08|matricola_nuova=N1", "segn1=08",
         "NEW_codice_errore=0|terminale=00000607|NEW_flag_modalita_alternativa=N|acc_nuova=\\s"},
    };
    for (const auto &c : sulvano)
        VerificaFisso(s, c);
}

TEST(RegoleFisseBis, JivEDrula)
{
    Segnalazioni("4=ROTTO");
    const auto j =
        TracciatoFisso({"nota:120", "NEW_let_motivo:40", "NEW_nome_foto:80", "latitudine:10", "longitudine:12"});
    // The 7 after 41 filler characters becomes the 07 in the photo name, next to the user code
    // padded to ten digits.
    const std::string base =
        "codice_utente=45|extra=" + std::string(41, '.') + "7 |data_lettura=05/03/2024|ora_lettura=09:07:03";
    const std::string j1 =
        base + "|lettura=5|segn1=4|cifre_nuove=6|nota=vista|latitudine=45,1|longitudine=12,5|flag_foto_2=1";
    const std::string j2 = base + "|lettura=|segn1=|nota=";
    // With a reading, the bracketed texts go to the note, in the reading too; without one they go
    // to NEW_let_motivo, even when the code is empty. Only photo 2 exists, yet its name ends in 1
    // because the photos present are counted.
    const CasoFisso jiv[] = {
        {"JIV", j1.c_str(), "",
         "nota=[NUOVE_CIFRE: 6][SEGNALAZIONE: ROTTO][NOTA: vista]|"
         "NEW_nome_foto=0000000045_07_20240305_090703_1.jpg|latitudine=45.1|longitudine=12.5",
         "nota=[NUOVE_CIFRE: 6][SEGNALAZIONE: ROTTO][NOTA: vista]"},
        {"JIV", j2.c_str(), "", "NEW_let_motivo=[SEGNALAZIONE: ]"},
    };
    for (const auto &c : jiv)
        VerificaFisso(j, c);
    const auto d = TracciatoFisso(
        {"segn1:2", "NEW_RecordTipoU:1", "NEW_RecordTipoE:1", "NEW_RecordTipoC:1", "NEW_RecordTipoA:1", "NEW_marca:3"});
    // A star marks each kind of change found. A new digit count of 0 does not count as a change,
    // and neither does an access equal to the old one.
    const CasoFisso drula[] = {
        {"DRULA", "segn1=1|nota=x|acc_nuova=N|ACC=A|CIFRE=5|cifre_nuove=6|matricola_nuova=M", "segn1=zz",
         "segn1=\\s|NEW_RecordTipoU=*|NEW_RecordTipoE=*|NEW_RecordTipoC=*|NEW_RecordTipoA=*|NEW_marca=\\s\\s0"},
        {"DRULA", "acc_nuova=A|ACC=A|CIFRE=5|cifre_nuove=0", "", "NEW_marca=\\s\\s0"},
    };
    for (const auto &c : drula)
        VerificaFisso(d, c);
    ProvaRegola stacco("DRULA", d, RecordFissoDa(d, ""),
                       "utente=STACCO|segn1=1|lettura=12|data_lettura=05/03/2024|ora_lettura=09:07|acc_nuova=N|ACC=A|"
                       "extra=" +
                           QString(99, '.') + "REF00000001");
    stacco.esegui();
    // For the user STACCO the whole record is replaced and no longer follows the layout: P, the
    // reference found after 99 characters of extra, the reading in eight digits, the date, 32
    // blanks, the time and a star. The adjacent literals are joined into one before the + is
    // applied.
    EXPECT_EQ(stacco.record, "PREF00000001000000120503202"
                             "4"
                             "  " +
                                 QString(30, ' ') + "0907* ");
}

} // namespace
