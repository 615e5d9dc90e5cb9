// The reading editor's display of one reading (everything it reads for the window, photos off)
// beside its yardstick, the one SELECT of the reading's row by id; the save's update beside a plain
// update by id; and the window moving to the next reading (">") with three photos of a photo back
// end that answers in 300 ms, beside one photo fetched from it. 50,000 readings in the table.
// Run with scripts/bench editor.
#include "app/Registro_Aree.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/reading/Edita_Lettura_Dati.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "editor/reading/Edita_Lettura_Salva.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/BasiBench.h"
#include "support/LocalServer.h"
#include "support/PassiBench.h"
#include "support/ProgramDb.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <QThreadPool>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Letture = 50000;

// Shared by all the benchmarks. main takes it apart by hand in a fixed order, because the window,
// the photo threads and the server depend on one another.
struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::ScriptedPort> porta;
    std::unique_ptr<zt::LocalServer> foto; // every photo answered after 300 ms
    std::unique_ptr<frm_Edita_Lettura> finestra;
    QString errore;
};

Ambiente &ambiente()
{
    // Built at the first call and kept. A failure leaves its text in errore and is not retried, so
    // the remaining benchmarks skip with the same message.
    static Ambiente a = [] {
        Ambiente x;
        x.basi = std::make_unique<zt::TestDatabases>("bench_editor");
        if (!x.basi->ok) {
            x.errore = "no test server (run through scripts/bench): " + x.basi->error;
            return x;
        }
        QSqlQuery q(x.basi->connection(x.basi->site, "b_site"));
        // The benchmarks ask for ids 1 to 50,000, so they count on the insert numbering the rows
        // from 1 without gaps. The first three photo flags are set and the added ones stay 0,
        // which gives each reading three photos.
        const bool ok =
            q.exec("alter table letture add column lavorazione_id int unsigned default 0, add column "
                   "presenza_sigillo tinyint default 0, add column flag_foto_4 tinyint default 0, add column "
                   "flag_foto_5 tinyint default 0, add column flag_foto_6 tinyint default 0") &&
            q.exec("create table letture_attivita (id int unsigned not null auto_increment primary key, id_lettura int "
                   "unsigned not null default 0, act_type varchar(5) not null default '', act_name varchar(100) not "
                   "null default '', act_value text not null, act_description text not null, key (id_lettura))") &&
            q.exec(QString("insert into letture (appalto_id, progressivo, lavorazione_id, sequenza, stato, utente, "
                           "indirizzo, civico, comune, matricola, lettura, lettura_precedente_ente, data_lettura, "
                           "ora_lettura, extra, flag_foto_1, flag_foto_2, flag_foto_3) select 1, 7, 70, seq, 'LET', "
                           "concat('UTENTE ', seq), 'VIA ROMA', seq % 300, 'BERGAMO', concat('M', seq), 150, 100, "
                           "'05/03/2025', '10:00:00', repeat('X', 200), 1, 1, 1 from seq_1_to_%1")
                       .arg(Letture));
        if (!ok) {
            x.errore = "readings not written";
            return x;
        }
        // Must come before Connetti, which opens the program's own connections with these
        // settings.
        zt::configuraAccountProgramma(*x.basi);
        if (!MySql::Connetti(0) || !MySql::Connetti(1)) {
            x.errore = "no connection: " + MySql::UltimoErrore;
            return x;
        }
        // Index 1 matches the appalto_id given to the inserted readings.
        Fuzioni::TabellaAppalti[1].ente_id = 1;
        Fuzioni::TabellaAppalti[1].ente_nome = "ENTE PROVA";
        Fuzioni::TabellaAppalti[1].numero_segnalazioni = 3;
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

void Visualizzazione(benchmark::State &state)
{
    if (!pronto(state))
        return;
    // This is the editor's own Ambiente, not the struct of the same name above.
    edita::Ambiente a;
    a.azienda = "DEMO";
    a.sedeId = "1";
    qint64 id = 1;
    for (auto _ : state) {
        edita::Visualizzazione v;
        edita::ComponiVisualizzazione(id, a, v, nullptr);
        // Keeps the optimiser from treating the composed result as unused.
        benchmark::DoNotOptimize(v.trovata);
        // Moves to the next reading and wraps around: 1 goes to 2, 49,999 to 50,000, and 50,000
        // back to 1. Iterations so spread over the table instead of reading one row again and
        // again.
        id = id % Letture + 1;
    }
}
BENCHMARK(Visualizzazione)->Unit(benchmark::kMillisecond);

void MetroSelectPerId(benchmark::State &state)
{
    if (!pronto(state))
        return;
    qint64 id = 1;
    for (auto _ : state) {
        MySql::Recordset rs;
        // Walks the ids in the same way as the display benchmark, so the two figures differ by the
        // work done around the row.
        zt::Necessario(MySql::ApriRecordset(1, rs, "select * from letture where id=?", {id}));
        benchmark::DoNotOptimize(rs.RecordCount());
        id = id % Letture + 1;
    }
}
BENCHMARK(MetroSelectPerId)->Unit(benchmark::kMillisecond);

void Salvataggio(benchmark::State &state)
{
    if (!pronto(state))
        return;
    edita::DatiSalvataggio d;
    d.Appalto_id = 1;
    d.data = "05/03/2025";
    d.ora = "10:00:00";
    d.lettura = "160";
    // The checks are not run here: their result is handed over as passed, so the time measured is
    // that of the save.
    edita::EsitoControlli c;
    c.ok = true;
    qint64 id = 1;
    for (auto _ : state) {
        d.lettura_id = id;
        benchmark::DoNotOptimize(edita::Salva(d, c).righe);
        id = id % Letture + 1;
    }
}
BENCHMARK(Salvataggio)->Unit(benchmark::kMillisecond);

void MetroUpdatePerId(benchmark::State &state)
{
    if (!pronto(state))
        return;
    qint64 id = 1;
    for (auto _ : state) {
        zt::Necessario(MySql::EseguiQuery(1, "update letture set lettura=?, stato='LET' where id=?", {"160", id}));
        id = id % Letture + 1;
    }
}
BENCHMARK(MetroUpdatePerId)->Unit(benchmark::kMillisecond);

// The window on the readings, photos on, from the photo back end's REST interface.
frm_Edita_Lettura *finestra(benchmark::State &state)
{
    if (!pronto(state))
        return nullptr;
    Ambiente &a = ambiente();
    // The window is built at the first call and reused by both photo benchmarks. If the photo
    // server does not start, the window stays null and a later call tries again.
    if (!a.finestra) {
        a.foto = std::make_unique<zt::LocalServer>(zt::testDataPath("editor/foto_lente.py"), QStringList{"*=0.3"});
        if (!a.foto->ok()) {
            state.SkipWithError(("photo server: " + a.foto->error()).toStdString().c_str());
            return nullptr;
        }
        // These settings are in place before the window is constructed and loaded: the photo host
        // is the local server, and the stored option turns photos on.
        main_prg::Azienda = "DEMO";
        main_prg::TabellaLetture = "letture";
        main_prg::TokenApi = "T";
        main_prg::ftp_host = a.foto->url("/");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_foto_in_edita", "1");
        // Three callbacks supply what the window asks of the main list: the first gives 50,001,
        // the second turns a row into its id as text (row 1 is reading "1"), and the third does
        // nothing.
        edita::ImpostaPrincipale({[] { return Letture + 1; }, [](int r) { return QString::number(r); }, [] {}});
        a.finestra = std::make_unique<frm_Edita_Lettura>();
        a.finestra->row = 1;
        a.finestra->Form_Load();
        // The opening timer is stopped and the display called directly, so the first reading is
        // shown here and not at some later moment inside a measured loop.
        a.finestra->TimerApertura->stop();
        a.finestra->MOSTRA_UTENTE();
    }
    return a.finestra.get();
}

// ">" until the window is the operator's again: the display, with the three photos on their way.
void SuccessivaConFoto(benchmark::State &state)
{
    frm_Edita_Lettura *w = finestra(state);
    if (!w)
        return;
    for (auto _ : state) {
        // Goes back to row 1 shortly before the end of the list, so that ">" has a next reading to
        // move to however many iterations the library chooses.
        if (w->row >= Letture - 1)
            w->row = 1;
        w->btSucc_Click();
        benchmark::DoNotOptimize(w->lettura_id);
        state.PauseTiming();
        // Events queued by the move are handled with the clock stopped; the figure is the time
        // until btSucc_Click returns.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(SuccessivaConFoto)->Unit(benchmark::kMillisecond);

// Yardstick: one photo from the same back end.
void MetroUnaFoto(benchmark::State &state)
{
    // Called for its setup, which starts the photo server and sets the host; the window itself is
    // not used.
    if (!finestra(state))
        return;
    const QString indirizzo = foto::IndirizzoFotoLetturaWeb(1, "1", 1);
    // The server holds its answer for 0.3 seconds, so a successful fetch cannot take less than
    // about 300 ms. The token is the one set in TokenApi.
    for (auto _ : state)
        benchmark::DoNotOptimize(foto::DaIndirizzo(indirizzo, {"Authorization: T"}).immagine.size());
}
BENCHMARK(MetroUnaFoto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Finestre().Dopo([] {
        Ambiente &a = ambiente();
        // The order matters. The window goes first so it asks for no more photos, then the pool's
        // threads finish any fetch still running, and just then can the server they talk to be
        // stopped. The connections are closed before the databases are destroyed.
        a.finestra.reset();
        QThreadPool::globalInstance()->waitForDone();
        a.foto.reset();
        a.porta.reset();
        MySql::ChiudiConnessioni();
        a.basi.reset();
    }));
}
