#include "import/prepare/Unione_FileOdb.h"

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/Interruzioni.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace Funzioni_Enti {

namespace {

// Characters da..a of a line, counted from 1; a shorter line gives a shorter or empty text.
QString pezzo(const QString &riga, int da, int a)
{
    return riga.mid(da - 1, a - da + 1);
}

QString cartellaDi(const QString &cartella)
{
    QString c = QDir::fromNativeSeparators(cartella);
    if (!c.endsWith('/'))
        c += '/';
    return c;
}

QStringList leggi(const QString &percorso)
{
    QStringList righe;
    if (!QFile::exists(percorso) || !importazione::LeggiRigheAnsi(percorso, righe))
        throw interruzioni::Guasto{"file non leggibile: " + percorso};
    return righe;
}

// Into the backup folder; `copia` keeps the file where it is (one the new joined file is to replace).
void archivia(const QString &cartella, const QString &file, bool copia = false)
{
    const QString destinazione = NomeBackupOdb(cartella, file);
    if (!(copia ? platform::paths::copyFile(cartella + file, destinazione)
                : platform::paths::renameFile(cartella + file, destinazione)))
        throw interruzioni::Guasto{"impossibile " + QString(copia ? "copiare " : "spostare ") + cartella + file +
                                   " in " + destinazione};
}

} // namespace

QList<QStringList> RigheAssemblate(const QStringList &principale, const QStringList &fileI, const QStringList &fileN,
                                   const QString &base)
{
    QList<QStringList> righe;
    righe.reserve(principale.size());
    for (const QString &r : principale)
        righe << QStringList{pezzo(r, 1, 8),
                             pezzo(r, 9, 27).trimmed(),
                             pezzo(r, 28, 35).trimmed(),
                             pezzo(r, 36, 41).trimmed(),
                             pezzo(r, 42, 51).trimmed(),
                             pezzo(r, 52, 59).trimmed(),
                             pezzo(r, 60, 65).trimmed(),
                             pezzo(r, 66, 71).trimmed(),
                             pezzo(r, 72, 72).trimmed(),
                             base,
                             QString(),
                             QString()};
    // A later i-line of the same key wins; every main line of that i-key takes it.
    QHash<QString, QString> testiI;
    for (const QString &r : fileI)
        testiI.insert(pezzo(r, 1, 8), pezzo(r, 9, 47).trimmed());
    // An n-line goes to the first main line of its key only.
    QHash<QString, qsizetype> primaRiga;
    for (qsizetype i = righe.size() - 1; i >= 0; --i)
        primaRiga.insert(righe[i][0], i);
    for (QStringList &riga : righe)
        riga[10] = testiI.value(riga[2]);
    for (const QString &r : fileN) {
        const QString testo = pezzo(r, 9, 508).trimmed();
        const auto dove = primaRiga.constFind(pezzo(r, 1, 8));
        if (!testo.isEmpty() && dove != primaRiga.constEnd())
            righe[*dove][11] = testo;
    }
    return righe;
}

QString NomeBackupOdb(const QString &cartella, const QString &file)
{
    // The workstation's description is part of a file name: no folder separators in it.
    QString postazione = main_prg::operatore;
    postazione.replace('/', '_').replace('\\', '_');
    return cartellaDi(cartella) + "backup/" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss_") + postazione +
           "_" + file;
}

bool AssemblaFileImportazione(const QString &cartella, const QString &nome_file)
{
    const QString c = cartellaDi(cartella);
    const QString b = nome_file.left(6);
    const QString nomeI = b + "i.odb", nomeN = b + "n.odb", unito = b + ".csv";
    try {
        const QList<QStringList> righe = RigheAssemblate(leggi(c + nome_file), leggi(c + nomeI), leggi(c + nomeN), b);
        if (!QDir().mkpath(c + "backup"))
            throw interruzioni::Guasto{"cartella " + c + "backup non creata"};
        // Written aside first, so that a failed write leaves the earlier joined file where it was.
        QSaveFile f(c + unito);
        if (!f.open(QIODevice::WriteOnly))
            throw interruzioni::Guasto{f.errorString()};
        QByteArray testo;
        for (const QStringList &riga : righe)
            testo += importazione::AdAnsi(riga.join(';')) + '\r';
        if (platform::writeprobe::write(f, testo) != testo.size())
            throw interruzioni::Guasto{"file " + c + unito + " non scritto [ " + platform::paths::writeError(f) + " ]"};
        // The earlier joined file stays in place until the new one replaces it.
        if (QFile::exists(c + unito))
            archivia(c, unito, true);
        if (!Fuzioni::ConfermaSalvataggio(f))
            throw interruzioni::Guasto{"file " + c + unito + " non scritto"};
        for (const QString &consegna : {nome_file, nomeI, nomeN})
            archivia(c, consegna);
    } catch (const interruzioni::Guasto &e) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore durante la funzione Assembla File SINISTRA TRESK [ " + e.descrizione + " ]");
        return false;
    }
    main_prg::MostraMessaggio("", "", "Adesso si può procedere all'importazione del file " + c + unito);
    return true;
}

} // namespace Funzioni_Enti
