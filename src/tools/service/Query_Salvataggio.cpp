/*
 * Runs a console statement again and saves all of its rows, either streamed as text into a
 * QSaveFile or gathered in memory and written as one sheet. SalvaRisultatoQuery chooses between
 * the two; for a workbook it chains LeggiRisultatoQuery and ScriviFoglioQuery, which can also be
 * called one after the other. Failures come back as false with the reason in `errore`.
 */
#include "tools/service/Query_Salvataggio.h"

#include "platform/Paths.h"
#include "platform/Spreadsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace servizio {

QString NomeSalvataggio(const QString &scelto)
{
    const QFileInfo f(scelto);
    QString nome = f.fileName();
    const int punto = int(nome.lastIndexOf('.'));
    // In "griglia..csv" the last dot is at 8 and the one at 7 goes. The test on `punto` also
    // covers names with no dot (-1) or only a leading one.
    if (punto > 0 && nome[punto - 1] == '.')
        nome.remove(punto - 1, 1);
    return f.dir().filePath(nome);
}

QString NomeNelFormato(const QString &nome, bool excel)
{
    const QStringList estensioni = excel ? QStringList{".xls", ".xlsx"} : QStringList{".csv"};
    for (const QString &e : estensioni)
        if (nome.endsWith(e, Qt::CaseInsensitive))
            return nome;
    // With `excel`, "dati.csv" becomes "dati.csv.xls", while "Dati.XLSX" is kept.
    return nome + estensioni.first();
}

bool LeggiRisultatoQuery(const QString &sql, const OpzioniQuery &opzioni, QList<QStringList> &righe, QString &errore,
                         FermoQuery *fermo)
{
    OpzioniQuery o = opzioni;
    o.limiteRighe = 0; // every row goes to the file, none is kept twice
    righe.clear();
    const RisultatoQuery r = EseguiQueryLettura(
        sql, o, [&](const QStringList &riga) { righe.append(riga); }, fermo);
    if (r.ok)
        return true;
    errore = r.errore;
    // Rows received before the failure are dropped, so the caller never gets part of a result.
    righe.clear();
    return false;
}

bool ScriviFoglioQuery(const QString &percorso, const QList<QStringList> &righe, QString &errore)
{
    platform::spreadsheet::SheetData foglio;
    foglio.rows = righe;
    foglio.boldHeader = true;
    foglio.numericColumns = ColonneNumeriche(righe, 1);
    return platform::spreadsheet::writeWorkbook(percorso, {foglio}, &errore);
}

bool SalvaRisultatoQuery(const QString &sql, const QString &percorso, bool excel, const OpzioniQuery &opzioni,
                         QString &errore, FermoQuery *fermo)
{
    if (excel) {
        QList<QStringList> righe;
        return LeggiRisultatoQuery(sql, opzioni, righe, errore, fermo) && ScriviFoglioQuery(percorso, righe, errore);
    }
    OpzioniQuery o = opzioni;
    o.limiteRighe = 0;
    // QSaveFile replaces `percorso` only on commit, so a file already there survives a failed
    // save.
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        errore = f.errorString();
        return false;
    }
    f.write("\xEF\xBB\xBF");
    const RisultatoQuery r = EseguiQueryLettura(
        sql, o, [&](const QStringList &riga) { f.write((riga.join(';') + "\r\n").toUtf8()); }, fermo);
    // A save stopped while its statement was ending is not written, however the statement ended.
    if (!r.ok || (fermo && fermo->fermata())) {
        errore = r.ok ? QStringLiteral("salvataggio interrotto su richiesta") : r.errore;
        f.cancelWriting();
        return false;
    }
    return platform::paths::commitSaveFile(f, "SalvaRisultatoQuery", &errore);
}

} // namespace servizio
