// The Access reader over mdbtools: the CSV of mdb-export as cases, and the reader driving stand-in
// mdb-tables and mdb-export programs (a readable file, a missing table, a damaged file).

#include "tools/migration/Mdb_Tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// An empty field without quotes is a Null, while "" in quotes is an empty text; the migrations
// treat the two differently. A quoted field keeps its comma and line break, and rows may end in LF
// or CRLF. Column names are found whatever their case, and an unknown column reads like a Null.
TEST(CsvMdb, CampiTestiENull)
{
    TabellaMdb t;
    QString errore;
    ASSERT_TRUE(LeggiCsvMdb("COD,Descrizione,nota\n5,\"Vetro \"\"rotto\"\"\",\n12,\"\",\"a,b\r\nc\"\r\n", t, errore))
        << errore.toStdString();
    EXPECT_EQ(t.colonne, (QStringList{"COD", "Descrizione", "nota"}));
    ASSERT_EQ(t.righe.size(), 2);
    EXPECT_EQ(t.Valore(0, "descrizione"), ValoreMdb("Vetro \"rotto\""));
    EXPECT_EQ(t.Valore(0, "nota"), std::nullopt);
    EXPECT_EQ(t.Valore(1, "Descrizione"), ValoreMdb(""));
    EXPECT_EQ(t.Valore(1, "nota"), ValoreMdb("a,b\r\nc"));
    EXPECT_EQ(t.Valore(1, "assente"), std::nullopt);
    // The same table object is read into again: the second file must replace the earlier columns
    // and rows, not add to them.
    ASSERT_TRUE(LeggiCsvMdb("città\n\"perché\"\n", t, errore));
    EXPECT_EQ(t.Valore(0, "città"), ValoreMdb("perché"));
}

TEST(CsvMdb, RifiutaIlMalformato)
{
    // In order: no header, too few fields, a quote left open, text after a closing quote, too many
    // fields.
    for (const char *csv : {"", "a,b\n1\n", "a\n\"aperta\n", "a\n\"x\"y\n", "a,b\n1,2,3\n"}) {
        TabellaMdb t;
        QString errore;
        EXPECT_FALSE(LeggiCsvMdb(csv, t, errore)) << csv;
        EXPECT_FALSE(errore.isEmpty()) << csv;
    }
}

// Puts two small shell scripts ahead of the real programs on PATH, so the reader is tested without
// mdbtools installed.
class MdbToolsFinti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid() && dati.isValid());
        scrivi("mdb-tables", "#!/bin/sh\ncase \"$2\" in *rotto*) echo guasto >&2; exit 1;; esac\n"
                             "printf 'caricofile\\nLETTURE\\n'\n");
        // This script prints the same rows for any table and insists on -D as its first argument.
        // The refusal of a missing table therefore has to come from the list printed by
        // mdb-tables.
        scrivi("mdb-export",
               "#!/bin/sh\n[ \"$1\" = -D ] || exit 2\nprintf 'letsequenza,letutente\\n1,\"O\"\"Brien\"\\n2,\\n'\n");
        percorsoPrima = qgetenv("PATH");
        // PATH belongs to the whole process, so TearDown puts the old value back for the tests
        // that follow.
        qputenv("PATH", bin.path().toUtf8() + ":" + percorsoPrima);
        // The files stay empty: just their presence and their names matter to the scripts.
        for (const char *f : {"DB_000235.MDB", "DB_rotto.MDB"}) {
            QFile file(dati.filePath(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override { qputenv("PATH", percorsoPrima); }
    void scrivi(const QString &nome, const QByteArray &testo)
    {
        QFile f(bin.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        // Without the execute permission the script could not be started.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir bin, dati;
    QByteArray percorsoPrima;
};

TEST_F(MdbToolsFinti, LeggeUnaTabellaSenzaRiguardoAlleMaiuscole)
{
    QString errore;
    auto db = ApriMdbTools(dati.filePath("DB_000235.MDB"), errore);
    ASSERT_TRUE(db) << errore.toStdString();
    TabellaMdb t;
    ASSERT_TRUE(db->Leggi("letture", t, errore)) << errore.toStdString();
    ASSERT_EQ(t.righe.size(), 2);
    EXPECT_EQ(t.Valore(0, "LETUTENTE"), ValoreMdb("O\"Brien"));
    EXPECT_EQ(t.Valore(1, "letutente"), std::nullopt);
    // The database stays usable after a good read, and the error names the table that was asked
    // for.
    EXPECT_FALSE(db->Leggi("ILLEGGIBILITA", t, errore));
    EXPECT_TRUE(errore.contains("ILLEGGIBILITA"));
}

TEST_F(MdbToolsFinti, UnFileRottoOMancanteEDettoSoltanto)
{
    // The first file exists but makes mdb-tables fail; the second was not created. Both messages
    // carry the bare file name without its folder.
    struct Caso {
        const char *file, *messaggio;
    } casi[] = {{"DB_rotto.MDB", "File Access non leggibile: DB_rotto.MDB"},
                {"DB_000999.MDB", "File non trovato: DB_000999.MDB"}};
    for (const Caso &c : casi) {
        QString errore;
        EXPECT_FALSE(ApriMdbTools(dati.filePath(c.file), errore));
        EXPECT_EQ(errore, c.messaggio);
    }
}

} // namespace
