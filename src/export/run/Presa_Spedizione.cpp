#include "export/run/Presa_Spedizione.h"

#include "startup/MySql.h"

#include <QCryptographicHash>

namespace esportazione {

QString PresaSpedizione::NomePerFile(qint64 idFile)
{
    // A named lock is the server's, not the database's: the database is part of the name, hashed to fit.
    const QByteArray db =
        QCryptographicHash::hash(MySql::NomeDatabase(1).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return "zux_spedizione_" + QString::fromLatin1(db) + "_" + QString::number(idFile);
}

PresaSpedizione::Esito PresaSpedizione::Prendi(qint64 idFile, QString &errore)
{
    return PrendiNome(NomePerFile(idFile), errore);
}

PresaSpedizione::Esito PresaSpedizione::PrendiNome(const QString &nome, QString &errore)
{
    switch (presa_.Prendi(1, nome, errore)) {
    case MySql::PresaCondivisa::Esito::Presa:
        return Esito::Presa;
    case MySql::PresaCondivisa::Esito::Altrui:
        return Esito::Altrui;
    case MySql::PresaCondivisa::Esito::Guasto:
        break;
    }
    return Esito::Guasto;
}

} // namespace esportazione
