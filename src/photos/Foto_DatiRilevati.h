#pragma once
// The data a meter reader surveyed at a tap point or at one of its delivery points (rows of
// attivita), shown beside the point's photos and edited by a user with the edit right.

#include <QList>
#include <QString>

#include <optional>

namespace foto {

enum class Punto { Presa, Erogazione };
// attivita.entita_tipo of a point kind.
QString EntitaTipo(Punto p);

// One datum as it was read: name, text value and its code.
struct DatoRilevato {
    QString nome, descrizione, valore;
};
// The point's data ordered by activity_number; false when the statement failed (logged).
bool LeggiDatiRilevati(Punto p, const QString &id, QList<DatoRilevato> *dati);
// How the datum is edited ("L" catalogue list, "K" operations, "T" free text, other: not at all);
// nullopt when the point has no datum of that name.
std::optional<QString> TipoDatoRilevato(Punto p, const QString &id, const QString &nome);
// A picker's entry "code - description" cut at its first "-", both parts trimmed; an entry
// without "-" is taken whole as both.
struct Voce {
    QString codice, descrizione;
};
Voce DividiVoce(const QString &voce);

// A datum given a new text and code.
struct ModificaDato {
    DatoRilevato vecchio;
    QString descrizione, valore;
};
struct EsitoDatiRilevati {
    bool ok = true;
    int eseguite = 0;
    QString ultima; // the last update as the user log shows it
    QString errore; // the failed statement and the server's text
};
// Writes the new values on every row of the point with the old name, text and code, all in one
// transaction: a failure leaves every row as it was.
EsitoDatiRilevati SalvaDatiRilevati(Punto p, const QString &id, const QList<ModificaDato> &modifiche);

} // namespace foto
