// The client blocks of the finishing step: for each client key, a staged row in (its columns and
// the pieces of its raw record), the columns the block changes out; another import's copy of the
// row stays as it was.

#include "import/FixtureImportazione.h"
#include "import/Fuzioni_OperazioniFinali.h"
#include "import/Regole_Clienti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QDate>

using namespace Fuzioni;

namespace {

struct Caso {
    QString chiave;
    QString riga;                         // assignments of the staged row
    QList<std::pair<int, QString>> extra; // pieces of the raw record at their positions (from 1)
    QString colonne;                      // columns read back
    QString atteso;                       // their values, "|" between them
    QString tipo = "A";                   // the contract's kind of work
    QString azienda = "BASE";
};

QString grezzo(const QList<std::pair<int, QString>> &pezzi)
{
    QString s;
    for (const auto &[p, t] : pezzi) {
        if (s.size() < p - 1 + t.size())
            s = s.leftJustified(p - 1 + int(t.size()), u' ');
        s.replace(p - 1, t.size(), t);
    }
    return s;
}

QString oggiMeno(int giorni)
{
    return QDate::currentDate().addDays(-giorni).toString("dd/MM/yyyy");
}

} // namespace

class Regole : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        regole::RegistraRegoleClienti();
        for (const char *t : {"importazione_letture", "dati_pultena", "consumi_medi_gg", "trasporto_dati",
                              "codifica_indirizzi_zona", "stradario_normalizzato", "letture"})
            exec(siteDb(), QString("delete from ") + t);
    }

    // Runs the step on one staged row (work order 7, file 15) and on its copy in another import.
    // `prima` fills the branch's tables the block reads.
    void prova(const Caso &c, const std::function<void()> &prima = {})
    {
        SCOPED_TRACE((c.chiave + " [" + c.riga + "]").toStdString());
        SetUp();
        if (prima)
            prima();
        main_prg::Azienda = c.azienda;
        RecordAppalto &a = contratto(40, c.chiave);
        a.fornitura_id = "W";
        const QString valori = "extra=" + MySql::Letterale(grezzo(c.extra)) + (c.riga.isEmpty() ? "" : ", " + c.riga);
        exec(siteDb(), "insert into importazione_letture set lavorazione_id=7, progressivo=3, sequenza=1, "
                       "indice_file=15, codice_ente=90, " +
                           valori);
        exec(siteDb(), "insert into importazione_letture set lavorazione_id=8, progressivo=4, sequenza=1, "
                       "indice_file=99, codice_ente=90, " +
                           valori);
        const QString leggi = "select concat_ws('|'," + elenco(c.colonne) + ") from importazione_letture where ";
        const QStringList altra = righe(leggi + "indice_file=99");
        ASSERT_TRUE(
            OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", c.tipo, "importazione_letture", ""));
        EXPECT_EQ(righe(leggi + "indice_file=15").value(0), c.atteso);
        EXPECT_EQ(righe(leggi + "indice_file=99"), altra);
    }

    static QString elenco(const QString &colonne)
    {
        QStringList c;
        for (const QString &n : colonne.split(',', Qt::SkipEmptyParts))
            c << "ifnull(" + n.trimmed() + ",'<NULL>')";
        return c.join(',');
    }
};

