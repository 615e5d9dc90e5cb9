#include "addresses/Normalizzazione_Conferma.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace normalizzazione {

namespace {

const QString Contesto = QStringLiteral("ConfermaNormalizzazione");

// What differs between the two confirmations.
struct Registro {
    QString errore;  // the first words of the failure message
    QString rifiuto; // the refusal of an incomplete row
    QString ente, normalizzato, idPadre, idFiglio;
    QStringList invariati; // the values the substitution leaves as they were, in the record
};

const Registro &RegistroDi(Lato lato)
{
    static const Registro localita{
        "Errore nella normalizzazione della localita. ",
        "Impossibile procedere con il salvataggio delle modifiche delle località, per l'assenza di alcuni campi "
        "fondamentali. Controllare la normalizzazione delle località!",
        "localita_ente",
        "localita_normalizzata",
        "id_localitapadre",
        "id_localitafiglia",
        {"provincia", "comune", "cap"}};
    static const Registro indirizzi{
        "Errore nella noprmalizzazione degli indirizzi. ",
        "Impossibile procedere con il salvataggio delle modifiche degli indirizzi, per l'assenza di alcuni campi "
        "fondamentali. Controllare la normalizzazione degli indirizzi!",
        "indirizzo_ente",
        "indirizzo_normalizzato",
        "id_indirizzopadre",
        "id_indirizzofiglio",
        {"provincia", "comune", "localita", "cap"}};
    return lato == Lato::Localita ? localita : indirizzi;
}

QString Valore(const Voce &v, const QString &colonna)
{
    if (colonna == "provincia")
        return v.provincia;
    if (colonna == "comune")
        return v.comune;
    if (colonna == "localita")
        return v.localita;
    if (colonna == "cap")
        return v.cap;
    return v.indirizzo;
}

// The grid staged in a temporary table of this connection, so that the readings and the record are
// each written by one statement. Its key columns are typed as the readings' own and its texts as
// the record's, so that every comparison keeps the collation the tables give it.
const QString Tappa = QStringLiteral("normalizzazione_conferma");
constexpr int RighePerInsert = 500;

QString Colonne(const QString &prefisso, const QStringList &colonne)
{
    QStringList out;
    for (const QString &c : colonne)
        out << prefisso + c;
    return out.join(", ");
}

// The key columns k0.. hold the values as the readings are matched: an empty one ('' after trimming)
// matches an empty or null column, so that no other group's readings are rewritten and every client
// text can come back. The record's columns hold the values as they stand.
bool CreaTappa(Lato lato)
{
    const Registro &r = RegistroDi(lato);
    const QStringList &chiave = TabellaDi(lato).chiave;
    QStringList k, indice;
    for (int i = 0; i < chiave.size(); ++i) {
        k << "l." + chiave[i] + " AS k" + QString::number(i);
        indice << "k" + QString::number(i);
    }
    QStringList invariati;
    for (const QString &c : r.invariati)
        invariati << "e." + c + " AS r_" + c;
    return MySql::Esegui(1, "DROP TEMPORARY TABLE IF EXISTS " + Tappa, {}, Contesto) &&
           MySql::Esegui(1,
                         "CREATE TEMPORARY TABLE " + Tappa + " (KEY chiave (" + indice.join(", ") +
                             ")) ENGINE=InnoDB SELECT 0 AS n, 1 AS candidato, 1 AS registra, " + k.join(", ") + ", e." +
                             r.normalizzato + " AS canonico, e." + r.ente + " AS ente, e." + r.idPadre +
                             " AS padre, e." + r.idFiglio + " AS figlio, " + invariati.join(", ") +
                             " FROM letture l JOIN localita_indirizzi_ente e LIMIT 0",
                         {}, Contesto);
}

// A text that is its own canonical entry may be found in readings that an earlier confirmation
// rewrote onto it: its record would hide the client's text of that earlier one from the export.
bool Candidato(Lato lato, const Abbinamento &a)
{
    return QString::compare(Testo(lato, a.gruppo).trimmed(), a.testoCanonico.trimmed(), Qt::CaseInsensitive) == 0;
}

void ValoriTappa(Lato lato, const Abbinamento &a, int n, QVariantList &valori)
{
    const Registro &r = RegistroDi(lato);
    valori << n << (Candidato(lato, a) ? 1 : 0) << 1;
    for (const QString &c : TabellaDi(lato).chiave)
        valori << (Valore(a.gruppo, c).trimmed().isEmpty() ? QString("") : Valore(a.gruppo, c));
    valori << a.testoCanonico << Testo(lato, a.gruppo) << a.padre.trimmed().toLongLong() << a.gruppo.id;
    for (const QString &c : r.invariati)
        valori << Valore(a.gruppo, c);
}

bool InserisciTappa(Lato lato, const QStringList &tuple, const QVariantList &valori)
{
    const Registro &r = RegistroDi(lato);
    QStringList k;
    for (int i = 0; i < TabellaDi(lato).chiave.size(); ++i)
        k << "k" + QString::number(i);
    return tuple.isEmpty() || MySql::Esegui(1,
                                            "INSERT INTO " + Tappa + " (n, candidato, registra, " + k.join(", ") +
                                                ", canonico, ente, padre, figlio, " + Colonne("r_", r.invariati) +
                                                ") VALUES " + tuple.join(", "),
                                            valori, Contesto);
}

// Stages the grid; `avanzamento` gets each new percentage of the rows staged.
bool RiempiTappa(Lato lato, const QVector<Abbinamento> &righe, const std::function<void(int)> &avanzamento)
{
    const int colonne = 3 + int(TabellaDi(lato).chiave.size()) + 4 + int(RegistroDi(lato).invariati.size());
    const QString tupla = "(" + QStringList(colonne, "?").join(", ") + ")";
    QStringList tuple;
    QVariantList valori;
    int mostrato = -1;
    for (int j = 0; j < righe.size(); ++j) {
        const int valore = int((qint64(j) + 1) * 100 / righe.size());
        if (valore != mostrato && avanzamento)
            avanzamento(mostrato = valore);
        ValoriTappa(lato, righe[j], j, valori);
        tuple << tupla;
        if (tuple.size() == RighePerInsert) {
            if (!InserisciTappa(lato, tuple, valori))
                return false;
            tuple.clear();
            valori.clear();
        }
    }
    return InserisciTappa(lato, tuple, valori);
}

// The readings of every group get their canonical text in one joined UPDATE.
bool Aggiorna(Lato lato, const QString &progressivo)
{
    const QStringList &chiave = TabellaDi(lato).chiave;
    QStringList uguali;
    for (int i = 0; i < chiave.size(); ++i)
        uguali << "IFNULL(l." + chiave[i] + ", '')=t.k" + QString::number(i);
    return MySql::Esegui(1,
                         "UPDATE letture l JOIN " + Tappa + " t ON " + uguali.join(" AND ") + " SET l." +
                             TabellaDi(lato).testo + "=t.canonico WHERE l.progressivo=?",
                         {progressivo.toLongLong()}, Contesto);
}

// Of the candidates, those whose latest record from before this confirmation holds another client
// text are not recorded again (no record at all gives NULL).
bool EscludiNascosti(Lato lato, const QString &idLavorazione, qint64 primaDi)
{
    const Registro &r = RegistroDi(lato);
    QString dove = "e.id_lavorazione=? AND e.id<=? AND IFNULL(e." + r.normalizzato + ", '')=t.canonico";
    for (const QString &c : r.invariati)
        dove += " AND IFNULL(e." + c + ", '')=IFNULL(t.r_" + c + ", '')";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT t.n, t.canonico, (SELECT IFNULL(e." + r.ente +
                           ", '') FROM localita_indirizzi_ente e WHERE " + dove +
                           " ORDER BY e.id DESC LIMIT 1) AS ente FROM " + Tappa + " t WHERE t.candidato=1",
                       {idLavorazione.toLongLong(), primaDi}, Contesto))
        return false;
    QStringList nascosti;
    for (; !rs.Eof(); rs.MoveNext())
        if (!rs.Field("ente").isNull() &&
            QString::compare(rs.Txt("ente").trimmed(), rs.Txt("canonico").trimmed(), Qt::CaseInsensitive) != 0)
            nascosti << rs.Txt("n");
    return nascosti.isEmpty() ||
           MySql::Esegui(1, "UPDATE " + Tappa + " SET registra=0 WHERE n IN (" + nascosti.join(", ") + ")", {},
                         Contesto);
}

// Every substitution recorded in one INSERT, in the grid's order.
bool Registra(Lato lato, const QString &idLavorazione)
{
    const Registro &r = RegistroDi(lato);
    const QString colonne = "id_lavorazione, " + r.ente + ", " + r.normalizzato + ", " + r.idPadre + ", " +
                            Colonne("", r.invariati) + ", " + r.idFiglio;
    return MySql::Esegui(1,
                         "INSERT INTO localita_indirizzi_ente (" + colonne + ") SELECT ?, ente, canonico, padre, " +
                             Colonne("r_", r.invariati) + ", figlio FROM " + Tappa + " WHERE registra=1 ORDER BY n",
                         {idLavorazione.toLongLong()}, Contesto);
}

} // namespace

