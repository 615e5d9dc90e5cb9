/*
 * Creates, marks and removes the database row of a work order, and turns its number, name and id
 * into a list item and back. CreaLavorazione hands out the id and the number: the id serves
 * SegnaLavorazioneImportata, and both serve EliminaLavorazioneVuota. VoceLavorazione and
 * LeggiVoceLavorazione mirror each other, so separator and id width must change in both. Once a
 * row is marked as imported, the removal no longer deletes it.
 */
#include "import/run/Lavorazione_Record.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace importazione {

QString DataLavorazione(const QString &caption)
{
    // The window's "..." is no date chosen: "0", without a log line for each dot.
    if (!Fuzioni::IsData(caption))
        return QStringLiteral("0");
    return Fuzioni::NUM_DB(Fuzioni::TogliBarreData(caption));
}

bool CreaLavorazione(const NuovaLavorazione &nuova, QString &lavorazioneId, qint32 &numero)
{
    const QString sede = Fuzioni::NUM_DB(main_prg::Sede_id);
    const QString ente = Fuzioni::NUM_DB(nuova.ente);
    // max() without "group by" gives one row even for a branch with no work orders, so coalesce
    // makes its first number 1; a highest number of 41 gives 42. The client id goes in twice, as
    // text for `ente` and as a bound value for `enti`.
    const QString sql =
        "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, lavorazione_data, "
        "lavorazione_fatturata, lavorazione_archiviata, lavorazione_data_in, lavorazione_data_out, ente, enti) "
        "select " +
        sede + ", coalesce(max(lavorazione_progressivo), 0) + 1, ?, CURRENT_TIMESTAMP(), 0, 0, ?, ?, " + ente +
        ", ? from lavorazione where lavorazione_sede_id=" + sede;
    const QVariantList valori{nuova.nome, DataLavorazione(nuova.dataIn), DataLavorazione(nuova.dataOut), ente};
    // A workstation that took the same number at the same moment makes the insert fail on the key.
    for (int tentativo = 0; tentativo < 5; ++tentativo) {
        if (!MySql::Esegui(0, sql, valori, "nel creare la lavorazione")) {
            // Only a clash or a deadlock is worth another attempt, since the next insert computes
            // the number afresh; other errors leave the loop at once.
            const QString errore = MySql::UltimoErrore.toLower();
            if (errore.contains("duplicate") || errore.contains("deadlock"))
                continue;
            break;
        }
        lavorazioneId = MySql::UltimoIdInserito;
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(0, rs, "select lavorazione_progressivo from lavorazione where lavorazione_id=?",
                                  {lavorazioneId.toLongLong()}) ||
            rs.Eof())
            break;
        // The number was computed inside the insert, so it has to be read back through the new id.
        numero = rs.Txt("lavorazione_progressivo").toInt();
        return numero > 0;
    }
    main_prg::ScriviLog("### Errore nella creazione del record lavorazione [ " + MySql::UltimoErrore + " ]");
    lavorazioneId = "0";
    numero = 0;
    return false;
}

bool LeggiVoceLavorazione(const QString &voce, qint32 &numero, QString &lavorazioneId)
{
    const QString separatore = " - ";
    if (!voce.contains(separatore) || voce.size() < 6)
        return false;
    bool ok = false;
    // The number ends at the first separator and the id is the last six characters, so a name that
    // itself holds " - " does no harm: "12 - Nord - Est - 000345" gives 12 and 000345.
    numero = Fuzioni::Trim(Fuzioni::PrimaDi(voce, separatore)).toInt(&ok);
    lavorazioneId = voce.right(6);
    bool idOk = false;
    lavorazioneId.toLongLong(&idOk);
    return ok && idOk && numero > 0;
}

QString VoceLavorazione(const QString &numero, const QString &nome, const QString &lavorazioneId)
{
    return Fuzioni::TXTNUM(numero) + " - " + nome + " - " +
           Fuzioni::RiempiCampo(Fuzioni::TXTNUM(lavorazioneId), "N", 6);
}

bool SegnaLavorazioneImportata(const QString &lavorazioneId)
{
    return MySql::EseguiQuery(0, "update lavorazione set lavorazione_importata=1 where lavorazione_id=?",
                              {lavorazioneId.toLongLong()});
}

bool EliminaLavorazioneVuota(const QString &lavorazioneId, qint32 numero)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select count(*) as n from letture where progressivo=?", {numero}) || rs.Eof())
        return false;
    // Readings are counted by work order number, while the deletion below goes by id. Finding
    // readings is a success with nothing to delete, hence true.
    if (rs.TxtNum("n") != "0")
        return true;
    main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE Eliminata la lavorazione vuota " + QString::number(numero));
    // "is not true" matches both 0 and NULL, so a row that was never marked can still be deleted.
    return MySql::EseguiQuery(0, "delete from lavorazione where lavorazione_id=? and lavorazione_importata is not true",
                              {lavorazioneId.toLongLong()});
}

} // namespace importazione