TEST_F(Regole, FirstGroupBandsAndCodes)
{
    const QList<Caso> casi{
        {"PUMI",
         "lettura_precedente_ente='1-2', consumo_annuo='10'",
         {},
         "lettura_precedente_ente,letmin,letmax",
         "1/2|1/2|11"},
        {"PUMI", "lettura_precedente_ente='nd', consumo_annuo='10'", {}, "letmin,letmax", "99999999|99999999"},
        {"GASTELVOMBRE",
         "lettura_precedente_ente='1.234,5'",
         {{151, "VIA"}, {181, "ROMA"}},
         "lettura_precedente_ente,indirizzo,letmin,letmax",
         "12345|VIA ROMA|12345|99999999"},
        {"PRUV_CENS_UT", "", {{1, "abc"}}, "extra", "X"},
        {"GLUSO_ACQUE",
         "lettura_precedente_ente='100', consumo_annuo='10'",
         {},
         "letmin,letmax,fornitura",
         "106|113|W"},
        {"TERMINI_DOLSAVO", "lettura_precedente_ente='0'", {}, "letmin,letmax,fornitura", "0|99999999|W"},
        {"TERMINI_DOLSAVO", "lettura_precedente_ente='100'", {}, "letmin,letmax", "100|600"},
        {"COMUNE_FENVOL", "lettura_precedente_ente='100'", {}, "letmin,letmax", "100|300"},
        {"BOVINTA ENERGIA DISTRIBUZIONE",
         "pdr=77",
         {{291, "1.234"}, {305, "x"}, {319, "2.000"}},
         "lettura_precedente_ente,letmin,letmax,codice_utente",
         "1234|0|2000|77"},
        {"QOX", "civico='13'", {}, "ca", "1"},
        {"QOX", "civico='14'", {}, "ca", "0"},
        {"QOX", "civico='99999'", {}, "ca", "0"},
        {"QOX", "civico='13A'", {}, "ca", "0"},
        {"FRUM",
         "ubicazione='Vano esterno'",
         {{1, "ROMA_NORD"}, {51, "12-34"}},
         "pdr,comune,codice_utente,locazione",
         "1234|ROMA|1234|2"},
        {"FRUM", "ubicazione='interno'", {{1, "ROMA"}}, "comune,locazione", "|1"},
        {"U7U",
         "indirizzo='ROMA'",
         {{1, "PADRE"}, {15, "VIA"}, {67, "555"}, {95, "ROSSI"}, {145, "MARIO"}, {225, "333"}},
         "indirizzo,utente,fornitura,pdr,contatto_preavviso,matricola_contatore_padre",
         "VIA ROMA|ROSSI MARIO|E|555|333|PADRE"},
        {"BRUV", "", {}, "fornitura", "I"},
        {"ZEPO", "", {{1, "abc"}}, "extra", "-"},
        {"FULBASENEDA", "", {}, "extra", "-"},
        {"FULBASENEDA", "", {{1, "a"}}, "extra", "a"},
        {"COMUNE DI DERBUSCA", "", {{1, "ROSSI"}, {51, "MARIO"}}, "utente", "ROSSI MARIO"},
    };
    for (const Caso &c : casi)
        prova(c);
}

