#pragma once
// What a reader report gives the grid viewer: a header row, the data rows and how they look (column
// widths in twips, hidden columns, column keys, coloured or bold blocks of cells, alignments). The
// number forms the reports print, under one locale setting (PARAMETRI/locale_report, "it_IT" when
// unset): "fixed" with two decimals and the thousands form "###,###".

#include "shared/windows/Esito.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

namespace MySql {
class Recordset;
}

namespace letturisti {

enum class Allineamento { Predefinito, Sinistra, Centro, Destra };

// A block of cells, rows of the grid (0 the header, data from 1) and columns, ends included.
struct AreaReport {
    int riga1 = 0, colonna1 = 0, riga2 = 0, colonna2 = 0;
    quint32 sfondo = 0; // 0xRRGGBB; 0 keeps the grid's own
    bool grassetto = false;
    bool corsivo = false;
};

struct TabellaReport {
    QStringList intestazione;
    QList<QStringList> righe; // a row shorter than the header leaves the rest empty
    QHash<int, int> larghezze;
    QSet<int> nascoste;
    QHash<int, QString> chiavi;
    QHash<int, Allineamento> allineamenti;
    QList<AreaReport> aree;
    int altezzaRighe = 0;         // twips; 0 keeps the grid's own
    int altezzaIntestazione = 0;  // twips, the header row alone; 0 keeps the grid's own
    int dimensioneCarattere = 0;  // points, the whole grid; 0 keeps the grid's own
    bool adattaLarghezze = false; // every column as wide as its texts, after the widths above
    bool intestazioneGrassetto = false;
    bool intestazioneCentrata = false;

    int Colonne() const;
    // The cell of grid row `riga` (0 the header), empty outside the table.
    QString Cella(int riga, int colonna) const;
};

// The outcome of a report: the table, or the message that ends it. A refusal with no text is a
// failure already told to the user (a statement that could not run).
struct EsitoReport {
    esiti::Esito esito;
    TabellaReport tabella;
    bool Ok() const { return esito.ok; }
};
esiti::Esito GiaSegnalato();
EsitoReport Rifiuto(const esiti::Esito &esito);
// The rows of the recordset from its current one, every value as text (Null empty), under its column
// names in bold, every column `larghezza` twips wide.
TabellaReport TabellaDelRecordset(MySql::Recordset &rs, int larghezza);
// "Non ci sono dati nel periodo indicato", the empty result of most reports.
esiti::Esito NessunDato();
// "I terminali selezionati non hanno lavorato nel periodo indicato", under the report's title.
esiti::Esito NonHannoLavorato(const QString &titolo);
// Shows the refusal's message unless it was already told; the outcome's ok.
bool MostraEsito(const esiti::Esito &esito);

// The reports' red (the total rows) and the pause colour of the work-time report.
inline constexpr quint32 Rosso = 0xFF0000;
inline constexpr quint32 CianoPausa = 0x66FFFF;

// The locale of the printed numbers, read from the settings (a report reads it once).
QLocale LocaleReport();
// `valore` with two decimals, no thousands separator ("37,50").
QString FormatoFisso(double valore, const QLocale &locale);
// A value in hundredths with the locale's decimal mark and no thousands separator, without trailing
// zeros ("7,5", "3,12", "5"), or with ",00" when it is whole and `dueZeri` ("5,00").
QString TestoCentesimi(qint64 centesimi, const QLocale &locale, bool dueZeri);
// The share `parte` of `totale` in hundredths of a per cent (100 * parte / totale to two decimals),
// a half going to the even hundredth: 1 of 32 is 3.125 and gives 312.
qint64 PercentualeCentesimi(qint64 parte, qint64 totale);
// A count grouped by thousands ("2.500"); 0 gives the empty text.
QString FormatoMigliaia(qint64 valore, const QLocale &locale);

} // namespace letturisti
