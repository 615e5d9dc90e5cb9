#include "export/records/Record_Lettura.h"

#include "shared/Fuzioni_Testo.h"

namespace esportazione {

namespace {

bool tipoNumerico(int tipo)
{
    switch (tipo) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TestoCampo(const QVariant &valore)
{
    if (valore.isNull())
        return tipoNumerico(valore.typeId()) ? QStringLiteral("0") : QString();
    if (valore.typeId() == QMetaType::QString)
        return valore.toString();
    return Fuzioni::TXT(valore);
}

void RecordLettura::Leggi(const MySql::Recordset &rs)
{
    rs_ = &rs;
    modifiche_.clear();
}

QString RecordLettura::Valore(const QString &nome) const
{
    const QString chiave = nome.toLower();
    auto m = modifiche_.constFind(chiave);
    if (m != modifiche_.constEnd())
        return *m;
    if (!rs_)
        return {};
    const int i = rs_->FieldIndex(chiave);
    return i < 0 ? QString() : TestoCampo(rs_->Field(i));
}

void RecordLettura::Imposta(const QString &nome, const QString &valore)
{
    modifiche_.insert(nome.toLower(), valore);
}

qint64 RecordLettura::Intero(const QString &nome) const
{
    bool ok = false;
    const qint64 v = Fuzioni::Trim(Valore(nome)).toLongLong(&ok);
    return ok ? v : 0;
}

bool RecordLettura::HaColonna(const QString &nome) const
{
    return modifiche_.contains(nome.toLower()) || (rs_ && rs_->FieldIndex(nome) >= 0);
}

} // namespace esportazione
