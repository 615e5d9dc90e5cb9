// The client blocks of the finishing step: for each client key, a staged row in (its columns and
// the pieces of its raw record), the columns the block changes out; another import's copy of the
// row stays as it was.

#include "import/FixtureImportazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "import/finishing/Regole_Clienti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/TriggerDiProva.h"

#include <QDate>

using namespace Fuzioni;

namespace {

struct Caso {
    // The client name given to contract 40; it selects the block that runs.
    QString chiave;
    // Raw SQL assignments put into the insert as they are: text needs its own quotes, and an
    // apostrophe inside it must be doubled.
    QString riga;                         // assignments of the staged row
    QList<std::pair<int, QString>> extra; // pieces of the raw record at their positions (from 1)
    // Split at the commas, so an entry may be an expression such as trim(note) but must not hold a
    // comma itself.
    QString colonne;                      // columns read back
    QString atteso;                       // their values, "|" between them
    QString tipo = "A";                   // the contract's kind of work
    QString azienda = "BASE";
    QString forn = "W"; // the contract's supply code
};

// Builds a fixed-position record from its pieces. A piece at 51 in an empty record first pads it
// with blanks and then overwrites them, so the gaps read as blank fields. Pieces are laid in list
// order and a later one covers an earlier one: "12345" at 211 and "456789" at 214 leave
// "123456789". With no pieces the record is empty.
QString grezzo(const QList<std::pair<int, QString>> &pezzi)
{
    QString s;
    for (const auto &[p, t] : pezzi) {
        // The padding must reach the end of the piece, because replace works only on positions
        // that exist.
        if (s.size() < p - 1 + t.size())
            s = s.leftJustified(p - 1 + int(t.size()), u' ');
        s.replace(p - 1, t.size(), t);
    }
    return s;
}

// Dates that a rule compares with today are counted back from the current day, so the expected
// figures do not age. The text has the day first, as in the staged columns.
QString oggiMeno(int giorni)
{
    return QDate::currentDate().addDays(-giorni).toString("dd/MM/yyyy");
}

} // namespace

class Regole : public zt::ImportazioneDbTest {
protected:
    // Runs again for each case through prova(), beside the run the framework makes before the
    // test. The tables emptied here are those the blocks read or write, so a row left by one case
    // cannot feed the next one. Contracts and rows must therefore be prepared after this call,
    // never before it.
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        regole::RegistraRegoleClienti();
        for (const char *t : {"importazione_letture", "dati_pultena", "consumi_medi_gg", "trasporto_dati",
                              "codifica_indirizzi_zona", "stradario_normalizzato", "letture", "punti_presa",
                              "punti_erogazione", "raccolta_modalita_preavvisi", "consumi_slom"})
            exec(siteDb(), QString("delete from ") + t);
    }

    // Runs the step on one staged row (work order 7, file 15) and on its copy in another import.
    // `prima` fills the branch's tables the block reads.
    void prova(const Caso &c, const std::function<void()> &prima = {})
    {
        SCOPED_TRACE((c.chiave + " [" + c.riga + "]").toStdString());
        // Starts from empty tables for each case. What `prima` inserts has to come after this, or
        // it would be deleted.
        SetUp();
        if (prima)
            prima();
        // Set after SetUp together with the contract, since some blocks choose by the branch, the
        // kind of work and the supply code as well as by the client.
        main_prg::Azienda = c.azienda;
        RecordAppalto &a = contratto(40, c.chiave);
        a.fornitura_id = c.forn;
        a.fornitura_tipo = c.tipo;
        // The raw record goes through Letterale, which makes it an SQL literal. The comma is added
        // only when there are other assignments, as a trailing one would break the insert.
        const QString valori = "extra=" + MySql::Letterale(grezzo(c.extra)) + (c.riga.isEmpty() ? "" : ", " + c.riga);
        exec(siteDb(), "insert into importazione_letture set lavorazione_id=7, progressivo=3, sequenza=1, "
                       "indice_file=15, codice_ente=90, " +
                           valori);
        // The same values under another work order and another file. A statement that forgot to
        // limit itself to the import would change this row too.
        exec(siteDb(), "insert into importazione_letture set lavorazione_id=8, progressivo=4, sequenza=1, "
                       "indice_file=99, codice_ente=90, " +
                           valori);
        const QString leggi = "select concat_ws('|'," + elenco(c.colonne) + ") from importazione_letture where ";
        // Read before the step runs, and compared with the same reading afterwards.
        const QStringList altra = righe(leggi + "indice_file=99");
        ASSERT_TRUE(
            OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", c.tipo, "importazione_letture", ""));
        // Taking value(0) of an empty list gives an empty string, so a row that has vanished fails
        // the comparison instead of stopping the program.
        EXPECT_EQ(righe(leggi + "indice_file=15").value(0), c.atteso);
        EXPECT_EQ(righe(leggi + "indice_file=99"), altra);
    }

    // Wraps each column in ifnull, because concat_ws skips nulls: without it a null column would
    // drop out and the later values would move one place to the left. "<NULL>" also tells a null
    // from an empty text.
    static QString elenco(const QString &colonne)
    {
        QStringList c;
        for (const QString &n : colonne.split(',', Qt::SkipEmptyParts))
            c << "ifnull(" + n.trimmed() + ",'<NULL>')";
        return c.join(',');
    }
};

