// The reading editor's quick history on 2,000,000 readings (100,000 meters read in 20 work orders),
// stepping through meters, by supply point and by record key; beside its yardstick, the one
// statement of the same rows sent bare. Run with scripts/bench storico.
#include "editor/history/Storico_Quick.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "support/BasiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Must stay a multiple of `Contatori` for each meter to have the same number of readings:
// 2,000,000 / 100,000 gives 20.
constexpr int Letture = 2000000;
constexpr int Contatori = 100000;

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
};

// The rows are written once, at the first call, and both benchmarks read them. A failure is kept
// in `errore` for pronto() to report.
Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_storico");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        QSqlQuery q(x.basi->connection(x.basi->site, "b_site"));
        QElapsedTimer t;
        t.start();
        // `seq` gives both the meter (remainder) and the work order (quotient). For 250,003: meter
        // 50003, key K50003, progressivo 3, reading 2, date 01/03/2025, and state SPE, being odd
        // and not a multiple of 7. The sequence starts at 0, hence Letture - 1 as its end. arg()
        // replaces only a % followed by a digit, so the date format passes through unchanged.
        const bool ok =
            q.exec(QString("insert into letture (appalto_id, codice_ente, progressivo, sequenza, stato, pdr, "
                           "chiave_univoca, matricola, cifre, lettura, data_lettura, terminale) select 1, 7, "
                           "1 + seq div %2, seq, if(seq % 7 = 0, 'NUL', if(seq % 2 = 0, 'LET', 'SPE')), "
                           "seq % %2, concat('K', seq % %2), concat('M', seq % %2), '5', seq div %2, "
                           "date_format('2025-01-01' + interval seq div %2 month, '%d/%m/%Y'), 3 "
                           "from seq_0_to_%1")
                       .arg(Letture - 1)
                       .arg(Contatori));
        if (!ok) {
            x.errore = "readings not written";
            return x;
        }
        // Written to stderr, apart from the results that the benchmark prints on stdout.
        std::fprintf(stderr, "%d readings written in %.1f s\n", Letture, double(t.elapsed()) / 1000.0);
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        // Entry 1 matches the appaltoId that contesto() sets, and 7 is the codice_ente of the
        // inserted rows; change them together.
        Fuzioni::TabellaAppalti[1].ente_id = 7;
        Fuzioni::TabellaAppalti[1].ente_nome = "ENTE PROVA";
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

bool pronto(benchmark::State &state)
{
    if (!ambiente().errore.isEmpty()) {
        state.SkipWithError(ambiente().errore.toStdString().c_str());
        return false;
    }
    return true;
}

// The supply point and the serial number are filled in both cases; only the key tells the two
// searches apart. Meter 42 gives pdr 42, M42 and, with `perChiave`, K42.
storico::Contesto contesto(int contatore, bool perChiave)
{
    storico::Contesto c;
    c.azienda = "DEMO";
    c.sedeNome = "Bergamo";
    c.appaltoId = 1;
    c.pdr = QString::number(contatore);
    c.matricola = "M" + c.pdr;
    if (perChiave)
        c.chiaveUnivoca = "K" + c.pdr;
    return c;
}

void Storico(benchmark::State &state)
{
    if (!pronto(state))
        return;
    // 0 searches by supply point, 1 by record key, from the Arg values at the registration.
    const bool perChiave = state.range(0) != 0;
    int contatore = 1;
    for (auto _ : state) {
        const storico::Esito e = storico::RaccogliStorico(contesto(contatore, perChiave), {}, storico::Sorgenti{});
        benchmark::DoNotOptimize(e.righe.size());
        // Jumps about the table instead of reading neighbouring meters: 1, 7920, 18481 and so on.
        // The largest product, 100,000 * 7919, still fits an int. MetroSelect takes the same
        // steps, so the two times concern the same meters.
        contatore = (contatore * 7919) % Contatori + 1;
    }
}
BENCHMARK(Storico)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same rows, one bare statement through the driver.
void MetroSelect(benchmark::State &state)
{
    if (!pronto(state))
        return;
    const bool perChiave = state.range(0) != 0;
    int contatore = 1;
    for (auto _ : state) {
        MySql::Recordset rs;
        const QString condizione = perChiave ? "chiave_univoca=?" : "pdr=?";
        // The supply point is bound as a number and the key as text, in line with how the insert
        // produced them.
        const QVariant valore = perChiave ? QVariant("K" + QString::number(contatore)) : QVariant(contatore);
        // Of a meter's 20 readings two or three are NUL and are filtered out; the limit then keeps
        // the eight with the highest progressivo.
        zt::Necessario(MySql::ApriRecordset(
            1, rs,
            "select progressivo, pdr, codice_utente, matricola, appalto_id, id, data_lettura, lettura, "
            "flag, cifre, segn1, segn2, segn3, terminale, codice_ente from letture where "
            "codice_ente=7 and " +
                condizione + " and stato in ('LET','SPE') order by progressivo desc limit 8",
            {valore}));
        benchmark::DoNotOptimize(rs.RecordCount());
        contatore = (contatore * 7919) % Contatori + 1;
    }
}
BENCHMARK(MetroSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
