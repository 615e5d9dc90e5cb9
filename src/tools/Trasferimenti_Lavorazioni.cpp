/*
 * Gathers the source's values by supply point, folds them into the destination's locked rows and
 * writes back the rows that changed, all in one transaction. Each command checks the two selected
 * rows, asks for confirmation, fills a `Travaso` with column lists and a rule, and leaves the
 * database work to `EseguiTravaso`. That function knows nothing of what the columns mean, and the
 * rule sees them by position alone, so a column list and the indexes used in its lambda must be
 * changed together. No row is written until the whole destination has been folded in memory.
 */
#include "tools/Trasferimenti_Lavorazioni.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/database/MySql_Righe.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"
#include "tools/Pulizie_Letture.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

namespace funzioni_speciali {

namespace {

using Fuzioni::RigaLavorazione;

// A work order's readings in a readings table: by number and, in `letture`, by id too.
QString filtroLavorazione(const QString &tabella, const RigaLavorazione &r, QVariantList &valori)
{
    // Values are appended in the order of the placeholders returned, so `valori` must hold just
    // what precedes this clause in the statement. In a table other than `letture` only the number
    // is bound.
    valori << r.lav.trimmed().toLongLong();
    if (tabella != "letture")
        return "progressivo=?";
    valori << r.id.trimmed().toLongLong();
    return "progressivo=? and lavorazione_id=?";
}

QString colonne(const QStringList &nomi)
{
    // Names go into the SQL as they are, between backticks; those typed by the user pass
    // `colonnaAmmessa` first.
    QStringList quotate;
    for (const QString &n : nomi)
        quotate << "`" + n + "`";
    return quotate.join(", ");
}

QStringList testi(const MySql::Recordset &rs, int da, int quante)
{
    // `da` skips the leading columns that are not part of the transfer: 1 in the source (pdr), 2
    // in the destination (id and pdr).
    QStringList valori;
    for (int i = da; i < da + quante; ++i)
        valori << rs.Field(i).toString();
    return valori;
}

// The destination and the source, from the two rows selected in the main window's list.
bool coppiaSelezionata(RigaLavorazione &destinazione, RigaLavorazione &sorgente)
{
    // With no hook set the list is empty and ends in the same refusal as a wrong selection.
    const QList<RigaLavorazione> righe =
        ConsoleAperta.lavorazioniSelezionate ? ConsoleAperta.lavorazioniSelezionate() : QList<RigaLavorazione>();
    // Accepts whole numbers above 0 only: "12" passes, while "", "0" and "12a" are refused. Both
    // the number and the id are needed, since the filter on `letture` uses the two together.
    const auto numero = [](const QString &t) {
        bool ok = false;
        return t.trimmed().toLongLong(&ok) > 0 && ok;
    };
    if (righe.size() != 2 || !numero(righe[0].lav) || !numero(righe[0].id) || !numero(righe[1].lav) ||
        !numero(righe[1].id)) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' necessario selezionare una lavorazione sorgente ed una lavorazione destinazione");
        return false;
    }
    // The position in the list alone decides the direction of the transfer.
    destinazione = righe[0];
    sorgente = righe[1];
    return true;
}

// The opening question, naming both work orders so that a list sorted another way cannot swap them
// unnoticed.
bool conferma(const QString &titolo, const QString &avviso, const RigaLavorazione &destinazione,
              const RigaLavorazione &sorgente)
{
    return main_prg::MostraMessaggio("?", titolo,
                                     avviso + "\r\nDalla lavorazione " + sorgente.lav.trimmed() + " alla lavorazione " +
                                         destinazione.lav.trimmed() + ".\r\nIntendi procedere?");
}

const QString AvvisoSovrascrive =
    "Attenzione questa procedura potrebbe essere potenzialmente pericolosa perchè sovrascrive alcuni dati. ";

void erroreImprevisto(const QString &titolo, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", titolo, "Errore imprevisto [ " + descrizione + " ]");
}

// Runs the transfer and reports a failure; the outcome for the closing message.
[[nodiscard]] bool esegui(const QString &titoloErrore, const RigaLavorazione &sorgente,
                          const RigaLavorazione &destinazione, const Travaso &travaso, EsitoTravaso &esito)
{
    esito = EseguiTravaso(sorgente, destinazione, travaso);
    // The message can say that no reading was modified because `ok` is set only after the commit
    // has succeeded.
    if (!esito.ok)
        erroreImprevisto(titoloErrore, esito.errore + "; nessuna lettura modificata");
    return esito.ok;
}

// A column the user names: one of the readings table's, and none that identifies a reading.
bool colonnaAmmessa(const QString &nome, QString &errore)
{
    // Index 0 means that the readings table has no such column.
    if (nome.isEmpty() || MySql::IndiceCampoLetture(nome) == 0) {
        errore = "il campo " + nome + " non è un campo delle letture";
        return false;
    }
    // Carrying a key column over would give the destination row another reading's identity, so
    // these are refused even though they exist.
    if (ColonnaChiave(nome)) {
        errore = "il campo " + nome +
                 " identifica la lettura, la sua lavorazione o il suo carico e non può essere "
                 "travasato";
        return false;
    }
    return true;
}

// The codes of a code list's answer ("'A','B'"), apostrophes undoubled.
QStringList codiciScelti(const QString &scelta)
{
    // A doubled apostrophe belongs to the code and a single one closes it: "'A','O''K'" gives A
    // and O'K. An answer with no quoted code gives an empty list.
    static const QRegularExpression codice("'((?:[^']|'')*)'");
    QStringList codici;
    for (auto m = codice.globalMatch(scelta); m.hasNext();)
        codici << m.next().captured(1).replace("''", "'");
    return codici;
}

// The mark of the run, 1 to 6; empty when the user gives up.
QString contrassegno()
{
    for (;;) {
        const QString segno = Fuzioni::ChiediInput(
            "N", "Indicare un contrassegno scegliendo tra: 1-2-3-4-5-6 da utilizzare in lavorazione", "contrassegno",
            "0");
        // The length is tested before the first character, so an empty answer is never indexed.
        // The proposed "0" and an answer such as "12" both lead to the retry question.
        if (segno.size() == 1 && segno[0] >= '1' && segno[0] <= '6')
            return segno;
        if (!main_prg::MostraMessaggio("?", "Contrassegno errato",
                                       "Non è stato indicato un contrassegno valido (1,2,3,4,5,6) \r\nVuoi riprovare a "
                                       "selezionarlo ?"))
            return {};
    }
}

} // namespace

