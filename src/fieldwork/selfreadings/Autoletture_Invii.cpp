/*
 * Gives a work order's unshipped self-readings their next shipment number, inside one transaction.
 * Esporta_Autoletture asks for the limit, collects the console's filters and hands both to
 * EsportaAutoletture, which finds the number, selects and locks the candidates, numbers them and
 * commits. The order matters: the highest number is read under lock before the candidates are
 * chosen, and the commit comes only after each block has been updated.
 */
#include "fieldwork/selfreadings/Autoletture_Invii.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/Fuzioni_Input.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

namespace invii_autoletture {

namespace {

const QString Titolo = QStringLiteral("Esportazione Autoletture");
const QString Contesto = QStringLiteral("nell'esportazione delle autoletture");
constexpr int Blocco = 500;

// The reading date "DD/MM/YYYY" as year, month and day run together, compared as a number.
const QString DataComeNumero =
    QStringLiteral("concat(substr(data_lettura, 7, 4), substr(data_lettura, 4, 2), substr(data_lettura, 1, 2))");

// A piece of "where" text with its values in the order of its "?" marks; whoever extends one must
// extend the other at the same point.
struct Condizione {
    QString testo;
    QVariantList valori;
};

Condizione candidate(qint64 lavorazione, const Filtri &f)
{
    // A null shipment number counts as 0, so both forms mean "not shipped yet".
    Condizione c{"progressivo = ? and autolettura = 1 and ifnull(numero_invio_autoletture, 0) = 0 and stato in "
                 "('LET', 'SPE')",
                 {lavorazione}};
    // The column holds day-first text, which does not sort by date. Rearranged, "05/03/2024"
    // becomes 20240305 and can be compared with the bound value. Both ends are included, and
    // either may be missing.
    if (f.da.isValid()) {
        c.testo += " and " + DataComeNumero + " >= ?";
        c.valori << f.da.toString("yyyyMMdd").toLongLong();
    }
    if (f.a.isValid()) {
        c.testo += " and " + DataComeNumero + " <= ?";
        c.valori << f.a.toString("yyyyMMdd").toLongLong();
    }
    if (!f.comune.isEmpty()) {
        c.testo += " and comune = ?";
        c.valori << f.comune;
    }
    return c;
}

// Reads the shared last error at the moment of the call, so it has to be called right after the
// step that failed, before another statement runs.
EsitoInvio errore()
{
    EsitoInvio e;
    static_cast<esiti::Esito &>(e) =
        esiti::Esito::Errore("#", Titolo, "Errore imprevisto [ " + MySql::UltimoErrore + " ]");
    return e;
}

// Stops at the first block that fails. Earlier blocks are then already numbered in the open
// transaction, so the caller must not commit after a false.
bool numera(const QList<qint64> &ids, qint64 invio)
{
    for (qsizetype i = 0; i < ids.size(); i += Blocco) {
        QStringList lista;
        for (qint64 id : ids.mid(i, Blocco))
            lista << QString::number(id);
        // The ids go into the text directly: they are qint64 values turned into digits, so they
        // need no quoting or binding.
        if (!MySql::Esegui(1, "update letture set numero_invio_autoletture = ? where id in (" + lista.join(',') + ")",
                           {invio}, Contesto))
            return false;
    }
    return true;
}

} // namespace

Limite LimiteDigitato(const QString &risposta)
{
    // "" and "0" end the run, "-1" means all and "250" gives 250; "12a", "-5" and "00" match none
    // of these and return neither field set, which makes the caller ask again.
    const QString r = risposta.trimmed();
    if (r.isEmpty() || r == u"0")
        return {true, std::nullopt};
    if (r == u"-1")
        return {false, -1};
    bool ok = false;
    const qint64 n = r.toLongLong(&ok);
    // The digit check is needed because toLongLong also accepts a sign: "+5" would otherwise pass
    // as 5. A number too large for qint64 fails through ok.
    if (!ok || n <= 0 || !std::all_of(r.begin(), r.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    return {false, n};
}

EsitoInvio EsportaAutoletture(const QString &lavorazione, qint64 limite, const Filtri &filtri,
                              Fuzioni::Avanzamento *avanzamento)
{
    const qint64 numero = lavorazione.toLongLong();
    MySql::Transazione t(1);
    if (!t.Ok())
        return errore();
    // The readings of the work order stay locked until the shipment is numbered: another workstation
    // waits, then takes the next number and the readings left.
    MySql::Recordset massimo;
    if (!MySql::Esegui(1, massimo,
                       "select ifnull(max(numero_invio_autoletture), 0) as massimo from letture where progressivo = ? "
                       "for update",
                       {numero}, Contesto))
        return errore();
    EsitoInvio e;
    // With 7 as the highest number so far this shipment is 8; for a work order never shipped,
    // ifnull gives 0 and the first shipment is 1.
    e.invio = massimo.TxtNum("massimo").toLongLong() + 1;
    if (DopoIlNumero)
        DopoIlNumero();
    const Condizione c = candidate(numero, filtri);
    MySql::Recordset rs;
    // The limit cuts the list after sorting, so 250 takes the first 250 by sequence, and the id
    // settles ties to keep the choice repeatable. A limit of -1 adds no "limit" clause. These rows
    // are locked too, until the transaction ends.
    if (!MySql::Esegui(1, rs,
                       "select id from letture where " + c.testo + " order by sequenza, id" +
                           (limite > 0 ? " limit " + QString::number(limite) : QString()) + " for update",
                       c.valori, Contesto))
        return errore();
    QList<qint64> ids;
    for (; !rs.Eof(); rs.MoveNext())
        ids << rs.TxtNum("id").toLongLong();
    // Nothing has been written at this point: the number exists only in the result, so the next
    // run computes the same one.
    if (ids.isEmpty()) {
        static_cast<esiti::Esito &>(e) =
            esiti::Esito::Errore("!", "Estrazione Autoletture",
                                 "Per ora non ci sono più autoletture da esportare per la lavorazione " + lavorazione +
                                     " sul limite imposto di " + QString::number(limite) + " letture");
        return e;
    }
    // This loop only reports progress over the ids; the readings are not changed until numera
    // runs.
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (qsizetype i = 0; i < ids.size(); ++i)
        passo.Aggiorna(int(i + 1), int(ids.size()));
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    // The commit is attempted only when the numbering succeeded, because || stops at the first
    // failure.
    if (!numera(ids, e.invio) || !t.Commit())
        return errore();
    e.esportate = int(ids.size());
    return e;
}

void Esporta_Autoletture()
{
    Limite l;
    // Leaves the loop only with a usable limit, which is why l.quante can be dereferenced below
    // without another test.
    for (;;) {
        l = LimiteDigitato(Fuzioni::ChiediInput("", "Limite letture da inviare",
                                                "Prego specificare il numero massimo di Autoletture da spedire con "
                                                "questo invio\r\n0 per annullare -1 per spedirle tutte",
                                                {}));
        if (l.fine)
            return;
        if (l.quante)
            break;
        main_prg::MostraMessaggio("!", "Dato errato", "Non hai inserito un dato valido, riprova");
    }
    Filtri f;
    // Without a console function the filters stay unset and the whole work order is considered. A
    // caption that is not a valid date gives an invalid QDate, which candidate() skips.
    if (const auto &periodo = funzioni_speciali::ConsoleAperta.periodo) {
        const funzioni_speciali::PeriodoConsole c = periodo();
        f = {QDate::fromString(c.dataIn, "dd/MM/yyyy"), QDate::fromString(c.dataOut, "dd/MM/yyyy"), c.comune};
    }
    Fuzioni::CursoreAttesa(false);
    const EsitoInvio e =
        EsportaAutoletture(main_prg::LavorazioneCorrente, *l.quante, f, funzioni_speciali::ConsoleAperta.avanzamento);
    Fuzioni::CursoreAttesa(true);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", Titolo, "Sono state esportate " + QString::number(e.esportate) + " autoletture");
}

void Esporta_Letture_Particolari()
{
    const auto &ente = funzioni_speciali::ConsoleAperta.enteScelto;
    // The function is tested before it is called, since calling an empty std::function throws
    // std::bad_function_call.
    if (!ente || ente().isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezionare mancante", "Prego selezionare un ente dal menù a tendina");
        return;
    }
    main_prg::MostraMessaggio("", "Esportazione Letture particolati", "Sono state esportate 0 letture");
}

} // namespace invii_autoletture
