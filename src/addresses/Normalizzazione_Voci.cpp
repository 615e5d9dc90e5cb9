/*
 * Reads the normalisation tables and compares them with the readings, without writing anything.
 * The statements for both sides are assembled from a Tabella, which names the table, its key and
 * its parent-text column. Gruppi links the readings' spellings to their known rows and
 * NonRiconosciute keeps those with none; Canoniche and Figlie list rows through Leggi;
 * GiaNormalizzata and LocalitaFatte check the work order's records through TuttiRegistrati. A
 * failed read returns false with the driver's text in `errore`.
 */
#include "addresses/Normalizzazione_Voci.h"

#include "startup/MySql.h"

namespace normalizzazione {

namespace {

const QString Contesto = QStringLiteral("Normalizzazione");

// The order of `chiave` is relied on: CreaCanonica binds its values in this order and Unisci pairs
// the columns by position.
const Tabella Localita{
    "localita_normalizzate", "localita", "localita_padre", {"provincia", "comune", "localita", "cap"}};
const Tabella Indirizzi{
    "indirizzi_normalizzati", "indirizzo", "indirizzo_padre", {"provincia", "comune", "localita", "cap", "indirizzo"}};

// "IFNULL(a.x, '') AS k0, ..." or "IFNULL(x, '')" joined, for the key columns of a side.
QStringList Chiavi(const QStringList &colonne, const QString &alias)
{
    QStringList k;
    for (const QString &c : colonne)
        k << "IFNULL(" + alias + c + ", '')";
    return k;
}

// `b` needs at least as many items as `a`. A first pair gives "n.k0=IFNULL(g.provincia, '')", and
// the pairs are joined with AND.
QString Unisci(const QStringList &a, const QStringList &b)
{
    QStringList c;
    for (int i = 0; i < a.size(); ++i)
        c << a[i] + "=" + b[i];
    return c.join(" AND ");
}

QStringList Etichette(int n)
{
    QStringList k;
    for (int i = 0; i < n; ++i)
        k << "k" + QString::number(i);
    return k;
}

QStringList ConAlias(const QStringList &espressioni)
{
    QStringList r;
    for (int i = 0; i < espressioni.size(); ++i)
        r << espressioni[i] + " AS k" + QString::number(i);
    return r;
}

QStringList Prefissa(const QStringList &nomi, const QString &alias)
{
    QStringList r;
    for (const QString &n : nomi)
        r << alias + n;
    return r;
}

// The work order's groups joined with the normalised rows of their key and, for addresses, with the
// latest substitution recorded for the work order under that text.
QString IstruzioneGruppi(Lato lato, bool filtro)
{
    const Tabella &t = TabellaDi(lato);
    const QStringList k = Etichette(int(t.chiave.size()));
    const QStringList g = Chiavi(t.chiave, "g.");
    // No normalised row leaves conta null and gives 0, one gives its id, two or more give -1.
    QString esito = "CASE WHEN n.conta>1 THEN -1 WHEN n.conta=1 THEN n.id ELSE 0 END";
    QString registro;
    if (lato == Lato::Indirizzi) {
        QStringList e = Chiavi({"provincia", "comune", "localita", "cap", "indirizzo_normalizzato"}, "e.");
        // MAX(id) picks the last substitution recorded for each text. The closing `n.conta IS
        // NULL` lets it count only where no normalised row matches, the same precedence as in
        // CercaIndirizzo.
        registro = " LEFT JOIN (SELECT " + ConAlias(e).join(", ") +
                   ", e.id_indirizzofiglio AS figlio FROM localita_indirizzi_ente e JOIN (SELECT MAX(id) AS id FROM "
                   "localita_indirizzi_ente WHERE id_lavorazione=? GROUP BY " +
                   Chiavi({"provincia", "comune", "localita", "cap", "indirizzo_normalizzato"}, "").join(", ") +
                   ") u ON u.id=e.id) f ON " + Unisci(Prefissa(k, "f."), g) + " AND n.conta IS NULL";
        esito = "CASE WHEN n.conta>1 THEN -1 WHEN n.conta=1 THEN n.id ELSE IFNULL(f.figlio, 0) END";
    }
    // From the inside out: `g` holds the spellings in the readings, `n` and `f` what is known of
    // them, `r` the answer, and `m` the row it points to. The joins compare through IFNULL because
    // a null equals nothing in SQL; a null and an empty cap stay two groups but meet the same `n`.
    // The marks run progressivo, filter, work order.
    return "SELECT " + Prefissa(t.chiave, "r.").join(", ") +
           ", r.esito, m.id AS m_id, m.normalizzato AS m_normalizzato, m.padre AS m_padre, m." + t.colonnaPadre +
           " AS m_testo_padre FROM (SELECT " + Prefissa(t.chiave, "g.").join(", ") + ", " + esito +
           " AS esito FROM (SELECT " + t.chiave.join(", ") + " FROM letture WHERE progressivo=?" +
           (filtro ? " AND indirizzo LIKE ?" : "") + " GROUP BY " + t.chiave.join(", ") + ") g LEFT JOIN (SELECT " +
           ConAlias(Chiavi(t.chiave, "")).join(", ") + ", COUNT(*) AS conta, MIN(id) AS id FROM " + t.nome +
           " WHERE normalizzato=1 GROUP BY " + k.join(", ") + ") n ON " + Unisci(Prefissa(k, "n."), g) + registro +
           ") r LEFT JOIN " + t.nome + " m ON m.id=r.esito ORDER BY " + Prefissa(t.chiave, "r.").join(", ");
}

Voce VoceDi(const MySql::Recordset &rs, Lato lato)
{
    Voce v;
    v.id = rs.Field("id").toLongLong();
    v.provincia = rs.Txt("provincia");
    v.comune = rs.Txt("comune");
    v.localita = rs.Txt("localita");
    v.cap = rs.Txt("cap");
    if (lato == Lato::Indirizzi)
        v.indirizzo = rs.Txt("indirizzo");
    v.padre = rs.TxtNum("padre").toLongLong();
    v.testoPadre = rs.Txt(TabellaDi(lato).colonnaPadre);
    v.normalizzato = rs.TxtNum("normalizzato").toInt() == 1;
    return v;
}

bool Leggi(Lato lato, const QString &dove, const QVariantList &valori, const QStringList &ordine, QVector<Voce> &voci,
           QString &errore)
{
    voci.clear();
    const Tabella &t = TabellaDi(lato);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT id, " + t.chiave.join(", ") + ", normalizzato, padre, " + t.colonnaPadre + " FROM " +
                           t.nome + " WHERE " + dove + " ORDER BY " + ordine.join(", ") + ", id",
                       valori, Contesto)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        voci.append(VoceDi(rs, lato));
    return true;
}

// Groups of the readings (all of them, or the shipped ones) each with a record row that `registro`
// finds; the answer is yes when there are groups and every one has its row.
bool TuttiRegistrati(const QString &progressivo, const QString &idLavorazione, const QString &stato,
                     const QStringList &gruppo, const QStringList &registro, const QString &condizione, bool &si,
                     QString &errore)
{
    const QStringList k = Etichette(int(gruppo.size()));
    MySql::Recordset rs;
    QVariantList valori{progressivo.toLongLong()};
    if (!stato.isEmpty())
        valori << stato;
    valori << idLavorazione.toLongLong();
    // DISTINCT leaves at most one match per group, and e.k0, being an IFNULL, is null only where
    // the join found nothing. With 3 groups of which 2 are recorded, gruppi is 3, trovati is 2 and
    // the answer is no.
    if (!MySql::Esegui(1, rs,
                       "SELECT COUNT(*) AS gruppi, COUNT(e.k0) AS trovati FROM (SELECT " + gruppo.join(", ") +
                           " FROM letture WHERE progressivo=?" + (stato.isEmpty() ? "" : " AND stato=?") +
                           " GROUP BY " + gruppo.join(", ") + ") g LEFT JOIN (SELECT DISTINCT " +
                           ConAlias(Chiavi(registro, "")).join(", ") +
                           " FROM localita_indirizzi_ente WHERE id_lavorazione=?" + condizione + ") e ON " +
                           Unisci(Prefissa(k, "e."), Chiavi(gruppo, "g.")),
                       valori, Contesto)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    const qint64 gruppi = rs.TxtNum("gruppi").toLongLong();
    si = gruppi > 0 && rs.TxtNum("trovati").toLongLong() == gruppi;
    return true;
}

} // namespace

const Tabella &TabellaDi(Lato lato)
{
    return lato == Lato::Localita ? Localita : Indirizzi;
}

QString Testo(Lato lato, const Voce &v)
{
    return lato == Lato::Localita ? v.localita : v.indirizzo;
}

bool Gruppi(Lato lato, const QString &progressivo, const QString &idLavorazione, const QString &filtro,
            QVector<Gruppo> &gruppi, QString &errore)
{
    gruppi.clear();
    const bool conFiltro = lato == Lato::Indirizzi && !filtro.trimmed().isEmpty();
    QVariantList valori;
    if (lato == Lato::Indirizzi)
        valori << idLavorazione.toLongLong();
    // The values must follow the marks of IstruzioneGruppi: an address search for "roma" binds
    // progressivo, "%roma%", work order; a locality search binds progressivo alone.
    valori.prepend(progressivo.toLongLong());
    if (conFiltro)
        valori.insert(1, "%" + filtro.trimmed() + "%");
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, IstruzioneGruppi(lato, conFiltro), valori, Contesto)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        Gruppo g;
        g.voce = VoceDi(rs, lato);
        // The statement returns no id, padre, parent text or normalizzato under the names VoceDi
        // reads, so the group's own Voce is reset to an unlinked spelling.
        g.voce.id = 0;
        g.voce.padre = 0;
        g.voce.testoPadre.clear();
        g.voce.normalizzato = false;
        g.esito = rs.Field("esito").toLongLong();
        // No row is joined for an unknown spelling, nor for a substitution whose row is gone,
        // where `esito` is still positive. Otherwise `riga` keeps the group's spelling and takes
        // only id, state and parent from the row, whose own text may differ.
        if (!rs.Field("m_id").isNull()) {
            g.riga = g.voce;
            g.riga.id = rs.Field("m_id").toLongLong();
            g.riga.normalizzato = rs.TxtNum("m_normalizzato").toInt() == 1;
            g.riga.padre = rs.TxtNum("m_padre").toLongLong();
            g.riga.testoPadre = rs.Txt("m_testo_padre");
        }
        gruppi.append(g);
    }
    return true;
}