// The band is the pair letmin and letmax. Where it cannot be worked out or has no upper limit, the
// blocks store 99999999, so that number in a result means an open side and not a sum.
TEST_F(Regole, FirstGroupBandsAndCodes)
{
    // In "1-2" the hyphen becomes a slash, and the maximum counts just the number in front: 1 + 10
    // = 11. "1.234,5" loses both its point and its comma and becomes 12345. The column ca is 1 for
    // an odd house number such as 13 and 0 for 14, for 99999 and for 13A. "ROMA_NORD" gives the
    // place before the underscore, so "ROMA" without one gives none. An empty raw record becomes
    // "-" for one client, which keeps a filled one.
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

// These blocks cut one text into several columns, so the order of their steps matters: the number
// must be taken from the address before the address is shortened. Cases that lack the separator
// show what stays whole.
TEST_F(Regole, FirstGroupAddressesCoordinatesAndNotices)
{
    // Two coordinates are split at two blanks; with a single blank the whole text lands in the
    // longitude. "+39 333-12.34" loses its signs and gets the long prefix once, 00393331234, while
    // "+39" alone counts as no number. An appointment date outranks the telephone. Customer 123
    // with meter 2 gets pdr 123000000002, the meter padded to nine digits, but not when the kind
    // of work is S. A street equal to the raw one apart from case clears the note, the place and
    // the sign; a different house number writes the raw address in the note.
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

// More bands built from the previous reading plus margins, beside codes and coordinates. The
// paired cases show that a missing or zero margin opens its side of the band instead of closing it
// on the reading.
TEST_F(Regole, FirstGroupMoreBandsCodesPlacesAndCoordinates)
{
    // With reading 100, margins 20 and 0 give 120 and an open maximum, while 0 and 50 give 0 and
    // 150. Where the margins are factors, a yearly use of 10 with 0.5 and 1.5 gives 105 and 115.
    // An empty reading opens both sides. "45.1, 12.3" becomes two values with decimal commas, but
    // "n.d., -" gives two empty ones. The pdr 1234567 loses its first digit to make the customer
    // code 234567.
    const QList<Caso> casi{
        {"VURN", "lettura_precedente_ente='120'", {}, "letmin,letmax,fornitura", "120|99999999|G"},
        {"DERUB",
         "lettura_precedente_ente='x', indirizzo='ROMA'",
         {{66, " VIA"}},
         "letmin,letmax,indirizzo",
         "0|99999999|VIA ROMA"},
        {"PLOMBASTREVIS",
         "toponomastica='VIA', indirizzo='ROMA', note='N'",
         {{51, "UTE123"}, {81, "attiva"}, {121, "NOTA"}, {151, "Accessibile"}, {181, "1.234"}},
         "indirizzo,trim(codice_utente),stato_contatore,letmin,lettura_precedente_ente,trim(note),acc",
         "VIA ROMA|123|A|1234|1234|N NOTA|A"},
        {"PLOMBASTREVIS", "", {{81, "CHIUSA"}, {151, "Inaccessibile"}}, "stato_contatore,acc", "C|N"},
        {"POLVEK", "", {}, "fornitura", "G"},
        {"VARMELOCCA_2019",
         "ubicazione='CANTINA', note='N\"1', civico='12 B', latitudine='45.1'",
         {{51, "ESTERNO"}, {151, "U7"}, {176, "attivo"}, {186, "25"}},
         "fornitura,ubicazione,note,stato_contatore,civico,barrato,portata,latitudine",
         "A|CANTINA ESTERNO (UA=U7)|N1 (DN=25)|A|12|B|25|45,1"},
        {"OBLUNDA_SOSTITUZIONI_2022", "", {{1, "45.123 ,  12.456"}}, "latitudine,longitudine", "45,123|12,456"},
        {"PALBRUZIO",
         "lettura_precedente_ente='1.234,5'",
         {{176, "corretta ptz"}},
         "lettura_precedente_ente,fornitura,letmin,letmax,matricola_correttore",
         "12345|G|12345|99999999|XXX"},
        {"PALBRUZIO", "", {{176, "ALTRO"}}, "matricola_correttore", ""},
        {"LOMBAVESTRA_PTZ", "pdr=1234567", {}, "codice_utente,matricola_correttore,fornitura", "234567|XXX|G"},
        // codice_utente is a number in the staging table: "077" is stored as 77.
        {"LOMBAVESTRA",
         "pdr=77, lettura_precedente_ente='100'",
         {{159, "20"}, {169, "0"}},
         "codice_utente,letmin,letmax",
         "77|120|99999999"},
        {"LOMBAVESTRA", "lettura_precedente_ente='100'", {{159, "0"}, {169, "50"}}, "letmin,letmax", "0|150"},
        {"COMUNE_KEST_SURPOLMA",
         "lettura_precedente_ente='50', indirizzo='ROMA'",
         {{51, "VIA"}, {101, "45.1, 12.3"}},
         "latitudine,longitudine,letmin,letmax,comune,indirizzo",
         "45,1|12,3|50|99999999|KEST SURPOLMA|VIA ROMA"},
        {"COMUNE_KEST_SURPOLMA", "", {{101, "n.d., -"}}, "latitudine,longitudine", "|"},
        {"PLIMBO",
         "lettura_precedente_ente='100', letmin='5', letmax='30'",
         {},
         "fornitura,letmin,letmax",
         "A|105|130"},
        {"KROLI",
         "lettura_precedente_ente='100', consumo_annuo='10'",
         {{43, "0.5"}, {46, "1.5"}},
         "letmin,letmax",
         "105|115"},
        {"KROLI", "lettura_precedente_ente='', consumo_annuo='10'", {{43, "0.5"}}, "letmin,letmax", "0|99999999"},
    };
    for (const Caso &c : casi)
        prova(c);
}

TEST_F(Regole, FirstGroupJoinsWithTheBranchsTables)
{
    // Fills the branch's tables anew for each case, after SetUp has run. The ids 5, 6 and 21 are
    // the values that the staged rows are expected to take.
    const auto tabelle = [this] {
        exec(siteDb(), "insert into locazioni (id, codice, posizione, ente_id, sottende) values "
                       "(5, 'UBIC', 'N', 90, 'S'), (6, 'E01', 'A', 1, '')");
        exec(siteDb(), "insert into cataloghi (id, codice, ente_id, nome_campo) values (21, 'FAB1', 1, 'fabbricante')");
        exec(siteDb(), "insert into tabella_decodifica (codicefile, codice, descrizione, ente_id) values "
                       "('J', '12345', 'NOTA J', 1)");
        // Two rows for one pdr, each with half of the data: the sign in the first, the coordinates
        // in the second. The result must have both, so an empty field in either row must not wipe
        // what the other one gave.
        exec(siteDb(), "insert into dati_pultena (pdr, latitudine, longitudine, acc, ubicazione) values "
                       "(44, '', '', 'N', ''), (44, '45,1', '9,2', '', '')");
        // The two daily figures 2 and 4 average 3, which is written back to ProDie_Attuale,
        // starting here from 0, as well as to the staged row.
        exec(siteDb(), "insert into consumi_medi_gg (pdr, fornitura, 1_ProDie, 2_ProDie, ProDie_Attuale) values "
                       "(123, 'W', '2', '4', 0)");
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, ubicazione, ubicazione_nuova) values "
                       "(90, 123, 'vecchia', '')");
        exec(siteDb(), "insert into codifica_indirizzi_zona (indirizzo, zona) values ('VIA ROMA', 12)");
    };
    const QString vendrusa = "indirizzo='VIA ROMA, 5', note='prima'";
    // A blank place clears locazione, and a filled one takes id 5. The sign S comes from the
    // column sottende of place 5. "FAB1" and "E01" become the ids 21 and 6, while an unknown maker
    // stays null and an unknown note code adds nothing. An empty field in the table leaves the
    // row's own ubicazione "u" alone.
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
    // SetUp empties this table before each case, so the value is the one left by the last case of
    // the list.
    EXPECT_EQ(scalar(siteDb(), "select ProDie_Attuale+0 from consumi_medi_gg"), "3");
    // A client without its place in the branch gets no place on any row.
    prova({"BALVREM", "ubicazione='cantina', locazione=9", {}, "locazione", "0"});
}

// A staged row whose meter key is 0 (the client's file has none) takes nothing from the branch's
// tables, where the other keyless rows are other customers'.
TEST_F(Regole, AKeylessRowTakesNothingFromTheBranchsTables)
{
    // Each table gets a row under key 0 with values that differ from those of the staged row, so a
    // join on the empty key would show in the result.
    const auto tabelle = [this] {
        exec(siteDb(), "insert into dati_pultena (pdr, latitudine, longitudine, acc, ubicazione) values "
                       "(0, '45,1', '9,2', 'N', 'altrui')");
        exec(siteDb(),
             "insert into consumi_medi_gg (pdr, fornitura, 1_ProDie, ProDie_Attuale) values (0, 'W', '9', 9)");
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, ubicazione, ubicazione_nuova) values "
                       "(90, 0, 'altrui', '')");
        exec(siteDb(), "insert into consumi_slom (pdr, consumo_annuo) values (0, '1200')");
        exec(siteDb(), "insert into raccolta_modalita_preavvisi (codice_utente, modalita_preavviso, recapito, stato) "
                       "values (0, 1, '333', 1)");
    };
    // Three blocks join on the pdr and the last on the customer code, so both keys are tried. In
    // the second case the pdr comes from the raw record, which is blank here, and the stored key
    // is therefore 0. Each row must keep what it had before the step.
    const QList<Caso> casi{
        {"PULTENA", "pdr=0, acc='A', ubicazione='u'", {}, "acc,ubicazione,latitudine", "A|u|"},
        {"VOBY_ACQUA", "lettura_precedente_ente='100', ubicazione='u'", {}, "pdr,consumo_gg,ubicazione", "0||u"},
        {"SLOM", "pdr=0, consumo_annuo='1'", {}, "consumo_annuo", "1"},
        {"DULM_NEW", "codice_utente=0", {}, "modalita_preavviso,contatto_preavviso", "0|"},
    };
    for (const Caso &c : casi)
        prova(c, tabelle);
}

TEST_F(Regole, AnnualUseOverTheDaysSinceThePreviousReading)
{
    // A yearly use of 365 is one a day, and the previous reading is 100 days old, so the maximum
    // is 1000 + 100 = 1100. The date is relative to today because the rule counts the days up to
    // the current one. The customer code is the year followed by the code: 2020 and 55 give
    // 202055.
    prova({"ACQUE_DUSMAROBA",
           "lettura_precedente_ente='1000', consumo_annuo='365', data_lettura_precedente_ente='" + oggiMeno(100) +
               "', codice_utente=55, anno=2020",
           {{245, "VIA"}, {360, "TORINO"}},
           "letmin,letmax,codice_utente,fornitura,comune",
           "1000|1100|202055|A|TORINO"});
}

