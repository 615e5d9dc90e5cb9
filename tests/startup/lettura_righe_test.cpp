// The reads of the program fill their recordsets through row arrays bound to the columns: every value
// comes out with the type and content Qt's ODBC driver gave it, inside a transaction a read sees the
// transaction's own rows, and a read cut off is an error, never a short result.
#include "support/LetturaQSqlQuery.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/SessioneUccisa.h"

#include "platform/OdbcReader.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"

#include <QDate>
#include <QThread>
#include <cmath>
#include <memory>

namespace {

class LetturaRighe : public zt::ProgramDbTest {
protected:
    void TearDown() override
    {
        platform::odbc::FetchProbe = nullptr;
        MySql::LetturaDiretta = true;
        platform::odbc::RowProbe = nullptr;
        zt::ProgramDbTest::TearDown();
    }
    // t_tipi: a column of every type the schema uses, and of some that expressions give; its rows
    // hold NULLs, empty values, the extremes and texts longer than a bound buffer.
    void creaTipi(const QString &lungo, const QString &lunghissimo)
    {
        exec(siteDb(), "drop table if exists t_tipi");
        exec(siteDb(),
             "create table t_tipi (id int primary key, vc varchar(255), vl varchar(100) character set latin1, "
             "ch char(3), tx text, mt mediumtext, bl mediumblob, vb varbinary(8), ti tinyint, tiu tinyint "
             "unsigned, si smallint, siu smallint unsigned, mi mediumint, i int, iu int unsigned, bi bigint, "
             "biu bigint unsigned, d date, dt datetime, dt3 datetime(3), tm time, de decimal(10,2), de2 "
             "decimal(20,10), db double, dbu double unsigned, fl float, bt bit(1), y year) default "
             "charset=utf8mb4");
        exec(siteDb(), "insert into t_tipi (id) values (1)"); // every field NULL
        exec(siteDb(),
             "insert into t_tipi values (2, '', '', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, '2024-01-31', "
             "'2024-01-31 00:00:00', '2024-01-31 10:20:30.456', '00:00:00', 0, 0, 0, 0, 0, b'0', 2024)");
        exec(siteDb(), "insert into t_tipi values (3, repeat('€', 255), repeat('Š', 100), 'ŸŽž', '" + lungo + "', '" +
                           lunghissimo +
                           "', repeat('x', 5000), x'00ff00ff00ff00ff', -128, 255, -32768, 65535, "
                           "-8388608, -2147483648, 4294967295, -9223372036854775808, 18446744073709551615, "
                           "'0000-00-00', '0000-00-00 00:00:00', '9999-12-31 23:59:59.999', '-838:59:59', "
                           "-99999999.99, 1234567890.0123456789, 1.5e300, 2.5, 1.25, b'1', 1901)");
        exec(siteDb(),
             "insert into t_tipi values (4, 'città €uro “œ” 😀', 'città €uro “œ” š', 'àè', 'a\\0b', 'ab\\0', "
             "'a\\0b', 'a\\0', 127, 1, 32767, 1, 8388607, 2147483647, 0, 9223372036854775807, 0, '2024-00-15', "
             "'2024-02-30 10:00:00', '0001-01-01 00:00:00', '838:59:59', 0.01, -0.0000000001, -1e-300, 0, "
             "-3.4e38, null, 2155)");
        exec(siteDb(), "insert into t_tipi (id, d, tm, vc) values (5, '0001-01-01', '23:59:59', ' spazi ')");
    }
};

QString descrivi(const QVariant &v)
{
    if (!v.isValid())
        return "(nessun valore)";
    QString testo = v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString();
    if (testo.size() > 60)
        testo = testo.left(30) + "…(" + QString::number(testo.size()) + ")";
    return QString::fromLatin1(v.typeName()) + " " + testo;
}

// Every field of every row, by type and content; the differences, one a line.
QString differenze(MySql::Recordset &atteso, MySql::Recordset &letto)
{
    QStringList d;
    if (atteso.FieldNames() != letto.FieldNames())
        d << "nomi: " + atteso.FieldNames().join(',') + " / " + letto.FieldNames().join(',');
    if (atteso.RecordCount() != letto.RecordCount())
        d << "righe: " + QString::number(atteso.RecordCount()) + " / " + QString::number(letto.RecordCount());
    for (atteso.MoveFirst(), letto.MoveFirst(); !atteso.Eof() && !letto.Eof() && d.size() < 20;
         atteso.MoveNext(), letto.MoveNext())
        for (int c = 0; c < atteso.FieldCount(); ++c) {
            const QVariant a = atteso.Field(c), l = letto.Field(c);
            if (a.isValid() != l.isValid() || a.typeId() != l.typeId() || a != l)
                d << "riga " + QString::number(atteso.AbsolutePosition()) + " " + atteso.FieldName(c) + ": " +
                         descrivi(a) + " / " + descrivi(l);
        }
    return d.join('\n');
}

// The rows of a forward read, every block's, as one recordset of their QVariants; `diretta`: on the
// target's connection of its own or on the target's connection. A read of no rows hands no block, so
// no names either: it takes `nomi`.
bool leggiAvanti(const QString &sql, bool diretta, QStringList nomi, MySql::Recordset &out)
{
    MySql::LetturaDiretta = diretta;
    QVector<QVector<QVariant>> righe;
    const bool ok = MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        nomi = b.FieldNames();
        for (; !b.Eof(); b.MoveNext()) {
            QVector<QVariant> riga;
            for (int c = 0; c < b.FieldCount(); ++c)
                riga << b.Field(c);
            righe << riga;
        }
        return true;
    });
    MySql::LetturaDiretta = true;
    out.Riempi(nomi, righe);
    return ok;
}

} // namespace

