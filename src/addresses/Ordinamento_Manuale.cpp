/*
 * Keeps the hand-made order of a work order's readings: it reads them, checks the grid rows a user
 * types, works out new positions and writes them. Sposta, Incastra and Rinumera touch no database;
 * they return pairs of reading id and new position, just for the readings whose value changes,
 * which ScriviOrdine can then store. The functions that write go through scriviConPresa, so the
 * claim of PrendiOrdinamentoManuale must be held before them. Positions run from 1 without gaps,
 * and 0 stands for a reading not yet placed.
 */
#include "addresses/Ordinamento_Manuale.h"

#include "startup/MySql.h"
#include "startup/MySql_Prese.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

namespace ordinamento {

// `perNuovo` only picks the column to sort on; both order values are read either way.
bool LeggiLettureManuali(const QString &idLavorazione, bool perNuovo, QVector<LetturaManuale> &righe, QString &errore)
{
    righe.clear();
    MySql::Recordset rs;
    // The id second: readings of one order value keep one place from load to load.
    if (!MySql::Esegui(
            1, rs,
            QStringLiteral("SELECT id, ordine_utenti, ordine_vie, utente, indirizzo, civico, barrato, scala, "
                           "piano, interno, matricola, localita FROM letture WHERE lavorazione_id=? "
                           "ORDER BY %1, id")
                .arg(perNuovo ? "ordine_vie" : "ordine_utenti"),
            {idLavorazione.toLongLong()}, "OrdinamentoManuale")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    righe.reserve(rs.RecordCount());
    // The braces fill the structure by position, so the values here must keep the order of its
    // fields.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe.append({rs.Field("id").toLongLong(), rs.TxtNum("ordine_utenti").toLongLong(),
                      rs.TxtNum("ordine_vie").toLongLong(), rs.Txt("utente"), rs.Txt("indirizzo"), rs.Txt("civico"),
                      rs.Txt("barrato"), rs.Txt("scala"), rs.Txt("piano"), rs.Txt("interno"), rs.Txt("matricola"),
                      rs.Txt("localita")});
    return true;
}

namespace {

// A row number as typed: digits only, small enough to compare with the grid's rows.
bool Riga(const QString &t, qint64 &n)
{
    // Twelve digits at most also means that the conversion below cannot overflow.
    static const QRegularExpression cifre("^[0-9]{1,12}$");
    if (!cifre.match(t).hasMatch())
        return false;
    n = t.toLongLong();
    return true;
}

bool Sovrapposte(qint64 da1, qint64 a1, qint64 da2, qint64 a2)
{
    // Two ranges meet when the higher start is not past the lower end. Either may be typed
    // backwards, hence the inner min and max: 8:5 against 3:6 gives 5 <= 6, so they overlap, while
    // 5:5 against 6:9 gives 6 <= 5 and they do not.
    return std::max(std::min(da1, a1), std::min(da2, a2)) <= std::min(std::max(da1, a1), std::max(da2, a2));
}

} // namespace

// The first check that fails gives the answer, and `voce` is written only with Accettata. The
// entry is not added to `voci` here.
ControlloVoce LeggiVoce(const QString &testo, const QList<Voce> &voci, qint64 righe, Voce &voce)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return ControlloVoce::Vuota;
    const qsizetype duePunti = t.count(':');
    if (duePunti >= 2)
        return ControlloVoce::TroppiDuePunti;
    if (t == ":")
        return ControlloVoce::RangeUsato;
    // A single row becomes a range of one: "7" is read as from 7 to 7, so the checks below need no
    // separate case.
    const QString primo = t.section(':', 0, 0), secondo = duePunti ? t.section(':', 1, 1) : primo;
    if (primo.isEmpty() || secondo.isEmpty())
        return ControlloVoce::Incompleta;
    qint64 da = 0, a = 0;
    // Only the outer spaces were trimmed, so "5 :8" ends here just as "3a" does.
    if (!Riga(primo, da) || !Riga(secondo, a))
        return ControlloVoce::FuoriRange;
    // Comes before the limit check: with row 4 taken in a grid of 10, "3:99" is reported as
    // overlapping, not as out of range.
    for (const Voce &v : voci)
        if (Sovrapposte(da, a, v.da, v.a))
            return duePunti ? ControlloVoce::RangeUsato : ControlloVoce::RigaUsata;
    // Both ends are compared because a backwards range such as 12:3 has its highest row first.
    if (da > righe || a > righe)
        return ControlloVoce::FuoriRange;
    voce = {t, da, a, {}};
    return ControlloVoce::Accettata;
}

