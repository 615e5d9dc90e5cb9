#pragma once
// Result files that a client receives cut in two: each line's service part goes to one file and
// its meter part to another (SERVPS.HST and CONTPS.HST).

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace esportazione {

// How one client's result file is cut: the file names of the two parts and their widths.
struct DivisioneHst {
    QString servps, contps;
    int larghezzaServps = 0, larghezzaContps = 0;
};
// The clients whose result is cut this way (empty names: not one of them). `nomeUscita` is the
// result file's name, which names the parts of the clients that receive it under its own name.
DivisioneHst DivisionePerCliente(const QString &chiave, const QString &fornituraTipo, const QString &fornituraId,
                                 const QString &nomeUscita);
// Moves the result file aside and cuts it: the service part of each line once per run of lines
// with the same first 54 characters, the meter part of every line. False with `errore` set, and then
// neither part is there and the result file stands under its name again.
bool DividiServpsContps(const QString &cartella, const QString &nomeUscita, const DivisioneHst &d,
                        const QDateTime &adesso, QString &errore);

// The two parts of a shipment that did not go through, withdrawn: renamed to `prefisso` + their
// names, each one withdrawn added to `ritirati` (its delivered path). False when one could not be.
bool RitiraServpsContps(const QString &cartella, const DivisioneHst &d, const QString &prefisso, QStringList &ritirati);

// KYV_ACQUA's service lines carry the note codes and the latest reading of the customer.
struct UltimaLetturaCliente {
    QString codici;    // the note codes of the customer's readings, joined with blanks
    QString dataOra12; // yyyyMMddhhmm of the latest one
};
// The customers' latest readings of the work order still in state SEL, by customer code.
QHash<qint64, UltimaLetturaCliente> UltimeLettureKyv(qint64 lavorazione, bool &ok);
// Rewrites "servps.hst" of the folder with them and names both parts with the date and the town;
// `parti`, when given, follows the names the parts stand under, also when it fails halfway.
bool RiscriviServpsKyv(const QString &cartella, const QHash<qint64, UltimaLetturaCliente> &letture,
                       const QString &comune, const QDateTime &adesso, QString &errore, DivisioneHst *parti = nullptr);

// Cuts every line of `cartella`/`nomeFile` into characters 1-324 (SERVPS.HST) and 325-428
// (CONTPS.HST) of the same folder, then deletes the file. False, with the reason logged, when a
// file cannot be read or written; the input then stays, and neither part.
bool DividiFileHst(const QString &cartella, const QString &nomeFile);
// The two parts DividiFileHst writes.
DivisioneHst PartiFileHst();

} // namespace esportazione