// Several cases come in pairs that differ in one input: the kind of work, the branch or a date.
// The second of each pair shows when the rule must leave the row as it is or store 0.
TEST_F(Regole, SecondGroupCodesDatesAndBands)
{
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    // A use of 2 over 10 days is 2 / 10 * 365 = 73 a year, and with no previous date it is 0. A
    // use of 90 between 1 and 10 June is 90 / 9 * 365 = 3650, but with equal dates there are no
    // days to divide by and 90 stays. A yearly 365 is raised by half to 547.5 before it is added
    // to 100. A blank end date becomes empty, and 05/03/2024 is turned to year first.
    const QList<Caso> casi{
        {"DREVONILA", "", {}, "fornitura", "G"},
        {"MULSTRANE", "", {{297, "NACC"}, {331, "aperto"}}, "acc,stato_contatore", "N|A"},
        {"MULSTRANE", "", {{297, "ACC"}}, "acc,stato_contatore", "A|C"},
        {"TIBO_ACQUA", "", {{227, "SI"}}, "fornitura,stato_contatore", "A|C"},
        {"TIBO_ACQUA", "fornitura='X'", {{134, "13"}, {152, "CANT"}}, "fornitura,ubicazione", "E|CANT", "A", "VESK"},
        {"TIBO_ACQUA", "fornitura='X'", {{134, "99"}}, "fornitura", "X", "A", "VESK"},
        // The daily use computed first sets the maximum; the yearly use goes to 0 after.
        {"BIMLA ACQUE",
         "indirizzo='ROMA', lettura_precedente_ente='100', consumo_annuo='365', "
         "data_lettura_precedente_ente='01-02-2024'",
         {{114, "VIA ROMA 12/A SCALA"}},
         "indirizzo,barrato,consumo_gg,consumo_annuo,letmin,letmax,data_lettura_precedente_ente",
         "VIA  ROMA|A|547.5|0|100|647.5|01/02/2024"},
        {"XEV_2021",
         "indirizzo='ROMA', lettura_precedente_ente='7', acc='N'",
         {{114, "VIA ROMA 1/B X"}},
         "indirizzo,barrato,letmin,letmax,modalita_preavviso",
         "VIA  ROMA||7|99999999|4"},
        {"VEMBO_2021",
         "consumo_gg='2', data_lettura_precedente_ente='" + oggi + "'",
         {{314, QDate::currentDate().addDays(-10).toString("dd-MM-yyyy")}},
         "consumo_annuo",
         "73"},
        {"VEMBO_2021", "consumo_gg='2', data_lettura_precedente_ente=''", {}, "consumo_annuo", "0"},
        {"ACQUE_DEL_DORSEDO",
         "civico='4 A', ubicazione='12', stato_contatore='Z'",
         {{211, "12345"}, {214, "456789"}},
         "civico,barrato,locazione,ubicazione,zona,pagina,stato_contatore",
         "4|A|12||123|456789|Z"},
        {"ACQUETORSIE", "acc='P'", {{121, "Attivo"}}, "stato_contatore,zona,modalita_preavviso", "A|0|4"},
        {"BRISVATO",
         "letmin='1.000', letmax='2,000'",
         {{132, "00"}, {138, "01.02.2024"}, {148, "1.234"}},
         "letmin,letmax,stato_contatore,data_lettura_precedente_ente,lettura_precedente_ente",
         "1000|2000|A|01/02/2024|1234"},
        {"TEST",
         "matricola_radio='meccanico', chiave_decriptazione='x'",
         {},
         "fornitura,matricola_radio,chiave_decriptazione",
         "A||x"},
        {"GURLOP2016",
         "data_inizio='05/03/2024', data_fine=' ', lettura_precedente_ente='10', letmin='5', letmax='20'",
         {},
         "data_inizio,data_fine,letmin,letmax",
         "2024/03/05||15|30"},
        {"TULB_2014",
         "consumo_annuo='90', data_lettura_precedente_ente='10/06/2026', acc='P'",
         {{114, "VIA ROMA"}, {304, "01/06/2026"}},
         "consumo_annuo,indirizzo,modalita_preavviso,letmax",
         "3650|VIA|0|99999999"},
        {"TULB_2014",
         "consumo_annuo='90', data_lettura_precedente_ente='01/06/2026'",
         {{304, "01/06/2026"}},
         "consumo_annuo",
         "90"},
        {"MELBUR", "acc='N'", {}, "modalita_preavviso", "4", "M"},
        {"MELBUR", "acc='N'", {{458, "N"}}, "modalita_preavviso", "4", "M"},
        {"MELBUR", "acc='N'", {}, "modalita_preavviso", "0", "E"},
        {"BOVINTA_ENERGIA_2022",
         "lettura_precedente_ente='100'",
         {{252, "attivo"}, {288, "5"}, {292, "50"}},
         "letmin,letmax,stato_contatore",
         "105|150|A"},
        {"PELGASTRA_2020",
         "acc='N'",
         {{158, "1"}, {160, "2"}, {187, "77"}},
         "note,modalita_preavviso",
         "(Progr:77) F1 - C2|4"},
        {"PELGASTRA", "acc='N'", {}, "modalita_preavviso", "0"},
    };
    for (const Caso &c : casi)
        prova(c);
}

