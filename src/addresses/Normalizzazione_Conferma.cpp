#include "addresses/Normalizzazione_Conferma.h"

#include "shared/Fuzioni_Numeri.h"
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

// The readings of the group: a value is matched as it stands; an empty one matches only an empty or
// null column, so that no other group's readings are rewritten and every client text can come back.
QString CondizioniGruppo(Lato lato, const Voce &g, QVariantList &valori)
{
    QString dove;
    for (const QString &c : TabellaDi(lato).chiave) {
        if (Valore(g, c).trimmed().isEmpty()) {
            dove += " AND (" + c + "='' OR " + c + " IS NULL)";
        } else {
            dove += " AND " + c + "=?";
            valori << Valore(g, c);
        }
    }
    return dove;
}

bool Aggiorna(Lato lato, const Abbinamento &a, const QString &progressivo)
{
    QVariantList valori{a.testoCanonico, progressivo.toLongLong()};
    const QString dove = CondizioniGruppo(lato, a.gruppo, valori);
    return MySql::Esegui(1, "UPDATE letture SET " + TabellaDi(lato).testo + "=? WHERE progressivo=?" + dove, valori,
                         Contesto);
}

// A text that is its own canonical entry, found in readings that an earlier confirmation rewrote
// onto it: its record would hide the client's text of that earlier one from the export.
bool NascondeTestoEnte(Lato lato, const Abbinamento &a, const QString &idLavorazione, qint64 primaDi, bool &si)
{
    si = false;
    if (QString::compare(Testo(lato, a.gruppo).trimmed(), a.testoCanonico.trimmed(), Qt::CaseInsensitive) != 0)
        return true;
    const Registro &r = RegistroDi(lato);
    QString dove = "id_lavorazione=? AND id<=? AND IFNULL(" + r.normalizzato + ", '')=?";
    QVariantList valori{idLavorazione.toLongLong(), primaDi, a.testoCanonico};
    for (const QString &c : r.invariati) {
        dove += " AND IFNULL(" + c + ", '')=?";
        valori << Valore(a.gruppo, c);
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT " + r.ente + " AS ente FROM localita_indirizzi_ente WHERE " + dove +
                           " ORDER BY id DESC LIMIT 1",
                       valori, Contesto))
        return false;
    si = !rs.Eof() && QString::compare(rs.Txt("ente").trimmed(), a.testoCanonico.trimmed(), Qt::CaseInsensitive) != 0;
    return true;
}

bool Registra(Lato lato, const Abbinamento &a, const QString &idLavorazione)
{
    const Registro &r = RegistroDi(lato);
    QStringList colonne{"id_lavorazione", r.ente, r.normalizzato, r.idPadre};
    QVariantList valori{idLavorazione.toLongLong(), Testo(lato, a.gruppo), a.testoCanonico,
                        a.padre.trimmed().toLongLong()};
    for (const QString &c : r.invariati) {
        colonne << c;
        valori << Valore(a.gruppo, c);
    }
    colonne << r.idFiglio;
    valori << a.gruppo.id;
    return MySql::Esegui(1,
                         "INSERT INTO localita_indirizzi_ente (" + colonne.join(", ") + ") VALUES (" +
                             QStringList(colonne.size(), "?").join(", ") + ")",
                         valori, Contesto);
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
        int mostrato = -1;
        for (int j = 0; j < righe.size(); ++j) {
            const int valore = int((qint64(j) + 1) * 100 / righe.size());
            if (valore != mostrato && avanzamento)
                avanzamento(mostrato = valore);
            bool nasconde = false;
            if (!Aggiorna(lato, righe[j], progressivo) ||
                !NascondeTestoEnte(lato, righe[j], idLavorazione, primaDi, nasconde) ||
                (!nasconde && !Registra(lato, righe[j], idLavorazione)))
                return false;
        }
        return true;
    });
    if (fatto)
        return esiti::Esito::Riuscito();
    return esiti::Esito::Errore("#", "Errore",
                                RegistroDi(lato).errore + "Query che ha dato errore: " + MySql::UltimaQuery + " [ " +
                                    MySql::UltimoErrore + " ]");
}

} // namespace normalizzazione
