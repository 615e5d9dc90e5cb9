/*
 * Finds the file ids that readings carry without a matching caricofile row and inserts those rows
 * again. A first pass over the grouped readings collects the missing pairs of work order and file;
 * a second takes each pair, reads its work order and municipality, builds the name and inserts the
 * row under the old id. The inserts are not joined in a transaction here, so one pair that fails
 * is counted and the next ones still run. Only a failure of the first search sets ok to false.
 */
#include "import/replycards/Cartoline_Riparazione.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace cartoline {

namespace {

// A work order and a file id found in its readings, for which the first search saw no caricofile
// row.
struct Coppia {
    qint64 progressivo = 0, file = 0;
};

// The work order's fields as the insert needs them. With trovata false the query ran but found no
// row; LeggiLavorazione returns nullopt when the query itself failed.
struct Lavorazione {
    bool trovata = false;
    QString nome, data, dataIn, dataOut;
};

// yyyymmdd as dd/mm/yyyy.
QString ConBarre(const QString &d)
{
    return d.mid(6, 2) + '/' + d.mid(4, 2) + '/' + d.left(4);
}

std::optional<Lavorazione> LeggiLavorazione(qint64 progressivo)
{
    MySql::Recordset rs;
    // Work orders are read through connection 0, while readings and caricofile rows go through
    // connection 1.
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_nome, date_format(lavorazione_data, '%d/%m/%Y') as giorno, "
                       "lavorazione_data_in, lavorazione_data_out from lavorazione where lavorazione_progressivo=?",
                       {progressivo}, "riparazione carico file"))
        return std::nullopt;
    Lavorazione l;
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        l.trovata = true;
        l.nome = Fuzioni::TXT(rs["lavorazione_nome"]);
        l.data = Fuzioni::TXT(rs["giorno"]).left(10);
        // The start and end dates are rearranged as text, "20240315" into "15/03/2024", while
        // lavorazione_data is formatted by the database.
        l.dataIn = ConBarre(Fuzioni::TXT(rs["lavorazione_data_in"]));
        l.dataOut = ConBarre(Fuzioni::TXT(rs["lavorazione_data_out"]));
    }
    return l;
}

} // namespace

QString NomeFileRipristinato(const QString &codiceComune, const QString &nomeLavorazione)
{
    // The spaces go after the cut, so the suffix can be shorter than seven: a name ending in "SETT
    // 12" with municipality 012 gives "CAR_012000_SETT12.INP".
    QString suffisso = nomeLavorazione.right(7);
    suffisso.remove(' ');
    return "CAR_" + codiceComune + "000_" + suffisso + ".INP";
}

EsitoRiparazione RiparaCaricoFile(const EnteAppalto &enti, const std::function<void(int, int)> &avanzamento)
{
    EsitoRiparazione e;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select l.progressivo, l.indice_file, c.caricofile_id from letture l left join caricofile c "
                       "on l.indice_file = c.caricofile_id where l.indice_file > 0 "
                       "group by l.progressivo, l.indice_file",
                       {}, "riparazione carico file")) {
        e.ok = false;
        return e;
    }
    QList<Coppia> mancanti;
    int riga = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (avanzamento)
            avanzamento(++riga, rs.RecordCount());
        // The left join gives a null caricofile_id where no file row matches, and text that is not
        // a number converts to 0, so the pair counts as missing.
        if (Fuzioni::TXT(rs["caricofile_id"]).toLongLong() <= 0)
            mancanti << Coppia{Fuzioni::TXT(rs["progressivo"]).toLongLong(),
                               Fuzioni::TXT(rs["indice_file"]).toLongLong()};
    }
    qint64 ultimo = -1;
    std::optional<Lavorazione> lav;
    for (const Coppia &c : mancanti) {
        MySql::Recordset esiste;
        // The same file id can stand in the pairs of several work orders. Once the first of them
        // has restored the row, this check passes over the others; without it they would try to
        // insert the same id again. Pairs passed over here are not counted.
        if (!MySql::Esegui(1, esiste, "select caricofile_id from caricofile where caricofile_id=?", {c.file},
                           "riparazione carico file")) {
            ++e.falliti;
            continue;
        }
        if (esiste.RecordCount() > 0)
            continue;
        // Neighbouring pairs of one work order share a single read. A failed read is kept too, so
        // the pairs that follow with the same work order count as failed without a new attempt.
        if (c.progressivo != ultimo) {
            lav = LeggiLavorazione(c.progressivo);
            ultimo = c.progressivo;
        }
        if (!lav || !lav->trovata) {
            ++e.falliti;
            continue;
        }
        MySql::Recordset comuni;
        // The municipality comes from the pair's own readings, and the first code returned is used
        // if there are several. A failed query is counted as skipped, just like an empty result.
        if (!MySql::Esegui(1, comuni,
                           "select substring(extra, 62, 3) as codcom from letture where progressivo=? and "
                           "indice_file=? group by codcom",
                           {c.progressivo, c.file}, "riparazione carico file") ||
            comuni.RecordCount() == 0) {
            ++e.saltati;
            continue;
        }
        comuni.MoveFirst();
        const QString nome = NomeFileRipristinato(Fuzioni::TXT(comuni["codcom"]), lav->nome);
        // The row takes the id the readings already hold in indice_file, which is what links them
        // again; a newly generated id would leave them pointing to nothing.
        if (MySql::Esegui(1,
                          "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                          "caricofile_data, caricofile_data_in, caricofile_data_out, caricofile_ente_id, "
                          "caricofile_appalto_id, caricofile_numero_letture_stimate) values (?,?,?,?,?,?,?,?,0)",
                          {c.file, c.progressivo, nome, lav->data, lav->dataIn, lav->dataOut, enti.ente.toLongLong(),
                           enti.appalto.toLongLong()},
                          "riparazione carico file"))
            ++e.ripristinati;
        else
            ++e.falliti;
    }
    return e;
}

} // namespace cartoline
