/*
 * Runs one shared picker window for several uses, talking to it only through named properties.
 * Each public routine supplies a function that sets the properties of its use; mostra adds the
 * position, shows the window modally and reads the answer back. Since the same object is reused,
 * properties survive from one call to the next, so each use has to set the mode and the starting
 * code itself.
 */
#include "shared/windows/main_prg_Segnalazioni.h"

#include "platform/UiPort.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <exception>

namespace main_prg {

namespace {

struct Posizione {
    int left, top, bottom;
};

// Sets what every use sets, shows the window and reads its answer; `preset` when anything fails.
template <typename Imposta> QString mostra(const char *routine, Posizione p, const QString &preset, Imposta imposta)
{
    // Obtaining the window is inside the try as well, so an exception there is also logged and
    // answered with `preset`.
    try {
        QObject *w = FinestraSegnalazioni();
        w->setProperty("valore_left", p.left);
        w->setProperty("valore_top", p.top);
        w->setProperty("valore_bottom", p.bottom);
        imposta(*w);
        ui::showModal(w);
        // The same property carries the starting code in and the answer out; if the window leaves
        // it alone, the caller gets the starting code back.
        return w->property("CodiceSelezionato").toString();
    } catch (const std::exception &e) {
        ScriviLog(
            QStringLiteral("### Errore in %1 [ %2 ]").arg(QLatin1String(routine), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        ScriviLog(QStringLiteral("### Errore in %1").arg(QLatin1String(routine)));
    }
    return preset;
}

// The note-code modes also switch alarm mode off, so they never depend on how the window closed.
void modoCodici(QObject &w, const QString &appoggio, bool flagLettura, const QString &flagFornitura,
                const QString &codice, const QString &appaltoId)
{
    w.setProperty("appoggio", appoggio);
    w.setProperty("flag_lettura", flagLettura);
    w.setProperty("Flag_Fornitura", flagFornitura);
    w.setProperty("CodiceSelezionato", codice);
    w.setProperty("Appalto_id", appaltoId);
    w.setProperty("allarmi", false);
}

} // namespace

QObject *FinestraSegnalazioni()
{
    // QPointer turns null when the window is destroyed, so the next call makes a new one instead
    // of using a dangling pointer.
    static QPointer<QObject> finestra;
    if (!finestra) {
        finestra = ui::makeWindow("frm_Segnalazioni");
        if (!finestra)
            finestra = new QObject(QCoreApplication::instance());
        finestra->setObjectName("frm_Segnalazioni");
    }
    return finestra;
}

QString ScegliSegnalazione(int left, int top, int bottom, const QString &appoggio, bool flagLettura,
                           const QString &flagFornitura, const QString &codice, const QString &appaltoId)
{
    // `codice` is passed twice: as the result after an exception and as the code the window starts
    // from.
    return mostra("ScegliSegnalazione", {left, top, bottom}, codice,
                  [&](QObject &w) { modoCodici(w, appoggio, flagLettura, flagFornitura, codice, appaltoId); });
}

QString ScegliAllarme(int left, int top, int bottom, const QString &progressivo)
{
    return mostra("ScegliAllarme", {left, top, bottom}, {}, [&](QObject &w) {
        w.setProperty("appoggio", "*");
        w.setProperty("flag_lettura", false);
        w.setProperty("Flag_Fornitura", "*");
        // Emptied so that a code left by an earlier use cannot come back as the chosen alarm.
        w.setProperty("CodiceSelezionato", QString());
        w.setProperty("Progressivo", progressivo);
        w.setProperty("allarmi", true);
    });
}

QString ScegliSegnalazioneAppalto(int left, int top, int bottom)
{
    // AppaltoCorrente is read at each call, so a change of contract takes effect the next time the
    // picker opens.
    return ScegliSegnalazioneAppalto(left, top, bottom, AppaltoCorrente);
}

QString ScegliSegnalazioneAppalto(int left, int top, int bottom, const QString &appaltoId)
{
    return mostra("ScegliSegnalazioneAppalto", {left, top, bottom}, {},
                  [&](QObject &w) { modoCodici(w, "*", false, "*", {}, appaltoId); });
}

} // namespace main_prg
