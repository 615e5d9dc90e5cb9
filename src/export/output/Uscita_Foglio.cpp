/*
 * Replaces a finished delimited text with a workbook before publication, for the clients listed in
 * Fogli. Completa closes the text written through FileUscitaDisco, reads it back into rows, fills
 * a grid from them and saves it over the provisional text. It has to run after the last record and
 * before Pubblica, which then renames the workbook as it would the text.
 */
#include "export/output/Uscita_Foglio.h"

#include "export/grids/Griglia_Xls.h"
#include "platform/Paths.h"
#include "shared/files/TestoAnsi.h"

#include <QFile>

namespace esportazione {

namespace {

// FileUscitaFoglio keeps a reference to its entry, which stays valid because this table lives as
// long as the program.
const FoglioDalTesto Fogli[] = {
    {u"VARMELOCCA", ',', {}},
    {u"VARMELOCCA_2019", ',', {13}},
    {u"COMUNE_TAMBLO_MORVESSA", ';', {7, 13}},
};

} // namespace

const FoglioDalTesto *FoglioDelCliente(const QString &chiave)
{
    for (const FoglioDalTesto &f : Fogli)
        if (chiave == f.chiave)
            return &f;
    return nullptr;
}

bool FileUscitaFoglio::Completa()
{
    const QString testo = Provvisorio();
    // The name is empty when no file object exists, and chiudi would dereference it, so this test
    // comes first.
    if (testo.isEmpty() || !chiudi())
        return false;
    QList<QStringList> righe;
    QString errore;
    if (!LeggiTestoDelimitato(testo, foglio_.separatore, righe, errore)) {
        errore_ = errore;
        return false;
    }
    GrigliaXls g;
    for (const QStringList &r : std::as_const(righe))
        g.AggiungiRiga(r);
    for (int c : foglio_.colonneTesto)
        g.SetColonnaTesto(c);
    // Written beside the text first; then it takes the text's provisional name, which the
    // publication, the withdrawal and the journal know.
    const QString foglio = NomeProvvisorio(testo, QStringLiteral(".partial"));
    if (!g.Salva(foglio, QStringLiteral("Sheet1"), {}, &errore)) {
        QFile::remove(foglio);
        errore_ = "Il foglio Excel di " + percorso_ + " non è stato scritto: " + errore;
        return false;
    }
    if (!platform::paths::replaceFile(foglio, testo)) {
        QFile::remove(foglio);
        errore_ = "Il foglio Excel " + foglio + " non ha preso il posto del testo di " + percorso_;
        return false;
    }
    return true;
}

bool LeggiTestoDelimitato(const QString &percorso, QChar separatore, QList<QStringList> &righe, QString &errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = "Impossibile leggere il file " + percorso + ": " + f.errorString();
        return false;
    }
    const QString testo = importazione::DaAnsi(f.readAll());
    QStringList linee = testo.split(QStringLiteral("\r\n"));
    // The closing CR LF leaves an empty last piece: "a;b\r\nc;d\r\n" splits into three, and two
    // rows remain. An empty file gives no rows, while a blank line in the middle stays as a row
    // with one empty field.
    if (!linee.isEmpty() && linee.last().isEmpty())
        linee.removeLast();
    righe.clear();
    for (const QString &l : std::as_const(linee))
        righe << l.split(separatore);
    return true;
}

} // namespace esportazione
