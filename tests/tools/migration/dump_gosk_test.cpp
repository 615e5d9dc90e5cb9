// The GOSK readings dump read as value rows and loaded bound into `letture_gosk` on the real
// database (a line that tries to run SQL is refused and listed), and the photo folders renamed
// without ever overwriting one.

#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"
#include "tools/migration/Dump_Gosk.h"
#include "tools/migration/Foto_Gosk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// A dump row: id, then texts and numbers in the other 148 columns.
QString riga(int id, const QString &utente = "'ROSSI'", const QString &fine = ",")
{
    // Cells are chosen by position: index 15 is utente, other multiples of 3 are -2.5, and the
    // rest are NULL. So index 3 is a number and index 16 is NULL, which the tests below rely on.
    // The caller supplies utente already quoted and escaped as SQL, and fine is the mark after the
    // row: a comma between rows, a semicolon after the last.
    QStringList v = {QString::number(id), "'extra'"};
    while (v.size() < 149)
        v << (v.size() == 15 ? utente : v.size() % 3 ? "NULL" : "-2.5");
    return "(" + v.join(", ") + ")" + fine;
}

TEST(TuplaSql, ValoriLetti)
{
    QVariantList v;
    QString errore;
    // Both ways of writing a quote are covered, the backslash and the doubled quote, together with
    // an escaped backslash and \n. The row ends with a semicolon here, so that ending is accepted
    // as well as the comma.
    ASSERT_TRUE(LeggiTuplaSql(riga(7, "'D\\'Amico \\\\ ''x'' \\n'", ";"), v, errore)) << errore.toStdString();
    ASSERT_EQ(v.size(), 149);
    EXPECT_EQ(v[0].toLongLong(), 7);
    EXPECT_EQ(v[15].toString(), "D'Amico \\ 'x' \n");
    EXPECT_TRUE(v[16].isNull());
    EXPECT_EQ(v[3].toString(), "-2.5");
}

TEST(TuplaSql, RifiutaCioCheNonEUnaRiga)
{
    // A valid row ending in "),". Chopping one character leaves a closed row to append to;
    // chopping two also removes the bracket, so that case closes the row itself before its second
    // statement. The 148-value case drops the id, and the word case turns each NULL into a
    // function call.
    const QString buona = riga(1);
    struct Caso {
        const char *nome;
        QString testo;
    } casi[] = {
        {"istruzione in coda", buona.chopped(1) + ", (1); DROP TABLE letture; --"},
        {"chiusura e altra istruzione", buona.chopped(2) + "); DELETE FROM letture;"},
        {"148 valori", riga(1).replace("(1, 'extra', ", "('extra', ")},
        {"testo non chiuso", "(1, 'aperto"},
        {"parola", riga(1).replace("NULL", "SLEEP(5)")},
        {"senza parentesi", "1, 2, 3"},
        {"vuota", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Fresh for each case, so a message left by the previous one can't satisfy the check.
        QVariantList v;
        QString errore;
        EXPECT_FALSE(LeggiTuplaSql(c.testo, v, errore));
        EXPECT_FALSE(errore.isEmpty());
    }
}

// Gives each test an empty letture_gosk with the columns the loader expects, and a letture table
// holding exactly one row. That row is the witness: if a DROP or DELETE hidden in the dump were
// run, the count of letture would no longer be 1.
class DumpGosk : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        QStringList colonne = {"id int primary key"};
        // The first column is skipped because it is already declared as the integer key; the
        // others are plain text, so any value of the dump fits.
        for (const QString &c : ColonneGosk().mid(1))
            colonne << "`" + c + "` text";
        exec(siteDb(), "drop table if exists letture_gosk");
        exec(siteDb(), "create table letture_gosk (" + colonne.join(", ") + ") default charset=latin1");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo) values (1)");
        ASSERT_TRUE(dir.isValid());
    }
    // Writes the dump with CRLF line ends and in Latin-1, matching the charset of the table above.
    // The file is flushed and closed when f goes out of scope, before the caller opens it by the
    // returned path. EXPECT is used because ASSERT can't be used in a function that returns a
    // value.
    QString scriviDump(const QStringList &righe)
    {
        QFile f(dir.filePath("gosk.sql"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((righe.join("\r\n") + "\r\n").toLatin1());
        return f.fileName();
    }
    QTemporaryDir dir;
};

TEST_F(DumpGosk, CaricaAGruppiEScartaLeRigheNonValide)
{
    QStringList righe = {"INSERT INTO letture VALUES"};
    for (int i = 1; i <= 1001; ++i)
        righe << riga(i, i == 3 ? "'O\\'Brien \\\\'" : "'ROSSI'", i == 1001 ? ";" : ",");
    // The order of these two inserts fixes the line numbers: header, 1001 rows, one blank and one
    // bad line make 1004. The bad line sits at index 20, hence "riga 21" when counted from one.
    // Header and blank are read but not listed as discarded.
    righe.insert(10, "");
    righe.insert(20, riga(5000).chopped(1) + ", (1); DROP TABLE letture; --");
    QStringList stati;
    const EsitoDumpGosk e = CaricaDumpGosk(scriviDump(righe), [&](const QString &s) { stati << s; });
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.inserite, 1001);
    EXPECT_EQ(e.righeLette, 1004);
    ASSERT_EQ(e.scartate.size(), 1);
    EXPECT_TRUE(e.scartate[0].startsWith("riga 21: ")) << e.scartate[0].toStdString();
    EXPECT_EQ(stati.first(), "Apertura file: gosk.sql");
    // Four messages fit the opening plus one for each group of 500, 500 and 1 rows.
    EXPECT_EQ(stati.size(), 4);
    EXPECT_EQ(stati.last(), "lettura riga 1004 fatti: 1001");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_gosk"), "1001");
    EXPECT_EQ(scalar(siteDb(), "select utente from letture_gosk where id = 3"), "O'Brien \\");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "1");
}

