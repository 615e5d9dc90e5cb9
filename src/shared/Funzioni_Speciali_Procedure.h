#pragma once
// The procedures that the special-functions console starts, by name. A tool of any area joins the
// console by registering itself here (in its area's registration), so the console needs no area
// above the base and the areas need not reach the console.

#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace Fuzioni {
class Avanzamento;
}

namespace funzioni_speciali {

// The result is the procedure's success flag, where its caller reads one. Its arguments arrive as
// the console's command row says.
using CorpoProcedura = std::function<bool(const QVariantList &argomenti)>;
void RegistraProcedura(const QString &nome, CorpoProcedura procedura);
bool ProceduraRegistrata(const QString &nome);
// Runs the procedure of that name, or shows the not-available box (then false).
bool Chiama(const QString &nome, const QVariantList &argomenti = {});
// The box of a tool this version does not hold.
void NonDisponibile(const QString &nome);

// What the console's tools use of its window, set by the console while it is open (empty otherwise):
// its progress bars with their caption, the client chosen in its client list as the list shows it,
// and its anomaly panel filled with a text and shown.
// The reader, load and locality lists and the "not marked OK" box as the console shows them (entries
// as listed, empty when none is chosen), for the tools that narrow their readings by them.
struct FiltriConsole {
    QString letturista;
    QString carico;
    QString localita;
    QString campoLocalita = QStringLiteral("localita"); // the column the locality list came from
    bool tuttiMaOk = false;
};
// The town list's entry and the date labels' captions (a date or not).
struct PeriodoConsole {
    QString comune, dataIn, dataOut;
};
// The photo-check frame's terminal entry (empty when none is chosen) and reading date caption.
struct SceltaFotoControlli {
    QString terminale, data;
};
struct Console {
    Fuzioni::Avanzamento *avanzamento = nullptr;
    std::function<QString()> enteScelto;
    std::function<void(const QString &testo)> mostraAnomalie;
    std::function<FiltriConsole()> filtri;
    std::function<PeriodoConsole()> periodo;
    // The main window's selected work orders, in the list's row order (the upper row first).
    std::function<QList<Fuzioni::RigaLavorazione>()> lavorazioniSelezionate;
    std::function<SceltaFotoControlli()> fotoControlli;
    // Closes the console once the running tool has returned.
    std::function<void()> chiudi;
};
inline Console ConsoleAperta;

} // namespace funzioni_speciali
