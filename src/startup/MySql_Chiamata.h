#pragma once
// The caller of the statements a thread sends while it lives: its contesto (the procedure's name
// given to Esegui or LeggiAvanti, else the routine it called) and the place of the program's call.
// The outermost one names them (Esegui calling EseguiQuery is one call). The run's mark and the
// tests' record name a failed statement by it.

#include "startup/MySql_Luogo.h"

#include <QString>

namespace MySql {

class Chiamata {
public:
    Chiamata(const QString &contesto, const LuogoChiamata &luogo);
    ~Chiamata();
    Chiamata(const Chiamata &) = delete;
    Chiamata &operator=(const Chiamata &) = delete;

    // The caller of this thread's statement under way: empty outside any call.
    static QString Contesto();
    // "file:line" of the program's call.
    static QString Luogo();
    // The outermost call under way on this thread, a number of its own; 0 outside any call.
    static quint64 Numero();
};

} // namespace MySql
