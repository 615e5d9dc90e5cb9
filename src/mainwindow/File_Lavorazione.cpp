/*
 * Builds the list of files imported into a work order and counts their readings by state. Elenca
 * runs two queries, one for the files and one grouped count, and joins them in memory by file id;
 * Totali then sums the resulting rows. The order of Stati ties everything together, because a
 * state's position there is its slot in each file's counters. FiltroFile turns chosen file ids
 * into a condition to append to a query.
 */
#include "mainwindow/File_Lavorazione.h"

#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Tabelle.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QStringList>

namespace filelav {

namespace {

QString nomeEnte(const QString &enteId)
{
    bool ok = false;
    const int n = enteId.toInt(&ok);
    // The client id is used directly as an index into TabellaEnti; zero, negative, non-numeric or
    // too large ids give an empty name.
    if (!ok || n <= 0 || n >= int(Fuzioni::TabellaEnti.size()))
        return {};
    return Fuzioni::TabellaEnti[size_t(n)].ente_nome;
}

int indiceStato(const QString &stato)
{
    for (size_t i = 0; i < Stati.size(); ++i)
        if (stato == QLatin1String(Stati[i]))
            return int(i);
    // A state not in Stati gets -1, and Elenca then leaves those readings out of the counts and of
    // the total.
    return -1;
}

} // namespace

qint64 FileImportato::Totale() const
{
    qint64 t = 0;
    for (qint64 c : conteggi)
        t += c;
    return t;
}

bool Elenca(const QString &numero, const QString &tabella, QList<FileImportato> &out)
{
    out.clear();
    const QString n = Fuzioni::Trim(numero);
    // The number becomes part of the SQL text, so anything but a whole number stops here, with
    // `out` already emptied and nothing logged.
    if (!Fuzioni::IsIntero(n))
        return false;
    MySql::Recordset rs;
    QString sql = "select * from caricofile where caricofile_progressivo=" + n + " order by caricofile_id";
    MySql::UltimaQuery = sql;
    if (!MySql::ApriRecordset(1, rs, sql)) {
        main_prg::ScriviLog("### Errore nel aprire la lista file [ " + MySql::UltimoErrore + " ]");
        return false;
    }
    QHash<QString, int> posizione;
    for (; !rs.Eof(); rs.MoveNext()) {
        FileImportato f;
        f.appaltoId = rs.TxtNum("caricofile_appalto_id");
        f.id = rs.TxtNum("caricofile_id");
        f.nome = rs.Txt("caricofile_nome");
        f.numeroInvio = rs.TxtNum("caricofile_numero_invio");
        f.data = rs.Txt("caricofile_data");
        f.dataIn = rs.Txt("caricofile_data_in");
        f.dataOut = rs.Txt("caricofile_data_out");
        f.enteId = rs.TxtNum("caricofile_ente_id");
        // Client and supply of the contract; the file's own client when the contract is unknown.
        if (const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(f.appaltoId); a && !a->ente_nome.isEmpty()) {
            f.ente = a->ente_nome;
            f.appalto = a->fornitura_descrizione;
        } else {
            f.ente = nomeEnte(f.enteId);
        }
        f.stimate = rs.TxtNum("caricofile_numero_letture_stimate");
        f.righeIntestazione = rs.Txt("caricofile_righe_intestazione");
        // Remembers the row of each file id, so that the grouped counts below find their file
        // without a search through the list.
        posizione.insert(f.id, int(out.size()));
        out << f;
    }
    if (out.isEmpty())
        return true;
    // One grouped count over the work order's readings, read through the (progressivo, indice_file, stato) index.
    sql = "select indice_file, stato, count(*) as n from " + tabella + " where progressivo=" + n
          + " group by indice_file, stato";
    MySql::UltimaQuery = sql;
    MySql::Recordset conti;
    if (!MySql::ApriRecordset(1, conti, sql)) {
        main_prg::ScriviLog("### Errore nel contare le letture dei file [ " + MySql::UltimoErrore + " ]");
        // `out` still holds the files here, all with zero counts, so only the return value tells a
        // failed count from files without readings.
        return false;
    }
    for (; !conti.Eof(); conti.MoveNext()) {
        const int riga = posizione.value(conti.TxtNum("indice_file"), -1);
        const int s = indiceStato(conti.Txt("stato"));
        // Counts whose file is not in the list, or whose state is unknown, are skipped.
        if (riga >= 0 && s >= 0)
            out[riga].conteggi[size_t(s)] += conti.TxtNum("n").toLongLong();
    }
    return true;
}

std::array<qint64, 6> Totali(const QList<FileImportato> &file)
{
    std::array<qint64, 6> t{};
    for (const FileImportato &f : file) {
        // SEL and SPE have no total of their own but are part of the sixth: LET 10, SEL 2 and SPE
        // 3 give 10 in t[4] and 15 in t[5].
        for (size_t i = 0; i < 5; ++i)
            t[i] += f.conteggi[i];
        t[5] += f.Totale();
    }
    return t;
}

QString FiltroFile(const QStringList &ids)
{
    QStringList validi;
    for (const QString &id : ids)
        if (Fuzioni::IsIntero(Fuzioni::Trim(id)))
            validi << Fuzioni::Trim(id);
    // Ids "3", " 7" and "x" give " and indice_file in (3,7) "; with no valid id the result is
    // empty and narrows nothing.
    return validi.isEmpty() ? QString() : " and indice_file in (" + validi.join(",") + ") ";
}

} // namespace filelav