TEST_F(Regole, FirstGroupAddressesCoordinatesAndNotices)
{
    const QList<Caso> casi{
        {"OBLUNDA_SOSTITUZIONI", "", {{21, "45.1  9.2"}}, "latitudine,longitudine", "45.1|9.2"},
        {"OBLUNDA_SOSTITUZIONI", "", {{21, "45.1 9.2"}}, "latitudine,longitudine", "|45.1 9.2"},
        {"HULM", "", {{192, "-1"}, {204, "9.25"}}, "latitudine,longitudine", "|9,25"},
        {"ZOX", "indirizzo='VIA ROMA,12'", {}, "indirizzo,civico", "VIA ROMA|12"},
        {"NORB_CHIUSURE",
         "indirizzo='VIA ROMA, 12', note='n'",
         {{16, "CHIUSURA"}},
         "indirizzo,civico,note",
         "VIA ROMA|12|n [Attivita: CHIUSURA] "},
        // An e-mail wins over the telephone; a telephone loses its signs and takes the prefix once.
        {"NORB_SOSTITUZIONI",
         "",
         {{112, "333 12"}, {162, "a@b.it"}},
         "modalita_preavviso,contatto_preavviso",
         "2|a@b.it"},
        {"NORB_SOSTITUZIONI", "", {{112, "+39 333-12.34"}}, "modalita_preavviso,contatto_preavviso", "3|00393331234"},
        {"NORB_SOSTITUZIONI",
         "",
         {{112, "+39"}},
         "modalita_preavviso,contatto_preavviso,toponomastica",
         "4|DA AVVISARE|DA AVVISARE"},
        {"NORB_SOSTITUZIONI",
         "",
         {{112, "333"}, {262, "05/03/2024"}, {273, "08:30"}},
         "modalita_preavviso,contatto_preavviso,data_ora_appuntamento",
         "5|PREAVVISO NORB|2024-03-05 08:30:00"},
        {"COMUNE_PULMO", "indirizzo='VIA ROMA 12  A', civico='12', barrato='A'", {}, "indirizzo", "VIA ROMA "},
        {"COMUNE_PULMO", "indirizzo='VIA ROMA', civico=''", {}, "indirizzo", "VIA ROMA"},
        {"CUVREL_SOST", "", {{101, "111"}, {251, "444"}}, "modalita_preavviso,contatto_preavviso", "1|0039111"},
        {"SCARVELO_RETI_SWITCH",
         "acc='C', note='', lettura_precedente_ente='50', indirizzo=''",
         {{1, "H"}},
         "letmin,letmax,note,fornitura",
         "50|50|[AMBIENTE CONFINATO]|A"},
        {"SCARVELO_RETI_SWITCH", "acc='2', note='X', indirizzo=''", {{1, "7"}}, "note,acc,fornitura", "X|N|G"},
        {"SCARVELO_RETI_SWITCH", "acc='C', note='X', indirizzo=''", {{1, "7"}}, "note", "[AMBIENTE CONFINATO] X"},
        {"VARMELOCCA",
         "civico='12 B', note='a\"b'",
         {{76, "attivo"}, {86, "20"}},
         "civico,barrato,note,stato_contatore,portata",
         "12|B|ab (DN=20)|A|20"},
        {"VARMELOCCA", "civico='12', barrato='x'", {}, "civico,barrato,stato_contatore", "12||C"},
        // Only the final word is the house number.
        {"KUVO", "indirizzo='VIA 2 GIUGNO 2'", {}, "indirizzo,civico,barrato,comune", "VIA 2 GIUGNO|2||BOLZANO"},
        {"KUVO", "indirizzo='PIAZZA'", {}, "indirizzo,civico,barrato", "PIAZZA||"},
        // Water meters of one customer take the customer code and their number as pdr.
        {"KUVO",
         "indirizzo='VIA ROMA 1', fornitura='A', codice_utente=123",
         {{5, "02"}},
         "fornitura,progmis,pdr",
         "A|2|123000000002"},
        {"KUVO",
         "indirizzo='VIA 2 GIUGNO 2', fornitura='A', codice_utente=123",
         {{5, "02"}},
         "fornitura,progmis,pdr,indirizzo",
         "G|0|0|VIA 2 GIUGNO 2",
         "S"},
        {"ATER_FELMOSA",
         "indirizzo='VIA ROMA 12B', note='n'",
         {{111, "55"}, {211, "7"}, {221, "X"}, {271, "Y"}},
         "fornitura,indirizzo,civico,barrato,note,codice_utente",
         "A|VIA ROMA|12|B|n-X-Y|5507"},
        {"LIMBRASOTO",
         "lettura_precedente_ente='5', note='n'",
         {{211, "DESCR"}},
         "letmin,letmax,note",
         "5|99999999|DESCR  Des: n"},
        {"YOZ",
         "lettura_precedente_ente='10', letmin='1', letmax='5'",
         {{32, "A123A"}},
         "letmin,letmax,pdr,codice_utente",
         "11|15|123|123"},
        {"OBLUNDA",
         "indirizzo='VIA ROMA', civico='1', note='vecchia', locazione=97, acc='A'",
         {{156, "via roma"}, {256, "1"}},
         "note,locazione,acc",
         "|0|"},
        {"OBLUNDA_GPL", "indirizzo='VIA ROMA', civico='1'", {{76, "via roma"}, {176, "2"}}, "note", "VIA ROMA 2 "},
    };
    for (const Caso &c : casi)
        prova(c);
}

