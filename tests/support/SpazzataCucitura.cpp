/*
 * Joins the program's statement observer and file-write watch behind one start and stop: Avvia
 * builds the probe and sets its k-th failure, the run follows, and Ferma copies out what was seen
 * and destroys the probe. The expected number and the run flag are shared by both kinds, so counts
 * must not overlap, and Ferma needs the same Tipo as Avvia, or the probe stays in place and the
 * list comes back empty.
 */
#include "support/SpazzataCucitura.h"

#include "platform/WriteProbe.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Corsa.h"

#include <atomic>
#include <memory>

namespace zt::spazzata::cucitura {

namespace {

std::unique_ptr<MySql::prova::Osservatore> osservatore;
std::unique_ptr<platform::writeprobe::Watch> guardia;
qint64 atteso = 0;
// Read on the thread of the failure, as it fails: the statements of an import's writers fail on theirs.
std::atomic<bool> inCorsa{false};

void vedi()
{
    inCorsa = main_prg::InCorsa();
}

} // namespace

void Avvia(Tipo tipo, int k)
{
    atteso = k;
    inCorsa = false;
    if (tipo == Tipo::Istruzione) {
        osservatore = std::make_unique<MySql::prova::Osservatore>();
        osservatore->FallisciLa(k);
        osservatore->AllaRifiutata(vedi);
    } else {
        guardia = std::make_unique<platform::writeprobe::Watch>();
        guardia->failAt(k);
        guardia->atFailure(vedi);
    }
}

QList<Istruzione> Ferma(Tipo tipo, Scatto *scatto)
{
    QList<Istruzione> out;
    bool fatto = false;
    if (tipo == Tipo::Istruzione && osservatore) {
        for (const MySql::prova::Istruzione &i : osservatore->Elenco())
            out << Istruzione{i.testo, i.contesto + " (" + i.luogo + ")"};
        // With k at 0 the run is only counted, so no failure is reported. If k is 9 and the run
        // sends 7 statements, the ninth never comes and avvenuto stays false.
        fatto = atteso > 0 && osservatore->Rifiutata().numero == atteso;
        osservatore.reset();
    } else if (tipo == Tipo::Scrittura && guardia) {
        for (const platform::writeprobe::Write &w : guardia->writes())
            out << Istruzione{w.path, w.writer};
        fatto = atteso > 0 && guardia->failed().number == atteso;
        guardia.reset();
    }
    if (scatto)
        *scatto = {fatto, fatto && inCorsa};
    return out;
}

} // namespace zt::spazzata::cucitura
