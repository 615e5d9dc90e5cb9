#include "shared/Interruzioni.h"

#include <exception>

namespace interruzioni {

Fine Esegui(const std::function<void()> &corsa)
{
    Fine fine;
    try {
        corsa();
        return fine;
    } catch (const Guasto &g) {
        fine.guasto = true;
        fine.descrizione = g.descrizione;
    } catch (const Arresto &) {
    } catch (const std::exception &e) {
        fine.guasto = true;
        fine.descrizione = QString::fromLocal8Bit(e.what());
    }
    fine.completata = false;
    return fine;
}

} // namespace interruzioni
