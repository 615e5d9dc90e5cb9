/*
 * Turns addresses that clients send as one text, as fixed positions of a record or as codes into
 * separate columns. The rule functions only work on strings; each row routine builds a request
 * with table, filter and columns, and passes it with its rule to one shared runner, which calls
 * riscrittura::Riscrivi and turns a failure into that routine's message and a false return. A
 * rule's values must follow the order of the request's written columns. Some requests are keyed by
 * pdr, so that what is worked out from one row goes to the selected rows with the same pdr.
 */
#include "import/separators/Separatori_Indirizzi.h"

#include "import/finishing/Riscrittura_Righe.h"
#include "import/prepare/AssemblaConsegne.h"
#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>

namespace Fuzioni {

namespace {

using Parti = std::optional<QStringList>;

// Only the ASCII digits count; QChar::isDigit would also accept those of other scripts.
bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Cuts `testo` at the first `segno`: the part after it goes to `dopo`, `testo` keeps the part
// before it, both trimmed. False when there is no such mark.
bool taglia(QString &testo, const QString &segno, QString &dopo, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    const qsizetype p = testo.indexOf(segno, 0, cs);
    if (p < 0)
        return false;
    // `dopo` is filled before `testo` is shortened, as it is read from the same string. Without
    // the mark neither of them changes.
    dopo = Fuzioni::Trim(testo.mid(p + segno.size()));
    testo = Fuzioni::Trim(testo.left(p));
    return true;
}

// "street number suffix": when the street still ends with a digit and the number read is not a
// number, that was the suffix and the number is the word before it.
void suffissoPrimaDelNumero(QString &indirizzo, QString &civico, QString &barrato)
{
    // The tests for a blank and for emptiness come before back(), which must not be called on an
    // empty string.
    if (!indirizzo.contains(u' ') || indirizzo.isEmpty() || !cifra(indirizzo.back()) || IsNumeric(civico))
        return;
    // "VIA ROMA 12 B" arrives as "VIA ROMA 12" and "B": "B" moves to the suffix, then "12" becomes
    // the number and "VIA ROMA" the street.
    barrato = civico;
    const qsizetype p = indirizzo.lastIndexOf(u' ');
    civico = Fuzioni::Trim(indirizzo.mid(p + 1));
    indirizzo = Fuzioni::Trim(indirizzo.left(p));
}

// How a routine reports its failure. A `tipo` of "!" goes to the box for a failed step, any other
// value to the general message box.
struct Routine {
    QString tipo, testo;  // the message of a failure: type, text before the error
    QString dopo = "]";   // and after it
    bool conRiga = false; // it names the row's sequenza and the statement too
};

// The routine's failure in its own box: a warning tells a failed step as an error does.
void dici(const Routine &m, const QString &testo)
{
    if (m.tipo == u"!")
        main_prg::MostraPassoFallito(QStringLiteral("Errore"), testo);
    else
        main_prg::MostraMessaggio(m.tipo, QStringLiteral("Errore"), testo);
}

// False after the routine's own message.
[[nodiscard]] bool esegui(riscrittura::Richiesta r, const riscrittura::Calcolo &c, Avanzamento *bar, const Routine &m)
{
    // Must be set before the run, so that a failure can name the row by its sequenza.
    if (m.conRiga)
        r.colonnaRiga = QStringLiteral("sequenza");
    try {
        // Rows for which the calculation returns nothing are left alone.
        riscrittura::Riscrivi(r, c, bar);
    } catch (const riscrittura::GuastoRiscrittura &e) {
        // This failure also carries the row and the statement, which the message adds only for
        // routines with conRiga; the handler below has just the description to show.
        QString testo = m.testo + e.descrizione + m.dopo;
        if (m.conRiga)
            testo += " alla sequenza=" + e.riga + "\nQUERY: " + e.istruzione;
        dici(m, testo);
        return false;
    } catch (const interruzioni::Guasto &e) {
        dici(m, m.testo + e.descrizione + m.dopo);
        return false;
    }
    return true;
}

// Leaves `parametri` empty: a caller whose filter holds a "?" must fill it before the run.
riscrittura::Richiesta richiesta(const QString &tabella, const QString &filtro, const QStringList &lette,
                                 const QStringList &scritte)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    r.lette = lette;
    r.scritte = scritte;
    return r;
}

// Keyed by pdr: every row of the selection with the pdr of the row read.
riscrittura::Richiesta perPdr(riscrittura::Richiesta r)
{
    // Filter and parameters are copied as they stand now, so they must be complete before this
    // call; a parameter added afterwards would be missing on the writing side.
    r.chiave = "pdr";
    r.filtroScrittura = r.filtro;
    r.parametriScrittura = r.parametri;
    return r;
}

const Routine estraiCivico{"!", "Errore nella funzione di estrai civico \n["};
const Routine divisione{"#", "Errore divisione indirizzo/civico [ ", " ]"};

} // namespace

