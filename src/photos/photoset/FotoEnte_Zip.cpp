/*
 * Packs the jpg photos of a local folder into zips, either one tranche at a time during a run or
 * as one final zip at its end. A tranche moves its photos into a folder of their own, so the next
 * call finds just those added since. The final zip is written directly while the folder holds few
 * enough files; above that, pieces are written first, packed into a total and then deleted. Zip
 * failures come back as messages for the user, while a tranche folder or photo move that fails
 * throws.
 */
#include "photos/photoset/FotoEnte_Zip.h"

#include "platform/Paths.h"
#include "platform/Zip.h"
#include "shared/Interruzioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace foto {

namespace {

const QStringList ZipNorb = {"ZAQ_METERS|NORB2017",
                             "DORVASCO|NORB2017",
                             "DORVASCO_TEST|NORB2017",
                             "GPS|NORB2017",
                             "NORB|NORB2017",
                             "ZAQ_METERS|ILVO VASTRONE 2017",
                             "TRUMELA|ILVO VASTRONE 2017",
                             "TRUMELA_TEST|ILVO VASTRONE 2017",
                             "TRUMELA_GOOGLE|ILVO VASTRONE 2017"};

// Bare file names in name order, which fixes how photos are shared out among the pieces.
// Subfolders are not entered, so photos already moved into a tranche folder are not found again.
QStringList fotoDi(const QString &cartella)
{
    return QDir(cartella).entryList({"*.jpg"}, QDir::Files, QDir::Name);
}

QString senzaZip(const QString &nome)
{
    return nome.endsWith(".zip") ? nome.chopped(4) : nome;
}

esiti::Esito errore(const QString &testo)
{
    return esiti::Esito::Errore("#", "Errore", testo);
}

QString manuale(const QString &inizio, qint32 invio, const QString &cartella)
{
    return inizio + QString::number(invio) + ". Procedere manualmente prendendo le foto dalla cartella " + cartella;
}

// `cartella` must end with its separator, since names are appended directly. The first file that
// cannot be added ends the attempt before write() is called.
bool zippa(const QString &cartella, const QString &nome, const QStringList &file)
{
    platform::ZipWriter z(cartella + nome);
    z.setBasePath(cartella);
    z.setStoreFolderNames(false);
    for (const QString &f : file)
        if (!z.addFile(cartella + f))
            return false;
    return z.write();
}

} // namespace

QString NomeZipFinale(const QString &chiave, const QString &nome_file, const QDateTime &adesso)
{
    // A file "0123abc.csv" at 14:07:09 on 5 March 2024 gives "0123output_240305_140709.zip".
    if (chiave == "QAJ|PELGASTRA")
        return nome_file.left(4) + "output_" + adesso.toString("yyMMdd") + "_" + adesso.toString("HHmmss") + ".zip";
    // The name is copied first because remove() changes the string it is called on. "x.csv" at the
    // same moment gives "20240305_140709_x_FOTO.zip".
    if (ZipNorb.contains(chiave))
        return adesso.toString("yyyyMMdd") + "_" + adesso.toString("HHmmss") + "_" + QString(nome_file).remove(".csv") +
               "_FOTO.zip";
    return {};
}

