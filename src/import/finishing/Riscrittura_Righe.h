#pragma once
// Rules that must look at staged rows one by one: the rows are read once, a page at a time, and
// the values computed for them are written back many rows per statement, all in one transaction,
// so that a large import costs a few hundred statements and a failure leaves no row half done (a
// direct run's own staging table keeps no undo: there the rows written so far stay, as after a
// failed statement of the finishing step).

#include "shared/Interruzioni.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace riscrittura {

struct Richiesta {
    QString tabella;
    QString filtro;          // condition on the rows read (built by the program, never from outside)
    QVariantList parametri;  // values of the "?" of filtro
    QStringList lette;       // columns read, NULL read as the empty text
    QStringList scritte;     // columns written, in this order
    QString chiave = "id";   // the written rows: those whose chiave equals the read row's
    QString filtroScrittura; // and that hold this condition too (empty: none)
    QVariantList parametriScrittura;
    QString colonnaRiga; // read too, to name the row being treated when a failure stops the run
};

// A failure, with the `colonnaRiga` of the row being treated (empty before the first) and the text
// of the last statement prepared (without its values).
struct GuastoRiscrittura : interruzioni::Guasto {
    QString riga, istruzione;
};

// The values of `scritte` for a row whose `lette` are given, or nothing to leave the row alone.
using Calcolo = std::function<std::optional<QStringList>(const QStringList &valori)>;

// Reads, computes and writes back; rows sharing a key take the values of the last of them (in id
// order). Throws GuastoRiscrittura on a failed read or write; the transaction is then undone.
void Riscrivi(const Richiesta &r, const Calcolo &calcolo, Fuzioni::Avanzamento *barra = nullptr);

// Rows per written statement and per page read.
inline int RighePerIstruzione = 500;
inline int RighePerPagina = 5000;

} // namespace riscrittura
