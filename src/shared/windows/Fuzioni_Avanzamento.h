#pragma once
// Feedback of long work: the progress of a loop and the busy pointer. The program has one thread;
// a loop keeps its window alive by reporting its progress, which lets the window handle its events.

#include <QElapsedTimer>

namespace Fuzioni {

// Where a loop reports "corrente of totale". The windows pass their progress bar and label through
// the adapter of the window layer (Fuzioni::BarraAvanzamento).
class Avanzamento {
public:
    virtual ~Avanzamento() = default;
    virtual void Aggiorna(int corrente, int totale) = 0;
};

// Reports progress on `avanzamento` (nothing when it is null) and lets the program handle its
// pending events. 0 of 1 hides the progress display.
void AggiornaAvanzamento(Avanzamento *avanzamento, int corrente, int totale);

// A long loop's progress a few times a second, not at every step: the first and the last step
// always, the others once `ms` milliseconds have passed since the last report.
class AvanzamentoCadenzato {
public:
    explicit AvanzamentoCadenzato(Avanzamento *avanzamento, int ms = 100) : avanzamento_(avanzamento), ms_(ms) {}
    void Aggiorna(int corrente, int totale);

private:
    Avanzamento *avanzamento_;
    int ms_;
    QElapsedTimer orologio_;
};

// fine false shows the busy (hourglass) pointer, true restores the normal one.
void CursoreAttesa(bool fine);

} // namespace Fuzioni
