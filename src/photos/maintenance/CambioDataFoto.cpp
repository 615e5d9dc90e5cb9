/*
 * Counts the readings chosen by state and check mark, writes their new dates, then asks the web
 * back end batch by batch to stamp their photos. The same SceltaCambio feeds the count, the update
 * and the page addresses, so a change to its meaning has to reach all three. Database calls report
 * failure through their result, while a failed batch only adds nothing to the sum, which
 * MessaggioFinale compares with the total. SovraimpressioneGenerale is a separate path that sends
 * one request per reading.
 */
#include "photos/maintenance/CambioDataFoto.h"

#include "platform/Http.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace foto {

namespace {

// The count and update narrow by the same state conditions as the page; values stay bound. A
// reading an export run has taken is SEL here, as every reader shows it.
QString condizioneStato(const QString &progressivo, StatoCambio stato)
{
    // The work order becomes a number before it shapes SQL text; a text that is no number gives 0.
    const QString visto = letture_spedizione::ColonnaStato(progressivo.toLongLong());
    switch (stato) {
    case StatoCambio::Spe:
        // The stored state and the state shown can differ: a reading stored as LET but taken by an
        // export run shows SEL, so it belongs to Spe and drops out of Let. That is why LET is
        // admitted in the first list.
        return " and stato in ('LET','SEL','SPE') and " + visto + " in ('SEL','SPE')";
    case StatoCambio::LetSpe:
        return " and stato in ('LET','SEL','SPE')";
    default:
        return " and stato='LET' and " + visto + "='LET'";
    }
}

// Shared by the caption and the command, which differ only in flagVuotoConta: whether the empty
// first entry narrows to readings with an empty mark.
qint64 conta(const QString &progressivo, const SceltaCambio &s, bool flagVuotoConta)
{
    QString sql = "select count(*) as tot from letture where progressivo=?" + condizioneStato(progressivo, s.stato);
    QVariantList valori{progressivo};
    // Index -1 adds no condition in either case, and an index above 0 adds one in both. Only index
    // 0 depends on the parameter.
    if (s.indiceFlag > 0 || (flagVuotoConta && s.indiceFlag == 0)) {
        sql += " and flag_controllata=?";
        valori << s.flag;
    }
    MySql::Recordset rs;
    // -1 keeps a failed query apart from a true count of 0.
    if (!MySql::Esegui(1, rs, sql, valori, "Conteggio cambio date foto"))
        return -1;
    return rs.TxtNum("tot").toLongLong();
}

QString dataSql(const QString &testo)
{
    // The date is bound as text in day-first form, whatever accepted form was typed. ScriviDate
    // calls this only for texts that have passed IsData.
    return Fuzioni::ValoreData(testo.trimmed()).toString("dd/MM/yyyy");
}

} // namespace

// The empty entry must stay at position 0, because the rest of the code tells "no narrowing" from
// a real mark by testing indiceFlag > 0.
QStringList VociFlag()
{
    return {"", "X", "S", "O", "C", "1", "2", "3", "4", "5", "6"};
}

QString FrammentoStato(StatoCambio stato)
{
    switch (stato) {
    case StatoCambio::Spe:
        return " and stato in ('SEL','SPE') ";
    case StatoCambio::LetSpe:
        return " and stato in ('LET','SEL','SPE') ";
    default:
        return " and stato='LET' ";
    }
}

QString FlagComando(const SceltaCambio &s)
{
    // Index 0 and index -1 both send an empty mark, in step with ContaPerComando, which does not
    // narrow for them either.
    return s.indiceFlag > 0 ? s.flag : QString();
}

// With the empty entry chosen, the two counts can differ: if 40 of 100 readings have no mark, the
// caption counts 40 and the command 100.
qint64 ContaPerDidascalia(const QString &progressivo, const SceltaCambio &s)
{
    return conta(progressivo, s, true);
}

qint64 ContaPerComando(const QString &progressivo, const SceltaCambio &s)
{
    return conta(progressivo, s, false);
}

QString Didascalia(bool nuovaDataValida, qint64 conteggio)
{
    return QString(nuovaDataValida ? "Aggiorna date e " : "") + "Sovraimprimi " + QString::number(conteggio) +
           " elementi !!!";
}

