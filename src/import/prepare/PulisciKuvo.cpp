/*
 * Copies the route lines of a delivery to a stamped file in the work folder and registers it only
 * after it has been closed without error; on failure the partial copy is discarded and a message
 * shown.
 */
#include "import/prepare/PulisciKuvo.h"

#include "startup/main_prg_Messaggi.h"

#include <QFile>

namespace importazione {

namespace {

// An empty uscita means that no output path was chosen yet, so there is nothing to discard.
bool fallita(const QString &nomeFile, const QString &uscita)
{
    if (!uscita.isEmpty())
        ConsegnePreparate::Scarta(uscita);
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore nel ripulire il file KUVO " + nomeFile + "\r\nIl file non verrà importato");
    return false;
}

} // namespace

bool RipulisciFileKUVO(const QString &cartella, const QString &nomeFile, ConsegnePreparate &preparati)
{
    const QString consegna = ConBarra(cartella) + nomeFile;
    const QString lavoro = ConsegnePreparate::CartellaLavoro(cartella);
    if (lavoro.isEmpty())
        return fallita(nomeFile, {});
    const QString uscita = lavoro + NomeTimbrato(lavoro, nomeFile, false);
    LettoreTesto in;
    ScrittoreTesto out;
    if (!in.Apri(consegna) || !out.Apri(uscita))
        return fallita(nomeFile, uscita);
    bool giro = false;
    bool ok = true;
    QString riga;
    while (ok && in.Prossima(riga)) {
        // Tested before giro is set, so the opening line itself is dropped while later "*GIRO"
        // lines are kept: H, *GIRO 1, A, *FINE, *GIRO 2, B gives A, *GIRO 2, B.
        if (giro && !riga.startsWith(QLatin1String("*FINE")))
            ok = out.Scrivi(riga);
        if (riga.startsWith(QLatin1String("*GIRO")))
            giro = true;
    }
    // Chiudi comes first so that the file is closed even after a failed write.
    ok = out.Chiudi() && ok && !in.Errore();
    if (!ok || !giro)
        return fallita(nomeFile, uscita);
    preparati.Registra(consegna, uscita);
    return true;
}

} // namespace importazione