TEST_F(LetturaRighe, EveryValueHasTheTypeAndContentOfTheDriversOwnRead)
{
    const QString lungo = QString("abcdefghij").repeated(300);   // beyond a bound buffer
    const QString lunghissimo = QString("èùé€").repeated(20000); // beyond Qt's own pieces too
    creaTipi(lungo, lunghissimo);
    const QString tutte = "select * from t_tipi order by id";
    const QString istruzioni[] = {
        tutte,
        // A statement with a literal beyond ASCII, and no row.
        "select vc from t_tipi where vc = 'città €uro' and id > 0",
        "select count(*) as n, sum(i) as s, avg(de) as a, max(vc) as m, null as nulla, if(id > 2, 1, 0) as f, "
        "cast(id as unsigned) as u, concat(vl, '-') as c, curdate() as oggi, cast('' as char(10) character set latin1) "
        "as vuoto from t_tipi group by id order by id",
        // A time the driver cannot give as a time, alone in its block and among good ones.
        "select sec_to_time(90000) as t",
        "select id, tm, sec_to_time(id * 30000) as t from t_tipi order by id",
        "show columns from t_tipi",
        // Texts with NULs in them, one of them beyond a bound buffer.
        "select 'a\\0b' as a, '\\0abc' as b, 'abc\\0\\0' as c, concat(repeat('x', 3000), '\\0', 'y') as d",
        // Line breaks inside values.
        "select concat('uno', char(10), 'due', char(13), char(10), 'tre') as a, concat(repeat('riga\\n', 800), 'fine') "
        "as b, '\\r' as c",
        // Several blocks, with values read again by themselves in the first and in a later one.
        "select seq, concat('riga ', seq) as testo, if(seq in (7, 1500, 2999), repeat('lungo ', 1000), 'corto') as "
        "nota, seq * 1.5 as d from seq_1_to_3000",
    };
    for (const QString &sql : istruzioni) {
        SCOPED_TRACE(sql.toStdString());
        MySql::Recordset atteso, letto, avanti, diretto;
        QString errore;
        ASSERT_TRUE(zt::RiempiConQSqlQuery(MySql::Connessione(1), sql, atteso, &errore)) << errore.toStdString();
        ASSERT_TRUE(MySql::ApriRecordset(1, letto, sql)) << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(differenze(atteso, letto).toStdString(), "");
        // The forward reader on the target's connection, and through the client library on a
        // connection of its own: the same types and values.
        ASSERT_TRUE(leggiAvanti(sql, false, atteso.FieldNames(), avanti)) << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(differenze(atteso, avanti).toStdString(), "");
        ASSERT_TRUE(leggiAvanti(sql, true, atteso.FieldNames(), diretto)) << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(differenze(atteso, diretto).toStdString(), "");
        // A recordset that reads no state of the session, filled through the client library.
        MySql::Recordset indipendente;
        ASSERT_TRUE(MySql::ApriRecordset(1, indipendente, sql, {}, MySql::Origine::Tabelle))
            << MySql::UltimoErrore.toStdString();
        EXPECT_EQ(differenze(atteso, indipendente).toStdString(), "");
    }
    // A few values spelled out, so that the comparison does not only compare two wrong reads.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, tutte));
    rs.Move(2);
    EXPECT_EQ(rs.Field("vc").toString(), QString("€").repeated(255));
    EXPECT_EQ(rs.Field("vl").toString(), QString("Š").repeated(100));
    EXPECT_EQ(rs.Field("tx").toString(), lungo);
    EXPECT_EQ(rs.Field("mt").toString(), lunghissimo);
    EXPECT_EQ(rs.Field("bl").toByteArray(), QByteArray(5000, 'x'));
    EXPECT_EQ(rs.Field("biu").typeId(), QMetaType::ULongLong);
    EXPECT_EQ(rs.Field("biu").toULongLong(), 18446744073709551615ull);
    EXPECT_EQ(rs.Field("bi").toLongLong(), std::numeric_limits<qlonglong>::min());
    EXPECT_EQ(rs.Field("ti").typeId(), QMetaType::UInt);
    EXPECT_FALSE(rs.Field("d").isValid()); // 0000-00-00
    EXPECT_FALSE(rs.Field("tm").isValid());
    rs.Move(3);
    EXPECT_EQ(rs.Field("vc").toString(), "città €uro “œ” 😀");
    EXPECT_EQ(rs.Field("vl").toString(), "città €uro “œ” š");
    EXPECT_EQ(rs.Field("dt3").toDateTime(), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    EXPECT_EQ(rs.Field("d").typeId(), QMetaType::QDate);
    EXPECT_FALSE(rs.Field("d").toDate().isValid()); // 2024-00-15
    EXPECT_EQ(rs.Field("de").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.Field("de").toDouble(), 0.01);
    EXPECT_EQ(rs.Txt("ID"), "4");
}

// The typed reads give, for every field of every type, what the QVariant of the field gives once
// converted: the callers that moved onto them read the same values.
TEST_F(LetturaRighe, TypedReadsGiveWhatTheFieldsValueGives)
{
    creaTipi(QString("abcdefghij").repeated(300), QString("èùé€").repeated(2000));
    const QString istruzioni[] = {
        "select * from t_tipi order by id",
        "select count(*) as n, sum(i) as s, avg(de) as a, max(vc) as m, null as nulla, if(id > 2, 1, 0) as f, "
        "cast(id as unsigned) as u, concat(vl, '-') as c, cast(d as date) as giorno, ' 12 ' as spazi, '1e3' as e, "
        "'12abc' as misto, -1 as meno from t_tipi group by id order by id",
    };
    for (const QString &sql : istruzioni) {
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
        int campi = 0;
        for (; !rs.Eof(); rs.MoveNext())
            for (int c = -1; c <= rs.FieldCount(); ++c, ++campi) {
                SCOPED_TRACE(sql.toStdString() + ", riga " + std::to_string(rs.AbsolutePosition()) + ", " +
                             rs.FieldName(c).toStdString());
                const QVariant v = rs.Field(c);
                EXPECT_EQ(rs.IsNull(c), !v.isValid() || v.isNull());
                EXPECT_EQ(rs.Txt(c).toStdString(), Fuzioni::TXT(v).toStdString());
                EXPECT_EQ(rs.Txt(rs.FieldName(c)).toStdString(), Fuzioni::TXT(rs.Field(rs.FieldName(c))).toStdString());
                EXPECT_EQ(rs.TxtNum(c).toStdString(), Fuzioni::TXTNUM(v).toStdString());
                bool ok = false, okAtteso = false;
                EXPECT_EQ(rs.Intero(c, &ok), v.toLongLong(&okAtteso));
                EXPECT_EQ(ok, okAtteso);
                const double n = rs.Numero(c), atteso = v.toDouble();
                EXPECT_TRUE(n == atteso || (std::isnan(n) && std::isnan(atteso))) << n << " / " << atteso;
                EXPECT_EQ(rs.Data(c), v.toDate());
            }
        EXPECT_GT(campi, 50);
    }
    // A recordset of the caller's own values answers the same way.
    MySql::Recordset propri;
    propri.Riempi({"n", "t", "vuoto"}, {{QVariant(qlonglong(-5)), QVariant("7"), QVariant()}});
    EXPECT_EQ(propri.Intero(0), -5);
    EXPECT_EQ(propri.TxtNum(1), "7");
    EXPECT_TRUE(propri.IsNull(2));
    EXPECT_FALSE(propri.IsNull(0));
}

TEST_F(LetturaRighe, AReadInsideATransactionSeesItsOwnUncommittedRow)
{
    exec(siteDb(), "create table t_propria (id int primary key, nome varchar(20))");
    exec(siteDb(), "insert into t_propria values (1, 'prima')");
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_propria values (2, 'mia')"));
        // Another session does not see it yet: it is the transaction's alone.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from t_propria"), "1");
        for (const MySql::Origine s : {MySql::Origine::Sessione, MySql::Origine::Tabelle}) {
            MySql::Recordset rs;
            ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select nome from t_propria order by id", {}, s));
            ASSERT_EQ(rs.RecordCount(), 2);
            rs.MoveLast();
            EXPECT_EQ(rs.Txt("nome"), "mia");
        }
        QStringList avanti;
        ASSERT_TRUE(MySql::LeggiAvanti(1, "select nome from t_propria order by id", {}, "nella prova",
                                       [&](MySql::Recordset &b) {
                                           for (; !b.Eof(); b.MoveNext())
                                               avanti << b.Txt("nome");
                                           return true;
                                       }));
        EXPECT_EQ(avanti, QStringList({"prima", "mia"}));
    } // rolled back
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select count(*) as n from t_propria"));
    EXPECT_EQ(rs.TxtNum("n"), "1");
}

