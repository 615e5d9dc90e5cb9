/*
 * Builds the names and folders under which photo files are stored, and finds the file of a given
 * photo on disk. Sei and Prefisso give the parts of the name, and the path functions spread the
 * digits of the sequence over nested folders. generanomefotozux4 takes the first match by name,
 * while GeneraNomeFotoCartellaPiattaforma takes the newest through GetFotoPiuRecente. Some results
 * are also left in shared variables: PathFotoLocale, NomeFotoLocale and CandidatiFotoRecente hold
 * those of the latest search.
 */
#include "shared/foto/Foto_Nomi.h"

#include "shared/foto/Foto_Indirizzi.h"

#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Formati.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace foto {

QString Sei(const QString &numero)
{
    return Fuzioni::RiempiCampo(numero.trimmed(), "N", 6);
}

// Start of a photo's file name: "654321", "123456" and "2" give "654321_123456_2". The photo
// identifier is only trimmed, not padded, and searches add '*' for whatever follows.
QString Prefisso(const QString &progressivo, const QString &sequenza, const QString &n)
{
    return Sei(progressivo) + '_' + Sei(sequenza) + '_' + n.trimmed();
}

} // namespace foto

namespace Fuzioni {

namespace {

// A zip archive of a reading's photos matches their names but is no photo.
bool archivioZip(const QString &nome)
{
    return nome.right(4).toUpper() == ".ZIP";
}

} // namespace

// One folder for each of the first four digits, followed by zeros for its place: "123456" gives
// "100000/20000/3000/400/". Anything that is not a whole number gives an empty path. The loop
// reads four characters unchecked and so relies on the width given by Sei.
QString GetPercorsoDaSequenza(const QString &sequenza)
{
    const QString seq = foto::Sei(sequenza);
    if (!IsIntero(seq))
        return {};
    QString percorso;
    for (int i = 0; i < 4; ++i)
        percorso += seq.at(i) + QString(5 - i, '0') + '/';
    return percorso;
}

// Finds a photo in the local archive, creating its folders if needed. The first argument is
// ignored. The sequence is not cut to six digits for the folders: "1234567" gives
// "1000000/200000/30000/4000/500/". An empty result means no photo was found or the folder could
// not be made; in the latter case the two shared variables keep their earlier values.
QString generanomefotozux4(const QString &, const QString &progressivo, const QString &sequenza, const QString &foto)
{
    QString cartella = main_prg::DirFOTO.trimmed() + "lav_" + foto::Sei(progressivo);
    main_prg::ScriviLog("1) Cartella= " + cartella);
    QString seq = sequenza.trimmed();
    if (seq.size() < 6 && IsIntero(seq))
        seq = foto::Sei(seq);
    cartella += '/';
    // One folder level per character but the last two: level i is character i and (length - i) zeros.
    for (int i = 0; i + 2 < seq.size(); ++i)
        cartella += seq.at(i) + QString(seq.size() - i - 1, '0') + '/';
    if (!QDir().mkpath(cartella)) {
        main_prg::MostraMessaggio("#", "Errore", "Errore generanomefotozux4 [ cartella non creata " + cartella + " ]");
        return {};
    }
    main_prg::ScriviLog("2) Cartella Sequenza= " + cartella);
    // The folders spread the whole number, the name carries its last six digits.
    const QString prefisso = foto::Prefisso(progressivo, sequenza, foto);
    main_prg::ScriviLog("3) Ricerca DIR= " + cartella + prefisso + "*) ");
    QString nome;
    // Sorting by name makes the choice repeatable when several files match.
    for (const QString &f : QDir(cartella).entryList({prefisso + '*'}, QDir::Files, QDir::Name))
        if (!archivioZip(f)) {
            nome = f.trimmed();
            break;
        }
    main_prg::ScriviLog("4) NomeFoto= [" + nome + "]");
    PathFotoLocale = cartella;
    NomeFotoLocale = nome;
    return nome.isEmpty() ? QString() : cartella + nome;
}

// Newest photo in the tree of the company and branch, by creation date. The first argument is
// ignored and no folder is created. With no match the result is the folder path alone, not an
// empty string as in generanomefotozux4.
QString GeneraNomeFotoCartellaPiattaforma(const QString &, const QString &progressivo, const QString &sequenza,
                                          const QString &foto)
{
    const QString cartella = main_prg::DirFOTO.trimmed() + main_prg::Azienda.toLower() + '_' +
                             main_prg::Sede_Nome.toLower() + "/lav_" + foto::Sei(progressivo) + '/' +
                             GetPercorsoDaSequenza(sequenza);
    main_prg::ScriviLog("1) Cartella= " + cartella);
    main_prg::ScriviLog("FFF - Ricerca file più recente");
    const QString risultato =
        cartella + GetFotoPiuRecente(cartella, foto::Prefisso(progressivo, sequenza, foto) + '*', "data");
    main_prg::ScriviLog("FFF - Foto più recente: " + risultato);
    return risultato;
}

QString GeneraPercorsoFtp(const QString &progressivo, const QString &sequenza)
{
    const QString dir = main_prg::ftp_dir;
    // The separator follows the kind of base: slashes for a web address, backslashes for a Windows
    // path.
    const QString sep = dir.toLower().contains("http:") ? "/" : "\\";
    QString percorso = main_prg::Foto_in_Locale ? dir : QString();
    percorso += "foto" + sep + main_prg::Azienda.toLower() + '_' + foto::NomeSede().toLower() + sep + "lav_" +
                foto::Sei(progressivo) + sep;
    const QString seq = foto::Sei(sequenza);
    for (int i = 0; i < 4 && i < seq.size(); ++i)
        percorso += seq.at(i) + QString(5 - i, '0') + sep;
    return percorso;
}

// The same table serves every work order; the argument has no effect.
QString GetNomeTabellaFoto(qint64)
{
    return QStringLiteral("foto");
}

// Returns the name of the file with the greatest key: "size", "data", or the name for any other
// chiave. candidati is emptied first, so it is also empty when the folder is missing, and receives
// every file considered.
QString GetFilePiuRecente(const QString &cartella, const QString &modello, const QString &chiave,
                          QList<FileCandidato> &candidati)
{
    candidati.clear();
    QString dir = cartella;
    if (!dir.endsWith('/') && !dir.endsWith('\\'))
        dir += '/';
    if (!QDir(dir).exists()) {
        main_prg::ScriviLog("### INVALID HANDLE VALUE nella ricerca di foto sul PC locale [" + dir + modello + "]");
        return {};
    }
    for (const QFileInfo &f : QDir(dir).entryInfoList({modello}, QDir::Files, QDir::NoSort)) {
        QString nome = f.fileName().remove(QChar(0)).trimmed();
        // A name that lost the dot of its ".zip" is an archive too.
        if (nome.endsWith("zip") && nome.size() > 3 && nome.at(nome.size() - 4) != '.')
            nome.chop(3);
        // The cleaned name is the one returned, so it must exist itself: "a_1zip" is cut to "a_1"
        // and counts only if a file "a_1" is there.
        if (nome == "." || nome == ".." || archivioZip(nome) || archivioZip(f.fileName()) ||
            !QFileInfo::exists(dir + nome))
            continue;
        const QFileInfo vero(dir + nome);
        FileCandidato c;
        c.nome = nome;
        c.byte = vero.size();
        // The size is passed as two 32-bit halves: 5368709120 bytes are high 1 and low 1073741824.
        main_prg::DimensioneInTesto(quint32(c.byte & 0xffffffff), qint32(c.byte >> 32), c.size);
        // Not every file system records a creation time; the last change stands in for it.
        const QDateTime creato = vero.birthTime().isValid() ? vero.birthTime() : vero.lastModified();
        c.data = creato.toString("yyyy-MM-dd HH:mm:ss");
        candidati << c;
    }
    // Keys are compared as text. The date runs from year to second, so text order is time order,
    // and 20 digits hold any 64-bit size: unpadded, "9728" would beat "10240".
    auto valore = [&chiave](const FileCandidato &c) {
        // Sizes as numbers: "9,50 KB" is not greater than "10,00 KB".
        if (chiave == "size")
            return QString::number(c.byte).rightJustified(20, '0');
        if (chiave == "data")
            return c.data;
        return c.nome;
    };
    if (candidati.isEmpty())
        return {};
    // Ties keep the earlier entry.
    const FileCandidato *migliore = &candidati.first();
    for (const FileCandidato &c : candidati)
        if (valore(c) > valore(*migliore))
            migliore = &c;
    return migliore->nome;
}

// The list behind this search is shared, so each call replaces the candidates of the previous one.
QString GetFotoPiuRecente(const QString &cartella, const QString &modello, const QString &chiave)
{
    return GetFilePiuRecente(cartella, modello, chiave, CandidatiFotoRecente);
}

} // namespace Fuzioni