TEST_F(Regole, FirstGroupJoinsWithTheBranchsTables)
{
    const auto tabelle = [this] {
        exec(siteDb(), "insert into locazioni (id, codice, posizione, ente_id, sottende) values "
                       "(5, 'UBIC', 'N', 90, 'S'), (6, 'E01', 'A', 1, '')");
        exec(siteDb(), "insert into cataloghi (id, codice, ente_id, nome_campo) values (21, 'FAB1', 1, 'fabbricante')");
        exec(siteDb(), "insert into tabella_decodifica (codicefile, codice, descrizione, ente_id) values "
                       "('J', '12345', 'NOTA J', 1)");
        exec(siteDb(), "insert into dati_pultena (pdr, latitudine, longitudine, acc, ubicazione) values "
                       "(44, '', '', 'N', ''), (44, '45,1', '9,2', '', '')");
        exec(siteDb(), "insert into consumi_medi_gg (pdr, fornitura, 1_ProDie, 2_ProDie, ProDie_Attuale) values "
                       "(123, 'W', '2', '4', 0)");
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, ubicazione, ubicazione_nuova) values "
                       "(90, 123, 'vecchia', '')");
        exec(siteDb(), "insert into codifica_indirizzi_zona (indirizzo, zona) values ('VIA ROMA', 12)");
    };
    const QString vendrusa = "indirizzo='VIA ROMA, 5', note='prima'";
    const QList<Caso> casi{
        {"BALVREM", "ubicazione='cantina', locazione=9", {}, "locazione", "5"},
        {"BALVREM", "ubicazione=' ', locazione=9", {}, "locazione", "0"},
        {"PULTENA", "pdr=44, acc='A', ubicazione='u'", {}, "acc,ubicazione,latitudine,longitudine", "N|u|45,1|9,2"},
        {"CUVREL",
         "locazione=5, acc='', lettura_precedente_ente='7', letmax='x'",
         {{101, "31/12/2026"}},
         "acc,fornitura,letmin,letmax,data_fine",
         "S|A|7|99999999|31/12/2026"},
        // A note code the table lacks keeps the note as it was.
        {"VENDRUSA",
         vendrusa,
         {{87, "FAB1"}, {98, "E01"}, {101, "12345"}},
         "indirizzo,fabbricante,locazione,note,fornitura",
         "VIA ROMA|21|6|prima NOTA J|A"},
        {"VENDRUSA", vendrusa, {{87, "NOPE"}, {101, "99000"}}, "fabbricante,modello,note", "<NULL>|<NULL>|prima"},
        {"VOBY_ACQUA",
         "lettura_precedente_ente='100', matricola='', indirizzo='VIA ROMA', nota='x'",
         {{42, "123"}},
         "pdr,provincia,matricola,consumo_gg,letmin,letmax,ubicazione,zona,nota,periodicita",
         "123|MC|???|3.0000000000|100|5100|vecchia|12||A"},
        {"VOBY_GAS",
         "lettura_precedente_ente='100', matricola='M'",
         {{86, "123"}},
         "pdr,matricola,letmax",
         "123|M|99999999"},
    };
    for (const Caso &c : casi)
        prova(c, tabelle);
    EXPECT_EQ(scalar(siteDb(), "select ProDie_Attuale+0 from consumi_medi_gg"), "3");
    // A client without its place in the branch gets no place on any row.
    prova({"BALVREM", "ubicazione='cantina', locazione=9", {}, "locazione", "0"});
}

TEST_F(Regole, AnnualUseOverTheDaysSinceThePreviousReading)
{
    prova({"ACQUE_DUSMAROBA",
           "lettura_precedente_ente='1000', consumo_annuo='365', data_lettura_precedente_ente='" + oggiMeno(100) +
               "', codice_utente=55, anno=2020",
           {{245, "VIA"}, {360, "TORINO"}},
           "letmin,letmax,codice_utente,fornitura,comune",
           "1000|1100|202055|A|TORINO"});
}
