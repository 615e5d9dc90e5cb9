/*
 * Holds what the readers' reports share: access to the cells of a table, ready-made refusals and
 * number formats. A report that cannot go on wraps an outcome with Rifiuto, which pairs it with an
 * empty table, and MostraEsito later shows its text and tells the caller whether to continue.
 */
#include "readers/Report_Tabella.h"

#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

namespace letturisti {

int TabellaReport::Colonne() const
{
    qsizetype n = intestazione.size();
    for (const QStringList &r : righe)
        n = std::max(n, r.size());
    return int(n);
}

QString TabellaReport::Cella(int riga, int colonna) const
{
    // Row 0 is the heading and row n is righe[n - 1]. A position outside the table gives an empty
    // string.
    if (riga == 0)
        return intestazione.value(colonna);
    return riga > 0 && riga <= righe.size() ? righe[riga - 1].value(colonna) : QString();
}

esiti::Esito GiaSegnalato()
{
    // With no text MostraEsito stays silent yet still returns false, so the user is not told
    // twice.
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
    const QLocale l(nome.isEmpty() ? QStringLiteral("it_IT") : nome);
    // An unknown name falls back to the C locale: the office's figures stay Italian instead.
    return l.language() == QLocale::C ? QLocale(QLocale::Italian, QLocale::Italy) : l;
}

QString FormatoFisso(double valore, const QLocale &locale)
{
    QLocale l = locale;
    // No thousands separator: 1234.5 gives "1234,50" in Italian.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valore, 'f', 2);
}

QString FormatoMigliaia(qint64 valore, const QLocale &locale)
{
    QLocale l = locale;
    // Clearing the options brings the separators back: 1234567 gives "1.234.567" in Italian.
    l.setNumberOptions({});
    return valore == 0 ? QString() : l.toString(valore);
}

} // namespace letturisti
