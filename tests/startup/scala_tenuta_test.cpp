// The start-up's upgrade beside a table that another workstation holds, with three real processes:
// one workstation holds a one-pass read of the table as an export holds it, this process runs the
// start-up's check, and a third workstation reads rows of the table one at a time throughout. The
// third one's reads wait only during the ladder's short tries, never for the whole of its patience;
// the ladder names the workstation that holds the table, by what it holds, and past its last try
// says so once, with the next start resuming. Neither a read that queued behind the change nor a
// long statement that names the table without holding it is taken for the holder.
#include "support/LadderDb.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"

#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"

#include "platform/ClientReader.h"
#include "platform/ServerLink.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <iostream>
#include <thread>

namespace {

using namespace Versione_e_Aggiornamenti;

const char *const VarRuolo = "ZUX_FIGLIO_SCALA"; // "tiene", "legge", "accoda" or "dorme"
const char *const Tabella = "letture_in_spedizione";
// A read of one row of the table takes milliseconds: a longer one queued for the table.
constexpr qint64 LetturaInAttesaMs = 50;

// The other two workstations, each with an account of its own so that the server tells them apart.
class ScalaTenutaFiglia : public zt::ProgramDbTest {
protected:
    // Holds a one-pass read of the table through the client library: its first block fetched, the
    // rest (and with it the table's metadata lock) left on the server until the parent lets it go.
    void tieni()
    {
        platform::client::Settings s;
        s.account = dbs()->params(dbs()->site);
        s.identity = scalar(siteDb(), QString::fromLatin1(platform::link::IdentityQuery));
        platform::client::Connection c;
        platform::odbc::Failure f;
        ASSERT_TRUE(c.open(s, f)) << f.text.toStdString();
        {
            platform::client::Reader r(c);
            platform::odbc::Rows righe;
            ASSERT_TRUE(r.execute(QString("select * from ") + Tabella) && r.fetch(righe))
                << r.failure().text.toStdString();
            zt::Riferisci("TENUTA");
            zt::AttendiGenitore();
        }
        c.close();
    }

    // Reads one row of the table after another, through the program's connection, until the parent
    // says stop; then "ATTESE <longest ms> <total ms of the reads that waited> <reads that waited>
    // <reads>".
    void leggi()
    {
        std::atomic<bool> basta{false};
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, QString("select count(*) as n from ") + Tabella));
        std::thread attesa([&] {
            zt::AttendiGenitore();
            basta = true;
        });
        zt::Riferisci("PRONTO");
        qint64 massima = 0, totale = 0;
        int attese = 0, letture = 0;
        while (!basta) {
            QElapsedTimer t;
            t.start();
            const bool letta = MySql::ApriRecordset(
                1, rs, QString("select sequenza from ") + Tabella + " where id_lettura = ?", {letture % 1000 + 1});
            const qint64 ms = t.elapsed();
            EXPECT_TRUE(letta) << MySql::UltimoErrore.toStdString();
            ++letture;
            massima = std::max(massima, ms);
            if (ms >= LetturaInAttesaMs) {
                totale += ms;
                ++attese;
            }
            QThread::msleep(10);
        }
        attesa.join();
        zt::Riferisci("ATTESE " + QString::number(massima) + " " + QString::number(totale) + " " +
                      QString::number(attese) + " " + QString::number(letture));
    }

    // Once the ladder's change waits for the table, reads the table in a statement that lasts three
    // seconds: it queued behind the change and holds the table after the try, but began after it,
    // as its transaction did.
    void accoda()
    {
        zt::Riferisci("PRONTO");
        QElapsedTimer t;
        t.start();
        for (;;) {
            MySql::Recordset rs;
            // The ladder's own change: the server is shared with the other tests, and theirs may wait too.
            ASSERT_TRUE(MySql::ApriRecordset(1, rs,
                                             "select count(*) as n from information_schema.processlist where state = "
                                             "'Waiting for table metadata lock' and db = database() and info like ?",
                                             {QString("alter table ") + Tabella + " %"}));
            if (rs.Txt("n").toInt() > 0)
                break;
            ASSERT_LT(t.elapsed(), 60000) << "the change never waited for the table";
            QThread::msleep(20);
        }
        // In a transaction of its own that locks a row, begun after the try too, and ended before the
        // next try.
        EXPECT_TRUE(MySql::InTransazione(1, [] {
            MySql::Recordset rs;
            return MySql::EseguiQuery(1,
                                      QString("update ") + Tabella + " set sequenza = sequenza where id_lettura = 2") &&
                   MySql::ApriRecordset(1, rs,
                                        QString("select sleep(3) as s from ") + Tabella + " where id_lettura = 1");
        }));
        zt::Riferisci("ACCODATA");
    }
};

