// FRUM, BOVINTA_ENERGIA (with the newest photo files), BOVINTA_ENERGIA_2022, CUVELSTO2000 and the
// activity and note-code rules BIRGANO, VARMELOCCA_2019, COMUNE_TAMBLO_MORVESSA, PUMI, YOZ, ILVO_ATO5.

#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"
#include "startup/main_prg_Globali.h"

#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace zt;

class RegoleSecondaParte : public LettoreDbTest {
protected:
    // The base class prepares the database before the rows below are written through siteDb().
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        // Both tables are emptied first, so reading 509, used below, is sure to have no
        // activities.
        exec(siteDb(), "delete from letture_attivita");
        exec(siteDb(), "delete from cataloghi");
        // Some rows carry their answer in act_value and others in act_description. The two differ
        // on purpose, as in telefono_utente with 333 and no, so that reading the wrong column
        // shows up in the expected records.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, progressivo, act_type, act_name, act_value, act_description) "
             "values (501, 4000, 'L', 'marca', '5', 'ITRON'), (501, 4000, 'T', 'matricola_radio', 'r', 'R9'), "
             "(502, 4000, 'T', 'lettura_a2', '', '11'), (502, 4000, 'T', 'lettura_reattiva', '', '12'), "
             "(503, 4000, 'T', 'matricola', '', 'M7'), (503, 4000, 'T', 'telefono_utente', '333', 'no'), "
             "(503, 4000, 'T', 'sigillo', '', 'S1'), (504, 4000, 'T', 'matricola_radio', 'r', 'R5')");
        // The blanks around ELSTER are there to be trimmed. The two brands belong to different
        // ente_id values.
        exec(siteDb(), "insert into cataloghi (id, ente_id, nome_campo, codice, descrizione) values "
                       "(8, 1, 'marca', 'EL', ' ELSTER '), (9, 2, 'marca', 'SE', 'SENSUS')");
        Segnalazioni("4=ROTTO|9=CARTOLINA");
        caricamenti::TabellaLetturisti[7].nome = "ROSSI";
        caricamenti::TabellaCataloghi.assign(15001, {});
        // This entry has id 5, the act_value of the marca activity of reading 501. Its code IT and
        // its description ITRON tell apart the two CUVELSTO2000 rules, which write one or the
        // other.
        caricamenti::TabellaCataloghi[1] = {5, "IT", "ITRON", 9, "marca"};
        caricamenti::TabellaCataloghi[0].codice = "1";
        // The counter goes up after the table has been rewritten, so a lookup built for the
        // earlier generation can be told from one built on these entries.
        ++caricamenti::GenerazioneCataloghi;
    }
};

