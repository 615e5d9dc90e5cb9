/*
 * Recomputes the control values stored with a work order's readings: the expected limits, the
 * flag, the consumption and the excess over the maximum. A second procedure sets the flag of
 * readings whose maximum has gone past the counter's turn. Limits are worked out here row by row,
 * while the other values come from SQL expressions evaluated by the server after the new limits
 * are written. Each procedure reads, locks and writes inside one transaction and reports success
 * only after the commit.
 */
#include "tools/Ricalcolo_Limiti_Flag.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/readings/Letture_Flag.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace funzioni_speciali {

namespace {

QString senzaSegno(const QString &c)
{
    return Fuzioni::SenzaSegno(c);
}
// This and the next two return SQL text, not values. scriviFlag puts the same text in its search
// and in its update, so the rows reported as changing are judged by the formula that writes them.
QString flagCalcolato()
{
    return Fuzioni::EspressioneFlag();
}
QString consumoCalcolato()
{
    return Fuzioni::EspressioneConsumo();
}
QString oltreCalcolato()
{
    return Fuzioni::EspressioneOltreAlMax();
}

void errore(const QString &descrizione)
{
    main_prg::MostraMessaggio("#", "Errore", "[ " + descrizione + " ]");
}

// Filled by position, so the id must stay first. The id selects the rows; the number serves only
// for messages and the log.
struct Lavorazione {
    qint64 id = 0;
    QString numero;
};

// The readings whose limits change, with their new values; false when a statement failed.
bool nuoviLimiti(const Lavorazione &lav, QList<std::tuple<qint64, QString, QString>> &cambi, bool &nessuna)
{
    MySql::Recordset rs;
    // The rows are locked because the new limits are computed here and written later from these
    // values. The order by id makes the choice of the first contract the same at each run.
    if (!MySql::Esegui(1, rs,
                       "select id, appalto_id, data_lettura_precedente_ente, data_lettura, consumo_annuo, "
                       "lettura_precedente_ente, letmin, letmax from letture where lavorazione_id=? and stato in "
                       "('LET','SEL','SPE') order by id for update",
                       {lav.id}, "nel ricalcolo di letmin e letmax"))
        return false;
    // Tells "no reading in these states" apart from "readings found but no limit to change", which
    // leaves the list empty as well.
    nessuna = rs.Eof();
    int appalto = 0;
    int percentuale = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The first reading with a contract gives the tolerance of the whole run.
        if (appalto == 0) {
            appalto = rs.TxtNum("appalto_id").toInt();
            // An unknown contract gives no tolerance to compute with, so the run stops before
            // anything is written.
            const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appalto);
            if (!a) {
                errore("contratto " + QString::number(appalto) + " fuori dalla tabella degli appalti");
                return false;
            }
            percentuale = a->Perc_letmin;
        }
        const auto limiti = LimitiAttesi(rs.Txt("data_lettura_precedente_ente"), rs.Txt("data_lettura"),
                                         rs.Txt("consumo_annuo"), rs.Txt("lettura_precedente_ente"), percentuale);
        // A reading with unusable dates or numbers keeps the limits it has.
        if (!limiti)
            continue;
        const QString min = QString::number(limiti->first), max = QString::number(limiti->second);
        // Compared as text with what is stored, so only readings whose limits differ are written
        // and counted.
        if (rs.Txt("letmin") != min || rs.Txt("letmax") != max)
            cambi.append({rs.TxtNum("id").toLongLong(), min, max});
    }
    return true;
}

// The new limits in a few statements, a batch of readings each.
bool scriviLimiti(const Lavorazione &lav, const QList<std::tuple<qint64, QString, QString>> &cambi)
{
    // Bounds the size of each statement: 1200 changes go out as 500, 500 and 200. An empty list
    // skips the loop and counts as success.
    constexpr int Lotto = 500;
    for (int inizio = 0; inizio < cambi.size(); inizio += Lotto) {
        QString minimi, massimi;
        QStringList ids;
        QVariantList vMin, vMax, vIds;
        for (int i = inizio; i < std::min<int>(inizio + Lotto, int(cambi.size())); ++i) {
            const auto &[id, min, max] = cambi[i];
            // Each reading adds one branch per column, so two of them give "case id when ? then ?
            // when ? then ? end".
            minimi += " when ? then ?";
            massimi += " when ? then ?";
            vMin << id << min;
            vMax << id << max;
            vIds << id;
            ids << "?";
        }
        // The values must follow the order of the placeholders in the text: minimums, maximums,
        // work order, ids, which makes 2501 for a full batch. The id list is essential, because a
        // case without else gives NULL and would wipe the limits of each row not named in it.
        if (!MySql::Esegui(1,
                           "update letture set letmin = case id" + minimi + " end, letmax = case id" + massimi +
                               " end where lavorazione_id=? and id in (" + ids.join(",") + ")",
                           vMin + vMax + QVariantList{lav.id} + vIds, "nella scrittura di letmin e letmax"))
            return false;
    }
    return true;
}

