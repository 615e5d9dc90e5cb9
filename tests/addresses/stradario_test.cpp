// One client's street directory: the save's checks in order, inserts, changes that keep what an
// emptied box held, deletions and searches on the real table, and the client's import finishing that
// fills each water or gas reading's address from the directory.

#include "addresses/Stradario.h"
#include "import/FixtureImportazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "import/finishing/Regole_Clienti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using stradario::Campi;

// Each refused case has a single kind of mistake, and the expected text is the part of the message
// that names it.
TEST(StradarioControlli, InOrdine)
{
    // The fields are water code, gas code, Zux code, street type, name and full name, in that
    // order.
    const Campi buono{"12", "", "7", "VIA", "ROMA", "VIA ROMA"};
    struct Caso {
        // "NUOVO" asks for a new row and a number, blanks allowed, for the row to change; an empty
        // text means no row was selected.
        const char *modo;
        Campi c;
        const char *testo; // empty: accepted
    } casi[] = {
        {"", buono, "Prego selezionare una riga dalla griglia!"},
        {"NUOVO", buono, ""},
        {" 5 ", buono, ""},
        {"NUOVO", {"", " ", "7", "VIA", "ROMA", "VIA ROMA"}, "almeno un codice per fornitura"},
        {"NUOVO", {"1:2", "", "7", "VIA", "ROMA", "VIA ROMA"}, "il codice H2o dev'essere numerico"},
        {"NUOVO", {"", "1,5", "7", "VIA", "ROMA", "VIA ROMA"}, "il codice Gas dev'essere numerico"},
        {"NUOVO", {"", "99999999999", "7", "VIA", "ROMA", "VIA ROMA"}, "il codice Gas dev'essere numerico"},
        {"NUOVO", {"1", "", "", "VIA", "ROMA", "VIA ROMA"}, "almeno un codice Zux"},
        {"NUOVO", {"1", "", "x", "VIA", "ROMA", "VIA ROMA"}, "il codice Zux dev'essere numerico"},
        {"NUOVO", {"1", "", "7", " ", "ROMA", "VIA ROMA"}, "previsto un toponimo"},
        {"NUOVO", {"1", "", "7", "VIA", "", "VIA ROMA"}, "prevista la descrizione!"},
        {"NUOVO", {"1", "", "7", "VIA", "ROMA", ""}, "prevista la descrizione completa"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const esiti::Esito e = stradario::Controlla(c.modo, c.c);
        // A number too large for the code, such as 99999999999, gets the same message as a text
        // that is no number.
        EXPECT_EQ(e.ok, QString(c.testo).isEmpty());
        // An accepted case expects an empty text, which every message contains, so for those only
        // the ok flag above says anything.
        EXPECT_TRUE(e.testo.contains(c.testo)) << e.testo.toStdString();
    }
    // The question shows an empty water code as 0, the value that the insert then stores.
    EXPECT_EQ(stradario::DomandaNuovo({"", "3", "7", "VIA", "D'ORO", "VIA D'ORO"}).toStdString(),
              "Attenzione! Si vuole procedere ad inserire una riga nuova allo stradario con i seguenti valori: \n"
              "Codice H2o    =0\nCodice Gas    =3\nCodice Zux    =7\nToponimo      =VIA\nDescrizione   =D'ORO\n"
              "Des. completa =VIA D'ORO\n\nSi intende procedere?");
}

class Stradario : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        // The client rules are registered before any test body runs, as the import finishing below
        // is run for a client's contract.
        regole::RegistraRegoleClienti();
        // Rows left in either table would show up in tabella(), in the searches and in the
        // imported addresses.
        for (const char *t : {"importazione_letture", "stradario_normalizzato"})
            exec(siteDb(), QString("delete from ") + t);
    }
    // Fields are joined with "|" and rows with " / ", by id. concat_ws skips NULL, so a NULL field
    // would shorten its row instead of showing as a gap.
    QString tabella()
    {
        return scalar(siteDb(), "select group_concat(concat_ws('|', codice_h2o, codice_gas, codice_zux, toponimo, "
                                "descrizione, descrizione_completa) order by id separator ' / ') from "
                                "stradario_normalizzato");
    }
    // An empty filter field sets no condition. A failed search is reported with its error, so an
    // empty result means that nothing matched.
    QString trovate(const Campi &filtro)
    {
        QVector<stradario::Riga> r;
        QString errore;
        EXPECT_TRUE(stradario::Cerca(filtro, r, errore)) << errore.toStdString();
        QStringList t;
        for (const auto &x : r)
            t << x.campi.descrizione;
        return t.join(",");
    }
};