// Addresses, supply codes and notice signs of further clients. The same client appears with
// another branch, kind of work or supply code where its block branches on them, so a change in one
// branch has to be checked against the neighbouring cases.
TEST_F(Regole, SecondGroupAddressesAndNotices)
{
    // Equal margins of 5 and 5 open the maximum, while 5 and 7 give 15 and 17. "451234567" gets
    // its comma after two digits, and "9,5", which has one already, is kept. "0012345" is stored
    // whole and also split into zone 12 and book 345. Seven digits are too many for a zone and
    // give 0. Where the last word is taken as the house number without a test, "PIAZZA" alone
    // moves there and the address comes out empty. The warning text is written only over an empty
    // alert.
    const QList<Caso> casi{
        {"SOMBREL",
         "utente=' ', acc='I'",
         {{15, "BASE1234"}, {180, "45.1;9.2"}},
         "stato_contatore,utente,acc,base_di_computo,latitudine,longitudine,modalita_preavviso",
         "C|CESSATO|N|BASE1234|45,1|9,2|0"},
        {"SOMBREL", "utente='X', acc='E'", {{180, "45.1;9.2"}}, "latitudine,modalita_preavviso", "|4", "A", "XZ_TEST"},
        {"SOMBREL", "utente='X'", {{180, "45.1;9.2"}}, "latitudine", "45,1", "S", "XZ_TEST"},
        {"FRASPEL",
         "lettura_precedente_ente='10'",
         {{125, "20240305"}, {133, "5"}},
         "data_lettura_precedente_ente,letmin,letmax",
         "05/03/2024|15|99999999"},
        {"TIBO", "lettura_precedente_ente='10', letmin='5', letmax='5'", {}, "letmin,letmax", "15|99999999"},
        {"TIBO", "lettura_precedente_ente='10', letmin='5', letmax='7'", {}, "letmin,letmax", "15|17"},
        {"TIBO_GAS",
         "pdr=123456789, matricola_correttore=''",
         {{211, "NOTA"}, {263, "Z"}, {366, "45.1"}},
         "codice_utente,note,matricola_correttore,latitudine",
         "23456789|NOTA|#123#|45.1"},
        {"NORB2017",
         "latitudine='451234567', longitudine='9,5', indirizzo='VIA D^ORO', acc='N'",
         {{9, "0012345"}},
         "fornitura,latitudine,longitudine,toponomastica,zona,libro,indirizzo,modalita_preavviso",
         "A|45,1234567|9,5|0012345|12|345|VIA D'ORO|4"},
        {"NORB", "latitudine='451234567', indirizzo='VIA D^ORO'", {}, "latitudine,indirizzo", "451234567|VIA D^ORO"},
        {"VOLGRA_2",
         "indirizzo='VIA ROMA, 3'",
         {{286, "X"}, {287, "05/03/2024"}, {297, "x"}, {303, "08"}, {314, "12"}},
         "indirizzo,data_fine,profilo_di_prelievo,fascia_oraria",
         "VIA ROMA|20240305|08-12|08-12"},
        {"DELSUR", "", {{16, "123"}, {26, "chiuso"}}, "fornitura,zona,stato_contatore", "G|123|C"},
        {"DELSUR", "", {{16, "1234567"}, {26, "boh"}}, "zona,stato_contatore", "0|"},
        {"DRASSEL", "matricola=''", {{151, "M151"}, {16, "5"}}, "matricola,fornitura,zona", "M151||0"},
        {"BRUK",
         "ubicazione='XX cantina', fornitura='G', latitudine='4.5'",
         {{275, "1"}, {285, "2"}, {295, "3"}},
         "provincia,locazione,ubicazione,matricola_correttore,latitudine",
         "VR|0|YY cantina|123|4,5"},
        {"BRUK", "ubicazione='cantina'", {}, "locazione", "383"},
        {"COMUNE_GESMALDORO", "indirizzo='VIA ROMA 12'", {}, "civico,indirizzo,comune", "12|VIA ROMA |Gesmaldoro"},
        {"COMUNE_GESMALDORO", "indirizzo='PIAZZA'", {}, "civico,indirizzo", "PIAZZA|"},
        {"ACQUE_SORVANTI_2019",
         "data_lettura_precedente_ditta='01/01/2024'",
         {{142, "2"}, {182, "20240305"}},
         "acc,data_lettura_precedente_ente,data_inizio",
         "N|05/03/2024|2024-03-31",
         "M"},
        {"KINU",
         "indirizzo='VIA ROMA 12/B', lettura_precedente_ente='100'",
         {{3, "50"}},
         "civico,barrato,indirizzo,alert,letmin,letmax",
         "12|B|VIA ROMA |ATTENZIONE, manca il contatto del cliente!\n|100|150"},
        {"FERD_GAS", "indirizzo='VIA ROMA 12/B', alert='x'", {}, "civico,barrato,alert", "12|B|x"},
        {"ASM_TOMBRASI",
         "barrato='/A', lettura_precedente_ente='100', consumo_annuo='10'",
         {{88, "2"}, {91, "3"}},
         "barrato,letmin,letmax",
         "A|120|130",
         "A",
         "BASE",
         "G"},
        {"ASM_TOMBRASI",
         "barrato='/A'",
         {{35, "ER"}},
         "barrato,letmax,toponomastica",
         "A|9999999999|REATTIVA",
         "A",
         "BASE",
         "E"},
        {"ASM_TOMBRASI", "barrato='/A'", {}, "barrato", "/A", "A", "BASE", "T"},
        {"BRUMEZ_APS_GAS", "fornitura='X'", {}, "fornitura", "X"},
        {"GRAVUNDO",
         "lettura_precedente_ente='1.2,3'",
         {{1, "77"}, {121, "VIA"}, {161, "ROMA"}},
         "lettura_precedente_ente,indirizzo,ordine_utenti,letmin",
         "123|VIA ROMA|77|123",
         "A",
         "BASE",
         "G"},
        {"GRAVUNDO", "lettura_precedente_ente='1.2'", {}, "lettura_precedente_ente", "1.2", "A", "BASE", "E"},
        {"QEJ",
         "",
         {{49, "NOTA"}, {149, "X"}, {159, "Y"}, {164, "Con Correttore Volumetrico"}},
         "fornitura,note,matricola_correttore",
         "G|NOTA XY|123"},
        {"ACQUE_SOSTITUZIONI",
         "civico='3', data_lettura_precedente_ente='5/3/2024', matricola='AB12345'",
         {{144, "ROSSI"}, {174, "MARIO"}, {211, "5"}, {213, "VIA NUOVA"}},
         "utente,cifre,civico,indirizzo,data_lettura_precedente_ente,codice_sblocco",
         "ROSSI MARIO|5||VIA NUOVA|05/03/2024|2345"},
        {"ACQUE_LETTURE",
         "indirizzo=''",
         {{66, "VIA X"}, {166, "7"}, {380, "01.02.2024"}, {391, "DIEHL0001"}},
         "indirizzo,civico,data_lettura_precedente_ente,flag_contatore_padre,flag_contatore_figlio,chiave_"
         "decriptazione",
         "VIA X|7|01/02/2024|0|1|C4E917B05F83D6A027591FBDCEAF8E4B"},
        {"ACQUE_LETTURE_TUTELA",
         "indirizzo='', chiave_decriptazione='k'",
         {{400, "X"}},
         "flag_contatore_padre,chiave_decriptazione",
         "1|k"},
    };
    for (const Caso &c : casi)
        prova(c);
}

// The use comes from the growth between shipped readings of the same pdr. The client's own yearly
// figure in the raw record is only the fallback, and the kind of work changes how that fallback
// becomes a daily use.
TEST_F(Regole, PeriodUseFromTheShippedReadingsOfTheLastTwoYears)
{
    // For pdr 500 two readings count: 100 taken 200 days ago and 300 taken 100 days ago. The 900
    // is 800 days old, beyond the two years, and the 999 has state LET, not SPE; either of them
    // would change the growth. The pdr 700 has a single reading.
    const auto storia = [this] {
        const auto giorno = [](int d) { return QDate::currentDate().addDays(-d).toString("dd/MM/yyyy"); };
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr, stato, lettura, data_lettura) "
                       "values (1, 1, 1, 500, 'SPE', '100', '" +
                           giorno(200) + "'), (1, 1, 2, 500, 'SPE', '300', '" + giorno(100) +
                           "'), (1, 1, 3, 500, 'SPE', '900', '" + giorno(800) + "'), (1, 1, 4, 500, 'LET', '999', '" +
                           giorno(50) + "'), (1, 1, 5, 700, 'SPE', '5', '" + giorno(10) + "')");
    };
    // The growth is 200 in 100 days, so 2 a day and 730 a year, and it wins over the client's 365.
    // Without a history 365 gives 1 a day for kind E but half of that for kind M. In the branch of
    // the last case the block writes neither figure, and both columns stay empty.
    const QList<Caso> casi{
        {"ACQUE_GAMBRUZI_2020", "pdr=500", {{413, "365"}}, "consumo_annuo,consumo_gg", "730|2.00000"},
        {"ACQUE_GAMBRUZI_2020", "pdr=600", {{413, "365"}}, "consumo_annuo,consumo_gg", "365|1.00000", "E"},
        {"ACQUE_GAMBRUZI_2020", "pdr=600", {{413, "365"}}, "consumo_annuo,consumo_gg", "365|0.50000", "M"},
        // One reading only: no growth, the client's yearly use; none either: the row stays.
        {"ACQUE_GAMBRUZI_2020", "pdr=700", {{413, "730"}}, "consumo_annuo,consumo_gg", "730|2.00000", "E"},
        {"ACQUE_GAMBRUZI_2020", "pdr=700", {}, "consumo_annuo,consumo_gg", "0|0", "E"},
        {"ACQUE_GAMBRUZI_2020", "pdr=500", {{413, "365"}}, "consumo_annuo,consumo_gg", "|", "A", "GPS"},
    };
    for (const Caso &c : casi)
        prova(c, storia);
}

