/*
 * Rewrites the route-order and house-number columns of letture for one work order. Each tool reads
 * the rows it needs with a locking select, computes new values in lists, and writes them by id
 * through MySql::AggiornaPerId before committing. Three tools work on the current work order held
 * in main_prg; the inheritance tool takes a destination and a source from the console's selection.
 * The position arithmetic sits in helpers without database access, and RegistraOrdinamenti
 * publishes the tools by name.
 */
#include "tools/Ordinamenti_Lavorazione.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/database/MySql_Righe.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <numeric>

namespace funzioni_speciali {

namespace {

// The columns of the route orders are signed 32-bit.
constexpr qint64 MassimoOrdine = std::numeric_limits<qint32>::max();

// The current work order's number and database id, converted from the text globals. Text that is
// not a number becomes 0, and the queries then run with 0.
struct Corrente {
    qint64 numero = 0;
    qint64 id = 0;
};
Corrente corrente()
{
    return {main_prg::LavorazioneCorrente.trimmed().toLongLong(),
            main_prg::IdLavorazioneCorrente.trimmed().toLongLong()};
}

// Shared by the reads and the writes, so both cover the same rows. The two placeholders fix the
// order of the bound values: id first, then number, as in della() and in the w lists of the tools.
const QString DellaLavorazione = "lavorazione_id=? and progressivo=?";

void errore(const QString &titolo, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", titolo, "[ " + descrizione + " ]");
}

// The street tools serve only these clients, and a work order of one client.
bool enteAbilitato(const Corrente &lav, const QString &titoloErrore)
{
    // Compared with the upper-cased client name, so entries must be in capitals. A code outside
    // the client table gives an empty name, which is not in the list and is refused.
    static const QStringList abilitati = {"AZIENDA_A", "MURTEVLO", "MURTEVLO_2", "GALZO", "IVU"};
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select codice_ente from letture where lavorazione_id=? group by codice_ente", {lav.id},
                       "nel controllo dell'ente della lavorazione")) {
        errore(titoloErrore, MySql::UltimoErrore);
        return false;
    }
    if (rs.Eof()) {
        errore(titoloErrore, "la lavorazione " + main_prg::LavorazioneCorrente + " non ha letture");
        return false;
    }
    if (!abilitati.contains(NomeEnte(rs.TxtNum("codice_ente").toInt()).toUpper())) {
        main_prg::MostraMessaggio("!", "Ente non abilitato",
                                  "Spiacente! la lavorazione " + main_prg::LavorazioneCorrente +
                                      " non è di AZIENDA_A, MURTEVLO, GALZO o IVU.");
        return false;
    }
    // The query groups by client, so each row is a different client. Two clients are refused even
    // when both are in the list above.
    if (rs.RecordCount() > 1) {
        main_prg::MostraMessaggio("!", "Troppi Enti in lavorazione",
                                  "Spiacente! la lavorazione " + main_prg::LavorazioneCorrente +
                                      " non ha solo l'ente: AZIENDA_A, MURTEVLO, GALZO o IVU.");
        return false;
    }
    return true;
}

