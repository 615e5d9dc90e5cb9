#pragma once
// The whole-address variants sorted by hand into canonical addresses (parents) and the variants
// that stand for them (children): the three lists and the changes of a row's state.

#include "shared/windows/Esito.h"

#include <QList>
#include <QString>
#include <QVector>

namespace anagrafiche {

struct Anagrafica {
    qint64 id = 0;
    QString provincia, comune, localita, cap, indirizzo;
    qint64 padre = 0;
    QString indirizzoPadre;
};

enum class Lista { NonRiconosciute, Padri, Figli };

// One list in address order; the children of one parent when `padre` > 0 (Figli only).
bool Leggi(Lista lista, qint64 padre, QVector<Anagrafica> &righe, QString &errore);

// The variant is already canonical: it becomes normalised (a parent, or a child when it has one).
esiti::Esito NormalizzaDiretta(qint64 id);
// The parent goes back among the variants not recognised; its children keep pointing at it.
esiti::Esito AnnullaPadre(qint64 id);
// The variants become children of the parent, in one transaction.
esiti::Esito Attacca(const QList<qint64> &figli, qint64 padre, const QString &indirizzoPadre);
// The variant becomes the parent in place of `padre`, which becomes its child.
esiti::Esito Rimpiazza(qint64 nuovo, const QString &indirizzoNuovo, qint64 padre);
// The child goes back among the variants not recognised.
esiti::Esito Stacca(qint64 id);
// The table becomes a copy of its archive, in one transaction.
esiti::Esito Ripristina();

} // namespace anagrafiche
