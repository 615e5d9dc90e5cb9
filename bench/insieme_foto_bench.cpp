// A local photo set of 10,000 readings with 3 photos each, copied one by one under their final names
// from the work order's photo tree (each photo found among its reading's candidates, its name checked,
// the destination tested), beside its yardstick: a plain copy of the same 30,000 files into a fresh
// folder. Run with scripts/bench insieme_foto.
#include "photos/photoset/FotoEnte_Copia.h"
#include "photos/photoset/FotoEnte_FotoLettura.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Letture = 10000;
constexpr int FotoPerLettura = 3;

QString sei(int n)
{
    return QString("%1").arg(n, 6, 10, QChar('0'));
}

struct Albero {
    QTemporaryDir radice;
    QStringList file; // every photo, with its folder
    std::unique_ptr<zt::ScriptedPort> porta;
};

// The photo tree of work order 7: three photos of 4 KB for each reading, one folder per hundred.
Albero &albero()
{
    static Albero a = [] {
        Albero x;
        const QByteArray jpeg(4096, 'j');
        for (int s = 1; s <= Letture; ++s) {
            const QString cartella = foto::PercorsoFotoFTP(x.radice.path() + "/", sei(s));
            QDir().mkpath(cartella);
            for (int n = 1; n <= FotoPerLettura; ++n) {
                const QString f = cartella + "000007_" + sei(s) + "_" + QString::number(n) + "_20240105_090000.jpg";
                QFile o(f);
                o.open(QIODevice::WriteOnly);
                o.write(jpeg);
                x.file << f;
            }
        }
        x.porta = std::make_unique<zt::ScriptedPort>();
        return x;
    }();
    return a;
}

void BM_InsiemeLocale(benchmark::State &state)
{
    Albero &a = albero();
    qint64 copiate = 0;
    for (auto _ : state) {
        QTemporaryDir destinazione;
        const foto::DatiCopia d{"BASE|ACQUE", "BASE", destinazione.path() + "/"};
        foto::StatoInsieme s;
        copiate = 0;
        for (int q = 1; q <= Letture; ++q) {
            s.Progressivo = "7";
            s.sequenza = QString::number(q);
            s.cartella_sorgente = foto::PercorsoFotoFTP(a.radice.path() + "/", sei(q));
            s.cartella_destinazione = d.cartellaInsieme;
            for (int n = 1; n <= FotoPerLettura; ++n) {
                s.flag_foto[size_t(n - 1)] = "1";
                s.Nome_Finale_Foto[size_t(n - 1)] = "ACQUE_" + sei(q) + "_" + QString::number(n) + ".jpg";
            }
            for (int n = 1; n <= FotoPerLettura; ++n)
                copiate += foto::CopiaSingolaFoto(s, n, d).copiata;
        }
    }
    state.counters["foto"] = double(copiate);
}
BENCHMARK(BM_InsiemeLocale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_MetroCopiaSemplice(benchmark::State &state)
{
    Albero &a = albero();
    qint64 copiate = 0;
    for (auto _ : state) {
        QTemporaryDir destinazione;
        copiate = 0;
        int i = 0;
        for (const QString &f : a.file)
            copiate += QFile::copy(f, destinazione.path() + "/" + QString::number(i++) + ".jpg");
    }
    state.counters["foto"] = double(copiate);
}
BENCHMARK(BM_MetroCopiaSemplice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