// Positions 1, 2, 3 ... in the order of (position, id) for the placed entries, 0 for the others.
QList<qint64> rinumera(const QList<qint64> &posizioni, const QList<qint64> &ids)
{
    // Sorts indexes instead of the values, so each result lands at the place of its input.
    // Positions {30, 0, 10} with ids {1, 2, 3} give {2, 0, 1}: the 0 sorts first but takes no
    // number. Equal positions are separated by id, which makes the result repeatable.
    QList<int> ordine(posizioni.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    std::sort(ordine.begin(), ordine.end(),
              [&](int a, int b) { return std::pair(posizioni[a], ids[a]) < std::pair(posizioni[b], ids[b]); });
    QList<qint64> nuove(posizioni.size(), 0);
    qint64 k = 0;
    for (int i : ordine)
        if (posizioni[i] != 0)
            nuove[i] = ++k;
    return nuove;
}

// One loop serves both directions. With three rows, going forward visits index 1 then 2 and looks
// at the row before; going backward visits 1 then 0 and looks at the row after. Since rows are
// changed in place, a place spreads along a street: 10000, 0, 0 becomes 10000, 10001, 10002. Rows
// already placed are never changed, and a change of locality or address stops the spread.
void riempi(QList<PostoInStrada> &righe, bool avanti)
{
    const qsizetype n = righe.size();
    for (qsizetype k = 1; k < n; ++k) {
        PostoInStrada &r = righe[avanti ? k : n - 1 - k];
        const PostoInStrada &prima = righe[avanti ? k - 1 : n - k];
        if (r.posizione == 0 && prima.posizione > 0 && r.localita == prima.localita && r.indirizzo == prima.indirizzo)
            r.posizione = prima.posizione + 1;
    }
}

// The inherited customer position of each target reading: by customer code, else by meter (and
// address on DULM), from the source reading with the lowest id. Codes and meters left empty match
// nothing.
QString posizioneEreditata(bool anche_indirizzo)
{
    // This fragment holds two placeholders and is used twice below, so the caller must bind the
    // source's id and number two times, before its own values.
    const QString sorgente = "select s.ordine_utenti from letture s where s.lavorazione_id=? and s.progressivo=? and ";
    // nullif turns a position of 0 found by customer code into null, so the meter match is tried
    // in that case as well as when no code matches. The last ifnull gives 0 when neither finds a
    // place. The <=> operator also counts two null addresses as equal.
    return "ifnull(nullif((" + sorgente +
           "s.codice_utente=t.codice_utente and t.codice_utente<>0 order by s.id limit 1),"
           " 0), ifnull((" +
           sorgente + "s.matricola=t.matricola and t.matricola<>''" +
           (anche_indirizzo ? " and s.indirizzo<=>t.indirizzo" : "") + " order by s.id limit 1), 0))";
}

struct Coppia {
    Fuzioni::RigaLavorazione destinazione, sorgente;
};

bool coppiaSelezionata(Coppia &c)
{
    // The callback may be unset; the empty list then fails the size test and leads to the same
    // message as a wrong selection.
    const QList<Fuzioni::RigaLavorazione> righe = ConsoleAperta.lavorazioniSelezionate
                                                      ? ConsoleAperta.lavorazioniSelezionate()
                                                      : QList<Fuzioni::RigaLavorazione>();
    bool ok = righe.size() == 2;
    for (const auto &r : righe) {
        bool a = false, b = false;
        // Both id and number must convert and be above 0, because della() later converts them
        // again without checking.
        ok = ok && r.id.trimmed().toLongLong(&a) > 0 && a && r.lav.trimmed().toLongLong(&b) > 0 && b;
    }
    if (!ok) {
        main_prg::MostraMessaggio("", "", "Questa funzione richiede che siano selezionate 2 lavorazioni");
        return false;
    }
    // Selection order matters: the first work order receives the order, the second supplies it.
    c = {righe[0], righe[1]};
    return true;
}

QVariantList della(const Fuzioni::RigaLavorazione &r)
{
    return {r.id.trimmed().toLongLong(), r.lav.trimmed().toLongLong()};
}

// VESK: the street and house-number orders of the source's readings with the same supply point.
bool ereditaPerPdr(const Coppia &c, qint64 &cambiate)
{
    QHash<quint64, QVariantList> perPdr; // the lowest id wins: read last
    if (!MySql::LeggiAvanti(1,
                            "select pdr, ordine_vie, ordine_civici from letture where " + DellaLavorazione +
                                " and pdr>0 order by id desc",
                            della(c.sorgente), "nel recupero dell'ordinamento", [&](MySql::Recordset &sorgente) {
                                // Rows arrive by descending id and each one overwrites the
                                // previous entry for its pdr. With ids 9 and 4 on the same supply
                                // point, 4 is read last and stays.
                                for (; !sorgente.Eof(); sorgente.MoveNext())
                                    perPdr[sorgente.Field(0).toULongLong()] = {sorgente.Field(1), sorgente.Field(2)};
                                return true;
                            }))
        return false;
    // Every reading starts again from 0; the count is of those that took the source's orders.
    QList<QVariantList> righe;
    cambiate = 0;
    if (!MySql::LeggiAvanti(1, "select id, pdr from letture where " + DellaLavorazione + " for update",
                            della(c.destinazione), "nel recupero dell'ordinamento", [&](MySql::Recordset &dest) {
                                for (; !dest.Eof(); dest.MoveNext()) {
                                    // A supply point absent from the source gets {0, 0}, so the
                                    // reading loses the orders it had. It is still written, but
                                    // not counted in cambiate.
                                    const QVariantList v = perPdr.value(dest.Field(1).toULongLong(), {0, 0});
                                    righe << QVariantList{dest.Field(0), v[0], v[1]};
                                    cambiate += v[0].toLongLong() != 0 || v[1].toLongLong() != 0;
                                }
                                return true;
                            }))
        return false;
    // Kept apart from cambiate, since the user is told how many readings inherited an order, not
    // what the update reports.
    qint64 scritte = 0;
    return MySql::AggiornaPerId(1, "letture", {"ordine_vie", "ordine_civici"}, righe, DellaLavorazione,
                                della(c.destinazione), "nel recupero dell'ordinamento", scritte);
}

// Every other installation: the customer order by code and meter, street-mates slotted in beside
// the placed readings, then 1 to m.
bool ereditaPerCodice(const Coppia &c, qint64 &cambiate)
{
    // On these installations a meter match also requires the same address; elsewhere the meter
    // alone is enough.
    const bool dulm =
        main_prg::Azienda == "DULM" || main_prg::Azienda == "DULM_TEST" || main_prg::Azienda == "DULM_PROD";
    const QVariantList s = della(c.sorgente);
    QList<qint64> ids, posizioni;
    QList<PostoInStrada> strada;
    // The sort sets the walk order for the fill: readings of one street must be adjacent, because
    // riempi looks only at the neighbouring row. Inside a street they go by house number, with
    // text that holds no digit counted as 0, and the id settles what is left. The three lists
    // filled below share the same index.
    if (!MySql::LeggiAvanti(1,
                            "select t.id, ifnull(t.localita,'') as localita, ifnull(t.indirizzo,'') as indirizzo, " +
                                posizioneEreditata(dulm) +
                                " as posizione from letture t where t.lavorazione_id=? and "
                                "t.progressivo=? order by localita asc, indirizzo asc, "
                                "IF(civico REGEXP ('[0-9]'), civico,0) asc, barrato asc, scala "
                                "asc, piano asc, interno asc, t.id asc for update",
                            s + s + della(c.destinazione), "nel recupero dell'ordinamento", [&](MySql::Recordset &rs) {
                                for (; !rs.Eof(); rs.MoveNext()) {
                                    ids << rs.Field("id").toLongLong();
                                    posizioni << rs.Field("posizione").toLongLong();
                                    strada << PostoInStrada{rs.Txt("localita"), rs.Txt("indirizzo"), 0};
                                }
                                return true;
                            }))
        return false;
    // Closes the gaps and separates duplicates before scaling, so inherited places are exactly 1
    // to m. Readings without a match stay at 0.
    const QList<qint64> ereditato = rinumera(posizioni, ids);
    for (qsizetype i = 0; i < strada.size(); ++i)
        strada[i].posizione = ereditato[i] * 10000;
    // The forward walk goes first, so a reading takes its place from an earlier neighbour when
    // there is one. The backward walk then reaches those that come before the first placed reading
    // of their street. A street with no placed reading stays at 0 throughout.
    RiempiAvanti(strada);
    RiempiIndietro(strada);
    for (qsizetype i = 0; i < strada.size(); ++i)
        posizioni[i] = strada[i].posizione;
    // Turns the spaced values back into consecutive numbers. The two walks can produce equal
    // values, and the id decides between them.
    const QList<qint64> finale = rinumera(posizioni, ids);
    QList<QVariantList> righe;
    // ordine_utenti receives the final order with the street-mates included, while ordine_vie
    // receives the inherited place alone, which is 0 for readings that were slotted in.
    for (qsizetype i = 0; i < ids.size(); ++i)
        righe << QVariantList{ids[i], finale[i], ereditato[i]};
    return MySql::AggiornaPerId(1, "letture", {"ordine_utenti", "ordine_vie"}, righe, DellaLavorazione,
                                della(c.destinazione), "nel recupero dell'ordinamento", cambiate);
}

} // namespace