// Cuts from the tail, since each cut takes everything after its mark: PN, then IN, then SC. "VIA
// ROMA NR 12 SC B. IN 3 PN 2" gives "VIA ROMA", number "12", staircase "B", suffix "3", floor "2".
// Without " NR " the number is empty and the street keeps its text, with runs of blanks made one.
PartiMarcatori DividiConMarcatori(const QString &indirizzo, bool conPiano)
{
    PartiMarcatori p;
    p.indirizzo = QString(indirizzo).replace(QRegularExpression(" +"), " ");
    taglia(p.indirizzo, " NR ", p.civico);
    if (conPiano) {
        // The floor is searched in the address as received, so it is found even when there is no "
        // NR " part.
        if (const qsizetype i = indirizzo.indexOf(QLatin1String("PN ")); i >= 0)
            p.piano = Fuzioni::Trim(indirizzo.mid(i + 3));
        QString resto;
        // Only takes the floor out of the number part; the text cut off was already read above.
        taglia(p.civico, "PN ", resto);
    }
    if (taglia(p.civico, "IN ", p.barrato))
        p.barrato.remove(u'.');
    if (taglia(p.civico, "SC ", p.scala))
        p.scala.remove(u'.');
    return p;
}

std::optional<QStringList> CivicoDaExtra(const QString &extra)
{
    // "12/A 1 2 3" in these twenty characters gives "12", "A", "1", "2", "3". Missing pieces come
    // back empty, and a record too short to reach them gives five empty values, which are written.
    // Two blanks in a row count as an empty piece.
    const QStringList t = Fuzioni::Trim(extra.mid(32, 20)).split(u' ');
    QString civico = t.value(0), barrato;
    taglia(civico, "/", barrato);
    return QStringList{Fuzioni::Trim(civico), Fuzioni::Trim(barrato), Fuzioni::Trim(t.value(1)),
                       Fuzioni::Trim(t.value(2)), Fuzioni::Trim(t.value(3))};
}

// Upper-cases the address, then tries in turn a repeated address, a mark for "no number", and a
// number at the end with its suffix. The values come back with barrato before civico, as the
// routine's columns are listed.
std::optional<QStringList> CivicoSN(const QString &indirizzo, const QString &barrato)
{
    QString a = indirizzo.toUpper();
    // An address repeated after itself keeps its first copy.
    if (const qsizetype q = a.size() >= 4 ? a.indexOf(a.left(4), 3) : -1; q >= 0) {
        // The second copy may be longer than the first or cut short, hence two tests. "VIA ROMA 12
        // VIA ROMA 12" repeats "VIA " at 12, and the tail equals the first 11 characters, so the
        // first copy is kept. "VIA DELLA VIA NUOVA" meets neither test and stays.
        const QString coda = a.mid(q);
        if (coda.startsWith(a.left(q)) || coda == a.left(coda.size()))
            a = a.left(q);
    }
    bool senzaNumero = false;
    // What follows the mark is dropped along with it.
    for (const char *segno : {"S.N.", "S.N", "S / N"})
        if (const qsizetype p = a.indexOf(QLatin1String(segno)); p >= 0) {
            a = Fuzioni::Trim(a.left(p));
            senzaNumero = true;
        }
    // The blank in front keeps words that merely end in "SN" from matching.
    if (a.endsWith(QLatin1String(" SN"))) {
        a = Fuzioni::Trim(a.left(a.size() - 3));
        senzaNumero = true;
    }
    if (senzaNumero)
        return QStringList{Fuzioni::Trim(a), barrato, QStringLiteral("0")};
    QString w, suffisso, numero;
    if (const qsizetype b = a.indexOf(u'/'); b >= 0) {
        suffisso = a.mid(b + 1);
        w = a.left(b);
    } else {
        w = Fuzioni::Trim(a);
        // Moves the closing non-digits to the suffix: "VIA ROMA 12B" leaves "VIA ROMA 12" and "B".
        // The loop stops at one character, which means no digit was found, so what was gathered is
        // no suffix and is cleared.
        while (w.size() >= 2 && !cifra(w.back())) {
            suffisso.prepend(w.back());
            w.chop(1);
        }
        if (w.size() == 1)
            suffisso.clear();
    }
    while (w.size() >= 2 && cifra(w.back())) {
        numero.prepend(w.back());
        w.chop(1);
    }
    if (w.size() == 1)
        numero.clear();
    // Nothing was recognised, as with "VIA ROMA", which the loops have worn down to "V": the whole
    // address is restored.
    if (numero.isEmpty() && suffisso.isEmpty() && w.size() == 1)
        w = a;
    return QStringList{Fuzioni::Trim(w), Fuzioni::Trim(suffisso), numero};
}