TEST_F(RegoleSecondaParte, Frum)
{
    const auto t = TracciatoDelimitato({"NEW_nome_operatore", "NEW_segn1", "NEW_note_letturista",
                                        "NEW_tentativo_fallito", "NEW_causa_mancata_lettura", "NEW_consegna_cartolina",
                                        "NEW_latitudine", "NEW_autolettura", "NEW_foto"});
    // Each field starts with its own letter, so a letter found in the expected record marks a
    // field the rule left alone.
    const char *prima = "a;b;c;d;e;f;g;h;i";
    // The reference sits in columns 51 to 58 of the client's data and the latitude starts at
    // column 356 (50 + 8 + 297 characters come before it).
    const std::string cliente = "extra=" + std::string(50, '.') + " REF 12 " + std::string(297, ' ') + "41.5";
    // Equal readings of 100 put the warning text straight before the note, with no blank between.
    // The photo name drops the blank of REF 12 and the slash of A/1, and it ends in _1 although
    // the flag set is that of photo 2.
    const std::string uguale = "terminale=7|lettura=100|lettura_precedente_ente=100|nota=ok|latitudine=45,1|segn1=Z|"
                               "flag_foto_2=1|matricola=A/1|data_lettura=05/03/2024|" +
                               cliente;
    // A latitude of -1,0 counts as no position, so the 41.5 of the client's data is expected in
    // its place.
    const std::string mancata = "lettura=|segn1=A|segn2=NT|nota=cane|latitudine=-1,0|" + cliente;
    // In the second case the missing latitude gives the text about coordinates and nothing about
    // the new serial N2. The third has a latitude, and there the replacement is added to the note.
    // Only the last case has an empty reading, and it alone sets the failed attempt to 1.
    const CasoDelimitato casi[] = {
        {"FRUM", uguale.c_str(), prima,
         "ROSSI;LETTURA ANOMALA;lettura uguale alla precedenteok;0;;;45.1;SI;REF12_A1_20240305_1.jpg;"},
        {"FRUM", "lettura=150|lettura_precedente_ente=100|matricola_nuova=N2|matricola=N1|nota=|latitudine=", prima,
         ";;Coordinate non disponibili;0;;;;h;;"},
        {"FRUM", "lettura=150|lettura_precedente_ente=100|matricola_nuova=N2|matricola=N1|nota=x|latitudine=45,1",
         prima, ";;x |Contatore sostituito, nuova matricola: N2;0;;;45.1;h;;"},
        {"FRUM", mancata.c_str(), prima, ";UTENTE ASSENTE - LASCIATA CARTOLINA;cane;1;1;SI;41.5;NO;;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST_F(RegoleSecondaParte, Cuvelsto2000)
{
    const auto t =
        TracciatoDelimitato({"nota", "NEW_Stacco", "NEW_MarcaContatoreRimosso", "NEW_MarcaContatoreInstallato",
                             "NEW_matricola_radio", "NEW_ProgressivoUtenza", "NEW_TipoLavoroEseguito"});
    // P07 falls in columns 78 to 80 and the eight digits start at column 142 (77 + 3 + 61
    // characters before them).
    const std::string extra = "extra=" + std::string(77, '.') + "P07" + std::string(61, '.') + "00012345";
    const std::string fatto =
        "id=501|Progressivo=4000|Appalto_id=3|segn1=4|nota= x |marca=8|Lettura_Eseguita=E|" + extra;
    const std::string nonFatto =
        "id=501|Progressivo=4000|Appalto_id=3|segn1=|nota=|marca=9|Lettura_Eseguita=N|" + extra;
    const std::string radio = "id=504|Progressivo=4000|Appalto_id=3|marca=9|" + extra;
    // This rule keeps the zeros of 00012345, writes the catalogue code IT after a blank and leaves
    // the radio serial alone. The 2023 rule, given the same reading, writes 12345, the description
    // ITRON and the radio serial R9.
    VerificaDelimitato(
        t, {"CUVELSTO2000_SOSTITUZIONI", fatto.c_str(), "n;s;r;i;m;p;t", "ROTTO x;00012345;ELSTER; IT;m;P07;SC"});
    // Both brands come out empty here, although reading 501 still has its marca activity.
    VerificaDelimitato(t, {"CUVELSTO2000_SOSTITUZIONI", nonFatto.c_str(), "n;s;r;i;m;p;t", ";00012345;;;m;P07;SC"});
    VerificaDelimitato(
        t, {"CUVELSTO2000_SOST_2023", fatto.c_str(), "n;s;r;i;m;p;t", "ROTTO x;12345;ELSTER;ITRON;R9;P07;SC"});
    // Reading 504 has a radio serial but no marca activity: R5 is written and the installed brand
    // keeps its i.
    VerificaDelimitato(t, {"CUVELSTO2000_SOST_2023", radio.c_str(), "n;s;r;i;m;p;t", ";12345;SENSUS;i;R5;P07;SC"});
}

TEST_F(RegoleSecondaParte, AttivitaENoteCodici)
{
    const auto b = TracciatoDelimitato({"NEW_lettura2", "NEW_lettura3"});
    // Reading 502 has both lettura_a2 (11) and lettura_reattiva (12). The second field takes 12
    // and the third stays as it was.
    VerificaDelimitato(b, {"BIRGANO", "id=502", "a;b", "12;b;"});
    // No activities, no change.
    VerificaDelimitato(b, {"BIRGANO", "id=509", "a;b", "a;b;"});
    const auto v = TracciatoDelimitato({"NEW_eseguito", "segn1", "NEW_matricola_trovata"});
    // Reading 503 has activities and counts as carried out; 509 has none and does not. An empty
    // code leaves segn1 as it was, while 05 gets the prefix A-.
    VerificaDelimitato(
        v, {"VARMELOCCA_2019", "id=503|matricola_nuova=N|segn1=05|matricola=M7", "e;s;m", "eseguito;A-05;m;"});
    VerificaDelimitato(v, {"VARMELOCCA_2019", "id=509|segn1=|matricola=M7", "e;s;m", "non eseguito;s;;"});
    const auto t =
        TracciatoDelimitato({"NEW_EsitoRilevazione", "NEW_Accessibilita", "NEW_funzionalita", "NEW_RecapitoTelefonico",
                             "NEW_VerificaMatricola", "NEW_VerificaSigillo", "NEW_CognomeNome"});
    // The phone number comes from act_value and the seal from act_description.
    VerificaDelimitato(t, {"COMUNE_TAMBLO_MORVESSA", "id=503|Lettura_Eseguita=E|acc_nuova=P|segn1=03", "a;b;c;d;e;f;g",
                           "R;2;NL;333;Si;S1;;"});
    // An unknown access code X keeps the b already in the record, whereas the phone and the seal
    // are emptied when there is no activity.
    VerificaDelimitato(t, {"COMUNE_TAMBLO_MORVESSA", "id=509|acc_nuova=X|segn1=F", "a;b;c;d;e;f;g", "T;b;NM;;Si;;;"});
}

TEST(RegoleSecondaParteSenzaDb, PumiYozAto5Bovinta2022)
{
    Segnalazioni("4=ROTTO|32=NO GPS");
    const auto p = TracciatoDelimitato(
        {"NEW_Causa_Mancata_Lettura", "data_lettura", "data_primo_passaggio", "latitudine", "longitudine"});
    // The coordinates begin after 182 characters and are padded with blanks, which must not reach
    // the record. They are used because the reading's own latitude is -1,0.
    const std::string gps =
        "lettura=|segn1=50|segn2=12|data_lettura=05/03/2024|latitudine=-1,0|extra=" + std::string(182, '.') +
        "  45.123456    12.345678";
    // An empty first-visit date is written as ten blanks, the width of a dd-mm-yyyy date.
    VerificaDelimitato(p, {"PUMI", gps.c_str(), "c;d;p;la;lo", "2;05-03-2024;          ;45.123456;12.345678;"});
    // With a reading present, the cause and both coordinates keep what the record had.
    VerificaDelimitato(p, {"PUMI", "lettura=5|segn1=1|latitudine=45,1", "c;d;p;la;lo", "c;;          ;la;lo;"});
    const auto y = TracciatoDelimitato({"nota", "acc_nuova"});
    // The last string checks the reading itself: the rule writes the new note and access code
    // there as well as in the record.
    VerificaDelimitato(y, {"YOZ", "segn1=33|flag=G|nota=x|acc_nuova=|ACC=N", "n;a", "CONSUMO NEGATIVO x;NA;",
                           "nota=CONSUMO NEGATIVO x|acc_nuova=NA"});
    // The new serial appears without its leading blank and with only its first seven digits.
    VerificaDelimitato(
        y, {"YOZ", "segn1=34|matricola_nuova= 123456789|acc_nuova=Z|ACC=Z", "n;a", "MATRICOLA CORRETTA [1234567];ND;"});
    const auto a = TracciatoDelimitato({"NEW_segn1", "latitudine", "longitudine", "NEW_foto"});
    // Code 32 empties both coordinates even though the reading has them. The photo names keep
    // their place between commas, so a missing first photo leaves a leading comma. This record has
    // no closing semicolon, unlike those of the other rules in this test.
    VerificaDelimitato(a, {"ILVO_ATO5",
                           "segn1=32|latitudine=45,1|longitudine=12,2|flag_foto_2=1|flag_foto_3=1|"
                           "codice_utente=45|data_lettura=05/03/2024|ora_lettura=09:07:03",
                           "s;la;lo;f", "NO GPS;;;,45_20240305090703_2.jpg,45_20240305090703_3.jpg"});
    // Each coordinate is judged by itself: -1,0 empties the longitude and 45.1 stays.
    VerificaDelimitato(a, {"ILVO_ATO5", "segn1=4|latitudine=45,1|longitudine=-1,0", "s;la;lo;f", "ROTTO;45.1;;"});
    const auto b = TracciatoDelimitato({"matricola_nuova", "acc_nuova", "NEW_segn", "NEW_letta_da_cartolina"});
    // A blank new serial falls back to M1. The empty first code still leaves its comma, giving ,9,
    // but the empty third adds none.
    VerificaDelimitato(b, {"BOVINTA_ENERGIA_2022",
                           "matricola=M1|matricola_nuova= |acc_nuova=0|segn1=|segn2=9|segn3=", "m;a;s;c", "M1;;,9;X;"});
}

TEST(RegoleSecondaParteSenzaDb, BovintaFotoPiuRecentiEMarcatori)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    main_prg::DirFOTO = dir.path() + "/";
    main_prg::Azienda = "BOVINTA";
    main_prg::Sede_Nome = "PISA";
    // The folder is built from Progressivo 77 as lav_000077, followed by the fixed levels of
    // zeros.
    const QString cartella = dir.path() + "/lav_000077/000000/00000/0000/000/";
    ASSERT_TRUE(QDir().mkpath(cartella));
    // An ASSERT inside a lambda leaves only the lambda, so after a failed open the test goes on to
    // the checks below.
    auto crea = [&](const QString &nome) {
        QFile f(cartella + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    crea("000077_000045_1_a.jpg");
    // The pause is longer than one second, so the order holds even where file times are kept in
    // whole seconds.
    QThread::msleep(1100); // the newer file must have a later modification time
    crea("000077_000045_1_b.jpg");
    // Photo 2 gets no file, so its field is expected empty although its flag is set.
    crea("000077_000045_3_a.jpg");
    const auto t = TracciatoDelimitato({"NEW_Piano_nuovo", "NEW_Zona_nuova", "NEW_foto1", "NEW_foto2", "NEW_foto3"});
    // The zone Z9 stands in columns 36 to 40. The floor is the 2 between the brackets after
    // NEWPIANO.
    const std::string extra = "extra=" + std::string(35, '.') + "Z9   " + std::string(20, '.') + "NEWPIANO[2]";
    const std::string lettura = "Progressivo=77|sequenza=45|zona=5|flag_foto_1=1|flag_foto_2=1|flag_foto_3=1|" + extra;
    // Of the two files for photo 1 the later, b, is chosen. The path written is not the one on
    // disk: it starts from the lower-case company name joined to the seat and uses backslashes.
    VerificaDelimitato(t, {"BOVINTA_ENERGIA", lettura.c_str(), "p;z;1;2;3",
                           "2;Z9;\\bovinta_PISA\\lav_000077\\000000\\00000\\0000\\000\\000077_000045_1_b.jpg;;"
                           "\\bovinta_PISA\\lav_000077\\000000\\00000\\0000\\000\\000077_000045_3_a.jpg;"});
    // Without photo flags the three names are emptied, even with the files still in the folder.
    // Zone 0 and no client data leave floor and zone alone.
    VerificaDelimitato(t, {"BOVINTA_ENERGIA", "Progressivo=77|sequenza=45|zona=0", "p;z;1;2;3", "p;z;;;;"});
}

} // namespace
