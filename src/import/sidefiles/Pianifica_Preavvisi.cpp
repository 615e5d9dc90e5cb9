/*
 * Plans notice days in up to two passes over the same lines. With legge609 the first pass,
 * ErroriPianificazione, only reads: it gathers the anomalies in one text, and a single one keeps
 * the second pass from starting. The second loads the readings under lock, sets day and time band
 * in memory on those that qualify, and writes once before the commit. Both passes treat the first
 * line as data, and a line with too few fields ends either of them with nothing written.
 */
#include "import/sidefiles/Pianifica_Preavvisi.h"

#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"

#include <QSet>

namespace file_ente {

namespace {

const QString Contesto = QStringLiteral("nella pianificazione dei preavvisi da file");
const QString FineRiga = QStringLiteral("\r\n");

// A line shorter than a pass reads stops the run, as reading a field past the end always did.
QString rigaCorta(int riga, int campi)
{
    return "Indice non compreso nell'intervallo (riga " + QString::number(riga) + " del file con meno di " +
           QString::number(campi) + " campi)";
}

// The customer codes of the work order that a query gives.
bool codici(const QString &sql, const QVariantList &valori, QSet<quint64> &out)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, Contesto))
        return false;
    // Codes that do not parse as numbers are left out of the set.
    for (; !rs.Eof(); rs.MoveNext())
        if (const auto c = CodiceNumerico(rs.Txt("codice_utente")))
            out.insert(*c);
    return true;
}

// da counts from 1 while mid counts from 0: on "2024-05-17", da 6 and length 2 read "05", hence 5.
int parte(const QString &giorno, int da, int lunghezza)
{
    return int(Fuzioni::ValoreIniziale(giorno.mid(da - 1, lunghezza)));
}

// The lines the day of one file line adds, in the order of the checks.
void controllaGiorno(const QString &giorno, const QString &codice, const QDate &oggi, QString &errori)
{
    const QString perCodice = " per il codice utente: " + codice;
    const auto aggiungi = [&](const QString &riga) { errori += riga + FineRiga; };
    // The length and the three digit groups are tested, not the characters between them at indexes
    // 4 and 7. A failure adds a line without stopping, so one bad day can collect several.
    const bool formato = giorno.size() == 10 && Fuzioni::IsNumeric(giorno.mid(0, 4)) &&
                         Fuzioni::IsNumeric(giorno.mid(5, 2)) && Fuzioni::IsNumeric(giorno.mid(8, 2));
    if (!formato)
        aggiungi("Formato data non valido: " + giorno + perCodice);
    const int anno = parte(giorno, 1, 4), mese = parte(giorno, 6, 2), numeroGiorno = parte(giorno, 9, 2);
    if (numeroGiorno < 1 || numeroGiorno > 31)
        aggiungi("Giorno non valido: " + giorno + perCodice);
    if (mese < 1 || mese > 12)
        aggiungi("Mese non valido: " + giorno + perCodice);
    if (anno < oggi.year() || anno > oggi.year() + 1)
        aggiungi("Anno non valido: " + giorno + perCodice);
    const QDate data(anno, mese, numeroGiorno);
    // Catches days that pass the ranges yet do not exist, such as 31 April. The date comparisons
    // below need a real date, hence the return.
    if (!data.isValid()) {
        aggiungi("Formato data non valido: " + giorno);
        return;
    }
    if (data < oggi)
        aggiungi("Data vecchia non pianificabile: " + giorno + perCodice);
    // With today the 10th, the 13th is 3 days off and is reported, while the 14th passes: three
    // whole days, 72 hours, lie between. A past day gives a negative difference and gets this line
    // as well.
    if (oggi.daysTo(data) < 4)
        aggiungi("Mancato rispetto delle 72 ore sulla data: " + giorno + perCodice);
}

} // namespace

