/*
 * Creates, deletes, resets and replaces the canonical entries of the locality and address tables.
 * A typed entry takes its questions from Domande, is filled in through Imposta and is inserted by
 * CreaCanonica, which looks the spelling up first. Deleting and resetting hand a list of steps to
 * Esegui, which runs them in one transaction. Rimpiazza, for localities only, has its own
 * transaction because its updates need the id that its first statements find or insert.
 */
#include "addresses/Normalizzazione_Padri.h"

#include "addresses/Normalizzazione_Legami.h"
#include "addresses/Normalizzazione_Ricerche.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace normalizzazione {

namespace {

const QString Contesto = QStringLiteral("Normalizzazione");

QString Uguale_(const QString &s)
{
    return s;
}
QString Pulito(const QString &s)
{
    return s.trimmed();
}
QString PulitoMaiuscolo(const QString &s)
{
    return s.trimmed().toUpper();
}
QString Maiuscolo(const QString &s)
{
    return s.toUpper();
}
QString Nessuno(const QString &)
{
    return {};
}
// An empty province is accepted, otherwise the length must be 2. There is no trim here: " mi "
// passes only once PulitoMaiuscolo has made it "MI".
QString Provincia(const QString &v)
{
    return v.isEmpty() || v.size() == 2 ? QString()
                                        : "Il numero di caratteri della provincia dev'essere di 2, impossibile "
                                          "proseguire nell'inserimento di un indirizzo fittizio!";
}
QString Cap(const QString &v)
{
    if (v.isEmpty())
        return {};
    if (v.size() != 5)
        return "I caratteri del cap devono essere 5!";
    return Fuzioni::IsNumeric(v) ? QString() : "Il cap dev'essere numerico !";
}
QString Localita(const QString &v)
{
    return v.isEmpty() ? "Impossibile registrare un località nulla!" : QString();
}
QString LocalitaIndirizzo(const QString &v)
{
    return v.isEmpty() ? "Impossibile registrare un indirizzoo fittizio con la località nullo!" : QString();
}
QString Indirizzo(const QString &v)
{
    return v.trimmed().isEmpty() ? "Impossibile registrare un indirizzo fittizio l'indirizzo inserito è nullo!"
                                 : QString();
}

// One step of a change and the message of its failure (with the driver's text or without).
struct Passo {
    QString sql;
    QVariantList valori;
    QString errore;
    bool conTesto;
};

// Runs the steps in order and stops at the first that fails, keeping its index to choose the
// message: if the second of three fails, `fallito` is 1 and the third is not run.
esiti::Esito Esegui(const QVector<Passo> &passi)
{
    int fallito = -1;
    const bool ok = MySql::InTransazione(1, [&] {
        for (int i = 0; i < passi.size(); ++i)
            if (!MySql::Esegui(1, passi[i].sql, passi[i].valori, Contesto)) {
                fallito = i;
                return false;
            }
        return true;
    });
    if (ok)
        return esiti::Esito::Riuscito();
    // The transaction failed although no step did, so only the driver's message is left to show.
    if (fallito < 0)
        return esiti::Esito::Errore("#", "Errore", MySql::UltimoErrore);
    const Passo &p = passi[fallito];
    return esiti::Esito::Errore("#", "Errore", p.errore + (p.conTesto ? " [ " + MySql::UltimoErrore + " ]" : ""));
}

QString Figlie(Lato lato, qint64 figlie)
{
    if (figlie <= 0)
        return {};
    if (lato == Lato::Localita)
        return "Trovate " + QString::number(figlie) + " località figlie. \r\nQueste perderanno la normalizzazione.";
    return "Trovati " + QString::number(figlie) + " indirizzi figli. \r\nQuesti perderanno la normalizzazione.";
}

// The entry itself leaves the normalised rows.
Passo Parcheggia(Lato lato, qint64 id, const QString &errore)
{
    return {
        "UPDATE " + TabellaDi(lato).nome + " SET normalizzato=0 WHERE id=?", {id}, errore + QString::number(id), true};
}

// The children lose the parent's text but keep its id in `padre`. Whoever looks for children must
// therefore also ask for normalizzato=1, as Figlie, TotaleFiglie and Rimpiazza do, or parked rows
// would be taken for children.
QString Parcheggio(Lato lato)
{
    const Tabella &t = TabellaDi(lato);
    return "UPDATE " + t.nome + " SET normalizzato=0, " + t.colonnaPadre + "='' WHERE padre=?";
}

} // namespace