EsitoTravaso EseguiTravaso(const RigaLavorazione &sorgente, const RigaLavorazione &destinazione, const Travaso &travaso)
{
    EsitoTravaso esito;
    // Each work order's table is looked up on its own, so source and destination may lie in
    // different tables unless `soloLetture` ties both to `letture`.
    const QString tabellaS =
        travaso.soloLetture ? "letture" : Fuzioni::GetTabellaLetture(sorgente.lav.trimmed(), false);
    const QString tabellaD =
        travaso.soloLetture ? "letture" : Fuzioni::GetTabellaLetture(destinazione.lav.trimmed(), false);
    const QString contesto = "nel travaso tra le lavorazioni " + sorgente.lav + " e " + destinazione.lav;
    // Opened before the source is read, so the reads, the row locks and the writes belong to one
    // unit. Every early return below leaves without a commit.
    MySql::Transazione t(1);
    if (!t.Ok()) {
        esito.errore = MySql::UltimoErrore;
        return esito;
    }
    QVariantList valoriS;
    // `pdr` is selected first because the gathering below takes it from field 0 and the values
    // from field 1 on. Rows without a positive `pdr` are left out on both sides; otherwise all
    // those holding 0 would match one another.
    QString sql = "select pdr, " + colonne(travaso.sorgente) + " from " + tabellaS + " where " +
                  filtroLavorazione(tabellaS, sorgente, valoriS) + " and pdr > 0";
    if (!travaso.condizioneSorgente.isEmpty()) {
        // The brackets keep an "or" in the extra condition from reaching past the work order's
        // filter. Its values go last, as its placeholders do.
        sql += " and (" + travaso.condizioneSorgente + ")";
        valoriS << travaso.valoriSorgente;
    }
    // The source's values gathered by pdr as their blocks come; a read cut off writes nothing.
    QHash<quint64, QList<QStringList>> perPdr;
    // The callback runs once per block and returns true to go on reading. Ordering by id fixes the
    // order in which readings sharing a supply point are applied later.
    if (!MySql::LeggiAvanti(1, sql + " order by id", valoriS, contesto, [&](MySql::Recordset &rs) {
            for (; !rs.Eof(); rs.MoveNext())
                perPdr[rs.Field(0).toULongLong()] << testi(rs, 1, int(travaso.sorgente.size()));
            // Block counts are summed, so the total includes source readings that match nothing in
            // the destination.
            esito.selezionate += rs.RecordCount();
            return true;
        })) {
        esito.errore = MySql::UltimoErrore;
        esito.selezionate = 0;
        return esito;
    }

    // The filter and its values are kept because the final update is given them again along with
    // the row ids.
    QVariantList valoriD;
    const QString filtroD = filtroLavorazione(tabellaD, destinazione, valoriD);
    MySql::Recordset dest;
    // The `for update` lock holds the rows until the transaction ends, so nobody else can change
    // them between this read and the write that rests on it.
    if (!MySql::Esegui(1, dest,
                       "select id, pdr, " + colonne(travaso.destinazione) + " from " + tabellaD + " where " + filtroD +
                           " and pdr > 0 order by id for update",
                       valoriD, contesto)) {
        esito.errore = MySql::UltimoErrore;
        return esito;
    }
    QList<QVariantList> righe;
    Fuzioni::AvanzamentoCadenzato avanzamento(ConsoleAperta.avanzamento);
    for (int i = 0; !dest.Eof(); dest.MoveNext(), ++i) {
        avanzamento.Aggiorna(i, dest.RecordCount());
        // Several destination rows may share a supply point; each of them receives the same source
        // readings.
        const auto fonti = perPdr.constFind(dest.Field(1).toULongLong());
        if (fonti == perPdr.constEnd())
            continue;
        const QStringList prima = testi(dest, 2, int(travaso.destinazione.size()));
        QStringList valori = prima;
        // All the source readings are folded into the same `valori`, so a rule sees what an
        // earlier one has just set. The rule's return value is not looked at here: the comparison
        // with `prima` decides, so a rule that answers false must leave its destination untouched.
        for (const QStringList &fonte : *fonti)
            travaso.applica(fonte, valori);
        if (valori == prima)
            continue;
        // The id comes first, then the values in the order of `travaso.destinazione`, the list of
        // names passed to the update.
        QVariantList riga{dest.Field(0)};
        for (const QString &v : valori)
            riga << v;
        righe << riga;
    }
    Fuzioni::AggiornaAvanzamento(ConsoleAperta.avanzamento, 0, 1);
    // The commit is tried only when the updates succeeded. If either fails the count goes back to
    // 0, so the caller never sees rows reported as changed that were not kept.
    if (!MySql::AggiornaPerId(1, tabellaD, travaso.destinazione, righe, filtroD, valoriD, contesto, esito.cambiate) ||
        !t.Commit()) {
        esito.errore = MySql::UltimoErrore;
        esito.cambiate = 0;
        return esito;
    }
    esito.ok = true;
    return esito;
}

