// Two deliveries and checks of the main window at scale: the periodic readings file's marking over
// 200,000 readings of 50,000 meter serials, its first run and a later one, each beside an UPDATE
// typed at the server that writes the same marks into the same rows from the same state; and the
// per-photo check of 5,000 readings with three flagged photos each against a loopback page (beside
// the same number of plain page reads). Needs the test server: scripts/bench consegne.
#include "mainwindow/Consegne_Bruv.h"
#include "mainwindow/services/Controlli_Foto.h"
#include "mainwindow/services/Servizi_Web.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "support/LocalServer.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

constexpr int LettureBruv = 200000;
constexpr int Matricole = 50000;
constexpr int LettureFoto = 5000; // three flagged photos each
constexpr int FotoMancanti = 500;
// The fixture's states: the photo check reads its readings in LET.
const char *const StatiFixture =
    "update letture set stato = if(progressivo <> 7, 'LET', if(sequenza % 10 = 0, 'SPE', 'LET'))";

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<QTemporaryDir> cartella;
    std::unique_ptr<zt::LocalServer> pagine;
    QString errore;
};

// The marks the marking gives the fixture's readings, as an expression of the row: of the four
// readings of a serial (sequences k, k + 50,000, ...) the latest by day, then hour, then id is '1';
// each photo-check reading is the only one of its serial. The fixture keeps it in `utente`, so that
// the yardstick copies a column rather than computing it.
QString segnoAtteso()
{
    const auto chiave = [](const QString &t) {
        return QString("((%1) % 28 * 24 + (%1) % 24) * 1000000 + (%1)").arg(t);
    };
    const QString k = QString("if(sequenza % %1 = 0, %1, sequenza % %1)").arg(Matricole);
    QStringList fratelli;
    for (int j = 0; j < LettureBruv / Matricole; ++j)
        fratelli << chiave(QString("%1 + %2").arg(k).arg(j * Matricole));
    return QString("if(progressivo <> 7 or %1 = greatest(%2), '1', '2')").arg(chiave("sequenza"), fratelli.join(", "));
}

[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql, QString &errore)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    errore = q.lastError().text() + " in " + sql.left(200);
    return false;
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_consegne");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        QSqlDatabase sede = x.basi->connection(x.basi->site, "b_site");
        // The columns the upgrade ladder adds to the readings and their copy table.
        for (const char *t : {"letture", "spedizione_letture"})
            for (const char *c : {"lavorazione_id int(10) unsigned DEFAULT 0", "data_fine varchar(10) DEFAULT ''",
                                  "flag_foto_4 tinyint(1) DEFAULT 0", "flag_foto_5 tinyint(1) DEFAULT 0",
                                  "flag_foto_6 tinyint(1) DEFAULT 0"})
                if (!esegui(sede, QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(t, c), x.errore))
                    return x;
        // `letture`'s indexes as the ladder leaves them.
        using namespace Versione_e_Aggiornamenti;
        for (const char *const *script : Tabelle::IndiciLettureDellaScala)
            for (const QString &sql : IstruzioniScript(*script))
                if (!esegui(sede, sql, x.errore))
                    return x;
        // The copy tables' change time and twin, as the ladder adds them.
        for (const Tabelle::ColonnaCopie &c : Tabelle::ColonneCopie)
            if (!esegui(sede,
                        QString("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 %3").arg(c.tabella, c.campo, c.definizione),
                        x.errore))
                return x;
        // The periodic file's readings: four a serial on average, over four weeks, LET and SPE.
        const QString giorno = "date_format(date '2024-03-01' + interval (seq % 28) day, '%d/%m/%Y')";
        if (!esegui(sede,
                    QString("insert into letture (progressivo, lavorazione_id, sequenza, stato, matricola, "
                            "data_lettura, ora_lettura, lettura, nota, lettura_precedente_ente, "
                            "data_lettura_precedente_ente) select 7, 7, seq, if(seq % 10 = 0, 'SPE', 'LET'), "
                            "concat('M', seq % %1), %2, concat(lpad(seq % 24, 2, '0'), ':00:00'), seq % 1000, "
                            "'', '1', '01/01/2024' from seq_1_to_%3")
                        .arg(Matricole)
                        .arg(giorno)
                        .arg(LettureBruv),
                    x.errore))
            return x;
        // The photo check's readings: read yesterday on a terminal with a device, three photos flagged.
        const QString ieri = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
        if (!esegui(sede,
                    QString("insert into letture (progressivo, lavorazione_id, sequenza, stato, terminale, pdr, "
                            "matricola, flag_foto_1, flag_foto_2, flag_foto_3, data_lettura) select 2500, 2500, seq, "
                            "'LET', 11, 123, concat('F', seq), 1, 1, 1, '%1' from seq_1_to_%2")
                        .arg(ieri)
                        .arg(LettureFoto),
                    x.errore))
            return x;
        if (!esegui(x.basi->connection(x.basi->main, "b_main"),
                    "ALTER TABLE letturista ADD COLUMN IF NOT EXISTS dispositivo_id varchar(20) DEFAULT ''",
                    x.errore) ||
            !esegui(x.basi->connection(x.basi->main, "b_main"),
                    "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values (11, "
                    "'BENCH', 1)",
                    x.errore))
            return x;
        // The loopback page: every tenth reading misses its photos.
        x.cartella = std::make_unique<QTemporaryDir>();
        QFile mancanti(QDir(x.cartella->path()).filePath("mancanti.txt"));
        if (!mancanti.open(QIODevice::WriteOnly)) {
            x.errore = "cannot write the stub's list";
            return x;
        }
        QSqlQuery ids(sede);
        if (!ids.exec(QString("select id from letture where progressivo=2500 and mod(sequenza, %1) = 0")
                          .arg(LettureFoto / FotoMancanti))) {
            x.errore = ids.lastError().text();
            return x;
        }
        while (ids.next())
            mancanti.write(ids.value(0).toByteArray() + "\n");
        mancanti.close();
        x.pagine = std::make_unique<zt::LocalServer>(zt::testDataPath("mainwindow/servizi_stub.py"),
                                                     QStringList{x.cartella->path()});
        if (!x.pagine->ok()) {
            x.errore = "no loopback page: " + x.pagine->error();
            return x;
        }
        if (!esegui(sede, "update letture set utente = " + segnoAtteso(), x.errore))
            return x;
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        return x;
    }();
    return a;
}

