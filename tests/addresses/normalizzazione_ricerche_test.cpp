// The normalisation's look-ups on the real tables: a known spelling, an unknown one, a parked one,
// a duplicate, the whole key compared, and the address known through an earlier confirmation.

#include "addresses/Normalizzazione_Ricerche.h"
#include "support/ProgramDb.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using normalizzazione::Luogo;

// The ids are set by hand so that each expected answer can be read as a row: a positive result is
// the id found, 0 means no usable match, and Duplicato means more than one.
class Ricerche : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // Emptied first, so the fixed ids below cannot clash with rows already there.
        for (const char *t : {"localita_normalizzate", "indirizzi_normalizzati", "localita_indirizzi_ente"})
            exec(siteDb(), QString("delete from %1").arg(t));
        // id, province, municipality, locality, postal code, normalised, parent
        for (const char *r : {"1, 'RM', 'ROMA', 'ROMA', '00100', 1, 0", "2, 'RM', 'ROMA', 'ROMA C.', '00100', 1, 1",
                              "3, 'RM', 'ROMA', 'RM', '00100', 0, 1", "4, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0",
                              "5, 'RM', 'ROMA', 'OSTIA', '00121', 1, 0", "6, 'RM', 'TIVOLI', 'TIVOLI', NULL, 1, 0"})
            exec(siteDb(), QString("insert into localita_normalizzate (id, provincia, comune, localita, cap, "
                                   "normalizzato, padre) values (%1)")
                               .arg(r));
        // Row 2 has normalizzato 0, so V. D'ORO is present in the table and still has to be
        // answered with 0. The doubled quote is SQL's escape for one apostrophe.
        for (const char *r : {"1, 'RM', 'ROMA', 'ROMA', '00100', 'VIA D''ORO', 1", "2, 'RM', 'ROMA', 'ROMA', '00100', "
                                                                                   "'V. D''ORO', 0"})
            exec(siteDb(), QString("insert into indirizzi_normalizzati (id, provincia, comune, localita, cap, "
                                   "indirizzo, normalizzato) values (%1)")
                               .arg(r));
        // earlier confirmations: the latest row names the spelling
        for (const char *r : {"10, 7, 'VIA VERDI', 2", "11, 7, 'VIA VERDI', 9", "12, 8, 'VIA ROSSI', 3"})
            exec(siteDb(), QString("insert into localita_indirizzi_ente (id, id_lavorazione, indirizzo_normalizzato, "
                                   "id_indirizzofiglio, provincia, comune, localita, cap) values (%1, 'RM', 'ROMA', "
                                   "'ROMA', '00100')")
                               .arg(r));
    }
};

// RM gives 0 because row 3 is parked, and OSTIA is a duplicate through rows 4 and 5. A different
// municipality or postal code alone is enough for 0, while the empty postal code of TIVOLI matches
// the NULL in row 6.
TEST_F(Ricerche, Localita)
{
    struct Caso {
        Luogo luogo;
        qint64 esito;
    } casi[] = {
        {{"RM", "ROMA", "ROMA", "00100"}, 1},      {{"RM", "ROMA", "ROMA C.", "00100"}, 2},
        {{"RM", "ROMA", "RM", "00100"}, 0},        {{"RM", "ROMA", "OSTIA", "00121"}, normalizzazione::Duplicato},
        {{"RM", "FIUMICINO", "ROMA", "00100"}, 0}, {{"RM", "ROMA", "ROMA", "00199"}, 0},
        {{"RM", "TIVOLI", "TIVOLI", ""}, 6},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.luogo.comune + " " + c.luogo.localita + " " + c.luogo.cap).toStdString());
        // 99 is no expected answer, so a look-up that leaves the result untouched fails the
        // comparison.
        qint64 esito = 99;
        QString errore;
        ASSERT_TRUE(normalizzazione::CercaLocalita(c.luogo, esito, errore)) << errore.toStdString();
        EXPECT_EQ(esito, c.esito);
    }
}

// VIA VERDI is missing from the master table, so its answer comes from the record: work order 7
// has rows 10 and 11, and the later one gives 9, not 2. Work order 8 gets 0 for it, because a
// record counts for its own work order.
TEST_F(Ricerche, Indirizzi)
{
    struct Caso {
        const char *lavorazione, *indirizzo;
        qint64 esito;
    } casi[] = {{"7", "VIA D'ORO", 1}, {"7", "V. D'ORO", 0},  {"7", "VIA VERDI", 9},
                {"8", "VIA VERDI", 0}, {"8", "VIA ROSSI", 3}, {"7", "VIA ROSSI", 0}};
    const Luogo roma{"RM", "ROMA", "ROMA", "00100"};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.indirizzo);
        qint64 esito = 99;
        QString errore;
        ASSERT_TRUE(normalizzazione::CercaIndirizzo(c.lavorazione, roma, c.indirizzo, esito, errore))
            << errore.toStdString();
        EXPECT_EQ(esito, c.esito);
    }
    qint64 esito = 99;
    QString errore;
    // The same street that gave 1 under ROMA gives 0 under OSTIA: the locality belongs to the key.
    ASSERT_TRUE(normalizzazione::CercaIndirizzo("7", {"RM", "ROMA", "OSTIA", "00100"}, "VIA D'ORO", esito, errore));
    EXPECT_EQ(esito, 0);
}

} // namespace
