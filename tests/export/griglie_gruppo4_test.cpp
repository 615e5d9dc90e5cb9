// Report grids of TUZMA_RETI(_2023), JOV, BOLVIN and ACQUE_DUSMAROBA: the reader and place read from
// the databases, the terminal's latest answer, and grid 4 kept from one file to the next.

#include "export/GriglieProva.h"
#include "startup/Caricamenti.h"

namespace {

class Griglie4 : public zt::GriglieDbTest {
protected:
    void SetUp() override
    {
        GriglieDbTest::SetUp();
        exec(mainDb(), "delete from letturista");
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome) values (7, ' BIANCHI ')");
        exec(siteDb(), "insert into locazioni (id, codice) values (4, 'CANT')");
        Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    }
    // The terminal's answers of a reading, in the order they were written.
    void attivita(int idLettura, const QStringList &descrizioni)
    {
        for (const QString &d : descrizioni)
            exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, "
                                   "act_description) values (%1, 'T', 'misure', '', %2)")
                               .arg(idLettura)
                               .arg(MySql::Letterale(d)));
    }
};

TEST_F(Griglie4, TuzmaLetturistaLuogoEAccessi)
{
    riempi("TUZMA_RETI", "id=11|Comune=C|codice_utente=9|utente=U|indirizzo=V|civico=3|locazione_nuova=4|ACC=A|"
                         "acc_nuova=N|NOTE=ne|CIFRE=5|matricola=M|terminale=7|data_lettura=d|ora_lettura=o|LetMin=1|"
                         "letMax=2|lettura_precedente_ente=3|data_lettura_precedente_ente=dp|lettura=4|consumo=1|"
                         "segn1=05|Nota=n|latitudine=45,1|longitudine=9,2");
    riempi("TUZMA_RETI_2023", "id=12|terminale=99|locazione_nuova=0|ACC=X|acc_nuova=P");
    const QStringList r = righe(1);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(s.g(1).Cols(), 38);
    EXPECT_EQ(r[0], "Id_lettura\tComune\tTipologia\tZona\tGiro\tCodUtente\tRag.Soc.\tIndirizzo\tCiv\tCiv.Est\t"
                    "Ubicazione\tAcc.Ente\tNoteEnte\tCifre\tMatricola\tServizio\tCodLetturista\tDataLettura\t"
                    "OraLettura\tRangeMin\tRangeMax\tLett.Prec.\tData Lett.Prec\tLettura\tConsumo\tConsumoPrec.\t"
                    "Giust\tCodGiustPrec\tMessaggio\tNote-Letturista\tFoto\tRipasso\tAccessibilita\t"
                    "Accessibilita Prec.\tLatitudine\tLongitudine\tAltitudine");
    EXPECT_EQ(r[1],
              "11\tC\tNORMALI H20\t\t\t9\tU\tV\t3\t\tCANT\t1A\tne\t5\tM\t\t7 - BIANCHI\td\to\t1\t2\t3\tdp\t4\t1\t\t"
              "05\t\t\tn\t\t0\t2N \t\t45,1\t9,2");
    // No reader of that number, no place: empty cells; an unknown access code too.
    const QStringList seconda = r[2].split('\t');
    EXPECT_EQ(seconda.value(10), "");
    EXPECT_EQ(seconda.value(11), "");
    EXPECT_EQ(seconda.value(16), "");
    EXPECT_EQ(seconda.value(32), "3P ");
    EXPECT_TRUE(s.g(1).ColonnaTesto(10));
    EXPECT_TRUE(s.g(1).ColonnaTesto(32));
}

TEST_F(Griglie4, TuzmaSostituzioniSenzaLista)
{
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "Y";
    riempi("TUZMA_RETI", "id=11|terminale=7");
    EXPECT_EQ(s.g(1).Rows(), 0);
    EXPECT_EQ(s.g(1).Cols(), 0);
}

