#pragma once
// A statement as the database server reads it: the words of its code, outside strings, quoted names
// and comments. The rules are the server's own, character by character: where "--" opens a comment,
// where a number ends and a word begins. What the reading cannot settle is not guessed: an executable
// comment ("/*! ... */", "/*M! ... */", run or skipped by the server's version) and a text, name or
// comment left open are reported as doubts. The text holds no control character but tab, carriage
// return and line feed (the console refuses the others first).

#include <QString>
#include <QStringList>

namespace servizio {

// How a server's sql_mode reads quotes: by default a backslash escapes the next character in '...'
// and "..."; with ANSI_QUOTES "..." is a name, where a backslash is a plain character; with
// NO_BACKSLASH_ESCAPES it is a plain character everywhere.
struct ModoServer {
    bool barraNegliApici = true;      // in '...'
    bool barraNelleVirgolette = true; // in "..."
};
inline constexpr ModoServer ModiServer[] = {{true, true}, {true, false}, {false, false}};

// A name followed by "(" (blanks and comments between them included): what the server takes for a
// function call, or for a word of its syntax that opens a parenthesis ("IN (", "AS (").
struct Chiamata {
    QString nome;             // upper-cased; empty for a name between quotes
    qsizetype parola = -1;    // its place in `parole` (-1 for a name between quotes)
    qsizetype apertura = -1;  // the place of its "(" in `elementi`
    bool qualificata = false; // after a "." ("db.f(", "db . f("): a function stored in a database
    bool traApici = false;    // `f`( or, where the sql_mode reads "..." as a name, "f"(; also 'f'(
};

// One token of the code, in order, for what a call's arguments are.
struct Elemento {
    // Testo: a text between single quotes; Nome: between double quotes or backquotes, which a
    // sql_mode may read as a name; Simbolo: any other character of the code ("(", ",", "@", ...).
    enum class Tipo { Parola, Numero, Testo, Nome, Simbolo };
    Tipo tipo = Tipo::Simbolo;
    QString testo; // as written (a word upper-cased, a text without its quotes)
};

struct LessicoQuery {
    QStringList parole;             // the words of the code, upper-cased, in order
    QList<Chiamata> chiamate;       // in order
    QList<Elemento> elementi;       // every token of the code, in order
    bool dopoPuntoEVirgola = false; // code follows a ";"
    QString dubbio;                 // not empty: a part the server may read otherwise; why, for the operator
};

LessicoQuery LessicoServer(const QString &testo, ModoServer modo = {});

} // namespace servizio
