/*
 * Builds the table by running one statement that joins readings and notices, then folding its
 * sorted rows into one row per terminal and day. RendicontazioneOperativita goes through the
 * result twice: first to gather the loads met, whose reading counts come from a second statement,
 * then to feed each record to Rendiconto. That class keeps one open group, writes it when the
 * terminal or day changes, and adds it to the grand totals. The folding relies on the statement's
 * sort order, and Fine must follow the last Record to write the pending group and the totals row.
 */
#include "readers/reports/Report_Operativita.h"

#include "readers/reports/Report_Orario.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QHash>
#include <QSet>

namespace letturisti {

namespace {

// Shared by both halves of the union and by the load counts, so a share's numerator and
// denominator admit the same states.
const QString Stati = QStringLiteral("('CAR','LET','SEL','SPE')");

// The notice's date key: its first ten characters hold the date.
QString chiaveCartello(const QString &alias)
{
    // Cuts a dd/mm/yyyy text into a key that sorts by date: "05/03/2024 10:30" gives "20240305".
    const QString e = alias + "esito_contatto";
    return "CONCAT(SUBSTR(" + e + ", 7, 4), SUBSTR(" + e + ", 4, 2), SUBSTR(" + e + ", 1, 2))";
}

// One part of the statement: the readings (`cartelli` false) or the notices of the terminals.
CondizioneSql parte(const QStringList &terminali, const PeriodoReport &p, bool cartelli)
{
    // The two halves are joined by UNION ALL, which matches columns by position and names them
    // after the first select: a column added or moved must keep the same place for both aliases.
    const QString a = cartelli ? "l2." : "l1.";
    const QString data = cartelli ? "substr(l2.esito_contatto, 1, 10)" : "l1.data_lettura";
    // A notice has its time in the last five characters of esito_contatto, so "05/03/2024 10:30"
    // gives "10:30:00".
    const QString ora = cartelli ? "CONCAT(substr(l2.esito_contatto, -5),':00')" : "l1.ora_lettura";
    const QString chiave = cartelli ? chiaveCartello(a) : ChiaveDataEffettiva(a);
    // The work order's name in this branch's work-order table, by its running number.
    CondizioneSql s{"select " + a + "terminale, " + data + " as data_lettura, " + a + "data_fine, " + a +
                        "data_lettura_precedente_ditta, IF(" + a + "lettura<>'' AND " + a +
                        "lettura_eseguita = 'E','S','N') as lettura_positiva, c.codice as int_est, " + a + "segn1, " +
                        a + "segn2, " + a + "acc, substring(" + a + "extra, 16, 7) as giro_lettura, " + a +
                        "carico, w.lavorazione_nome, " + chiave + " as data_corretta, " + ora + " as ora_corretta, '" +
                        (cartelli ? "CARTELLO" : "LETTURA") + "' as modus from letture " + a.chopped(1) +
                        " left join locazioni c on c.id = " + a + "locazione left join " + TabellaMain("lavorazione") +
                        " w on w.lavorazione_progressivo = " + a + "progressivo and w.lavorazione_sede_id = ? where ",
                    {SedeCorrente()}};
    // The placeholder in the join comes before those of the where clause, so the branch value
    // opens the list and the conditions are appended in the order of their text.
    s += ListaLetturistiSelezionati(terminali, " " + a + "terminale in (");
    s += " and ";
    s += CondizionePeriodo(chiave, p, true);
    s += " and " + a + "stato in " + Stati;
    // Rows with an empty esito_contatto are left out, as the notice's date and time are both cut
    // from that field.
    if (cartelli)
        s += " and l2.modalita_preavviso=4 and l2.esito_contatto <> ''";
    return s;
}

// The readings of each load of the terminals, in one statement over the loads met.
bool lettureDeiCarichi(const QStringList &terminali, const QSet<qint64> &carichi, QHash<qint64, qint64> &conteggi)
{
    // No load met means no statement, since an empty IN list is not valid SQL; the empty map then
    // makes each lookup give 0.
    conteggi.clear();
    if (carichi.isEmpty())
        return true;
    // There is no period condition here: the count covers the selected terminals' readings of the
    // whole load, including those of other days.
    CondizioneSql s{"select carico, count(*) as n from letture where ", {}};
    s += ListaLetturistiSelezionati(terminali, " terminale in (");
    s += " and stato in " + Stati;
    s += CondizioneLista(" and carico in (", carichi.values());
    s += "group by carico";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, s.testo, s.valori, "RendicontazioneOperativita"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        conteggi.insert(NumeroCampo(rs, "carico"), NumeroCampo(rs, "n"));
    return true;
}

// A date text as dd/mm/yyyy; a text that is no date stays as it is.
QString giorno(const QString &testo)
{
    // Gives one spelling to each valid date, so that days can be compared and grouped as plain
    // text.
    const QDate d = Fuzioni::ValoreData(testo);
    return d.isValid() ? d.toString("dd/MM/yyyy") : testo;
}

// The counters of one terminal and day, and the grand totals.
struct Conteggi {
    // Each reading adds to exactly one of positive, cartoline and impedimenti, while vecchie is
    // counted independently of them.
    qint64 vecchie = 0, cartelli = 0, cartoline = 0, impedimenti = 0, positive = 0;
    qint64 accA = 0, accP = 0, accN = 0, interni = 0, esterni = 0;
    // A new counter must be added here too, or it would stay at zero in the totals row.
    void operator+=(const Conteggi &c)
    {
        vecchie += c.vecchie;
        cartelli += c.cartelli;
        cartoline += c.cartoline;
        impedimenti += c.impedimenti;
        positive += c.positive;
        accA += c.accA;
        accP += c.accP;
        accN += c.accN;
        interni += c.interni;
        esterni += c.esterni;
    }
};

// The row being built for one terminal and day. totaleCarichi sums the readings of the loads
// listed in carichi and is the denominator of the three shares.
struct Gruppo {
    QString terminale, giorno;
    Conteggi n;
    QList<QPair<QString, qint64>> dateCartelli; // in the order first met
    QStringList giri, carichi;
    qint64 totaleCarichi = 0;
};

// The separator follows the last entry too: two routes A and B give "A - B - ", and an empty list
// gives an empty text.
QString elenco(const QStringList &voci)
{
    QString testo;
    for (const QString &v : voci)
        testo += v + " - ";
    return testo;
}

// Groups consecutive records, so they must arrive sorted by terminal and day. The map and the
// table are held by reference and must outlive the object.
class Rendiconto {
public:
    Rendiconto(const QHash<qint64, qint64> &carichi, TabellaReport &t)
        : carichi_(carichi), t_(t), locale_(LocaleReport())
    {}

