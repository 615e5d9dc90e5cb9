#include "shared/tables/Cartelle_Appalti.h"

#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"

#include <algorithm>

namespace Fuzioni {

namespace {

bool haLetteraOCifra(const QString &nome)
{
    return std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A folder name as a share of the offices compares it: a Windows share drops the dots and blanks at
// its end and ignores the letter case.
QString comeSuUnaCondivisione(const QString &nome)
{
    QString n = NomeCartellaSicuro(nome);
    while (!n.isEmpty() && (n.back() == '.' || n.back() == ' '))
        n.chop(1);
    return n.toCaseFolded();
}

bool stessaCartella(const RecordAppalto &a, const QString &ente, const QString &fornitura)
{
    return comeSuUnaCondivisione(a.ente_nome) == comeSuUnaCondivisione(ente) &&
           comeSuUnaCondivisione(a.fornitura_descrizione) == comeSuUnaCondivisione(fornitura);
}

} // namespace

QString CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura)
{
    return PercorsoSicuro(base, {ente, fornitura}) + '/';
}

QString RifiutoCartellaAppalto(const QString &base, const QString &ente, const QString &fornitura)
{
    const QString contratto = ente + " / " + fornitura;
    if (!haLetteraOCifra(ente) || !haLetteraOCifra(fornitura))
        return "il contratto \"" + contratto +
               "\" non ha una cartella sua: il nome del cliente e la descrizione della fornitura devono contenere "
               "almeno una lettera o una cifra; correggerli nei contratti";
    for (size_t i = 1; i < TabellaAppalti.size(); ++i) {
        const RecordAppalto &a = TabellaAppalti[i];
        if (a.ente_nome.isEmpty() || (a.ente_nome == ente && a.fornitura_descrizione == fornitura))
            continue;
        if (stessaCartella(a, ente, fornitura))
            return "il cliente " + contratto + " e il cliente " + a.ente_nome + " / " + a.fornitura_descrizione +
                   " hanno la stessa cartella " + CartellaAppalto(base, ente, fornitura) +
                   ": cambiare il nome di uno dei due nei contratti";
    }
    return {};
}

} // namespace Fuzioni
