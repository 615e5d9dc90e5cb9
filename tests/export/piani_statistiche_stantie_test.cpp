// The export's statements on a file's claims when the claims' saved statistics are stale (saved
// while a claim was being written, read again after a restart): each claim is looked up by its key,
// once a reading, and never every claim of the file once a reading.

#include "export/FixtureEsportazione.h"
#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Spedizione_Controllo.h"
#include "export/run/Trasporto_Dati.h"
#include "support/StatisticheStantie.h"

#include <QSqlError>

namespace {

using namespace esportazione;

constexpr qint64 Letture = 20000; // LET readings of file 7, all claimed by the run

class PianiStantii : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        contratto(12, "ENTE DI PROVA");
        fileConLetture(12, "F.TXT", {"sequenza", "stato"}, {{"1", "LET"}});
        exec(siteDb(), "set session max_recursive_iterations=100000");
        exec(siteDb(), "update letture set codice_ente=90, pdr=100001 where progressivo=58");
        exec(siteDb(), QString("insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, "
                               "stato, codice_ente, pdr) with recursive n(i) as (select 2 union all select i + 1 from "
                               "n where i < %1) select 58, 58, 7, 12, i, 'LET', 90, 100000 + i from n")
                           .arg(Letture));
        // Another workstation's run holds the readings of another file meanwhile.
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "codice_ente, pdr) with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "5000) select 58, 58, 8, 12, 30000 + i, 'LET', 90, 200000 + i from n");
        exec(siteDb(),
             "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select id, " +
                 MySql::Letterale(PresaSpedizione::NomePerFile(8)) +
                 ", 'altra', 58, sequenza from letture where indice_file=8");
        ASSERT_EQ(PrendiLetture(selezioneFile7(), {PresaSpedizione::NomePerFile(7), "corsa-1", 58}), Letture);
        ultimo = scalar(siteDb(), QString("select id from letture where indice_file=7 and sequenza=%1").arg(Letture))
                     .toLongLong();
    }

    // How the statement would read the claims (by the table's name or the alias the condition gives
    // it), as "access/index".
    QStringList accessiAllePrese(const QString &sql)
    {
        QString errore;
        const std::vector<zt::Accesso> piano = zt::PianoDi(siteDb(), sql, &errore);
        EXPECT_FALSE(piano.empty()) << errore.toStdString() << "\n" << sql.toStdString();
        return zt::AccessiA(piano, letture_spedizione::Tabella) + zt::AccessiA(piano, "s_sp");
    }

    // Another workstation can still lock a claim of its own run at once (by its key, one in the middle
    // of its run's: the row past the file's claims in their name's index is locked as a bound).
    bool altraPresaLibera()
    {
        const QString id = scalar(siteDb(), "select id from letture where indice_file=8 and sequenza=32500");
        QSqlQuery q(siteDb());
        const bool libera =
            q.exec("select id_lettura from letture_in_spedizione where id_lettura=" + id + " for update nowait");
        EXPECT_TRUE(libera || q.lastError().nativeErrorCode() == "1205") << q.lastError().text().toStdString();
        return libera && q.next();
    }

    QString completa(const QString &sql, const QVariantList &valori)
    {
        QString s;
        EXPECT_TRUE(MySql::SostituisciParametri(sql, valori, s)) << sql.toStdString();
        return s;
    }

    qint64 ultimo = 0;
};

