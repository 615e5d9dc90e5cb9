// The .xlsx writer: what it is given reads back from its own workbook as it was, but for the
// characters no XML file can carry, which are left out with a warning. The input is a workbook (a
// package, "PK" first: its first sheet's texts are written again, as an archived workbook is) or
// text: the whole of it in one cell (when short enough), then its lines split at tabs.
#include "Comune.h"
#include "platform/Spreadsheet.h"

#include <cstdio>

namespace ss = platform::spreadsheet;

namespace {

// Control characters are stored as "_xHHHH_", seven characters each: texts stay under a size whose
// escapes fit a cell.
constexpr qsizetype MassimoTesto = 32767 / 8;

QList<QStringList> daTesto(const QString &testo)
{
    QList<QStringList> righe;
    if (testo.size() <= MassimoTesto)
        righe << QStringList{testo};
    for (const QString &riga : testo.split('\n'))
        righe << riga.split('\t');
    return righe;
}

std::optional<QList<QStringList>> daCartella(const QString &file, QString *errore = nullptr)
{
    const auto celle = ss::readCells(file, 0, errore);
    if (!celle)
        return std::nullopt;
    QList<QStringList> righe;
    for (const ss::CellRow &r : *celle) {
        QStringList riga;
        for (const ss::Cell &c : r)
            riga << c.text;
        righe << riga;
    }
    return righe;
}

// What must come back: each text without NUL, U+FFFE, U+FFFF and lone surrogates, with the trailing
// empty cells and rows that a reader drops left out.
QList<QStringList> attesi(const QList<QStringList> &righe, bool *cambiati)
{
    QList<QStringList> out;
    for (const QStringList &r : righe) {
        QStringList riga;
        for (const QString &t : r) {
            QString pulito;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const QChar c = t[i];
                if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
                    pulito += QString(c) + t[++i];
                else if (c.unicode() != 0 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF && !c.isSurrogate())
                    pulito += c;
            }
            *cambiati = *cambiati || pulito != t;
            riga << pulito;
        }
        while (!riga.isEmpty() && riga.last().isEmpty())
            riga.removeLast();
        out << riga;
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QByteArray dati = fz::Dati(data, size);
    std::optional<QList<QStringList>> righe;
    if (dati.startsWith("PK"))
        righe = daCartella(fz::Scrivi("archivio.xlsx", dati));
    else
        righe = daTesto(QString::fromUtf8(dati));
    if (!righe || righe->size() > 2000)
        return 0;
    for (const QStringList &r : *righe)
        for (const QString &t : r)
            if (t.size() > MassimoTesto)
                return 0;
    ss::SheetData foglio;
    foglio.rows = *righe;
    const QString file = fz::Cartella() + "/uscita.xlsx";
    QString errore;
    QStringList avvisi;
    if (!ss::writeXlsx(file, {foglio}, &errore, &avvisi)) {
        if (errore.isEmpty())
            fz::Violato("scrittura fallita senza un messaggio");
        return 0;
    }
    QString perche;
    const auto riletti = daCartella(file, &perche);
    if (!riletti) {
        std::fprintf(stderr, "%s\n", qPrintable(perche));
        fz::Violato("il foglio scritto non si rilegge");
    }
    bool cambiati = false;
    if (*riletti != attesi(*righe, &cambiati))
        fz::Violato("il foglio riletto non dà i testi scritti");
    if (cambiati == avvisi.isEmpty())
        fz::Violato("caratteri tolti senza avviso, o avviso senza caratteri tolti");
    return 0;
}
