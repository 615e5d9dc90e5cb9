// The water rules with the mandatory notice ACQUA_GULMEO and GRAN_BROLT_ACQUA_2020: delimited
// records ending with the separator.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/MySql_Localita.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

bool marcataA772(const RecordLettura &l)
{
    const QString extra = l[QStringLiteral("extra")];
    return extra.size() > 741 && extra.mid(771, 1).toUpper() == u"S";
}

QString dataOra(const RecordLettura &l)
{
    return QString(l[QStringLiteral("data_lettura")]).replace(QLatin1Char('/'), QLatin1Char('-')) + QLatin1Char(' ') +
           l[QStringLiteral("ora_lettura")].left(5);
}

// The code and description of a place of the branch's table; empty texts without a row.
std::pair<QString, QString> locazione(ContestoRegola &ctx, qint64 id)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, QStringLiteral("select codice, descrizione from locazioni where id=?"), {id},
                       QStringLiteral("locazione")))
        ctx.arresta(QStringLiteral("ERRORE IN SPEDIZIONE LETTURE"),
                    "Le locazioni non si possono leggere:\r\n" + MySql::UltimoErrore);
    if (rs.Eof())
        return {};
    return {rs.Txt(QStringLiteral("codice")), rs.Txt(QStringLiteral("descrizione"))};
}

void gulmeo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("data_lettura"), dataOra(l));
    const QString acc = l[QStringLiteral("acc_nuova")];
    if (!acc.isEmpty() && acc != l[QStringLiteral("ACC")]) {
        static const Conversione accessi[] = {{"A", "S"}, {"N", "N"}, {"P", "P"}};
        s.Set(QStringLiteral("acc_nuova"), Converti(accessi, acc, QString()));
    }
    const qint64 luogo = l.Intero(QStringLiteral("locazione")), nuova = l.Intero(QStringLiteral("locazione_nuova"));
    if (nuova > 0 && nuova != luogo) {
        const auto [codice, descrizione] = locazione(ctx, nuova);
        const QString vecchio = locazione(ctx, luogo).first;
        if (!InElenco(QStringLiteral("|35|36|37|38|39|40|7|"), codice) && codice != vecchio && !descrizione.isEmpty()) {
            const QString nota = l[QStringLiteral("Nota")];
            s.Set(QStringLiteral("nota"), Vuoto(nota) ? "[" + descrizione + "]" : nota + " [" + descrizione + "]");
        }
    }
    if (marcataA772(l))
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"),
                              {"SMS", "E-MAIL", "TELEFONATA", "AVVISO CARTACEO"});
    s.Ricomponi();
}

void granBrolt(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova"));
    s.Set(QStringLiteral("locazione_nuova"),
          nuova == 0 ? QString()
                     : MySql::Get_locazione_codificata(int(l.Intero(QStringLiteral("Appalto_id"))),
                                                       QString::number(nuova), QStringLiteral("<")));
    const QString tipo = l[QStringLiteral("toponomastica")];
    if (!Vuoto(tipo) && Tr(tipo).toUpper() != u"VUOTO")
        s.Set(QStringLiteral("Indirizzo"), Tr(QString(l[QStringLiteral("indirizzo")]).remove(tipo)));
    const QString data = FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("dd-MM-yyyy"));
    const QString ora = FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HH:mm"));
    s.Set(QStringLiteral("data_lettura"),
          ora.isEmpty() || Vuoto(l[QStringLiteral("ora_lettura")]) ? data : data + QLatin1Char(' ') + ora);
    s.Set(QStringLiteral("terminale"), QStringLiteral("555"));
    const QString modo = l[QStringLiteral("modalita_preavviso")];
    const double m = Valore(modo);
    if (marcataA772(l) && m > 0) {
        if (m < 4)
            DataDalServizio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"));
        const QString segnaposto = ContattoPreavvisoSegnaposto();
        static const Conversione modi[] = {
            {"1", "SMS"}, {"2", "E-MAIL"}, {"3", "TELEFONATA"}, {"4", "AVVISO CARTACEO"}};
        s.Set(QStringLiteral("NEW_modalita_preavviso"),
              !segnaposto.isEmpty() && l[QStringLiteral("contatto_preavviso")] == segnaposto
                  ? QStringLiteral("ALTRO")
                  : Converti(modi, modo, QString()));
    }
    s.Ricomponi();
}

} // namespace

void RegistraGULMEO_GRAN_BROLT(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ACQUA_GULMEO"), gulmeo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_GRAN_BROLT_ACQUA_2020"), granBrolt);
}

} // namespace esportazione::regole