// Text up to the first comma is dropped, then the last word is the number: "X, VIA ROMA 12 B"
// gives first "VIA ROMA 12" and "B", then "VIA ROMA", "12", "B". A single word stays as the
// street.
std::optional<QStringList> IndirizzoCivico(const QString &indirizzo)
{
    QString a = QString(indirizzo).remove(u'"');
    if (const qsizetype c = a.indexOf(u','); c >= 0)
        a = a.mid(c + 1);
    a = Fuzioni::Trim(a);
    QString civico, barrato;
    if (const qsizetype p = a.lastIndexOf(u' '); p >= 0) {
        civico = Fuzioni::Trim(a.mid(p + 1));
        a = Fuzioni::Trim(a.left(p));
        suffissoPrimaDelNumero(a, civico, barrato);
    }
    return QStringList{a, civico, barrato};
}

// "VIA ROMA, 12/A PIANO:1 INT:3 - MILANO 20100 (MI)" gives street "VIA ROMA", number "12", suffix
// "A", floor "1", flat "3", town "MILANO", postcode "20100", province "MI".
std::optional<QStringList> IndirizzoCompleto(const QString &indirizzo)
{
    QString a = QString(indirizzo).remove(u'"');
    QString provincia, cap, localita;
    if (a.contains(QLatin1String(" - "))) {
        // The place is what follows the last " - ", the street what precedes the first. Without
        // both brackets in the place, province, postcode and town stay empty.
        QString luogo = a.mid(a.lastIndexOf(QLatin1String(" - ")) + 3).remove(QLatin1String("- "));
        a = Fuzioni::Trim(a.left(a.indexOf(QLatin1String(" - "))));
        if (luogo.contains(u'(') && luogo.contains(u')')) {
            const qsizetype p = luogo.indexOf(u'(');
            provincia = luogo.mid(p + 1, 2);
            luogo = Fuzioni::Trim(luogo.left(p));
            const qsizetype b = luogo.lastIndexOf(u' ');
            cap = Fuzioni::Trim(luogo.mid(b + 1));
            // A single word is taken as the postcode. left(-1) would return the whole text, so the
            // town is emptied explicitly.
            localita = b < 0 ? QString() : Fuzioni::Trim(luogo.left(b));
        }
    }
    QString interno, piano, scala, barrato;
    const struct {
        const char *segno;
        QString *colonna;
        int n;
    } marcatori[]{{"INT:", &interno, 3}, {"PIANO:", &piano, 4}, {"SCALA:", &scala, 3}, {"/", &barrato, 2}};
    // Each cut drops the rest of the text, so the marks are tried from the one expected last: INT,
    // PIANO, SCALA, then the slash. `n` limits how many characters a value may have.
    for (const auto &m : marcatori) {
        const QString segno = QLatin1String(m.segno);
        if (const qsizetype p = a.indexOf(segno, 0, Qt::CaseInsensitive); p >= 0) {
            *m.colonna = a.mid(p + segno.size(), m.n);
            a = Fuzioni::Trim(a.left(p));
        }
    }
    a = Fuzioni::Trim(a.replace(QLatin1String(" - "), QLatin1String(" ")));
    a = Fuzioni::Trim(a.remove(u'-'));
    QString civico;
    if (a.contains(u',')) {
        civico = Fuzioni::Trim(a.mid(a.lastIndexOf(u' ') + 1));
        a = a.left(a.lastIndexOf(u','));
        suffissoPrimaDelNumero(a, civico, barrato);
    }
    return QStringList{a, civico, barrato, scala, provincia, cap, piano, interno, localita};
}

// "DITTA X - VIA ROMA, 12" gives "DITTA X", "VIA ROMA", "12". Pieces after a second " - " or a
// second comma are ignored.
std::optional<QStringList> UtenteIndirizzoCivico(const QString &utente)
{
    // A customer field without the street keeps the name; the row's street and number go.
    if (!utente.contains(QLatin1String(" - ")))
        return QStringList{Fuzioni::Trim(utente), QString(), QString()};
    const QStringList pezzi = utente.split(QLatin1String(" - "));
    QString via = pezzi.value(1), civico;
    if (via.contains(u',')) {
        const QStringList p = via.split(u',');
        via = p.value(0);
        civico = p.value(1);
    }
    return QStringList{Fuzioni::Trim(pezzi.value(0)), Fuzioni::Trim(via), Fuzioni::Trim(civico)};
}

