/*
 * Reads one client's self-readings from the web service's separate database and arranges them as a
 * table for display. DataPartenza and IdEnte turn typed or picked text into the two numbers Leggi
 * needs, Leggi fetches the records as plain texts, and Componi chooses headings and columns by the
 * client's name. Leggi opens its own named connection for the run and drops it on return, on
 * failures too.
 */
#include "fieldwork/selfreadings/Autoletture_Web.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/MySql_Prova.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace autoletture_web {

namespace {

const QString Sezione = QStringLiteral("autoletture");
// The name is fixed, so only one Collegamento may exist at a time: a second would use the same
// name, and the first to end would remove it for both.
const QString Connessione = QStringLiteral("zux_autoletture_web");
const QString Titolo = QStringLiteral("Autoletture");

// The connection of one run, dropped when it ends.
class Collegamento {
public:
    // A failed connection does not throw: the caller must test Ok() before using the connection,
    // and Errore() then holds the reason.
    explicit Collegamento(const Account &a)
    {
        ok_ = MySql::ConnettiAParte(4, Connessione, a.utente, a.password, errore_);
    }
    ~Collegamento()
    {
        {
            // The handle lives in its own block because Qt requires that no QSqlDatabase copy be
            // left when removeDatabase runs. The false argument keeps database() from trying to
            // open a connection that failed.
            QSqlDatabase db = QSqlDatabase::database(Connessione, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(Connessione);
    }
    Collegamento(const Collegamento &) = delete;
    Collegamento &operator=(const Collegamento &) = delete;
    bool Ok() const { return ok_; }
    const QString &Errore() const { return errore_; }

private:
    bool ok_ = false;
    QString errore_;
};

// "Presa in carico" and "esito validazione" of an outcome, as the service numbers them.
std::pair<QString, QString> validazione(const QString &esito)
{
    const QString t = esito.trimmed();
    // Empty or non-numeric text counts as 0 and so reads "No", "No", the same as outcome 1.
    const int n = Fuzioni::IsIntero(t) ? t.toInt() : 0;
    switch (n) {
    case 0:
    case 1:
        return {"No", "No"};
    case 2:
        return {"Sì", "No"};
    case 3:
        return {"Sì", "Sì"};
    // An outcome outside 0 to 3 leaves both cells blank.
    default:
        return {};
    }
}

} // namespace

Account AccountServizio()
{
    return {main_prg::ValoreInstallazione(Sezione, "user", "base_autoletture"),
            main_prg::ValoreInstallazione(Sezione, "password"),
            main_prg::ValoreInstallazione(Sezione, "database", "lidorsa_it_zux_4_autoletture")};
}

std::optional<int> DataPartenza(const QString &testo)
{
    // The text is not trimmed, so a surrounding space makes it too long and it is refused.
    if (testo.size() != 10)
        return std::nullopt;
    const QDate d = QDate::fromString(testo, "dd/MM/yyyy");
    if (!d.isValid())
        return std::nullopt;
    // "05/03/2024" gives 2024 * 10000 + 3 * 100 + 5 = 20240305, a form in which a later day is
    // always the larger number; Leggi compares it with the data column.
    return d.year() * 10000 + d.month() * 100 + d.day();
}

std::optional<int> IdEnte(const QString &voce)
{
    // Searching from the end lets the name itself contain the separator: "ACQUE - NORD - 12" gives
    // 12.
    const qsizetype i = voce.lastIndexOf(" - ");
    if (i < 0)
        return std::nullopt;
    const QString id = voce.mid(i + 3).trimmed();
    bool ok = false;
    const int n = id.toInt(&ok);
    // The order of the tests matters: empty text already fails the conversion, so front(), which
    // needs at least one character, is not reached. The digit test refuses signed forms such as
    // "+12", which toInt accepts.
    if (!ok || n < 0 || !id.front().isDigit())
        return std::nullopt;
    return n;
}

Lettura Leggi(int ente, int da)
{
    Lettura l;
    const Account a = AccountServizio();
    // A database name cannot be bound as a value, so it is placed in the query between backticks.
    // A backtick inside the name would end the quoting early, hence the refusal before connecting.
    if (a.database.isEmpty() || a.database.contains('`')) {
        l = {esiti::Esito::Errore("!", Titolo, "Database delle autoletture non configurato"), {}};
        return l;
    }
    Collegamento c(a);
    if (!c.Ok()) {
        l = {esiti::Esito::Errore("!", Titolo,
                                  "Impossibile collegarsi al database delle autoletture [ " + c.Errore() + " ]"),
             {}};
        return l;
    }
    // Declared after the Collegamento so that it is destroyed before it: the connection must have
    // no live query when it is removed.
    QSqlQuery q(QSqlDatabase::database(Connessione, false));
    q.prepare("select data, matricola, codice_utente, lettura, origine, codice_comune, data_comunicazione, "
              "ora_comunicazione, esito_validazione from `" +
              a.database + "`.autoletture where ente = ? and data >= ? order by data desc");
    q.addBindValue(ente);
    q.addBindValue(da);
    QSqlError rifiuto;
    // When Rifiuta returns true, exec is not run and the error text comes from rifiuto; otherwise
    // it comes from the query itself.
    if (MySql::prova::Rifiuta(QSqlDatabase::database(Connessione, false), q.lastQuery(), "autoletture web", rifiuto) ||
        !q.exec()) {
        const QString errore = rifiuto.type() != QSqlError::NoError ? rifiuto.text() : q.lastError().text();
        MySql::ScriviErrore("autoletture web", errore);
        l = {esiti::Esito::Errore("#", Titolo, "Errore nella lettura delle autoletture [ " + errore + " ]"), {}};
        return l;
    }
    while (q.next()) {
        Autolettura r;
        // The pointers follow the order of the select list, nine on each side; changing one means
        // changing the other and the loop's bound. A null column becomes an empty text.
        QString *campi[] = {&r.data,         &r.matricola,         &r.codiceUtente,     &r.lettura,         &r.origine,
                            &r.codiceComune, &r.dataComunicazione, &r.oraComunicazione, &r.esitoValidazione};
        for (int i = 0; i < 9; ++i)
            *campi[i] = q.value(i).toString();
        l.righe << r;
    }
    return l;
}

Vista Componi(const QString &ente, const QList<Autolettura> &righe)
{
    Vista v;
    // An exact, case-sensitive match: a name written differently gets the general layout.
    const bool tresk = ente == u"TRESK_SERVIZI";
    if (tresk) {
        v.intestazioni = {"DATA",
                          "MATRICOLA",
                          "CODICE UTENTE",
                          "LETTURA",
                          "ORIGINE",
                          "DATA COMUNICAZIONE",
                          "ORA COMUNICAZIONE",
                          "PRESA IN CARICO",
                          "ESITO VALIDAZIONE"};
        // Positions count from 0 in the headings above, so 4 is the origin in both layouts and
        // they must move with the headings.
        v.centrate = {0, 4, 5, 6, 7, 8};
        v.larghezze = QList<int>(9, 0);
    } else {
        v.intestazioni = {"DATA", "MATRICOLA", "CODICE UTENTE", "LETTURA", "ORIGINE", "COD. COMUNE"};
        v.centrate = {0, 4};
        v.larghezze = {2500, 2500, 2500, 2500, 1500, 2500};
    }
    for (const Autolettura &r : righe) {
        // Four cells are common to both layouts; the branches add five or two, to match the nine
        // or six headings.
        QStringList riga{r.data, r.matricola, r.codiceUtente, r.lettura};
        if (tresk) {
            const auto [presa, esito] = validazione(r.esitoValidazione);
            // Lower-casing comes first because replace is case-sensitive: "RSP" becomes "rsp" and
            // then "autorisponditore".
            riga << r.origine.toLower().replace("rsp", "autorisponditore") << r.dataComunicazione << r.oraComunicazione
                 << presa << esito;
        } else {
            riga << r.origine << r.codiceComune;
        }
        v.righe << riga;
    }
    return v;
}

} // namespace autoletture_web