bool Abbinamenti(Lato lato, const QString &progressivo, const QString &idLavorazione, QVector<Abbinamento> &righe,
                 QString &errore)
{
    righe.clear();
    QVector<Gruppo> gruppi;
    if (!Gruppi(lato, progressivo, idLavorazione, {}, gruppi, errore))
        return false;
    for (const Gruppo &g : gruppi) {
        if (g.esito <= 0 || g.riga.id == 0)
            continue;
        Abbinamento a{g.voce, {}, {}};
        a.gruppo.id = g.esito;
        if (g.riga.padre != 0 || !g.riga.normalizzato) {
            a.padre = QString::number(g.riga.padre);
            a.testoCanonico = g.riga.testoPadre;
        } else {
            a.padre = QString::number(g.esito);
            a.testoCanonico = Testo(lato, g.voce);
        }
        if (!a.testoCanonico.isEmpty())
            righe.append(a);
    }
    return true;
}

esiti::Esito ControllaAbbinamenti(Lato lato, const QVector<Abbinamento> &righe)
{
    for (const Abbinamento &a : righe) {
        const QString padre = a.padre.trimmed();
        const bool manca = a.testoCanonico.trimmed().isEmpty() || padre == "0" || !Fuzioni::IsNumeric(padre) ||
                           Testo(lato, a.gruppo).trimmed().isEmpty() || (lato == Lato::Localita && a.gruppo.id == 0);
        if (manca)
            return esiti::Esito::Errore("", "", "ATTENZIONE! \r\n" + RegistroDi(lato).rifiuto);
    }
    return esiti::Esito::Riuscito();
}