std::pair<QString, QString> SeparaBarrato(const QString &civico, const QString &barrato)
{
    // Only the first slash splits: "12/A/3" gives "12" and "A/3". With "bis" already in barrato,
    // "12/A" gives "12" and "bis A". Without a slash both values come back unchanged, not even
    // trimmed.
    const int barra = civico.indexOf('/');
    if (barra < 0)
        return {civico, barrato};
    QString suffisso = civico.mid(barra + 1);
    if (!barrato.trimmed().isEmpty())
        suffisso = barrato + " " + suffisso;
    return {civico.left(barra).trimmed(), suffisso.trimmed()};
}

void RiempiAvanti(QList<PostoInStrada> &righe)
{
    riempi(righe, true);
}

void RiempiIndietro(QList<PostoInStrada> &righe)
{
    riempi(righe, false);
}

QList<qint64> SpaziaOrdineVie(const QList<std::pair<qint64, QString>> &righe, qint64 massimo)
{
    QList<qint64> nuove;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The comparison uses the positions and addresses as read, not the new ones, so rows must
        // arrive sorted by position. Positions 1, 1, 2 with addresses A, B, C give 10, 0, 20: B
        // shared A's position and is left to be placed by hand.
        const bool altraVia = i > 0 && righe[i].first == righe[i - 1].first && righe[i].second != righe[i - 1].second;
        // Tested before multiplying, so the product cannot pass the limit. With 2147483647 the
        // highest accepted position is 214748364, which becomes 2147483640. One position above
        // that rejects the whole list. An empty input also gives an empty result, so the caller
        // must rule that out first.
        if (!altraVia && righe[i].first > massimo / 10)
            return {};
        nuove << (altraVia ? 0 : righe[i].first * 10);
    }
    return nuove;
}