// The SPE marking reads the file's readings through the file's index and looks each claim up by its
// key: about one claim read a reading, no temporary table, no row read again by position.
TEST_F(PianiStantii, LaMarcaturaLeggeOgniPresaPerLaSuaChiave)
{
    const QString sql =
        completa(SegnaPrese(), {3, 58, 7, 1, Letture, Letture, ultimo, PresaSpedizione::NomePerFile(7)});
    // Saved while the claims were a single one the server would read them all first, each reading
    // looked up after: the file's index goes first all the same.
    for (const qint64 credute : {qint64(1), qint64(300)}) {
        SCOPED_TRACE(credute);
        zt::StatisticheStantie stantie(siteDb(), "letture_in_spedizione", credute);
        ASSERT_TRUE(stantie.ok) << stantie.errore.toStdString();
        QString errore;
        const std::vector<zt::Accesso> piano = zt::PianoDi(siteDb(), sql, &errore);
        ASSERT_EQ(zt::AccessiA(piano, "l"), QStringList{"range/progressivo_file_sequenza"}) << errore.toStdString();
        ASSERT_EQ(zt::AccessiA(piano, "s"), QStringList{"eq_ref/PRIMARY"});
    }
    zt::StatisticheStantie stantie(siteDb(), "letture_in_spedizione", 300);
    ASSERT_TRUE(stantie.ok) << stantie.errore.toStdString();

    qint64 segnate = -1;
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        const zt::Contatori c =
            zt::ContatoriDi(MySql::Connessione(1), [&] { segnate = SegnaLettureSpedite(58, 7, Letture, ultimo, 3); });
        EXPECT_TRUE(altraPresaLibera());
        ASSERT_TRUE(t.Commit());
        // One key lookup a claim; in index order the file's readings once, its claims three times: for
        // the bounds of their ids, for whether another run's claim lies between them, to delete them.
        EXPECT_LE(c.value("Handler_read_key"), Letture + 100);
        EXPECT_LE(c.value("Handler_read_next"), 4 * Letture + 100);
        EXPECT_EQ(c.value("Handler_read_rnd"), 0);
        EXPECT_EQ(c.value("Handler_read_rnd_next"), 0);
        EXPECT_EQ(c.value("Handler_tmp_write"), 0);
    }
    EXPECT_EQ(segnate, Letture) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where indice_file=7 and stato='SPE' and numero_invio=3"),
              QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "5000");
}

// The marking deletes the file's claims by the range of their readings' ids only where no other run's
// claim lies in it: one that does (a reading of another file, its id among the file's) stays free
// for its own run, and is kept.
TEST_F(PianiStantii, UnaPresaAltruiFraLeSueNonVieneBloccata)
{
    const QString id = scalar(siteDb(), "select id from letture where indice_file=7 and sequenza=10000");
    exec(siteDb(), "delete from letture_in_spedizione where id_lettura=" + id);
    // Among the other run's claims in their name's index, and not the first of them: that one is the
    // bound past the file's claims there.
    exec(siteDb(), "update letture set indice_file=8, sequenza=32000 where id=" + id);
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) values (" + id +
                       ", " + MySql::Letterale(PresaSpedizione::NomePerFile(8)) + ", 'altra', 58, 32000)");
    qint64 segnate = -1;
    {
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        segnate = SegnaLettureSpedite(58, 7, Letture, ultimo, 3);
        QSqlQuery q(siteDb());
        EXPECT_TRUE(
            q.exec("select id_lettura from letture_in_spedizione where id_lettura=" + id + " for update nowait"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(t.Commit());
    }
    EXPECT_EQ(segnate, Letture - 1) << MySql::UltimoErrore.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "5001");
    EXPECT_EQ(scalar(siteDb(), "select presa from letture_in_spedizione where id_lettura=" + id),
              PresaSpedizione::NomePerFile(8));
}

// A run lets go of the file's claims (its own, or a dead run's all at once) through their name's
// index: the other run's claims are neither read nor locked.
TEST_F(PianiStantii, LaPresaLasciataNonToccaLeAltre)
{
    for (const char *corsa : {"corsa-1", ""}) {
        SCOPED_TRACE(corsa);
        if (!*corsa) {
            ASSERT_EQ(PrendiLetture(selezioneFile7(), {PresaSpedizione::NomePerFile(7), "corsa-2", 58}), Letture);
        }
        zt::StatisticheStantie stantie(siteDb(), "letture_in_spedizione", 300);
        ASSERT_TRUE(stantie.ok) << stantie.errore.toStdString();
        MySql::Transazione t(1);
        ASSERT_TRUE(t.Ok());
        bool lasciate = false;
        const zt::Contatori c = zt::ContatoriDi(MySql::Connessione(1), [&] {
            lasciate = LasciaLetture(PresaSpedizione::NomePerFile(7), corsa).has_value();
        });
        EXPECT_TRUE(lasciate) << MySql::UltimoErrore.toStdString();
        EXPECT_TRUE(altraPresaLibera());
        ASSERT_TRUE(t.Commit());
        // The file's claims once for their earlier states, once to delete them; nothing scanned but
        // the count's few groups.
        EXPECT_LE(c.value("Handler_read_rnd_next"), 10);
        EXPECT_LE(c.value("Handler_read_next"), 2 * Letture + 100);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "5000");
    }
}