TEST_F(LetturaRighe, TheForwardReaderHandsEveryRowOnceInBlocksAndCanStop)
{
    qint64 righe = 0, somma = 0;
    int blocchi = 0;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select seq, repeat('y', seq % 7) as t from seq_1_to_5000 where seq > ?", {0},
                                   "nella prova", [&](MySql::Recordset &b) {
                                       ++blocchi;
                                       for (; !b.Eof(); b.MoveNext()) {
                                           ++righe;
                                           somma += b.Field("seq").toLongLong();
                                       }
                                       return true;
                                   }));
    EXPECT_EQ(righe, 5000);
    EXPECT_EQ(somma, 5000LL * 5001 / 2);
    EXPECT_GT(blocchi, 4);
    // A recordset the caller keeps is a block of its own, untouched by the blocks after it.
    MySql::Recordset primo;
    blocchi = 0;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select seq from seq_1_to_5000", {}, "nella prova", [&](MySql::Recordset &b) {
        if (blocchi++ == 0)
            primo = b;
        return blocchi < 3;
    }));
    EXPECT_EQ(blocchi, 3);
    ASSERT_GT(primo.RecordCount(), 0);
    EXPECT_EQ(primo.TxtNum("seq"), "1");
    primo.MoveLast();
    EXPECT_EQ(primo.TxtNum("seq"), QString::number(primo.RecordCount()));
}

