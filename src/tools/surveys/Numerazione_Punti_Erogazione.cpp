/*
 * Gives consecutive numbers to the readings of a work order that carry the same tap-point code.
 * The readings arrive sorted by code, so one pass that remembers the previous code is enough: the
 * same code goes on counting, a new one starts again. Each number is written at once by its own
 * update, and the first problem ends the run with a message and the count reached so far. The
 * console command wraps this in its checks and boxes.
 */
#include "tools/surveys/Numerazione_Punti_Erogazione.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>

namespace punti_erogazione {

namespace {

// From 1010 in steps of 10 up to 32760 there is room for 3176 readings of one code; the next one
// gets 0, which ends the run.
constexpr int Primo = 1010, Passo = 10, Massimo = 32760;
const QString Errore = QStringLiteral("la procedura ha generato un errore ");

EsitoNumerazione esito(const QString &testo, int numerate)
{
    EsitoNumerazione e;
    // Only the base part is replaced; the count is set apart, so that a run that stops early still
    // tells how many readings it numbered.
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("", "Zux 4", testo);
    e.numerate = numerate;
    return e;
}

} // namespace

bool CodicePresaValido(const QString &codice)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,7}$"));
    return cifre.match(Fuzioni::Trim(codice)).hasMatch();
}

int NumeroSeguente(int precedente)
{
    return precedente + Passo > Massimo ? 0 : precedente + Passo;
}

EsitoNumerazione NumeraPuntiErogazione(const QString &progressivo)
{
    MySql::Recordset rs;
    MySql::UltimaQuery = "select pdr, ubicazione_nuova, id from letture where progressivo = ? and stato = 'LET' and "
                         "ubicazione_nuova <> '0' order by ubicazione_nuova";
    if (!MySql::Esegui(1, rs, MySql::UltimaQuery, {progressivo.toLongLong()},
                       "nella numerazione dei punti di erogazione"))
        return esito(Errore, 0);
    // A work order with no reading to number ends with the same text as a failed query.
    if (rs.Eof())
        return esito(Errore, 0);
    EsitoNumerazione e;
    QString precedente;
    int numero = Primo;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codice = Fuzioni::Trim(rs.Txt("ubicazione_nuova"));
        if (!CodicePresaValido(codice))
            return esito("Attenzione! Codice presa errato in corssipondenza del pdr " + rs.Txt("pdr") +
                             ". Procedura interrotta",
                         e.numerate);
        // Codes are compared as trimmed text: 12, 12, 15 give 1010, 1020, 1010, while "12" and
        // "012" count as two codes.
        numero = codice == precedente ? NumeroSeguente(numero) : Primo;
        if (numero == 0)
            return esito(Errore, e.numerate);
        precedente = codice;
        if (!MySql::Esegui(1, "update letture set base_di_computo = ? where id = ? and progressivo = ?",
                           {QString::number(numero), rs.Field("id"), progressivo.toLongLong()},
                           "nella numerazione dei punti di erogazione"))
            return esito(Errore, e.numerate);
        // Counted after the update has succeeded, so an early exit reports only readings already
        // written.
        ++e.numerate;
    }
    return e;
}

void GeneraPuntoErogazione()
{
    // An exact comparison: this command has a single installation, and any other code stops here
    // before the selection is looked at.
    if (main_prg::Azienda != u"LINEA_BULMO") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
        return;
    }
    const auto &console = funzioni_speciali::ConsoleAperta;
    if (!Fuzioni::ControllaSelezioneLavorazione("APERTA", console.lavorazioniSelezionate
                                                              ? console.lavorazioniSelezionate()
                                                              : QList<Fuzioni::RigaLavorazione>{})) {
        main_prg::MostraMessaggio("", "Zux 4", "Procedura Conclusa");
        return;
    }
    if (esiti::Mostra(NumeraPuntiErogazione(main_prg::LavorazioneCorrente.trimmed())))
        main_prg::MostraMessaggio("", "Zux 4", "Procedura Conclusa");
}

void Registra()
{
    funzioni_speciali::RegistraProcedura("GeneraPuntoErogazione", [](const QVariantList &) {
        GeneraPuntoErogazione();
        return true;
    });
}

} // namespace punti_erogazione
