/*
 * Reads the current row of either source, a live recordset or a compact set, as texts, with the
 * changes made for one reading laid over it. Leggi keeps only a pointer to the source, which must
 * therefore outlive the reads that follow. Memorizzato looks first for a change, then in the
 * source, and Valore adds the reading rules of the column's type on top. Imposta notes which
 * positions it changes, so that nuovaRiga can undo just those at the next row.
 */
#include "export/records/Record_Lettura.h"

#include "export/records/Campi_Lettura.h"
#include "export/records/Lettura_Compatta.h"
#include "shared/text/Fuzioni_Testo.h"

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

void RecordLettura::nuovaRiga(const std::shared_ptr<const ColonneRisultato> &colonne)
{
    // The shared object is compared, not the names: the arrays by position are rebuilt only when
    // the row brings another column set.
    if (colonne != colonne_) {
        colonne_ = colonne;
        const qsizetype n = colonne_ ? colonne_->Nomi().size() : 0;
        modificate_ = QVector<QString>(n);
        haModifica_ = QVector<bool>(n, false);
        tipi_ = QVector<quint8>(n, quint8(TipoCampo::Testo));
        for (qsizetype i = 0; i < n; ++i)
            tipi_[i] = quint8(TipoColonna(colonne_->Nomi()[i]));
        toccate_.clear();
    }
    for (const int i : std::as_const(toccate_)) {
        haModifica_[i] = false;
        modificate_[i].clear();
    }
    toccate_.clear();
    altre_.clear();
}

void RecordLettura::Leggi(const MySql::Recordset &rs)
{
    // The same columns as the previous row keep their resolved positions.
    nuovaRiga(colonne_ && colonne_->Nomi() == rs.FieldNames()
                  ? colonne_
                  : std::make_shared<const ColonneRisultato>(rs.FieldNames()));
    // One source at a time: Memorizzato asks compatte_ first, so a pointer left from an earlier
    // compact row would hide this recordset.
    rs_ = &rs;
    compatte_ = nullptr;
}

void RecordLettura::Leggi(const LettureCompatte &rs)
{
    nuovaRiga(rs.Colonne());
    compatte_ = &rs;
    rs_ = nullptr;
}

QString RecordLettura::Memorizzato(int i) const
{
    if (i < 0 || i >= haModifica_.size())
        return {};
    if (haModifica_[i])
        return modificate_[i];
    if (compatte_)
        return compatte_->Campo(i);
    if (!rs_)
        return {};
    // A typed Null of the caller's own values is a number's "0".
    return rs_->IsNull(i) ? TestoCampo(rs_->Field(i)) : rs_->Txt(i);
}

QString RecordLettura::Valore(int i) const
{
    QString v = Memorizzato(i);
    // A changed value comes back exactly as set: a latitude set to "45.1" keeps its point, while a
    // stored one reads "45,1".
    if (i < 0 || i >= tipi_.size() || haModifica_[i])
        return v;
    switch (TipoCampo(tipi_[i])) {
    case TipoCampo::Coordinata:
        return v.replace(u'.', u',');
    case TipoCampo::Zero:
        if (compatte_ ? compatte_->Nullo(i) : rs_ && rs_->IsNull(i))
            return QStringLiteral("0");
        return v;
    default:
        return v;
    }
}

QString RecordLettura::Valore(const QString &nome) const
{
    const int i = indice(nome);
    if (i >= 0)
        return Valore(i);
    return altre_.isEmpty() ? QString() : altre_.value(nome.toLower());
}

void RecordLettura::Imposta(const QString &nome, const QString &valore)
{
    const int i = indice(nome);
    if (i < 0) {
        altre_.insert(nome.toLower(), valore);
        return;
    }
    // A position is listed once, however often its value changes.
    if (!haModifica_[i])
        toccate_ << i;
    haModifica_[i] = true;
    modificate_[i] = valore;
}

// Surrounding blanks are dropped before the conversion; "12a" or a number too large for 64 bits
// gives 0.
qint64 RecordLettura::Intero(const QString &nome) const
{
    bool ok = false;
    const qint64 v = Fuzioni::Trim(Valore(nome)).toLongLong(&ok);
    return ok ? v : 0;
}

bool RecordLettura::HaColonna(const QString &nome) const
{
    return indice(nome) >= 0 || altre_.contains(nome.toLower());
}

} // namespace esportazione