// The sides differ in order and in treatment: a locality's province is upper-cased, an address's
// only trimmed, and only a locality's cap is checked. Each `campo` must be a name that Imposta
// knows.
const QVector<Domanda> &Domande(Lato lato)
{
    static const QVector<Domanda> localita{
        {"provincia", "Inserire la provincia della località fittizia", "Provincia", PulitoMaiuscolo, Provincia},
        {"comune", "Inserire il comune della località fittizia", "Comune", Maiuscolo, Nessuno},
        {"cap", "Inserire il cap della località fittizia", "Cap", Pulito, Cap},
        {"localita", "Inserire la località fittizia", "Località", PulitoMaiuscolo, Localita},
    };
    static const QVector<Domanda> indirizzi{
        {"provincia", "Inserire la provincia dell'indirizzo fittizio", "Provincia", Pulito, Provincia},
        {"comune", "Inserire il comune dell'indirizzo fittizio", "Comune", Uguale_, Nessuno},
        {"localita", "Inserire la localita dell'indirizzo fittizio", "Località", Pulito, LocalitaIndirizzo},
        {"cap", "Inserire il cap dell'indirizzo fittizio", "Cap", Uguale_, Nessuno},
        {"indirizzo", "Inserire l'indirizzo fittizio", "Indirizzo", Uguale_, Indirizzo},
    };
    return lato == Lato::Localita ? localita : indirizzi;
}

// The arrays pair by position (nomi[3] is "cap", campi[3] is v.cap), so a new field goes in both
// at the same index and the loop's bound grows. An unknown name changes nothing.
void Imposta(Voce &v, const QString &campo, const QString &valore)
{
    QString *campi[] = {&v.provincia, &v.comune, &v.localita, &v.cap, &v.indirizzo};
    const char *nomi[] = {"provincia", "comune", "localita", "cap", "indirizzo"};
    for (int i = 0; i < 5; ++i)
        if (campo == nomi[i])
            *campi[i] = valore;
}

esiti::Esito CreaCanonica(Lato lato, const Voce &v, const QString &idLavorazione, bool &scritta)
{
    scritta = false;
    const bool loc = lato == Lato::Localita;
    const QString luogo = (loc ? "Errore nell'inserimento della località fittizia normalizzata con provincia: "
                               : "Errore nell'inserimento dell'indirizzo fittizio normalizzato con provincia: ") +
                          v.provincia + " comune: " + v.comune + " località: " + v.localita + " cap: " + v.cap +
                          (loc ? QString() : " indirizzo: " + v.indirizzo);
    qint64 esito = 0;
    QString errore;
    if (!Cerca(lato, idLavorazione, v, esito, errore))
        return esiti::Esito::Errore("#", "Errore", luogo + " [ " + errore + " ]");
    const QString nome =
        loc ? "In archivio, la località appena inserita" : "In archivio indirizzi normalizzati l'indirizzo";
    // The spelling already has a normalised row or, for an address, was replaced by an earlier
    // confirmation of this work order.
    if (esito > 0)
        return esiti::Esito::Errore(
            "", "", "ATTENZIONE! \r\n" + nome + (loc ? " : " : ": ") + Testo(lato, v) + " è già presente!");
    if (esito == Duplicato)
        return esiti::Esito::Errore("", "",
                                    "ATTENZIONE! \r\n" + nome + ": " + Testo(lato, v) +
                                        " è presente più volte. \r\nAvvisare l'assistenza per fare pulizia");
    // Any other negative answer ends as a success with nothing inserted; `scritta`, still false,
    // tells the caller.
    if (esito < 0)
        return esiti::Esito::Riuscito();
    const Tabella &t = TabellaDi(lato);
    // Same order as `t.chiave`, which gives the columns and the marks: for an address, (provincia,
    // comune, localita, cap, indirizzo, normalizzato) VALUES (?, ?, ?, ?, ?, 1). `padre` is not
    // written, so its default must be 0 for Canoniche to list the row.
    QVariantList valori{v.provincia, v.comune, v.localita, v.cap};
    if (!loc)
        valori << v.indirizzo;
    // In a transaction of its own: a row whose id cannot be read back after its insert is not kept.
    const QString sql = "INSERT INTO " + t.nome + " (" + t.chiave.join(", ") + ", normalizzato) VALUES (" +
                        QStringList(t.chiave.size(), "?").join(", ") + ", 1)";
    if (!MySql::InTransazione(1, [&] { return MySql::Esegui(1, sql, valori, Contesto); }))
        return esiti::Esito::Errore("#", "Errore", luogo + " [ " + MySql::UltimoErrore + " ]");
    scritta = true;
    return esiti::Esito::Riuscito();
}

QString DomandaCancellazione(Lato lato, qint64 figlie)
{
    return (lato == Lato::Localita ? "Sei sicuro di voler cancellare questo PADRE e rimettere i suoi figli come "
                                     "località NON RICONOSCIUTE? "
                                   : "Sei sicuro di voler cancellare questo PADRE e rimettere i suoi figli come "
                                     "indirizzi NON RICONOSCIUTI? ") +
           QString("\r\n") + Figlie(lato, figlie);
}

QString DomandaAnnullamento(Lato lato, qint64 figlie)
{
    return (lato == Lato::Localita ? "Sei sicuro di trasformare questo PADRE come ANAGRAFICA NON RICONOSCIUTA?"
                                   : "Sei sicuro di trasformare questo PADRE come INDIRIZZO NON RICONOSCIUTO?") +
           QString("\r\n") + Figlie(lato, figlie);
}

