#include "export/records/Lettura_Compatta.h"

namespace esportazione {

bool SciogliRigaCompatta(const QString &riga, int campi, QVector<QVariant> &valori)
{
    valori.resize(campi);
    qsizetype pos = 0;
    const qsizetype fine = riga.size();
    for (int i = 0; i < campi; ++i) {
        qsizetype n = 0;
        bool cifre = false;
        while (pos < fine && riga[pos].isDigit()) {
            n = n * 10 + riga[pos].digitValue();
            ++pos;
            cifre = true;
        }
        if (!cifre || pos >= fine || riga[pos] != ',' || pos + 1 + n > fine)
            return false;
        valori[i] = riga.mid(pos + 1, n);
        pos += 1 + n;
    }
    return pos == fine;
}

bool ApriCompatto(MySql::Recordset &rs, const QStringList &colonne, const QStringList &nomi, const QString &resto,
                  const QVariantList &parametri)
{
    QStringList pezzi;
    for (const QString &c : colonne)
        pezzi << "char_length(ifnull(" + c + ",'')),','," + "ifnull(" + c + ",'')";
    MySql::Recordset grezzo;
    if (!MySql::Esegui(1, grezzo, "select concat(" + pezzi.join(',') + ") as riga " + resto, parametri,
                       QStringLiteral("lettura delle letture da spedire")))
        return false;
    QVector<QVector<QVariant>> righe;
    righe.reserve(grezzo.RecordCount());
    for (; !grezzo.Eof(); grezzo.MoveNext()) {
        QVector<QVariant> r;
        if (!SciogliRigaCompatta(grezzo.Field(0).toString(), int(colonne.size()), r)) {
            // A text the lengths do not describe (a character outside the basic plane): the
            // same rows field by field.
            MySql::Recordset campi;
            if (!MySql::Esegui(1, campi, "select " + colonne.join(',') + " " + resto, parametri,
                               QStringLiteral("lettura delle letture da spedire")))
                return false;
            rs = std::move(campi);
            return true;
        }
        righe.append(std::move(r));
    }
    rs.Riempi(nomi, std::move(righe));
    return true;
}

} // namespace esportazione