TEST_F(ScalaTenutaFiglia, Figlio)
{
    const QString ruolo = qEnvironmentVariable(VarRuolo);
    if (ruolo.isEmpty())
        GTEST_SKIP() << "run by the other tests as a child process";
    if (ruolo == "tiene") {
        tieni();
    } else if (ruolo == "legge") {
        leggi();
    } else if (ruolo == "accoda") {
        accoda();
    } else {
        // A long statement whose text names the table, and that holds no lock on it: stopped by the
        // parent.
        zt::RiferisciConnessione();
        MySql::Recordset rs;
        const MySql::ErroreAtteso fermata(1);
        (void)MySql::ApriRecordset(1, rs, QString("select sleep(600) as s, '") + Tabella + "' as t");
    }
}

// A child that may have ended during the ladder already, unseen, ended well.
bool finita(zt::PostazioneFiglia &f)
{
    return f.fine() || (!f.inCorso() && f.uscita().contains("[  PASSED  ]"));
}

class ScalaTenuta : public zt::LadderDbTest {
protected:
    void TearDown() override
    {
        ImpostaDestinazioneAggiornamento({});
        for (const char *utente : {"zt_tiene", "zt_lettore", "zt_accoda", "zt_dorme"})
            for (const char *host : {"localhost", "127.0.0.1"})
                exec(mainDb(), QString("drop user if exists '%1'@'%2'").arg(utente, host));
        zt::LadderDbTest::TearDown();
    }
    // An account of the test server's own for a workstation, on the test's databases.
    void account(const QString &utente)
    {
        const QString password = zt::TestServer::get().password;
        for (const char *host : {"localhost", "127.0.0.1"}) {
            exec(mainDb(), QString("create or replace user '%1'@'%2' identified by '%3'").arg(utente, host, password));
            for (const QString &db : {dbs->main, dbs->site})
                exec(mainDb(), QString("grant all on `%1`.* to '%2'@'%3'").arg(db, utente, host));
            // Each sees the other sessions, as the program's account does.
            exec(mainDb(), QString("grant process on *.* to '%1'@'%2'").arg(utente, host));
        }
    }
    bool bloccoVisibile()
    {
        return scalar(mainDb(), "select count(*) from information_schema.plugins where plugin_name = "
                                "'METADATA_LOCK_INFO' and plugin_status = 'ACTIVE'") != "0";
    }
    QHash<QString, QString> ambiente(const QString &ruolo, const QString &utente)
    {
        // On a cluster the three stay on one node: a table's metadata locks are the node's.
        return {{VarRuolo, ruolo}, {"ZUX_TEST_DB_USER", utente}, {"ZUX_TEST_NODO", "1"}};
    }
};

