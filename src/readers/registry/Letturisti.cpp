#include "readers/registry/Letturisti.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Scelte_Dati.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QDate>

namespace letturisti {

namespace {

bool installazioneXZ(const QString &azienda)
{
    return azienda == "XZ_PROD" || azienda == "XZ_TEST" || azienda == "XZ";
}

bool dulm(const QString &azienda)
{
    return azienda == "DULM" || azienda == "DULM_PROD" || azienda == "DULM_TEST";
}

const QStringList &colonneFlag()
{
    static const QStringList c{"letturista_attivo", "letturista_fine_lavorazione"};
    return c;
}

const QStringList &colonneTesto()
{
    static const QStringList c{"letturista_nome", "letturista_telefono", "targa_mezzo",   "matricola", "enti",
                               "latitudine_casa", "longitudine_casa",    "indirizzo_casa"};
    return c;
}

} // namespace

bool CaricaLetturisti(int sede, bool tutti, QList<Letturista> &elenco)
{
    elenco.clear();
    const scelte::FiltroEnti f = scelte::EntiUtente();
    if (f.attivo && f.id.isEmpty())
        return true; // a client list with no valid id shows no reader
    QVariantList valori{sede};
    valori << scelte::Valori(f.id);
    MySql::Recordset rs;
    const QString sql = "select letturista_attivo, letturista_id, letturista_numero, dispositivo_id, letturista_nome, "
                        "matricola, targa_mezzo, enti, letturista_telefono, letturista_fine_lavorazione, "
                        "latitudine_casa, longitudine_casa, indirizzo_casa from letturista where "
                        "letturista_sede_id=? " +
                        QString(tutti ? "" : " and letturista_attivo=1 ") + scelte::FiltroEntiLetturisti(f) +
                        " order by letturista_nome asc";
    if (!MySql::Esegui(0, rs, sql, valori, "CaricaLetturisti"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        Letturista l;
        l.attivo = rs.Txt("letturista_attivo");
        l.id = rs.Txt("letturista_id");
        l.numero = rs.Txt("letturista_numero");
        l.dispositivo = rs.Txt("dispositivo_id");
        l.nome = rs.Txt("letturista_nome");
        l.matricola = rs.Txt("matricola");
        l.targa = rs.Txt("targa_mezzo");
        l.enti = rs.Txt("enti");
        l.telefono = rs.Txt("letturista_telefono");
        l.fineLavorazione = rs.TxtNum("letturista_fine_lavorazione");
        l.latitudine = rs.Txt("latitudine_casa");
        l.longitudine = rs.Txt("longitudine_casa");
        l.indirizzo = rs.Txt("indirizzo_casa");
        elenco << l;
    }
    return true;
}

bool NumeriOccupati(int sede, QSet<int> &occupati)
{
    occupati.clear();
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select letturista_numero from letturista where letturista_sede_id=?", {sede},
                       "NumeriOccupati"))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        occupati.insert(rs.TxtNum("letturista_numero").toInt());
    return true;
}

QStringList NumeriLiberi(const QSet<int> &occupati)
{
    QStringList voci{QString()};
    for (int n = 1; n <= 999; ++n)
        if (!occupati.contains(n))
            voci << Fuzioni::RiempiCampo(QString::number(n), "N", 3);
    return voci;
}

bool ConteggiInCarico(const QString &limite, QHash<int, InCarico> &conteggi)
{
    conteggi.clear();
    QString sql = "select terminale, sum(if(stato='RIS', 1, 0)) as RIS, sum(if(stato='ASS', 1, 0)) as ASS, "
                  "sum(if(stato='CAR', 1, 0)) as CAR from letture where stato in ('RIS','ASS','CAR')";
    QVariantList valori;
    // With no limit the statement needs only terminal and state, which an index of the table holds.
    if (Fuzioni::IsIntero(limite) && limite.trimmed().toLongLong() > 0) {
        sql += " AND PROGRESSIVO>=?";
        valori << limite.trimmed().toLongLong();
    }
    sql += " group by terminale";
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, sql, valori, "ConteggiInCarico"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        InCarico c;
        c.ris = rs.TxtNum("RIS").toLongLong();
        c.ass = rs.TxtNum("ASS").toLongLong();
        c.car = rs.TxtNum("CAR").toLongLong();
        conteggi.insert(rs.TxtNum("terminale").toInt(), c);
    }
    return true;
}

bool MostraCasa(const QString &azienda, const QString &sede)
{
    return installazioneXZ(azienda) || (azienda == "NORB_PROD" && sede.trimmed() == "6");
}

bool ColonneCasa(const QString &azienda)
{
    return installazioneXZ(azienda);
}