// The file's readings in SEL or claimed, in the statements that write from them (the transport
// copy, the control rows) and in those that count them: a claim is looked up by its key for each
// LET reading; the statements read about as many claims as readings.
TEST_F(PianiStantii, LeLettureDelFileCercanoLaPresaPerLaSuaChiave)
{
    zt::StatisticheStantie stantie(siteDb(), "letture_in_spedizione", 5);
    ASSERT_TRUE(stantie.ok) << stantie.errore.toStdString();
    const Condizione scritte = CondizioneScritte(58, 7, Letture, ultimo);
    const QString dove = completa(scritte.testo, scritte.parametri);
    for (const QString &sql :
         {"insert into trasporto_dati (pdr, codice_ente) select pdr, codice_ente from letture where (" + dove +
              ") and codice_ente=90",
          "delete t from trasporto_dati t join (select distinct pdr as chiave from letture where (" + dove +
              ") and codice_ente=90) s on t.pdr = s.chiave where t.codice_ente=90",
          "insert into letture_spedite_controlli (lavorazione_id, progressivo, indice_file, sequenza) select "
          "lavorazione_id, progressivo, indice_file, sequenza from letture where " +
              dove,
          "select count(*) from letture where " + dove}) {
        SCOPED_TRACE(sql.left(60).toStdString());
        const QStringList accessi = accessiAllePrese(sql);
        EXPECT_FALSE(accessi.isEmpty());
        EXPECT_EQ(accessi, QStringList(accessi.size(), "eq_ref/PRIMARY"));
    }
    // A plan that reads the claims otherwise would take minutes below.
    if (HasFailure())
        return;

    // Claims looked up by each step, at most: the copy into an empty transport table once, for its
    // rows (a reading with a supply point is not looked up for the rows without one).
    const struct {
        const char *nome;
        qint64 ricerche;
        std::function<bool()> passo;
    } passi[] = {
        {"copia del trasporto", Letture + 500, [&] { return SalvaTrasportoDati(scritte, 58, 12, "PROVA"); }},
        {"righe di controllo", 3 * Letture,
         [&] {
             LetturaRispedita r;
             return ScriviSpedizioneControllo(scritte, 3, r);
         }},
        {"conteggio dopo un COMMIT perso", 3 * Letture, [&] { return MarcaturaRegistrata(scritte, Letture) == false; }},
    };
    for (const auto &p : passi) {
        SCOPED_TRACE(p.nome);
        bool ok = false;
        const zt::Contatori c = zt::ContatoriDi(MySql::Connessione(1), [&] { ok = p.passo(); });
        EXPECT_TRUE(ok) << MySql::UltimoErrore.toStdString();
        // Each statement reads the file's readings once and looks each claim up once.
        EXPECT_LE(c.value("Handler_read_key"), p.ricerche);
        EXPECT_LE(c.value("Handler_read_next"), 3 * Letture);
    }
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_spedite_controlli where indice_file=7"),
              QString::number(Letture));
}

// Over an earlier shipment's rows of the same supply points (and the row of a reading without a
// point), the copy looks each claim up once for the points and once for its rows: a reading with a
// point is not looked up again for the rows without one.
TEST_F(PianiStantii, LaCopiaSopraUnInvioPrecedenteCercaOgniPresaDueVolte)
{
    exec(siteDb(), "update letture set pdr='0' where indice_file=7 and sequenza=1");
    exec(siteDb(), "insert into trasporto_dati (progressivo, sequenza, codice_ente, pdr, lettura) select 50, "
                   "sequenza, 90, pdr, 'prima' from letture where indice_file=7 and sequenza>1");
    exec(siteDb(), "insert into trasporto_dati (progressivo, sequenza, codice_ente, pdr, lettura) values (58, 1, 90, "
                   "'000', 'senza punto')");
    const Condizione scritte = CondizioneScritte(58, 7, Letture, ultimo);
    bool ok = false;
    const zt::Contatori c =
        zt::ContatoriDi(MySql::Connessione(1), [&] { ok = SalvaTrasportoDati(scritte, 58, 12, "PROVA"); });
    ASSERT_TRUE(ok) << MySql::UltimoErrore.toStdString();
    // Per reading: its claim for the points, its earlier row, its claim for its own row; a fourth
    // lookup each would be 4 * Letture. The server's own reads (its statistics, the plan) vary by a few
    // hundred, hence the half reading of margin.
    EXPECT_LE(c.value("Handler_read_key"), 3 * Letture + Letture / 2);
    // Every earlier row gave way to the reading of its point, and the one without a point to its own.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati where lettura in ('prima', 'senza punto')"), "0");
}

} // namespace