// Rows hold codes in indirizzo and localita; the first two characters of `extra` select the
// company they belong to. The name found for the locality is written to both localita and comune.
// `filtro` follows "and", so one with an "or" needs its own brackets to stay within the work
// order, and it may hold no "?" since only one parameter is bound.
bool ValorizzaIndirizzoLocalitaDaCodici(const QString &tabella, const QString &lavorazione_id, const QString &filtro,
                                        Avanzamento *bar)
{
    auto r = richiesta(tabella, "lavorazione_id=? and " + filtro, {"extra", "indirizzo", "localita"},
                       {"indirizzo", "localita", "comune"});
    r.parametri = {lavorazione_id.toLongLong()};
    return esegui(r,
                  [](const QStringList &v) -> Parti {
                      const QString azienda = v[0].left(2);
                      const QString localita = importazione::RitornaLocalita_XEV(azienda, v[2]);
                      return QStringList{importazione::RitornaVia_XEV(azienda, v[1], v[2]), localita, localita};
                  },
                  bar, {"#", "Errore nel valorizzare indirizzi e località per file XEV [ ", " ]"});
}

bool EstraiCivicoDaExtra(const QString &tabella, const QString &filtro, Avanzamento *bar)
{
    return esegui(
        richiesta(tabella, filtro, {"extra"}, {"civico", "barrato", "scala", "piano", "interno"}),
        [](const QStringList &v) { return CivicoDaExtra(v[0]); }, bar, estraiCivico);
}

// Keyed by pdr: the result from the row read is written to the selected rows with the same pdr.
bool EstraiCivicoSN(const QString &tabella, const QString &filtro, Avanzamento *bar)
{
    return esegui(
        perPdr(richiesta(tabella, filtro, {"indirizzo", "barrato"}, {"indirizzo", "barrato", "civico"})),
        [](const QStringList &v) { return CivicoSN(v[0], v[1]); }, bar, estraiCivico);
}

bool DividiIndirizzoCivico(const QString &tabella, const QString &progressivo, const QString &filtro)
{
    auto r = richiesta(tabella, "progressivo=? and " + filtro, {"indirizzo"}, {"indirizzo", "civico", "barrato"});
    r.parametri = {progressivo.toLongLong()};
    return esegui(
        r, [](const QStringList &v) { return IndirizzoCivico(v[0]); }, nullptr, divisione);
}

bool DividiIndirizzoCompleto(const QString &tabella, const QString &progressivo, const QString &filtro,
                             Avanzamento *bar)
{
    auto r = richiesta(tabella, "progressivo=? and " + filtro, {"indirizzo"},
                       {"indirizzo", "civico", "barrato", "scala", "provincia", "cap", "piano", "interno", "localita"});
    r.parametri = {progressivo.toLongLong()};
    // A copy, so that the shared message keeps its short form for DividiIndirizzoCivico.
    Routine m = divisione;
    m.conRiga = true;
    return esegui(
        r, [](const QStringList &v) { return IndirizzoCompleto(v[0]); }, bar, m);
}

bool DividiUtenteIndirizzoCivico(const QString &tabella, const QString &progressivo, const QString &filtro,
                                 Avanzamento *bar)
{
    auto r = richiesta(tabella, "progressivo=? and " + filtro, {"utente"}, {"utente", "indirizzo", "civico"});
    r.parametri = {progressivo.toLongLong()};
    return esegui(
        r, [](const QStringList &v) { return UtenteIndirizzoCivico(v[0]); }, bar,
        {"#", "Errore divisione Utente+Indirizzo+Civico per Lombavestra PTZ. Avvisare l'assistenza [ ", " ]"});
}

bool SmembraIndirizzo(const QString &tabella, const QString &filtro, Avanzamento *bar)
{
    return esegui(
        perPdr(richiesta(tabella, filtro, {"indirizzo"}, {"indirizzo", "civico", "barrato", "piano", "scala"})),
        [](const QStringList &v) -> Parti {
            const PartiMarcatori p = DividiConMarcatori(v[0], true);
            // Floor before staircase, as in the written columns above; the struct lists them the
            // other way round.
            return QStringList{p.indirizzo, p.civico, p.barrato, p.piano, p.scala};
        },
        bar, {"!", "Errore nella funzione di smembramento indirizzo,civico, interno, scala \n["});
}

} // namespace Fuzioni
