// Statements whose texts go beyond ASCII (a town, a note, an Italian text in a rule) reach the server
// whole, by each way the program sends one: a statement that writes, one with values put in, a read,
// and a prepared insert of blocks. Under memcheck the ODBC driver reads no byte past what it was given.

#include "platform/OdbcBlocchi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "support/ProgramDb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Texts with characters the driver's wide entries miscount (a unit whose low byte is 0xD8-0xDB:
// "Ø", "Ù", "Ú", "Û", "ǘ"), at the start, in the middle, at the end, many of them, and others beyond
// ASCII for company.
const QString Testi[] = {
    QString::fromUtf8("CANTÙ"),
    QString::fromUtf8("CITTÀ DI CASTELLO"),
    QString::fromUtf8("Nota del cliente n° 5"),
    QString::fromUtf8("ØÙÚÛ"),
    QString::fromUtf8("Ùltimo ǘ in mezzo Ú"),
    QString::fromUtf8("àèéìòù € 5,00 😀"),
    QString(300, QChar(0x00D9)) + "x",
};

} // namespace

class TestiAccentati : public zt::ProgramDbTest {};

TEST_F(TestiAccentati, OgniViaLiPortaInteriAlServer)
{
    ASSERT_TRUE(MySql::EseguiQuery(1, "create table t_acc (id int primary key, testo text, altro text, blocco text) "
                                      "character set utf8mb4"));
    int id = 0;
    for (const QString &t : Testi) {
        SCOPED_TRACE(t.left(40).toStdString());
        const QString n = QString::number(++id);
        // A write whose text ends on such a character, a comment's.
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_acc (id, testo) values (" + n + ", " + Fuzioni::TraApici(t) +
                                              ") -- " + t));
        EXPECT_EQ(MySql::RigheModificate, 1);
        ASSERT_TRUE(MySql::EseguiQuery(1, "update t_acc set altro = ? where id = ?", {t, id}));
        EXPECT_EQ(MySql::RigheModificate, 1);
        {
            platform::odbc::InsertABlocchi blocchi(MySql::Connessione(1),
                                                   "insert into t_acc (id, blocco) values (?, ?) -- " + t);
            ASSERT_TRUE(blocchi.Pronto()) << blocchi.Errore().toStdString();
            platform::odbc::BloccoRighe b(2);
            b.Valore(QString::number(1000 + id));
            b.Valore(t);
            qint64 scritte = 0;
            ASSERT_TRUE(blocchi.Esegui(b, scritte)) << blocchi.Errore().toStdString();
            EXPECT_EQ(scritte, 1);
        }
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs,
                                         "select a.testo, a.altro, b.blocco, " + Fuzioni::TraApici(t) +
                                             " as eco, char_length(a.testo) as n from t_acc a join t_acc b on "
                                             "b.id = a.id + 1000 where a.testo = " +
                                             Fuzioni::TraApici(t) + " -- " + t));
        ASSERT_EQ(rs.RecordCount(), 1);
        for (const char *campo : {"testo", "altro", "blocco", "eco"})
            EXPECT_EQ(rs.Txt(campo), t) << campo;
        EXPECT_EQ(rs.Txt("n").toInt(), int(t.toStdU32String().size()));
    }
    // The server gets each statement as it was written, and nothing after it (of the texts that
    // information_schema, three bytes a character, can show).
    for (const QString &t : Testi) {
        if (std::any_of(t.begin(), t.end(), [](QChar c) { return c.isSurrogate(); }))
            continue;
        SCOPED_TRACE(t.left(40).toStdString());
        const QString sql = "select info from information_schema.processlist where id = connection_id() -- " + t;
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, sql));
        const QString ricevuta = rs.Txt("info");
        EXPECT_TRUE(ricevuta == sql || ricevuta == sql + ' ') << ricevuta.toStdString();
    }
    // A column named with such characters, the statement ending on one outside a comment.
    for (const char *nome : {"Ù", "ØÙ", "prezzo_Ú"}) {
        SCOPED_TRACE(nome);
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select 7 as " + QString::fromUtf8(nome)));
        EXPECT_EQ(rs.FieldNames(), QStringList{QString::fromUtf8(nome)});
        EXPECT_EQ(rs.Txt(QString::fromUtf8(nome)), "7");
    }
    EXPECT_EQ(port.count("#"), 0);
}

// The test above, run again under memcheck: an invalid read, or a branch on a value nobody wrote,
// in the driver or anywhere else, fails it.
TEST(TestiAccentatiMemoria, IlDriverNonLeggeOltreIlTesto)
{
    if (qEnvironmentVariableIsSet("ZUX_SOTTO_VALGRIND"))
        GTEST_SKIP() << "already under valgrind";
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    ASSERT_FALSE(valgrind.isEmpty()) << "valgrind is not installed (scripts/install-deps installs it)";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUX_SOTTO_VALGRIND", "1");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(valgrind, {"--error-exitcode=97", "--leak-check=no", "--num-callers=30",
                       "--suppressions=" ZUX_TEST_DATA_DIR "/support/valgrind_qt.supp",
                       QCoreApplication::applicationFilePath(), "--gtest_filter=TestiAccentati.*"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForFinished(600000));
    // The first reports are enough to see where.
    const QString uscita = QString::fromUtf8(p.readAll()).left(20000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << uscita.toStdString();
    EXPECT_FALSE(uscita.contains("Invalid read")) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
}