    // Compares the record with the open group before touching it: the finished group has to be
    // written before the new terminal and day overwrite its own.
    esiti::Esito Record(const MySql::Recordset &rs)
    {
        const QString terminale = rs.TxtNum("terminale");
        const QString g = giorno(rs.Txt("data_lettura"));
        // A day that is no date is not written: its counts go into the next row written.
        if (Fuzioni::IsData(gr_.giorno) && (terminale != gr_.terminale || g != gr_.giorno))
            if (const esiti::Esito e = Scrivi(); !e.ok)
                return e;
        gr_.terminale = terminale;
        gr_.giorno = g;
        // A notice ends here: it adds to cartelli and dateCartelli only, so routes, loads and
        // shares come from readings alone.
        if (rs.Txt("modus") == "CARTELLO") {
            ++gr_.n.cartelli;
            // A notice without a planned date still counts in cartelli, so the per-date totals can
            // add up to less than that column.
            const QString consegna = giorno(rs.Txt("data_fine"));
            if (consegna.isEmpty())
                return esiti::Esito::Riuscito();
            for (QPair<QString, qint64> &d : gr_.dateCartelli)
                if (d.first == consegna) {
                    ++d.second;
                    return esiti::Esito::Riuscito();
                }
            gr_.dateCartelli << qMakePair(consegna, qint64(1));
            return esiti::Esito::Riuscito();
        }
        const QString giro = rs.Txt("giro_lettura");
        if (!giro.isEmpty() && !gr_.giri.contains(giro))
            gr_.giri << giro;
        const QDate precedente = Fuzioni::ValoreData(rs.Txt("data_lettura_precedente_ditta"));
        const QDate oggi = Fuzioni::ValoreData(g);
        // Exactly 365 days is not counted: from 01/03/2023, a reading on 29/02/2024 is 365 days
        // later and stays out, one on 01/03/2024 is 366 days later and counts.
        if (precedente.isValid() && oggi.isValid() && precedente.daysTo(oggi) > 365)
            ++gr_.n.vecchie;
        const QString carico = rs.TxtNum("carico");
        const QString etichetta = rs.Txt("lavorazione_nome") + " " + carico;
        // Adds a load's count once per label and day, however many of its readings follow. Two
        // loads of 120 and 80 readings give 200, so 10 cards that day are 5 percent.
        if (!gr_.carichi.contains(etichetta)) {
            gr_.carichi << etichetta;
            gr_.totaleCarichi += carichi_.value(carico.toLongLong());
        }
        // The S comes from parte(): a non-empty lettura with lettura_eseguita 'E'. It is tested
        // first, so a reading with a value and code 10 counts as positive, not as a card.
        const bool positiva = rs.Txt("lettura_positiva") == "S";
        const bool cartolina = rs.Txt("segn1") == "10" || rs.Txt("segn2") == "10";
        if (positiva)
            ++gr_.n.positive;
        else if (cartolina)
            ++gr_.n.cartoline;
        else
            ++gr_.n.impedimenti;
        const QString acc = rs.Txt("acc");
        // Each comparison adds 1 or 0; a reading with another code enters none of the three.
        gr_.n.accA += acc == "A";
        gr_.n.accP += acc == "P";
        gr_.n.accN += acc == "N";
        const QString luogo = rs.Txt("int_est");
        gr_.n.interni += luogo == "I";
        gr_.n.esterni += luogo == "E";
        return esiti::Esito::Riuscito();
    }

