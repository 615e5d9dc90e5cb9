#pragma once
// The reading-note catalogue of one client and branch (table `segnalazioni`, main database): its
// rows as the catalogue editor lists them, and the changes it makes: add a code, change a code's
// text, delete a code, set one flag, pattern or priority. Columns are only those of the list below;
// values are always bound.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace catalogo {

enum class Tipo { Nascosta, Codice, Flag, Testo, Modello, Numero };

struct Colonna {
    const char *intestazione;
    const char *chiave; // the column of `segnalazioni`
    Tipo tipo;
};
// The 36 columns of the editor's grid, in order.
const QList<Colonna> &Colonne();
int IndiceColonna(const QString &chiave);

// The client list: "   12 - NAME" for every client, by name.
QStringList Enti();
// The rows of a client and branch by `ordine`, each the 36 cell texts; `maxOrdine` the highest.
QList<QStringList> Righe(int ente, int sede, int *maxOrdine = nullptr);

esiti::Esito Aggiungi(int ente, int sede, const QString &codice, const QString &descrizione, int ordine);
esiti::Esito Modifica(qint64 id, const QString &codice, const QString &descrizione);
esiti::Esito Elimina(qint64 id, const QString &codice);
// Sets one cell: a flag to `valore` 0/1, a pattern or text, or the priority (a whole number).
esiti::Esito ImpostaCella(qint64 id, int ente, int sede, const QString &chiave, const QString &valore);

} // namespace catalogo