bool NonRiconosciute(Lato lato, const QString &progressivo, const QString &idLavorazione, const QString &filtro,
                     QVector<Voce> &voci, QString &errore)
{
    voci.clear();
    QVector<Gruppo> gruppi;
    if (!Gruppi(lato, progressivo, idLavorazione, filtro, gruppi, errore))
        return false;
    // Duplicates, with -1, are left out as well as known spellings.
    for (const Gruppo &g : gruppi)
        if (g.esito == 0)
            voci.append(g.voce);
    return true;
}

bool Canoniche(Lato lato, const QString &filtro, QVector<Voce> &voci, QString &errore)
{
    const Tabella &t = TabellaDi(lato);
    QString dove = "normalizzato=1 AND padre=0";
    QVariantList valori;
    if (!filtro.trimmed().isEmpty()) {
        dove += " AND " + t.testo + " LIKE ?";
        valori << "%" + filtro.trimmed() + "%";
    }
    // Addresses too are sorted by the locality key, so by place and then id, not by street.
    return Leggi(lato, dove, valori, Localita.chiave, voci, errore);
}

bool Figlie(Lato lato, const QString &padre, QVector<Voce> &voci, QString &errore)
{
    // An empty `padre` asks for the children of all entries.
    if (padre.isEmpty())
        return Leggi(lato, "normalizzato=1 AND padre>0", {}, TabellaDi(lato).chiave, voci, errore);
    return Leggi(lato, "normalizzato=1 AND padre=?", {padre.toLongLong()}, TabellaDi(lato).chiave, voci, errore);
}

