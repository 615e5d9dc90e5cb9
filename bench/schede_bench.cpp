// Job sheets of a meter-replacement client (TESK) against the loopback back end: each sheet asks
// for the photos the terminal took, draws them and paints its PDF. Beside it, in the same run: the
// same sheets without photos (the painting alone) and the bare requests for the same photos (the
// network alone). Needs the test server: run it with scripts/bench schede (ZUX_BENCH_RECORD sets
// the number of sheets, 200 by default; ZUX_BENCH_RITARDO_MS a delay of the back end's answers).

#include "export/sheets/Schede.h"
#include "platform/Http.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/BasiBench.h"
#include "support/LocalServer.h"
#include "support/PassiBench.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <deque>

namespace {

int numeroSchede()
{
    return zt::RecordBench(200);
}

// Seconds the back end waits before each answer (ZUX_BENCH_RITARDO_MS, 0 by default): a back end
// over the internet rather than on the loopback.
double ritardo()
{
    return qEnvironmentVariableIntValue("ZUX_BENCH_RITARDO_MS") / 1000.0;
}

struct Ambiente {
    std::unique_ptr<zt::TestDatabases> basi;
    std::unique_ptr<zt::LocalServer> web;
    QTemporaryDir cartella;
    QString errore;
    esportazione::schede::Rete rete = esportazione::schede::RetePredefinita();
};

// A scanned form or a photo: a picture of that size with something on it, as JPEG.
bool immagine(const QString &percorso, int larghezza, int altezza, QColor colore)
{
    QImage img(larghezza, altezza, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < altezza; y += 16)
        p.fillRect(0, y, larghezza, 8, colore.lighter(100 + y % 90));
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(20, 20, larghezza - 40, altezza - 40);
    p.end();
    return img.save(percorso, "JPG", 85);
}

Ambiente &ambiente()
{
    static Ambiente a = [] {
        Ambiente x;
        x.errore = zt::ApriBasiBench(x.basi, "bench_schede");
        if (!x.errore.isEmpty())
            return x;
        const QString dati = x.cartella.path();
        // The forms at 150 dpi on A4, the photos as a phone takes them (reduced).
        if (!immagine(dati + "/tesk.jpg", 1240, 1754, QColor(220, 220, 220)) ||
            !immagine(dati + "/oblunda-2.jpg", 1240, 1754, QColor(230, 230, 200)) ||
            !immagine(dati + "/foto.jpg", 1024, 768, QColor(90, 140, 200))) {
            x.errore = "pictures not written in " + dati;
            return x;
        }
        x.web = std::make_unique<zt::LocalServer>(
            zt::testDataPath("export/schede_server.py"),
            QStringList{"ritardo=" + QString::number(ritardo()), "*=200:file/" + dati + "/foto.jpg"});
        if (!x.web->ok()) {
            x.errore = x.web->error();
            return x;
        }
        // The terminal's answers of these readings among those of other work orders.
        if (!MySql::EseguiQuery(1, "insert into letture_attivita (lavorazione_id, id_lettura, act_type, act_name, "
                                   "act_value, act_description) select 1, seq, 'T', if(seq % 2, 'diametro', "
                                   "'tipo_lettura'), '', concat('DN', 15 + seq % 3 * 5) from seq_1_to_100000")) {
            x.errore = MySql::UltimoErrore;
            return x;
        }
        main_prg::DirPrg = dati + "/";
        main_prg::LavorazioneCorrente = "58";
        main_prg::ftp_host = x.web->url("");
        main_prg::TokenApi = "tok";
        Fuzioni::TabellaAppalti[3] = {};
        Fuzioni::TabellaAppalti[3].ente_nome = "TESK_SOSTITUZIONI";
        return x;
    }();
    return a;
}

// The readings of the sheets, each with the photo flags given ("1,2,5").
std::deque<esportazione::RecordLettura> letture(const QStringList &foto, std::deque<MySql::Recordset> &rs)
{
    std::deque<esportazione::RecordLettura> out;
    QStringList nomi{"id",        "Appalto_id", "pdr",           "data_lettura", "ora_lettura", "ordine_utenti",
                     "matricola", "lettura",    "lettura_nuova", "fabbricante",  "terminale"};
    for (int n = 1; n <= 6; ++n)
        nomi << "flag_foto_" + QString::number(n);
    for (int i = 1; i <= numeroSchede(); ++i) {
        QVector<QVariant> v{i,   3, 1000 + i, "17/05/2024", "10:11:12", i, "VECCHIO" + QString::number(i), "1234",
                            "3", 0, 7};
        for (int n = 1; n <= 6; ++n)
            v << (foto.contains(QString::number(n)) ? 1 : 0);
        rs.emplace_back();
        rs.back().Riempi(nomi, {v});
        out.emplace_back();
        out.back().Leggi(rs.back());
    }
    return out;
}

void Schede(benchmark::State &state, const char *foto)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    std::deque<MySql::Recordset> rs;
    const std::deque<esportazione::RecordLettura> l = letture(QString(foto).split(',', Qt::SkipEmptyParts), rs);
    double secondi = 0;
    int avvisi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(main_prg::DirPrg + "PDF").removeRecursively();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        for (const esportazione::RecordLettura &r : l) {
            QStringList a;
            const esportazione::regole::SchedaLavoro s{"sostituzioni_tesk", {}, 1, 3, "TESK_SOSTITUZIONI"};
            if (!esportazione::schede::Stampa(s, r, stampa::ScriviPdf, amb.rete, a)) {
                state.SkipWithError("sheet not made");
                return;
            }
            avvisi += int(a.size());
        }
        secondi = double(t.elapsed()) / 1000;
    }
    const QStringList pdf = QDir(main_prg::DirPrg + "PDF/58/1").entryList({"*.pdf"}, QDir::Files);
    printf("\n%d sheets with photos {%s}: %.2f s, %.3f s a sheet (%lld PDF files, %d warnings)\n", numeroSchede(), foto,
           secondi, secondi / numeroSchede(), qint64(pdf.size()), avvisi);
    state.counters["s/sheet"] = secondi / numeroSchede();
}

// The yardstick: the same photo requests, one after the other, with nothing done with the answers.
void RichiesteSole(benchmark::State &state)
{
    Ambiente &amb = ambiente();
    if (!zt::ProntoBench(state, amb.errore))
        return;
    double secondi = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= numeroSchede(); ++i)
            for (const char *n : {"1", "2", "5"})
                amb.rete.get(main_prg::ftp_host + "/api/legacy/letture/" + QString::number(i) + "/photos/" + n +
                                 "/base64",
                             {"Authorization: tok"});
        secondi = double(t.elapsed()) / 1000;
    }
    printf("\nthe bare requests of the same photos (3 a sheet, answers after %.0f ms): %.2f s, %.3f s a sheet\n",
           ritardo() * 1000, secondi, secondi / numeroSchede());
}

} // namespace

BENCHMARK_CAPTURE(Schede, tre_foto, "1,2,5")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Schede, sei_foto, "1,2,3,4,5,6")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(Schede, senza_foto, "")->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(RichiesteSole)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Finestre());
}
