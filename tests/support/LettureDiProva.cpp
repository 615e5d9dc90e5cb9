/*
 * Builds a work order whose every value is computed from the reading's index, so a test can call
 * Lettura again and know what the database holds. CreaLavorazione inserts the files and loads,
 * then the readings in batches inside one transaction on the branch database. It writes the
 * work-order row in the main database last, because that row carries the counts by state gathered
 * while the readings were generated.
 */
#include "support/LettureDiProva.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zt {

namespace {

struct Comune {
    const char *nome, *cap, *provincia;
};
// Lettura indexes these arrays with literal moduli (6 here, then 3, 20 and 10), so adding or
// removing an entry means changing its modulus too.
const Comune Comuni[] = {{"BERGAMO", "24100", "BG"}, {"BRESCIA", "25100", "BS"}, {"SERIATE", "24068", "BG"},
                         {"DALMINE", "24044", "BG"}, {"CHIARI", "25032", "BS"},  {"TREVIGLIO", "24047", "BG"}};
const char *Localita[] = {"CENTRO", "SANT'ANNA", "BORGO"};
const char *Vie[] = {"VIA ROMA",        "VIA DELL'ORTO", "VIA GARIBALDI", "VIA MAZZINI",   "PIAZZA DUOMO",
                     "VIA VERDI",       "VIA MANZONI",   "VIA CAVOUR",    "VIALE EUROPA",  "VIA DANTE",
                     "VIA MARCONI",     "VIA PASCOLI",   "VIA CARDUCCI",  "VIA DEI MILLE", "CORSO ITALIA",
                     "VIA SAN GIORGIO", "VIA LEOPARDI",  "VIA FOSCOLO",   "VIA PETRARCA",  "VIA VOLTA"};
const char *Stati[] = {"NUL", "NUL", "NUL", "NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};
// The position here is the index into ConteggiProva's arrays. Each state used in Stati must
// appear, or indexOf would give -1.
const QStringList NomiStati = {"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};

// Quotes a text as an SQL literal, doubling its apostrophes: SANT'ANNA becomes 'SANT''ANNA'. A
// null string becomes '', not NULL.
QString q(const QString &t)
{
    return "'" + QString(t).replace("'", "''") + "'";
}

[[nodiscard]] bool esegui(QSqlDatabase db, const QString &sql, QString *errore)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    // The statement is cut to 300 characters because a batch insert holds up to 2,000 rows.
    if (errore)
        *errore = query.lastError().text() + " :: " + sql.left(300);
    return false;
}

} // namespace

LetturaProva Lettura(const LavorazioneDiProva &l, int i)
{
    LetturaProva r;
    // The address changes at a different pace for each part: town every 500 readings, locality
    // every 100, street every 10, house number at each one. Reading 1234 is in SERIATE (1234/500 =
    // 2), CENTRO (12 % 3 = 0), VIA MAZZINI (123 % 20 = 3), number 5.
    const Comune &c = Comuni[(i / 500) % 6];
    r.comune = c.nome;
    r.cap = c.cap;
    r.provincia = c.provincia;
    r.localita = Localita[(i / 100) % 3];
    r.indirizzo = Vie[(i / 10) % 20];
    r.civico = QString::number(i % 10 + 1);
    r.stato = Stati[i % 10];
    // NUL readings keep load and terminal 0. The others get a pair that matches a row of
    // caricoterminali: with order 1 and 3 loads, reading 4 gets load 102 and terminal 12, the row
    // written for k = 2.
    if (r.stato != "NUL") {
        r.carico = l.progressivo * 100 + 1 + i % std::max(1, l.carichi);
        r.terminale = 11 + i % std::max(1, l.carichi);
    }
    // Splits the readings into consecutive, nearly equal blocks, one per file: 100 readings over 2
    // files give 0-49 to file 101 and 50-99 to file 102. The product is 64-bit so that large
    // orders don't overflow, and max keeps the divisor above zero.
    r.file = l.progressivo * 100 + 1 + int(qint64(i) * std::max(1, l.file) / std::max(1, l.letture));
    // N wins where both conditions hold, as at reading 38 (38 % 7 = 3, 38 % 11 = 5).
    r.acc = i % 7 == 3 ? "N" : i % 11 == 5 ? "P" : "A";
    r.condominio = i % 3 == 0 ? "CONDOMINIO " + QString::number((i / 30) % 25 + 1) : QString();
    r.utente = "CLIENTE " + QString::number(i + 1);
    r.matricola = QString("MT%1").arg(i + 1, 8, 10, QChar('0'));
    // Orders stay apart in pdr as long as each has no more than 1,000,000 readings.
    r.pdr = 1400000000000LL + qint64(l.progressivo) * 1000000 + i;
    r.codiceUtente = 700000 + i;
    r.zona = (i / 1000) % 20 + 1;
    r.libro = (i / 100) % 10 + 1;
    // These states fall on indexes ending in 7, 8 and 9, so i % 5 is 2, 3 or 4 and the dates run
    // from 04/11/2026 to 06/11/2026.
    if (r.stato == "LET" || r.stato == "SEL" || r.stato == "SPE")
        r.dataLettura = QDate(2026, 11, 2).addDays(i % 5).toString("dd/MM/yyyy");
    return r;
}

bool CreaLavorazione(QSqlDatabase principale, QSqlDatabase sede, const LavorazioneDiProva &l, ConteggiProva *conteggi,
                     QString *errore)
{
    ConteggiProva conti;
    const QString p = QString::number(l.progressivo);
    for (int f = 1; f <= l.file; ++f)
        if (!esegui(sede,
                    QString("insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                            "caricofile_data, caricofile_data_in, caricofile_data_out, caricofile_ente_id, "
                            "caricofile_appalto_id, caricofile_numero_letture_stimate) values "
                            "(%1, %2, 'FILE_%3.TXT', '01/11/2026', '01/11/2026', '30/11/2026', %4, %5, %6)")
                        .arg(l.progressivo * 100 + f)
                        .arg(p)
                        .arg(f)
                        .arg(l.ente)
                        .arg(l.appalto)
                        .arg(l.letture / std::max(1, l.file)),
                    errore))
            return false;
    for (int k = 1; k <= l.carichi; ++k)
        if (!esegui(sede,
                    QString("insert into caricoterminali (caricoterminali_id, caricoterminali_descrizione, "
                            "caricoterminali_data_in, caricoterminali_data_out, caricoterminali_lavorazione_id, "
                            "caricoterminali_terminale) values (%1, 'GIRO %2', '02/11/2026', '20/11/2026', %3, %4)")
                        .arg(l.progressivo * 100 + k)
                        .arg(k)
                        .arg(p)
                        .arg(10 + k),
                    errore))
            return false;

    QSqlQuery inizio(sede);
    inizio.exec("start transaction");
    QStringList righe;
    // Sends the rows gathered so far as one insert and empties the list. With nothing gathered it
    // succeeds without a statement, which covers an order of no readings and a total that is a
    // multiple of 2,000.
    auto scarica = [&]() {
        if (righe.isEmpty())
            return true;
        const QString sql =
            "insert into " + l.tabella +
            " (appalto_id, progressivo, sequenza, stato, carico, terminale, pdr, zona, libro, pagina, "
            "codice_utente, utente, ordine_vie, indirizzo, civico, localita, comune, comune_nuovo, cap, "
            "provincia, matricola, acc, indice_file, codice_ente, data_lettura, lettura) values " +
            righe.join(",");
        righe.clear();
        return esegui(sede, sql, errore);
    };
    for (int i = 0; i < l.letture; ++i) {
        const LetturaProva r = Lettura(l, i);
        const int s = int(NomiStati.indexOf(r.stato));
        ++conti.stati[size_t(s)];
        const int f = r.file - l.progressivo * 100;
        // Counts by file cover the first 8 files only; readings of later files still enter the
        // totals by state.
        if (f >= 1 && f <= 8)
            ++conti.perFile_[size_t(f - 1)][size_t(s)];
        // Some dated readings have no figure: reading 39 is SPE, but 39 % 13 = 0 leaves `lettura`
        // empty.
        const QString lettura = r.dataLettura.isEmpty() || i % 13 == 0 ? QString() : QString::number(1000 + i % 900);
        // The condominium goes into comune_nuovo, and ordine_vie is the street's position in Vie
        // plus one.
        righe << QString("(%1,%2,%3,'%4',%5,%6,%7,%8,%9,%10,%11,%12,%13,%14,%15,%16,%17,%18,%19,%20,%21,'%22',%23,%24,%"
                         "25,%26)")
                     .arg(l.appalto)
                     .arg(p)
                     .arg(i + 1)
                     .arg(r.stato)
                     .arg(r.carico)
                     .arg(r.terminale)
                     .arg(r.pdr)
                     .arg(r.zona)
                     .arg(r.libro)
                     .arg(i % 100)
                     .arg(r.codiceUtente)
                     .arg(q(r.utente))
                     .arg((i / 10) % 20 + 1)
                     .arg(q(r.indirizzo))
                     .arg(q(r.civico))
                     .arg(q(r.localita))
                     .arg(q(r.comune))
                     .arg(q(r.condominio))
                     .arg(q(r.cap))
                     .arg(q(r.provincia))
                     .arg(q(r.matricola))
                     .arg(r.acc)
                     .arg(r.file)
                     .arg(l.ente)
                     .arg(q(r.dataLettura))
                     .arg(q(lettura));
        if (righe.size() >= 2000 && !scarica())
            return false;
    }
    if (!scarica() || !esegui(sede, "commit", errore))
        return false;
    // k[5], the SEL count, has no column in this insert; it reaches the caller only through
    // `conteggi`, which is filled on success alone.
    const auto &k = conti.stati;
    if (!esegui(
            principale,
            QString("insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                    "lavorazione_nome, lavorazione_data_in, lavorazione_data_out, ente, lavorazione_importata, NULLE, "
                    "RIS, ASS, CAR, LET, SPE) values (%1, %2, %1, %3, '20261101', '20261130', %4, 1, %5, %6, %7, %8, "
                    "%9, %10)")
                .arg(p)
                .arg(l.sede)
                .arg(q(l.nome))
                .arg(l.ente)
                .arg(k[0])
                .arg(k[1])
                .arg(k[2])
                .arg(k[3])
                .arg(k[4])
                .arg(k[6]),
            errore))
        return false;
    if (conteggi)
        *conteggi = conti;
    return true;
}

} // namespace zt
