#pragma once
// Where the photos of a reading are kept and how they are named: a photo is the work order's
// running number, the reading's sequence and the photo number 1 to 6; every store files it under
// the six-digit forms of the first two (LAV6, SEQ6) and a four-level folder path of the sequence.

#include <QList>
#include <QString>

namespace Fuzioni {

// The sequence spread over four folder levels, "/" after each ("045678" gives
// "000000/40000/5000/600/"); empty when the sequence is not a number.
QString GetPercorsoDaSequenza(const QString &sequenza);
// The local archive's file of photo `foto` of a reading (DirFOTO + "lav_" + LAV6 + the sequence
// folders + the first file whose name starts LAV6_SEQ6_n); the folders are created when missing.
// Empty when no file is there.
QString generanomefotozux4(const QString &idLavorazione, const QString &progressivo, const QString &sequenza,
                           const QString &foto);
// The platform tree's folder of a reading (installation VOBY) followed by its newest photo file of
// that number; the folder alone when none matches.
QString GeneraNomeFotoCartellaPiattaforma(const QString &idLavorazione, const QString &progressivo,
                                          const QString &sequenza, const QString &foto);
// The remote photo folder of one reading on the firm's FTP tree, ending with its separator.
QString GeneraPercorsoFtp(const QString &progressivo, const QString &sequenza);
// The table that holds photos kept in the database: "foto" for every work order.
QString GetNomeTabellaFoto(qint64 idLavorazione);
// One candidate of the newest-file search, as its list shows it: the name, the size as text and
// the creation time "yyyy-MM-dd HH:mm:ss".
struct FileCandidato {
    QString nome, size, data;
    qint64 byte = 0;
};
// The most recent file of `cartella` matching the wildcard `modello`, compared by `chiave`
// ("nome", "size" or "data", the file's creation time); its name without the folder, or empty.
// Zip archives are never candidates. `candidati` receives every candidate in the folder's order.
QString GetFilePiuRecente(const QString &cartella, const QString &modello, const QString &chiave,
                          QList<FileCandidato> &candidati);
// The same search on the list of the program's own (`CandidatiFotoRecente`).
QString GetFotoPiuRecente(const QString &cartella, const QString &modello, const QString &chiave);
inline QList<FileCandidato> CandidatiFotoRecente;

// The folder (with its final separator) and the file name that generanomefotozux4 found last; the
// name is empty when no photo was there.
inline QString PathFotoLocale;
inline QString NomeFotoLocale;

} // namespace Fuzioni

namespace foto {
// LAV6 / SEQ6: a running number or sequence zero-filled to six digits.
QString Sei(const QString &numero);
// The name prefix of photo `n` of a reading: LAV6 "_" SEQ6 "_" n.
QString Prefisso(const QString &progressivo, const QString &sequenza, const QString &n);
} // namespace foto