QStringList TitoliReport(const QString &azienda, const QString &sede, int idUtente)
{
    QStringList t{"Carichi letturisti",
                  "Elenco misuratori per accessibilità",
                  "Elenco misuratori per segnalazione",
                  "Fatturazione orizzontale",
                  "Fatturazione verticale",
                  "Orario lavorativo letturista",
                  "Rendimenti gg per ora",
                  "Rendimento giornaliero per lavorazione",
                  "Report per segnalazione",
                  "Riepilogo q.tà giorni e ore lavorate",
                  "Riepilogo q.tà giorni per mese",
                  "Riepilogo segnalazioni",
                  "Riepilogo segnalazioni per letturista",
                  "Sommario lavorazione",
                  "Sommario lavorazione per periodo",
                  "Sostituzione contatori",
                  "Statistiche Controlli Operatori"};
    if (dulm(azienda))
        t << "Dulm - Attività letturisti"
          << "Dulm - Resa mensile letturista";
    if (azienda == "MULVO" && UtenteCompensi(idUtente))
        t << "MULVO - Compensi letturisti";
    if (azienda == "VESK" || azienda == "BASE")
        t << "TIBO - Resa letture";
    if (azienda == "U7U")
        t << "U7U - Resa operatore"
          << "U7U - Riepilogo Lavorazioni";
    if (azienda == "SOMBREL_SPA")
        t << "Vorbil - Consuntivazione"
          << "Sombrel - Consuntivazione"
          << "Trumela L1 - Consuntivazione"
          << "Trumela L2 - Consuntivazione"
          << "Sontrevi - Consuntivazione"
          << "ZYK - Consuntivazione"
          << "Sombrel - Rendicontazione Operatività";
    if (azienda == "VYQ_TEST" || azienda == "VYQ_PROD")
        t << "Orario lavorativo letturista - OBLUNDA";
    if (azienda == "SOMBREL" || azienda == "ZUX_TEST_CLOUD")
        t << "Sombrel - Rendicontazione Operatività";
    if (MostraCasa(azienda, sede))
        t << TitoloConteggioKm;
    return t;
}

bool UtenteCompensi(int idUtente)
{
    const QString elenco =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "utenti_compensi_letturisti", "1,18");
    for (const QString &id : elenco.split(',', Qt::SkipEmptyParts))
        if (Fuzioni::IsIntero(id) && id.trimmed().toLongLong() == idUtente)
            return true;
    return false;
}

int CodiceConsuntivazione(const QString &titolo)
{
    static const QHash<QString, int> codici{{"Vorbil - Consuntivazione", 3},     {"Sombrel - Consuntivazione", 2},
                                            {"Trumela L1 - Consuntivazione", 5}, {"Trumela L2 - Consuntivazione", 6},
                                            {"Sontrevi - Consuntivazione", 4},   {"ZYK - Consuntivazione", 7}};
    return codici.value(titolo, 0);
}

bool ConsuntivazioneConsentita(const QString &titolo, const QString &elencoEnti)
{
    const int codice = CodiceConsuntivazione(titolo);
    const QString elenco = elencoEnti.trimmed();
    if (codice == 0)
        return false;
    if (elenco.isEmpty())
        return true;
    // The two Trumela statements serve a user of several clients; the others a user of that client alone.
    if (codice == 5 || codice == 6) {
        for (const QString &id : elenco.split(','))
            if (Fuzioni::IsIntero(id) && id.trimmed().toLongLong() == codice)
                return true;
        return false;
    }
    return elenco == QString::number(codice);
}

bool TitoloNonDisponibile(const QString &titolo)
{
    // Every title of the list has its report now.
    Q_UNUSED(titolo)
    return false;
}

QStringList TitoliReportFinali(const QString &azienda)
{
    const QString a = azienda.toUpper();
    if (a == "GORB")
        return {"Report fatturazione per date e lavorazione"};
    if (a == "TRUMELA_GOOGLE")
        return {"Trumela - Produttività Operatore per periodo", "Trumela - Esploso per Operatore e periodo"};
    return {};
}

bool TerminaliAndroid(const QString &dbMain)
{
    MySql::Recordset rs;
    return MySql::Esegui(0, rs,
                         "select 1 from information_schema.tables where table_schema=? and "
                         "table_name='dispositivo'",
                         {dbMain}, "TerminaliAndroid") &&
           rs.RecordCount() > 0;
}

bool PuliziaDispositivi(int sede)
{
    // Only this branch's free devices: another branch may have just registered its own.
    return MySql::Esegui(0, "delete from dispositivo where letturista_numero = 0 and sede_id=?", {sede},
                         "PuliziaDispositivi");
}

platform::Outcome ImpostaFlag(const QString &id, const QString &colonna, int valore)
{
    if (!colonneFlag().contains(colonna) || !Fuzioni::IsIntero(id))
        return false;
    return MySql::Esegui(0, "update letturista set " + colonna + "=? where letturista_id=?",
                         {valore ? 1 : 0, id.trimmed().toLongLong()}, "ImpostaFlag");
}

platform::Outcome ImpostaCampo(const QString &id, const QString &colonna, const QString &valore)
{
    if (!colonneTesto().contains(colonna) || !Fuzioni::IsIntero(id))
        return false;
    return MySql::Esegui(0, "update letturista set " + colonna + "=? where letturista_id=?",
                         {valore, id.trimmed().toLongLong()}, "ImpostaCampo");
}

int FlagOpposto(const QString &cella)
{
    const QString c = cella.trimmed();
    return c.isEmpty() || c == "0" ? 1 : 0;
}

QString CoordinataDaSalvare(const QString &testo, Fuzioni::Asse asse, bool *ok)
{
    QString v = testo.trimmed();
    v.replace('.', ',');
    if (ok)
        *ok = Fuzioni::LeggiCoordinata(v, asse).has_value();
    return v;
}

} // namespace letturisti
