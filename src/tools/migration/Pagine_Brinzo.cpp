/*
 * Matches the positions of a list file with the readings of an Access table and writes UPDATE
 * statements that set their page to 1, with a report. PagineBrinzo leads: leggi loads all the
 * input, PaginePerPosizioni builds both texts in memory through trattaPosizione, and scrivi stores
 * them. The steps pass one error text along, and a failure ends in a single message. The database
 * is not touched here, only files are written.
 */
#include "tools/migration/Pagine_Brinzo.h"

#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Brinzo.h"

#include <QDir>
#include <QFile>

namespace migrazione {

namespace {

// The whole trimmed text has to be a number: " 0123 " gives 123, while "12a" and an empty text
// give nothing.
std::optional<qint64> intero(const QString &testo)
{
    bool ok = false;
    const qint64 n = testo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The readings of one listed position, as statements; the report line tells what was found.
void trattaPosizione(const TabellaMdb &letture, int riga, const QString &posizione, int numero, PaginePosizioni &p)
{
    QStringList sequenze;
    int nonNumeriche = 0;
    // The whole table is scanned, since several readings may share a position and each gets its
    // own statement. A position listed twice repeats its statements and counts again in the
    // totals.
    for (int r = 0; r < letture.righe.size(); ++r) {
        if (!StessaPosizione(letture.Valore(r, "letposizione"), posizione))
            continue;
        const auto sequenza = intero(letture.Valore(r, "letsequenza").value_or(QString()));
        if (!sequenza) {
            ++nonNumeriche;
            continue;
        }
        // The sequence is written from the parsed number, not from the field's text, so "007"
        // becomes 7 and only digits and a sign can enter the statement.
        p.statement << "UPDATE letture SET pagina=1 WHERE progressivo=" + QString::number(numero) +
                           " AND sequenza=" + QString::number(*sequenza) + ";";
        sequenze << QString::number(*sequenza);
        ++p.letture;
    }
    QStringList esito;
    if (!sequenze.isEmpty())
        esito << "sequenza " + sequenze.join(", ");
    if (nonNumeriche > 0)
        esito << "letture con sequenza non numerica, non considerate: " + QString::number(nonNumeriche);
    // A position found only with non-numeric sequences already has its own text here, so it is not
    // counted as one without readings.
    if (esito.isEmpty()) {
        esito << "nessuna lettura";
        ++p.senzaLettura;
    }
    p.resoconto << "Riga " + QString::number(riga) + ": posizione " + posizione + " - " + esito.join("; ");
}

bool scrivi(const QString &percorso, const QStringList &righe, QString &errore)
{
    QByteArray testo;
    for (const QString &r : righe)
        testo += importazione::AdAnsi(r) + "\r\n";
    QString perche;
    if (platform::paths::writeWholeFile(percorso, testo, "PagineBrinzo", &perche))
        return true;
    errore = "Impossibile scrivere " + percorso + " [" + perche + "]";
    return false;
}

bool leggi(const ParametriPagine &p, TabellaMdb &letture, QStringList &elenco, QString &errore)
{
    // The output folder is checked before any reading, so a wrong path ends the run before the
    // Access file is opened.
    if (!QDir(p.cartellaStatement).exists()) {
        errore = "La cartella " + p.cartellaStatement + " non esiste";
        return false;
    }
    if (!importazione::LeggiRigheAnsi(p.fileElenco, elenco)) {
        errore = "Impossibile leggere il file " + p.fileElenco;
        return false;
    }
    // The reader lives only in this function; `letture` is filled before it is closed.
    const auto db = p.apri(p.fileMdb, errore);
    return db && db->Leggi("LETTURE", letture, errore);
}

} // namespace

ParametriPagine ParametriPagineImpostati()
{
    const auto leggi = [](const char *chiave, const QString &predefinito) {
        return main_prg::LeggiImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, predefinito);
    };
    // `apri` is not set here. The caller has to supply it before PagineBrinzo, because leggi calls
    // it.
    ParametriPagine p;
    // The old installation read d:\DB_000940.mdb and c:\vicenza.csv.
    p.fileMdb = leggi("FileZux3Pagine", QDir::home().filePath("DB_000940.mdb"));
    p.fileElenco = leggi("ElencoPagine", QDir::home().filePath("vicenza.csv"));
    p.numero = leggi("LavorazioneBrinzo", "940").toInt();
    p.cartellaStatement = QDir(main_prg::DirPrg).filePath("BRINZO_VR");
    return p;
}

std::optional<QString> PosizioneElenco(const QString &riga)
{
    // Empty fields are kept by the split, so the count stays right: "a||c|d|123" gives "123". An
    // empty fifth field is a position with empty text, not a missing one.
    const QStringList campi = riga.split('|');
    return campi.size() < 5 ? std::nullopt : std::optional<QString>(campi[4]);
}

bool StessaPosizione(const ValoreMdb &posizione, const QString &elencata)
{
    // A Null position matches nothing, not even an empty listed one.
    if (!posizione)
        return false;
    // As numbers "00123" and "123" are the same position. When only one side is a number the texts
    // are compared.
    const auto a = intero(*posizione), b = intero(elencata);
    if (a && b)
        return *a == *b;
    return posizione->trimmed().compare(elencata.trimmed(), Qt::CaseInsensitive) == 0;
}

PaginePosizioni PaginePerPosizioni(const TabellaMdb &letture, const QStringList &elenco, int numero)
{
    PaginePosizioni p;
    for (int i = 0; i < elenco.size(); ++i) {
        // Blank lines leave no trace in the report but still count in `i`, so the row numbers
        // reported follow the places in `elenco`.
        if (elenco[i].trimmed().isEmpty())
            continue;
        const auto posizione = PosizioneElenco(elenco[i]);
        if (!posizione) {
            p.resoconto << "Riga " + QString::number(i + 1) + ": meno di 5 campi, non considerata";
            ++p.scartate;
            continue;
        }
        trattaPosizione(letture, i + 1, *posizione, numero, p);
    }
    // The totals have to stay the last line, since PagineBrinzo shows that line in its final
    // message.
    p.resoconto << "Letture a pagina 1: " + QString::number(p.letture) +
                       "; posizioni senza lettura: " + QString::number(p.senzaLettura) +
                       "; righe non considerate: " + QString::number(p.scartate);
    return p;
}

QString NomeFilePagine(int numero)
{
    // Padded to six digits, 940 gives 000940; a longer number is kept whole.
    return "LAV_" + QString::number(numero).rightJustified(6, '0') + "_PAGINE_BRINZOVR.sql";
}

QString NomeResocontoPagine(int numero)
{
    return "LAV_" + QString::number(numero).rightJustified(6, '0') + "_PAGINE_BRINZOVR.txt";
}

EsitoPagine PagineBrinzo(const ParametriPagine &p)
{
    EsitoPagine e;
    TabellaMdb letture;
    QStringList elenco;
    QString errore;
    bool ok = leggi(p, letture, elenco, errore);
    if (ok) {
        e.pagine = PaginePerPosizioni(letture, elenco, p.numero);
        e.statement = QDir(p.cartellaStatement).filePath(NomeFilePagine(p.numero));
        e.resoconto = QDir(p.cartellaStatement).filePath(NomeResocontoPagine(p.numero));
        ok = scrivi(e.statement, e.pagine.statement, errore);
        // The statements go with their report: without it they are not left to be run.
        if (ok && !scrivi(e.resoconto, e.pagine.resoconto, errore)) {
            QFile::remove(e.statement);
            ok = false;
        }
    }
    // Whichever step failed has left its reason in `errore`. `eseguito` stays false, even though
    // the file names in `e` may already be filled.
    if (!ok) {
        main_prg::MostraMessaggio("#", "Errore", errore);
        return e;
    }
    main_prg::MostraMessaggio("", "",
                              "Finito!\n" + e.pagine.resoconto.last() + "\nDa eseguire dopo " +
                                  NomeFileBrinzo(p.numero) + ":\n" + e.statement);
    e.eseguito = true;
    return e;
}

} // namespace migrazione
