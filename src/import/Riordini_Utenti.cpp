#include "import/Riordini_Utenti.h"

#include "import/Valori_Numerici.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace riordini_utenti {

namespace {

enum class Esito_Riga { Istruzione, Saltata, Errore };

struct Riga {
    Esito_Riga esito = Esito_Riga::Saltata;
    Istruzione istruzione;
    QString tipo, titolo, testo;
};

struct Foglio {
    const QStringList &celle;
    int r; // the row's place in the sheet (1 = first row after the heading)
    const Contesto &contesto;
    QString cella(int colonna) const { return Fuzioni::Trim(celle.value(colonna - 1)); }
};

Riga Aggiorna(const QString &sql, QVariantList parametri, const QString &etichetta)
{
    return {Esito_Riga::Istruzione, {sql, std::move(parametri), etichetta}, {}, {}, {}};
}

Riga Salta()
{
    return {};
}

// A cell that an installation reads as a number and that is not one stops the apply.
Riga NonNumerico(const Foglio &f, int colonna)
{
    Riga x;
    x.esito = Esito_Riga::Errore;
    x.tipo = "#";
    x.titolo = "Applicazione ordinamento";
    x.testo = "Errore imprevisto [ Tipo non corrispondente: riga " + QString::number(f.r) + ", colonna " +
              QString::number(colonna) + " (" + f.cella(colonna) + ") ]";
    return x;
}

QVariant Lavorazione(const Foglio &f)
{
    return Fuzioni::ParametroNumerico(f.contesto.lavorazione);
}

// A number when the cell holds a non-empty number, else 0.
QVariant NumeroOZero(const QString &testo)
{
    const QVariant v = Fuzioni::ParametroNumerico(testo);
    return v.isValid() ? v : QVariant(qint64(0));
}

bool Positivo(const QVariant &v)
{
    return v.toDouble() > 0;
}

// Order in column 1; key by meter serial (4, with the supply point 6 when given), else customer code
// (5), else supply point, always within the chosen client.
Riga PerMatricola(const Foglio &f, int)
{
    const QString ordine = f.cella(1);
    if (!Fuzioni::IsNumeric(ordine))
        return Salta();
    QString matricola = f.cella(4);
    const QVariant codice = NumeroOZero(f.cella(5));
    const QVariant pdr = NumeroOZero(f.cella(6));
    if (f.contesto.clienteLavorazione == "SOMBREL" && Fuzioni::IsNumeric(matricola))
        matricola = Fuzioni::RiempiCampo(matricola, "N", 10);

    const QVariant n = Fuzioni::ParametroNumerico(ordine);
    const QString inizio = QStringLiteral("update letture set ordine_utenti=? where ");
    if (!Fuzioni::ChiaveAssente(matricola)) {
        if (!Positivo(pdr))
            return Aggiorna(inizio + "matricola=? and progressivo=? and codice_ente=?",
                            {n, matricola, Lavorazione(f), f.contesto.enteId}, matricola);
        return Aggiorna(inizio + "matricola=? and pdr = ? and Progressivo = ? And codice_ente = ?",
                        {n, matricola, pdr, Lavorazione(f), f.contesto.enteId}, matricola + "-" + pdr.toString());
    }
    if (Positivo(codice))
        return Aggiorna(inizio + "codice_utente=? and progressivo=? and codice_ente=?",
                        {n, codice, Lavorazione(f), f.contesto.enteId}, codice.toString());
    if (Positivo(pdr))
        return Aggiorna(inizio + "pdr=? and progressivo=? and codice_ente=?",
                        {n, pdr, Lavorazione(f), f.contesto.enteId}, pdr.toString());
    Riga x;
    x.esito = Esito_Riga::Errore;
    x.tipo = "!";
    x.titolo = "Campo chiave non trovato";
    x.testo = "Attenzione non è stata rilevata nessun valore (matricola, codice_utente, pdr) per poter aggiornare "
              "l'ordinamento alla riga: . " +
              QString::number(f.r) + "\nPrego provvedere";
    return x;
}

// Street order 1 and house-number order 2 by street 3, house number 4 and locality 5.
Riga PerViaCivico(const Foglio &f, int)
{
    const QString via = f.cella(3), civico = f.cella(4), localita = f.cella(5);
    if (via.isEmpty() || civico.isEmpty() || localita.isEmpty())
        return Salta();
    return Aggiorna("update letture set ordine_vie=?, ordine_civici=? where indirizzo=? and civico=? and localita=? "
                    "and progressivo=?",
                    {NumeroOZero(f.cella(1)), NumeroOZero(f.cella(2)), via, civico, localita, Lavorazione(f)},
                    via + " " + civico);
}

// Order 3 by street 4 and locality 5 (locality or town), upper-cased.
Riga PerViaLocalita(const Foglio &f, int)
{
    const QString ordine = f.cella(3), via = f.cella(4).toUpper(), localita = f.cella(5).toUpper();
    if (via.isEmpty() || localita.isEmpty() || !Fuzioni::IsNumeric(ordine))
        return Salta();
    return Aggiorna("update letture set ordine_utenti=? where (upper(localita)=? or upper(comune)=?) and "
                    "upper(indirizzo)=? and progressivo=?",
                    {Fuzioni::ParametroNumerico(ordine), localita, localita, via, Lavorazione(f)}, via);
}

// The row's place in the sheet is the order, by the supply point in `colonna`.
Riga PerPdr(const Foglio &f, int colonna)
{
    const QVariant pdr = Fuzioni::ParametroNumerico(f.cella(colonna));
    if (!pdr.isValid())
        return NonNumerico(f, colonna);
    if (!Positivo(pdr))
        return Salta(); // 0 names no supply point: it would reorder every reading without one
    return Aggiorna("update letture set ordine_utenti=? where pdr=? and progressivo=?", {f.r - 1, pdr, Lavorazione(f)},
                    pdr.toString());
}

// Order 3 for the readings whose raw record holds the text of column 6.
Riga PerTestoExtra(const Foglio &f, int)
{
    const QString testo = f.cella(6);
    if (testo.isEmpty())
        return Salta();
    const QVariant ordine = Fuzioni::ParametroNumerico(f.cella(3));
    if (!ordine.isValid())
        return NonNumerico(f, 3);
    return Aggiorna("update letture set ordine_utenti=? where INSTR(extra, ?)>0 and progressivo=?",
                    {ordine, testo, Lavorazione(f)}, testo);
}

struct Regola {
    const char *chiave;
    Riga (*riga)(const Foglio &, int);
    int colonna; // the column a rule takes as a parameter
};

const Regola regole[] = {
    {"LINEA_BULMO_SEDE", PerMatricola, 0},     {"WUQ_DUVODO", PerViaCivico, 0},
    {"BASE_DUVODO", PerViaLocalita, 0},        {"DIDI_DEVIRU", PerViaLocalita, 0},
    {"BORVUNTA_AVELLINO_BORVUNTA", PerPdr, 5}, {"BRUK_VERONA", PerTestoExtra, 0},
    {"ZAQ_METERS_TORINO", PerPdr, 2},
};

const Regola *trova(const QString &chiave)
{
    for (const Regola &r : regole)
        if (chiave == QLatin1String(r.chiave))
            return &r;
    return nullptr;
}

} // namespace