class JovBolvin : public Griglie4 {
protected:
    void SetUp() override
    {
        Griglie4::SetUp();
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[0].codice = "1";
        caricamenti::TabellaCataloghi[1] = {5, "C5", "SENSUS", 9, "fabbricante"};
        ++caricamenti::GenerazioneCataloghi;
        attivita(21, {"vecchia-1", "DN20-110"});
        attivita(22, {"A-B-C"});
        attivita(23, {"senza trattino"});
    }
    static QString lettura(int id, const QString &altro = {})
    {
        return "id=" + QString::number(id) +
               "|appalto_id=3|pdr=123|utente=U|indirizzo=V|civico=3|barrato=B|matricola=M123456789012|CIFRE=5|"
               "zona=4|libro=2|ora_lettura=10:00|data_lettura=01/02/2024|lettura=55|segn1=0|segn2=\\s07\\s|"
               "NOTE=\\sne\\s|note_nuove=\\snn\\s|Nota=\\sn\\s|acc_nuova=|ACC=A|fabbricante=5|indirizzo_nuovo=V|"
               "Civico_Nuovo=|matricola_nuova=|cifre_nuove=|latitudine=45,1|longitudine=9,2|" +
               altro;
    }
};

TEST_F(JovBolvin, QuattroGriglieDiJov)
{
    riempi("JOV", lettura(21));
    EXPECT_EQ(righe(1), (QStringList{"MATRICOLA\tINDIRIZZO\tCODICE SERVIZIO\tLATITUDINE\tLONGITUDINE",
                                     "3456789012\tV, 3 B\t0000000123\t45,1\t9,2"}));
    EXPECT_TRUE(s.g(1).ColonnaTesto(0));
    // Nothing changed on site: the change lists hold their headers alone.
    EXPECT_EQ(righe(2), QStringList{"CODICE SERVIZIO\tRAGIONE SOCIALE\tVECCHIO INDIRIZZO\tVECCHIO CIVICO\tNUOVO "
                                    "INDIRIZZO\tNUOVO CIVICO"});
    EXPECT_EQ(righe(3), QStringList{"CODICE SERVIZIO\tRAGIONE SOCIALE\tVECCHIA MATRICOLA\tVECCHIO N° CIFRE\tNUOVA "
                                    "MATRICOLA\tNUOVO N° CIFRE"});
    EXPECT_EQ(s.g(4).Cols(), 19);
    EXPECT_EQ(righe(4), (QStringList{"CODICE SERVIZIO\tRAGIONE SOCIALE\tVIA UBICAZIONE FORNITURA\tCIVICO UBICAZIONE "
                                     "FORNITURA\tZONA\tLIBRO\tMATRICOLA\tORA LETTURA\tDATA LETTURA\tLETTURA\t"
                                     "SEGNALAZIONE 1\tSEGNALAZIONE 2\tNOTE CONTATORE\tNOTA LETTURISTA\tCALIBRO\t"
                                     "LUNGHEZZA\tCONTATORE ACCESSIBILE\tPOSIZIONE CONTATORE\tMARCA CONTATORE",
                                     "0000000123\tU\tV\t3\t4\t2\tM123456789012\t10:00\t01/02/2024\t55\t\t07\tnn\tn\t"
                                     "DN20\t110\tSI\tESTERNO\tSENSUS"}));
}

