#pragma once
// The four layouts of the new and extra customers workbook, chosen by the installation: the title
// row (where there is one), the column titles and how each cell is made from one customer found on
// site.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace campo {

// One customer found on site: its nuove_utenze columns by name (Null read as empty) and the three
// photo cells the export worked out for it.
struct NuovaUtenza {
    QHash<QString, QString> colonne;
    std::array<QString, 3> foto;
    QString operator[](const QString &colonna) const { return colonne.value(colonna); }
};

struct TracciatoNuoveUtenze {
    QString titolo; // the title row's text; empty when the layout has none
    QStringList intestazioni;
    bool foto = false; // the rows show photo cells
    std::function<QStringList(const NuovaUtenza &)> riga;
};

// `voceMese` is the month item as the window shows it ("   MARZO 2024"), `anno` its year.
TracciatoNuoveUtenze TracciatoNuoveUtenzePer(const QString &azienda, const QString &voceMese, const QString &anno);

// Part 1, 2 or 3 of `extra` split at "|": parts 1 and 2 only when it holds a "|", part 3 ("NO" when
// missing) only when it holds two.
QString ParteExtra(const QString &extra, int parte);
// "G" and the class in four digits ("G0004"); empty for "0", empty or not a number.
QString CellaCalibro(const QString &classe);

} // namespace campo