esiti::Esito Conferma(Lato lato, const QVector<Abbinamento> &righe, const QString &progressivo,
                      const QString &idLavorazione, const std::function<void(int)> &avanzamento)
{
    const esiti::Esito controllo = ControllaAbbinamenti(lato, righe);
    if (!controllo.ok)
        return controllo;
    const bool fatto = MySql::InTransazione(1, [&] {
        // The record as it stood before this confirmation.
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "SELECT IFNULL(MAX(id), 0) AS ultimo FROM localita_indirizzi_ente WHERE id_lavorazione=?",
                           {idLavorazione.toLongLong()}, Contesto))
            return false;
        const qint64 primaDi = rs.TxtNum("ultimo").toLongLong();
        return CreaTappa(lato) && RiempiTappa(lato, righe, avanzamento) && Aggiorna(lato, progressivo) &&
               EscludiNascosti(lato, idLavorazione, primaDi) && Registra(lato, idLavorazione) &&
               MySql::Esegui(1, "DROP TEMPORARY TABLE IF EXISTS " + Tappa, {}, Contesto);
    });
    if (fatto)
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", "Errore",
                                RegistroDi(lato).errore + "Query che ha dato errore: " + MySql::UltimaQuery + " [ " +
                                    MySql::UltimoErrore + " ]");
}

} // namespace normalizzazione