// Returns at the first check that fails, so the order decides which message the user sees. Client,
// installation and branch are compared in upper case, and the branch matters only for the BASE
// installation.
esiti::Esito ControllaCambio(const QString &ente, const QString &azienda, const QString &sede,
                             const QString &progressivo)
{
    static const QStringList clienti = {"7OKUR_CSV",
                                        "LOMBAVESTRA",
                                        "MULSTRANE",
                                        "BRUK",
                                        "ACQUE_GAMBRUZI_2020",
                                        "BRUMEZ_EX_DORBANEX",
                                        "BRUMEZ_APS_GAS",
                                        "JUZ",
                                        "VOLPU",
                                        "QEJ",
                                        "FRASPEL",
                                        "FELSORBI",
                                        "TIBO_ACQUA",
                                        "SULVANO_BARI",
                                        "KUVO",
                                        "TRESK_SERVIZI"};
    static const QStringList sedi = {"MESTRE", "DUVODO", "VICENZA", "VERONA"};
    static const QStringList clientiSedi = {"7OKUR_CSV", "ACQUE_GAMBRUZI_2020", "LOMBAVESTRA", "MULSTRANE", "FRASPEL",
                                            "FELSORBI"};
    const auto rifiuto = [](const QString &testo) { return esiti::Esito::Errore("", "", testo); };
    const QString e = ente.toUpper(), s = sede.toUpper();
    if (!clienti.contains(e))
        return rifiuto("Attenzione. Al momento questa funzionalità non è stata sviluppata per questo cliente");
    const bool base = azienda.toUpper() == "BASE";
    if (base && !sedi.contains(s))
        return rifiuto("Attenzione. Al momento questa funzionalità non è stata sviluppata per la sede: " + s);
    // MESTRE takes every client of the first list, the other branches only those in clientiSedi.
    // At BASE, BRUK passes for MESTRE but is refused for VERONA; elsewhere the branch is not
    // looked at.
    if (base && s != "MESTRE" && !clientiSedi.contains(e))
        return rifiuto("Attenzione. Appalto non configurato");
    if (progressivo.isEmpty())
        return rifiuto("Impossibile determinare la lavorazione corrente. Contattare l'assistenza");
    return esiti::Esito::Riuscito();
}

AggiornaDate SceltaAggiornamento(const QString &nuovaData, const QString &nuovaDataReale)
{
    // The new date leads: without a valid one nothing is written, even when the real date is
    // valid.
    if (!Fuzioni::IsData(nuovaData))
        return AggiornaDate::Nessuna;
    return Fuzioni::IsData(nuovaDataReale) ? AggiornaDate::Entrambe : AggiornaDate::SoloData;
}

bool ScriviDate(const QString &progressivo, const SceltaCambio &s, const QString &nuovaData,
                const QString &nuovaDataReale)
{
    const AggiornaDate scelta = SceltaAggiornamento(nuovaData, nuovaDataReale);
    // Success without touching the database, so the photos can be stamped again with their dates
    // unchanged.
    if (scelta == AggiornaDate::Nessuna)
        return true;
    QString sql = "update letture set data_lettura = ?";
    // The values must be added in the order of the placeholders: date, real date if any, work
    // order, mark if any. condizioneStato adds no placeholder of its own.
    QVariantList valori{dataSql(nuovaData)};
    if (scelta == AggiornaDate::Entrambe) {
        sql += ", data_reale_lettura = ?";
        valori << dataSql(nuovaDataReale);
    }
    sql += " where progressivo = ?" + condizioneStato(progressivo, s.stato);
    valori << progressivo;
    // Same test as in ContaPerComando, so the empty entry updates readings of every mark.
    if (s.indiceFlag > 0) {
        sql += " and flag_controllata=?";
        valori << s.flag;
    }
    return MySql::Esegui(1, sql, valori, "Cambio date foto");
}

qint64 NumeroLotti(qint64 totale)
{
    // 1200 readings give 3 batches, starting at 0, 500 and 1000. An exact multiple gets one more
    // that starts past the last reading: 1000 also gives 3. A total of 0 still gives one.
    return totale / RecordPerLotto + 1;
}

QString BaseCambioDate(const QString &azienda)
{
    // The name is compared exactly, capitals included; any other installation uses ftp_dir as it
    // stands, with no folder added.
    if (azienda == "BASE")
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_6", "")
                   .trimmed() +
               "/ZUX_4/";
    return main_prg::ftp_dir;
}

QString IndirizzoLotto(const QString &base, const QString &progressivo, const SceltaCambio &s, qint64 inizio,
                       const QString &sede)
{
    // "start" is an offset in readings, not a batch number. The base must already end with a
    // slash, since the page name is joined directly to it.
    return base + "cambio_date_foto.php?" +
           platform::encodeQuery({{"prog", progressivo},
                                  {"flag", FlagComando(s)},
                                  {"qstato", FrammentoStato(s.stato)},
                                  {"start", QString::number(inizio)},
                                  {"records", QString::number(RecordPerLotto)},
                                  {"sede", sede.toLower()}});
}

qint64 FotoDaRisposta(bool ok, const QString &corpo)
{
    const QString t = corpo.trimmed();
    // A count below zero would take photos off the sum: it is no count.
    if (!ok || !Fuzioni::IsIntero(t) || t.startsWith('-'))
        return 0;
    return t.toLongLong();
}

// Batches run one after the other on a single client, and a failed one does not stop those after
// it. `passo` is also called after a failed batch, with the sum unchanged, so progress goes on; it
// may be left empty.
qint64 SovraimprimiLotti(const QString &progressivo, const SceltaCambio &s, qint64 totale, const QString &sede,
                         const std::function<void(qint64 somma)> &passo)
{
    const QString base = BaseCambioDate(main_prg::Azienda);
    platform::HttpClient http(platform::Timeouts{15000, TempoMassimoPaginaMs, 60});
    qint64 somma = 0;
    for (qint64 i = 0; i < NumeroLotti(totale); ++i) {
        const platform::HttpResult r = http.get(IndirizzoLotto(base, progressivo, s, i * RecordPerLotto, sede));
        somma += FotoDaRisposta(r.ok, r.innerBodyText());
        if (passo)
            passo(somma);
    }
    return somma;
}

