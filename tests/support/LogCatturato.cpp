/*
 * Swaps the global log path and user for a test's own and restores them at the end. The queries
 * reread the file at each call, so they see lines written since the last one.
 */
#include "support/LogCatturato.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QFile>

namespace zt {

LogCatturato::LogCatturato() : LogCatturato(1, main_prg::UtenteSupporto()) {}

LogCatturato::LogCatturato(int idUtente, const QString &nomeUtente)
{
    file_ = dir_.path() + "/log.txt";
    vecchioFile_ = main_prg::FileLog;
    vecchioNome_ = main_prg::NomeUtilizzatore;
    vecchioId_ = main_prg::IdUtilizzatore;
    main_prg::FileLog = file_;
    main_prg::NomeUtilizzatore = nomeUtente;
    main_prg::IdUtilizzatore = idUtente;
}

LogCatturato::~LogCatturato()
{
    main_prg::FileLog = vecchioFile_;
    main_prg::NomeUtilizzatore = vecchioNome_;
    main_prg::IdUtilizzatore = vecchioId_;
}

QStringList LogCatturato::righe() const
{
    QFile f(file_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QString &riga : QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
        // The marker is 12 characters long (ten dots, a colon, a space), hence i + 12. A line
        // without it, such as the continuation of a split message, is kept whole.
        const qsizetype i = riga.indexOf("..........: ");
        out << (i < 0 ? riga : riga.mid(i + 12));
    }
    return out;
}

bool LogCatturato::contiene(const QString &parte) const
{
    return conta(parte) > 0;
}

int LogCatturato::conta(const QString &parte) const
{
    int n = 0;
    for (const QString &r : righe())
        n += r.contains(parte) ? 1 : 0;
    return n;
}

// Follows the global path, so during a capture it reads the captured file.
QString TestoDelLog()
{
    QFile f(main_prg::FileLog);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Deletes the file; righe() is then empty until something is logged again.
void LogCatturato::svuota()
{
    QFile::remove(file_);
}

} // namespace zt