    // To be called once, after the last Record. No later record closes the last group, so it is
    // written here, before the totals are read.
    esiti::Esito Fine()
    {
        if (Fuzioni::IsData(gr_.giorno))
            if (const esiti::Esito e = Scrivi(); !e.ok)
                return e;
        const Conteggi &n = totali_;
        // The cells not set below stay blank, the three shares among them, as no overall
        // denominator is kept.
        QStringList riga(19);
        riga[4] = "TOTALI";
        riga[7] = QString::number(n.vecchie);
        riga[8] = QString::number(n.cartelli);
        conteggi(riga, n);
        t_.righe << riga;
        return esiti::Esito::Riuscito();
    }

    // Complete only after Fine, because a group reaches the totals when it is written.
    qint64 Vecchie() const { return totali_.vecchie; }

private:
    // A share of the loads' readings; empty when the day's loads hold none (a day of notices only).
    QString quota(qint64 parte) const
    {
        if (gr_.totaleCarichi <= 0)
            return {};
        return TestoCentesimi(PercentualeCentesimi(parte, gr_.totaleCarichi), locale_, false);
    }

    // Fills columns 11 to 18 for both the day rows and the totals row. The order must follow the
    // headings, and the row must already have 19 cells.
    static void conteggi(QStringList &riga, const Conteggi &n)
    {
        const qint64 valori[] = {n.cartoline, n.impedimenti, n.positive, n.accA, n.accP, n.accN, n.interni, n.esterni};
        for (int i = 0; i < 8; ++i)
            riga[11 + i] = QString::number(valori[i]);
    }

    // Turns the open group into a row, adds it to the totals and empties it; the caller then sets
    // the next terminal and day.
    esiti::Esito Scrivi()
    {
        // The range is checked before the name lookup, so an out-of-range number ends the report
        // with an error.
        const qint64 numero = gr_.terminale.toLongLong();
        if (numero < 0 || numero > 1500)
            return ErroreOrario("terminale " + gr_.terminale + " fuori dalla tabella dei letturisti");
        QStringList date;
        for (const QPair<QString, qint64> &d : gr_.dateCartelli)
            date << d.first + " tot: " + QString::number(d.second);
        QStringList riga{gr_.terminale,
                         NomeLetturista(gr_.terminale),
                         gr_.giorno,
                         elenco(gr_.giri),
                         quota(gr_.n.cartoline),
                         quota(gr_.n.impedimenti),
                         quota(gr_.n.positive),
                         QString::number(gr_.n.vecchie),
                         QString::number(gr_.n.cartelli),
                         elenco(gr_.carichi),
                         elenco(date)};
        // The list above fills columns 0 to 10; the row must be lengthened before the counters are
        // written by index.
        riga.resize(19);
        conteggi(riga, gr_.n);
        t_.righe << riga;
        totali_ += gr_.n;
        gr_ = {};
        return esiti::Esito::Riuscito();
    }

