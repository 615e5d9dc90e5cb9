/*
 * Builds the WHERE and ORDER BY texts of the readings grid from the operator's filters. Condizione
 * starts from the work order number and appends one " and ..." piece per filter in use: state,
 * text boxes, field filter, accessibility and the program-made conditions. Ordinamento is separate
 * and takes the order text by itself. Column names entered as text are checked against the table
 * through Griglia_Colonne, because a name cannot be quoted as a value is.
 */
#include "mainwindow/grid/Letture_Filtri.h"

#include "mainwindow/grid/Griglia_Colonne.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

namespace letture {

namespace {

enum class Confronto { Uguale, Contiene, IniziaCon };

// One row of the table below: a pointer to the Filtri member, the column it filters and the
// comparison. Condizione loops over the rows, so a new text box needs only a member and a row
// there.
struct FiltroTesto {
    QString Filtri::*valore;
    const char *colonna;
    Confronto confronto;
};

// The text boxes of the filter bar and how each matches its column.
const FiltroTesto FiltriTesto[] = {
    {&Filtri::provincia, "provincia", Confronto::IniziaCon},
    {&Filtri::cap, "cap", Confronto::IniziaCon},
    {&Filtri::comune, "comune", Confronto::Contiene},
    {&Filtri::localita, "localita", Confronto::Contiene},
    {&Filtri::indirizzo, "indirizzo", Confronto::Contiene},
    {&Filtri::pdr, "pdr", Confronto::Contiene},
    {&Filtri::codiceUtente, "codice_utente", Confronto::Contiene},
    {&Filtri::matricola, "matricola", Confronto::Contiene},
    {&Filtri::dataLettura, "data_lettura", Confronto::Uguale},
};

QString confronta(const QString &colonna, Confronto c, const QString &valore)
{
    switch (c) {
    case Confronto::Uguale:
        return colonna + " = " + Fuzioni::TraApici(valore);
    case Confronto::Contiene:
        return colonna + " like " + Fuzioni::TraApici("%" + valore + "%");
    case Confronto::IniziaCon:
        return colonna + " like " + Fuzioni::TraApici(valore + "%");
    }
    return {};
}

// The order matters: condizioneCampo copies the first six (index 0 to 5) into the SQL as they are,
// and the first is the default when no operator is chosen. An operator added at the end without a
// branch of its own would be treated as "non è vuoto".
const QStringList Operatori = {
    "=", "<>", ">", ">=", "<", "<=", "contiene", "non contiene", "inizia con", "finisce con", "è vuoto", "non è vuoto"};

// Appends the field filter to `out`, which stays as it was when no field is chosen (true) or when
// the field or operator is refused (false).
bool condizioneCampo(const Filtri &f, const QString &tabella, QString &out, QString *errore)
{
    const QString campo = Fuzioni::Trim(f.campo).toLower();
    if (campo.isEmpty())
        return true;
    if (!griglia::EsisteColonnaLetture(tabella, campo)) {
        if (errore)
            *errore = "Il campo " + f.campo + " non esiste nella tabella " + tabella;
        return false;
    }
    const QString op = f.operatore.isEmpty() ? Operatori.first() : f.operatore;
    const int k = int(Operatori.indexOf(op));
    if (k < 0) {
        if (errore)
            *errore = "Operatore di confronto non previsto: " + op;
        return false;
    }
    const QString &v = f.valore;
    // Compared as a number only when column and value are both numeric; otherwise the value goes
    // in as quoted text. Only the first six operators use it.
    const bool numero = griglia::ColonnaLettureNumerica(campo) && Fuzioni::IsNumeric(v);
    const QString letterale = numero ? Fuzioni::NumeroSql(v) : Fuzioni::TraApici(v);
    QString c;
    // In "non contiene" the ifnull keeps the rows where the field is null: null not like '%x%' is
    // null, and WHERE would drop them.
    if (k <= 5)
        c = campo + " " + op + " " + letterale;
    else if (op == "contiene")
        c = campo + " like " + Fuzioni::TraApici("%" + v + "%");
    else if (op == "non contiene")
        c = "ifnull(" + campo + ",'') not like " + Fuzioni::TraApici("%" + v + "%");
    else if (op == "inizia con")
        c = campo + " like " + Fuzioni::TraApici(v + "%");
    else if (op == "finisce con")
        c = campo + " like " + Fuzioni::TraApici("%" + v);
    else if (op == "è vuoto")
        c = "(" + campo + " is null or " + campo + " = '')";
    else
        c = "(" + campo + " is not null and " + campo + " <> '')";
    out += " and " + c;
    return true;
}

} // namespace

QStringList StatiFiltro()
{
    return {"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE", TuttiGliStati};
}

QStringList OperatoriFiltro()
{
    return Operatori;
}

Filtri FiltriIniziali()
{
    return Filtri{};
}

// The parentheses keep the "or" together once the text is joined with "and": A and P on give
// (acc='A' or acc='P').
QString CondizioneAccessibilita(const Filtri &f)
{
    QStringList parti;
    if (f.accA)
        parti << "acc='A'";
    if (f.accN)
        parti << "acc='N'";
    if (f.accP)
        parti << "acc='P'";
    return parti.isEmpty() ? QString() : "(" + parti.join(" or ") + ")";
}

// The leading " and" is the form ConAnd passes through unchanged.
QString FiltroFile(const QStringList &ids)
{
    QString lista;
    return Fuzioni::ListaIdIntere(ids, lista) && !lista.isEmpty() ? " and indice_file in (" + lista + ") " : QString();
}

QString ConAnd(const QString &filtro)
{
    if (Fuzioni::Trim(filtro).isEmpty())
        return {};
    return filtro.startsWith(" and") ? filtro : " and " + filtro;
}

// Work order 123 with state NUL and cap 20 gives "progressivo = 123 and stato = 'NUL' and cap like
// '20%'". `where` is assigned only at the end, so the caller's text survives a failure.
bool Condizione(const Filtri &f, const QString &tabella, const QString &numero, QString &where, QString *errore)
{
    if (!Fuzioni::IsIntero(Fuzioni::Trim(numero))) {
        if (errore)
            *errore = "Nessuna lavorazione aperta";
        return false;
    }
    QString w = "progressivo = " + Fuzioni::Trim(numero);
    const QString stato = Fuzioni::Trim(f.stato).toUpper();
    if (!stato.isEmpty() && stato != TuttiGliStati)
        w += " and stato = " + Fuzioni::TraApici(stato);
    for (const FiltroTesto &t : FiltriTesto) {
        const QString v = Fuzioni::Trim(f.*(t.valore));
        if (!v.isEmpty())
            w += " and " + confronta(QString::fromLatin1(t.colonna), t.confronto, v);
    }
    if (!condizioneCampo(f, tabella, w, errore))
        return false;
    const QString acc = CondizioneAccessibilita(f);
    if (!acc.isEmpty())
        w += " and " + acc;
    w += ConAnd(f.qFile) + ConAnd(f.qSegn) + ConAnd(f.qAllarmi);
    where = w;
    return true;
}

// An entry with an unknown direction or more than two words is dropped whole, not just its
// direction: with no column named foo, "Comune DESC, foo, sequenza up" gives "comune desc".
QString Ordinamento(const QString &ordine, const QString &tabella)
{
    QStringList parti;
    for (const QString &voce : ordine.split(',', Qt::SkipEmptyParts)) {
        const QStringList p = Fuzioni::Trim(voce).split(' ', Qt::SkipEmptyParts);
        if (p.isEmpty() || p.size() > 2 || !griglia::EsisteColonnaLetture(tabella, p[0]))
            continue;
        QString verso;
        if (p.size() == 2) {
            verso = p[1].toLower();
            if (verso != "asc" && verso != "desc")
                continue;
        }
        parti << (verso.isEmpty() ? p[0].toLower() : p[0].toLower() + " " + verso);
    }
    return parti.join(", ");
}

} // namespace letture
