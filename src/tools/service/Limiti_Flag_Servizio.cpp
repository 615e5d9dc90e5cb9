/*
 * Recomputes bounds, flags, consumption and excess in table letture for one work order. Both
 * commands first resolve the work order from the menu entry, then run their statements through one
 * RiparazioneIntera and tell the result in a message. MinMaxPeriodo rewrites the bounds before it
 * calls RicalcolaFlagLavorazione, since the flags are judged against them; RicalcolaFlag takes the
 * bounds as they stand.
 */
#include "tools/service/Limiti_Flag_Servizio.h"

#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/service/Riparazione_Intera.h"
#include "tools/service/Trasporto_Dati_Manutenzione.h"

#include <QStringList>

namespace servizio {

namespace {

// A column counts as present when it holds a digit anywhere.
const char *const Cifra = " REGEXP('[0-9]')";

const QStringList &passiFlag()
{
    static const QStringList passi = [] {
        const QString c = Cifra;
        const QString letto = " and lettura" + c;
        // The casts compare numbers: as text, '90' would sort after '100'. Consumption is signed
        // because it may be negative; the excess can be unsigned, as flag A implies a reading
        // above the maximum.
        return QStringList{
            "flag='L' ",
            "flag=IF(letmin" + c + letto + " and cast(lettura as unsigned)<cast(letmin as unsigned), 'B', flag) ",
            "flag=IF(lettura_precedente_ente" + c + letto +
                " and cast(lettura as unsigned)<cast(lettura_precedente_ente as unsigned), 'I', flag), "
                "flag=IF(lettura_precedente_ente" +
                c + letto +
                " and cast(lettura as unsigned)=cast(lettura_precedente_ente as unsigned), 'N', flag), "
                "flag=IF(letmax" +
                c + letto + " and cast(lettura as unsigned)>cast(letmax as unsigned), 'A', flag) ",
            "consumo=IF(lettura_precedente_ente" + c + letto +
                ", cast(lettura as signed)-cast(lettura_precedente_ente as signed), '0') ",
            "oltre_al_max=IF(flag='A' and letmax" + c + letto +
                ", cast(lettura as unsigned)-cast(letmax as unsigned), '0') ",
        };
    }();
    return passi;
}

std::optional<qint64> lavorazioneScelta(const QString &voce)
{
    const auto n = NumeroLavorazione(voce);
    if (!n)
        main_prg::MostraMessaggio("!", "Lavorazione Non Specificata",
                                  "Prego scegliere una lavorazione dal menù a tendina");
    return n;
}

} // namespace

QString GetConsumoStandardPeriodo(const QString &periodicita, const QDate &oggi)
{
    if (periodicita == "M")
        return "2000";
    return oggi.month() >= 5 && oggi.month() <= 9 ? "300" : "500";
}

bool RicalcolaFlagLavorazione(qint64 n)
{
    // Each step sees what the one before wrote.
    for (const QString &passo : passiFlag())
        if (!MySql::Esegui(1, "update letture set " + passo + "where progressivo = ?", {n}, "RicalcolaFlag"))
            return false;
    // Runs after the excess is computed: with a maximum of 0, a reading of 50 has become A with
    // excess 50, and goes back to L and 0 here; its consumption is kept.
    return MySql::Esegui(
        1,
        "update letture set flag='L', oltre_al_max=0 where progressivo = ? and flag='A' and if(letmax is null, '', "
        "trim(letmax)) in ('0','99999999')",
        {n}, "RicalcolaFlag");
}

bool MinMaxPeriodo(const QString &voceLavorazione, const std::function<QString()> &periodicita, const QDate &oggi)
{
    const auto n = lavorazioneScelta(voceLavorazione);
    if (!n)
        return false;
    const QString p = periodicita ? periodicita().trimmed() : QString();
    if (p.isEmpty())
        return false;
    if (!main_prg::MostraMessaggio("?", "Rigenerazione Min e Max dove LetMax=99999999",
                                   "Sicuro di voler procedere? Ocio che no te fassi casin"))
        return false;
    const QString standard = GetConsumoStandardPeriodo(p, oggi);
    if (!RiparazioneIntera(
            [&] {
                // A previous reading of 1200 with standard 500 gives bounds 1200 and 1700; one
                // without digits gives 0 and 99999999.
                return MySql::Esegui(
                           1,
                           "update letture set letmin=IF(lettura_precedente_ente" + QString(Cifra) +
                               ", lettura_precedente_ente, 0), letmax=IF(lettura_precedente_ente" + Cifra +
                               ", cast(lettura_precedente_ente as unsigned) + ?, 99999999) where progressivo = ?",
                           {standard.toInt(), *n}, "MinMaxPeriodo") &&
                       RicalcolaFlagLavorazione(*n);
            },
            "Nessuna lettura è stata modificata"))
        return false;
    main_prg::MostraMessaggio("", "Fatto", "OK");
    return true;
}

bool RicalcolaFlag(const QString &voceLavorazione)
{
    const auto n = lavorazioneScelta(voceLavorazione);
    if (!n)
        return false;
    if (!RiparazioneIntera([&] { return RicalcolaFlagLavorazione(*n); }, "Nessuna lettura è stata modificata"))
        return false;
    main_prg::MostraMessaggio("", "OK", "Ok");
    return true;
}

} // namespace servizio