// A statement the server stops after it has sent part of its rows is a refused statement, sent once.
TEST_F(LetturaRighe, AReadTheServerStopsHalfwayFails)
{
    zt::LogCatturato log;
    const QString sql = "select seq, if(seq = 2500, (select 1 union select 2), seq) as v from seq_1_to_3000";
    MySql::Recordset rs;
    rs.Riempi({"x"}, {{1}});
    EXPECT_FALSE(MySql::Esegui(1, rs, sql, {}, "nella prova"));
    EXPECT_EQ(rs.RecordCount(), 1); // left as it was
    EXPECT_TRUE(MySql::UltimoErrore.contains("1242")) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(port.count("#"), 1);
    port.clear();
    qint64 righe = 0;
    EXPECT_FALSE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        righe += b.RecordCount();
        return true;
    }));
    EXPECT_LT(righe, 3000);
    EXPECT_TRUE(log.contiene("### Errore nella prova")) << log.testo().toStdString();
}

// The link lost while the rows come: outside a transaction the read is sent again on a new
// connection and comes back whole; inside one it fails, as the transaction went with the link.
TEST_F(LetturaRighe, AReadCutOffByALostConnectionIsNeverTakenForAWholeOne)
{
    const QString sql = "select seq, if(seq = 2000, sleep(2), 0) as pausa from seq_1_to_4000";
    struct Caso {
        const char *nome;
        bool transazione;
        MySql::Origine origine;
    } casi[] = {{"outside a transaction", false, MySql::Origine::Sessione},
                {"inside a transaction", true, MySql::Origine::Sessione},
                {"outside a transaction, on the connection of its own", false, MySql::Origine::Tabelle}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        std::unique_ptr<MySql::Transazione> t;
        if (c.transazione) {
            t = std::make_unique<MySql::Transazione>(1);
            ASSERT_TRUE(t->Ok());
        }
        // The session the read runs on is the one cut.
        MySql::Recordset id;
        ASSERT_TRUE(MySql::ApriRecordset(1, id, "select connection_id() as id", {}, c.origine));
        MySql::Recordset rs;
        bool ok = false;
        {
            zt::SessioneUccisa killer(id.Txt("id"), 700);
            ok = MySql::ApriRecordset(1, rs, sql, {}, c.origine);
        }
        if (c.transazione) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(rs.RecordCount(), 0);
            EXPECT_EQ(port.count("#"), 1);
        } else {
            ASSERT_TRUE(ok) << MySql::UltimoErrore.toStdString();
            EXPECT_EQ(rs.RecordCount(), 4000);
        }
    }
}

