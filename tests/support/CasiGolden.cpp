/*
 * Finds the case folders and reads their text files; LeggiCaso takes its lines from RigheDi, so a
 * description follows the same rules on line ends, blank lines and "#" as the other text files of
 * a case.
 */
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

QStringList CartelleCasi(const QString &radice)
{
    return QDir(radice).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList RigheDi(const QString &percorso, bool *trovato)
{
    QFile f(percorso);
    const bool aperto = f.open(QIODevice::ReadOnly);
    if (trovato)
        *trovato = aperto;
    if (!aperto)
        return {};
    QStringList out;
    for (QString r : QString::fromUtf8(f.readAll()).split('\n')) {
        if (r.endsWith('\r'))
            r.chop(1);
        if (!r.isEmpty() && !r.startsWith('#'))
            out << r;
    }
    return out;
}

bool LeggiCaso(const QString &cartella, const QString &descrizione, CasoGolden &caso)
{
    caso = CasoGolden{};
    caso.cartella = cartella;
    caso.nome = QFileInfo(cartella).fileName();
    bool trovato = false;
    for (const QString &r : RigheDi(cartella + "/" + descrizione, &trovato)) {
        const qsizetype uguale = r.indexOf('=');
        // A line without "=" (-1) or with nothing before it ("=x", 0) is skipped; "a=b=c" gives
        // key "a" and value "b=c".
        if (uguale > 0)
            caso.valori.insert(r.left(uguale).trimmed(), r.mid(uguale + 1));
    }
    return trovato;
}

} // namespace zt