bool TravasoLetturePrecedentiTraLavorazioni()
{
    RigaLavorazione dst, src;
    if (!coppiaSelezionata(dst, src) ||
        !conferma("Travaso letture precedenti tra lavorazioni", AvvisoSovrascrive, dst, src))
        return false;
    Travaso t;
    t.soloLetture = true;
    t.sorgente = {"lettura"};
    t.destinazione = {"lettura_precedente_ente"};
    t.applica = [](const QStringList &s, QStringList &d) {
        // A source reading that is not a number leaves the previous reading alone. With "120" and
        // then "abc" on one supply point, 120 stays.
        if (!Fuzioni::IsNumeric(s[0]))
            return false;
        d[0] = s[0];
        return true;
    };
    EsitoTravaso esito;
    if (!esegui("Trasporto Letture tra Lavorazioni", src, dst, t, esito))
        return false;
    main_prg::MostraMessaggio("", "Travaso campo", "Fatto");
    RegistraFunzioneSpeciale("Travaso letture precedenti tra lavorazioni per la lav. ", dst.lav.trimmed());
    // A run that completed without altering any row still gives false.
    return esito.cambiate > 0;
}

bool TravasoNotaLetturistaTraLavorazioni()
{
    RigaLavorazione dst, src;
    if (!coppiaSelezionata(dst, src) ||
        !conferma("Travaso nota letturista tra lavorazioni", AvvisoSovrascrive, dst, src))
        return false;
    Travaso t;
    t.sorgente = {"nota", "note", "note_nuove"};
    // `stato` is listed only so that the rule can look at it; it is written back with the value it
    // had.
    t.destinazione = {"note", "stato"};
    t.applica = [](const QStringList &s, QStringList &d) {
        // Readings already read, selected or shipped keep their notes.
        if (d[1] == "LET" || d[1] == "SPE" || d[1] == "SEL")
            return false;
        // `note_nuove` wins over `note`, and both replace the existing note. `nota` only fills an
        // empty one: with two source readings that have just `nota`, "x" and then "y", the first
        // sets "x" and the second is refused.
        if (!s[2].isEmpty())
            d[0] = s[2];
        else if (!s[1].isEmpty())
            d[0] = s[1];
        else if (!s[0].isEmpty() && d[0].isEmpty())
            d[0] = s[0];
        else
            return false;
        return true;
    };
    EsitoTravaso esito;
    if (!esegui("Trasporto Letture tra Lavorazioni", src, dst, t, esito))
        return false;
    main_prg::MostraMessaggio("", "Travaso campo", "Fatto");
    return esito.cambiate > 0;
}

