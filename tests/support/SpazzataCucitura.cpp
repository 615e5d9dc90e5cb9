#include "support/SpazzataCucitura.h"

#include "platform/WriteProbe.h"
#include "startup/MySql_Prova.h"

#include <memory>

namespace zt::spazzata::cucitura {

namespace {

std::unique_ptr<MySql::prova::Osservatore> osservatore;
std::unique_ptr<platform::writeprobe::Watch> guardia;
qint64 atteso = 0;

} // namespace

void Avvia(Tipo tipo, int k)
{
    atteso = k;
    if (tipo == Tipo::Istruzione) {
        osservatore = std::make_unique<MySql::prova::Osservatore>();
        osservatore->FallisciLa(k);
    } else {
        guardia = std::make_unique<platform::writeprobe::Watch>();
        guardia->failAt(k);
    }
}

QList<Istruzione> Ferma(Tipo tipo, bool *scattato)
{
    QList<Istruzione> out;
    bool fatto = false;
    if (tipo == Tipo::Istruzione && osservatore) {
        for (const MySql::prova::Istruzione &i : osservatore->Elenco())
            out << Istruzione{i.testo, i.contesto + " (" + i.luogo + ")"};
        fatto = atteso > 0 && osservatore->Rifiutata().numero == atteso;
        osservatore.reset();
    } else if (tipo == Tipo::Scrittura && guardia) {
        for (const platform::writeprobe::Write &w : guardia->writes())
            out << Istruzione{w.path, w.writer};
        fatto = atteso > 0 && guardia->failed().number == atteso;
        guardia.reset();
    }
    if (scattato)
        *scattato = fatto;
    return out;
}

} // namespace zt::spazzata::cucitura
