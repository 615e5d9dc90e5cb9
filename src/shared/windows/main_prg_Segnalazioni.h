#pragma once
// The three uses of the note-code picker window frm_Segnalazioni: the codes of one reading, the
// alarms of the open work order and every code of the open work order's contract.
//
// The routines hand the window these properties and show it modally: valore_left, valore_top,
// valore_bottom (int, screen twips), appoggio ("Up", "Down", other: none), flag_lettura (bool),
// Flag_Fornitura (supply letter or "*"), CodiceSelezionato (in: the code to highlight; out: the
// answer), Appalto_id, Progressivo (texts) and allarmi (bool: alarm mode). The window registers
// itself with ui::registerWindow under "frm_Segnalazioni"; one instance serves every use.

#include <QString>

class QObject;

namespace main_prg {

// The codes that fit one reading; the answer the window formed, the current code when it failed.
QString ScegliSegnalazione(int left, int top, int bottom, const QString &appoggio, bool flagLettura,
                           const QString &flagFornitura, const QString &codice, const QString &appaltoId);
// The alarm values among the readings of work order `progressivo`; "" when it failed.
QString ScegliAllarme(int left, int top, int bottom, const QString &progressivo);
// Every note code of the open work order's contract; "" when it failed.
QString ScegliSegnalazioneAppalto(int left, int top, int bottom);
// The same for the contract the caller names (the windows that pass the open work order's contract).
QString ScegliSegnalazioneAppalto(int left, int top, int bottom, const QString &appaltoId);

// The one instance of the picker window (a stand-in holding the properties when no window is
// registered).
QObject *FinestraSegnalazioni();

} // namespace main_prg