bool pronto(benchmark::State &state)
{
    if (ambiente().errore.isEmpty())
        return true;
    state.SkipWithError(ambiente().errore.toStdString().c_str());
    return false;
}

void server(const QString &sql)
{
    QSqlQuery q(ambiente().basi->connection(ambiente().basi->site, "b_site"));
    q.exec(sql);
}

// The marking's steps in one more run, untimed and rolled back: the server's own profile of each
// statement of the program's connection, in seconds, summed by step.
void passi(benchmark::State &state)
{
    static const std::pair<const char *, const char *> passi[] = {{"zux_bruv_ordine (primary", "classifica_s"},
                                                                  {"set l.utente_nuovo", "segni_s"},
                                                                  {"zux_bruv_ultime (primary", "ultime_s"},
                                                                  {"zux_bruv_tenute (primary", "confronti_s"},
                                                                  {"zux_bruv_uguali (primary", "confronti_s"},
                                                                  {"zux_bruv_cambiate (primary", "cambiate_s"},
                                                                  {"delete", "copie_s"},
                                                                  {"insert into", "copie_s"}};
    // The session keeps the statements of an earlier benchmark's profile: only this run's count.
    const auto ultimaProfilata = [](MySql::Recordset &profilo) {
        qint64 n = 0;
        for (profilo.MoveFirst(); !profilo.Eof(); profilo.MoveNext())
            n = std::max(n, profilo.Field("Query_ID").toLongLong());
        return n;
    };
    auto t = std::make_unique<MySql::Transazione>(1);
    MySql::Recordset prima, profilo;
    if (!t->Ok() || !MySql::Esegui(1, "set profiling_history_size = 100, profiling = 1", {}, "bench") ||
        !MySql::Esegui(1, prima, "show profiles", {}, "bench"))
        return;
    const qint64 da = ultimaProfilata(prima);
    if (!bruv::ContrassegnaLetture() || !MySql::Esegui(1, profilo, "show profiles", {}, "bench") ||
        !MySql::Esegui(1, "set profiling = 0", {}, "bench"))
        return;
    std::map<std::string, double> somme;
    for (profilo.MoveFirst(); !profilo.Eof(); profilo.MoveNext()) {
        if (profilo.Field("Query_ID").toLongLong() <= da)
            continue;
        const QString sql = profilo.Txt("Query");
        std::string passo = "resto_s";
        for (const auto &[testo, nome] : passi)
            if (sql.contains(QLatin1String(testo))) {
                passo = nome;
                break;
            }
        somme[passo] += profilo.Field("Duration").toString().toDouble();
    }
    for (const auto &[nome, secondi] : somme)
        state.counters[nome] = secondi;
}