QString ChiaveInstallazione(const QString &azienda, const QString &sedeNome)
{
    return (azienda + "_" + sedeNome).toUpper();
}

bool ChiaveConosciuta(const QString &chiave)
{
    return trova(chiave) != nullptr;
}

Piano Prepara(const Contesto &contesto, const QList<QStringList> &righe)
{
    Piano piano;
    piano.righe = std::max(0, int(righe.size()) - 1);
    const Regola *regola = trova(contesto.chiave);
    if (!regola) {
        piano.ok = false;
        piano.tipo = "!";
        piano.titolo = "Funzione non consentita";
        piano.testo =
            "Zux 4 non è istruito per eseguire questa operazione con l'appalto: " + contesto.enteNome.toUpper();
        return piano;
    }
    for (int r = 1; r < righe.size(); ++r) {
        const Riga x = regola->riga(Foglio{righe[r], r, contesto}, regola->colonna);
        if (x.esito == Esito_Riga::Errore) {
            return Piano{esiti::Esito::Errore(x.tipo, x.titolo, x.testo), {}, piano.righe};
        }
        if (x.esito == Esito_Riga::Istruzione)
            piano.istruzioni << x.istruzione;
    }
    return piano;
}

EsitoApplica Applica(const Piano &piano, const Avanzamento &avanzamento)
{
    const auto errore = [] {
        return EsitoApplica{
            esiti::Esito::Errore("#", "Applicazione ordinamento", "Errore imprevisto [ " + MySql::UltimoErrore + " ]"),
            0};
    };
    if (!piano.ok)
        return EsitoApplica{piano, 0};
    MySql::Transazione transazione(1);
    if (!transazione.Ok())
        return errore();
    int modificate = 0;
    for (int i = 0; i < piano.istruzioni.size(); ++i) {
        const Istruzione &ist = piano.istruzioni[i];
        if (avanzamento)
            avanzamento(i + 1, int(piano.istruzioni.size()), ist.etichetta);
        if (!MySql::EseguiQuery(1, ist.sql, ist.parametri))
            return errore();
        modificate += MySql::RigheModificate;
    }
    if (!transazione.Commit())
        return errore();
    return EsitoApplica{esiti::Esito::Riuscito(), modificate};
}

} // namespace riordini_utenti