// The driver fails the fetch of a later block, as a link lost in the middle of the rows does: the
// recordset is never the blocks before, the forward reader's caller learns that its blocks are not
// the whole result.
TEST_F(LetturaRighe, AFetchThatFailsAfterTheFirstBlocksFailsTheRead)
{
    zt::LogCatturato log;
    const QString sql = "select seq from seq_1_to_5000";
    int tentativi = 0;
    platform::odbc::FetchProbe = [&](qsizetype blocco) { return blocco != 2 || ++tentativi > 1; };
    // Outside a transaction the read runs again, whole.
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, sql)) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(rs.RecordCount(), 5000);
    EXPECT_EQ(tentativi, 2);
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        tentativi = 0;
        MySql::Recordset dentro;
        EXPECT_FALSE(MySql::ApriRecordset(1, dentro, sql));
        EXPECT_EQ(dentro.RecordCount(), 0);
    }
    port.clear();
    tentativi = 0;
    qint64 righe = 0;
    EXPECT_FALSE(MySql::LeggiAvanti(1, sql, {}, "nella prova", [&](MySql::Recordset &b) {
        righe += b.RecordCount();
        return true;
    }));
    EXPECT_GT(righe, 0);
    EXPECT_LT(righe, 5000);
    EXPECT_EQ(tentativi, 1); // blocks handed over: not sent again
    EXPECT_TRUE(log.contiene("### Errore nella prova")) << log.testo().toStdString();
    EXPECT_EQ(port.count("#"), 1);
}