bool Conversione_OrdineUtenti_a_OrdineVie_e_Civici()
{
    const QString titolo = "Errore in procedura Conversione Ordinamento da Ordine_utenti a ordine Vie e Civici";
    const Corrente lav = corrente();
    // Checked before the transaction opens, so a refused client leaves nothing to undo.
    if (!enteAbilitato(lav, titolo))
        return false;
    const QVariantList w{lav.id, lav.numero};
    MySql::Transazione t(1);
    MySql::Recordset rs, tot;
    // The mapping of the last run, kept per work order so that two workstations do not empty each
    // other's.
    if (!t.Ok() || !MySql::Esegui(1, "delete from conversione_ordinamento where lavorazione_id=?", {lav.id}, titolo) ||
        !MySql::Esegui(1, "update letture set ordine_vie=0, ordine_civici=0 where " + DellaLavorazione, w, titolo) ||
        !MySql::Esegui(1, tot, "select count(*) as totale from letture where " + DellaLavorazione, w, titolo) ||
        !MySql::Esegui(1, rs,
                       "select id from letture where " + DellaLavorazione +
                           " and ordine_utenti>0 order by "
                           "ordine_utenti, id for update",
                       w, titolo)) {
        errore(titolo, MySql::UltimoErrore);
        return false;
    }
    if (rs.Eof()) {
        // Commits even though there is nothing to convert, so the emptied mapping and the zeroed
        // street orders are kept.
        if (!t.Commit()) {
            errore(titolo, MySql::UltimoErrore);
            return false;
        }
        main_prg::MostraMessaggio("!", "Utenti non ordinati",
                                  "Spiacente! la lavorazione " + main_prg::LavorazioneCorrente +
                                      " non contiene un ordinamento su campo ordine_utenti!");
        return false;
    }
    QList<QVariantList> righe;
    // The counter replaces the customer order, closing gaps: orders 5, 5, 9 become street orders
    // 1, 2, 3, the two fives being separated by id. The house-number order is written as 0.
    for (qint64 k = 1; !rs.Eof(); rs.MoveNext(), ++k)
        righe << QVariantList{rs.Field(0), k, 0};
    qint64 cambiate = 0;
    // Saves the customer order next to sequenza in the same transaction, so mapping and new street
    // orders are committed together or not at all.
    if (!MySql::Esegui(1,
                       "insert into conversione_ordinamento (ordine_utenti, lavorazione_id, sequenza) select "
                       "ordine_utenti, lavorazione_id, sequenza from letture where " +
                           DellaLavorazione + " and ordine_utenti>0",
                       w, titolo) ||
        !MySql::AggiornaPerId(1, "letture", {"ordine_vie", "ordine_civici"}, righe, DellaLavorazione, w, titolo,
                              cambiate) ||
        !t.Commit()) {
        errore(titolo, MySql::UltimoErrore + "; nessuna lettura modificata");
        return false;
    }
    main_prg::MostraMessaggio("", "",
                              "Procedura Conclusa\r\nSono stati ordinati: " + QString::number(righe.size()) + " su " +
                                  tot.TxtNum("totale") +
                                  " utenti.\r\nLe vie eventualmente non ordinate possono essere sistemate con la "
                                  "funzione: ordine vie da ufficio.");
    RegistraFunzioneSpeciale("Conversione ordine utenti in ordine vie per la lav. ", main_prg::LavorazioneCorrente);
    return true;
}