// The marking from the rows as they stand, each iteration rolled back untimed so that the next one
// starts from the same rows; the marks it left are checked against the yardstick's before that.
void marcaturaDaCapo(benchmark::State &state)
{
    for (auto _ : state) {
        auto t = std::make_unique<MySql::Transazione>(1);
        if (!t->Ok() || !bruv::ContrassegnaLetture()) {
            state.SkipWithError(MySql::UltimoErrore.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        MySql::Recordset diversi;
        if (!MySql::Esegui(
                1, diversi,
                "select count(*) as n from letture where stato in ('LET','SEL','SPE') and utente_nuovo <> utente", {},
                "bench") ||
            diversi.TxtNum("n") != "0") {
            state.SkipWithError("the marking's marks are not the yardstick's");
            return;
        }
        t.reset();
        state.ResumeTiming();
    }
    state.counters["letture"] = LettureBruv + LettureFoto;
    passi(state);
}

// The yardstick: the same marks written into the same rows from the same state by one UPDATE typed
// at the server, rolled back untimed.
void updateDaCapo(benchmark::State &state)
{
    QSqlDatabase sede = ambiente().basi->connection(ambiente().basi->site, "b_site");
    const QString sql = "update letture set utente_nuovo = utente where stato in ('LET','SEL','SPE')";
    for (auto _ : state) {
        QString errore;
        if (!sede.transaction() || !esegui(sede, sql, errore)) {
            state.SkipWithError(qPrintable(errore + sede.lastError().text()));
            return;
        }
        state.PauseTiming();
        sede.rollback();
        state.ResumeTiming();
    }
}

// The first run: no reading marked yet, both copy tables empty.
void MarcaturaBruvPrimaCorsa200000(benchmark::State &state)
{
    if (pronto(state))
        marcaturaDaCapo(state);
}
BENCHMARK(MarcaturaBruvPrimaCorsa200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void UpdateServerPrimaCorsa200000(benchmark::State &state)
{
    if (pronto(state))
        updateDaCapo(state);
}
BENCHMARK(UpdateServerPrimaCorsa200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A later run: the last runs' marks and copies in place, every reading shipped (a run copies its
// readings before they pass to SPE, the next one copies them again), then one reading in ten read
// again since (back in LET, unmarked, a new value).
bool marcaEConferma(QString &errore)
{
    MySql::Transazione t(1);
    if (t.Ok() && bruv::ContrassegnaLetture() && bruv::ChiudiPassaggio() && t.Commit())
        return true;
    errore = MySql::UltimoErrore;
    return false;
}

bool corsaPrecedente(QString &errore)
{
    static bool fatta = false;
    if (fatta)
        return true;
    QSqlDatabase sede = ambiente().basi->connection(ambiente().basi->site, "b_site");
    fatta = marcaEConferma(errore) && esegui(sede, "update letture set stato = 'SPE'", errore) &&
            marcaEConferma(errore) &&
            esegui(sede,
                   "update letture set stato = 'LET', utente_nuovo = '', lettura = lettura + 1 where progressivo = 7 "
                   "and sequenza % 10 = 5",
                   errore);
    return fatta;
}

bool prontaCorsaSeguente(benchmark::State &state)
{
    QString errore;
    if (!pronto(state))
        return false;
    if (corsaPrecedente(errore))
        return true;
    state.SkipWithError(errore.toStdString().c_str());
    return false;
}

void MarcaturaBruvCorsaSeguente200000(benchmark::State &state)
{
    if (prontaCorsaSeguente(state))
        marcaturaDaCapo(state);
}
BENCHMARK(MarcaturaBruvCorsaSeguente200000)->Unit(benchmark::kMillisecond)->Iterations(3);

void UpdateServerCorsaSeguente200000(benchmark::State &state)
{
    if (!prontaCorsaSeguente(state))
        return;
    updateDaCapo(state);
    // The whole run below starts from the fixture's states.
    server(StatiFixture);
}
BENCHMARK(UpdateServerCorsaSeguente200000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole run: marking, the file written and closed, LET to SPE; the states put back after.
void FileBruv200000(benchmark::State &state)
{
    if (!pronto(state))
        return;
    QTemporaryDir uscita;
    int esito = 0;
    for (auto _ : state) {
        esito = bruv::ProduciFile(uscita.path(), QDateTime::currentDateTime(), {});
        state.PauseTiming();
        server(StatiFixture);
        state.ResumeTiming();
    }
    state.counters["esito"] = esito;
}
BENCHMARK(FileBruv200000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The per-photo check: one page a flagged photo (15,000), a row for each missing one.
void VerificaFoto5000(benchmark::State &state)
{
    if (!pronto(state))
        return;
    controllifoto::Esito e;
    for (auto _ : state)
        if (!controllifoto::VerificaPerFoto({"MULVO", false, "2500", false}, ambiente().pagine->url("/"), e) ||
            !e.risposta)
            state.SkipWithError((MySql::UltimoErrore + " " + e.testo).toStdString().c_str());
    state.counters["richieste"] = e.letture * 3;
    state.counters["mancanti"] = e.mancanti;
    state.counters["richieste_al_s"] =
        benchmark::Counter(double(e.letture) * 3 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(VerificaFoto5000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The yardstick: the same number of plain page reads from the loopback page.
void LettureLoopback15000(benchmark::State &state)
{
    if (!pronto(state))
        return;
    const QString indirizzo = ambiente().pagine->url("/ZUX_4/check_singola_foto.php?id=1");
    for (auto _ : state)
        for (int i = 0; i < LettureFoto * 3; ++i) {
            const platform::HttpResult r = servizi::LeggiPagina(indirizzo);
            benchmark::DoNotOptimize(r.status);
        }
    state.counters["richieste_al_s"] =
        benchmark::Counter(double(LettureFoto) * 3 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LettureLoopback15000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Dopo([] {
        Ambiente &a = ambiente();
        MySql::ChiudiConnessioni();
        a.pagine.reset();
        a.basi.reset();
    }));
}