QString TestoControllo(ControlloVoce c, const QString &testo)
{
    switch (c) {
    case ControlloVoce::TroppiDuePunti:
    case ControlloVoce::Incompleta:
        return "Attenzione! Se vuoi definire un intervallo continuo di record devi usare la forma A:B dove A è la "
               "riga iniziale e B è la riga finale";
    case ControlloVoce::RigaUsata:
        return "Attenzione! La riga " + testo.trimmed() + " è già stata inclusa in precedenza";
    case ControlloVoce::RangeUsato:
        return "Attenzione! All'interno del range definito ci sono righe già incluse in precedenza";
    case ControlloVoce::FuoriRange:
        return "Attenzione! Hai specificato una riga o un intervallo di righe superiore al consentito, prego "
               "correggi";
    // Neither case has anything to tell the user, so the text returned is empty.
    case ControlloVoce::Accettata:
    case ControlloVoce::Vuota:
        break;
    }
    return {};
}

bool RigaInVoci(qint64 riga, const QList<Voce> &voci)
{
    // The row is treated as a range from itself to itself, so ranges typed backwards are handled
    // here too.
    return std::any_of(voci.begin(), voci.end(), [riga](const Voce &v) { return Sovrapposte(riga, riga, v.da, v.a); });
}

QList<qint64> Espandi(const QList<Voce> &voci)
{
    // Entry order and the order inside each entry are kept, as Sposta places the readings in the
    // order it receives them.
    QList<qint64> ids;
    for (const Voce &v : voci)
        ids += v.id;
    return ids;
}

QList<qint64> IdDelleRighe(const QVector<LetturaManuale> &griglia, qint64 da, qint64 a)
{
    QList<qint64> ids;
    const qint64 passo = da <= a ? 1 : -1;
    // The end is tested after the row is taken, so 5 to 3 gives rows 5, 4, 3 and 4 to 4 gives one
    // row. Grid rows count from 1 and the vector from 0; rows outside the grid are passed over.
    for (qint64 r = da;; r += passo) {
        if (r >= 1 && r <= griglia.size())
            ids << griglia[r - 1].id;
        if (r == a)
            break;
    }
    return ids;
}

