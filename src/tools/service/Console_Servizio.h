#pragma once
// The service console's pickers and the placement of its command buttons, as data.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace servizio {

// A work order's item: its number zero-filled to six (a longer one keeps its last six), "-", its name.
QString VoceLavorazione(const QString &numero, const QString &nome);
QStringList VociLavorazioni(const QList<Fuzioni::RigaLavorazione> &righe);
// The work-order number of an item: its first six characters.
QString NumeroDaVoce(const QString &voce);

// Where a button stands: on the window, or inside one of its three groups.
enum class Gruppo { Finestra, Migrazione, Ripopolamento, Recupero };

struct BottoneConsole {
    const char *nome;
    const char *testo;
    Gruppo gruppo;
    int x, y, larghezza, altezza; // twips
};

const QList<BottoneConsole> &BottoniConsole();

} // namespace servizio
