// Report grids of SCARVELO_RETI(_SWITCH), FULBASENEDA and SOMBREL(_WUQ): the lines and rows of one
// reading, and the record changes the SCARVELO branch leaves for the output record.

#include "export/GriglieProva.h"

namespace {

class Griglie3 : public zt::GriglieDbTest {
protected:
    // Field i of the reading's SCARVELO line.
    QString campoScarvelo(int i) const { return riga(1).split(';').value(i); }
};

TEST_F(Griglie3, ScarveloIntestazioneERigaIntera)
{
    rigaBlocco = 12;
    const esportazione::RecordLettura &l = riempi(
        "SCARVELO_RETI",
        "extra=\\s\\sORD1\\s|fornitura=G|codice_utente=9|matricola=M1|lettura_precedente_ente=100|data_lettura=05/03/"
        "2024|ora_lettura=10:07|lettura=150|consumo=50|segn1=0|segn2=X|Nota=nota, \"bella\"|UBICAZIONE=U|"
        "ubicazione_nuova=U2|utente=RO\"SSI|Comune=C|Localita=L|indirizzo=V|civico=3|ACC=A|acc_nuova=N|terminale=7|"
        "flag=L|flag_foto_2=1");
    EXPECT_EQ(righe(1), (QStringList{"n;unita_di_lettura;codice_impianto;numero_serie_misuratore;numero_ordine_lettura;"
                                     "id_impianto;tipo_servizio;ultima_lettura_certa;lettura_data;lettura_ora;lettura_"
                                     "valore;differenza;lettura_cod_note;lettura_cod_note;lettura_note_libere;lettura_"
                                     "aggiunta_ubicazione;lettura_aggiunta_ubicazione_modificata;nome;citta;frazione;"
                                     "via;numero_civico;old_accessibilita;accessibilita;codice_letturista;nome_foto",
                                     "12;;9;M1;ORD1;;G1;100;05/03/2024;10:07;150;50;;X;NOTA  BELLA;U;U2;ROSSI;C;L;V;3;"
                                     "1;2;7;9_2403051007_7_ORD1_X_01.jpg"}));
    EXPECT_EQ(s.g(1).Cols(), 26);
    EXPECT_EQ(l["Nota"], "NOTA, \"BELLA\""); // upper-cased and trimmed, not cleaned
    EXPECT_EQ(l["segn1"], "");
}

// The codes, note and consumption rewritten in the record, and the line's fields that show them.
TEST_F(Griglie3, ScarveloCodiciNoteEConsumo)
{
    const struct {
        const char *lettura;
        const char *cod1, *cod2, *nota, *dopo;
    } casi[] = {
        {"flag=L|segn1=7|segn2=Z|Nota=ok|lettura=5", "A", "Z", "OK  CLIENTE RICHIEDE CARTOLINA",
         "Nota=OK - CLIENTE RICHIEDE CARTOLINA"},
        {"segn1=Z|segn2=Z|Nota=|lettura=5", "A", "Z", "CLIENTE RICHIEDE CARTOLINA  CLIENTE RICHIEDE CARTOLINA",
         "segn1=A|segn2=Z"},
        {"flag=I|segn1=2|segn2=5|lettura=5", "2", "I", "", "segn1=2|segn2=I"},
        {"flag=I|segn1=5|segn2=6|lettura=5", "1", "I", "", ""},
        {"flag=I|segn1=1|segn2=2|lettura=5", "1", "I", "", ""},
        {"flag=A|segn1=5|segn2=2|lettura=5", "2", "2", "", ""},
        {"flag=I|segn1=5|segn2=B|lettura=5", "5", "B", "", ""},
        // The forced-reading codes come first: no card request.
        {"flag=I|segn1=Z|lettura=5|Nota=", "1", "I", "", "Nota="},
        {"segn1=M|marca_nuova=12|Nota=x|lettura=1", "M", "", "NEWMAT12 X", "Nota=NEWMAT=[12] X"},
        {"segn1=0|segn2=0|lettura=5|consumo=3", "", "", "", "segn1=|segn2=|consumo=3"},
        {"lettura=|consumo=12|Lettura_Eseguita=N", "", "", "", "consumo="},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        s = {};
        const esportazione::RecordLettura &l = riempi("SCARVELO_RETI", QString::fromUtf8(c.lettura));
        EXPECT_EQ(campoScarvelo(12), c.cod1);
        EXPECT_EQ(campoScarvelo(13), c.cod2);
        EXPECT_EQ(campoScarvelo(14), c.nota);
        EXPECT_EQ(campoScarvelo(11), l["consumo"]);
        for (const auto &[nome, valore] : zt::Coppie(QString::fromUtf8(c.dopo)))
            EXPECT_EQ(l[nome], valore) << nome.toStdString();
    }
}

TEST_F(Griglie3, ScarveloServizioAccessiFotoEOrdine)
{
    const QString data = "codice_utente=9|data_lettura=05/03/2024|ora_lettura=10:07:30|terminale=7|extra=ORD1|";
    const struct {
        const char *cliente;
        QString lettura;
        QList<std::pair<int, QString>> campi;
    } casi[] = {
        {"SCARVELO_RETI", "fornitura=G|ACC=P|acc_nuova=X", {{6, "G1"}, {22, "3"}, {23, ""}}},
        {"SCARVELO_RETI", "fornitura=A|ACC=A", {{6, "H1"}, {22, ""}}},
        {"SCARVELO_RETI", "fornitura=T|ACC=A", {{6, "C1"}, {22, ""}}},
        {"SCARVELO_RETI", "fornitura=E", {{6, ""}}},
        {"SCARVELO_RETI", "fornitura=A|ACC=X|NOTE=[NON AMBIENTE CONFINATO]", {{22, "N"}}},
        {"SCARVELO_RETI",
         "fornitura=A|ACC=X|acc_nuova=|NOTE=[AMBIENTE CONFINATO] [NON AMBIENTE CONFINATO]",
         {{22, "N"}, {23, "N"}}},
        {"SCARVELO_RETI", "fornitura=A|ACC=Q|NOTE=a [AMBIENTE CONFINATO]", {{22, "C"}}},
        {"SCARVELO_RETI",
         data + "lettura=5|flag_foto_1=1|flag_foto_3=1",
         {{25, "9_240305100730_7_ORD1_01.jpg|9_240305100730_7_ORD1_02.jpg"}}},
        {"SCARVELO_RETI",
         data + "lettura=|Lettura_Eseguita=N|segn1=N|flag_foto_2=1",
         {{25, "9_240305100730_7_ORD1_AN_01.jpg"}}},
        {"SCARVELO_RETI", data + "lettura=|Lettura_Eseguita=N|segn2=X", {{25, ""}}},
        {"SCARVELO_RETI_SWITCH",
         "extra=" + QString(16, 'x') + "\\sORDINE" + QString(13, ' ') + "UNITA",
         {{1, "UNITA"}, {4, "ORDINE"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura.toStdString());
        s = {};
        riempi(QString::fromUtf8(c.cliente), c.lettura);
        for (const auto &[i, atteso] : c.campi)
            EXPECT_EQ(campoScarvelo(i), atteso) << "campo " << i;
    }
}

TEST_F(Griglie3, FulbasenedaNotaAnnoCodiceELuogo)
{
    Fuzioni::TabellaLocazioni = {};
    Fuzioni::TabellaLocazioni[1].id = 12;
    Fuzioni::TabellaLocazioni[1].codice = "CA";
    Fuzioni::TabellaLocazioni[0].codice = "1";
    riempi("FULBASENEDA", "Localita=L|codice_utente=9|utente=U|indirizzo=V|civico=3|barrato=B|UBICAZIONE=UB|NOTE=NE|"
                          "CIFRE=5|matricola=M|terminale=7|data_lettura=d|ora_lettura=o|LetMin=1|letMax=2|lettura_"
                          "precedente_ente=3|lettura=4|consumo=1|segn1=0|Nota=ok|matricola_nuova=\\sM1\\s|Civico_"
                          "Nuovo=5|cifre_nuove=6|anno_nuovo=0|locazione_nuova=12|ACC=A|latitudine=45,1|longitudine="
                          "9,2|Lettura_Corretta=LC|Lettura_Correttore=LK");
    riempi("FULBASENEDA", "codice_utente=8|segn1=05|anno_nuovo=2019|locazione_nuova=99|Nota=solo");
    const QStringList r = righe(1);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(s.g(1).Cols(), 37);
    EXPECT_EQ(r[0].split('\t').size(), 37);
    EXPECT_TRUE(r[0].startsWith("Comune\tZona\tGiro\tCodUtente\tRag.Soc."));
    EXPECT_TRUE(r[0].endsWith("Lettura Corretta\tLettura non corretta"));
    EXPECT_EQ(r[1], "L\t\t\t9\tU\tV\t3\tB\tUB\tNE\t5\tM\t\t7\td\to\t1\t2\t3\t4\t1\t\t\t\t\tok - NUOVA MATR. M1 - NUOVO "
                    "CIVICO 5 - NUOVE CIFRE 6\t\t M1 \tCA\tA\t45,1\t9,2\t\t\t\tLC\tLK");
    EXPECT_EQ(r[2], "\t\t\t8" + QString(19, '\t') + "05\t\t\tsolo\t2019");
}

class Sombrel : public Griglie3 {
protected:
    void SetUp() override
    {
        Griglie3::SetUp();
        azienda = "SOMBREL_SPA";
        main_prg::Sede_Nome = "SEDE UNO";
        fileScelto = "F2.TXT";
        Fuzioni::TabellaLocazioni = {};
    }
    // The client's record: its order id in characters 1 to 14, its position from character 173.
    static QString extra(const QString &ordine = "00000000012345", const QString &posizione = "45.1;9.2")
    {
        return ordine.leftJustified(172, ' ') + posizione;
    }
    QString base(const QString &pdr = "123", const QString &ordine = "00000000012345")
    {
        return "extra=" + extra(ordine) + "|pdr=" + pdr +
               "|codice_utente=9|data_lettura=05/03/2024|ora_lettura=10:07|Lettura_Eseguita=E|lettura=50|"
               "terminale=7|ubicazione_nuova=UB|note_nuove=NN|latitudine=45,2|longitudine=9,3|locazione=2|"
               "locazione_nuova=2|acc_nuova=A|ACC=A|UBICAZIONE=U|NOTE=N|Lavorazione_id=58|sequenza=4|";
    }
};

TEST_F(Sombrel, FotoAvvisoCartaceoEdEsito)
{
    riempi("SOMBREL", base() + "flag_foto_1=1|modalita_preavviso=4|segn1=12|segn2=15");
    const QString foto =
        "00000000012345\t123       \t%1\tUB\tNN\t123       S2024030510070071\t1\t7\t20240305\t100700\tS\t"
        "45,2;9,3\tA";
    EXPECT_EQ(righe(1),
              (QStringList{"Ordine lettura Sap\tNumero impianto\tCodice rilevamento\tNuova posizione "
                           "contatore\tNuove note ubicazione\tNome foto\tNumero foto\tCodice letturista\tdata\t"
                           "ora\tFlag lettura\tCoordinate Nuove\tAccessibilita nuova",
                           foto.arg("12"), foto.arg("15")}));
    EXPECT_EQ(righe(2).size(), 1); // the header alone
    EXPECT_EQ(righe(3), (QStringList{"Id OdLettura\tImpianto\tData lettura\tOra lettura\tBuon fine\tEsito "
                                     "tentativo\tAccessibilità\tLocale\tNote\tCoordinate",
                                     "12345\t123\t05/03/2024\t10:07\tS\t12\tA\tU\tN\t45,2\t9,3"}));
    EXPECT_EQ((std::array{s.g(1).Cols(), s.g(2).Cols(), s.g(3).Cols()}), (std::array{13, 23, 11}));
}

TEST_F(Sombrel, CasiDellaLettura)
{
    const struct {
        QString lettura;
        QStringList codici; // "Codice rilevamento" of the grid 1 rows
        QString esito;      // "Esito tentativo"
    } casi[] = {
        {base() + "modalita_preavviso=1|segn1=12", {}, "12"},
        {base() + "modalita_preavviso=4|segn1=0|flag_foto_2=1", {"", "0"}, "0"},
        {base() + "modalita_preavviso=4|segn1=FV|segn2=31", {"31"}, "31"},
        {base() + "modalita_preavviso=4|segn1=|segn2=31|flag_foto_3=1", {"", "31"}, ""},
        {base() + "modalita_preavviso=4|segn1=FV|segn2=FV|flag_foto_1=1", {""}, ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura.toStdString());
        s = {};
        riempi("SOMBREL_WUQ", c.lettura);
        QStringList codici;
        for (int r = 1; r < s.g(1).Rows(); ++r)
            codici << s.g(1).TextMatrix(r, 2);
        EXPECT_EQ(codici, c.codici);
        EXPECT_EQ(s.g(3).TextMatrix(1, 5), c.esito);
    }
    // The photo number of the further rows is the count of photos found.
    s = {};
    riempi("SOMBREL", base() + "modalita_preavviso=4|segn1=0|flag_foto_2=1|flag_foto_3=1");
    EXPECT_EQ(s.g(1).Rows(), 4);
    EXPECT_EQ(s.g(1).TextMatrix(3, 6), "2");
    EXPECT_EQ(s.g(1).TextMatrix(3, 2), "0");
}

TEST_F(Sombrel, ClientiDaAvvisareEConsumo)
{
    riempi("SOMBREL",
           base() + "segn1=05|segn2=20|lettura=150|matricola=M|lettura_precedente_ente=100,5|utente=U|indirizzo=V|"
                    "civico=3|barrato=B|Localita=L|Comune=C|data_lettura_precedente_ente=01/01/2024|"
                    "modalita_preavviso=2|contatto_preavviso=a@b.it|base_di_computo=G1");
    riempi("SOMBREL", base("124") + "segn1=24|lettura=\\s|lettura_precedente_ente=100");
    riempi("SOMBREL", base("125") + "segn1=2|segn2=240");
    const QStringList r = righe(2);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[1], "SOMBREL_SPA\tSEDE UNO\tF2.TXT\t58\t4\t123\t9\tM\tU\tV\t3\tB\tL\tC\t20\t150\t05/03/2024\t100,5\t"
                    "01/01/2024\t2\ta@b.it\t49,5\tG1");
    EXPECT_EQ(r[2].split('\t').value(14), "24");
    EXPECT_EQ(r[2].split('\t').value(21), "0");
}

TEST_F(Sombrel, CoordinateLetturistaEAccesso)
{
    const struct {
        QString azienda, lettura;
        QString nome, coordinate, accesso;
    } casi[] = {
        {"SOMBREL_SPA", base() + "flag_foto_1=1|latitudine=-1,0|longitudine=-1,0", "123       S2024030510070071", "",
         "A"},
        // The position the client delivered is no new position.
        {"linea_bulmo", base() + "flag_foto_1=1|latitudine=45,1|longitudine=9,2",
         "123       S20240305100700076"
         "1",
         "", "A"},
        {"linea_bulmo", base() + "flag_foto_1=1|latitudine=45.1|longitudine=9.2",
         "123       S20240305100700076"
         "1",
         "", "A"},
        {"SOMBREL_SPA", base() + "flag_foto_1=1|latitudine=45.3|longitudine=9.2", "123       S2024030510070071",
         "45,3;9,2", "A"},
        {"BASE", base() + "flag_foto_1=1|Lettura_Eseguita=",
         "123        20240305100700075"
         "1",
         "45,2;9,3", "A"},
        {"ALTRA", base() + "flag_foto_1=1|Lettura_Eseguita=N|locazione_nuova=0|acc_nuova=P",
         "123       N20240305100700"
         "1",
         "45,2;9,3", "P"},
        // A place found on site other than the delivered one, in the client's coding (none here:
        // the id itself).
        {"ALTRA", base() + "flag_foto_1=1|locazione_nuova=7",
         "123       S20240305100700"
         "1",
         "45,2;9,3", "7"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura.toStdString());
        s = {};
        azienda = c.azienda;
        riempi("SOMBREL", c.lettura);
        ASSERT_EQ(s.g(1).Rows(), 2);
        EXPECT_EQ(s.g(1).TextMatrix(1, 5), c.nome);
        EXPECT_EQ(s.g(1).TextMatrix(1, 11), c.coordinate);
        EXPECT_EQ(s.g(1).TextMatrix(1, 12), c.accesso);
    }
}

// An order id that is no 32-bit number ends the branch after the grid 2 row.
TEST_F(Sombrel, OrdineNonNumericoFermaIlRamo)
{
    for (const char *ordine : {"ABC", "99999999999999"}) {
        SCOPED_TRACE(ordine);
        s = {};
        riempi("SOMBREL", base("123", ordine) + "segn1=24|flag_foto_1=1");
        EXPECT_EQ(s.g(2).Rows(), 2);
        EXPECT_EQ(s.g(3).Rows(), 1);
        EXPECT_EQ(s.g(1).Rows(), 1);
    }
}

} // namespace
