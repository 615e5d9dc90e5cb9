#pragma once
// The program's state that the SOMBREL notices window's sweeps start from: the firm on site 1, no
// access control, and the program's folder (where the notices' folders are) in the run's folder.

#include "fieldwork/frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL.h"
#include "startup/main_prg_Globali.h"

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>

namespace zt::spazzata {

inline void ProgrammaDegliAvvisi(const QString &cartella)
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "SOMBREL_SPA";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::DirPrg = cartella + "/";
}

// The window as the operator leaves it before a load: the first `daSpuntare` files of its list ticked.
inline std::unique_ptr<frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL>
FinestraDegliAvvisi(int daSpuntare = std::numeric_limits<int>::max())
{
    auto w = std::make_unique<frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL>();
    for (int i = 0; i < w->lfileAvvisi->count() && i < daSpuntare; ++i)
        w->lfileAvvisi->item(i)->setCheckState(Qt::Checked);
    return w;
}

// What the window shows after a run: its list of files.
inline QStringList FileDellaFinestra(frm_Gestione_Avvisi_Consumi_Anomali_SOMBREL &w)
{
    QStringList s;
    for (int i = 0; i < w.lfileAvvisi->count(); ++i)
        s << "file " + w.lfileAvvisi->item(i)->text();
    return s;
}

} // namespace zt::spazzata
