#pragma once
// The columns of one result set of readings and where each sits, resolved once for the result set
// so that a reading's values are read by position, not matched by name per use.

#include <QHash>
#include <QString>
#include <QStringList>

namespace esportazione {

class ColonneRisultato {
public:
    explicit ColonneRisultato(QStringList nomi);
    const QStringList &Nomi() const { return nomi_; }
    // The position of a column (case does not matter; of two with one name, the first); -1 when none.
    int Indice(const QString &nome) const { return indici_.value(nome.toLower(), -1); }
    // Tells result sets apart: what was resolved against one serial holds for it alone.
    quint64 Serie() const { return serie_; }

private:
    QStringList nomi_;
    QHash<QString, int> indici_; // lower-case name -> position
    quint64 serie_;
};

} // namespace esportazione
