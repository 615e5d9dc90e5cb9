// The readings without stored photos on the photo table: 20,000 flagged readings of one work order
// against 60,000 stored photos (one reading in ten lacks one), found and marked by the server's one
// anti-join, beside one plain UPDATE of the work order's 20,000 readings. Run with
// scripts/bench senza_foto.
#include "startup/MySql.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "tools/photos_check/Contatori_Senza_Foto.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Letture = 20000;

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    QString errore;
    QSqlDatabase sede;
};

bool esegui(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql);
}

bool prepara(Ambiente &x)
{
    return esegui(x.sede, "alter table letture add column if not exists lavorazione_id int unsigned default 0, "
                          "add index if not exists lavorazione_sequenza (lavorazione_id, sequenza)") &&
           esegui(x.sede, QString("insert into letture (lavorazione_id, progressivo, sequenza, flag_foto_1, "
                                  "flag_foto_2, flag_foto_3) select 3, 58, seq, 1, 1, 1 from seq_1_to_%1")
                              .arg(Letture)) &&
           esegui(x.sede, QString("insert into foto (lavorazione_id, sequenza, id_foto) select 3, s.seq, n.seq from "
                                  "seq_1_to_%1 s join seq_1_to_3 n where s.seq % 10 <> 0 or n.seq <> 2")
                              .arg(Letture));
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_senza_foto");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        x.sede = x.basi->connection(x.basi->site, "b_site");
        if (!prepara(x)) {
            x.errore = "readings not written";
            return x;
        }
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

Ambiente *pronto(benchmark::State &state)
{
    Ambiente &a = ambiente();
    if (!a.errore.isEmpty()) {
        state.SkipWithError(a.errore.toStdString().c_str());
        return nullptr;
    }
    return &a;
}

void BM_SenzaFotoSuTabella(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    for (auto _ : state) {
        const senza_foto::EsitoSenzaFoto e = senza_foto::SuTabella("3");
        if (!e.ok || e.contatori != Letture / 10) {
            state.SkipWithError("the readings without photos were not found");
            return;
        }
    }
    state.counters["letture"] = Letture;
    state.counters["foto"] = Letture * 3 - Letture / 10;
}

// The yardstick: the server rewriting the check mark of every reading of the work order.
void BM_UpdateSemplice(benchmark::State &state)
{
    Ambiente *a = pronto(state);
    if (!a)
        return;
    int giro = 0;
    for (auto _ : state)
        if (!esegui(a->sede, QString("update letture set flag_controllata = '%1' where lavorazione_id = 3")
                                 .arg(++giro % 2 ? "X" : ""))) {
            state.SkipWithError("update not run");
            return;
        }
    state.counters["letture"] = Letture;
}

BENCHMARK(BM_SenzaFotoSuTabella)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UpdateSemplice)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
