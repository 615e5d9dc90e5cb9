#pragma once
// Record layouts as the layout editor stores them in `tracciato`, written for the tests: the IN
// fields a client file is read by and the OUT fields a result is written by.

#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace zt {

// One field of a layout as the editor stores it; an empty type takes the staging column's type.
struct CampoProva {
    CampoProva(int o, const QString &c, const QString &a, int col, int lun, const QString &t = {},
               const QString &io = QStringLiteral("IN"), const QString &r = {})
        : ordine(o), campo(c), alias(a), colonna(col), lunghezza(lun), tipo(t), inout(io), riempimento(r)
    {}
    int ordine;
    QString campo, alias;
    int colonna, lunghezza;
    QString tipo;
    QString inout;
    QString riempimento;
};

// One OUT field of a layout: position, column (or extra, or NEW_ name), alias, start column in the
// output record, output length, format code, default.
struct CampoOut {
    int ordine;
    QString campo, alias;
    int colonna, lunghezzaIn, lunOut;
    QString inout, riempimento, predefinito;
};

// The layout rows of a contract (its earlier rows gone); "" or the error. A field without a type
// takes the type of its column of `importazione_letture` in `sede`.
QString SalvaTracciatoIn(QSqlDatabase main, QSqlDatabase sede, qint16 appalto, const QVector<CampoProva> &campi);
QString SalvaTracciatoOut(QSqlDatabase main, qint16 appalto, const QVector<CampoOut> &campi);

} // namespace zt
