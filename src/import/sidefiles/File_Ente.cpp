/*
 * Turns clients' files into rows of text and supplies the checks and lookups that the updaters run
 * around them. Workbooks and ";" files both end up as a Griglia, so later code reads cells the
 * same way whatever the source. Header helpers then locate or verify columns, and CodiceNumerico
 * turns a cell into the key used to look up readings. Failures come back as an empty optional with
 * errore filled, or as an esiti::Esito with the message to show.
 */
#include "import/sidefiles/File_Ente.h"

#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace file_ente {

int Griglia::Colonne() const
{
    // Rows can have different lengths, so all of them are examined; an empty sheet gives 0.
    qsizetype n = 0;
    for (const QStringList &r : righe)
        n = std::max(n, r.size());
    return int(n);
}

QString Griglia::Cella(int riga, int colonna) const
{
    // Only the row needs a range check, because value() already returns empty text for a column
    // outside the row.
    return riga < 0 || riga >= righe.size() ? QString() : righe[riga].value(colonna);
}

std::optional<Griglia> CaricaFoglio(const QString &percorso, QString &errore)
{
    const auto celle = platform::spreadsheet::readCells(percorso, 0, &errore);
    if (!celle)
        return std::nullopt;
    Griglia g;
    g.righe.reserve(celle->size());
    for (const platform::spreadsheet::CellRow &r : *celle) {
        QStringList riga;
        riga.reserve(r.size());
        for (const platform::spreadsheet::Cell &c : r)
            riga << c.text;
        g.righe << riga;
    }
    return g;
}

std::optional<QStringList> LeggiRighe(const QString &percorso, QString &errore)
{
    importazione::LettoreRigheAnsi lettore;
    if (!lettore.Apri(percorso)) {
        errore = "Impossibile aprire il file " + QDir::toNativeSeparators(percorso) + ": " + lettore.TestoErrore();
        return std::nullopt;
    }
    // The encoding is set before the first line is read, so that all lines are decoded alike.
    if (importazione::CodificaDelFile(percorso) == importazione::CodificaFile::Utf8)
        lettore.ImpostaUtf8(true);
    QStringList righe;
    QString riga;
    while (lettore.Prossima(riga))
        righe << riga;
    // Prossima ends the loop on a read error as well as at the end of the file. Without this test
    // a file cut short would pass as complete.
    if (lettore.Errore()) {
        errore = "Errore nella lettura del file " + QDir::toNativeSeparators(percorso) + ": " + lettore.TestoErrore();
        return std::nullopt;
    }
    return righe;
}

std::optional<Griglia> CaricaTestoSeparato(const QString &percorso, QString &errore)
{
    const auto righe = LeggiRighe(percorso, errore);
    if (!righe)
        return std::nullopt;
    Griglia g;
    g.righe.reserve(righe->size());
    for (const QString &r : *righe)
        g.righe << Campi(r);
    return g;
}

QStringList Campi(const QString &riga)
{
    // Empty fields keep their place: "a;;b" gives three fields, and an empty line gives one empty
    // field.
    return riga.split(';');
}

QString CampoFisso(const QString &riga, int da, int lunghezza)
{
    // A negative length would make mid() return the whole rest of the line, so it is refused here.
    // Positions count from 1: da 3 and lunghezza 2 on "ABCDE" give "CD".
    if (da < 1 || lunghezza <= 0)
        return {};
    return riga.mid(da - 1, lunghezza);
}

int ColonnaPerNome(const QStringList &intestazione, const QString &nome)
{
    // Searching from the right makes the last of two equal headers win. Only the cell is
    // upper-cased, so nome must be passed in capitals.
    for (int c = int(intestazione.size()) - 1; c >= 0; --c)
        if (intestazione[c].toUpper() == nome)
            return c;
    return -1;
}

int ColonnaPerParola(const QStringList &intestazione, const QString &parola)
{
    for (int c = int(intestazione.size()) - 1; c >= 0; --c)
        if (intestazione[c].toUpper().contains(parola))
            return c;
    return -1;
}

bool IntestazioneFissa(const QStringList &intestazione, int colonna, const QString &atteso, bool taglia)
{
    const QString cella = intestazione.value(colonna).toUpper();
    return (taglia ? Fuzioni::Trim(cella) : cella) == atteso;
}

