#pragma once
// Reading the columns of a recordset row into the fields of an in-memory table entry, by a table of
// (column, field) pairs. Texts are read null-safe, numbers through their numeric text and checked
// against the field's width, flags are true only for the value 1.

#include "startup/MySql.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <variant>

namespace Fuzioni::colonne {

// The error texts the loaders write into their log lines.
inline const QString ErroreOverflow = QStringLiteral("Overflow");
inline const QString ErroreTipo = QStringLiteral("Tipo non corrispondente");
inline const QString ErroreNull = QStringLiteral("Uso non valido di Null");
inline const QString ErroreIndice = QStringLiteral("Indice non incluso nell'intervallo");

// A numeric text as a whole number of [minimo, massimo], rounded half to even as the old
// conversions did. False with `errore` set when it is not numeric or out of range.
bool Intero(const QString &testo, qint64 minimo, qint64 massimo, qint64 &valore, QString *errore = nullptr);
// TXTNUM of the value as a whole number of [minimo, massimo] ("0" for Null or non-numeric).
bool Numero(const QVariant &v, qint64 minimo, qint64 massimo, qint64 &valore, QString *errore = nullptr);
// True when the value's numeric text equals 1 (Null, 0, 2 and any text give false).
bool Flag(const QVariant &v);

enum class Tipo {
    Testo,         // TXT
    Numero,        // TXTNUM converted to the field's width
    NumeroDaTesto, // TXT converted to the field's width: Null (empty text) is an error
    Flag,          // true when 1
    FlagByte,      // as Flag, kept as 255 / 0
};

template <class R> using Membro = std::variant<QString R::*, qint16 R::*, qint32 R::*, quint8 R::*, bool R::*>;

template <class R> struct Campo {
    const char *colonna;
    Membro<R> membro;
    Tipo tipo;

    Campo(const char *c, QString R::*m) : colonna(c), membro(m), tipo(Tipo::Testo) {}
    Campo(const char *c, qint16 R::*m, Tipo t = Tipo::Numero) : colonna(c), membro(m), tipo(t) {}
    Campo(const char *c, qint32 R::*m, Tipo t = Tipo::Numero) : colonna(c), membro(m), tipo(t) {}
    Campo(const char *c, quint8 R::*m, Tipo t = Tipo::Numero) : colonna(c), membro(m), tipo(t) {}
    Campo(const char *c, bool R::*m) : colonna(c), membro(m), tipo(Tipo::Flag) {}
};

namespace detail {

template <class T> bool leggiIntero(const QVariant &v, Tipo tipo, T &dest, QString &errore)
{
    constexpr qint64 lo = std::numeric_limits<T>::min();
    constexpr qint64 hi = std::numeric_limits<T>::max();
    qint64 n = 0;
    switch (tipo) {
    case Tipo::Flag:
    case Tipo::FlagByte:
        dest = T(Flag(v) ? (tipo == Tipo::FlagByte ? 255 : 1) : 0);
        return true;
    case Tipo::NumeroDaTesto:
        if (v.isNull()) {
            errore = ErroreTipo;
            return false;
        }
        if (!Intero(v.toString(), lo, hi, n, &errore))
            return false;
        break;
    default:
        if (!Numero(v, lo, hi, n, &errore))
            return false;
    }
    dest = T(n);
    return true;
}

QString testo(const QVariant &v);

} // namespace detail

// Reads one column of the current row into its field. A column the row does not have leaves the
// field as it is (columns added by later schema versions). False with `errore` set on a value the
// field cannot hold.
template <class R> bool Leggi(const MySql::Recordset &rs, const Campo<R> &c, R &r, QString &errore)
{
    const int i = rs.FieldIndex(QString::fromLatin1(c.colonna));
    if (i < 0)
        return true;
    const QVariant v = rs.Field(i);
    return std::visit(
        [&](auto m) -> bool {
            using T = std::remove_reference_t<decltype(r.*m)>;
            if constexpr (std::is_same_v<T, QString>) {
                r.*m = detail::testo(v);
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                r.*m = Flag(v);
                return true;
            } else {
                return detail::leggiIntero(v, c.tipo, r.*m, errore);
            }
        },
        c.membro);
}

// Reads every column of the list; stops at the first failure. `fallita` receives the column.
template <class R, class Lista>
bool LeggiTutti(const MySql::Recordset &rs, const Lista &campi, R &r, QString &errore, QString *fallita = nullptr)
{
    for (const Campo<R> &c : campi) {
        if (!Leggi(rs, c, r, errore)) {
            if (fallita)
                *fallita = QString::fromLatin1(c.colonna);
            return false;
        }
    }
    return true;
}

} // namespace Fuzioni::colonne