// With entry 7 and children 8 and 9, row 7 is deleted, while 8 and 9 stay with normalizzato=0, an
// empty parent text and `padre` still 7.
esiti::Esito CancellaCanonica(Lato lato, qint64 id)
{
    const Tabella &t = TabellaDi(lato);
    const QString n = QString::number(id);
    const bool loc = lato == Lato::Localita;
    return Esegui({
        Parcheggia(lato, id,
                   loc ? "Errore nel resettare la localita normalizzata con id: "
                       : "Errore nel resettare l'indirizzo fittizio normalizzato con id: "),
        {"DELETE FROM " + t.nome + " WHERE id=?",
         {id},
         (loc ? "Errore nel cancellare la località normalizzata con id: "
              : "Errore nel cancellare l'indirizzo fittizio con id: ") +
             n,
         false},
        {Parcheggio(lato),
         {id},
         (loc ? "Errore nel resettare i figli della localita normalizzata con id: "
              : "Errore nel resettare i figli dell'indirizzo fittizio normalizzato con id: ") +
             n,
         false},
    });
}

// The steps of CancellaCanonica without the delete, so the entry's row remains and Rimpiazza can
// use it again.
esiti::Esito AnnullaCanonica(Lato lato, qint64 id)
{
    const QString n = QString::number(id);
    const bool loc = lato == Lato::Localita;
    return Esegui({
        Parcheggia(lato, id,
                   loc ? "Errore nel resettare la localita normalizzata con id: "
                       : "Errore nel resettare l'indirizzo normalizzato con id: "),
        {Parcheggio(lato),
         {id},
         (loc ? "Errore nel resettare i figli della localita normalizzata con id: "
              : "Errore nel resettare i figli dell'indirizzo normalizzato con id: ") +
             n,
         false},
    });
}

// If entry 7 has children 8 and 9 and the new spelling is row 12, then 12 ends with padre=0, and
// 7, 8 and 9 end with padre=12 and the new locality as parent text.
esiti::Esito Rimpiazza(const Voce &nuova, qint64 vecchia)
{
    const QVariantList chiave{nuova.provincia, nuova.comune, nuova.localita, nuova.cap};
    const QString dove =
        Uguale("provincia") + " AND " + Uguale("comune") + " AND " + Uguale("localita") + " AND " + Uguale("cap");
    // The lambda sets this for refusals that have their own text. If it is still a success after a
    // failed transaction, the driver's message is used instead.
    esiti::Esito esito = esiti::Esito::Riuscito();
    const bool ok = MySql::InTransazione(1, [&] {
        // The spelling's own row: the normalised one, else its parked one, else a new one.
        MySql::Recordset rs;
        // Normalised rows sort first, so two rows are enough to detect a duplicate. FOR UPDATE
        // holds them until the transaction ends, so they cannot change before the updates below.
        if (!MySql::Esegui(1, rs,
                           "SELECT id, normalizzato FROM localita_normalizzate WHERE " + dove +
                               " ORDER BY normalizzato DESC, id LIMIT 2 FOR UPDATE",
                           chiave, Contesto))
            return false;
        qint64 id = 0;
        if (!rs.Eof()) {
            rs.MoveNext();
            // By the sort, a normalised second row means that the first is normalised too. A
            // parked second row is no obstacle: the first is used.
            if (!rs.Eof() && rs.TxtNum("normalizzato") == "1") {
                esito = Duplicata(Lato::Localita, nuova);
                return false;
            }
            rs.MoveFirst();
            id = rs.Field("id").toLongLong();
        }
        if (id == 0) {
            if (!MySql::Esegui(1,
                               "INSERT INTO localita_normalizzate (provincia, comune, localita, cap, normalizzato) "
                               "VALUES (?, ?, ?, ?, 1)",
                               chiave, Contesto))
                return false;
            id = MySql::UltimoIdInserito.toLongLong();
        }
        // When the spelling is the old entry itself, going on would make it its own child.
        if (id <= 0 || id == vecchia) {
            esito = esiti::Esito::Errore("#", "Errore", "Rimpiazzo impossibile per la località " + nuova.localita);
            return false;
        }
        const QString figlia = "UPDATE localita_normalizzate SET normalizzato=1, padre=?, localita_padre=? WHERE ";
        // The order matters: were row 12 a child of 7, the second update would make it its own
        // parent if `padre` had not been cleared first. That update asks for normalizzato=1 so
        // that parked rows still holding padre=7 stay parked. The old entry is then linked by its
        // id.
        return MySql::Esegui(1,
                             "UPDATE localita_normalizzate SET normalizzato=1, padre=0, localita_padre='' WHERE id=?",
                             {id}, Contesto) &&
               MySql::Esegui(1, figlia + "normalizzato=1 AND padre=?", {id, nuova.localita, vecchia}, Contesto) &&
               MySql::Esegui(1, figlia + "id=?", {id, nuova.localita, vecchia}, Contesto);
    });
    if (ok)
        return esiti::Esito::Riuscito();
    if (!esito.ok)
        return esito;
    return esiti::Esito::Errore("#", "Errore", "Errore nel rimpiazzo del padre [ " + MySql::UltimoErrore + " ]");
}

} // namespace normalizzazione
