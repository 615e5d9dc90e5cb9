/*
 * Runs one routine twice, for addresses and then localities: it groups the picked readings by
 * their place columns, looks up the newest record row for each group and writes that row's client
 * text over the readings' own. Both passes share one transaction.
 */
#include "export/run/Normalizzazione_Ripristino.h"

#include "startup/MySql.h"

namespace normalizzazione {

namespace {

const QString Contesto = QStringLiteral("RipristinoNormalizzazione");

// One side of the restore: the readings' columns of a group, and the record's columns they match.
struct Passo {
    QString testo, ente;
    // Paired by index, so both lists need the same length and order; `testo` must also be in
    // `gruppo`, since its value is read from the grouped row.
    QStringList gruppo, registro;
};

bool Ripristina(const Passo &p, const QString &dove, const QVariantList &parametri, const QString &idLavorazione)
{
    MySql::Recordset gruppi;
    if (!MySql::Esegui(1, gruppi,
                       "SELECT " + p.gruppo.join(", ") + " FROM letture WHERE " + dove + " GROUP BY " +
                           p.gruppo.join(", "),
                       parametri, Contesto))
        return false;
    for (gruppi.MoveFirst(); !gruppi.Eof(); gruppi.MoveNext()) {
        QString registro, letture;
        QVariantList valori{idLavorazione.toLongLong()}, chiave;
        for (int i = 0; i < p.gruppo.size(); ++i) {
            // A plain = never matches NULL, so NULL columns are compared as empty strings.
            registro += " AND IFNULL(" + p.registro[i] + ", '')=?";
            letture += " AND IFNULL(" + p.gruppo[i] + ", '')=?";
            chiave << gruppi.Txt(p.gruppo[i]);
        }
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "SELECT " + p.ente + " AS ente FROM localita_indirizzi_ente WHERE id_lavorazione=?" +
                               registro + " ORDER BY id DESC LIMIT 1",
                           valori + chiave, Contesto))
            return false;
        const QString ente = rs.Txt("ente");
        // With no record row or a blank client text the group keeps its present text; an empty
        // field is not filled.
        if (rs.Eof() || ente.trimmed().isEmpty() || gruppi.Txt(p.testo).isEmpty())
            continue;
        // The parentheses keep an OR inside `dove` from escaping the group's conditions. Values
        // bind in placeholder order: new text, `dove`, group key.
        if (!MySql::Esegui(1, "UPDATE letture SET " + p.testo + "=? WHERE (" + dove + ")" + letture,
                           QVariantList{ente} + parametri + chiave, Contesto))
            return false;
    }
    return true;
}

} // namespace

bool RipristinaTestiEnte(const QString &progressivo, const QString &idLavorazione)
{
    return RipristinaTestiEnte("progressivo=?", {progressivo.toLongLong()}, idLavorazione);
}

bool RipristinaTestiEnte(const QString &dove, const QVariantList &parametri, const QString &idLavorazione)
{
    static const Passo indirizzi{"indirizzo",
                                 "indirizzo_ente",
                                 {"provincia", "comune", "localita", "cap", "indirizzo"},
                                 {"provincia", "comune", "localita", "cap", "indirizzo_normalizzato"}};
    static const Passo localita{"localita",
                                "localita_ente",
                                {"provincia", "comune", "localita", "cap"},
                                {"provincia", "comune", "localita_normalizzata", "cap"}};
    // The locality pass rewrites `localita`, which the address pass matches on: run first, it
    // would leave address groups unable to find their record rows.
    return MySql::InTransazione(1, [&] {
        return Ripristina(indirizzi, dove, parametri, idLavorazione) &&
               Ripristina(localita, dove, parametri, idLavorazione);
    });
}

} // namespace normalizzazione