// Findings come back as the result, and failures in errore with an empty result; the caller has to
// look at errore first, or a failed query would pass for a file without anomalies.
QString ErroriPianificazione(const Lavorazione &lav, const QStringList &righe, const QDate &oggi, QString &errore)
{
    QSet<quint64> telematici, cartacei;
    const qint64 numero = lav.numero.toLongLong();
    // telematici holds the customers whose reading has a row in esito_preavvisi with the same
    // sequenza; cartacei those with a contact outcome and modalita_preavviso 4. Loaded once, they
    // spare a query per line.
    if (!codici("select distinct l.codice_utente from letture l join esito_preavvisi e on e.lavorazione_id = ? and "
                "e.sequenza = l.sequenza where l.progressivo = ?",
                {lav.id.toLongLong(), numero}, telematici) ||
        !codici("select distinct codice_utente from letture where progressivo = ? and "
                "trim(ifnull(esito_contatto, '')) <> '' and modalita_preavviso = 4",
                {numero}, cartacei)) {
        errore = MySql::UltimoErrore;
        return {};
    }
    QString errori;
    for (int r = 0; r < righe.size(); ++r) {
        const QStringList campi = Campi(righe[r]);
        if (campi.size() < 2) {
            errore = rigaCorta(r + 1, 2);
            return {};
        }
        const QString codice = QString(campi[0]).remove(' ');
        if (!Fuzioni::IsNumeric(campi[0]))
            errori += "Pdr non valido perchè non numerico: " + campi[0] + FineRiga;
        controllaGiorno(Fuzioni::Trim(campi[1]), codice, oggi, errori);
        // The raw field is tested and converted; codice, with blanks removed, serves the messages
        // alone. A code that is not numeric has no n and skips both set checks.
        const auto n = Fuzioni::IsNumeric(campi[0]) ? CodiceNumerico(campi[0]) : std::nullopt;
        if (n && telematici.contains(*n))
            errori += "Preavviso telematico già lanciato per il codice utente: " + codice + FineRiga;
        if (n && cartacei.contains(*n))
            errori += "Preavviso tramite avviso cartaceo già rilasciato per il codice utente: " + codice + FineRiga;
    }
    return errori;
}

EsitoPianificazione PianificaPreavvisi(const Lavorazione &lav, const QString &file, bool legge609, const QDate &oggi,
                                       Fuzioni::Avanzamento *avanzamento)
{
    EsitoPianificazione esito;
    const auto errore = [&esito](const QString &testo) {
        static_cast<EsitoFile &>(esito) = ErroreTravaso(testo);
        return esito;
    };
    QString testo;
    const auto righe = LeggiRighe(file, testo);
    if (!righe)
        return errore(testo);
    if (legge609) {
        const QString errori = ErroriPianificazione(lav, *righe, oggi, testo);
        // testo is shared with LeggiRighe, so this test relies on it being still empty after a
        // successful read.
        if (!testo.isEmpty())
            return errore(testo);
        if (!Fuzioni::Trim(errori).isEmpty()) {
            esito.anomalie = errori + FineRiga;
            esito.rapporto << Messaggio{"!", "Controllo dati",
                                        "Sono stati rilevati i seguenti errori nel file da processare, procedere con "
                                        "le relative modifiche prima di rieseguire la funzione." +
                                            FineRiga};
            return esito;
        }
    }

    MySql::Transazione t(1);
    LettureLavorazione l;
    if (!t.Ok() ||
        !l.Carica(Per::Numero, lav.numero,
                  {"codice_utente", "modalita_preavviso", "acc", "stato", "data_fine", "fascia_oraria"}, Contesto))
        return errore(MySql::UltimoErrore);
    static const QStringList modi = {"1", "2", "3"}, accessi = {"N", "P"};
    Fuzioni::AvanzamentoCadenzato passo(avanzamento);
    for (int r = 0; r < righe->size(); ++r) {
        passo.Aggiorna(r + 1, int(righe->size()));
        const QStringList campi = Campi((*righe)[r]);
        // Returning from mid-file discards the lines already applied, as they exist in memory only
        // until Scrivi.
        if (campi.size() < 3)
            return errore(rigaCorta(r + 1, 3));
        ++esito.lette;
        const auto codice = CodiceNumerico(campi[0]);
        const QString giorno = Fuzioni::Trim(campi[1]), fascia = Fuzioni::Trim(campi[2]);
        if (giorno.isEmpty() || !codice || fascia.isEmpty()) {
            ++esito.scartate;
            continue;
        }
        int cambiate = 0;
        // A reading is planned when its mode is 1, 2 or 3, its acc N or P and its state RIS;
        // others of the same customer stay as they are. If none qualifies, Conta receives 0.
        for (int i : l.PerNumero("codice_utente", *codice)) {
            if (!modi.contains(l.Testo(i, "modalita_preavviso").trimmed()) ||
                !accessi.contains(l.Testo(i, "acc").trimmed().toUpper()) ||
                l.Testo(i, "stato").trimmed().toUpper() != "RIS")
                continue;
            l.Imposta(i, "data_fine", giorno);
            l.Imposta(i, "fascia_oraria", fascia);
            ++cambiate;
        }
        esito.Conta(cambiate);
    }
    if (!l.Scrivi(Contesto) || !t.Commit())
        return errore(MySql::UltimoErrore);
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    esito.Rapporto(Messaggio{"!", "Conteggio utenti aggiornati",
                             "E' stata aggiornata la programmazione di  " + QString::number(esito.conteggio) +
                                 " utenti, sulla lavorazione con progressivo: " + lav.numero},
                   Messaggio{"!", "Nessun utente aggiornato con la programmazione ",
                             "Spiacente! Non si sono trovati utenti nella lavorazione con progressivo: " + lav.numero});
    LogUtente("Pianifica-preavvisi utenti da file csv: " + file + " per la lav. " + lav.numero, lav.numero);
    return esito;
}

} // namespace file_ente
