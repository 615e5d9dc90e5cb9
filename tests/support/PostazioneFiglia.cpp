/*
 * Starts this test program again as a child process and keeps the two in step through lines of
 * text. The child reports on its standard output with Riferisci() and blocks on its standard input
 * in AttendiGenitore(); the parent gathers the output in uscita_, searches it for a line's
 * beginning and answers with prosegui(). The two polling functions ask the server's process list
 * whether a connection is stuck in a statement, and DuePostazioniInsieme() joins all this into one
 * scenario.
 */
#include "support/PostazioneFiglia.h"

#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace zt {

PostazioneFiglia::~PostazioneFiglia()
{
    if (p_.state() != QProcess::NotRunning) {
        p_.kill();
        p_.waitForFinished();
    }
}

bool PostazioneFiglia::avvia(const QString &filtro, const QString &databasi, const QHash<QString, QString> &ambiente)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUX_TEST_DATABASES", databasi);
    // Put in after the databases, so an entry of ambiente with the same name wins.
    for (auto i = ambiente.begin(); i != ambiente.end(); ++i)
        env.insert(i.key(), i.value());
    p_.setProcessEnvironment(env);
    // Keeps the child's error output, such as the message of AttendiGenitore(), out of the lines
    // searched here.
    p_.setProcessChannelMode(QProcess::SeparateChannels);
    p_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filtro});
    return p_.waitForStarted();
}

bool PostazioneFiglia::scritta(const QString &inizio)
{
    // Without an event loop the process reads its pipe (and learns of its end) only while it waits.
    p_.waitForReadyRead(0);
    uscita_ += p_.readAllStandardOutput();
    // The text is searched from its start and nothing is consumed; a line still without its
    // newline counts too, unlike in riga().
    for (const QByteArray &r : uscita_.split('\n'))
        if (r.startsWith(inizio.toUtf8()))
            return true;
    return false;
}

std::optional<QString> PostazioneFiglia::riga(const QString &inizio, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        uscita_ += p_.readAllStandardOutput();
        // The newline is required so that a half-received line is not returned: "ESITO o" waits
        // until the rest has come. The search precedes the check for the child's end, so its last
        // lines are still found.
        for (const QByteArray &r : uscita_.split('\n'))
            if (r.startsWith(inizio.toUtf8()) && uscita_.contains(r + '\n'))
                return QString::fromUtf8(r.mid(inizio.toUtf8().size())).trimmed();
        if (p_.state() == QProcess::NotRunning || t.elapsed() > ms)
            return std::nullopt;
        // Waits in slices of at most a second; the floor of 1 matters because a negative time
        // would make Qt wait without limit.
        p_.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(1000, ms - t.elapsed()))));
    }
}

bool PostazioneFiglia::prosegui()
{
    return p_.write("VAI\n") == 4 && p_.waitForBytesWritten(10000);
}

bool PostazioneFiglia::fine(int ms)
{
    const bool finito = p_.waitForFinished(ms);
    uscita_ += p_.readAllStandardOutput();
    return finito && p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
}

void Riferisci(const QString &riga)
{
    std::printf("%s\n", riga.toUtf8().constData());
    // Output to a pipe is buffered in blocks; without the flush the parent would wait for a line
    // still held here.
    std::fflush(stdout);
}

void AttendiGenitore()
{
    char buffer[16];
    if (!std::fgets(buffer, sizeof buffer, stdin))
        std::fprintf(stderr, "the parent is gone\n");
}

std::function<void()> FermoUnaVolta(const char *variabile)
{
    // Copies of a std::function must share one flag, hence the shared pointer. With the variable
    // unset the flag starts true and the hook does nothing.
    auto fermato = std::make_shared<bool>(!qEnvironmentVariableIsSet(variabile));
    return [fermato] {
        if (*fermato)
            return;
        *fermato = true;
        Riferisci("FERMO");
        AttendiGenitore();
    };
}

void RiferisciConnessione()
{
    MySql::Recordset rs;
    const bool letto = MySql::ApriRecordset(1, rs, "select connection_id() as id");
    Riferisci("CONNESSIONE " + (letto && !rs.Eof() ? rs.TxtNum("id") : QString("0")));
}

bool AttendeUnBlocco(QSqlDatabase db, qint64 id, PostazioneFiglia &figlio, const QString &finito, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // An idle connection also shows a growing time, but under the command Sleep, so only
        // running statements are counted.
        QSqlQuery q(db);
        if (q.exec("select count(*) from information_schema.processlist where id=" + QString::number(id) +
                   " and command in ('Query','Execute') and time>=1") &&
            q.next() && q.value(0).toInt() > 0)
            return true;
        if (figlio.scritta(finito) || !figlio.inCorso())
            return false;
        QThread::msleep(20);
    }
    return false;
}

bool AttendeUnaRigaDiBlocco(QSqlDatabase db, const std::function<bool()> &finito, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QSqlQuery q(db);
        // This query's own text contains the table's name, so its own connection has to be left
        // out.
        if (q.exec("select count(*) from information_schema.processlist where id<>connection_id() and info like '%" +
                   MySql::TabellaBlocchi + "%' and time>=1") &&
            q.next() && q.value(0).toInt() > 0)
            return true;
        if (finito())
            return false;
        QThread::msleep(20);
    }
    return false;
}

EsitiDiDue DuePostazioniInsieme(const QString &filtro, const QString &databasi, const QHash<QString, QString> &primo,
                                const QHash<QString, QString> &secondo, QSqlDatabase db, bool attende)
{
    PostazioneFiglia a, b;
    EsitiDiDue e{"nessuno", "nessuno"};
    // riga() gives an empty but present value for a bare "FERMO", so this tests whether the line
    // came, not what follows it. The second child starts only after it, which fixes the order of
    // the two.
    if (!a.avvia(filtro, databasi, primo) || !a.riga("FERMO")) {
        ADD_FAILURE() << "the first workstation did not stop: " << a.uscita().toStdString();
        return e;
    }
    if (!b.avvia(filtro, databasi, secondo)) {
        ADD_FAILURE() << "the second workstation did not start";
        return e;
    }
    if (attende)
        EXPECT_TRUE(AttendeUnaRigaDiBlocco(db, [&] { return b.scritta("ESITO") || !b.inCorso(); }))
            << "the second workstation did not wait: " << b.uscita().toStdString();
    else
        EXPECT_TRUE(b.riga("ESITO ")) << b.uscita().toStdString();
    EXPECT_TRUE(a.prosegui());
    e.primo = a.riga("ESITO ").value_or("nessuno");
    e.secondo = b.riga("ESITO ").value_or("nessuno");
    EXPECT_TRUE(a.fine()) << a.uscita().toStdString();
    EXPECT_TRUE(b.fine()) << b.uscita().toStdString();
    return e;
}

} // namespace zt
