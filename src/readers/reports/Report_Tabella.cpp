/*
 * Holds what the reader reports share: reading a table by grid position, the outcomes that stand
 * for a refusal, and the writing of numbers under the report locale. A report returns either a
 * filled table or `Rifiuto` around an outcome, and `MostraEsito` later decides whether there is
 * still something to tell. Amounts in hundredths stay whole numbers until they become text, so no
 * binary rounding enters them.
 */
#include "readers/reports/Report_Tabella.h"

#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

namespace letturisti {

int TabellaReport::Colonne() const
{
    // Rows may be longer than the header, so the widest of them all sets the count.
    qsizetype n = intestazione.size();
    for (const QStringList &r : righe)
        n = std::max(n, r.size());
    return int(n);
}

QString TabellaReport::Cella(int riga, int colonna) const
{
    // Grid row 0 is the header, so data row n sits at index n - 1. `value` gives an empty text for
    // a column the row does not have.
    if (riga == 0)
        return intestazione.value(colonna);
    return riga > 0 && riga <= righe.size() ? righe[riga - 1].value(colonna) : QString();
}

esiti::Esito GiaSegnalato()
{
    // The empty text is the mark `MostraEsito` looks for to stay silent, while the outcome still
    // counts as failed.
    return esiti::Esito::Errore({}, {}, {});
}

EsitoReport Rifiuto(const esiti::Esito &esito)
{
    return {esito, {}};
}

esiti::Esito NessunDato()
{
    return esiti::Esito::Errore("!", "Avviso", "Non ci sono dati nel periodo indicato");
}

esiti::Esito NonHannoLavorato(const QString &titolo)
{
    return esiti::Esito::Errore("!", titolo, "I terminali selezionati non hanno lavorato nel periodo indicato");
}

bool MostraEsito(const esiti::Esito &esito)
{
    if (!esito.ok && !esito.testo.isEmpty())
        main_prg::MostraMessaggio(esito.tipo, esito.titolo, esito.testo);
    return esito.ok;
}

QLocale LocaleReport()
{
    const QString nome =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "locale_report", "it_IT").trimmed();
    // A setting that is present but blank counts as unset.
    const QLocale l(nome.isEmpty() ? QStringLiteral("it_IT") : nome);
    // An unknown name falls back to the C locale: the office's figures stay Italian instead.
    return l.language() == QLocale::C ? QLocale(QLocale::Italian, QLocale::Italy) : l;
}

QString FormatoFisso(double valore, const QLocale &locale)
{
    QLocale l = locale;
    // Replaces the options of a copy, so the caller's locale keeps its own: 1234.5 becomes
    // "1234,50" in Italian.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valore, 'f', 2);
}

QString TestoCentesimi(qint64 centesimi, const QLocale &locale, bool dueZeri)
{
    // The sign is taken off first because -5 / 100 is 0 and would lose it: -5 gives "-0,05".
    const QString segno = centesimi < 0 ? QStringLiteral("-") : QString();
    const qint64 n = centesimi < 0 ? -centesimi : centesimi;
    const qint64 resto = n % 100;
    const QString intero = segno + QString::number(n / 100);
    if (resto == 0)
        return dueZeri ? intero + locale.decimalPoint() + "00" : intero;
    // A remainder of 50 is written "5", one of 5 is padded to "05"; without the padding 3.05 would
    // read as 3.5.
    const QString decimali =
        resto % 10 == 0 ? QString::number(resto / 10) : QString::number(resto).rightJustified(2, '0');
    return intero + locale.decimalPoint() + decimali;
}

qint64 PercentualeCentesimi(qint64 parte, qint64 totale)
{
    // Whole numbers throughout, so that a half is a half and not a binary neighbour of it.
    const qint64 numeratore = parte * 10000;
    // `totale` must be above zero. For 3 of 32, 30000 / 32 is 937 with remainder 16, exactly half,
    // and the odd 937 goes up to 938.
    qint64 q = numeratore / totale, r = numeratore % totale;
    // Division truncates towards zero, so a negative remainder is shifted to make the quotient a
    // floor; the half test below then works for both signs. For -1 of 32, -312 remainder -16
    // becomes -313 remainder 16, then rounds to -312.
    if (r < 0) {
        r += totale;
        --q;
    }
    if (2 * r > totale || (2 * r == totale && q % 2 != 0))
        ++q;
    return q;
}

QString FormatoMigliaia(qint64 valore, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions({});
    return valore == 0 ? QString() : l.toString(valore);
}

TabellaReport TabellaDelRecordset(MySql::Recordset &rs, int larghezza)
{
    TabellaReport t;
    t.intestazione = rs.FieldNames();
    // Starts from the current row without rewinding and leaves the recordset at its end.
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList riga;
        for (int c = 0; c < rs.FieldCount(); ++c)
            riga << rs.Txt(c);
        t.righe << riga;
    }
    for (int c = 0; c < t.intestazione.size(); ++c)
        t.larghezze.insert(c, larghezza);
    t.intestazioneGrassetto = true;
    return t;
}

} // namespace letturisti