esiti::Esito ZippaTranche(const QString &cartella, const QString &zipNome, qint32 &numero,
                          const AvanzamentoZip &avanzamento)
{
    // Raised before anything can fail, so the caller's number has moved on even when this call
    // throws.
    ++numero;
    const QString base = zipNome + "_" + QString::number(numero);
    // With `zipNome` "A" and `numero` 0 on entry, the zip is "A_1.zip" in `cartella` and the
    // photos go to "A_1/" beside it.
    const QString tranche = cartella + base + "/";
    if (QFileInfo::exists(tranche) || !QDir().mkdir(tranche))
        throw interruzioni::Guasto{"Impossibile creare la cartella della tranche " + tranche};
    const QStringList foto = fotoDi(cartella);
    for (int i = 0; i < foto.size(); ++i)
        avanzamento("Creazione ZIP - Inserimento foto " + QString::number(i + 1));
    avanzamento("Creazione ZIP - Attendere prego...");
    esiti::Esito esito;
    if (foto.isEmpty() || !zippa(cartella, base + ".zip", foto))
        esito = errore(manuale("Errore nel creare il zip dell'invio ", numero, tranche));
    // Runs after a failed zip too, because the error message sends the user to the tranche folder
    // for the photos. One that has vanished since the listing is passed over.
    for (int j = 0; j < foto.size(); ++j) {
        avanzamento("Creazione ZIP - Backup foto " + QString::number(j + 1));
        if (QFileInfo::exists(cartella + foto[j]) &&
            !platform::paths::renameFile(cartella + foto[j], tranche + foto[j]))
            throw interruzioni::Guasto{"Impossibile spostare la foto " + foto[j] + " in " + tranche};
    }
    return esito;
}

EsitoZipFinale ZippaCartellaDestinazione(const QString &cartella, const QString &nome, qint32 invio, bool lettureTesto,
                                         const AvanzamentoZip &avanzamento)
{
    EsitoZipFinale e;
    // An empty name means the pair receives no final zip: no message, nothing written.
    if (nome.isEmpty())
        return e;
    const QString base = senzaZip(nome);
    const QString totale = base + "_totale.zip";
    // Counts files of every kind, not just photos: 3,499 photos plus one text file already take
    // the way in pieces.
    const qint64 file = QDir(cartella).entryList(QDir::Files).size();
    const QStringList foto = fotoDi(cartella);
    const auto fallito = [&] {
        e.messaggi << errore(manuale("Errore nel creare lo zip dell'invio ", invio, cartella));
    };
    if (file <= FotoPerZip) {
        e.nome = totale;
        avanzamento("Creazione ZIP tranche finale totale Attendere prego...");
        if (foto.isEmpty() || !zippa(cartella, totale, foto)) {
            e.messaggi << errore(manuale("Errore nel creare il zip dell'invio ", invio, cartella));
            fallito();
            e.nome.clear(); // nothing to publish
            return e;
        }
        e.messaggi << esiti::Esito{false, "", "Creazione file zip foto rinominate",
                                   "Creato file zip in: " + cartella + totale};
        return e;
    }
    QStringList tranche;
    const auto togliTranche = [&] {
        for (const QString &t : std::as_const(tranche))
            QFile::remove(cartella + t);
    };
    // 7,000 photos start pieces at 0, 3499 and 6998, giving zips of 3,499, 3,499 and 2 photos.
    for (int da = 0; da < foto.size(); da += FotoPerZip) {
        const QString t = base + "_tranche_" + QString::number(tranche.size() + 1) + ".zip";
        avanzamento("Creazione ZIP tranche " + QString::number(tranche.size() + 1) + " Attendere prego...");
        // A total without one of its tranches would go out short of its photos.
        if (!zippa(cartella, t, foto.mid(da, FotoPerZip))) {
            togliTranche();
            fallito();
            e.nome.clear();
            return e;
        }
        tranche << t;
    }
    avanzamento("Creazione ZIP totale di " + QString::number(file / FotoPerZip + 1) + " tranche.  Attendere prego...");
    QStringList contenuto = QDir(cartella).entryList({"*.zip"}, QDir::Files, QDir::Name);
    if (lettureTesto)
        contenuto += QDir(cartella).entryList({"*_letture_*.txt"}, QDir::Files, QDir::Name);
    if (contenuto.isEmpty() || !zippa(cartella, totale, contenuto)) {
        fallito();
        e.nome.clear();
        return e;
    }
    e.nome = totale;
    // The pieces are now inside the total, so they are deleted only once it has been written.
    togliTranche();
    e.messaggi << esiti::Esito{false, "", "Creazione file zip foto rinominate",
                               "Creato file zip in: " + cartella + totale};
    return e;
}

} // namespace foto