TEST_F(Stradario, InserisciModificaCercaElimina)
{
    // The gas code is stored without its blanks, as 30.
    ASSERT_TRUE(stradario::Inserisci({"5", " 30 ", "7", "VIA", "D'ORO", "VIA D'ORO"}).ok);
    ASSERT_TRUE(stradario::Inserisci({"11", "", "8", "PIAZZA", "DEL 50%", "PIAZZA DEL 50%"}).ok);
    EXPECT_EQ(tabella().toStdString(), "5|30|7|VIA|D'ORO|VIA D'ORO / 11|0|8|PIAZZA|DEL 50%|PIAZZA DEL 50%");
    const qint64 primo = scalar(siteDb(), "select min(id) from stradario_normalizzato").toLongLong();
    // an emptied water box keeps the stored code
    ASSERT_TRUE(stradario::Modifica(primo, {"", "31", "7", "VIA", "DELL'ORO", "VIA DELL'ORO"}).ok);
    // The text before the first " / " is the row with the lowest id, the one just changed.
    EXPECT_EQ(tabella().section(" / ", 0, 0).toStdString(), "5|31|7|VIA|DELL'ORO|VIA DELL'ORO");

    EXPECT_EQ(trovate({}), "DELL'ORO,DEL 50%");
    EXPECT_EQ(trovate({"", "", "", "", "L'O", ""}), "DELL'ORO");
    // The filled boxes must all match the same row: water code 11 and Zux code 8.
    EXPECT_EQ(trovate({"11", "", "8", "", "", ""}), "DEL 50%");
    EXPECT_EQ(trovate({"", "", "", "", "D_L", ""}), "DELL'ORO,DEL 50%"); // "_" stays a wildcard
    EXPECT_EQ(trovate({"", "", "9", "", "", ""}), "");

    ASSERT_TRUE(stradario::Elimina(primo).ok);
    EXPECT_EQ(trovate({}), "DEL 50%");
}

TEST_F(Stradario, LImportazioneNePrendeGliIndirizzi)
{
    // Each entry has one supply code only, and the other is stored as 0.
    ASSERT_TRUE(stradario::Inserisci({"123", "", "1", "VIA", "ROMA", "VIA ROMA"}).ok);
    ASSERT_TRUE(stradario::Inserisci({"", "456", "2", "VIA", "PO", "VIA PO"}).ok);
    contratto(40, "BOVINTA_ENERGIA");
    // water code 123, gas code 456, a water code not in the directory
    const struct {
        int sequenza;
        const char *fornitura, *codice;
    } righe[] = {{1, "A", "123"}, {2, "G", "456"}, {3, "A", "456"}, {4, "G", "123"}};
    // The code starts after 88 blanks in the extra text and is padded to ten characters. The old
    // address is there to show which readings are rewritten.
    for (const auto &r : righe)
        exec(siteDb(), QString("insert into importazione_letture set lavorazione_id=7, progressivo=3, sequenza=%1, "
                               "indice_file=15, codice_ente=90, fornitura='%2', indirizzo='VECCHIO', extra=%3")
                           .arg(r.sequenza)
                           .arg(r.fornitura, MySql::Letterale(QString(88, ' ') + QString(r.codice).leftJustified(10))));
    // The file index, contract, work order and progressive number must agree with the rows above
    // for the finishing to reach them.
    ASSERT_TRUE(Fuzioni::OPERAZIONI_FINALI_SU_FILE_IMPORTATI("indice_file in (15)", 40, 7, "3", "A",
                                                             "importazione_letture", ""));
    // The supply decides which code is searched, so a water reading with 456 and a gas reading
    // with 123 find nothing. Their old address is emptied and not kept; it is an empty string and
    // not NULL, since group_concat would leave NULL out together with its separator.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(indirizzo order by sequenza separator '|') from "
                               "importazione_letture"),
              "VIA ROMA|VIA PO||");
}

} // namespace