std::optional<quint64> CodiceNumerico(const QString &testo)
{
    const QString t = Fuzioni::Trim(testo);
    if (!Fuzioni::IsNumeric(t))
        return std::nullopt;
    // Plain digits are parsed as an integer, which keeps long codes exact where a double could
    // round them. Leading zeros drop out: "00123" gives 123.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; })) {
        bool ok = false;
        const quint64 n = t.toULongLong(&ok); // fails on an overflow
        if (ok && n > 0)
            return n;
        return std::nullopt;
    }
    // "123,0" is the number 123; "12,5" or "-5" is no code of the table's whole numbers.
    const double v = Fuzioni::ValoreNumerico(t);
    // The limit is 2^53; from there on a double can no longer tell every whole number from the
    // next, and two codes could become one.
    if (v >= 1 && v < 9007199254740992.0 && std::floor(v) == v)
        return quint64(v);
    return std::nullopt;
}

esiti::Esito LavorazioneAperta(const QString &numero, const QString &testo)
{
    if (Fuzioni::IsNumeric(numero) && Fuzioni::Trim(numero) != "0")
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("!", "Lavorazione non selezionata", testo);
}

QString ScegliFile(const SceltaFile &scelta)
{
    // An unset or vanished folder falls back to the home folder, so the dialog always gets a start
    // folder.
    QString cartella = scelta.cartella.isEmpty() ? main_prg::DirIN : scelta.cartella;
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        cartella = QDir::homePath();
    // Both spellings are listed, "*.xls *.XLS", for systems where file patterns are
    // case-sensitive.
    const QString filtro = scelta.modello + " " + scelta.modello.toUpper();
    const ui::Answer a = ui::openFile(scelta.titolo, cartella, filtro);
    return a.accepted ? a.text : QString();
}

esiti::Esito NomeScelto(const QString &nome)
{
    if (Fuzioni::Trim(nome).isEmpty())
        return esiti::Esito::Errore("!", "File non selezionato", "Azione annullata");
    return esiti::Esito::Riuscito();
}

esiti::Esito FileCorretto(const QString &nome, const QString &estensione, bool esatta, const QString &testo)
{
    // Exactly three characters are compared, without the dot, so estensione must have three:
    // "dati.xlsx" ends in "lsx" and does not pass as "xls".
    const QString fine = nome.right(3);
    const bool estensioneGiusta = (esatta ? fine : fine.toLower()) == estensione;
    if (estensioneGiusta && QFileInfo(nome).isFile())
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("!", "Processo interrotto", testo);
}

namespace {

// colonna becomes part of the SQL text, so it must be a fixed column name as in the two callers
// below; only valore is bound as a parameter.
EnteLavorazione enteDa(const QString &colonna, const QString &valore)
{
    EnteLavorazione e;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select codice_ente from letture where " + colonna + " = ? limit 1",
                       {Fuzioni::IsIntero(valore) ? QVariant(valore.toLongLong()) : QVariant(valore)},
                       "nella ricerca dell'ente della lavorazione")) {
        e.ok = false;
        e.tipo = "#";
        e.testo = MySql::UltimoErrore;
        return e;
    }
    if (rs.Eof()) {
        e.ok = false;
        e.tipo = "#";
        e.testo = "la lavorazione " + valore + " non ha letture";
        return e;
    }
    e.codice = rs.TxtNum("codice_ente").toInt();
    // The client code is the index into TabellaEnti, so it is checked against the table's size
    // first. A code outside it leaves nome empty while the result stays ok.
    if (e.codice >= 0 && e.codice < int(Fuzioni::TabellaEnti.size()))
        e.nome = Fuzioni::TabellaEnti[size_t(e.codice)].ente_nome.toUpper();
    return e;
}

} // namespace

EnteLavorazione EnteDaLetture(const QString &lavorazioneId)
{
    return enteDa("lavorazione_id", lavorazioneId);
}

EnteLavorazione EnteDaNumero(const QString &numero)
{
    return enteDa("progressivo", numero);
}

void LogUtente(const QString &testo, const QString &lavorazione)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", testo, lavorazione);
}

QString NomeFile(const QString &percorso)
{
    // With no separator both searches give -1, and mid(0) returns the whole name. With mixed ones
    // the later counts: "C:\in/a.xls" gives "a.xls".
    const qsizetype barra = std::max(percorso.lastIndexOf('/'), percorso.lastIndexOf('\\'));
    return percorso.mid(barra + 1);
}

} // namespace file_ente
