#include "export/Fine_Spedizione.h"

#include "export/Griglia_Xls.h"
#include "shared/TestoAnsi.h"

#include <QDir>
#include <QFile>
#include <initializer_list>

namespace esportazione {

namespace {

// The clients whose delimited text goes to them as a workbook, with its separator and the columns
// kept as text.
struct TestoInCartella {
    const char16_t *chiave;
    QChar separatore;
    std::initializer_list<int> colonneTesto;
};
const TestoInCartella Conversioni[] = {
    {u"VARMELOCCA", ',', {}},
    {u"VARMELOCCA_2019", ',', {13}},
    {u"COMUNE_TAMBLO_MORVESSA", ';', {7, 13}},
};

// The workbook takes the output's own path (written beside it first, so that a failure leaves the
// text output in place).
bool inCartella(const UltimaUscita &u, const TestoInCartella &t, QString &errore)
{
    QList<QStringList> righe;
    if (!LeggiTestoDelimitato(u.percorso, t.separatore, righe, errore))
        return false;
    GrigliaXls g;
    for (const QStringList &r : std::as_const(righe))
        g.AggiungiRiga(r);
    for (int c : t.colonneTesto)
        g.SetColonnaTesto(c);
    const QString accanto = u.percorso + "_1";
    if (!g.Salva(accanto, QStringLiteral("Sheet1"), {}, &errore))
        return false;
    if (!QFile::remove(u.percorso) || !QFile::rename(accanto, u.percorso)) {
        errore = "Il foglio Excel " + accanto + " non ha preso il posto di " + u.percorso;
        return false;
    }
    return true;
}

} // namespace

bool LeggiTestoDelimitato(const QString &percorso, QChar separatore, QList<QStringList> &righe, QString &errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        errore = "Impossibile leggere il file " + percorso + ": " + f.errorString();
        return false;
    }
    const QString testo = importazione::DaAnsi(f.readAll());
    QStringList linee = testo.split(QStringLiteral("\r\n"));
    if (!linee.isEmpty() && linee.last().isEmpty())
        linee.removeLast();
    righe.clear();
    for (const QString &l : std::as_const(linee))
        righe << l.split(separatore);
    return true;
}

bool FineSpedizione(const UltimaUscita &u, const QDateTime &adesso, QString &errore)
{
    if (u.percorso.isEmpty())
        return true;
    for (const TestoInCartella &t : Conversioni)
        if (u.chiave == t.chiave && !inCartella(u, t, errore))
            return false;
    if (u.azienda.toUpper() == u"GALZO" && QFile::exists(u.percorso)) {
        const QString cartella = u.cartella + "BACKUP/";
        const QString copia = cartella + adesso.toString("yyyyMMdd_HHmmss") + "_" + u.nome;
        QDir().mkpath(cartella);
        // A second run within the same second replaces the copy of the first.
        QFile::remove(copia);
        if (!QFile::copy(u.percorso, copia)) {
            errore = "Impossibile copiare " + u.percorso + " in " + copia;
            return false;
        }
    }
    return true;
}

} // namespace esportazione
