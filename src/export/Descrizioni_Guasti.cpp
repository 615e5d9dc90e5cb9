#include "export/Descrizioni_Guasti.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

namespace esportazione {

namespace {

// A folder with less than this free is taken as full when a write failed without saying why.
constexpr qint64 QuasiPieno = 1024 * 1024;

bool testoDi(const QString &testo, int codice)
{
    return !testo.isEmpty() && testo == QString::fromLocal8Bit(std::strerror(codice));
}

// The device's text when it was given none of its own (Qt's default, translated or not): a write
// cut short, fewer bytes written than asked with no error.
bool senzaTestoProprio(const QString &testo)
{
    return testo.trimmed().isEmpty() || testo == u"Unknown error" ||
           testo == QCoreApplication::translate("QIODevice", "Unknown error");
}

} // namespace

QString DescriviErroreFile(int codice, const QString &testo, const QString &cartella)
{
    const auto e = [&](int c) { return codice == c || testoDi(testo, c); };
    if (e(ENOSPC) || e(EDQUOT))
        return "spazio su disco esaurito nella cartella " + cartella;
    if (e(EFBIG))
        return "il file supera la dimensione massima consentita nella cartella " + cartella;
    if (e(EACCES) || e(EPERM) || e(EROFS))
        return "la cartella " + cartella + " non si può scrivere (permesso negato)";
    // A short write gives no reason: a disk with next to no room left is then the likely one.
    const QStorageInfo disco(cartella);
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < QuasiPieno)
        return "spazio su disco esaurito nella cartella " + cartella;
    if (senzaTestoProprio(testo))
        return platform::paths::incompleteWrite(cartella);
    return "errore nello scrivere nella cartella " + cartella + " [ " + testo + " ]";
}

QString DescriviErroreDatabase(const QString &errore)
{
    static const QRegularExpression codice(QStringLiteral("^\\[([^\\]]*)\\]"));
    const QString c = codice.match(errore).captured(1).trimmed();
    const QString testo = errore.trimmed();
    if (c == u"1213" || c == u"1205")
        return "un'altra postazione sta lavorando sulle stesse letture: riprovare quando avrà finito [ " + testo + " ]";
    // The driver gives a lost server neither code nor text.
    static const QStringList persi = {"2002", "2003", "2006", "2013", "2055"};
    const QString t = testo.toLower();
    if (persi.contains(c) || testo.isEmpty() || testo == u"[]" || t.contains(u"connessione non aperta") ||
        t.contains(u"gone away") || t.contains(u"lost connection") || t.contains(u"can't connect"))
        return "il server del database non è raggiungibile [ " + testo + " ]";
    return testo;
}

} // namespace esportazione