// Answers are queued before each run and used in order, so a block that asked once too often or
// not at all would shift the later ones. The last check finds this by requiring an empty queue.
TEST_F(Regole, TheUserNamesTheMetersToDiagnose)
{
    // An answer with an apostrophe is matched literally; blanks or a cancel change nothing.
    port.answerInput("B'1");
    // The answer B'1 is searched inside the serial AB'12, which is written with a doubled
    // apostrophe in the SQL text. The match marks portata, while the address, sign and date are
    // set by the same block from the row and its raw record.
    prova({"7OKUR_CSV",
           "matricola='AB''12', indirizzo='VIA ROMA, 2'",
           {{78, "INACCESSIBILE"}, {125, "20240101"}},
           "portata,indirizzo,acc,data_fine",
           "DIAG|VIA ROMA|N|20240101"});
    port.answerInput("ZZ");
    prova({"7OKUR_CSV", "matricola='AB12', portata='p'", {}, "portata", "p"});
    // Blanks are contained in no serial here, but treated as an empty search they could match
    // every meter; portata must stay "p". The sign is still set, to P, so the rest of the block
    // runs.
    port.answerInput("  ");
    prova({"7OKUR_CSV", "matricola='AB''12', portata='p'", {}, "portata,acc", "p|P"});
    port.cancel();
    prova({"7OKUR_CSV", "matricola='AB''12', portata='p'", {}, "portata", "p"});
    // The seasonal import asks for the yearly work order whose meters it marks.
    const auto annuale = [this] {
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr) values (1, 55, 1, 500)");
    };
    port.answerInput("55");
    prova({"VOLPU", "pdr=500", {}, "profilo_di_prelievo", "XXX", "S"}, annuale);
    // No answer is queued for this run: with kind A the block does not ask, and the profile stays
    // as it was although the yearly work order has the same pdr.
    prova({"VOLPU", "pdr=500, profilo_di_prelievo='p'", {}, "profilo_di_prelievo", "p", "A"}, annuale);
    // A row without its supply point is none of the yearly work order's meters without one.
    port.answerInput("55");
    prova({"VOLPU", "pdr=0, profilo_di_prelievo='p'", {}, "profilo_di_prelievo", "p", "S"}, [this] {
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr) values (1, 55, 1, 0)");
    });
    EXPECT_EQ(port.pendingAnswers(), 0);
}

// Blocks that decode codes through the branch's tables. Each table has few rows, so the cases can
// show both a code that is found and one that is not.
TEST_F(Regole, ThirdGroupStreetCodesPlacesAndNotices)
{
    const auto tabelle = [this] {
        // The key is the street code and the town code, each without its leading zeros, joined
        // together: "0045" and "078" make "4578".
        exec(siteDb(), "insert into tabella_decodifica (codicefile, codice, descrizione, ente_id) values "
                       "('V', '4578', 'VIA DECODIFICATA', 90)");
        exec(siteDb(), "insert into locazioni (id, codice, Descrizione, posizione, ente_id, sottende) values "
                       "(5, 'C', 'CANTINA', 'N', 90, 'P')");
        // State 1 marks a choice in force and state 0 one that is not. Customer 55 takes mode 1
        // and the number with its prefix, while 56 has state 0 and gets mode 4 from its sign.
        exec(siteDb(), "insert into raccolta_modalita_preavvisi (codice_utente, modalita_preavviso, recapito, stato) "
                       "values (55, 1, '333', 1), (56, 2, 'x@y.it', 0)");
        exec(siteDb(), "insert into localita (codice, localita, codice_ente) values ('TO', 'TORINO', 90)");
        exec(siteDb(), "insert into consumi_slom (pdr, consumo_annuo) values (44, '1200')");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_nome, caricofile_localita) values "
                       "(15, 'acc_giro.txt', 'VEZE')");
    };
    // The address columns arrive as codes and the serial with leading zeros; this piece is shared
    // by the case that decodes them and by the one that, for another kind of work, must leave
    // them.
    const QString codice = "indirizzo='0045', comune='078', localita='TORINO', matricola='007'";
    // "0046" has no street in the table, so the joined code 4678 remains as the address. The daily
    // use is read as five whole digits and three decimals: 00002 and 500 are 2.5, times 365 is
    // 912.5, stored as 912. Another client doubles it, so 1.000 gives 730. A number 5 with suffix
    // "12/B" becomes 512 and B. "VIAROMA" gets a blank after three letters, but "VI" is too short
    // and stays. "0039 333/12*3" loses its signs and keeps one prefix.
    const QList<Caso> casi{
        {"ACQUE",
         "civico='3', indirizzo='VIA', pdr=77, matricola='AB1234'",
         {{164, "ROSSI"}, {194, "MARIO"}, {231, "5"}, {233, "VIA NUOVA"}},
         "civico,indirizzo,utente,cifre,codice_sblocco",
         "|VIA NUOVA|ROSSI MARIO|5|1234"},
        {"TUZMA_RETI",
         codice,
         {{89, "1"}, {193, "20240305"}},
         "indirizzo,comune,matricola,data_lettura_precedente_ente,stato_contatore",
         "VIA DECODIFICATA|TORINO|7|05/03/2024|A"},
        {"TUZMA_RETI", "indirizzo='0046', comune='078'", {}, "indirizzo,stato_contatore", "4678|C"},
        {"TUZMA_RETI", codice + ", letmin='5'", {}, "indirizzo,letmin,letmax", "0045|0|99999999", "Y"},
        {"MURTEVLO_2", "civico='12B'", {}, "fornitura,civico", "G|12"},
        {"MURTEVLO_2", "civico='ABC'", {}, "civico", "0"},
        {"IVU", "", {}, "localita,fornitura", "TRAVAGLIATO|G"},
        {"BORVUNTA",
         "note=' vecchia '",
         {{5, "ACQUA"}, {25, "aperto"}},
         "ubicazione,note,stato_contatore",
         "vecchia|Servizio=ACQUA - aperto -  vecchia |A"},
        {"CUVELSTO2000",
         "pdr=0, codice_utente=55, locazione=5, ubicazione='u'",
         {{34, "1"}, {82, "ABC"}},
         "ubicazione,utente,stato_contatore,modalita_preavviso,contatto_preavviso",
         "[CANTINA] (ABC)-u|STACCO|A|1|0039333"},
        {"CUVELSTO2000", "pdr=12, codice_utente=56, acc='N', utente='U'", {}, "utente,modalita_preavviso", "U|4"},
        {"SORMELVINATA",
         "pdr=0, modalita_preavviso=0",
         {{78, "XYZ"}},
         "ubicazione,utente,modalita_preavviso",
         "(XYZ)-|STACCO|0"},
        {"FULMAK", "indirizzo='VIAROMA', comune='C'", {}, "indirizzo,localita", "VIA ROMA|C"},
        {"FULMAK", "indirizzo='VI'", {}, "indirizzo", "VI"},
        {"TUMBRA", "", {{225, "albi"}}, "comune", "ALBIATE"},
        {"TUMBRA", "", {{225, "XXXX"}}, "comune", "<NULL>"},
        {"DORBANEX", "", {}, "fornitura", "G"},
        {"VORBASMUNDI", "civico='5', barrato='12/B'", {}, "civico,barrato", "512|B"},
        {"LOPU2014",
         "lettura_precedente_ente='10', letmin='x', letmax='99999999'",
         {{13, "A"}, {19, "45.1"}, {194, "7"}},
         "letmin,letmax,stato_contatore,latitudine,classe",
         "10|99999999|A|45,1|7"},
        {"LOPU2018",
         "latitudine='-1', acc='N', lettura_precedente_ente='10', letmin='2', letmax='5'",
         {{20, "C"}},
         "letmin,letmax,latitudine,stato_contatore,modalita_preavviso",
         "12|15||C|4"},
        {"TOXU",
         "indirizzo='VIA ROMA 12, 5 B TORINO'",
         {},
         "comune,indirizzo,civico,barrato",
         "TORINO|VIA ROMA 12|5|B"},
        {"TOXU", "indirizzo='VIA ROMA'", {}, "indirizzo,civico,barrato", "|VIA|ROMA"},
        {"TELBU",
         "lettura_precedente_ente='1000', indirizzo='VIA X, 3'",
         {{33, "TO"}, {82, "000500"}, {88, "000100"}},
         "letmax,letmin,indirizzo,civico,comune,toponomastica",
         "1500|1100|VIA X|3|TORINO|1"},
        {"PRUL",
         "acc='X'",
         {{125, "PN"}, {213, "00002"}, {219, "500"}, {323, "89"}},
         "acc,consumo_annuo,matricola_contatore_padre",
         "N|912|89"},
        {"PRUL", "acc='X'", {{125, "Q"}}, "acc,consumo_annuo", "X|"},
        // A contact that already has the country prefix keeps one.
        {"DULM_2022",
         "",
         {{615, "SMS 218"}, {635, "0039 333/12*3"}},
         "modalita_preavviso,contatto_preavviso",
         "1|0039333123"},
        {"DULM_2022", "", {{615, "SMS 218"}, {635, "333"}}, "contatto_preavviso", "0039333"},
        {"DULM_2022", "contatto_preavviso='x'", {{615, "ALTRO"}}, "modalita_preavviso,contatto_preavviso", "0|"},
        {"DULM_WALKBY",
         "indirizzo='0045', comune='078', localita='PADOVA', matricola='00123'",
         {{89, "1"}, {193, "2023"}, {197, "03"}, {199, "15"}, {213, "00001"}, {219, "000"}},
         "indirizzo,fornitura,comune,matricola,data_lettura_precedente_ente,stato_contatore,consumo_annuo",
         "VIA DECODIFICATA|A|PADOVA|123|15/03/2023|A|365"},
        {"TESK_2019",
         "acc='', indirizzo='0045', comune='078'",
         {{213, "00001"}, {219, "000"}},
         "acc,indirizzo,consumo_annuo",
         "A|VIA DECODIFICATA|730"},
        {"SLOM", "pdr=44, consumo_annuo='1'", {}, "fornitura,consumo_annuo,letmax", "G|1200|", "A", "BASE"},
        {"SLOM", "pdr=44, consumo_annuo='1'", {}, "consumo_annuo,letmax", "1|99999999", "A", "SLOM"},
    };
    for (const Caso &c : casi)
        prova(c, tabelle);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from punti_presa"), "0"); // emptied by the last SetUp
}

