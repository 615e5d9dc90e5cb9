#include "shared/database/MySql_Tracciato.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Colonne.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

namespace MySql {

namespace {

using Fuzioni::colonne::Campo;
using R = RecordTracciato;

const Campo<R> campiTracciato[] = {
    {"tracciato_id", &R::tracciato_id},
    {"tracciato_campo", &R::tracciato_campo},
    {"tracciato_alias", &R::tracciato_alias},
    {"tracciato_colonna", &R::tracciato_colonna},
    {"tracciato_lunghezza", &R::tracciato_lunghezza},
    {"tracciato_tipo", &R::tracciato_tipo},
    {"tracciato_null", &R::tracciato_null},
    {"tracciato_ordine", &R::tracciato_ordine},
    {"tracciato_inout", &R::tracciato_inout},
    {"tracciato_len_out", &R::tracciato_len_out},
    {"tracciato_riempimento", &R::tracciato_riempimento},
    {"tracciato_default", &R::tracciato_default},
};

QString contestoTracciato(qint16 appalto)
{
    QString nome;
    if (appalto >= 0 && appalto <= 200) {
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
        nome = a.ente_nome + " " + a.fornitura_descrizione;
    }
    return "estrazione tracciato per l'appalto " + nome;
}

bool erroreTracciato(qint16 appalto, const QString &descrizione)
{
    ScriviErrore(contestoTracciato(appalto), descrizione);
    return false;
}

} // namespace

void AzzeraTracciato()
{
    TracciatoCorrente.fill(RecordTracciato{});
}

bool CaricaTracciato(qint16 appalto)
{
    AzzeraTracciato();
    if (appalto < 0 || appalto > 200)
        return erroreTracciato(appalto, Fuzioni::colonne::ErroreIndice);
    Recordset rs;
    if (!Esegui(0, rs, "select * from tracciato where tracciato_appalto_id=?", {appalto}, contestoTracciato(appalto)))
        return false;
    if (rs.Eof())
        return erroreTracciato(appalto, {});
    qint32 massimo = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        QString errore;
        qint64 ordine = 0;
        // A stored position 0 fills entry 0, whose id then becomes the bound: it is never walked.
        if (!Fuzioni::colonne::Numero(rs.Field("tracciato_ordine"), 0, 200, ordine, &errore))
            return erroreTracciato(appalto, errore == Fuzioni::colonne::ErroreOverflow ? Fuzioni::colonne::ErroreIndice
                                                                                       : errore);
        RecordTracciato &voce = TracciatoCorrente[size_t(ordine)];
        voce.tracciato_appalto_id = appalto;
        if (!Fuzioni::colonne::LeggiTutti(rs, campiTracciato, voce, errore))
            return erroreTracciato(appalto, errore);
        massimo = std::max(massimo, qint32(ordine));
    }
    TracciatoCorrente[0].tracciato_id = massimo;
    rs.Close();
    return true;
}

bool TipoNumerico(const QString &tipo)
{
    if (tipo.isEmpty())
        return false;
    const QString base = tipo.left(tipo.indexOf('(') < 0 ? tipo.size() : tipo.indexOf('(')).toUpper();
    static const char *parole[] = {"DECIMAL", "DOUBLE", "FLOAT", "BIGINT", "INT", "MEDIUMINT", "SMALLINT", "TINYINT"};
    for (const char *p : parole)
        if (QLatin1String(p).contains(base))
            return true;
    return false;
}

qint16 IndiceCampoLetture(const QString &nome)
{
    // An empty name ends the list.
    const auto &campi = caricamenti::StrutturaLetture;
    for (size_t i = 1; i < campi.size() && !campi[i].nome.isEmpty(); ++i)
        if (campi[i].nome == nome)
            return qint16(i);
    return 0;
}

} // namespace MySql
