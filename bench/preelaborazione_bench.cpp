// The pre-processors alone on generated deliveries: a file client of "C" lines under one "I" line,
// a grid client of header-segment customers, an XML order list with energy registers, and a file
// without line ends. Each reports rows (or bytes) per second and the peak resident memory of the
// process so far (flat memory: the line store spills to a temporary file, the XML is read one order
// at a time).
#include "import/reassembly/Riassembla.h"
#include "import/xmltransfer/TravasaXml.h"
#include "support/PassiBench.h"
#include "support/ScriptedPort.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

using namespace importazione;

double piccoMemoriaMb()
{
#ifdef __linux__
    std::ifstream s("/proc/self/status");
    std::string riga;
    while (std::getline(s, riga))
        if (riga.rfind("VmHWM:", 0) == 0)
            return std::stod(riga.substr(6)) / 1024.0;
#endif
    return 0;
}

void genera(const QString &percorso, qint64 n, const std::function<QByteArray(qint64)> &pezzo)
{
    QFile f(percorso);
    (void)f.open(QIODevice::WriteOnly);
    QByteArray buffer;
    for (qint64 i = 0; i < n; ++i) {
        buffer += pezzo(i);
        if (buffer.size() > (1 << 20)) {
            f.write(buffer);
            buffer.clear();
        }
    }
    f.write(buffer);
}

void leggiTutto(const DepositoRighe &g)
{
    auto l = g.Lettore();
    QString r;
    qint64 n = 0;
    while (l->Prossima(r))
        ++n;
    benchmark::DoNotOptimize(n);
}

void fine(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["picco_MB"] = piccoMemoriaMb();
}

void riassembla(benchmark::State &state, const QTemporaryDir &d, const char *cliente)
{
    ContrattoConsegna contratto;
    contratto.ente_nome = cliente;
    for (auto _ : state) {
        DepositoRighe g;
        ConsegnePreparate preparati;
        if (!RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(d.path(), "f.txt", contratto, g, preparati).ok)
            state.SkipWithError("reassembly failed");
        leggiTutto(g);
    }
    fine(state);
}

void FileClienteTesk(benchmark::State &state)
{
    QTemporaryDir d;
    const QByteArray c = "C" + QByteArray(240, 'c') + "\r\n";
    genera(d.path() + "/f.txt", state.range(0),
           [&](qint64 i) { return i % 1000 == 0 ? "I" + QByteArray(220, 'i') + "\r\n" : c; });
    riassembla(state, d, "TESK");
}
BENCHMARK(FileClienteTesk)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void GrigliaLopu2018(benchmark::State &state)
{
    QTemporaryDir d;
    const QByteArray cliente = "C" + QByteArray(260, 'c') + "\r\nL" + QByteArray(200, 'l') + "\r\nU" +
                               QByteArray(400, 'u') + "\r\nA" + QByteArray(100, 'a') + "\r\n";
    genera(d.path() + "/f.txt", state.range(0),
           [&](qint64 i) { return i == 0 ? "S testa\r\nG gruppo\r\n" + cliente : cliente; });
    riassembla(state, d, "LOPU2018");
}
BENCHMARK(GrigliaLopu2018)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void XmlJeb2020(benchmark::State &state)
{
    QTemporaryDir d;
    const QByteArray registri =
        "<segnanti><segnante><tipoSegnante>EA</tipoSegnante><tipoCanale>attiva</tipoCanale><segnantePrecedente1>1"
        "</segnantePrecedente1><segnantePrecedente2>2</segnantePrecedente2><segnantePrecedente3>3</segnantePrecedente3>"
        "<letturaMax1>4</letturaMax1><letturaMax2>5</letturaMax2><letturaMax3>6</letturaMax3></segnante></segnanti>";
    genera(d.path() + "/o.xml", state.range(0) + 2, [&](qint64 i) -> QByteArray {
        if (i == 0)
            return "<?xml version=\"1.0\"?>\n<odls>\n";
        if (i == state.range(0) + 1)
            return "</odls>\n";
        return "<odl><idOdl>" + QByteArray::number(i) + "</idOdl><pod>IT001E" + QByteArray::number(i) +
               "</pod><nominativo>CLIENTE</nominativo><indirizzo>VIA ROMA</indirizzo><matricola>M" +
               QByteArray::number(i) + "</matricola>" + registri + "</odl>\n";
    });
    ContrattoConsegna contratto;
    contratto.ente_nome = "JEB_2020";
    OpzioniXml o;
    o.azienda = "WUZ";
    for (auto _ : state) {
        DepositoRighe g;
        if (!TRAVASA_XML_SU_GRIGLIA_MAGICA(d.path(), "o.xml", contratto, g, o))
            state.SkipWithError("conversion failed");
        leggiTutto(g);
    }
    fine(state);
}
BENCHMARK(XmlJeb2020)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A delivery without any line end (a fixed-length file put into a contract that reads lines):
// read as one line by the pre-processors' reader, beside the bare reading of the same bytes in
// blocks of 1 MB as the yardstick. Range: megabytes.
void RigaSenzaFine(benchmark::State &state)
{
    QTemporaryDir d;
    const QString f = d.path() + "/f.txt";
    genera(f, state.range(0), [](qint64) { return QByteArray(1 << 20, 'A'); });
    for (auto _ : state) {
        LettoreTesto in;
        if (!in.Apri(f))
            state.SkipWithError("not opened");
        QString riga;
        qint64 n = 0;
        while (in.Prossima(riga))
            n += riga.size();
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
    state.counters["picco_MB"] = piccoMemoriaMb();
}
BENCHMARK(RigaSenzaFine)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

void LetturaGrezza(benchmark::State &state)
{
    QTemporaryDir d;
    const QString f = d.path() + "/f.txt";
    genera(f, state.range(0), [](qint64) { return QByteArray(1 << 20, 'A'); });
    for (auto _ : state) {
        QFile in(f);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("not opened");
        qint64 n = 0;
        for (QByteArray b; !(b = in.read(1 << 20)).isEmpty();)
            n += b.count('\n');
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
}
BENCHMARK(LetturaGrezza)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return zt::MainBench(argc, argv, zt::CorsaBench().Porta());
}
