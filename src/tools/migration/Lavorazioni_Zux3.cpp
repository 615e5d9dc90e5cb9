/*
 * Turns the old work-order table into a sorted list and finds or creates the database rows that a
 * migrated work order needs. ElencoLavorazioniZux3 builds the list with its captions as row 0, and
 * RigaLavorazioneZux3 gives an index into that same list. The two functions that return ids insert
 * through NuovaRiga, work orders on target 0 and imported-file rows on target 1. NuovaRiga takes
 * the id and the error text from MySql's shared last-result fields, so these have to be read
 * before another statement runs.
 */
#include "tools/migration/Lavorazioni_Zux3.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/migration/Travaso_Righe.h"

#include <algorithm>

namespace migrazione {

QString GetRigaLavDULM(const QStringList &primaColonna, const QString &progressivo)
{
    // The match is exact and takes the first hit: in {"progressivo", "12", "15"} the text "15"
    // gives "2", while "015" gives "-1".
    const int riga = primaColonna.indexOf(progressivo);
    return riga < 0 ? QStringLiteral("-1") : QString::number(riga);
}

int RigaLavorazioneZux3(const QVector<LavorazioneZux3> &lavorazioni, const QString &progressivo)
{
    QStringList primaColonna;
    // The captions row is copied too, so the index found is valid in `lavorazioni` without an
    // offset.
    for (const LavorazioneZux3 &l : lavorazioni)
        primaColonna << l.lav;
    return GetRigaLavDULM(primaColonna, progressivo).toInt();
}

QVector<LavorazioneZux3> ElencoLavorazioniZux3(const TabellaMdb &t)
{
    QVector<LavorazioneZux3> righe;
    // A Null field and a missing column both become empty text, so a table without `enti` still
    // gives its rows.
    const auto txt = [&](int r, const char *c) { return t.Valore(r, c).value_or(QString()); };
    for (int r = 0; r < t.righe.size(); ++r)
        righe.append(
            {txt(r, "progressivo"), txt(r, "nomeproprio"), txt(r, "datain"), txt(r, "dataout"), txt(r, "enti")});
    // Compared as numbers, 9 comes before 10, which text order would reverse. The stable sort
    // keeps rows with equal numbers in stored order.
    std::stable_sort(righe.begin(), righe.end(), [](const LavorazioneZux3 &a, const LavorazioneZux3 &b) {
        return NumeroMdb(a.lav).toDouble() < NumeroMdb(b.lav).toDouble();
    });
    // Added after the sort, or the captions would be ordered among the data. An empty table
    // therefore still gives one row.
    righe.prepend({"progressivo", "nomeproprio", "datain", "dataout", "enti"});
    return righe;
}

namespace {

// Inserts one row and gives its id; nothing, with `errore`, when the insert failed or gave none. The
// row and its id are one transaction: a row whose id could not be read does not stay behind, where a
// second migration would add another beside it.
std::optional<QString> NuovaRiga(int target, const QString &sql, const QVariantList &valori, const QString &cosa,
                                 const QString &contesto, QString &errore)
{
    // Set inside the transaction and read after it, to tell a failed insert from one that gave no
    // id.
    bool inserito = false;
    QString id;
    const bool fatto = MySql::InTransazione(target, [&] {
        inserito = MySql::Esegui(target, sql, valori, contesto);
        id = MySql::UltimoIdInserito.trimmed();
        return inserito && !id.isEmpty() && id != "0";
    });
    if (fatto)
        return id;
    // An insert that gave a good id can still end here when the transaction itself fails; the
    // message then carries UltimoErrore.
    const bool senzaId = inserito && (id.isEmpty() || id == "0");
    errore = "Errore imprevisto durante la creazione del record " + cosa + " [ " +
             (senzaId ? QStringLiteral("nessun id restituito") : MySql::UltimoErrore) + " ]";
    return std::nullopt;
}

} // namespace

std::optional<QString> IdLavorazioneZux3(int numero, const LavorazioneZux3 &l, std::optional<int> ente,
                                         const QString &contesto, QString &errore, bool *nuova)
{
    if (nuova)
        *nuova = false;
    const QString sede = Fuzioni::NUM_DB(main_prg::Sede_id);
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id from lavorazione where lavorazione_progressivo = ? and "
                       "lavorazione_sede_id = ?",
                       {numero, sede}, contesto)) {
        errore = "lettura della lavorazione non riuscita [ " + MySql::UltimoErrore + " ]";
        return std::nullopt;
    }
    // A work order already there is returned as it stands: the name, dates and client of `l` are
    // not written to it.
    if (!rs.Eof())
        return rs.TxtNum("lavorazione_id");
    if (nuova)
        *nuova = true;
    QVariantList valori = {sede, QString::number(numero), l.nome, Fuzioni::NUM_DB(Fuzioni::TogliBarreData(l.datain)),
                           Fuzioni::NUM_DB(Fuzioni::TogliBarreData(l.dataout))};
    QString colonnaEnte, valoreEnte;
    // Column, placeholder and value are added together, each at the end, so that they stay
    // aligned: five bound values without a client, six with one.
    if (ente) {
        colonnaEnte = ", ente";
        valoreEnte = ", ?";
        valori << *ente;
    }
    return NuovaRiga(0,
                     "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, "
                     "lavorazione_data, lavorazione_fatturata, lavorazione_archiviata, lavorazione_data_in, "
                     "lavorazione_data_out" +
                         colonnaEnte + ") values (?, ?, ?, CURRENT_TIMESTAMP(), 0, 0, ?, ?" + valoreEnte + ")",
                     valori, "lavorazione", contesto, errore);
}

std::optional<QString> IdCaricofileZux3(int numero, const TabellaMdb &c, const LavorazioneZux3 &l,
                                        ClienteCaricofile cliente, const QString &contesto, QString &errore)
{
    QVariantList valori;
    // With no row to copy, work order 12 gets the name "tmp_file_lav_12", zero dates and, below,
    // an estimate of 0 readings.
    if (c.righe.isEmpty())
        valori = {numero, "tmp_file_lav_" + QString::number(numero), "00/00/0000", "00/00/0000", "00/00/0000"};
    else
        valori = {numero, c.Valore(0, "nomeFile").value_or(QString()),
                  c.Valore(0, "dataacquisizione").value_or(QString()), Fuzioni::TogliBarreData(l.datain),
                  Fuzioni::TogliBarreData(l.dataout)};
    // These three values complete the five above, in the order of the eight columns of the insert.
    valori << cliente.ente << cliente.appalto
           << (c.righe.isEmpty() ? QStringLiteral("0")
                                 : Fuzioni::NUM_DB(c.Valore(0, "NumeroLetture").value_or(QString())));
    return NuovaRiga(1,
                     "insert into caricofile (caricofile_progressivo, caricofile_nome, caricofile_data, "
                     "caricofile_data_in, caricofile_data_out, caricofile_ente_id, caricofile_appalto_id, "
                     "caricofile_numero_letture_stimate) values (?, ?, ?, ?, ?, ?, ?, ?)",
                     valori, "caricofile", contesto, errore);
}

} // namespace migrazione