// The read fails part way through a block: the rows of that block before the failure never reach the
// forward reader's caller, only the whole blocks before it, and the read fails.
TEST_F(LetturaRighe, ARowThatFailsPartWayThroughABlockHandsNoneOfThatBlock)
{
    const struct {
        qsizetype riga; // the row whose fetch fails (blocks of 1,000 rows)
        qint64 consegnate;
    } casi[] = {{300, 0}, {1500, 1000}};
    // The driver's reader, whose blocks these are.
    MySql::LetturaDiretta = false;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.riga);
        platform::odbc::RowProbe = [&](qsizetype riga) { return riga != c.riga; };
        qint64 righe = 0;
        EXPECT_FALSE(
            MySql::LeggiAvanti(1, "select seq from seq_1_to_5000", {}, "nella prova", [&](MySql::Recordset &b) {
                righe += b.RecordCount();
                return true;
            }));
        EXPECT_EQ(righe, c.consegnate);
    }
}

// A reconnection while the caller works on a block (its own statement found the link dead): on the
// target's connection it leaves the read's statement behind, and the read fails instead of ending
// early; on the read's connection of its own the rows go on coming, every one of them.
TEST_F(LetturaRighe, AReconnectionDuringAForwardReadFailsIt)
{
    exec(siteDb(), "create table t_scrive (id int auto_increment primary key)");
    for (const bool diretta : {false, true}) {
        SCOPED_TRACE(diretta ? "on a connection of its own" : "on the target's connection");
        MySql::LetturaDiretta = diretta;
        int blocchi = 0;
        qint64 righe = 0;
        const bool ok =
            MySql::LeggiAvanti(1, "select seq from seq_1_to_5000", {}, "nella prova", [&](MySql::Recordset &b) {
                righe += b.RecordCount();
                if (blocchi++ == 0) {
                    zt::UccidiSessione(1);
                    QThread::msleep(200);
                    MySql::SogliaVerificaConnessioneMs = 0;
                    EXPECT_TRUE(MySql::EseguiQuery(1, "insert into t_scrive values ()"))
                        << MySql::UltimoErrore.toStdString();
                    MySql::SogliaVerificaConnessioneMs = 10000;
                }
                return true;
            });
        if (diretta) {
            EXPECT_TRUE(ok) << MySql::UltimoErrore.toStdString();
            EXPECT_EQ(righe, 5000);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(blocchi, 1);
            EXPECT_TRUE(MySql::UltimoErrore.contains("connessione chiusa durante la lettura"))
                << MySql::UltimoErrore.toStdString();
        }
    }
}

