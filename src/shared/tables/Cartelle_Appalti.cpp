/*
 * Gives a contract its folder, or the reason it has none. The names are compared with the
 * contracts loaded in TabellaAppalti, so a clash is found only with what is in memory. The outcome
 * travels in a CartellaContratto, and a refusal becomes an exception only when Percorso is called:
 * a caller may hold a refused folder until it needs the path.
 */
#include "shared/tables/Cartelle_Appalti.h"

#include "shared/Interruzioni.h"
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

QString rifiuto(const QString &base, const QString &ente, const QString &fornitura)
{
    const QString contratto = ente + " / " + fornitura;
    if (!haLetteraOCifra(ente) || !haLetteraOCifra(fornitura))
        return "il contratto \"" + contratto +
               "\" non ha una cartella sua: il nome del cliente e la descrizione della fornitura devono contenere "
               "almeno una lettera o una cifra; correggerli nei contratti";
    const QString cliente = comeSuUnaCondivisione(ente), tipo = comeSuUnaCondivisione(fornitura);
    // Entry 0 is not compared. The contract's own row, known by both exact names, is skipped, or
    // every loaded contract would clash with itself.
    for (size_t i = 1; i < TabellaAppalti.size(); ++i) {
        const RecordAppalto &a = TabellaAppalti[i];
        if (a.ente_nome.isEmpty() || comeSuUnaCondivisione(a.ente_nome) != cliente ||
            (a.ente_nome == ente && a.fornitura_descrizione == fornitura))
            continue;
        // Tested before the client names alone, so it also catches two supplies of one client
        // whose names compare alike, which the test below lets through.
        if (comeSuUnaCondivisione(a.fornitura_descrizione) == tipo)
            return "il cliente " + contratto + " e il cliente " + a.ente_nome + " / " + a.fornitura_descrizione +
                   " hanno la stessa cartella " + PercorsoSicuro(base, {ente, fornitura}) +
                   "/: cambiare il nome di uno dei due nei contratti";
        // The same client's other supplies share its folder by design; another client never does.
        if (a.ente_nome != ente)
            return "il cliente " + ente + " e il cliente " + a.ente_nome + " hanno la stessa cartella " +
                   PercorsoSicuro(base, {ente}) + "/: cambiare il nome di uno dei due nei contratti";
    }
    // An empty text means accepted; CartellaAppalto goes by that.
    return {};
}

} // namespace

CartellaContratto CartellaContratto::Di(QString percorso)
{
    CartellaContratto c;
    c.percorso_ = std::move(percorso);
    return c;
}

CartellaContratto CartellaContratto::Rifiutata(QString perche)
{
    CartellaContratto c;
    c.rifiuto_ = std::move(perche);
    return c;
}

const QString &CartellaContratto::Percorso() const
{
    // Only the text tells a refusal from an accepted folder, so Rifiutata needs a reason that is
    // not empty; with an empty one this would return an empty path.
    if (!rifiuto_.isEmpty())
        throw interruzioni::Guasto{rifiuto_};
    return percorso_;
}

CartellaContratto CartellaAppalto(const QString &base, const QString &ente, const QString &fornitura)
{
    if (QString r = rifiuto(base, ente, fornitura); !r.isEmpty())
        return CartellaContratto::Rifiutata(std::move(r));
    // Ends with a slash, so a file name can be appended directly.
    return CartellaContratto::Di(PercorsoSicuro(base, {ente, fornitura}) + '/');
}

} // namespace Fuzioni