bool Crea_Spazio_In_Ordine_Vie_e_Civici()
{
    const QString titolo = "Errore in procedura Crea_Spazio_In_Ordine_Vie_e_Civici. ERRORE: ";
    const Corrente lav = corrente();
    if (!enteAbilitato(lav, titolo))
        return false;
    const QVariantList w{lav.id, lav.numero};
    MySql::Transazione t(1);
    MySql::Recordset rs;
    // Sorted by street order because SpaziaOrdineVie compares each row with the one before.
    // Readings at 0 are not read and keep their 0.
    if (!t.Ok() || !MySql::Esegui(1, rs,
                                  "select id, ordine_vie, indirizzo from letture where " + DellaLavorazione +
                                      " and ordine_vie>0 order by ordine_vie, ordine_civici, id for update",
                                  w, titolo)) {
        errore(titolo, MySql::UltimoErrore);
        return false;
    }
    if (rs.Eof()) {
        main_prg::MostraMessaggio("!", "Utenti non presenti",
                                  "Spiacente! la lavorazione " + main_prg::LavorazioneCorrente +
                                      " non contiene utenti da riordinare !");
        return false;
    }
    // The two lists share an index: SpaziaOrdineVie sees positions and addresses only, and its
    // results are joined to the ids again below.
    QList<std::pair<qint64, QString>> vie;
    QList<QVariant> ids;
    for (; !rs.Eof(); rs.MoveNext()) {
        ids << rs.Field(0);
        vie << std::pair(rs.Field(1).toLongLong(), rs.Txt("indirizzo"));
    }
    const QList<qint64> nuove = SpaziaOrdineVie(vie, MassimoOrdine);
    // The case of no rows has already returned, so an empty list here can only mean that a
    // position was too large.
    if (nuove.isEmpty()) {
        errore(titolo, "le posizioni delle vie supererebbero " + QString::number(MassimoOrdine) +
                           "; nessuna lettura modificata");
        return false;
    }
    QList<QVariantList> righe;
    for (qsizetype i = 0; i < ids.size(); ++i)
        righe << QVariantList{ids[i], nuove[i]};
    qint64 cambiate = 0;
    if (!MySql::AggiornaPerId(1, "letture", {"ordine_vie"}, righe, DellaLavorazione, w, titolo, cambiate) ||
        !t.Commit()) {
        errore(titolo, MySql::UltimoErrore + "; nessuna lettura modificata");
        return false;
    }
    main_prg::MostraMessaggio("", "",
                              "Procedura Conclusa\r\nLe vie eventualmente non ordinate possono essere sistemate con "
                              "la funzione: ordine vie da ufficio.");
    RegistraFunzioneSpeciale("Crea spazio su ordinamento ordine vie per la lav. ", main_prg::LavorazioneCorrente);
    return cambiate > 0;
}

