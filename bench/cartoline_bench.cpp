// Reply cards: the batch recognition of 300 A5 scans at 300 dpi with three settings (the code found
// by the third), beside its yardstick, reading the same 300 TIFF files; and the entry window's view
// of a card (front cut, contrast, scaled) over 50 cards. Run with scripts/bench cartoline.
#include "import/FixtureCartoline.h"
#include "import/gui/Cartoline_Immagine.h"
#include "support/PassiBench.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Carte = 300;

struct Ambiente {
    QTemporaryDir dir;
    QStringList percorsi;
    QList<cartoline::Settaggio> settaggi;
};

const Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        for (int i = 0; i < Carte; ++i) {
            x.percorsi << x.dir.filePath(QString("CARTOLINA_%1.tif").arg(2 * i + 1, 4, 10, QChar('0')));
            zt::ScriviCartolina(x.percorsi.last(), QString("ZUX4ZAQ000042%1").arg(i + 1, 6, 10, QChar('0')));
        }
        const auto settaggio = [](qint64 id, const QRect &r) {
            cartoline::Settaggio s;
            s.id = id;
            s.barX1 = r.left();
            s.barY1 = r.top();
            s.barX2 = r.right() + 1;
            s.barY2 = r.bottom() + 1;
            return s;
        };
        x.settaggi = {settaggio(1, {0, 1000, 300, 300}), settaggio(2, {800, 1800, 300, 300}),
                      settaggio(3, zt::RiquadroCodice)};
        return x;
    }();
    return a;
}

void BM_RiconoscimentoLotto(benchmark::State &state)
{
    const Ambiente &a = ambiente();
    int accettate = 0;
    for (auto _ : state) {
        std::atomic_bool fermo{false};
        std::atomic_int n{0};
        cartoline::RiconosciLotto(a.percorsi, a.settaggi, "ZAQ_METERS", fermo,
                                  [&](int, const cartoline::EsitoRiconoscimento &e) { n += e.accettato; });
        accettate = n;
    }
    state.counters["carte"] = Carte;
    state.counters["riconosciute"] = accettate;
    state.counters["s_per_carta"] =
        benchmark::Counter(Carte, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RiconoscimentoLotto)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Yardstick: only reading the 300 files, one after the other.
void BM_SoloLetturaTiff(benchmark::State &state)
{
    const Ambiente &a = ambiente();
    for (auto _ : state)
        for (const QString &p : a.percorsi)
            benchmark::DoNotOptimize(QImageReader(p).read());
    state.counters["s_per_carta"] =
        benchmark::Counter(Carte, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SoloLetturaTiff)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_VistaCartolina(benchmark::State &state)
{
    const Ambiente &a = ambiente();
    const QString jpg = a.dir.filePath("vista.jpg");
    for (auto _ : state)
        for (int i = 0; i < 50; ++i)
            benchmark::DoNotOptimize(cartoline::VistaCartolina(a.percorsi[i], jpg, "CARTOLINE", false));
    state.counters["s_per_carta"] =
        benchmark::Counter(50, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VistaCartolina)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // TIFF is read through Qt's image plugins, which a Qt application finds.
    return zt::MainBench(argc, argv, zt::CorsaBench().Finestre());
}