TEST_F(JovBolvin, CelleDellaLettura)
{
    const struct {
        const char *cliente;
        QString lettura;
        int griglia, colonna;
        QString atteso;
    } casi[] = {
        {"JOV", lettura(22), 4, 14, "A"},
        {"JOV", lettura(22), 4, 15, "B-C"},
        {"JOV", lettura(23), 4, 14, ""},
        {"JOV", lettura(23), 4, 15, ""},
        {"JOV", lettura(21, "note_nuove=ne"), 4, 12, "ne"},
        {"JOV", lettura(21, "note_nuove=\\s"), 4, 12, "ne"},
        {"JOV", lettura(21, "acc_nuova=P"), 4, 16, "NO"},
        {"JOV", lettura(21, "acc_nuova=P"), 4, 17, "INTERNO"},
        {"JOV", lettura(21, "acc_nuova=A|ACC=N"), 4, 16, "SI"},
        {"JOV", lettura(21, "fabbricante=0"), 4, 18, ""},
        {"JOV", lettura(21, "fabbricante=77"), 4, 18, "0"},
        {"JOV", lettura(21, "segn1=\\s12|segn2=0"), 4, 10, "12"},
        {"JOV", lettura(21, "segn1=\\s12|segn2=0"), 4, 11, ""},
        {"JOV", lettura(21, "matricola="), 1, 0, "0000000000"},
        {"JOV", lettura(21, "pdr=0"), 1, 2, "0000000000"},
        {"BOLVIN", lettura(21, "Civico_Nuovo=5"), 2, 5, "5"},
        {"BOLVIN", lettura(21, "indirizzo_nuovo=VIA NUOVA"), 2, 4, "VIA NUOVA"},
        {"BOLVIN", lettura(21, "matricola_nuova=M2"), 3, 4, "M2"},
        {"BOLVIN", lettura(21, "cifre_nuove=6"), 3, 5, "6"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.lettura.toStdString());
        s = {};
        riempi(QString::fromUtf8(c.cliente), c.lettura);
        ASSERT_EQ(s.g(c.griglia).Rows(), 2);
        EXPECT_EQ(s.g(c.griglia).TextMatrix(1, c.colonna), c.atteso);
    }
}

TEST_F(JovBolvin, BolvinSedicColonneECambiUgualiAlVecchio)
{
    riempi("BOLVIN", lettura(21, "Civico_Nuovo=3|matricola_nuova=M123456789012|cifre_nuove=5"));
    EXPECT_EQ(s.g(2).Rows(), 1);
    EXPECT_EQ(s.g(3).Rows(), 1);
    EXPECT_EQ(s.g(4).Cols(), 16);
    EXPECT_EQ(righe(4).value(0).split('\t').size(), 16);
    EXPECT_EQ(riga(4), "0000000123\tU\tV\t3\t4\t2\tM123456789012\t10:00\t01/02/2024\t55\t\t07\tnn\tn\tDN20\t110");
}

// Without an answer of the terminal the reading keeps its other rows but gets no general row.
TEST_F(JovBolvin, SenzaAttivitaNessunaRigaGenerale)
{
    riempi("JOV", lettura(24, "Civico_Nuovo=9"));
    EXPECT_EQ(s.g(1).Rows(), 2);
    EXPECT_EQ(s.g(2).Rows(), 2);
    EXPECT_EQ(s.g(4).Rows(), 1);
}

// Grid 4 is emptied by nobody during an export: a second file adds below the first one's header.
TEST_F(JovBolvin, Griglia4TraUnFileEIlSuccessivo)
{
    riempi("JOV", lettura(21));
    s.g(1).SetRows(0);
    s.g(1).SetCols(0);
    s.Azzero_Griglie_segnalazioni();
    riempi("JOV", lettura(22));
    EXPECT_EQ(s.g(4).Rows(), 3);
    EXPECT_EQ(s.g(4).TextMatrix(2, 14), "A");
    EXPECT_EQ(s.g(1).Rows(), 2); // the new file's own header and row
}

TEST_F(Griglie4, DusmarobaRigaDiCampiSeparati)
{
    const QString extra = QString(85, 'x') + "  CODICE123    ";
    riempi("ACQUE_DUSMAROBA", "extra=" + extra + "|NOTE=ne|latitudine=45,1|longitudine=9,2");
    riempi("ACQUE_DUSMAROBA", "extra=corto|NOTE=n2|latitudine=|longitudine=");
    EXPECT_EQ(righe(1), (QStringList{"CODICE123;ne;45,1;9,2", ";n2;;"}));
    EXPECT_EQ(s.g(1).Cols(), 4);
    EXPECT_TRUE(s.g(1).ColonnaTesto(0));
}

} // namespace