namespace {

// Numbers the readings 1..n in the order given and keeps the values that change.
QList<QPair<qint64, qint64>> Numera(const QList<const LetturaManuale *> &ordine, bool nuovo)
{
    QList<QPair<qint64, qint64>> cambi;
    qint64 n = 0;
    // The counter must advance for unchanged readings too. Stored values 1, 3, 4 become 1, 2, 3,
    // and only the last two readings are returned.
    for (const LetturaManuale *l : ordine)
        if (++n != (nuovo ? l->nuovo : l->originale))
            cambi.append({l->id, n});
    return cambi;
}

QList<const LetturaManuale *> Ordinate(const QVector<LetturaManuale> &letture, bool nuovo)
{
    // The list points into `letture`, which must stay alive and unchanged while the list is used.
    QList<const LetturaManuale *> o;
    for (const LetturaManuale &l : letture)
        o << &l;
    std::stable_sort(o.begin(), o.end(), [nuovo](const LetturaManuale *x, const LetturaManuale *y) {
        const qint64 vx = nuovo ? x->nuovo : x->originale, vy = nuovo ? y->nuovo : y->originale;
        // The id decides between equal values, so the result does not depend on how the readings
        // were loaded.
        return vx != vy ? vx < vy : x->id < y->id;
    });
    return o;
}

// The leading whole number of a house number that holds a digit, as the database casts it.
qint64 NumeroCivico(const QString &civico)
{
    // "12/B" gives 12, while "SNC" and "B12" give 0. Fifteen digits at most keep the value within
    // 64 bits.
    static const QRegularExpression iniziale("^\\s*([0-9]{1,15})");
    if (!civico.contains(QRegularExpression("[0-9]")))
        return 0;
    const QRegularExpressionMatch m = iniziale.match(civico);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

int Confronta(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

// Compares from the widest part of the address to the narrowest. The id comes last so that two
// different readings never tie, which gives std::sort one definite result.
bool PrimaInIndirizzo(const LetturaManuale *x, const LetturaManuale *y)
{
    if (const int c = Confronta(x->localita, y->localita))
        return c < 0;
    if (const int c = Confronta(x->indirizzo, y->indirizzo))
        return c < 0;
    // Compared as numbers, so 9 comes before 10, which a text comparison would turn round.
    if (NumeroCivico(x->civico) != NumeroCivico(y->civico))
        return NumeroCivico(x->civico) < NumeroCivico(y->civico);
    for (const auto campo :
         {&LetturaManuale::barrato, &LetturaManuale::scala, &LetturaManuale::piano, &LetturaManuale::interno})
        if (const int c = Confronta(x->*campo, y->*campo))
            return c < 0;
    return x->id < y->id;
}

// One pass: an unplaced reading right after a placed one of the same locality and street takes its
// value plus one, and counts as placed for the next.
void Passata(const QList<const LetturaManuale *> &ordine, QHash<qint64, qint64> &valore)
{
    QString loc, via;
    // Zero until a placed reading has been met, so the first reading cannot match the empty street
    // and locality above.
    qint64 prec = 0;
    for (const LetturaManuale *l : ordine) {
        qint64 &v = valore[l->id];
        // After a reading at 30000, two unplaced ones on the same street get 30001 and 30002. One
        // that already has a value is never changed.
        if (v == 0 && prec > 0 && l->localita == loc && l->indirizzo == via)
            v = prec + 1;
        loc = l->localita;
        via = l->indirizzo;
        prec = v;
    }
}

} // namespace

// Readings 1 to 5 stand in id order. Moving 5 and 2 after 3 leaves 1, 3, 4, then gives 1, 3, 5, 2,
// 4, so reading 3 goes to position 2, 5 to 3, 2 to 4 and 4 to 5.
QList<QPair<qint64, qint64>> Sposta(const QVector<LetturaManuale> &letture, const QList<qint64> &spostate, qint64 dopo)
{
    QList<const LetturaManuale *> ordine = Ordinate(letture, true);
    QHash<qint64, const LetturaManuale *> perId;
    for (const LetturaManuale *l : ordine)
        perId.insert(l->id, l);
    QList<const LetturaManuale *> sequenza;
    QSet<qint64> viste;
    // Ids not among the readings are skipped, and one given twice counts at its first place;
    // otherwise a reading would get two positions.
    for (qint64 id : spostate)
        if (perId.contains(id) && !viste.contains(id)) {
            viste.insert(id);
            sequenza << perId.value(id);
        }
    // Must come before the search for `dopo`, because the insertion point is an index into what
    // remains.
    ordine.removeIf([&](const LetturaManuale *l) { return viste.contains(l->id); });
    // The front is the default: it serves `dopo` 0, and also a `dopo` that is unknown or itself
    // being moved.
    qsizetype dove = 0;
    if (dopo != 0)
        for (qsizetype i = 0; i < ordine.size(); ++i)
            if (ordine[i]->id == dopo)
                dove = i + 1;
    for (qsizetype i = 0; i < sequenza.size(); ++i)
        ordine.insert(dove + i, sequenza[i]);
    return Numera(ordine, true);
}

// The readings in `tolte` lose their place and are put back beside a neighbour on their street. If
// A is at 1, B at 2 and X comes after A by address, the values are 10000, 20000 and 10001, so the
// order is A, X, B and the positions are 1, 2, 3.
QList<QPair<qint64, qint64>> Incastra(const QVector<LetturaManuale> &letture, const QList<qint64> &tolte)
{
    const QSet<qint64> fuori(tolte.begin(), tolte.end());
    QHash<qint64, qint64> valore;
    // Room for the fitted readings between two neighbours; 64 bits hold any order.
    for (const LetturaManuale &l : letture)
        valore.insert(l.id, fuori.contains(l.id) ? 0 : l.originale * 10000);
    QList<const LetturaManuale *> perIndirizzo;
    for (const LetturaManuale &l : letture)
        perIndirizzo << &l;
    std::sort(perIndirizzo.begin(), perIndirizzo.end(), PrimaInIndirizzo);
    Passata(perIndirizzo, valore);
    // The second pass runs backwards for readings with no placed one before them on their street.
    // They take the value of the one that follows them by address plus one, so they land after it.
    std::reverse(perIndirizzo.begin(), perIndirizzo.end());
    Passata(perIndirizzo, valore);
    qint64 massimo = 0;
    // Needed before the sort, which uses it to put the readings still at 0 last, in id order.
    for (qint64 v : valore)
        massimo = std::max(massimo, v);
    QList<const LetturaManuale *> ordine;
    for (const LetturaManuale &l : letture)
        ordine << &l;
    std::sort(ordine.begin(), ordine.end(), [&](const LetturaManuale *x, const LetturaManuale *y) {
        // Those that found no neighbour go after the last one.
        const qint64 vx = valore[x->id] ? valore[x->id] : massimo + 1, vy = valore[y->id] ? valore[y->id] : massimo + 1;
        return vx != vy ? vx < vy : x->id < y->id;
    });
    // Compared with the original order, since that is the order the values were built from.
    return Numera(ordine, false);
}

QList<QPair<qint64, qint64>> Rinumera(const QVector<LetturaManuale> &letture)
{
    // Closes gaps and parts equal values: 2, 5, 5 become 1, 2, 3, the lower id first among the two
    // fives.
    return Numera(Ordinate(letture, false), false);
}

namespace {

QString NomeBlocco(const QString &idLavorazione)
{
    // One claim for each work order, so two users can order different ones at the same time. Going
    // through a number makes "7" and "007" the same claim.
    return MySql::NomeDatabase(1) + ".ordinamento_manuale." + QString::number(idLavorazione.toLongLong());
}

// Runs `scrivi` in a transaction that commits only while this workstation's claim on the work order is
// still its own (its row written in it: a workstation taking it over meets it on every node); begun
// again after a conflict with another workstation. `titolo` heads a refusal.
esiti::Esito scriviConPresa(const QString &idLavorazione, const QString &titolo, const std::function<bool()> &scrivi)
{
    bool persa = false;
    // The block may run more than once, so `persa` is set afresh at each run and `scrivi` must be
    // able to start over from the beginning.
    const bool ok = MySql::InTransazione(1, [&] {
        const MySql::PresaCondivisa::Conferma c = MySql::ConfermaPresaTenuta(1, NomeBlocco(idLavorazione));
        persa = c == MySql::PresaCondivisa::Conferma::Persa;
        // The writing starts only once the claim is confirmed. An answer other than Tenuta or
        // Persa also stops it, and falls to the general error below.
        return c == MySql::PresaCondivisa::Conferma::Tenuta && scrivi();
    });
    if (ok)
        return esiti::Esito::Riuscito();
    if (persa)
        return esiti::Esito::Errore("#", titolo,
                                    "Un altro utente ha preso l'ordinamento manuale di questa lavorazione: le "
                                    "modifiche non sono state salvate. Chiudere la finestra e riaprirla.");
    return esiti::Esito::Errore("#", titolo, "Errore [ " + MySql::UltimoErrore + " ]");
}

bool scriviValori(const QString &idLavorazione, const QString &colonna, const QList<QPair<qint64, qint64>> &valori)
{
    constexpr qsizetype blocco = 500; // readings per statement
    bool ok = true;
    // Stops at the first statement that fails. 1200 readings take three statements; an empty list
    // takes none and succeeds.
    for (qsizetype da = 0; ok && da < valori.size(); da += blocco) {
        const auto parte = valori.mid(da, blocco);
        QString casi, elenco;
        QVariantList v;
        // Two loops, because the values must follow the placeholders: first the id and position
        // pairs of the CASE, then the ids of the IN list, and the work order last.
        for (const auto &p : parte) {
            casi += " WHEN ? THEN ?";
            v << p.first << p.second;
        }
        for (const auto &p : parte) {
            elenco += elenco.isEmpty() ? "?" : ",?";
            v << p.first;
        }
        v << idLavorazione.toLongLong();
        // The IN list is needed besides the CASE: a reading with no matching WHEN would get NULL
        // as its order.
        ok = MySql::Esegui(1,
                           "UPDATE letture SET " + colonna + "=CASE id" + casi + " END WHERE id IN (" + elenco +
                               ") AND lavorazione_id=?",
                           v, "OrdinamentoManuale");
    }
    return ok;
}

esiti::Esito Esegui(const QStringList &istruzioni, const QString &idLavorazione, const QString &titolo)
{
    // Each statement must hold exactly one placeholder, for the work order. They run in the order
    // given and are committed together.
    return scriviConPresa(idLavorazione, titolo, [&] {
        for (const QString &sql : istruzioni)
            if (!MySql::Esegui(1, sql, {idLavorazione.toLongLong()}, "OrdinamentoManuale"))
                return false;
        return true;
    });
}

} // namespace

esiti::Esito ScriviOrdine(const QString &idLavorazione, const QString &colonna,
                          const QList<QPair<qint64, qint64>> &valori)
{
    // The column name goes into the statement as text, so only these two names are let through.
    if (colonna != QLatin1String("ordine_vie") && colonna != QLatin1String("ordine_utenti"))
        return esiti::Esito::Errore("#", "Errore", "Colonna d'ordine non prevista: " + colonna);
    return scriviConPresa(idLavorazione, "Errore", [&] { return scriviValori(idLavorazione, colonna, valori); });
}

// With 120 as the highest order, three readings at 0 or null get 121, 122 and 123, by sequenza.
// The counter is a MySQL user variable, which lives in one connection, so both statements must run
// on the same one.
esiti::Esito NumeraAZero(const QString &idLavorazione)
{
    // From the last order plus one: a gap would part grid rows from order values.
    return Esegui({"SET @zux_contatore := (SELECT IFNULL(MAX(ordine_utenti), 0) FROM letture WHERE lavorazione_id=?)",
                   "UPDATE letture SET ordine_utenti=(@zux_contatore := @zux_contatore + 1) WHERE lavorazione_id=? "
                   "AND IFNULL(ordine_utenti, 0)=0 ORDER BY sequenza, id"},
                  idLavorazione, "Errore Elimina Ordinamenti a Zero");
}

esiti::Esito AzzeraNuovo(const QString &idLavorazione)
{
    // Makes the new order equal to the current one, dropping moves stored in ordine_vie.
    return Esegui({"UPDATE letture SET ordine_vie=ordine_utenti WHERE lavorazione_id=?"}, idLavorazione, "Errore");
}

esiti::Esito RendiEffettivo(const QString &idLavorazione)
{
    // The order of the two statements matters: the first keeps the current order in ordine_civici
    // before the second overwrites it with the new one.
    return Esegui({"UPDATE letture SET ordine_civici=ordine_utenti WHERE lavorazione_id=?",
                   "UPDATE letture SET ordine_utenti=ordine_vie WHERE lavorazione_id=?"},
                  idLavorazione, "Errore");
}

bool PrendiOrdinamentoManuale(const QString &idLavorazione)
{
    // To be called before the writing functions, which refuse to commit without this claim.
    return MySql::TieniPresa(1, NomeBlocco(idLavorazione));
}

void LasciaOrdinamentoManuale(const QString &idLavorazione)
{
    // Once released, later writes for this work order are refused until the claim is taken again.
    MySql::LasciaPresa(NomeBlocco(idLavorazione));
}

esiti::Esito OrdinamentoManualeOccupato()
{
    return esiti::Esito::Errore("!", "Ordinamento in uso",
                                "Un altro utente sta ordinando a mano questa lavorazione. Riprovare quando avrà chiuso "
                                "la finestra.");
}

} // namespace ordinamento
