/*
 * Handles the scan files on disk: where they lie, which are listed, how front and back are told
 * apart and where they go once saved. The naming rule ties the functions together: the four digits
 * after the underscore number the sides, and F or B marks front or back. RinominaFileGPS brings
 * file names to that form, ElencoScansioni lists the fronts, and PercorsiCartolina derives the
 * back's name from the front's.
 */
#include "import/replycards/Cartoline_Scansioni.h"

#include "platform/Failures.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cartoline {

namespace {

// Exactly four characters from 0 to 9, so that toInt on them cannot fail.
bool QuattroCifre(const QString &testo)
{
    if (testo.size() != 4)
        return false;
    for (const QChar c : testo)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Works on its own copy and makes sure of one form, with forward slashes and a slash at the end,
// so that callers can append a file name directly.
QString ConBarra(QString cartella)
{
    cartella.replace('\\', '/');
    if (!cartella.endsWith('/'))
        cartella += '/';
    return cartella;
}

} // namespace

QString CartellaScansioni(const QString &impostazione, const QString &dirPrg)
{
    const QString c = impostazione.trimmed();
    return ConBarra(c.isEmpty() ? QDir(dirPrg).filePath(QStringLiteral("SCANSIONI_CARTOLINE")) : c);
}

QStringList ElencoScansioni(const QString &cartella)
{
    QDir dir(cartella);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    dir.setNameFilters({QStringLiteral("*_0*.tif")}); // QDir matches name filters without regard to case
    QStringList l;
    for (QString nome : dir.entryList()) {
        // A name ending in "zip" with no dot before those letters loses them first.
        if (nome.endsWith(u"zip", Qt::CaseInsensitive) && nome.size() >= 4 && nome.at(nome.size() - 4) != '.')
            nome.chop(3);
        // Backs are left out because a card has one row; PercorsiCartolina finds the back from the
        // front's name.
        const QString m = nome.toUpper();
        if (m.endsWith(u".ZIP") || m.endsWith(u".DB") || m.endsWith(u"B.TIF"))
            continue;
        l << nome;
    }
    return l;
}

bool RinominaFileGPS(const QString &cartella, QString *errore)
{
    QDir dir(cartella);
    const QStringList nomi = dir.entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name);
    for (const QString &nome : nomi) {
        QString base = nome.left(nome.size() - 4);
        // Double underscores become single because PercorsiCartolina splits at each one and
        // expects the digits in the second piece.
        base.replace(QStringLiteral("__"), QStringLiteral("_"));
        // Names that already carry their side are passed over, so the renaming can be run again
        // after it stopped halfway.
        if (base.endsWith('B') || base.endsWith('F'))
            continue;
        const QString cifre = base.right(4);
        if (!QuattroCifre(cifre))
            continue;
        // Odd numbers are fronts and even ones backs: "X__0007.tif" becomes "X_0007F.tif" and
        // "X_0008.tif" becomes "X_0008B.tif".
        const QString nuovo = base + (cifre.toInt() % 2 == 1 ? "F.tif" : "B.tif");
        if (!platform::paths::renameFile(dir.filePath(nome), dir.filePath(nuovo))) {
            if (errore)
                *errore = nome + " -> " + nuovo;
            // Stops at the first failure; files renamed before it keep their new names.
            return false;
        }
    }
    return true;
}

ImmaginiCartolina PercorsiCartolina(const QString &cartella, const QString &dirPrg, const QString &nomeFile)
{
    ImmaginiCartolina c;
    const QString dir = ConBarra(cartella);
    c.fotoTif = dir + nomeFile;
    QString jpg = nomeFile.toUpper();
    jpg.replace(QStringLiteral(".TIFF"), QStringLiteral(".TIF"))
        .replace(QStringLiteral(".TIF"), QStringLiteral(".JPG"));
    // The front's JPEG goes to the program's temp folder under an upper-case name, whereas the
    // back's path below lies beside the scan.
    c.fotoJpg = QDir(dirPrg).filePath("temp/" + jpg);
    if (nomeFile.contains(u"_0")) {
        const QStringList pezzi = nomeFile.split('_');
        const QString cifre = pezzi.value(1).left(4);
        if (QuattroCifre(cifre)) {
            // The back has the next number, filled to four digits: "X_0007F.tif" gives
            // "X_0008B.tif". Whether that file exists is not checked here; without four digits the
            // back's paths stay empty.
            const QString retro = dir + pezzi[0] + '_' + QStringLiteral("%1").arg(cifre.toInt() + 1, 4, 10, QChar('0'));
            c.fotoTif2 = retro + "B.tif";
            c.fotoJpg2 = retro + "B.jpg";
        }
    }
    return c;
}

QString CartellaBackup(const QString &cartella, const QString &settimana, const QString &codiceComune,
                       const QDate &giorno)
{
    return ConBarra(cartella) + "backup/Settimana_" + settimana + "_Comune_" + codiceComune + '_' +
           giorno.toString(QStringLiteral("yyyyMMdd"));
}

bool SpostaInBackup(const QString &scansione, const QString &cartellaBackup)
{
    // No path or no file counts as moved, so a card without a back passes, and so does a scan
    // moved by an earlier attempt.
    if (scansione.isEmpty() || !QFile::exists(scansione))
        return true;
    if (!QDir().mkpath(cartellaBackup))
        return false;
    const QString destinazione = QDir(cartellaBackup).filePath(QFileInfo(scansione).fileName());
    // A file of the same name from an earlier move is replaced, which leaves the name free for the
    // rename or the copy.
    QFile::remove(destinazione);
    {
        // A rename that cannot be made (another disk, a share) is followed by a copy.
        const platform::failures::Expected prova;
        // The block limits prova to the rename; the copy below runs after its end.
        if (platform::paths::renameFile(scansione, destinazione))
            return true;
    }
    // The scan is deleted only after a successful copy. If the deletion fails the result is false,
    // although the backup already holds the file.
    return platform::paths::copyFile(scansione, destinazione) && QFile::remove(scansione);
}

} // namespace cartoline
