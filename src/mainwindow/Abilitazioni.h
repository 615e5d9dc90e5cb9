#pragma once
// What the main window shows and enables for an installation and a user: the controls that only
// some installations have, the timers they run, and the commands that need a right.

#include <QHash>
#include <QString>
#include <QStringList>

namespace abilitazioni {

struct Postazione {
    QString azienda;             // installation code (PARAMETRI/Azienda)
    QString sedeId;              // PARAMETRI/Sede_id
    QString idMacchina;          // PARAMETRI/id_macchina
    QString orientamentoFoto;    // PARAMETRI/orientamento_foto
    QString timerProduzioneFile; // PARAMETRI/TIMER_PRODUZIONE_FILE_LETTURE
};

Postazione PostazioneCorrente();

// Visibility of the controls (by objectName) that depend on the installation. Controls not listed
// keep their design visibility.
QHash<QString, bool> Visibilita(const Postazione &p);

struct Timer {
    bool verificaFoto = false;
    bool verificaOcr = false;
    bool produzioneFile = false;
};
Timer TimerAttivi(const Postazione &p);

// The right each command needs, by the command's objectName; a command not listed needs none.
const QHash<QString, QString> &DirittiComandi();
// True when the logged-in user holds the right (always, when the installation has no log-in).
// Shows nothing.
bool HaDiritto(const QString &diritto);

} // namespace abilitazioni