// Flags, consumption and excess of every reading of the work order; the ids of those that change.
bool scriviFlag(const Lavorazione &lav, QSet<qint64> &cambiate)
{
    MySql::Recordset rs;
    // Must run before the update, after which no row would differ any more. The <=> operator also
    // compares NULLs; with a plain = a NULL value would make the condition unknown and the row
    // would be missed.
    if (!MySql::Esegui(1, rs,
                       "select id from letture where lavorazione_id=? and not (flag <=> " + flagCalcolato() +
                           " and consumo <=> " + consumoCalcolato() + " and oltre_al_max <=> " + oltreCalcolato() + ")",
                       {lav.id}, "nel ricalcolo dei flag"))
        return false;
    // Added to the ids already in the set, so a reading with both new limits and a new flag counts
    // once.
    for (; !rs.Eof(); rs.MoveNext())
        cambiate.insert(rs.TxtNum("id").toLongLong());
    // The excess is computed from the flag's own expression, whatever order the server assigns in.
    return MySql::Esegui(1,
                         "update letture set oltre_al_max = " + oltreCalcolato() + ", consumo = " + consumoCalcolato() +
                             ", flag = " + flagCalcolato() + " where lavorazione_id=?",
                         {lav.id}, "nel ricalcolo dei flag");
}

} // namespace

// Expected consumption is the yearly one in proportion to the days, and the tolerance widens it
// both ways. With a previous reading of 1000, 365 a year, 30 days and 20 percent, 30 is expected
// with a margin of 6, which gives 1024 and 1036. Without usable input there is no result, instead
// of limits of 0.
std::optional<std::pair<qint64, qint64>> LimitiAttesi(const QString &dataPrecedente, const QString &dataLettura,
                                                      const QString &consumoAnnuo, const QString &precedente,
                                                      int percentuale)
{
    if (!Fuzioni::IsData(dataPrecedente) || !Fuzioni::IsData(dataLettura) || !Fuzioni::IsNumeric(consumoAnnuo) ||
        !Fuzioni::IsNumeric(precedente))
        return std::nullopt;
    const qint64 giorni = Fuzioni::ValoreData(dataPrecedente).daysTo(Fuzioni::ValoreData(dataLettura));
    // Two readings on the same day, or dates in reverse order, leave no period to spread the
    // consumption over.
    if (giorni <= 0)
        return std::nullopt;
    const double p = Fuzioni::ValoreIniziale(precedente);
    const double atteso = Fuzioni::ValoreIniziale(consumoAnnuo) / 365.0 * double(giorni);
    const double margine = atteso * percentuale / 100.0;
    // The decimals are dropped, not rounded: 1036.9 becomes 1036.
    return std::pair{qint64(std::trunc(p + (atteso - margine))), qint64(std::trunc(p + (atteso + margine)))};
}

// True when a reading above the maximum is explained by the counter starting again from zero. With
// 5 digits, a maximum of 120 and a reading of 99950, the reading fills all the digits and is below
// 100120, so it qualifies; 9950 has only 4 digits and does not.
bool OltreIlGiro(const QString &cifre, const QString &lettura, const QString &letmax)
{
    const double valore = std::trunc(Fuzioni::ValoreIniziale(lettura));
    const double massimo = std::trunc(Fuzioni::ValoreIniziale(letmax));
    const int quante = int(Fuzioni::ValoreIniziale(cifre));
    // Up to 18 digits each value fits a qint64; with 19 some would not.
    if (!(massimo < valore) || quante < 1 || quante > 18)
        return false;
    // A number of that many digits is already below the power of ten, so the last comparison can
    // fail only when the maximum is negative.
    return QString::number(qint64(valore)).size() == quante && valore < massimo + std::pow(10.0, quante);
}

