// Report grids of TESK, ACQUE_SORVANTI, VENDRUSA, TELBU, VOBY, ZEQ, JUZ, CENTRO_GOSTRA_SERVIZI,
// LOPU, FELSORBI, DORBANEX, SINISTRA_TRESK, UFE and ACQUE_GAMBRUZI: what one reading adds to which
// grid, and the once-per-file headers and zone summaries.

#include "export/GriglieProva.h"

namespace {

class Griglie2 : public zt::GriglieDbTest {
protected:
    void SetUp() override
    {
        GriglieDbTest::SetUp();
        // Only these two codes have a description; 99 in the cases below is an unknown one.
        zt::Segnalazioni("05=GUASTO CONTATORE|12=NON LETTO");
    }
    // Readings of work order 58 in their zones, with or without a date.
    void zone(const QList<std::pair<int, bool>> &letture)
    {
        QStringList valori;
        int seq = 0;
        // Sequence numbers restart at 1 with each call, and a reading without a date is stored
        // with NULL, which the summaries count apart. The list must not be empty, or the insert
        // would have no values.
        for (const auto &[zona, datata] : letture)
            valori << QString("(58, 58, %1, %2, %3)").arg(++seq).arg(zona).arg(datata ? "'01/02/2024'" : "NULL");
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, zona, data_lettura) values " +
                           valori.join(','));
    }
};

// One reading of a client and the rows of the grid it fills, header first.
struct Caso {
    const char *cliente;
    QString lettura;
    int griglia;
    QStringList righe;
    const char *dopo = ""; // the reading's values afterwards
};

