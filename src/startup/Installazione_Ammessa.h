#pragma once
// Whether a command kept for some installations runs on this one. The demonstration installation
// (CodiceDimostrazione) also runs those that need nothing of a client's own (no client server, no
// client page): the main window's controls and the console's commands ask this one rule.

#include <QString>
#include <QStringList>

namespace main_prg {

enum class Dimostrazione {
    Esclusa, // the command calls a client's service, or changes how the firm's work is checked
    Ammessa, // the command works on the firm's own data alone
};

// `azienda` is compared with `installazioni` as the caller writes both (the console compares the
// code as stored, the main window upper-cased).
bool InstallazioneAmmessa(const QString &azienda, const QStringList &installazioni, Dimostrazione dimostrazione);

// Whether installation `azienda` has a web back end to ask: the demonstration's private database
// comes with none, so a command that would call one refuses before calling, with this reason.
bool HaBackEndWeb(const QString &azienda);
QString SenzaBackEndWeb(const QString &azienda);

} // namespace main_prg
