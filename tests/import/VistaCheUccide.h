#pragma once
// The view of an import whose reader's bar kills the database server (or the node) at the first
// record read: a server that dies while the file is read.

#include "import/FixtureImportazione.h"

#include <functional>
#include <utility>

namespace zt {

class BarraCheUccide : public Fuzioni::Avanzamento {
public:
    std::function<void()> uccidi;
    void Aggiorna(int corrente, int) override
    {
        if (corrente >= 1 && uccidi)
            std::exchange(uccidi, {})();
    }
};

class VistaCheUccide : public VistaRegistrata {
public:
    BarraCheUccide barra;
    Fuzioni::Avanzamento *Barra() override { return &barra; }
};

} // namespace zt