TEST_F(Griglie2, UnaLetturaPerCliente)
{
    // The expected rows stop at the last filled cell: this header has 14 captions, while the TESK
    // grid is 50 columns wide.
    const QString tesk = "Codice Utente\tNome Utente\tMatricola Contatore\tCifre\tAccessibilità\tLettura "
                         "Precedente\tLettura Min\tLettura Max\tLettura Fatta\tData\tOra\tMotivazioni\tNote "
                         "Operatore\tIndirizzo fornitura";
    const QString juz = "Azienda della richiesta mitten\tCodice servizio da cui ha avut\tMatricola Contatore del "
                        "Punto\tLETTURA\tDATA\tSEQ\tCAUSALE";
    const QString lopu = "Utente\tindirizzo\tcivico\tEsponente\tComune\tCodiceUtente\tMatricolaContatore\tLettura\t"
                         "DataOralettura\tNOTE\tIdAnomalia\tAnomalia";
    const QString gambruzi = "CODICE SERVIZIO;LATITUDINE;LONGITUDINE;MATRICOLA;LOCALITA;INDIRIZZO;PROGRESSIVO;"
                             "POSIZIONE CERTA;DATA LETTURA;ORA LETTURA;LETTURA;TIPO POSIZIONE";
    // The time is given with a point and expected back with a colon, 10:05.
    const QString posizione = "codice_utente=9|matricola=M|Localita=L|indirizzo=V|civico=3|numero_satelliti=6|"
                              "data_lettura=01/02/2024|ora_lettura=10.05|";
    // The filler takes up 88 characters, so ABCD starts at the 89th, where the address supplement
    // is read: VIA X, ABCD.
    const QString extra89 = QString(88, 'x') + "ABCD";
    // Blank and empty differ from client to client: a blank note makes a row for UFE but none for
    // DORBANEX, and a blank new serial replaces M1 for JUZ, where a missing one does not. JUZ also
    // wants a capital S in periodicita; with s not even the header appears. For SINISTRA_TRESK
    // codes that are empty or 0 are skipped, while the unknown 99 is kept with no description.
    // Fixed-width fields are padded: for ZEQ the code 123 becomes 0000123 and the street order 45
    // becomes 000000045.
    const Caso casi[] = {
        {"TESK",
         "codice_utente=123|utente=ROSSI|matricola=M1|CIFRE=5|ACC=A|lettura_precedente_ente=100|LetMin=90|letMax=200|"
         "lettura=150|data_lettura=05/03/2024|ora_lettura=10:07|segn1=0|Nota=ok|indirizzo=VIA ROMA|civico=3",
         1,
         {tesk, "123\tROSSI\tM1\t5\tA\t100\t90\t200\t150\t05/03/2024\t10:07\t\tok\tVIA ROMA, 3"}},
        // No codes and no note still make a row.
        {"tesk", "codice_utente=7", 1, {tesk, "7" + QString(13, '\t') + ", "}},
        {"ACQUE_SORVANTI",
         "toponomastica=T1|matricola=M1|data_lettura=05/03/2024|ora_lettura=10:07:33|lettura=123",
         1,
         {"T1;M1;20240305;1007;123"}},
        // Blanks are no reading: the reading goes to grid 2, with an empty date.
        {"ACQUE_SORVANTI_2019",
         "toponomastica=T1|matricola=M1|data_lettura=|ora_lettura=|lettura=\\s\\s|segn1=05",
         2,
         {"T1;M1;;;;05"}},
        {"ZEQ",
         "codice_utente=123|segn1=05|Nota=vecchia",
         1,
         {"0000123GUASTO CONTATORE               "},
         "Nota=GUASTO CONTATORE"},
        // A code missing from the catalogue empties the note, and the grid gets nothing.
        {"ZEQ", "codice_utente=123|segn1=99|Nota=vecchia", 1, {}, "Nota="},
        {"ZEQ", "codice_utente=123|segn1=0|Nota=mia", 1, {"0000123mia                            "}, "Nota=mia"},
        {"ZEQ", "codice_utente=123|ordine_vie=45|civico=3|Civico_Nuovo=5A", 2, {"0000123000000045   3  5A  "}},
        {"JUZ",
         "codice_utente=55|matricola=M1|matricola_nuova=\\s|lettura=10|data_lettura=01/02/2024|segn1=0|periodicita=S",
         1,
         {juz, "08\t55\t \t10\t01/02/2024\t1"}},
        {"JUZ", "codice_utente=55|matricola=M1|lettura=10|segn1=12|periodicita=S", 1, {juz, "08\t55\tM1\t10\t\t1\t12"}},
        {"JUZ", "codice_utente=55|periodicita=s", 1, {}},
        {"CENTRO_GOSTRA_SERVIZI",
         "matricola=M1|indirizzo=VIA X|extra=" + extra89 + "|codice_utente=9|latitudine=45,1|longitudine=9,2",
         1,
         {"MATRICOLA\tINDIRIZZO\tCODICE UTENTE\tLATITUDINE\tLONGITUDINE", "M1\tVIA X, ABCD\t9\t45,1\t9,2"}},
        // A position stored with a decimal point is shown as the record holds it, with a comma.
        {"CENTRO_GOSTRA_SERVIZI",
         "matricola=M1|indirizzo=VIA X|codice_utente=9|latitudine=45.1|longitudine=-9.25",
         1,
         {"MATRICOLA\tINDIRIZZO\tCODICE UTENTE\tLATITUDINE\tLONGITUDINE", "M1\tVIA X, \t9\t45,1\t-9,25"}},
        {"ACQUE_GAMBRUZI_2020",
         posizione + "latitudine=45.1|longitudine=9.2|lettura=12",
         1,
         {gambruzi, "9;45.1;9.2;M;L;V 3;;6;01/02/2024;10:05;12;POSIZIONE CONTATORE"}},
        {"LOPU2014",
         "utente=U|indirizzo=V|civico=1|barrato=B|Comune=C|codice_utente=9|matricola=M|lettura=5|data_lettura=01/02/"
         "2024|ora_lettura=10:00|Nota=n|segn1=05",
         1,
         {lopu, "U\tV\t1\tB\tC\t9\tM\t5\t01/02/2024 10:00\tn\t05\tGUASTO CONTATORE"}},
        {"LOPU", "codice_utente=9", 1, {lopu, "\t\t\t\t\t9\t\t\t "}},
        {"DORBANEX", "pdr=77|Nota=\\s", 1, {}},
        {"DORBANEX",
         "pdr=77|matricola=M|utente=U|indirizzo=I|Comune=C|Nota=x",
         1,
         {"Pdr\tMatricola\tUtente\tIndirizzo\tComune\tNota", "77\tM\tU\tI\tC\tx"}},
        {"SINISTRA_TRESK", "pdr=77|segn2=05", 1, {"77> | Segn2: (05) GUASTO CONTATORE"}},
        {"SINISTRA_TRESK", "pdr=77|segn1=0|segn2=|segn3=0|Nota=", 1, {}},
        {"SINISTRA_TRESK",
         "pdr=77|segn1=05|segn3=99|Nota=\\sciao\\s|matricola_nuova=\\sM2|Autolettura=1",
         1,
         {"77> Segn1: (05) GUASTO CONTATORE | Segn3: (99)  | Nota: ciao  NEW MATR: M2 | AUTOLETTURA"}},
        {"SINISTRA_TRESK", "pdr=77|Autolettura=1", 1, {"77> | AUTOLETTURA"}},
        {"UFE", "pdr=77|Nota=", 1, {}},
        {"UFE", "pdr=77|data_lettura=01/02/2024|Nota=\\s", 1, {"01/02/2024 - 77 -  "}},
        {"ACQUE_GAMBRUZI",
         posizione + "latitudine=45,1|longitudine=|lettura=12",
         1,
         {gambruzi, "9;45.1;;M;L;V 3;;;01/02/2024;10:05;12;"}},
        // The no-position value reads as a number.
        {"ACQUE_GAMBRUZI_2019",
         posizione + "latitudine=-1,0|longitudine=-1,0|lettura=abc",
         1,
         {gambruzi, "9;-1.0;-1.0;M;L;V 3;;6;01/02/2024;10:05;abc;POSIZIONE CIVICO"}},
        {"ACQUE_GAMBRUZI_2020",
         posizione + "latitudine=45,1|longitudine=9,2|lettura=12",
         1,
         {gambruzi, "9;45.1;9.2;M;L;V 3;;6;01/02/2024;10:05;12;POSIZIONE CONTATORE"}},
        // A client without a branch leaves every grid alone.
        {"ENTE_SENZA_GRIGLIE", "codice_utente=1|Nota=x", 1, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.lettura.toStdString());
        // A fresh state makes each case the first reading of a file, so the header is expected
        // again.
        s = {};
        const esportazione::RecordLettura &l = riempi(QString::fromUtf8(c.cliente), c.lettura);
        // An empty list expects nothing at all in the grid, the header included.
        EXPECT_EQ(righe(c.griglia), c.righe);
        // A row that lands in another grid would pass the check above, so the other three must be
        // empty.
        for (int n = 1; n <= 4; ++n) {
            if (n != c.griglia) {
                EXPECT_EQ(s.g(n).Rows(), 0) << "griglia " << n;
            }
        }
        // A branch may write back into the reading: ZEQ replaces or empties Nota. Cases with an
        // empty dopo check nothing here.
        for (const auto &[nome, valore] : zt::Coppie(QString::fromUtf8(c.dopo)))
            EXPECT_EQ(l[nome], valore) << nome.toStdString();
    }
}

