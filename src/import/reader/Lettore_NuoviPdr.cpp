/*
 * Gives a number from `nuovi_pdr` to each supply-point text, adding the text to the table when it
 * is not there yet. Callers build a key, queue it with Richiedi, call Risolvi once for the whole
 * queue, read the codes by index and then empty the queue with Svuota. The codes found are kept in
 * two caches that outlive the queue, one for exact keys and one for prefix keys, so a repeated key
 * costs no further statement. The Ritorna_ functions run the same path for a single key, setting
 * aside any queue under way.
 */
#include "import/reader/Lettore_NuoviPdr.h"

#include "shared/files/TestoAnsi.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QSet>

namespace importazione {

using Fuzioni::Trim;

namespace {

// Keys that go into one statement: 450 keys to look up make three statements, of 200, 200 and 50.
constexpr int chiaviPerIstruzione = 200;

// A LIKE pattern for texts that start with the key. The backslash is doubled first; done last, it
// would also double the ones just put before "%" and "_". "A_1" gives "A\_1%".
QString modello(const QString &chiave)
{
    QString p = chiave;
    p.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
    return p + "%";
}

} // namespace

bool NuoviPdr::Memorizzabile(const QString &chiave)
{
    // `pod` holds the code page's characters only: any other becomes "?" and two keys would share a code.
    return chiave.size() <= LunghezzaMassima && DaAnsi(AdAnsi(chiave)) == chiave;
}

QString NuoviPdr::Chiave(const QString &azienda, const QString &pod, const QString &prog_contatore, bool &vuota)
{
    vuota = false;
    const QString p = Trim(pod);
    if (azienda == "BRUK") {
        const QString prog = Trim(prog_contatore);
        const double n = Fuzioni::ValoreNumerico(prog);
        // The counter must be a number from 1 to 3; for anything else `vuota` tells the caller to
        // give no code and make no look-up.
        if (!Fuzioni::IsNumeric(prog) || !(n >= 1 && n <= 3)) {
            vuota = true;
            return {};
        }
        return p + prog;
    }
    if (azienda == "MULVO") {
        static const QStringList suffissi = {"1C", "1F", "2C", "2F"};
        // The position in the list picks the suffix: counter "3" has index 2 and adds "2C". The
        // counter is compared untrimmed, and an unlisted one leaves the bare supply point as key.
        const int k = QStringList{"1", "2", "3", "4"}.indexOf(prog_contatore);
        return p + (k >= 0 ? suffissi[k] : QString());
    }
    if (azienda == "VELMUDA")
        return QString(p).replace('\'', '^');
    return p;
}

QString NuoviPdr::ChiavePirvu(const QString &pod, const QString &secondo, const QString &terzo)
{
    // The separators stay even when a part is empty, so "A", "", "B" gives "A__B", distinct from
    // "A", "B", "" which gives "A_B_".
    return Trim(pod) + "_" + Trim(secondo) + "_" + Trim(terzo);
}

// Both lists grow together, so one index serves the request and its result. The same key may be
// queued twice: each request has its own index, and Risolvi looks the key up once.
int NuoviPdr::Richiedi(const QString &chiave, Variante variante)
{
    attesa_.append({chiave, variante});
    risultati_.append(QString());
    return int(attesa_.size()) - 1;
}

void NuoviPdr::Svuota()
{
    attesa_.clear();
    risultati_.clear();
}

void NuoviPdr::segnalaVuoto(Variante v)
{
    static const char *testi[] = {
        "Tabella nuovi_pdr: nuovo pdr inconsistente. Contattare subito l'assistenza",
        "Tabella nuovi_pdr Pirvu 2020: nuovo pdr inconsistente. Contattare subito l'assistenza",
        "Tabella nuovi_pdr Gran Brolt 2020: nuovo pdr inconsistente. Contattare subito l'assistenza"};
    // The texts above follow the order of the Variante enum, which is also the index of
    // segnalato_.
    const int i = int(v);
    main_prg::ScriviLog(QString("### ") + testi[i]);
    // Once per file: the same fault would otherwise stop every record with a box of its own.
    if (!segnalato_[i]) {
        segnalato_[i] = true;
        main_prg::MostraMessaggio("#", "Errore", testi[i]);
    }
}

bool NuoviPdr::cerca(const QVector<int> &indici, bool prefisso)
{
    QHash<QString, QString> &noti = noti_[prefisso ? 1 : 0];
    for (qsizetype da = 0; da < indici.size(); da += chiaviPerIstruzione) {
        const QVector<int> parte = indici.mid(da, chiaviPerIstruzione);
        QString sql;
        for (qsizetype j = 0; j < parte.size(); ++j) {
            const QString &k = attesa_[parte[j]].chiave;
            // One indexed look-up per key, compared by the server as the single look-up compares it.
            const QString cond =
                prefisso ? "pod like " + Fuzioni::TraApici(modello(k)) + " and left(pod,10)=" + Fuzioni::TraApici(k)
                         : "pod=" + Fuzioni::TraApici(k);
            // Each key gets its own numbered row, even when the inner select finds nothing. `n`
            // leads back to the key whatever the order of the rows, and with several matches the
            // lowest code wins.
            sql += (j ? " union all select " : "select ") + QString::number(j) +
                   " as n, (select cast(id_nuovo_pdr as unsigned) from nuovi_pdr where " + cond +
                   " order by id_nuovo_pdr limit 1) as id";
        }
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, sql))
            return false;
        const int iId = rs.FieldIndex("id"), iN = rs.FieldIndex("n");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Txt(iId);
            // A key without a code stays out of the cache; Risolvi takes that as the sign that it
            // must be added.
            if (!Trim(id).isEmpty())
                noti.insert(attesa_[parte[int(rs.Intero(iN))]].chiave, id);
        }
    }
    return true;
}

