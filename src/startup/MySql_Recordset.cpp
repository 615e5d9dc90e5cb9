#include "startup/MySql.h"

#include "platform/OdbcRows.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

namespace MySql {

void Recordset::indicizza(QStringList names)
{
    names_ = std::move(names);
    index_.clear();
    // Of two columns with the same name (a join of "select *"), the first one answers.
    for (int i = int(names_.size()) - 1; i >= 0; --i)
        index_.insert(names_[i].toLower(), i);
    pos_ = 0;
    open_ = true;
}

void Recordset::Riempi(QStringList names, QVector<QVector<QVariant>> rows)
{
    rows_ = std::move(rows);
    count_ = int(rows_.size());
    righe_.reset();
    tipi_.clear();
    indicizza(std::move(names));
}

void Recordset::RiempiDaLettura(const QList<platform::odbc::Column> &colonne,
                                std::shared_ptr<const platform::odbc::Rows> righe)
{
    QStringList names;
    names.reserve(colonne.size());
    tipi_.resize(colonne.size());
    for (qsizetype i = 0; i < colonne.size(); ++i) {
        names << colonne[i].name;
        tipi_[i] = colonne[i].kind;
    }
    rows_.clear();
    righe_ = std::move(righe);
    count_ = righe_ ? int(righe_->count()) : 0;
    indicizza(std::move(names));
}

void Recordset::Close()
{
    open_ = false;
    count_ = 0;
    rows_.clear();
    righe_.reset();
    tipi_.clear();
    names_.clear();
    index_.clear();
    pos_ = 0;
}

QVariant Recordset::Field(int i) const
{
    if (Eof() || pos_ < 0 || i < 0 || i >= names_.size())
        return {};
    if (!righe_)
        return rows_[pos_][i];
    if (righe_->isNull(pos_, i))
        return {};
    return platform::odbc::toVariant(tipi_[i], righe_->cell(pos_, i));
}

QVariant Recordset::Field(const QString &name) const
{
    return Field(FieldIndex(name));
}
QString Recordset::Txt(const QString &name) const
{
    return Txt(FieldIndex(name));
}
QString Recordset::TxtNum(const QString &name) const
{
    return TxtNum(FieldIndex(name));
}

// Whether field `i` of the current row is a cell of a read (not a value of the caller's own, nor
// past the end).
bool Recordset::inLettura(int i) const
{
    return righe_ && !Eof() && pos_ >= 0 && i >= 0 && i < names_.size();
}

bool Recordset::IsNull(int i) const
{
    if (inLettura(i))
        return righe_->isNull(pos_, i);
    const QVariant v = Field(i);
    return !v.isValid() || v.isNull();
}

QString Recordset::Txt(int i) const
{
    using platform::odbc::Kind;
    if (!inLettura(i))
        return Fuzioni::TXT(Field(i));
    if (righe_->isNull(pos_, i))
        return {};
    const QByteArrayView b = righe_->cell(pos_, i);
    const Kind k = tipi_[i];
    if (k == Kind::Text)
        return platform::odbc::textOf(b);
    qint64 n = 0;
    if (platform::odbc::integerOf(k, b, n))
        return k == Kind::ULongLong ? QString::number(qulonglong(n)) : QString::number(n);
    double d = 0;
    if (platform::odbc::doubleOf(k, b, d))
        return Fuzioni::NumeroInTesto(d);
    platform::odbc::DateCell g{};
    if (platform::odbc::dateOf(k, b, g))
        return QDate(g.year, g.month, g.day).toString(QStringLiteral("dd/MM/yyyy"));
    return Fuzioni::TXT(Field(i));
}

QString Recordset::TxtNum(int i) const
{
    if (!inLettura(i))
        return Fuzioni::TXTNUM(Field(i));
    if (righe_->isNull(pos_, i))
        return QStringLiteral("0");
    const QString t = Txt(i);
    return Fuzioni::IsNumeric(t) ? Fuzioni::Trim(t) : QStringLiteral("0");
}

qint64 Recordset::Intero(int i, bool *ok) const
{
    qint64 n = 0;
    if (inLettura(i) && !righe_->isNull(pos_, i) && platform::odbc::integerOf(tipi_[i], righe_->cell(pos_, i), n)) {
        if (ok)
            *ok = true;
        return n;
    }
    return Field(i).toLongLong(ok);
}

double Recordset::Numero(int i) const
{
    if (inLettura(i) && !righe_->isNull(pos_, i)) {
        const QByteArrayView b = righe_->cell(pos_, i);
        qint64 n = 0;
        double d = 0;
        if (platform::odbc::integerOf(tipi_[i], b, n))
            return tipi_[i] == platform::odbc::Kind::ULongLong ? double(qulonglong(n)) : double(n);
        if (platform::odbc::doubleOf(tipi_[i], b, d))
            return d;
    }
    return Field(i).toDouble();
}

QDate Recordset::Data(int i) const
{
    platform::odbc::DateCell g{};
    if (inLettura(i) && !righe_->isNull(pos_, i) && platform::odbc::dateOf(tipi_[i], righe_->cell(pos_, i), g))
        return QDate(g.year, g.month, g.day);
    return Field(i).toDate();
}

} // namespace MySql
