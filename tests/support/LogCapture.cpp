/*
 * Points the program's global log path and user at a temporary log and the support user, then puts
 * the old values back. Since these are globals, captures that overlap must end in reverse order of
 * their creation.
 */
#include "support/LogCapture.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QFile>

namespace zt {

LogCapture::LogCapture()
    : previousFile_(main_prg::FileLog), previousName_(main_prg::NomeUtilizzatore), previousId_(main_prg::IdUtilizzatore)
{
    main_prg::FileLog = dir_.filePath("zux.log");
    main_prg::IdUtilizzatore = 1;
    main_prg::NomeUtilizzatore = main_prg::UtenteSupporto();
}

LogCapture::~LogCapture()
{
    main_prg::FileLog = previousFile_;
    main_prg::NomeUtilizzatore = previousName_;
    main_prg::IdUtilizzatore = previousId_;
}

// Empty also when nothing has created the file yet.
QString LogCapture::text() const
{
    QFile f(main_prg::FileLog);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace zt