    const QHash<qint64, qint64> &carichi_;
    TabellaReport &t_;
    QLocale locale_;
    Gruppo gr_;
    Conteggi totali_;
};

} // namespace

// The wording is singular for 1 only: "1 lettura ha", but "3 letture hanno".
QString AvvisoLettureVecchie(qint64 vecchie)
{
    return "trovata lettura vecchia: " + QString::number(vecchie) + (vecchie == 1 ? " lettura ha" : " letture hanno") +
           " la lettura precedente della ditta di oltre un anno prima";
}

EsitoOperativita RendicontazioneOperativita(const QStringList &terminali, const PeriodoReport &p)
{
    EsitoOperativita out;
    CondizioneSql sql{"SELECT * FROM (", {}};
    sql += parte(terminali, p, false);
    sql += " UNION ALL ";
    sql += parte(terminali, p, true);
    // Rendiconto depends on this order to see each terminal's day as one run; the time also
    // decides the order in which routes and loads are listed.
    sql += ") as res where 1 order by terminale, data_corretta, ora_corretta";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql.testo, sql.valori, "RendicontazioneOperativita")) {
        out.report = Rifiuto(ErroreOrario("interrogazione non riuscita"));
        return out;
    }
    if (rs.Eof()) {
        out.report = Rifiuto(NonHannoLavorato(TitoloOperativita));
        return out;
    }
    // The loads' counts are needed before the first row can be written, hence this separate pass.
    // Notices are skipped because they use no load count.
    QSet<qint64> carichi;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Txt("modus") == "LETTURA")
            carichi.insert(NumeroCampo(rs, "carico"));
    QHash<qint64, qint64> letture;
    if (!lettureDeiCarichi(terminali, carichi, letture)) {
        out.report = Rifiuto(ErroreOrario("interrogazione non riuscita"));
        return out;
    }
    // Refers to the table inside the result: a later refusal replaces the whole report, including
    // rows already added.
    TabellaReport &t = out.report.tabella;
    t.intestazione = QStringList(19);
    t.intestazione[4] = "Resa del carico in percentuale";
    t.intestazione[7] =
        "attività del giorno cartelli ripassi e letture con evidenza del carico e del giorno di assegnazione";
    // The column headings are the first data row, under the two group titles. Their order must
    // match Scrivi for columns 0 to 10 and conteggi for the rest.
    t.righe << QStringList{"Numero terminale",
                           "Letturista",
                           "Data considerata",
                           "Giro Lettura",
                           "% cartoline rilevate sul totale \r\ndel carico o dei carichi",
                           "% letture con impedimento rilevate sul totale del carico o dei carichi",
                           "% letture con con valore di lettura sul totale del carico o dei carichi",
                           "Totale unico di letture e non letture con almeno 12 mesi ",
                           "Totale dei cartelli rilasciati",
                           "Nome carico e giorno",
                           "Data Consegna Cartelli",
                           "Totale cartoline",
                           "Totale letture con impedimento",
                           "Totale letture positive",
                           "Totale acc = A",
                           "Totale acc = P",
                           "Totale acc = N",
                           "Totale acc = I",
                           "Totale acc = E"};
    Rendiconto r(letture, t);
    // The first pass left the recordset at its end, so it has to be rewound.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (const esiti::Esito e = r.Record(rs); !e.ok) {
            out.report = Rifiuto(e);
            return out;
        }
    if (const esiti::Esito e = r.Fine(); !e.ok) {
        out.report = Rifiuto(e);
        return out;
    }
    out.vecchie = r.Vecchie();
    // One width per column, in heading order; a new column needs an entry here as well as a larger
    // count wherever 19 appears.
    const int larghezze[] = {600,  2500, 1300, 6000, 4200, 4200, 4200, 4600, 2600, 6000,
                             4200, 1600, 3000, 2000, 1330, 1330, 1330, 1330, 1330};
    for (int c = 0; c < 19; ++c)
        t.larghezze.insert(c, larghezze[c]);
    return out;
}

} // namespace letturisti
