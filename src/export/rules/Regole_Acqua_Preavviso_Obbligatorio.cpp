// The water rules with the mandatory notice BIMLA ACQUE, ACQUA_GULMEO and GRAN_BROLT_ACQUA_2020:
// delimited records ending with the separator.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Localita.h"
#include "shared/text/Fuzioni_PulisciRiga.h"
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

const ModiPreavviso modiPreavviso{"SMS", "E-MAIL", "TELEFONATA", "AVVISO CARTACEO"};

// The accessibility found in the client's words ("S" accessible); empty for any other value.
QString accessoAcque(const QString &acc)
{
    static const Conversione accessi[] = {{"A", "S"}, {"N", "N"}, {"P", "P"}};
    return Converti(accessi, acc, QString());
}

// True when either note code of the reading is one of the list ("|I|B|F|").
bool codiceTra(const RecordLettura &l, const QString &elenco)
{
    return InElenco(elenco, l[QStringLiteral("segn1")]) || InElenco(elenco, l[QStringLiteral("segn2")]);
}

// The reading without its decimals, cut at the first comma and then at the first point.
bool senzaDecimali(QString &lettura)
{
    bool tagliata = false;
    for (QChar separatore : {QLatin1Char(','), QLatin1Char('.')})
        if (const qsizetype i = lettura.indexOf(separatore); i >= 0) {
            lettura = Tr(lettura).left(i);
            tagliata = true;
        }
    return tagliata;
}

// The non-return valve the fitter found, in the client's words; empty when not recorded.
QString valvola(ContestoRegola &ctx)
{
    MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("select act_description from letture_attivita where id_lettura=? and "
                                      "act_value <> '' and act_name='valvola_ritegno' order by id limit 1"),
                       {ctx.lettura.Intero(QStringLiteral("id"))}, QStringLiteral("valvola di ritegno"));
    static const Conversione testi[] = {{"Si", "VAL_SI"}, {"No", "VAL_NO"}, {"IM", "VAL_IMP"}};
    return rs.Eof() ? QString() : Converti(testi, rs.Txt(QStringLiteral("act_description")), QString());
}

void bimla(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    if (QString lettura = l[QStringLiteral("lettura")]; senzaDecimali(lettura)) {
        l.Imposta(QStringLiteral("lettura"), lettura);
        s.Set(QStringLiteral("lettura"), lettura);
    }
    s.Set(QStringLiteral("NEW_operatore"), QStringLiteral("MJO"));
    s.Set(QStringLiteral("data_lettura"), dataOra(l));
    CodiciLocazioni(ctx, s);
    s.Set(QStringLiteral("acc_nuova"), accessoAcque(l[QStringLiteral("acc_nuova")]));
    QString testoValvola;
    if (codiceTra(l, QStringLiteral("|V|"))) {
        s.Set(QStringLiteral("latitudine"), QString());
        s.Set(QStringLiteral("longitudine"), QString());
    } else if (!codiceTra(l, QStringLiteral("|I|B|F|Q|"))) {
        testoValvola = valvola(ctx);
    }
    s.Set(QStringLiteral("nota"), Fuzioni::PulisciRigaImportata(Tr(l[QStringLiteral("Nota")] + " " + testoValvola),
                                                                int(l.Intero(QStringLiteral("Appalto_id")))));
    if (l[QStringLiteral("extra")].mid(467, 1).toUpper() == u"S")
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"), modiPreavviso);
    // Codes of a visit without a reading ship no reading.
    if (codiceTra(l, QStringLiteral("|D|L|N|O|P|V|")))
        s.Set(QStringLiteral("lettura"), QString());
    s.Ricomponi();
}

void gulmeo(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("data_lettura"), dataOra(l));
    const QString acc = l[QStringLiteral("acc_nuova")];
    if (!acc.isEmpty() && acc != l[QStringLiteral("ACC")])
        s.Set(QStringLiteral("acc_nuova"), accessoAcque(acc));
    const qint64 luogo = l.Intero(QStringLiteral("locazione")), nuova = l.Intero(QStringLiteral("locazione_nuova"));
    if (nuova > 0 && nuova != luogo) {
        const auto [codice, descrizione] = LocazioneDelRamo(ctx, nuova);
        const QString vecchio = LocazioneDelRamo(ctx, luogo).first;
        if (!InElenco(QStringLiteral("|35|36|37|38|39|40|7|"), codice) && codice != vecchio && !descrizione.isEmpty()) {
            const QString nota = l[QStringLiteral("Nota")];
            s.Set(QStringLiteral("nota"), Vuoto(nota) ? "[" + descrizione + "]" : nota + " [" + descrizione + "]");
        }
    }
    if (marcataA772(l))
        PreavvisoObbligatorio(ctx, s, QStringLiteral("NEW_data_esecuzione_preavviso"), modiPreavviso);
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

void RegistraAcqua_Preavviso_Obbligatorio(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_BIMLA_ACQUE"), bimla);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ACQUA_GULMEO"), gulmeo);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_GRAN_BROLT_ACQUA_2020"), granBrolt);
}

} // namespace esportazione::regole