// Outside a transaction the forward read runs on a connection of its own, which keeps the session
// the program's statements expect; a read from inside a caller's block, while that connection
// streams the rows of the first, runs on the target's connection, and both come whole.
TEST_F(LetturaRighe, TheForwardReadOutsideATransactionRunsOnAConnectionOfItsOwn)
{
    const QString mia = zt::IdSessione(1);
    QString id, modo, limite;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select connection_id(), @@session.sql_mode, @@session.max_statement_time", {},
                                   "nella prova", [&](MySql::Recordset &b) {
                                       id = b.Txt(0);
                                       modo = b.Txt(1);
                                       limite = b.Txt(2);
                                       return true;
                                   }));
    EXPECT_NE(id, mia);
    EXPECT_EQ(modo, "NO_ENGINE_SUBSTITUTION");
    EXPECT_EQ(limite, "300");
    qint64 esterne = 0, interne = 0;
    QString idInterna;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select seq from seq_1_to_3000", {}, "nella prova", [&](MySql::Recordset &b) {
        esterne += b.RecordCount();
        if (idInterna.isEmpty()) {
            EXPECT_TRUE(MySql::LeggiAvanti(1, "select connection_id(), seq from seq_1_to_2500", {}, "nella prova",
                                           [&](MySql::Recordset &d) {
                                               idInterna = d.Txt(0);
                                               interne += d.RecordCount();
                                               return true;
                                           }));
        }
        return true;
    }));
    EXPECT_EQ(esterne, 3000);
    EXPECT_EQ(interne, 2500);
    EXPECT_EQ(idInterna, mia);
    // The connection of its own follows the target's: opened again once the target's was, and once
    // it was itself lost, the read after it comes whole.
    auto idDiretta = [] {
        QString letto;
        EXPECT_TRUE(MySql::LeggiAvanti(1, "select connection_id()", {}, "nella prova", [&](MySql::Recordset &b) {
            letto = b.Txt(0);
            return true;
        })) << MySql::UltimoErrore.toStdString();
        return letto;
    };
    ASSERT_EQ(idDiretta(), id);
    ASSERT_TRUE(MySql::Connetti(1));
    const QString dopo = idDiretta();
    EXPECT_NE(dopo, id);
    EXPECT_NE(dopo, zt::IdSessione(1));
    exec(siteDb(), "kill " + dopo);
    qint64 righe = 0;
    EXPECT_TRUE(MySql::LeggiAvanti(1, "select seq from seq_1_to_3000", {}, "nella prova", [&](MySql::Recordset &b) {
        righe += b.RecordCount();
        return true;
    })) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(righe, 3000);
    EXPECT_NE(idDiretta(), dopo);
}

// A recordset that reads no state of the session runs, outside a transaction, on the target's
// connection of its own; one that may read it (the default) runs on the target's connection, and
// sees its temporary tables. While the connection of its own streams a forward read, a recordset
// read from inside a block runs on the target's connection and comes whole.
TEST_F(LetturaRighe, ARecordsetReadsOnAConnectionOfItsOwnOnlyWhenItReadsNoStateOfTheSession)
{
    const QString mia = zt::IdSessione(1);
    ASSERT_TRUE(MySql::EseguiQuery(1, "create temporary table t_sessione (n int)"));
    ASSERT_TRUE(MySql::EseguiQuery(1, "insert into t_sessione values (7)"));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id, n from t_sessione"))
        << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(rs.Txt("id"), mia);
    EXPECT_EQ(rs.TxtNum("n"), "7");
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select connection_id() as id, @@session.sql_mode as m", {},
                                     MySql::Origine::Tabelle));
    const QString propria = rs.Txt("id");
    EXPECT_NE(propria, mia);
    EXPECT_EQ(rs.Txt("m"), "NO_ENGINE_SUBSTITUTION");
    qint64 righe = 0;
    QString dentro;
    int interne = 0;
    ASSERT_TRUE(MySql::LeggiAvanti(1, "select seq from seq_1_to_3000", {}, "nella prova", [&](MySql::Recordset &b) {
        righe += b.RecordCount();
        if (dentro.isEmpty()) {
            MySql::Recordset r;
            EXPECT_TRUE(MySql::ApriRecordset(1, r, "select connection_id() as id, seq from seq_1_to_2500", {},
                                             MySql::Origine::Tabelle));
            dentro = r.Txt("id");
            interne = r.RecordCount();
        }
        return true;
    }));
    EXPECT_EQ(righe, 3000);
    EXPECT_EQ(dentro, mia);
    EXPECT_EQ(interne, 2500);
}