// The header comes once per file; a grid whose branch sets its width keeps it whatever the data.
TEST_F(Griglie2, IntestazioneUnaVoltaPerFile)
{
    riempi("TESK", "codice_utente=1");
    riempi("TESK", "codice_utente=2");
    EXPECT_EQ(s.g(1).Cols(), 50);
    // One header and two readings; a header repeated for the second reading would make four rows.
    ASSERT_EQ(s.g(1).Rows(), 3);
    EXPECT_EQ(s.g(1).TextMatrix(2, 0), "2");

    s = {};
    azienda = "XZ";
    riempi("DORBANEX", "pdr=1|Nota=");
    EXPECT_EQ(s.g(1).Rows(), 0); // the condition comes before the header
    riempi("DORBANEX", "pdr=2|Nota=a");
    riempi("DORBANEX", "pdr=3|Nota=b");
    // The width stays at 12 although only six captions and values are ever filled.
    EXPECT_EQ(s.g(1).Cols(), 12);
    EXPECT_EQ(righe(1),
              (QStringList{"Pdr\tMatricola\tUtente\tIndirizzo\tComune\tNota", "2\t\t\t\t\ta", "3\t\t\t\t\tb"}));
}

TEST_F(Griglie2, JuzFuoriInstallazioneNonToccaLaGriglia)
{
    // Either case of the name stops the branch before it sets the width, so not even the columns
    // change.
    for (const char *a : {"SOLVIRO_PA", "solviro_pa"}) {
        azienda = a;
        riempi("JUZ", "codice_utente=1|periodicita=S");
        EXPECT_EQ(s.g(1).Rows(), 0);
        EXPECT_EQ(s.g(1).Cols(), 0);
    }
}

