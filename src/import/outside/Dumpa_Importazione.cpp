/*
 * Turns the lines of a result file into updates of one work order's readings. The whole file is
 * read and checked first, so the transaction opens only when every data line has passed. Each line
 * then becomes one update whose clauses and bound values are built together from the fields that
 * are filled in. One last statement computes consumption and flag, because the flag compares the
 * readings just stored, and the commit follows it. Failures come back as an outcome carrying the
 * title and text of a message.
 */
#include "import/outside/Dumpa_Importazione.h"

#include "import/outside/Dumpa_Righe.h"
#include "shared/database/MySql_Localita.h"
#include "shared/files/TestoAnsi.h"
#include "shared/readings/Letture_Flag.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QStringList>
#include <QVariantList>

namespace dumpa {

namespace {

const QString Contesto = QStringLiteral("nell'acquisizione letture da Dumpa");
const QString ACapo = QStringLiteral("\r\n");

// The outside firm's own flag rule: "A" above the maximum, else "I" below the previous reading,
// else "B" below the minimum, else "L"; each test needs a digit in both of its values, and one that
// has none leaves the flag empty (never "N": this firm does not mark an unchanged meter). The values
// are compared as numbers, so "9" stays below "10".
QString espressioneFlag()
{
    const QString l = Fuzioni::SenzaSegno("lettura");
    const auto prova = [&](const QString &c, const QString &confronto, const QString &lettera,
                           const QString &altrimenti) {
        // `altrimenti` goes in unquoted, because it is either another whole case expression or a
        // literal that brings its own quotes.
        return "(case when not " + Fuzioni::CifreInEntrambe("lettura", c) + " then '' when " + l + " " + confronto +
               " " + Fuzioni::SenzaSegno(c) + " then '" + lettera + "' else " + altrimenti + " end)";
    };
    // The maximum is the outermost test, so it is decided first. With maximum 200, previous
    // reading 150 and minimum 130, a reading of 120 is not above 200 but is below 150, so it gets
    // "I" and the minimum is never looked at.
    return prova("letmax", ">", "A", prova("lettura_precedente_ente", "<", "I", prova("letmin", "<", "B", "'L'")));
}

QString pezzo(const QStringList &f, int n)
{
    // Fields count from 1, so field 51 is f[50]. A position past the end gives an empty string,
    // which callers treat as a field not filled in.
    return Fuzioni::Trim(f.value(n - 1));
}

// A number as the statement compares it: whole numbers exactly, others as they read.
QVariant numero(const QString &t)
{
    if (Fuzioni::IsIntero(t))
        return t.toLongLong();
    return Fuzioni::ValoreNumerico(t);
}

// The statement of one line: the clauses its fields allow, with their values in order.
struct Aggiornamento {
    // Starting with the state means that a line with no other usable field still marks its reading
    // as read, and that each added clause can begin with a comma.
    QString set = QStringLiteral("stato = 'LET'");
    QVariantList valori;
    void Aggiungi(const QString &clausola, const QVariantList &v)
    {
        // The ? marks are bound by position, so a clause and its values must be added together and
        // in the same order.
        set += ", " + clausola;
        valori += v;
    }
};

Aggiornamento aggiornamento(const QStringList &f, int appaltoId)
{
    Aggiornamento a;
    const QString anno = pezzo(f, 51);
    // A stored year of 2010 with 2015 in the file stores "2015"; a stored year that is equal, zero
    // or null stores an empty string.
    if (!anno.isEmpty() && Fuzioni::IsNumeric(anno))
        a.Aggiungi("anno_nuovo = case when ifnull(anno, 0) <> 0 and anno <> ? then ? else '' end",
                   {numero(anno), anno});
    const QString matricola = pezzo(f, 53);
    if (!matricola.isEmpty() && !matricola.endsWith(']'))
        a.Aggiungi("matricola_nuova = case when not ifnull(matricola, '') <=> ? then ? else '' end",
                   {matricola + anno, matricola + "[" + anno + "]"});
    if (Fuzioni::IsNumeric(f.value(54)))
        a.Aggiungi("cifre_nuove = ?", {numero(pezzo(f, 55))});
    const QString quando = pezzo(f, 41);
    if (!quando.isEmpty()) {
        // "05-03-2024 10:15" gives the date "05/03/2024" and, being exactly 16 characters long,
        // the time "10:15".
        const QString data = quando.left(10).replace('-', '/');
        if (Fuzioni::IsData(data))
            a.Aggiungi("data_lettura = ?", {data});
        if (quando.size() == 16)
            a.Aggiungi("ora_lettura = ?", {quando.right(5)});
    }
    const QString locazione = pezzo(f, 56);
    if (!locazione.isEmpty()) {
        const QString codificata =
            Fuzioni::Trim(Fuzioni::RiempiCampo(MySql::Get_locazione_codificata(appaltoId, locazione, ">"), "SD", 4));
        a.Aggiungi("locazione_nuova = case when not locazione_nuova <=> ? then ? else 0 end", {codificata, codificata});
    }
    const QString lettura = pezzo(f, 42);
    if (Fuzioni::IsNumeric(lettura))
        a.Aggiungi("lettura = ?", {lettura});
    const QString nota = pezzo(f, 59);
    if (!nota.isEmpty())
        a.Aggiungi("nota = ?", {nota.left(100)});
    // The column names come from this fixed list, never from the file. A cause that the conversion
    // does not know still adds its clause, with an empty text as the value.
    for (const auto &[n, colonna] : {std::pair{49, "segn1"}, std::pair{50, "segn2"}}) {
        const QString causa = pezzo(f, n);
        if (!causa.isEmpty())
            a.Aggiungi(QString(colonna) + " = ?", {CodificaCausaleDUMPAinZUX(causa)});
    }
    return a;
}

// The data lines of the file, the header aside; an error outcome when it cannot be read or a line
// is bad.
EsitoImportazione leggiRighe(const QString &percorso, QStringList &righe)
{
    EsitoImportazione e;
    QStringList tutte;
    if (!importazione::LeggiRigheAnsi(percorso, tutte)) {
        e.ok = false;
        e.tipo = "#";
        e.titolo = "Controllo file Dumpa";
        e.testo = "Impossibile leggere il file " + percorso + ". La funzione viene terminata";
        return e;
    }
    // Only the first line can be a header; the same text further down is checked as data.
    if (!tutte.isEmpty() && IsIntestazione(tutte.first()))
        tutte.removeFirst();
    for (const QString &riga : std::as_const(tutte)) {
        const EsitoRiga c = FileDaDUMPA_2021_FormattatoOk(riga);
        if (!c.ok) {
            e.ok = false;
            e.tipo = "!";
            e.titolo = "Zux 4";
            // `campoerrato` counts from 0, while the message counts fields from 1.
            e.testo = "File .csv (letture da Dumpa) presenta una formattazione errata nel campo: " +
                      QString::number(c.campoerrato + 1) + ACapo + c.messaggio + ACapo +
                      "Impossibile proseguire. La funzione viene terminata";
            return e;
        }
    }
    // The caller's list is filled only here, once every line has passed.
    righe = tutte;
    return e;
}

EsitoImportazione fallita()
{
    // A fresh outcome, so the counts gathered before the failure are not returned with it.
    EsitoImportazione e;
    e.ok = false;
    e.tipo = "#";
    e.titolo = "Acquisizione Letture";
    e.testo =
        "Errore nell'acquisizione letture da Dumpa [ " + MySql::UltimoErrore + " ]: nessuna lettura è stata aggiornata";
    return e;
}

} // namespace

QString EsitoImportazione::Rapporto() const
{
    // The two numbers can differ: a line whose customer has no reading in state ASS counts as a
    // line but changes no reading.
    return "Acquisizione letture da Dumpa terminata con " + QString::number(righe) + " aggiornamenti." + ACapo +
           "Letture modificate: " + QString::number(letture);
}

EsitoImportazione ImportaLetture(const QString &progressivo, int appaltoId, const QString &percorso,
                                 Fuzioni::Avanzamento *avanzamento)
{
    QStringList righe;
    EsitoImportazione e = leggiRighe(percorso, righe);
    if (!e.ok)
        return e;
    // A file with nothing but its header ends here, before any transaction is opened.
    if (righe.isEmpty()) {
        e.ok = false;
        e.tipo = "!";
        e.titolo = "Acquisizione Letture";
        e.testo = "Il file non contiene letture: nessuna lettura è stata aggiornata";
        return e;
    }
    main_prg::ScriviLog("Funzione acquisizione letture Dumpa: apertura file letture: " + percorso);
    MySql::Transazione t(1);
    if (!t.Ok())
        return fallita();
    Fuzioni::AvanzamentoCadenzato passi(avanzamento);
    for (int i = 0; i < righe.size(); ++i) {
        passi.Aggiorna(i, int(righe.size()));
        const QStringList f = righe[i].split(';');
        const Aggiornamento a = aggiornamento(f, appaltoId);
        // The state condition makes the first line for a customer win: it moves the reading to
        // LET, so a second line with the same code finds no ASS row.
        if (!MySql::Esegui(
                1, "update letture set " + a.set + " where progressivo = ? and stato = 'ASS' and codice_utente = ?",
                a.valori + QVariantList{progressivo.toLongLong(), numero(pezzo(f, 4))}, Contesto))
            return fallita();
        ++e.righe;
        e.letture += MySql::RigheModificate;
    }
    // Runs once after the loop and covers every reading of the work order that meets the
    // conditions, not just those named in the file. The commit is tried only if this update
    // succeeds.
    if (!MySql::Esegui(1,
                       "update letture set consumo = " + Fuzioni::EspressioneConsumo() +
                           ", flag = " + espressioneFlag() + " where progressivo = ? and stato = 'LET' and " +
                           letture_spedizione::ColonnaStato(progressivo.toLongLong()) + " = 'LET'",
                       {progressivo.toLongLong()}, Contesto) ||
        !t.Commit())
        return fallita();
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    return e;
}

} // namespace dumpa
