#include "startup/MySql.h"

#include "platform/OdbcRows.h"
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
    return Fuzioni::TXT(Field(name));
}
QString Recordset::TxtNum(const QString &name) const
{
    return Fuzioni::TXTNUM(Field(name));
}

} // namespace MySql