QString MessaggioFinale(qint64 somma, qint64 totale)
{
    const QString conti = "Sovraimpresse " + QString::number(somma) + " foto su " + QString::number(totale);
    // Only an exact match counts as complete: 1150 out of 1200 gives the error text, and so does a
    // sum above the total.
    if (somma == totale)
        return "Aggiornamento completato. \r\n" + conti;
    return "La procedura ha generato un errore. \r\n" + conti + ". Contattare l'assistenza";
}

// The key is installation, a bar, then client, both in upper case as SovraimpressioneGenerale
// builds it. A pair not listed gets two empty texts, which makes the caller skip the reading.
TestiSovraimpressione TestiPerCoppia(const QString &chiave, const LetturaSovraimpressione &l)
{
    if (chiave == "ZAQ_METERS|NORB")
        return {"Let:" + l.latitudine + " Long:" + l.longitudine,
                "CodUt:" + l.codice_utente + " Data:" + l.data_lettura + " Ora:" + l.ora_lettura};
    if (chiave == "SOLVIRO_PA|JUZ" || chiave == "MULVO|GURLOP2016")
        return {"Mat:" + l.matricola + " Term:" + l.terminale,
                "CodUt:" + l.codice_utente + " Lett: " + l.lettura + " " + l.data_lettura + " " + l.ora_lettura};
    if (chiave == "QAJ|PELGASTRA")
        return {"XXX", "XXX"};
    return {};
}

// The result ends with "?", so the encoded query can follow at once.
QString PaginaSovraimpressione(const QString &azienda, const QString &ftpHost, const QString &cartellaSito)
{
    const QString a = azienda.toUpper();
    if (a == "SOLVIRO_PA")
        return "http://" + ftpHost + "/" + cartellaSito + "/fotoletture/cambio_date_foto_generico_con_bande.php?";
    if (a == "QAJ" || a == "MULVO")
        return "http://" + ftpHost + "/ZUX_4/cambio_date_foto_generico_con_bande.php?";
    return "http://" + ftpHost + "/fotoletture/cambio_date_foto_generico.php?";
}

bool SovraimpressioneGenerale(const QString &progressivo, const QString &flag, const std::function<void()> &inviata)
{
    const QString azienda = main_prg::Azienda.toUpper();
    // QAJ works on readings still in LET only. The list is one of two fixed texts, while work
    // order and mark are bound.
    const QString stati = azienda == "QAJ" ? "('LET')" : "('LET','SEL','SPE')";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where progressivo=? and flag_controllata=? and stato in " + stati,
                       {progressivo, flag}, "Sovraimpressione generale foto", MySql::Origine::Tabelle))
        return false;
    const QString pagina = PaginaSovraimpressione(
        azienda, main_prg::ftp_host,
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_sito_web", "").trimmed());
    platform::HttpClient http(platform::Timeouts{15000, TempoMassimoPaginaMs, 60});
    for (; !rs.Eof(); rs.MoveNext()) {
        const int idEnte = rs.TxtNum("codice_ente").toInt();
        // codice_ente is used as an index into TabellaEnti. Out of range it gives an empty client
        // name, hence a key such as "QAJ|" that matches no pair, and the reading is skipped.
        const QString ente = idEnte >= 0 && idEnte < int(Fuzioni::TabellaEnti.size())
                                 ? Fuzioni::TabellaEnti[size_t(idEnte)].ente_nome
                                 : QString();
        const LetturaSovraimpressione l{rs.Txt("latitudine"),   rs.Txt("longitudine"), rs.Txt("codice_utente"),
                                        rs.Txt("matricola"),    rs.Txt("terminale"),   rs.Txt("lettura"),
                                        rs.Txt("data_lettura"), rs.Txt("ora_lettura")};
        const TestiSovraimpressione t = TestiPerCoppia(azienda + "|" + ente.toUpper(), l);
        if (t.sopra.isEmpty() && t.sotto.isEmpty())
            continue;
        http.get(pagina + platform::encodeQuery({{"ditta", main_prg::Azienda.toLower()},
                                                 {"filiale", main_prg::Sede_Nome.toLower()},
                                                 {"progressivo", progressivo},
                                                 {"sequenza", rs.Txt("sequenza")},
                                                 {"testo_sopra", t.sopra},
                                                 {"testo_sotto", t.sotto},
                                                 {"flag_foto_1", rs.Txt("flag_foto_1")},
                                                 {"flag_foto_2", rs.Txt("flag_foto_2")},
                                                 {"flag_foto_3", rs.Txt("flag_foto_3")}}));
        // Called only for readings that were sent, so a caller counting the calls counts requests,
        // not rows read.
        if (inviata)
            inviata();
    }
    return true;
}

} // namespace foto
