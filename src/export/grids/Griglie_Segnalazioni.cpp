#include "export/grids/Griglie_Segnalazioni.h"

#include "export/grids/Griglie_Fonti.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <exception>

namespace esportazione {

void GrigliaReport::AddItem(const QString &testo)
{
    if (Cols() == 0)
        SetCols(1);
    QStringList pezzi = testo.split(QLatin1Char('\t'));
    while (pezzi.size() > Cols())
        pezzi.removeLast();
    const int riga = Rows();
    SetRows(riga + 1);
    for (int c = 0; c < pezzi.size(); ++c)
        SetTextMatrix(riga, c, pezzi[c]);
}

void StatoGriglie::Azzero_Griglie_segnalazioni()
{
    for (int n = 1; n <= 3; ++n)
        g(n).SetRows(0);
}

bool StatoGriglie::ConRighe() const
{
    return g(1).Rows() > 0 || g(2).Rows() > 0 || g(3).Rows() > 0;
}

RiempiGriglie RamoPerChiave(const QString &chiave)
{
    for (const auto *gruppo : {&RamiGruppo1(), &RamiGruppo2(), &RamiGruppo3(), &RamiGruppo4()})
        for (const RamoGriglie &r : *gruppo)
            if (r.chiavi.contains(chiave))
                return r.riempi;
    return nullptr;
}

void RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(ContestoGriglie &c)
{
    const RiempiGriglie ramo = RamoPerChiave(c.chiave);
    if (!ramo)
        return;
    if (!c.lettureFile)
        c.g.fonti.reset(); // a reading on its own: its look-ups are read afresh
    try {
        ramo(c);
    } catch (const griglie::RigaSenzaDati &e) {
        if (main_prg::Debug)
            main_prg::ScriviLog("Griglia segnalazioni, lettura " + c.lettura["id"] + ": " +
                                QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        // The side files made from the grids would lack the reading's rows: the file is not
        // delivered, as when a read of the grids fails.
        main_prg::SegnalaPassoFallito("griglia segnalazioni senza le righe della lettura id=" + c.lettura["id"] +
                                      " [ " + QString::fromUtf8(e.what()) + " ]");
    }
}

} // namespace esportazione
