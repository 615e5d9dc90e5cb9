#pragma once
// The sweep's hold on the program's test seam: counting the statements (or the file writes) a run
// sends, and failing the k-th of them as the server (or the disk) refusing it.

#include <QList>
#include <QString>

namespace zt::spazzata::cucitura {

enum class Tipo { Istruzione, Scrittura };

struct Istruzione {
    QString testo;     // the statement's text, or the file written
    QString chiamante; // the routine that sent it
};

// From now on the statements (or writes) are counted; with k > 0 the k-th fails.
void Avvia(Tipo tipo, int k);
// What happened of the failure asked for.
struct Scatto {
    bool avvenuto = false; // the k-th failed
    bool inCorsa = false;  // while a run lived (CorsaUnMessaggio), whose mark saw it
};
// Stops counting: what was sent since Avvia, and what became of the failure asked for.
QList<Istruzione> Ferma(Tipo tipo, Scatto *scatto);

} // namespace zt::spazzata::cucitura