bool TravasaDatiTraLavorazioni()
{
    RigaLavorazione dst, src;
    if (!coppiaSelezionata(dst, src) || !conferma("Travaso dati tra lavorazioni", AvvisoSovrascrive, dst, src))
        return false;
    const QString campo = Fuzioni::ChiediInput("S", "Campo da travasare", "nome campo", "");
    const QString campoNuovo = Fuzioni::ChiediInput("S", "Campo Nuovo da travasare", "nome campo nuovo", "");
    const QString sovrascrivi = Fuzioni::ChiediInput("S", "Sovrascrivi esistenti?", "S=Si N=No", "N");
    QString errore;
    // Both names end up in the SQL text, so both must pass before the transfer is built. The test
    // stops at the first one refused, and the message speaks of that one.
    if (!colonnaAmmessa(campo, errore) || !colonnaAmmessa(campoNuovo, errore)) {
        erroreImprevisto("Travaso Dati tra Lavorazioni", errore);
        return false;
    }
    Travaso t;
    // The second column is only read, in the source; the first is read there and written in the
    // destination.
    t.sorgente = {campo, campoNuovo};
    t.destinazione = {campo};
    const bool soloVuoti = sovrascrivi == "N";
    t.applica = [soloVuoti](const QStringList &s, QStringList &d) {
        // A "0" already in the destination counts as filled and is kept; only blank text counts as
        // empty.
        if (soloVuoti && !d[0].trimmed().isEmpty())
            return false;
        const QString nuovo = s[1].trimmed();
        // The second column is preferred unless it is blank or "0": 15 and 18 give 18, while 15
        // and "0" give 15. The blanks are trimmed for the test only, and the text is written as it
        // was read.
        d[0] = nuovo.isEmpty() || nuovo == "0" ? s[0] : s[1];
        return true;
    };
    EsitoTravaso esito;
    if (!esegui("Travaso Dati tra Lavorazioni", src, dst, t, esito))
        return false;
    // The two figures count different things, destination readings changed and source readings
    // found, so the first can exceed the second when several destination rows share a supply
    // point.
    main_prg::MostraMessaggio("", "Travaso campo",
                              "Travasati " + QString::number(esito.cambiate) + " dati su " +
                                  QString::number(esito.selezionate));
    RegistraFunzioneSpeciale("Travasa dati tra lavorazioni per la lav. ", dst.lav.trimmed());
    return esito.cambiate > 0;
}