// Fields of the raw record that are cut by position or by a separator. The blanks inside the test
// texts are part of each case, since they decide which characters are read.
TEST_F(Regole, ThirdGroupDashedDatesStreetPrefixesAndLetters)
{
    // "25    9999" is ten characters long, but the sum sees 25, which counts double here: 100 + 50
    // = 150. A blank number adds nothing and leaves 100, and a reading that is no number opens the
    // maximum. For the suffix, the text after the bar is taken and trimmed: "A|  B " gives B, a
    // bar alone empties even a filled suffix, and "BIS" without a bar is taken whole. "12/3412/56"
    // in zone 12 loses its slashes and both twelves, which leaves 3456.
    const QList<Caso> casi{
        {"ACQUA_GULMEO",
         "data_lettura_precedente_ente='15-03-2023', indirizzo='ROMA'",
         {{304, "  VIA ROMA 12"}},
         "data_lettura_precedente_ente,indirizzo",
         "15/03/2023|VIA ROMA"},
        // A street the raw text does not hold stays as it is, trimmed.
        {"ACQUA_GULMEO", "indirizzo=' PIAZZA '", {{304, "VIA ROMA"}}, "indirizzo", "PIAZZA"},
        {"FRUSMALTE_2022",
         "lettura_precedente_ente='100'",
         {{565, "25    9999"}, {819, "A|  B "}},
         "letmax,barrato",
         "150|B"},
        // The test reads ten characters, the sum only the first six.
        {"KINU_2022", "lettura_precedente_ente='100'", {{565, "      12"}}, "letmax,barrato", "100|"},
        {"MORZ_ACQUE_2022", "lettura_precedente_ente='nd'", {{565, "25"}}, "letmax", "99999999"},
        {"TESK_2023", "barrato='Z'", {{819, "|"}}, "barrato", ""},
        {"TESK_2023", "", {{819, "BIS"}}, "barrato", "BIS"},
        {"ZERERIDOROV", "zona=12", {{1, " 12/3412/56"}}, "fornitura,codice_utente", "G|3456"},
        {"MIRBO_2019",
         "",
         {{1, "AB"}, {11, "CD"}, {41, "attivo"}, {181, "M"}},
         "stato_contatore,matricola_correttore,note",
         "A||AB-CD"},
        {"MIRBO_2019", "", {{41, "chiuso"}, {181, "X"}}, "stato_contatore,matricola_correttore", "C|123"},
    };
    for (const Caso &c : casi)
        prova(c);
}

// The tap point with the staged rows; the delivery point, which names the reading's sequence, from
// the reading as the copy numbered it.
TEST_F(Regole, TheServicePointsOfTheImportAreRecorded)
{
    // No SetUp follows this run inside the test, so the staged rows and the recorded tap point are
    // still there for the checks below.
    prova({"ACQUE", "pdr=77, codice_utente=5, matricola='M1', fornitura='A'", {}, "fornitura", "A"});
    EXPECT_EQ(righe("select concat_ws('|', punto_presa_id, ente_id, fornitura) from punti_presa"),
              QStringList{"77|90|A"});
    // Before the copy there is no reading to point at, so no delivery point may exist yet.
    EXPECT_EQ(righe("select count(*) from punti_erogazione"), QStringList{"0"});
    // Copied after another workstation's readings: sequence 41; another import's reading stays out.
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, indice_file, codice_ente, pdr, "
                   "codice_utente, matricola) values (7, 3, 41, 15, 90, 77, 5, 'M1'), (8, 4, 1, 99, 90, 78, 6, 'M2')");
    ASSERT_TRUE(OPERAZIONI_FINALI_DOPO_LA_COPIA("indice_file in (15)", 40, 7, "3"));
    EXPECT_EQ(righe("select concat_ws('|', punto_erogazione_id, codice_utente, campo_collegato, progressivo, sequenza) "
                    "from punti_erogazione"),
              QStringList{"77|5|M1|3|41"});
    // A client without such a block: nothing to do.
    contratto(41, "TESK");
    // A client without a step of this kind is a success, not a failure. Its file 99 does have a
    // reading, so the unchanged count of 1 shows that nothing was recorded for it.
    EXPECT_TRUE(OPERAZIONI_FINALI_DOPO_LA_COPIA("indice_file in (99)", 41, 8, "4"));
    EXPECT_EQ(righe("select count(*) from punti_erogazione"), QStringList{"1"});
}

TEST_F(Regole, TheClientsMeterPlacesStayWhenItsStagedRowsTakeThem)
{
    const auto tabelle = [this] {
        // One place of the client itself and one of another client; both must still be stored
        // after the run.
        exec(siteDb(), "insert into locazioni (id, codice, posizione, ente_id, sottende) values (5, 'C', 'N', 90, 'P'),"
                       "(6, 'D', 'N', 9999, '')");
        exec(siteDb(), "insert into raccolta_modalita_preavvisi (codice_utente, modalita_preavviso, recapito, stato) "
                       "values (55, 3, '333', 1)");
    };
    // The staged row takes the sign P from place 5 and its own locazione then goes to 0. The
    // recorded choice, in state 1, replaces the mode 2 and the e-mail that the row came with by
    // mode 3 and the prefixed number.
    prova({"DULM_NEW",
           "locazione=5, codice_utente=55, modalita_preavviso=2, contatto_preavviso='a@b'",
           {},
           "acc,locazione,modalita_preavviso,contatto_preavviso",
           "P|0|3|0039333"},
          tabelle);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from locazioni"), "2");
}

// Slicing by a count of rows would miss numbers that lie beyond that count. Here 200 rows give two
// slices of a hundred, while the last row is number 250, outside both, and must be decoded as
// well.
TEST_F(Regole, StreetNamesAreDecodedAHundredRowsAtATimeAndNoneIsLeftOut)
{
    // 200 rows, the last numbered 250: the slices 1-100 and 101-200, then the rows beyond.
    SetUp();
    main_prg::Azienda = "BASE";
    contratto(40, "TESK_2019");
    // Street code 1 joined with town code 0 makes the key "10" that the rows below look for.
    exec(siteDb(), "insert into tabella_decodifica (codicefile, codice, descrizione, ente_id) values "
                   "('V', '10', 'VIA UNO', 90)");
    // Numbers 199 rows from 1 with a session variable. The catalogue table is used just as a
    // source of enough rows; its content does not matter.
    exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, codice_ente, "
                   "indirizzo, comune) select 7, 3, seq, 15, 90, '1', '0' from (select @n:=@n+1 as seq from "
                   "information_schema.columns, (select @n:=0) z limit 199) s");
    exec(siteDb(), "insert into importazione_letture (lavorazione_id, progressivo, sequenza, indice_file, codice_ente, "
                   "indirizzo, comune) values (7, 3, 250, 15, 90, '1', '0')");
    // Collects the progress texts of the step. The callback holds a reference to this list, so the
    // list must outlive the call.
    QStringList testi;
    TestiImportazione t;
    t.informazione = [&testi](const QString &s) { testi << s; };
    ASSERT_TRUE(OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", "A", "importazione_letture", "",
                                                    nullptr, t));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture where indirizzo='VIA UNO'"), "200");
    // Two blocks for 200 readings: the row numbered 250 does not raise the total of blocks.
    EXPECT_TRUE(testi.contains("Decodifica vie blocco: 2 su 2 su un totale di 200 letture"))
        << testi.join('\n').toStdString();
}