TEST_F(Griglie2, VobyPreparaDueGriglieDiUnaColonna)
{
    // Set to another width first, so that the 1 below can only come from the branch.
    s.g(1).SetCols(5);
    riempi("VOBY", "segn1=00|lettura=5");
    EXPECT_EQ(s.g(1).Cols(), 1);
    EXPECT_EQ(s.g(2).Cols(), 1);
    EXPECT_EQ(s.g(1).Rows() + s.g(2).Rows(), 0);
}

TEST_F(Griglie2, FelsorbiTipoLettura)
{
    // A flag or a special code comes before the plain choice between L, reading present, and N,
    // reading missing. Flag A gives X even with a reading, and segn3=12 gives U, but adding
    // segn1=28 turns it back into L. Flag G gives G without a reading, while with a reading and
    // segn2=16 the result is L. An unknown flag such as Z falls through to the code, and 05
    // without a reading gives R.
    const struct {
        const char *lettura, *tipo;
    } casi[] = {
        {"lettura=7", "L"},
        {"lettura=", "N"},
        {"lettura=5|flag=A", "X"},
        {"lettura=|flag=B", "B"},
        {"lettura=|segn2=0P", "P"},
        {"lettura=5|segn3=12", "U"},
        {"lettura=5|segn3=12|segn1=28", "L"},
        {"lettura=5|segn2=16|flag=G", "L"},
        {"lettura=|flag=G|segn1=05", "G"},
        {"lettura=|flag=Z|segn1=05", "R"},
        {"lettura=\\s|segn1=\\s0\\s", "N"}, // a blank "0" is no code
    };
    // Lower case is accepted as well; the next test uses the longer XZ_PROD.
    azienda = "xz";
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        s = {};
        riempi("FELSORBI", QString::fromUtf8(c.lettura));
        ASSERT_EQ(s.g(1).Rows(), 2);
        EXPECT_EQ(s.g(1).TextMatrix(1, 0), c.tipo);
    }
}

TEST_F(Griglie2, FelsorbiCellaPerCellaSoloSulleSueInstallazioni)
{
    // Neither a name that merely starts with XZ nor a foreign one is enough: no header and no row
    // are added.
    for (const char *a : {"XZ_test", "ALTRA"}) {
        azienda = a;
        riempi("FELSORBI", "lettura=5");
        EXPECT_EQ(s.g(1).Rows(), 0) << a;
    }
    azienda = "XZ_PROD";
    // The TAB inside Comune tells the two ways of adding a row apart: a row text split at TABs
    // would push B into the date column. Numbers are padded, 1234 to nine digits and 56 to seven.
    riempi("FELSORBI", "codice_utente=1234|pdr=56|Comune=A\tB|data_lettura=01/02/2024|ora_lettura=10:00|lettura=5|"
                       "segn1=05|segn2=|segn3=|latitudine=45,1|longitudine=9,2");
    EXPECT_EQ(s.g(1).Cols(), 12);
    EXPECT_EQ(righe(1),
              (QStringList{"tipolettura\tcodiceutente\tcodicePuntoFornitura\tcomune\tDataLettura\toralettura\tlettura\t"
                           "CodiceRilevamentoSpeciale\tCodiceRilevamentoSpeciale2\tCodiceRilevamentoSpeciale3\t"
                           "Latitudine\tLongitudine",
                           "L\t000001234\t0000056\tA\tB\t01/02/2024\t10:00\t5\t05\t\t\t45,1\t9,2"}));
    EXPECT_EQ(s.g(1).TextMatrix(1, 3), "A\tB"); // one cell, not split at its TAB
    // The codes are marked as text, so that the leading zeros of 000001234 or 05 survive in a
    // sheet.
    for (int k : {1, 2, 7, 8, 9})
        EXPECT_TRUE(s.g(1).ColonnaTesto(k)) << k;
    EXPECT_FALSE(s.g(1).ColonnaTesto(0));
}