bool RecuperaOrdUteDaLavPassate()
{
    Coppia c;
    if (!coppiaSelezionata(c))
        return false;
    // Asked before the transaction opens, so no rows stay locked while the user decides.
    if (!main_prg::MostraMessaggio("?", "",
                                   "Vuoi che la lavorazione " + c.destinazione.lav.trimmed() +
                                       " erediti l'ordinamento utenti dalla " + c.sorgente.lav.trimmed() + "?"))
        return false;
    const bool vesk = main_prg::Azienda == "VESK";
    MySql::Transazione t(1);
    qint64 cambiate = 0;
    // The chain reaches Commit only when the transaction opened and the inheritance succeeded.
    // VESK matches by supply point, the others by customer code and meter.
    const bool fatto = t.Ok() && (vesk ? ereditaPerPdr(c, cambiate) : ereditaPerCodice(c, cambiate)) && t.Commit();
    if (!fatto) {
        errore("Recupero ordinamento utenti",
               "Errore nel recupero dell'ordinamento: " + MySql::UltimoErrore + "; nessuna lettura modificata");
        return false;
    }
    if (vesk)
        main_prg::MostraMessaggio("", "", "Aggiornati " + QString::number(cambiate) + " records");
    main_prg::MostraMessaggio("", "", "Fatto");
    RegistraFunzioneSpeciale("Recupero ordinamento utenti dalla lav. " + c.sorgente.lav.trimmed() + " per la lav. ",
                             c.destinazione.lav.trimmed());
    return cambiate > 0;
}

bool SeparaBarratoDalCivico()
{
    const Corrente lav = corrente();
    const QVariantList w{lav.id, lav.numero};
    // Returns false after the message, so a failing step can report and leave in one statement.
    // UltimoErrore is read when it is called, not when it is defined.
    const auto fallito = [] {
        main_prg::MostraMessaggio("#", "Errore", "Errore [ " + MySql::UltimoErrore + "; nessuna lettura modificata ]");
        return false;
    };
    MySql::Transazione t(1);
    MySql::Recordset rs;
    // The filter keeps house numbers with a slash. After the split civico holds none, so running
    // the tool again on the same data finds no rows and shows the message below.
    if (!t.Ok() || !MySql::Esegui(1, rs,
                                  "select id, civico, barrato from letture where " + DellaLavorazione +
                                      " and civico like '%/%' order by id for update",
                                  w, "nella separazione del barrato dal civico"))
        return fallito();
    if (rs.Eof()) {
        main_prg::MostraMessaggio("!", "Nessun Dato", "Lavorazione vuota");
        return false;
    }
    QList<QVariantList> righe;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto [civico, barrato] = SeparaBarrato(rs.Txt("civico"), rs.Txt("barrato"));
        righe << QVariantList{rs.Field(0), civico, barrato};
    }
    qint64 cambiate = 0;
    if (!MySql::AggiornaPerId(1, "letture", {"civico", "barrato"}, righe, DellaLavorazione, w,
                              "nella separazione del barrato dal civico", cambiate) ||
        !t.Commit())
        return fallito();
    main_prg::MostraMessaggio("", "Fine", "Processo concluso");
    RegistraFunzioneSpeciale("Separa barrato dal civico per la lav. ", main_prg::LavorazioneCorrente);
    return cambiate > 0;
}

void RegistraOrdinamenti()
{
    // The strings are the names under which the tools are registered, so renaming a function does
    // not change them. The lambdas ignore the argument list, as the tools take their work orders
    // from main_prg or from the console's selection.
    RegistraProcedura("Conversione_OrdineUtenti_a_OrdineVie_e_Civici",
                      [](const QVariantList &) { return Conversione_OrdineUtenti_a_OrdineVie_e_Civici(); });
    RegistraProcedura("Crea_Spazio_In_Ordine_Vie_e_Civici",
                      [](const QVariantList &) { return Crea_Spazio_In_Ordine_Vie_e_Civici(); });
    RegistraProcedura("RecuperaOrdUteDaLavPassate", [](const QVariantList &) { return RecuperaOrdUteDaLavPassate(); });
    RegistraProcedura("SeparaBarratoDalCivico", [](const QVariantList &) { return SeparaBarratoDalCivico(); });
}

} // namespace funzioni_speciali