// The last group of client blocks. The notice address is a stored setting and not a value of the
// row, so it is saved before the cases run.
TEST_F(Regole, FourthGroupBandsCodesAndNotices)
{
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "email_preavviso_gran_brolt", "avvisi@x.it");
    const auto file = [this] {
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_nome) values (15, 'Acc_zona1.txt')");
    };
    // Three-digit parts make the pdr 1007678045: a leading 1, town 7 as 007, the last three digits
    // of 5678, and customer 45 as 045. Margins 5 and 9 turn 10 into 15 and 19, but a reading "x"
    // gives 0 and an open maximum. "A-1,#Q" keeps only A, and the digits "00" become 0 and "05"
    // becomes 5. Without a comma the raw address "VIA X" goes whole into the locality and leaves
    // the street empty. The year 7 becomes 2007.
    const QList<Caso> casi{
        {"JUX",
         "lettura_precedente_ente='100', barrato='A-1,#Q'",
         {{206, "50"}},
         "letmin,letmax,barrato",
         "100|150|A",
         "S"},
        {"JUX",
         "acc='N', indirizzo='5', comune='1'",
         {{89, "1"}},
         "indirizzo,stato_contatore,modalita_preavviso",
         "51|A|4",
         "M"},
        {"JUX_2024", "acc='P'", {}, "modalita_preavviso", "4"},
        {"KYV_SOSTITUZIONI",
         "acc='A', ubicazione='vecchia'",
         {{192, "NON ACCESSIBILE - CANTINA"}},
         "acc,ubicazione",
         "N|- CANTINA-vecchia"},
        {"KYV_SOSTITUZIONI", "acc='', ubicazione='v'", {{192, "ACCESSIBILE"}}, "acc,ubicazione", "A|-v"},
        {"KYV_ACQUA", "lettura_precedente_ente='5'", {{364, "0000"}}, "lettura_precedente_ente", "0"},
        {"ILVO_ATO5",
         "",
         {{21, "05/03/2024"}, {191, "011"}, {211, "333"}},
         "data_fine,contatto_preavviso",
         "2024-03-05|Tel: 011 Cell: 333"},
        {"MIRBO_SOSTITUZIONI", "", {{11, "ASH123"}, {65, "R"}, {69, "2"}}, "pdr,stato_contatore,acc", "123|C|P"},
        {"KYV", "lettura_precedente_ente='x'", {{23, "5"}, {29, "9"}}, "letmin,letmax", "0|99999999"},
        {"KYV", "lettura_precedente_ente='10'", {{23, "5"}, {29, "9"}}, "letmin,letmax", "15|19"},
        {"SINISTRA_TRESK", "", {{1, "Correzione M/C"}}, "extra", "###rezione M/#"},
        {"SINISTRA_TRESK", "", {{1, "Correzione M/C"}}, "extra", "Correzione M/C", "M"},
        {"BRISVATO_KULB", "ubicazione='u'", {{20, "CANT"}, {78, "1"}}, "stato_contatore,ubicazione", "A|(CANT) u"},
        {"JUZ", "", {}, "acc,fornitura", "A|G"},
        {"UFE",
         "indirizzo='VIA ROMA, 12 - TORINO'",
         {{1, "1"}},
         "fornitura,provincia,stato_contatore,indirizzo,civico,comune",
         "G|PA|A|VIA ROMA|12|TORINO"},
        {"TERLOMANGISU", "note='x'", {{1, "011"}, {51, "333"}}, "note", " tel. 011 - 333"},
        {"GOSK", "lettura_precedente_ente='x', letmin='5', letmax='5'", {}, "letmin,letmax", "x|99999999"},
        {"BOLVIN", "cifre='00'", {}, "cifre,fornitura", "0|A"},
        {"JIV", "cifre='05'", {}, "cifre", "5"},
        {"JOV",
         "pdr=9",
         {{71, "I"}, {125, "E"}, {128, "NOTA"}, {193, "20240305"}, {364, "0012"}},
         "acc,lettura_precedente_ente,data_lettura_precedente_ente,note,codice_utente,letmin",
         "A|12|05/03/2024|NOTA|9|12"},
        {"TURVANELO",
         "comune='7', localita='5678', codice_utente=45",
         {},
         "pdr,codice_utente",
         "1007678045|1007678045"},
        {"ZOLP", "", {{12, "AB"}, {16, "123"}}, "codice_utente", "0"},
        {"AZIENDA_A", "lettura_precedente_ente='10', consumo_annuo='5'", {}, "letmin,letmax", "10|15"},
        {"GRAN_BROLT_ACQUA_2020",
         "acc='N', lettura_precedente_ente='100', consumo_annuo='10'",
         {{98, "VIA ROMA N. 3, TORINO"}},
         "letmax,indirizzo,localita,modalita_preavviso,contatto_preavviso",
         "112|VIA ROMA |TORINO|2|avvisi@x.it"},
        {"GRAN_BROLT_ACQUA_2020", "acc='A'", {{98, "VIA X"}}, "indirizzo,localita,modalita_preavviso", "|VIA X|0"},
        {"COMUNE_PESK", "indirizzo='VIA ROMA n. 12'", {}, "civico,indirizzo", "12|VIA ROMA"},
        {"COLLINE_TARPELLE", "anno=7", {}, "anno", "2007"},
        {"CORVELPINA_GAS", "lettura_precedente_ente='3'", {}, "letmin,letmax", "3|99999999"},
    };
    for (const Caso &c : casi)
        prova(c, file);
}

// One run, two contracts of a client whose rules change a row each time they pass over it: each
// contract's pass touches its own file's rows, so the first file's rows come out as a file alone
// would give them.
TEST_F(Regole, EachContractsPassLeavesTheOtherFilesOfTheWorkOrderAlone)
{
    // Both contracts get the same lines, so one list of expected values serves both files.
    struct Caso {
        const char *cliente;
        QStringList righe; // the same delivery for both contracts
        QString colonne;
        QStringList attese; // for each of the two files
    } casi[] = {
        // The house number after the comma: a second pass finds no comma and empties it.
        {"ZOX",
         {"ROSSI;VIA ROMA,12;100;5;50", "VERDI;CORSO PO,7;200;5;50"},
         "utente, indirizzo, civico",
         {"ROSSI|VIA ROMA|12", "VERDI|CORSO PO|7"}},
        // The band is the previous reading plus the client's margins: a second pass adds it again.
        {"AS PIMBERA",
         {"ROSSI;VIA ROMA,12;100;5;50", "VERDI;CORSO PO,7;200;5;50"},
         "utente, letmin, letmax",
         {"ROSSI|105|150", "VERDI|205|250"}},
    };
    // Unlike the cases of prova(), these go through the whole import, from delivered files to
    // letture, because the order of the contracts' passes is what is being tested.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente);
        SetUp();
        main_prg::Azienda = "BASE";
        // The two contracts share the client, the separator and the file pattern, and differ in
        // their supply description and in the file delivered to them.
        for (qint16 id : {40, 41}) {
            RecordAppalto &a = contratto(id, c.cliente);
            a.file_tipo = 2;
            a.appalto_pattern = "*.CSV";
            a.appalto_separatore = ";";
            a.fornitura_descrizione = id == 40 ? "ACQUA" : "GAS";
            // Takes the five fields of the line in order. For the second client the fourth and
            // fifth are margins when they arrive: 5 and 50 on a reading of 100 become 105 and 150.
            salvaTracciato(id, {{1, "utente", "", 1, 0},
                                {2, "indirizzo", "", 2, 0},
                                {3, "lettura_precedente_ente", "", 3, 0},
                                {4, "letmin", "", 4, 0},
                                {5, "letmax", "", 5, 0}});
            consegna(id, id == 40 ? "PRIMO.CSV" : "SECONDO.CSV", c.righe);
        }
        const importazione::EsitoImportazione e = importa(tutti());
        ASSERT_TRUE(e.conclusa) << port.dump().toStdString();
        // The rows are picked by the name of their file, since both deliveries have equal content,
        // and sorted by sequence to keep the order of the lines.
        EXPECT_EQ(righe("select " + c.colonne +
                        " from letture l join caricofile f on f.caricofile_id=l.indice_file where "
                        "f.caricofile_nome='PRIMO.CSV' order by l.sequenza"),
                  c.attese);
        EXPECT_EQ(righe("select " + c.colonne +
                        " from letture l join caricofile f on f.caricofile_id=l.indice_file where "
                        "f.caricofile_nome='SECONDO.CSV' order by l.sequenza"),
                  c.attese);
        // The branch is a global value, so it is emptied again for whatever runs next.
        main_prg::Azienda.clear();
    }
}

