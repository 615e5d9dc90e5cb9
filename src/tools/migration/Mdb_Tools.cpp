/*
 * Reads Access tables by running mdb-tables and mdb-export and parsing what they print.
 * ApriMdbTools tries a listing before it hands out a reader; Leggi then finds the table's name
 * through Tabelle, exports it and passes the bytes to LeggiCsvMdb. The parser goes through riga
 * and campo, which move one shared position forward. Nothing is kept between calls, so each Leggi
 * lists the tables again.
 */
#include "tools/migration/Mdb_Tools.h"

#include "platform/Process.h"

#include <QFileInfo>

namespace migrazione {

namespace {

// One field from `pos`: quoted (doubled quotes inside) or bare (Null when empty).
bool campo(const QByteArray &csv, qsizetype &pos, ValoreMdb &valore, QString &errore)
{
    // Quoted text is never Null: "" gives an empty text, while nothing between two commas gives
    // Null. Commas and line ends inside the quotes belong to the text.
    if (pos < csv.size() && csv[pos] == '"') {
        QByteArray testo;
        for (++pos;; ++pos) {
            if (pos >= csv.size()) {
                errore = "virgolette non chiuse";
                return false;
            }
            if (csv[pos] != '"') {
                testo += csv[pos];
                continue;
            }
            // Two quotes together stand for one and the text goes on, so "a""b" reads as a"b; a
            // single quote closes the field.
            if (pos + 1 < csv.size() && csv[pos + 1] == '"') {
                testo += '"';
                ++pos;
                continue;
            }
            ++pos;
            break;
        }
        if (pos < csv.size() && csv[pos] != ',' && csv[pos] != '\n' && csv[pos] != '\r') {
            errore = "testo dopo le virgolette";
            return false;
        }
        // Decoded only once all bytes are collected, so a character of several bytes is not cut.
        // The searched separators are ASCII and cannot occur inside one.
        valore = QString::fromUtf8(testo);
        return true;
    }
    const qsizetype inizio = pos;
    while (pos < csv.size() && csv[pos] != ',' && csv[pos] != '\n' && csv[pos] != '\r')
        ++pos;
    if (pos == inizio)
        valore = std::nullopt;
    else
        valore = QString::fromUtf8(csv.mid(inizio, pos - inizio));
    return true;
}

// One row up to its line end (LF or CR LF), which is consumed.
bool riga(const QByteArray &csv, qsizetype &pos, QVector<ValoreMdb> &valori, QString &errore)
{
    for (;;) {
        ValoreMdb v;
        if (!campo(csv, pos, v, errore))
            return false;
        // A comma promises another field, so a line ending in one gives a last Null value.
        valori << v;
        if (pos < csv.size() && csv[pos] == ',') {
            ++pos;
            continue;
        }
        // Both tests may fail at the end of the data, so a last row without a line end is
        // accepted.
        if (pos < csv.size() && csv[pos] == '\r')
            ++pos;
        if (pos < csv.size() && csv[pos] == '\n')
            ++pos;
        return true;
    }
}

} // namespace

bool LeggiCsvMdb(const QByteArray &csv, TabellaMdb &tabella, QString &errore)
{
    // Emptied first, so no earlier content mixes in. On a later error the rows read so far stay in
    // it, so the result counts only when true is returned.
    tabella = {};
    qsizetype pos = 0;
    QVector<ValoreMdb> intestazione;
    if (csv.isEmpty() || !riga(csv, pos, intestazione, errore)) {
        errore = "intestazione mancante " + errore;
        return false;
    }
    for (const ValoreMdb &n : intestazione)
        tabella.colonne << n.value_or(QString());
    // Counts rows, with the header as 1. A quoted text with line breaks makes this number smaller
    // than the line number in a text editor.
    for (int numero = 2; pos < csv.size(); ++numero) {
        QVector<ValoreMdb> valori;
        if (!riga(csv, pos, valori, errore))
            return false;
        if (valori.size() != tabella.colonne.size()) {
            errore = "riga " + QString::number(numero) + ": " + QString::number(valori.size()) + " campi invece di " +
                     QString::number(tabella.colonne.size());
            return false;
        }
        tabella.righe << valori;
    }
    return true;
}

bool LettoreMdbTools::Tabelle(QStringList &nomi, QString &errore)
{
    // The option -1 prints one name per line, which the split below relies on.
    const platform::ProcessResult r =
        platform::ProcessRunner(TempoMassimoMs).setMemoryLimit(MemoriaMassima).run("mdb-tables", {"-1", percorso_});
    if (!r.ok()) {
        errore = "File Access non leggibile: " + QFileInfo(percorso_).fileName();
        return false;
    }
    nomi = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    for (QString &n : nomi)
        n = n.trimmed();
    return true;
}

bool LettoreMdbTools::Leggi(const QString &tabella, TabellaMdb &tabella_letta, QString &errore)
{
    // The name is looked up first, so that "LETTURE" finds "letture" and mdb-export gets it as the
    // file spells it.
    QStringList nomi;
    if (!Tabelle(nomi, errore))
        return false;
    QString nome;
    for (const QString &n : nomi)
        if (n.compare(tabella, Qt::CaseInsensitive) == 0)
            nome = n;
    if (nome.isEmpty()) {
        errore = "Tabella " + tabella + " non trovata in " + QFileInfo(percorso_).fileName();
        return false;
    }
    // Dates are written as dd/mm/yyyy, the form the work-order list expects, with the time added
    // for date-time fields; binary columns are stripped.
    const platform::ProcessResult r =
        platform::ProcessRunner(TempoMassimoMs)
            .setMemoryLimit(MemoriaMassima)
            .run("mdb-export", {"-D", "%d/%m/%Y", "-T", "%d/%m/%Y %H:%M:%S", "-b", "strip", percorso_, nome});
    if (!r.ok()) {
        errore = "Tabella " + tabella + " non leggibile in " + QFileInfo(percorso_).fileName();
        return false;
    }
    if (!LeggiCsvMdb(r.out, tabella_letta, errore)) {
        errore = "Tabella " + tabella + " non leggibile: " + errore;
        return false;
    }
    return true;
}

std::unique_ptr<LettoreMdb> ApriMdbTools(const QString &percorso, QString &errore)
{
    if (!QFileInfo(percorso).isFile()) {
        errore = "File non trovato: " + QFileInfo(percorso).fileName();
        return nullptr;
    }
    // The trial listing makes an unreadable file fail here and not at the first table; the names
    // themselves are dropped.
    auto lettore = std::make_unique<LettoreMdbTools>(percorso);
    QStringList nomi;
    if (!lettore->Tabelle(nomi, errore))
        return nullptr;
    return lettore;
}

} // namespace migrazione
