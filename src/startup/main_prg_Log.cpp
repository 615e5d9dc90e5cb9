#include "startup/main_prg_Log.h"

#include "platform/ToolLog.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTime>

namespace main_prg {

namespace {

// Log lines name customers and work orders: the files are readable by their owner only.
bool apriLog(QFile &f)
{
    const bool nuovo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (nuovo)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void appendi(const QString &file, const QString &testo)
{
    QFile f(file);
    if (!apriLog(f))
        return;
    f.write(RigaLog(testo).toUtf8());
}

std::function<void(const QString &)> &destinazioneAvvio()
{
    static std::function<void(const QString &)> d;
    return d;
}

// The lines logged while the daily log waits for the workstation's branch, as they will be written.
struct LogInAttesa {
    bool attende = false;
    QStringList righe;
};

LogInAttesa &inAttesa()
{
    static LogInAttesa a;
    return a;
}

// A start that fails early writes a few lines; a runaway one must not fill the memory.
constexpr int MassimoRigheInAttesa = 5000;

// The waiting lines, appended to `file`; the log waits no more.
void scriviInAttesa(const QString &file)
{
    LogInAttesa &a = inAttesa();
    a.attende = false;
    if (a.righe.isEmpty())
        return;
    QFile f(file);
    if (apriLog(f))
        f.write(a.righe.join(QString()).toUtf8());
    a.righe.clear();
}

} // namespace

QString RigaLog(const QString &testo)
{
    return QTime::currentTime().toString("HH:mm:ss") + "..........: " + testo + "\r\n";
}

QString UtenteSupporto()
{
    // Asked at every log line: the installation file is read again only when it changed.
    static QString valore, percorso;
    static QDateTime letto;
    static qint64 dimensione = -1;
    const QFileInfo file(FileInstallazione());
    const QDateTime modificato = file.exists() ? file.lastModified() : QDateTime();
    const qint64 byte = file.exists() ? file.size() : -2;
    if (percorso != file.filePath() || modificato != letto || byte != dimensione) {
        valore = ValoreInstallazione("log", "utente_supporto", "TAVREK").trimmed().toUpper();
        percorso = file.filePath();
        letto = modificato;
        dimensione = byte;
    }
    return valore;
}

bool LogAttivo()
{
    return IdUtilizzatore > 0 && NomeUtilizzatore.toUpper() == UtenteSupporto();
}

bool CreaCartellaLog(const QString &cartella)
{
    if (!QDir().mkpath(cartella))
        return false;
    return QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString DataNomeLog(const QDate &giorno)
{
    return giorno.toString("yyyy-MM-dd") + "_";
}

namespace {

// The reason of a failure is written for every user; the rest of the day's log only for the support user.
bool RigaDiErrore(const QString &testo)
{
    const QString t = testo.trimmed();
    return t.startsWith(QLatin1String("###")) || t.startsWith(QLatin1String("errore"), Qt::CaseInsensitive);
}

} // namespace

void ScriviLog(const QString &testo)
{
    if (!LogAttivo() && !RigaDiErrore(testo))
        return;
    if (FileLog.trimmed().isEmpty()) {
        LogInAttesa &a = inAttesa();
        if (a.attende && a.righe.size() < MassimoRigheInAttesa)
            a.righe << RigaLog(testo);
        return;
    }
    appendi(FileLog, testo);
}

void CollegaLogStrumenti()
{
    platform::setToolLog([](const QString &riga) { ScriviLog(riga); });
}

void ScriviLogExtra(const QString &testo)
{
    if (!LogAttivo())
        return;
    appendi(DirPrg + "Log/EXTRA_" + DataNomeLog(QDate::currentDate()) + Sede_Nome + "_" + id_macchina + ".log", testo);
}

void ScriviLogSystem(const QString &testo)
{
    if (FileLogSystem.trimmed().isEmpty())
        return;
    QFile f(FileLogSystem);
    if (!apriLog(f) || f.write(RigaLog(testo).toUtf8()) < 0) {
        MostraMessaggio("#", "Errore file log System",
                        "Errore imprevisto durante la scrittura del file di Log System [ " + FileLogSystem + " ] [ " +
                            f.errorString() + " ]");
    }
}

void NominaFileLog()
{
    if (DirPrg.isEmpty())
        return;
    FileLog = DirPrg + "Log/" + DataNomeLog(QDate::currentDate()) + Sede_Nome + "_" + id_macchina + ".log";
    scriviInAttesa(FileLog);
}

void RinviaFileLog()
{
    FileLog.clear();
    inAttesa().attende = true;
}

bool SedeNotaPerIlLog(const QString &sedeMemorizzata)
{
    const QString s = Fuzioni::Trim(sedeMemorizzata);
    return !s.isEmpty() && s != SedePredefinita;
}

void ScriviLogInAttesa()
{
    if (!inAttesa().attende)
        return;
    if (FileLogSystem.trimmed().isEmpty())
        inAttesa() = {};
    else
        scriviInAttesa(FileLogSystem);
}

void ScriviLogUtilizzatore(const QString &azione, const QString &testo, const QString &lavorazione_progressivo)
{
    QString t = testo;
    t.replace('\'', '^');
    t = "(Ver:" + VersioneProgramma + ") " + t;
    const QString sql =
        "insert into utilizzatori_logs (id_utilizzatore, lavorazione_progressivo, azione, log) values (" +
        QString::number(IdUtilizzatore) + ", " + Fuzioni::TXTNUM(lavorazione_progressivo) + ", " +
        Fuzioni::TraApici(azione) + ", " + Fuzioni::TraApici(t) + ")";
    // A log line not written is told by its own note: the work it speaks of stays done.
    bool scritto = false;
    {
        const MySql::ErroreAtteso atteso(0);
        scritto = MySql::EseguiQuery(0, sql) && MySql::RigheModificate != 0;
    }
    if (!scritto)
        MostraMessaggio("", "Zux 4", "Attenzione! errore nella scrittura del log");
}

void LogAvvio(const QString &testo)
{
    if (destinazioneAvvio())
        destinazioneAvvio()(testo);
    ScriviLog(testo);
}

void ImpostaDestinazioneLogAvvio(std::function<void(const QString &)> destinazione)
{
    destinazioneAvvio() = std::move(destinazione);
}

} // namespace main_prg