platform::Outcome NuoviPdr::aggiungi(const QVector<int> &indici)
{
    for (qsizetype da = 0; da < indici.size(); da += chiaviPerIstruzione) {
        QString sql = "insert ignore into nuovi_pdr (pod) values ";
        const QVector<int> parte = indici.mid(da, chiaviPerIstruzione);
        for (qsizetype j = 0; j < parte.size(); ++j)
            sql += (j ? ",(" : "(") + Fuzioni::TraApici(attesa_[parte[j]].chiave) + ")";
        // A key another workstation added meanwhile is ignored as a duplicate; any other refusal
        // would leave readings without their code.
        if (!MySql::EseguiQuery(1, sql)) {
            main_prg::ScriviLog("### Errore nell'inserire i nuovi pdr [ " + MySql::UltimoErrore + " ]");
            return false;
        }
    }
    return true;
}

bool NuoviPdr::Risolvi()
{
    // First the exact keys, then the prefix ones: each kind has its own cache and its own
    // condition, so they cannot share a statement.
    for (int prefisso = 0; prefisso < 2; ++prefisso) {
        QVector<int> daCercare;
        QSet<QString> viste;
        for (int i = 0; i < attesa_.size(); ++i) {
            const Richiesta &r = attesa_[i];
            if ((r.variante == Variante::GranBrolt) != bool(prefisso) || !Memorizzabile(r.chiave))
                continue;
            if (!noti_[prefisso].contains(r.chiave) && !viste.contains(r.chiave)) {
                // A key queued by several records goes into the statement once.
                viste.insert(r.chiave);
                daCercare.append(i);
            }
        }
        if (daCercare.isEmpty())
            continue;
        if (!cerca(daCercare, prefisso))
            return false;
        QVector<int> mancanti;
        for (int i : daCercare)
            if (!noti_[prefisso].contains(attesa_[i].chiave))
                mancanti.append(i);
        // The insert does not give back the codes, so the added keys are looked up again. This
        // also finds the code of a key that another workstation added first.
        if (!mancanti.isEmpty() && (!aggiungi(mancanti) || !cerca(mancanti, prefisso)))
            return false;
    }
    // Keys that cannot be stored were skipped above and have no cache entry: their result is empty
    // and is reported here, while the function still returns true.
    for (int i = 0; i < attesa_.size(); ++i) {
        const Richiesta &r = attesa_[i];
        risultati_[i] = noti_[r.variante == Variante::GranBrolt ? 1 : 0].value(r.chiave);
        if (Trim(risultati_[i]).isEmpty())
            segnalaVuoto(r.variante);
    }
    return true;
}

QString NuoviPdr::uno(const QString &chiave, Variante v)
{
    // The requests of a batch under way wait meanwhile.
    QVector<Richiesta> attesa = std::move(attesa_);
    QStringList risultati = std::move(risultati_);
    // The single key then takes index 0 of an empty queue. The caches are shared, so a code found
    // here also serves the batch put back below.
    Svuota();
    Richiedi(chiave, v);
    nonRisolto_ = !Risolvi();
    const QString r = nonRisolto_ ? QString() : Risultato(0);
    attesa_ = std::move(attesa);
    risultati_ = std::move(risultati);
    return r;
}

QString NuoviPdr::Ritorna_NuovoPdr(const QString &azienda, const QString &Pod, const QString &prog_contatore)
{
    bool vuota = false;
    const QString k = Chiave(azienda, Pod, prog_contatore, vuota);
    // Reset here because uno(), which sets it, is not called when the key is empty: an empty code
    // with a false flag means that the rule gives none, not that the database failed.
    nonRisolto_ = false;
    return vuota ? QString() : uno(k, Variante::Normale);
}

QString NuoviPdr::Ritorna_NuovoPdr_PIRVU(const QString &pod, const QString &secondo, const QString &terzo)
{
    return uno(ChiavePirvu(pod, secondo, terzo), Variante::Pirvu);
}

QString NuoviPdr::Ritorna_NuovoPdr_GRAN_BROLT(const QString &pod)
{
    return uno(Trim(pod), Variante::GranBrolt);
}

} // namespace importazione