// A group the database refuses is listed with its lines and counted, not taken as loaded.
TEST_F(DumpGosk, UnGruppoRifiutatoEContatoENonCaricato)
{
    QStringList righe = {"INSERT INTO letture VALUES"};
    for (int i = 1; i <= 700; ++i)
        righe << riga(i, "'ROSSI'", i == 700 ? ";" : ",");
    // The lambda limits the life of the trigger object to the load, so it is gone before the
    // counts below are read.
    const EsitoDumpGosk e = [&] {
        zt::TriggerDiProva t(siteDb(), "zt_rifiuta_gosk",
                             "before insert on letture_gosk for each row if new.id = 650 then signal sqlstate '45000' "
                             "set message_text='rifiutato dalla prova'; end if");
        return CaricaDumpGosk(scriviDump(righe));
    }();
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.inserite, 500);
    EXPECT_EQ(e.rifiutate, 200);
    ASSERT_EQ(e.scartate.size(), 1);
    EXPECT_TRUE(e.scartate[0].startsWith("righe da 502 a 701: rifiutate dal database [ "))
        << e.scartate[0].toStdString();
    EXPECT_TRUE(e.scartate[0].contains("rifiutato dalla prova"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_gosk"), "500");
}

TEST_F(DumpGosk, SenzaTabellaNonCaricaNulla)
{
    exec(siteDb(), "drop table letture_gosk");
    const EsitoDumpGosk e = CaricaDumpGosk(scriviDump({"testa", riga(1)}));
    EXPECT_FALSE(e.eseguito);
    EXPECT_TRUE(e.scartate.join("").contains("letture_gosk"));
}

TEST(RinominaGosk, NonSovrascriveMai)
{
    QTemporaryDir d;
    QDir base(d.path());
    // The numbers sit on both sides of the limits: 126 and 1450 move up by 10000, while 125 and
    // 1451 stay. 127 should move too, but its target 10127 already exists, so it is skipped and
    // reported.
    for (int n : {125, 126, 127, 1450, 1451, 10127})
        ASSERT_TRUE(base.mkdir(CartellaLavGosk(n)));
    QFile dentro(base.filePath("lav_000127/foto.jpg"));
    ASSERT_TRUE(dentro.open(QIODevice::WriteOnly));
    const EsitoRinominaGosk e = RinominaFotoGosk(d.path());
    EXPECT_EQ(e.rinominate, 2);
    EXPECT_EQ(e.saltate, QStringList{"lav_000127 -> lav_010127: esiste già"});
    EXPECT_EQ(base.entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"lav_000125", "lav_000127", "lav_001451", "lav_010126", "lav_010127", "lav_011450"}));
    EXPECT_TRUE(QFile::exists(base.filePath("lav_000127/foto.jpg")));
    // A second run finds nothing to move: the renamed folders are now outside the range and 127 is
    // still blocked.
    EXPECT_EQ(RinominaFotoGosk(d.path()).rinominate, 0);
}

} // namespace