// The zone summary is made at the file's first reading, even one without a note or a new serial.
TEST_F(Griglie2, VendrusaNoteMatricoleEZone)
{
    // Zone 1 has one dated and one undated reading, zone 3 a single dated one; zone 2 has none and
    // gets no row.
    zone({{1, true}, {1, false}, {3, true}});
    // After 72 characters of filler come 13 letters. The row for the new serial takes the 11 from
    // position 73, A to K, and leaves L and M out.
    const QString extra = QString(72, 'x') + "ABCDEFGHIJKLM";
    riempi("VENDRUSA", "progressivo=58|codice_utente=1|Nota=\\s");
    const QString zeri(15, '0');
    // Each row holds the zone in four digits, its dated readings in four and its undated ones in
    // five, then zeros: 0001 0001 00001 for zone 1, 0003 0001 00000 for zone 3.
    EXPECT_EQ(righe(3), (QStringList{"0001"
                                     "0001"
                                     "00001" +
                                         zeri,
                                     "0003"
                                     "0001"
                                     "00000" +
                                         zeri}));
    EXPECT_EQ(s.g(1).Rows() + s.g(2).Rows(), 0);

    // A further zone after the first reading: if the summary were made again, it would show up as
    // a third row.
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, zona) values (58, 58, 9, 7)");
    riempi("VENDRUSA", "progressivo=58|codice_utente=123456789|progmis=3|Nota=\\snota|matricola_nuova=NM1|extra=" +
                           extra + "|zona=12|libro=7");
    EXPECT_EQ(s.g(3).Rows(), 2); // made once per file
    // The key is the last eight digits of the user code followed by progmis in two: 123456789 and
    // 3 give 23456789 and 03. The note keeps its leading blank.
    EXPECT_EQ(righe(1), QStringList{"2345678903 nota"});
    EXPECT_EQ(righe(2), QStringList{"2345678903ABCDEFGHIJK00120007NM1            "});
}

TEST_F(Griglie2, TelbuRiepilogoDelleZone)
{
    zone({{1, true}, {1, false}, {2, false}, {5, true}});
    riempi("TELBU", "progressivo=58|terminale=7");
    // The longer key reaches the same branch, and the second reading adds nothing: the row still
    // ends with 07, the terminal of the first.
    riempi("TELBU_MURZEL", "progressivo=58|terminale=8");
    // Each zone takes twelve digits: number, readings and dated readings, so 0001 0002 0001 for
    // zone 1. Three zones fill 36 digits and 84 zeros complete the ten places, 120 in all. The
    // totals 4 and 2 follow in five digits each, then 25 blanks and the terminal in two digits:
    // 120 + 10 + 25 + 2 = 157.
    const QString atteso = "000100020001"
                           "000200010000"
                           "000500010001" +
                           QString(84, '0') +
                           "00004"
                           "00002" +
                           QString(25, ' ') + "07";
    EXPECT_EQ(righe(1), QStringList{atteso});
    EXPECT_EQ(atteso.size(), 157);
}

// Eleven zones: the first ten fit, the totals count all of them; no dates give zero counts.
TEST_F(Griglie2, TelbuUndiciZoneSenzaDate)
{
    QList<std::pair<int, bool>> letture;
    for (int z = 1; z <= 11; ++z)
        letture.append({z, false});
    zone(letture);
    // Only the last two digits of the terminal fit, so 123 ends the row as 23.
    riempi("TELBU", "progressivo=58|terminale=123");
    QString zone10;
    for (int z = 1; z <= 10; ++z)
        zone10 += QString("%1").arg(z, 4, 10, QChar('0')) + "00010000";
    EXPECT_EQ(riga(1, 0), zone10 +
                              "00011"
                              "00000" +
                              QString(25, ' ') + "23");
}

// Counts are 16-bit: a zone of more readings makes no summary, and the next reading tries again.
TEST_F(Griglie2, TelbuOltre32767LettureNessunRiepilogo)
{
    // MariaDB's sequence table supplies the numbers 1 to 32768, one more than a signed 16-bit
    // count can hold.
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, zona) select 58, 58, seq, 1 from "
                   "seq_1_to_32768");
    riempi("TELBU", "progressivo=58|terminale=7");
    EXPECT_EQ(s.g(1).Rows(), 0);
    // One reading fewer brings the zone to 32767, the largest count that fits. The state is kept,
    // so the summary now made shows that the failed attempt did not count as done.
    exec(siteDb(), "delete from letture where sequenza = 32768");
    riempi("TELBU", "progressivo=58|terminale=7");
    // The totals start at 120, after ten zones of twelve digits: all readings, then the dated
    // ones, here none.
    EXPECT_EQ(riga(1, 0).mid(120, 10), "32767"
                                       "00000");
}

} // namespace
