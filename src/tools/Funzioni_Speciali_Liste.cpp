/*
 * Builds the text lists and button captions the console shows. Client and reader lists come from
 * in-memory tables, the load list from its argument, and the work-order lists from queries on
 * letture. The work order arrives as text, so the locality and municipality lists test it with
 * numerico before valoriDistinti runs a query. A failed query gives an empty list here, not an
 * error message.
 */
#include "tools/Funzioni_Speciali_Liste.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"

namespace funzioni_speciali {

namespace {

// Blank text fails the conversion, so with no work order chosen the caller returns an empty list
// without querying. Decimals such as "12.5" also pass.
bool numerico(const QString &testo)
{
    bool ok = false;
    testo.trimmed().toDouble(&ok);
    return ok;
}

// The distinct values of one column of a work order's readings, in ascending order; empty when the
// list cannot be read (the window still opens).
QStringList valoriDistinti(const QString &colonna, const QString &lavorazione)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT " + colonna + " AS loc FROM letture WHERE progressivo = ? GROUP BY " + colonna +
                           " ORDER BY " + colonna,
                       {lavorazione.trimmed()}, "AggiornaCombo " + colonna))
        return {};
    QStringList voci;
    for (; !rs.Eof(); rs.MoveNext())
        voci << rs.Txt("loc");
    return voci;
}

} // namespace

QStringList VociEnti()
{
    QStringList voci;
    // Element 0 is not a client: its ente_id holds the number loaded. The cap at size - 1 keeps
    // the loop inside the table if that number is larger.
    const int n = qMin(int(Fuzioni::TabellaEnti[0].ente_id), int(Fuzioni::TabellaEnti.size()) - 1);
    for (int i = 1; i <= n; ++i)
        voci << Fuzioni::TabellaEnti[size_t(i)].ente_nome;
    return voci;
}

QStringList VociLetturisti()
{
    QStringList voci;
    // The index is the terminal number itself, so skipped blank names leave gaps and never shift
    // the numbers that follow.
    for (int i = 1; i <= 999 && i < int(caricamenti::TabellaLetturisti.size()); ++i) {
        const QString nome = caricamenti::TabellaLetturisti[size_t(i)].nome;
        if (!nome.trimmed().isEmpty())
            voci << Fuzioni::RiempiCampo(QString::number(i), "N", 3) + " - " + nome;
    }
    return voci;
}

QStringList VociCarichi(const QList<QPair<QString, QString>> &carichi)
{
    QStringList voci;
    for (const auto &c : carichi)
        voci << Fuzioni::RiempiCampo(c.first, "N", 6) + " - " + c.second;
    return voci;
}

Localita VociLocalita(const QString &lavorazione)
{
    Localita l;
    if (!numerico(lavorazione))
        return l;
    l.voci = valoriDistinti("localita", lavorazione);
    // The values are distinct, so a single blank entry means no reading has a locality. With ""
    // and "Roma" there are two entries and the localities are kept. The column name changes
    // together with the list, because it tells the caller where the values came from.
    if (l.voci.size() == 1 && l.voci.first().trimmed().isEmpty()) {
        l.campo = "comune";
        l.voci = valoriDistinti("comune", lavorazione);
    }
    return l;
}

QStringList VociComuni(const QString &lavorazione)
{
    return numerico(lavorazione) ? valoriDistinti("comune", lavorazione) : QStringList{};
}

QStringList VociTerminaliLavorazione(const QString &lavorazione)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "SELECT DISTINCT letturista_numero, letturista_nome FROM `" + MySql::DBMain +
                           "`.letturista WHERE letturista_attivo = 1 AND letturista_numero IN (SELECT DISTINCT "
                           "terminale FROM letture WHERE progressivo = ?) ORDER BY CAST(letturista_numero AS UNSIGNED)",
                       {lavorazione.trimmed()}, "VociTerminaliLavorazione"))
        return {};
    QStringList voci;
    for (; !rs.Eof(); rs.MoveNext())
        voci << rs.Txt("letturista_numero") + " - " + rs.Txt("letturista_nome");
    return voci;
}

bool AbilitaLegge117(const QString &azienda)
{
    return azienda == "MULVO" || azienda == "VOBY";
}

QString DidascaliaRipassi(const QString &azienda, const QString &appaltoCorrente)
{
    static const QStringList senzaRipassiC = {"DULM", "LINEA_BULMO", "DULM_PROD", "DULM_TEST", "BASE"};
    if (!senzaRipassiC.contains(azienda))
        return "Crea ripassi 218";
    // On BASE the caption follows the client of the current contract; a blank or unknown contract
    // falls through to the C caption.
    if (azienda == "BASE" && !appaltoCorrente.trimmed().isEmpty()) {
        static const QStringList enti218 = {"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE", "ACQUE_GAMBRUZI_2020"};
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoCorrente.trimmed());
        if (a && enti218.contains(a->ente_nome.toUpper()))
            return "Crea ripassi 218";
    }
    return "Crea ripassi C";
}

QString DidascaliaDuplica(const QString &azienda)
{
    return azienda == "BIRGANO" || azienda == "VOLGRA_2" ? "Duplica Lavorazione" : "Crea lavorazione sostituzioni";
}

} // namespace funzioni_speciali
