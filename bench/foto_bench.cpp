// The newest-photo pick of one reading: among 5,000 files of a local folder (beside its yardstick,
// the plain listing of that folder), and on a 5,000-entry folder of a loopback FTP server through
// the download of the newest name (beside its yardsticks: the plain name listing and the download of
// that one file on the same connection). Run with scripts/bench foto.
#include "platform/Ftp.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/foto/Foto_Scarico.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Keep it a multiple of five, so that each reading has its five photos, and at least 3,395, so
// that all five of reading 045678 exist (i from 3390 to 3394).
constexpr int File = 5000;
// Relative to the FTP root. It agrees with the company, site and work order used below, and
// 40000/5000/600 is 45678 broken down to its hundreds.
const QString Cartella = QStringLiteral("foto/altra_nord/lav_000457/000000/40000/5000/600");

// 5,000 photos of 1,000 readings (five each, different times); reading 045678 has five of number 2.
void riempi(const QString &cartella)
{
    // QFile creates no missing folders, and the FTP tree starts from an empty temporary directory.
    QDir().mkpath(cartella);
    for (int i = 0; i < File; ++i) {
        const int sequenza = 45000 + i / 5;
        // Zero padding keeps the fields at fixed widths. For i = 3394 the sequence is 45000 + 678
        // and the time 90000 + 4 * 1111, which gives 000457_045678_2_20240105_094444_t.jpg, the
        // newest of that reading.
        const QString nome = QString("000457_%1_2_20240105_%2_t.jpg")
                                 .arg(sequenza, 6, 10, QChar('0'))
                                 .arg(90000 + (i % 5) * 1111, 6, 10, QChar('0'));
        QFile f(cartella + '/' + nome);
        f.open(QIODevice::WriteOnly);
        f.write("jpeg");
    }
}

// Members are destroyed in reverse order, so the server object goes before the directory it
// serves.
struct Ambiente {
    QTemporaryDir locale, radice, destinazione;
    std::unique_ptr<zt::LocalServer> server;
    std::unique_ptr<zt::ScriptedPort> porta;
};

Ambiente &ambiente()
{
    // Built once, on the first call, and shared by the benchmarks, which call it before their
    // timed loops.
    static Ambiente a = [] {
        Ambiente x;
        riempi(x.locale.path());
        riempi(x.radice.path() + '/' + Cartella);
        x.server = std::make_unique<zt::LocalServer>(zt::testDataPath("platform/ftp_server.py"),
                                                     QStringList{"utente", "segreta", x.radice.path()});
        x.porta = std::make_unique<zt::ScriptedPort>();
        main_prg::Azienda = "ALTRA";
        main_prg::Sede_id = "";
        main_prg::Sede_Nome = "Nord";
        main_prg::FotoInLocale = false;
        main_prg::FotoSuBlob = false;
        // The port is known only from the running server, so this comes after its creation.
        main_prg::ftp_host = "127.0.0.1:" + QString::number(x.server->port());
        main_prg::ftp_user = "utente";
        main_prg::ftp_password = "segreta";
        return x;
    }();
    return a;
}

void BM_PiuRecenteLocale(benchmark::State &state)
{
    Ambiente &a = ambiente();
    QString nome;
    for (auto _ : state)
        nome = Fuzioni::GetFotoPiuRecente(a.locale.path(), "000457_045678_2*", "data");
    state.counters["file"] = File;
    state.SetLabel(nome.toStdString());
}
BENCHMARK(BM_PiuRecenteLocale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetroListaLocale(benchmark::State &state)
{
    Ambiente &a = ambiente();
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(a.locale.path()).entryList(QDir::Files, QDir::NoSort).size());
    state.counters["file"] = File;
}
BENCHMARK(BM_MetroListaLocale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScaricoPiuRecenteFtp(benchmark::State &state)
{
    Ambiente &a = ambiente();
    bool ok = true;
    // The call stands before "&& ok", so a failed download does not short-circuit the following
    // ones out of the measure, while the label still remembers the failure.
    for (auto _ : state)
        ok = Fuzioni::DOWNLOAD_FOTO_FTP("457", "45678", "2", a.destinazione.path(), "copia.jpg") && ok;
    state.counters["voci"] = File;
    state.SetLabel(ok ? "scaricata" : "NON SCARICATA");
}
// Wall-clock time, because waiting for the server uses no CPU time in this thread.
BENCHMARK(BM_ScaricoPiuRecenteFtp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetroFtp(benchmark::State &state)
{
    Ambiente &a = ambiente();
    platform::FtpSession ftp;
    ftp.setHost("127.0.0.1", a.server->port());
    ftp.setAccount("utente", "segreta");
    // Connection and folder change stay outside the loop, so only the listing or the transfer is
    // timed.
    ftp.connect();
    ftp.changeDir(Cartella);
    // Must follow the naming in riempi: it is the last of the five photos of reading 045678.
    const QString nome = "000457_045678_2_20240105_094444_t.jpg";
    const bool lista = state.range(0) == 0;
    for (auto _ : state) {
        if (lista)
            benchmark::DoNotOptimize(ftp.list());
        else
            benchmark::DoNotOptimize(ftp.download(nome, a.destinazione.filePath("metro.jpg")));
    }
    state.SetLabel(lista ? "solo elenco dei nomi" : "solo scarico del file");
}
// Argument 0 times the name listing, 1 the download of the one file.
BENCHMARK(BM_MetroFtp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The environment is a function static, destroyed after main returns, so the server object
    // still exists while MainBench runs.
    return zt::MainBench(argc, argv, zt::CorsaBench().Dopo([] { Fuzioni::ChiudiFtpFoto(); }));
}
