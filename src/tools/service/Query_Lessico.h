#pragma once
// A statement as the database server reads it: the words of its code, outside strings, quoted names
// and comments, with the code of the executable comments ("/*! ... */", "/*M! ... */") that the
// server runs as part of the statement. The rules are the server's own, character by character:
// where "--" opens a comment, where a number ends and a word begins, what a comment for another
// server version covers. The text holds no control character but tab, carriage return and line feed
// (the console refuses the others first).

#include <QString>
#include <QStringList>

namespace servizio {

struct LessicoQuery {
    QStringList parole;             // the words of the code, upper-cased, in order
    bool dopoPuntoEVirgola = false; // code follows a ";"
    QString dubbio;                 // not empty: a part the server may read otherwise; why, for the operator
};

LessicoQuery LessicoServer(const QString &testo);

} // namespace servizio