bool RicalcolaLetMinLetMaxFlagEcc()
{
    const Lavorazione lav{main_prg::IdLavorazioneCorrente.trimmed().toLongLong(), main_prg::LavorazioneCorrente};
    if (!main_prg::MostraMessaggio("?", "Rigenerazione parametri di controllo",
                                   "Sei sicuro di voler procedere al ricalcolo Min Max e Flags per la lavorazione " +
                                       lav.numero + "?"))
        return false;
    // The work order by its id: its number alone may name another branch's.
    MySql::Recordset rs;
    // The id is tested first, so without a valid work order no query is sent.
    if (lav.id <= 0 ||
        !MySql::Esegui(0, rs, "select ente from lavorazione where lavorazione_id=?", {lav.id},
                       "nella lettura della lavorazione") ||
        rs.Eof())
        return false;
    const int ente = rs.TxtNum("ente").toInt();
    // The number is used as an index into the table below, so it must be checked before that
    // access.
    if (ente < 0 || ente >= int(Fuzioni::TabellaEnti.size())) {
        errore("ente " + QString::number(ente) + " fuori dalla tabella degli enti");
        return false;
    }
    // Opened before the readings are selected, so that their locks hold until the limits and flags
    // are committed together.
    MySql::Transazione t(1);
    if (!t.Ok()) {
        errore("transazione non avviata: nessuna lettura modificata");
        return false;
    }
    QList<std::tuple<qint64, QString, QString>> limiti;
    // The limits are recomputed for this body alone. For the others the list stays empty,
    // scriviLimiti has nothing to do, and only flag, consumption and excess are refreshed.
    if (Fuzioni::TabellaEnti[size_t(ente)].ente_nome.toUpper() == "DULM") {
        bool nessuna = false;
        if (!nuoviLimiti(lav, limiti, nessuna))
            return false;
        if (nessuna) {
            main_prg::MostraMessaggio("!", "Nulla da elaborare",
                                      "Non si è trovata alcuna lettura eseguita per la lavorazione " + lav.numero);
            return false;
        }
    }
    QSet<qint64> cambiate;
    // The set counts readings, not changes: 3 with new limits and 5 with new flags, 2 of them in
    // common, make 6.
    for (const auto &l : limiti)
        cambiate.insert(std::get<0>(l));
    // The limits go first, so that the flag expressions run on rows already carrying the new ones.
    // The first step that fails skips the rest, commit included.
    if (!scriviLimiti(lav, limiti) || !scriviFlag(lav, cambiate) || !t.Commit()) {
        errore("ricalcolo non riuscito per la lavorazione " + lav.numero + ": nessuna lettura modificata");
        return false;
    }
    RegistraFunzioneSpeciale("Ricalcolo letmin letmax flag consumo oltre al max per la lav. ", lav.numero);
    main_prg::MostraMessaggio("", "Fatto", "OK\r\nLetture modificate: " + QString::number(cambiate.size()));
    return !cambiate.isEmpty();
}

bool RicalcolaFlagConLetMaxCheFannoIlGiro()
{
    const Lavorazione lav{main_prg::IdLavorazioneCorrente.trimmed().toLongLong(), main_prg::LavorazioneCorrente};
    // Shows the message and returns false, so that each failing step can report and leave in one
    // statement.
    const auto fallito = [] {
        main_prg::MostraMessaggio("#", "Ricalcolo Flag",
                                  "Errore imprevisto nel ricalcolo flag lettura con limiti massimi che fanno il giro "
                                  "contatore [ nessuna lettura modificata ]");
        return false;
    };
    MySql::Transazione t(1);
    MySql::Recordset rs;
    // A maximum below the minimum is the sign of a turn: with 5 digits, limits such as 99900 and
    // 120. Only these rows are read and locked.
    if (!t.Ok() || !MySql::Esegui(1, rs,
                                  "select id, cifre, lettura, letmax from letture where lavorazione_id=? and " +
                                      senzaSegno("letmax") + " < " + senzaSegno("letmin") + " for update",
                                  {lav.id}, "nel ricalcolo flag sui giricontatore"))
        return fallito();
    QStringList ids;
    Fuzioni::AvanzamentoCadenzato avanzamento(ConsoleAperta.avanzamento);
    const int totale = rs.RecordCount();
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        avanzamento.Aggiorna(i, totale);
        // Without digits, reading or id there is nothing to judge, and the row keeps its flag.
        if (rs.Field("cifre").isNull() || rs.Field("lettura").isNull() || rs.Field("id").isNull())
            continue;
        if (OltreIlGiro(rs.Txt("cifre"), rs.Txt("lettura"), rs.Txt("letmax")))
            ids << rs.TxtNum("id");
    }
    // Puts the progress display back to its start once the rows have been examined.
    Fuzioni::AggiornaAvanzamento(ConsoleAperta.avanzamento, 0, 1);
    qint64 cambiate = 0;
    // An empty list would produce "in ()", which MySQL rejects as a syntax error.
    if (!ids.isEmpty()) {
        // Readings already at 'L' are left out so that the count reports real changes; thanks to
        // <=> a NULL flag counts as different and is set too.
        if (!MySql::Esegui(1,
                           "update letture set flag='L' where lavorazione_id=? and not flag <=> 'L' and id in (" +
                               ids.join(",") + ")",
                           {lav.id}, "nel ricalcolo flag sui giricontatore"))
            return fallito();
        cambiate = MySql::RigheModificate;
    }
    if (!t.Commit())
        return fallito();
    main_prg::MostraMessaggio("", "Ricalcolo Flag",
                              "Operazione conclusa con successo. " + QString::number(cambiate) +
                                  " letture sono passate da CONSUMO ALTO a CONSUMO NORMALE");
    RegistraFunzioneSpeciale("Ricalcola flag sui giricontatore per la lav. ", lav.numero);
    return cambiate > 0;
}

// The wrappers ignore the arguments and pass on the result, so the caller learns whether any
// reading changed.
void RegistraRicalcoli()
{
    RegistraProcedura("RicalcolaLetMinLetMaxFlagEcc",
                      [](const QVariantList &) { return RicalcolaLetMinLetMaxFlagEcc(); });
    RegistraProcedura("RicalcolaFlagConLetMaxCheFannoIlGiro",
                      [](const QVariantList &) { return RicalcolaFlagConLetMaxCheFannoIlGiro(); });
}

} // namespace funzioni_speciali