TEST_F(ScalaTenuta, TheOfficesReadsWaitOnlyThroughTheShortTriesAndTheHolderIsNamed)
{
    apri("scala_tenuta");
    portaA("1.0.133");
    // The step after it adds this column to the table.
    exec(siteDb(), QString("alter table ") + Tabella + " drop column stato_prima");
    exec(siteDb(), QString("insert into ") + Tabella +
                       " (id_lettura, presa, corsa, progressivo) select seq, repeat('p', 80), repeat('c', 36), 1 "
                       "from seq_1_to_200000");
    account("zt_tiene");
    account("zt_lettore");
    account("zt_accoda");
    account("zt_dorme");
    const int tentativi = TentativiTabella;
    const auto ripristina = qScopeGuard([&] { TentativiTabella = tentativi; });
    TentativiTabella = 3;
    const QString databasi = dbs->main + " " + dbs->site;

    // In this order: the start after the held one resumes the step it stopped at.
    struct Caso {
        const char *nome;
        int liberaAlTentativo; // the holder lets go when this try is announced; 0: never
        // The server shows its metadata locks, and beside the holder a long statement names the table.
        bool bloccoVisibile;
        EsitoAggiornamento esito;
    } casi[] = {
        {"held past every try", 0, false, EsitoAggiornamento::Fallito},
        {"held past every try, the server showing its locks", 0, true, EsitoAggiornamento::Fallito},
        {"let go during the tries, at the next start", 2, false, EsitoAggiornamento::Aggiornato},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        const bool eraCaricato = bloccoVisibile();
        if (c.bloccoVisibile && !eraCaricato)
            exec(mainDb(), "install soname 'metadata_lock_info'");
        const auto scarica = qScopeGuard([&] {
            if (c.bloccoVisibile && !eraCaricato)
                exec(mainDb(), "uninstall soname 'metadata_lock_info'");
        });
        zt::PostazioneFiglia tiene, legge, dorme;
        std::optional<QString> addormentato;
        if (c.bloccoVisibile) {
            ASSERT_TRUE(dorme.avvia("ScalaTenutaFiglia.Figlio", databasi, ambiente("dorme", "zt_dorme")));
            addormentato = dorme.riga("CONNESSIONE ");
            ASSERT_TRUE(addormentato) << dorme.uscita().toStdString();
        }
        const auto sveglia = qScopeGuard([&] {
            if (addormentato)
                exec(mainDb(), "kill query " + *addormentato);
        });
        ASSERT_TRUE(tiene.avvia("ScalaTenutaFiglia.Figlio", databasi, ambiente("tiene", "zt_tiene")));
        ASSERT_TRUE(tiene.riga("TENUTA")) << tiene.uscita().toStdString();
        ASSERT_TRUE(legge.avvia("ScalaTenutaFiglia.Figlio", databasi, ambiente("legge", "zt_lettore")));
        ASSERT_TRUE(legge.riga("PRONTO")) << legge.uscita().toStdString();
        zt::PostazioneFiglia accoda;
        if (c.liberaAlTentativo == 0) {
            ASSERT_TRUE(accoda.avvia("ScalaTenutaFiglia.Figlio", databasi, ambiente("accoda", "zt_accoda")));
            ASSERT_TRUE(accoda.riga("PRONTO")) << accoda.uscita().toStdString();
        }

        QStringList righe;
        bool lasciata = false;
        ImpostaDestinazioneAggiornamento([&](const QString &t) {
            if (!t.contains("tentativo"))
                return;
            righe << t;
            if (c.liberaAlTentativo > 0 && !lasciata &&
                t.contains("tentativo " + QString::number(c.liberaAlTentativo) + " di")) {
                lasciata = tiene.prosegui();
            }
        });
        QElapsedTimer scala;
        scala.start();
        EXPECT_EQ(VerificaAggiornamenti(), c.esito) << port.dump().toStdString();
        const qint64 durata = scala.elapsed();
        ASSERT_TRUE(legge.prosegui());
        const std::optional<QString> attese = legge.riga("ATTESE ");
        ASSERT_TRUE(attese) << legge.uscita().toStdString();
        if (!lasciata) {
            EXPECT_TRUE(tiene.prosegui());
        }
        EXPECT_TRUE(finita(tiene)) << tiene.uscita().toStdString();
        EXPECT_TRUE(finita(legge)) << legge.uscita().toStdString();
        if (c.liberaAlTentativo == 0) {
            EXPECT_TRUE(finita(accoda)) << accoda.uscita().toStdString();
        }

        const QStringList a = attese->split(' ');
        ASSERT_EQ(a.size(), 4) << attese->toStdString();
        const qint64 massima = a[0].toLongLong(), totale = a[1].toLongLong();
        std::cout << "[ " << c.nome << " ] upgrade " << durata << " ms beside the held read; the third "
                  << "workstation's longest read " << massima << " ms, total waiting " << totale << " ms in "
                  << a[2].toStdString() << " of " << a[3].toStdString() << " reads" << std::endl;

        const int provati = c.liberaAlTentativo > 0 ? c.liberaAlTentativo : TentativiTabella;
        // A read waits at most the ladder's short wait, and only during its tries.
        EXPECT_LE(massima, AttesaTabellaSecondi * 1000 + 1500);
        EXPECT_LE(totale, provati * (AttesaTabellaSecondi * 1000 + 1500));
        // The tries are spaced by the pause, in which the reads go on.
        EXPECT_GE(durata, (provati - 1) * PausaTabellaSecondi * 1000);
        EXPECT_GT(a[2].toInt(), 0) << "the third workstation's reads never queued behind the change";

        // The database's box of a failed try, had one been left to tell.
        main_prg::DiErroreInSospeso();
        EXPECT_FALSE(port.dump().contains("Prego ripetere")) << port.dump().toStdString();
        EXPECT_EQ(righe.size(), provati - 1) << righe.join('\n').toStdString();
        for (const QString &r : righe) {
            EXPECT_TRUE(r.startsWith(QString("La tabella ") + Tabella + " è in uso dalla postazione ") &&
                        r.contains("(utente zt_tiene)"))
                << r.toStdString();
            EXPECT_FALSE(r.contains("zt_lettore") || r.contains("zt_accoda") || r.contains("zt_dorme"))
                << r.toStdString();
        }
        const bool fatta = !colonna(false, Tabella, "stato_prima").isEmpty();
        if (c.esito == EsitoAggiornamento::Fallito) {
            EXPECT_FALSE(fatta);
            EXPECT_EQ(versione(), "1.0.133");
            ASSERT_EQ(port.messages().size(), 1) << port.dump().toStdString();
            const ui::Request m = port.messages().first();
            EXPECT_EQ(m.type, "!");
            EXPECT_TRUE(m.text.contains(QString("si è fermato alla versione 1.0.133: la tabella ") + Tabella +
                                        " è in uso dalla postazione ") &&
                        m.text.contains("(utente zt_tiene)") &&
                        m.text.contains("Il prossimo avvio del programma "
                                        "riprende l'aggiornamento"))
                << m.text.toStdString();
            EXPECT_FALSE(m.text.contains("zt_lettore") || m.text.contains("zt_accoda") || m.text.contains("zt_dorme"))
                << m.text.toStdString();
        } else {
            EXPECT_TRUE(fatta);
            EXPECT_EQ(versione(), main_prg::VersioneProgramma);
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
        }
    }
}

} // namespace