// A later file of the work order finished on its own: the rows of its earlier file (same work order,
// same number) are not the step's, whether a statement has a condition of its own, goes alone or
// works on the work order's number.
TEST_F(Regole, TheEarlierFilesOfTheWorkOrderKeepTheirRows)
{
    struct Unito {
        Caso caso;
        bool unite; // statements without a condition of their own go as one
    } casi[] = {
        {{"NORB_SOSTITUZIONI", "", {{162, "a@b.it"}}, "modalita_preavviso,contatto_preavviso", "2|a@b.it"}, true},
        {{"PRUV_CENS_UT", "", {{1, "abc"}}, "extra", "X"}, false},
        {{"GASTELVOMBRE",
          "lettura_precedente_ente='1.234,5'",
          {{151, "VIA"}, {181, "ROMA"}},
          "lettura_precedente_ente,indirizzo,letmin,letmax",
          "12345|VIA ROMA|12345|99999999"},
         true},
    };
    // The setup of prova() cannot be used here, because its second row differs in the work order
    // as well as in the file.
    for (const Unito &u : casi) {
        const Caso &c = u.caso;
        SCOPED_TRACE(c.chiave.toStdString());
        SetUp();
        // A global switch of the step, set for each case so that both the joined and the separate
        // statements are tried.
        UnisciIstruzioni = u.unite;
        main_prg::Azienda = c.azienda;
        RecordAppalto &a = contratto(40, c.chiave);
        a.fornitura_id = c.forn;
        a.fornitura_tipo = c.tipo;
        const QString valori = "extra=" + MySql::Letterale(grezzo(c.extra)) + (c.riga.isEmpty() ? "" : ", " + c.riga);
        // The two rows share work order, number, sequence and client, and differ in the file
        // alone. Only a condition on indice_file can tell them apart, so a statement limited to
        // the work order would change both.
        for (const char *file : {"14", "15"})
            exec(siteDb(), QString("insert into importazione_letture set lavorazione_id=7, progressivo=3, sequenza=1, "
                                   "codice_ente=90, indice_file=%1, ")
                                   .arg(file) +
                               valori);
        const QString leggi = "select concat_ws('|'," + elenco(c.colonne) + ") from importazione_letture where ";
        const QStringList prima = righe(leggi + "indice_file=14");
        // The outcome is kept and asserted later: a failed ASSERT leaves the test at once, and the
        // global switch has to be back to true before that can happen.
        const bool fatto =
            OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", c.tipo, "importazione_letture", "");
        UnisciIstruzioni = true;
        ASSERT_TRUE(fatto);
        EXPECT_EQ(righe(leggi + "indice_file=15").value(0), c.atteso);
        EXPECT_EQ(righe(leggi + "indice_file=14"), prima);
    }
}

// The sign N or P asks for mode 4, but just where the row has neither a mode nor a contact. A
// contact with mode 0 counts as a choice too and is kept, and so is a mode with an empty contact.
TEST_F(Regole, TheNoticeSignLeavesAChannelAlreadyChosen)
{
    const QString colonne = "modalita_preavviso,contatto_preavviso";
    // A null contact and an empty one are treated alike: both let the sign through, and the null
    // is not turned into text. With sign A the mode stays 0 even when nothing was chosen.
    const QList<Caso> casi{
        {"XEV_2021", "acc='N', modalita_preavviso=1, contatto_preavviso='3331234567'", {}, colonne, "1|3331234567"},
        {"XEV_2021", "acc='P', modalita_preavviso=1, contatto_preavviso=''", {}, colonne, "1|"},
        {"XEV_2021", "acc='N', modalita_preavviso=0, contatto_preavviso='035123456'", {}, colonne, "0|035123456"},
        // No channel yet: the sign.
        {"XEV_2021", "acc='N', modalita_preavviso=0, contatto_preavviso=null", {}, colonne, "4|<NULL>"},
        {"XEV_2021", "acc='P', modalita_preavviso=0, contatto_preavviso=''", {}, colonne, "4|"},
        {"XEV_2021", "acc='A', modalita_preavviso=0", {}, "modalita_preavviso", "0"},
    };
    for (const Caso &c : casi)
        prova(c);
}

// A client's step in code that cannot rewrite its rows tells the operator and fails the finishing
// step, as a refused statement of a block does: the import is never told it went well.
TEST_F(Regole, AStepInCodeThatCannotRewriteItsRowsFailsTheFinishingStep)
{
    struct Fallito {
        const char *chiave;
        QString trigger;
        QString prima; // a row of the branch's tables the step rewrites
    };
    // Refuses an update only when it changes the given column, so the other statements of the
    // block pass and the step under test is the one that fails. The comparison <=> treats two
    // nulls as equal, whereas with a plain = a null would make the condition null and the change
    // would slip through.
    const auto cambia = [](const char *tabella, const char *colonna) {
        return QString("before update on %1 for each row begin if not (new.%2 <=> old.%2) then signal sqlstate "
                       "'45000' set message_text='rifiutato dalla prova'; end if; end")
            .arg(tabella, colonna);
    };
    // The last step writes to a table of the branch and not to the staged rows, so its trigger
    // refuses updates of that table, and a row has to be there first for the update to reach.
    const QList<Fallito> casi{
        {"COMUNE_BASTUVEA", cambia("importazione_letture", "comune"), {}},
        {"JUX_MOROSITA", cambia("importazione_letture", "profilo_di_prelievo"), {}},
        {"UFE", cambia("importazione_letture", "comune"), {}},
        {"VOBY_ACQUA", zt::TriggerDiProva::Rifiuta("update", "consumi_medi_gg"),
         "insert into consumi_medi_gg (pdr, fornitura, `1_ProDie`) values (5, 'A', '12')"},
    };
    for (const Fallito &c : casi) {
        SCOPED_TRACE(c.chiave);
        SetUp();
        port.clear();
        if (!c.prima.isEmpty())
            exec(siteDb(), c.prima);
        contratto(40, c.chiave).fornitura_tipo = "A";
        // The values give the steps something to change: the town is empty, the address ends with
        // one after the hyphen, and the raw record is long enough for pieces read far into it. An
        // update that changed nothing would not fire the refusal.
        exec(siteDb(), "insert into importazione_letture set lavorazione_id=7, progressivo=3, sequenza=1, "
                       "indice_file=15, codice_ente=90, comune='', indirizzo='VIA ROMA, 5 - PALERMO', extra=" +
                           MySql::Letterale(QString(500, u'1')));
        // Created after the rows are in place and declared inside the loop, so it serves one case
        // at a time under the same name.
        const zt::TriggerDiProva rifiuta(siteDb(), "prova_rifiuta", c.trigger);
        EXPECT_FALSE(
            OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", "A", "importazione_letture", ""));
        // Either kind of box is accepted, but there must be exactly one: none would leave the
        // operator without a reason, and two would tell the same failure twice.
        EXPECT_EQ(port.count("!") + port.count("#"), 1) << port.dump().toStdString(); // the step's own box
    }
}
