#pragma once
// The program's private temporary folders (a conversion's work, LibreOffice's own output), named after
// the machine and the process that made them, so that a later start can remove those a killed run left
// behind: a SIGKILL leaves no handler the chance to.

#include <QString>
#include <QStringList>

namespace platform {

// The template of a QTemporaryDir for a run's folder of kind `kind` (lower-case letters) in `base`:
// <base>/zux4-<kind>-<machine>-<pid>-XXXXXX.
QString runFolderTemplate(const QString &kind, const QString &base);

// Removes, in `base`, the folders made from runFolderTemplate on this machine, by this user, whose
// process is no longer alive. Anything else is left: other names, files, links, another machine's or
// another user's folders, the folders of a live process. Returns the folders removed.
QStringList removeFoldersOfEndedRuns(const QString &base);

} // namespace platform
