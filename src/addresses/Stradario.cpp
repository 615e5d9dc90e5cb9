/*
 * Turns the six boxes of a directory row into searches, checks, confirmation texts and writes on
 * the table stradario_normalizzato. Valori trims the boxes into a fixed order that Colonne shares,
 * and loops over that order build the search condition and the list of values to store. The
 * writing functions do not check their input themselves: Controlla has to accept the boxes first,
 * then the matching question is asked, then Inserisci, Modifica or Elimina runs. These three end
 * in the local Esegui, which logs the attempt and its outcome around a transaction. Nothing is
 * kept between calls.
 */
#include "addresses/Stradario.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QStringList>
#include <limits>

namespace stradario {

namespace {

// The order is shared with Valori, ComeScritti and the labels in Righe. Indexes 0 to 2 are the
// codes and 3 to 5 the texts, which the tests "i < 3" below depend on, so a column cannot be moved
// here alone.
const char *const Colonne[] = {"codice_h2o", "codice_gas",  "codice_zux",
                               "toponimo",   "descrizione", "descrizione_completa"};

// Trimming in one place makes a box that holds just blanks count as empty in the search, the
// checks and the writes alike.
QStringList Valori(const Campi &c)
{
    return {c.h2o.trimmed(),      c.gas.trimmed(),         c.zux.trimmed(),
            c.toponimo.trimmed(), c.descrizione.trimmed(), c.completa.trimmed()};
}

// A code fits the unsigned integer column: a whole number from 0.
bool Codice(const QString &t)
{
    // The comparison is made in 64 bits, so 4294967296 is seen as one above the limit and refused
    // instead of wrapping round to 0.
    return Fuzioni::IsIntero(t) && t.toLongLong() >= 0 && t.toLongLong() <= std::numeric_limits<quint32>::max();
}

// Refusals of the checks carry the mark "!", while failed writes in Esegui carry "#".
esiti::Esito Avviso(const QString &testo, const QString &titolo = "Salvataggio modifica stradario")
{
    return esiti::Esito::Errore("!", titolo, testo);
}

// Needs exactly six values in the order of the labels, since the loop indexes them without looking
// at the size.
QString Righe(const QStringList &valori)
{
    const char *etichette[] = {"Codice H2o    =", "Codice Gas    =", "Codice Zux    =",
                               "Toponimo      =", "Descrizione   =", "Des. completa ="};
    QString t;
    for (int i = 0; i < 6; ++i)
        t += QString::fromLatin1(etichette[i]) + valori[i] + "\n";
    return t + "\nSi intende procedere?";
}

// Keeps the blanks as typed, unlike Valori, so the question shows the boxes as the user left them.
QStringList ComeScritti(const Campi &c)
{
    return {c.h2o, c.gas, c.zux, c.toponimo, c.descrizione, c.completa};
}

} // namespace

bool Cerca(const Campi &filtro, QVector<Riga> &righe, QString &errore)
{
    // Emptied before the read, so rows of an earlier search do not survive a failure.
    righe.clear();
    const QStringList v = Valori(filtro);
    QStringList condizioni;
    QVariantList valori;
    // Condition and value are added together, which keeps the placeholders and their values in
    // step. With h2o "12" and toponimo "VIA" the clause is "codice_h2o=? AND toponimo LIKE ?" and
    // the values are "12" and "%VIA%".
    for (int i = 0; i < 6; ++i) {
        if (v[i].isEmpty())
            continue;
        // A code compares whole; a text is searched inside ("%" and "_" stay wildcards).
        condizioni << QString::fromLatin1(Colonne[i]) + (i < 3 ? "=?" : " LIKE ?");
        valori << (i < 3 ? v[i] : "%" + v[i] + "%");
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT * FROM stradario_normalizzato" +
                           (condizioni.isEmpty() ? QString() : " WHERE " + condizioni.join(" AND ")) + " ORDER BY id",
                       valori, "Stradario")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        righe.append({rs.Field("id").toLongLong(),
                      {rs.Txt("codice_h2o"), rs.Txt("codice_gas"), rs.Txt("codice_zux"), rs.Txt("toponimo"),
                       rs.Txt("descrizione"), rs.Txt("descrizione_completa")}});
    return true;
}

// Stops at the first failing check, so one message is given at a time. `modo` is accepted as NUOVO
// for a row to insert or as a whole number, the id of a row chosen in the grid.
esiti::Esito Controlla(const QString &modo, const Campi &c)
{
    const QStringList v = Valori(c);
    if (modo.trimmed() != QLatin1String("NUOVO") && !Fuzioni::IsIntero(modo.trimmed()))
        return Avviso("Prego selezionare una riga dalla griglia!", "Riga non selezionata");
    // One of the water and gas codes may be missing but not both, while the Zux code is required.
    // Empty, "15" and "7" pass the code checks; "15", empty and empty stop at the missing Zux
    // code.
    if (v[0].isEmpty() && v[1].isEmpty())
        return Avviso("Attenzione è previsto almeno un codice per fornitura! Pregasi inserirlo.");
    if (!v[0].isEmpty() && !Codice(v[0]))
        return Avviso("Attenzione il codice H2o dev'essere numerico! Pregasi modificarlo.");
    if (!v[1].isEmpty() && !Codice(v[1]))
        return Avviso("Attenzione il codice Gas dev'essere numerico! Pregasi modificarlo.");
    if (v[2].isEmpty())
        return Avviso("Attenzione è previsto almeno un codice Zux! Pregasi inserirlo.");
    if (!Codice(v[2]))
        return Avviso("Attenzione il codice Zux dev'essere numerico! Pregasi modificarlo.");
    if (v[3].isEmpty())
        return Avviso("Attenzione è previsto un toponimo! Pregasi inserirlo.");
    if (v[4].isEmpty())
        return Avviso("Attenzione è prevista la descrizione! Pregasi inserirla.");
    if (v[5].isEmpty())
        return Avviso("Attenzione è prevista la descrizione completa! Pregasi inserirla.");
    return esiti::Esito::Riuscito();
}

QString DomandaNuovo(const Campi &c)
{
    // Empty codes appear as 0 because that is what Inserisci will store for them.
    QStringList v = ComeScritti(c);
    for (int i = 0; i < 3; ++i)
        v[i] = v[i].trimmed().isEmpty() ? "0" : v[i].trimmed();
    return "Attenzione! Si vuole procedere ad inserire una riga nuova allo stradario con i seguenti valori: \n" +
           Righe(v);
}

// An emptied box stays empty in this text, since Modifica leaves its column out instead of storing
// 0.
QString DomandaModifica(const QString &id, const Campi &c)
{
    return "Attenzione! Si vuole procedere alla modifica dello stradario alla riga con id: " + id +
           " con i seguenti valori: \n" + Righe(ComeScritti(c));
}

QString DomandaElimina(const QString &id, const Campi &c)
{
    return "Attenzione! Si sta per eliminare la riga " + id + " dello stradario con i seguenti valori: \n" +
           Righe(ComeScritti(c));
}

namespace {

esiti::Esito Esegui(const QString &sql, const QVariantList &valori, const QString &tentativo, const QString &successo,
                    const QString &titoloErrore, const QString &testoErrore, const QString &logErrore)
{
    // This copy of the statement with its values filled in goes to the log; the database receives
    // `sql` and `valori` apart. The error text shows the form with placeholders.
    QString scritta;
    MySql::SostituisciParametri(sql, valori, scritta);
    main_prg::ScriviLog(tentativo + scritta);
    // In a transaction of its own: a row whose id cannot be read back after its insert is not kept.
    if (MySql::InTransazione(1, [&] { return MySql::Esegui(1, sql, valori, "Stradario"); })) {
        main_prg::ScriviLog(successo + scritta);
        return esiti::Esito::Riuscito();
    }
    main_prg::ScriviLog(logErrore + scritta);
    return esiti::Esito::Errore("#", titoloErrore, testoErrore + "  [ " + MySql::UltimoErrore + " ] [ " + sql + " ]");
}

} // namespace

esiti::Esito Inserisci(const Campi &c)
{
    const QStringList v = Valori(c);
    QVariantList valori;
    // Codes are bound as numbers and texts as strings. A missing gas code becomes 0, so a search
    // for gas code 0 finds such rows.
    for (int i = 0; i < 6; ++i)
        valori << (i < 3 ? QVariant(v[i].isEmpty() ? 0 : v[i].toLongLong()) : QVariant(v[i]));
    return Esegui(
        "INSERT INTO stradario_normalizzato (codice_h2o, codice_gas, codice_zux, toponimo, descrizione, "
        "descrizione_completa) VALUES (?, ?, ?, ?, ?, ?)",
        valori, "Tentativo di salvataggio nuovo inserimento nello stradario con query: ",
        "Salvataggio CON SUCCESSO nuovo inserimento nello stradario con query: ", "Errore Salvataggio Stradario",
        "ATTENZIONE! E' incorso un errore imprevisto durante l'aggiornamento dello stradario con la riga: "
        "NUOVO",
        "Errore in modifica stradario. query che ha dato errore: ");
}

esiti::Esito Modifica(qint64 id, const Campi &c)
{
    // At least one box must be filled or the SET list would be empty; boxes accepted by Controlla
    // satisfy this. With just zux "7" and toponimo "VIA" filled, the list is "codice_zux=?,
    // toponimo=?". A typed "0" counts as filled and is stored.
    const QStringList v = Valori(c);
    QStringList assegna;
    QVariantList valori;
    for (int i = 0; i < 6; ++i)
        if (!v[i].isEmpty()) {
            assegna << QString::fromLatin1(Colonne[i]) + "=?";
            valori << (i < 3 ? QVariant(v[i].toLongLong()) : QVariant(v[i]));
        }
    // The id goes last because its placeholder follows those of the SET list.
    valori << id;
    return Esegui("UPDATE stradario_normalizzato SET " + assegna.join(", ") + " WHERE id=?", valori,
                  "Tentativo di modifica dello stradario con query: ",
                  "Modifica CON SUCCESSO dello stradario con query: ", "Errore Salvataggio Stradario",
                  "ATTENZIONE! E' incorso un errore imprevisto durante l'aggiornamento dello stradario con la riga: " +
                      QString::number(id),
                  "Errore in modifica stradario. query che ha dato errore: ");
}

esiti::Esito Elimina(qint64 id)
{
    return Esegui("DELETE FROM stradario_normalizzato WHERE id=?", {id},
                  "Tentativo di cancellazione riga dallo stradario con query: ",
                  "Cancellazione CON SUCCESSO dallo stradario con query: ", "Errore Cancellazione Riga Dallo Stradario",
                  "ATTENZIONE! E' incorso un errore imprevisto durante la cancellazione dello stradario con la riga: " +
                      QString::number(id),
                  "Errore in cancellazione riga stradario. query che ha dato errore: ");
}

} // namespace stradario