bool TotaleFiglie(Lato lato, qint64 padre, qint64 &totale, QString &errore)
{
    const Tabella &t = TabellaDi(lato);
    MySql::Recordset rs;
    // A child whose parent text is null or blank is not counted, so the total can be lower than
    // the number of rows Figlie lists.
    if (!MySql::Esegui(1, rs,
                       "SELECT COUNT(*) AS totale FROM " + t.nome + " WHERE normalizzato=1 AND TRIM(" + t.colonnaPadre +
                           ")<>'' AND padre=?",
                       {padre}, Contesto)) {
        errore = MySql::UltimoErrore;
        totale = 0;
        return false;
    }
    totale = rs.Eof() ? 0 : rs.TxtNum("totale").toLongLong();
    return true;
}

bool GiaNormalizzata(const QString &progressivo, const QString &idLavorazione, bool &si, QString &errore)
{
    // The lists pair by position: the readings' localita is compared with localita_ente.
    return TuttiRegistrati(progressivo, idLavorazione, "SPE", Localita.chiave,
                           {"provincia", "comune", "localita_ente", "cap"}, "", si, errore);
}

bool LocalitaFatte(const QString &progressivo, const QString &idLavorazione, bool &si, QString &errore)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "SELECT COUNT(*) AS n FROM letture WHERE progressivo=?", {progressivo.toLongLong()},
                       Contesto)) {
        errore = MySql::UltimoErrore;
        return false;
    }
    // Without readings the answer is yes; TuttiRegistrati would say no, since it wants at least
    // one group.
    if (rs.TxtNum("n").toLongLong() == 0) {
        si = true;
        return true;
    }
    // Only the locality's name is compared, not its whole key, and a record counts only if its
    // id_localitapadre is above 0.
    return TuttiRegistrati(progressivo, idLavorazione, "", {"localita"}, {"localita_normalizzata"},
                           " AND id_localitapadre>0", si, errore);
}

} // namespace normalizzazione