bool Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione()
{
    RigaLavorazione dst, src;
    if (!coppiaSelezionata(dst, src) ||
        !conferma("Contrassegna e replica NON LETTURE tra lavorazioni",
                  "Attenzione questa procedura lavora solo su utenze allo stato NULL. ", dst, src))
        return false;
    // The same-client check refuses when either client could not be read (the database's box said why).
    bool lettoS = false, lettoD = false;
    const int enteS = IdentificaEnteLavorazione(src.id.toInt(), &lettoS);
    const int enteD = IdentificaEnteLavorazione(dst.id.toInt(), &lettoD);
    if (!lettoS || !lettoD)
        return false;
    if (enteS != 0 && enteS != enteD) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' stato rilevato un ente differente nelle due lavorazioni è necessario invece "
                                  "selezionare lavorazioni dello stesso ente");
        return false;
    }
    // The contract selects which list of codes is offered further on, so the run stops here
    // without one.
    const int appalto = IdentificaAppaltoLavorazione(src.id.toInt());
    if (appalto == 0) {
        main_prg::MostraMessaggio("!", "Appalto non definito",
                                  "Non è' stato rilevato un appalto nella lavorazione sorgente con Id lavorazione: " +
                                      src.id.trimmed() + " la procedura viene stoppata!");
        return false;
    }
    const QString segno = contrassegno();
    if (segno.isEmpty())
        return false;
    const QStringList codici = codiciScelti(main_prg::ScegliDaLista("SEGNALAZIONI_NON_LETTURE", "", appalto));
    // Stopping here also keeps the condition below from becoming "in ()", which is not valid SQL.
    if (codici.isEmpty()) {
        erroreImprevisto("Replica Non Letture da Lavorazione", "nessuna segnalazione scelta");
        return false;
    }
    Travaso t;
    t.sorgente = {"segn1", "numero_satelliti", "latitudine", "longitudine"};
    // One placeholder per chosen code: three codes give "segn1 in (?,?,?)", with the codes bound
    // in the same order.
    t.condizioneSorgente = "segn1 in (" + QStringList(codici.size(), "?").join(",") + ")";
    for (const QString &c : codici)
        t.valoriSorgente << c;
    // These eleven names and the eleven values the rule assigns must stay in step, position by
    // position.
    t.destinazione = {"stato",       "flag",         "flag_controllata", "terminale",
                      "lettura",     "segn1",        "numero_satelliti", "latitudine",
                      "longitudine", "data_lettura", "ora_lettura"};
    // Taken once before the transfer, so all the readings closed in one run carry the same date
    // and time.
    const QDateTime adesso = QDateTime::currentDateTime();
    t.applica = [segno, adesso](const QStringList &s, QStringList &d) {
        // Only readings still in state NUL are closed. The first source reading turns the state
        // into LET, so a second one on the same supply point is refused and, unlike a plain
        // overwrite, the lower id's values stay.
        if (d[0] != "NUL")
            return false;
        // The fraction is cut off, not rounded, and text that is not a number becomes 0.
        const QString satelliti =
            Fuzioni::IsNumeric(s[1]) ? QString::number(qint64(Fuzioni::ValoreNumerico(s[1]))) : QStringLiteral("0");
        d = {"LET",
             "L",
             segno,
             "100",
             "",
             s[0],
             satelliti,
             s[2],
             s[3],
             adesso.toString("dd/MM/yyyy"),
             adesso.toString("HH:mm:ss")};
        return true;
    };
    EsitoTravaso esito;
    if (!esegui("Replica Non Letture da Lavorazione", src, dst, t, esito))
        return false;
    main_prg::MostraMessaggio("", "Contrassegno pdr",
                              "Contrassegnati " + QString::number(esito.cambiate) + " pdr su " +
                                  QString::number(esito.selezionate));
    RegistraFunzioneSpeciale("Replica e contrassegna non letture da lavorazione: " + src.lav.trimmed() + " a lav. ",
                             dst.lav.trimmed());
    return esito.cambiate > 0;
}

void RegistraTrasferimenti()
{
    // The wrappers drop the console's argument list: the commands take their input from the
    // selected rows and from the dialogs.
    RegistraProcedura("TravasoLetturePrecedentiTraLavorazioni",
                      [](const QVariantList &) { return TravasoLetturePrecedentiTraLavorazioni(); });
    RegistraProcedura("TravasoNotaLetturistaTraLavorazioni",
                      [](const QVariantList &) { return TravasoNotaLetturistaTraLavorazioni(); });
    RegistraProcedura("TravasaDatiTraLavorazioni", [](const QVariantList &) { return TravasaDatiTraLavorazioni(); });
    RegistraProcedura("Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione",
                      [](const QVariantList &) { return Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione(); });
}

} // namespace funzioni_speciali
