// The rules that ship the prior notice's outcome: TULB_2014 (and TULB_TP, GALZO, MURTEVLO, IVU in
// the second table), ORU2017 (CENTRO_GOSTRA_SERVIZI2017, ACQUETORSIE) and ACQUE_DEL_DORSEDO.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/text/Fuzioni_Date.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

namespace esportazione::regole {

namespace {

QString conTrattini(const QString &testo)
{
    return QString(testo).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// "yyyy-mm-dd..." rearranged to "dd-mm-yyyy".
QString giornoAlRovescio(const QString &testo)
{
    return testo.mid(8, 2) + QLatin1Char('-') + testo.mid(5, 2) + QLatin1Char('-') + testo.left(4);
}

struct CodiciTulb {
    const char *autolettura, *i, *n, *g;
};

QString segn1Tulb(const QString &chiave, const RecordLettura &l)
{
    static const CodiciTulb tulb2014{"02", "01", "10", "18"}, tulbTp{"32", "31", "38", "48"};
    QString codice = l[QStringLiteral("segn1")];
    if (chiave != u"TULB_2014" && chiave != u"TULB_TP")
        return codice;
    const CodiciTulb &c = chiave == u"TULB_2014" ? tulb2014 : tulbTp;
    const QString flag = l[QStringLiteral("flag")];
    if (l.Intero(QStringLiteral("Autolettura")) == 1)
        codice = QLatin1String(c.autolettura);
    if (flag == u"I")
        codice = QLatin1String(c.i);
    if (flag == u"N")
        codice = QLatin1String(c.n);
    if (flag == u"G")
        codice = QLatin1String(c.g);
    return codice;
}

// The work orders whose paper notice date, once worked out, is also stored in the reading.
bool conEsitoContattoCalcolato(const QString &progressivo)
{
    const QString elenco =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, QStringLiteral("PARAMETRI"),
                                    QStringLiteral("lavorazioni_esito_contatto_calcolato"), QStringLiteral("3988"));
    const QStringList voci = elenco.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &v : voci)
        if (Tr(v) == Tr(progressivo))
            return true;
    return false;
}

// A paper notice (or none) without a delivery date: the third working day before the reading.
void preavvisoCartaceoCalcolato(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const QString dataLettura = l[QStringLiteral("data_lettura")];
    const QDate inizio = Fuzioni::ValoreData(dataLettura);
    if (!inizio.isValid()) {
        const QString testo = "Errore operazioni finalli alla fase: 20 [ data lettura non valida: " + dataLettura +
                              " ] lettura id=" + l[QStringLiteral("id")];
        main_prg::ScriviLog("### " + testo);
        ctx.avvisa(testo);
        return;
    }
    const std::optional<QDate> giorno = TerzoGiornoLavorativoPrima(ctx, inizio);
    if (!giorno) { // a date far back in time would be shipped as the notice's own
        DataPreavvisoMancante(ctx, DataMancante609);
        return;
    }
    const QString momento =
        giorno->toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' ') + l[QStringLiteral("ora_lettura")].left(5);
    s.Set(QStringLiteral("NEW_data_ora_esecuzione_preavviso"), momento);
    main_prg::ScriviLog("Data preavviso cartaceo calcolata dal calendario: " + momento +
                        " lettura id=" + l[QStringLiteral("id")]);
    if (!Vuoto(l[QStringLiteral("esito_contatto")]) || Fuzioni::ChiaveAssente(l[QStringLiteral("pdr")]) ||
        !conEsitoContattoCalcolato(l[QStringLiteral("Progressivo")]))
        return;
    const QString esito = QString(momento).replace(QLatin1Char('-'), QLatin1Char('/'));
    const QString progressivo = l[QStringLiteral("Progressivo")], pdr = l[QStringLiteral("pdr")];
    // The date shipped is the date stored: the update stands or falls with the file.
    if (!ctx.AllaConferma([esito, progressivo, pdr] {
            if (!MySql::Esegui(1,
                               QStringLiteral("update letture set esito_contatto=? where progressivo=? and pdr=? and "
                                              "trim(esito_contatto)=''"),
                               {esito, progressivo, pdr}, QStringLiteral("esito contatto calcolato")))
                return false;
            main_prg::ScriviLog("esito_contatto=" + esito + " scritto su progressivo " + progressivo + " pdr " + pdr);
            return true;
        }))
        ctx.arresta(QStringLiteral("ERRORE IN SPEDIZIONE LETTURE"),
                    "L'esito del preavviso della lettura id=" + l[QStringLiteral("id")] +
                        " non si è potuto scrivere:\r\n" + MySql::UltimoErrore);
}

void preavvisoTulb(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const double m = Valore(l[QStringLiteral("modalita_preavviso")]);
    if (m > 0 && m < 4) {
        const std::optional<QString> momento = MomentoPreavviso(ctx, true);
        if (!momento) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609);
        } else if (const QString giorno = GiornoDelMomento(*momento); !giorno.isEmpty()) {
            s.Set(QStringLiteral("NEW_data_ora_esecuzione_preavviso"),
                  conTrattini(giorno) + QLatin1Char(' ') + momento->mid(11, 5));
        } else {
            DataPreavvisoMancante(ctx, DataMancante609);
        }
    } else {
        const QString esito = l[QStringLiteral("esito_contatto")];
        if (Fuzioni::IsData(esito.left(10)))
            s.Set(QStringLiteral("NEW_data_ora_esecuzione_preavviso"),
                  conTrattini(esito.left(10)) + QLatin1Char(' ') + esito.right(5));
        else
            preavvisoCartaceoCalcolato(ctx, s);
    }
    const QString segnaposto = ContattoPreavvisoSegnaposto();
    static const Conversione modi[] = {{"1", "SMS"}, {"2", "E-MAIL"}, {"3", "TELEFONATA"}, {"4", "AVVISO CARTACEO"}};
    s.Set(QStringLiteral("NEW_modalita_preavviso"),
          !segnaposto.isEmpty() && l[QStringLiteral("contatto_preavviso")] == segnaposto
              ? QStringLiteral("ALTRO")
              : Converti(modi, l[QStringLiteral("modalita_preavviso")], QString()));
}

void tulb2014(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    const QString chiave = ctx.chiave();
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("segn1"), Riempi(segn1Tulb(chiave, l), "N", 2));
    s.Set(QStringLiteral("data_lettura"),
          conTrattini(l[QStringLiteral("data_lettura")]) + QLatin1Char(' ') + l[QStringLiteral("ora_lettura")].left(5));
    s.Set(QStringLiteral("data_lettura_precedente_ente"),
          conTrattini(l[QStringLiteral("data_lettura_precedente_ente")]));
    const QString azienda = main_prg::Azienda.toUpper();
    const QString extra = l[QStringLiteral("extra")];
    if ((chiave == u"TULB_TP" || chiave == u"TULB_2014") && (azienda == u"DORVASCO" || azienda == u"DORVASCO_TEST") &&
        extra.size() > 487 && extra.mid(487, 1).toUpper() == u"S")
        preavvisoTulb(ctx, s);
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        s.Set(QStringLiteral("locazione_nuova"), QString());
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// Every field trimmed, the record ending with the separator.
void unisciRifilato(RecordDelimitato &s)
{
    for (QString &c : s.Campi())
        c = Tr(c);
    s.Ricomponi();
}

QString accessoNuovoOVecchio(const RecordLettura &l)
{
    const QString nuova = l[QStringLiteral("acc_nuova")], acc = l[QStringLiteral("ACC")];
    return !nuova.isEmpty() && nuova != acc ? nuova : acc;
}

void preavvisoAcquetorsie(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const double m = Valore(l[QStringLiteral("modalita_preavviso")]);
    if (m > 0 && m < 4) {
        const std::optional<QString> momento = MomentoPreavviso(ctx, true);
        const QString giorno = momento ? GiornoDelMomento(*momento) : QString();
        if (giorno.isEmpty()) {
            DataPreavvisoMancante(ctx, DataMancante609);
            return;
        }
        s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"),
              conTrattini(giorno) + QLatin1Char(' ') + momento->mid(11, 8));
        static const Conversione modi[] = {{"1", "SMS"}, {"2", "E-MAIL"}, {"3", "TELEFONO"}};
        const QString modo = Converti(modi, l[QStringLiteral("modalita_preavviso")], QStringLiteral("?"));
        if (modo != u"?")
            s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), modo);
    } else if (m == 4) {
        const QString esito = l[QStringLiteral("esito_contatto")];
        if (!Fuzioni::IsData(esito.left(10))) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609);
            return;
        }
        const QString t = Tr(esito);
        s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), QStringLiteral("CARTA"));
        s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"),
              t.mid(4, 1) == u"-" ? giornoAlRovescio(t.left(10)) + QLatin1Char(' ') + t.right(5) + QStringLiteral(":00")
                                  : QString(esito.left(16))
                                            .replace(QLatin1Char('-'), QLatin1Char(' '))
                                            .replace(QLatin1Char('/'), QLatin1Char('-')) +
                                        QStringLiteral(":00"));
    }
}

void oru2017(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    if (!letta && Tr(l[QStringLiteral("segn1")]) == u"01U" && Vuoto(l[QStringLiteral("Nota")]))
        l.Imposta(QStringLiteral("Nota"), QStringLiteral("UTENTE ASSENTE "));
    s.Set(QStringLiteral("NEW_tentativo_fallito"), letta ? QStringLiteral("0") : QStringLiteral("1"));
    s.Set(QStringLiteral("NEW_note_mancata_lettura"), l[QStringLiteral("Nota")]);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    if (!letta && segn1.size() == 3) {
        s.Set(QStringLiteral("segn1"), segn1.left(2));
        static const Conversione cause[] = {{"F", "79"}, {"A", "78"}, {"U", "77"}};
        l.Imposta(QStringLiteral("segn2"), Converti(cause, segn1.right(1), l[QStringLiteral("segn2")]));
    }
    static const Conversione causaMancata[] = {{"77", "1"}, {"78", "2"}, {"79", "3"}};
    const QString causa = Converti(causaMancata, Tr(l[QStringLiteral("segn2")]), QString());
    if (!letta && !causa.isEmpty()) {
        s.Set(QStringLiteral("NEW_causa_mancata_lettura"), causa);
        l.Imposta(QStringLiteral("segn2"), QString());
        s.Set(QStringLiteral("segn2"), QString());
    } else {
        s.Set(QStringLiteral("NEW_causa_mancata_lettura"), QString());
    }
    if (segn1.isEmpty() && letta)
        s.Set(QStringLiteral("segn1"), QStringLiteral("00"));
    const QString esito = l[QStringLiteral("esito_contatto")];
    const QString dieci = Tr(esito).left(10);
    QString notifica;
    if (!Vuoto(esito) && Fuzioni::IsData(dieci))
        notifica = Valore(l[QStringLiteral("modalita_preavviso")]) == 4 && dieci.mid(4, 1) == u"-"
                       ? giornoAlRovescio(dieci)
                       : conTrattini(dieci);
    s.Set(QStringLiteral("NEW_data_notifica"), notifica);
    s.Set(QStringLiteral("data_lettura"), conTrattini(l[QStringLiteral("data_lettura")]));
    s.Set(QStringLiteral("data_primo_passaggio"), conTrattini(l[QStringLiteral("data_primo_passaggio")]));
    const QString giro = Car(l[QStringLiteral("extra")], 211, 9);
    if (Numerico(giro)) {
        const QString codice = Riempi(l[QStringLiteral("zona")], "N", 3) + Riempi(l[QStringLiteral("pagina")], "N", 6);
        if (Valore(codice) != Valore(giro))
            s.Set(QStringLiteral("NEW_codice_giro_lettura"), codice);
    }
    if (l.Intero(QStringLiteral("locazione_nuova")) == 0)
        s.Set(QStringLiteral("locazione_nuova"), QString());
    s.Set(QStringLiteral("acc_nuova"), accessoNuovoOVecchio(l));
    const QString acc = l[QStringLiteral("ACC")];
    if (ctx.appalto.ente_nome.toUpper() == u"ACQUETORSIE" && (acc == u"P" || acc == u"N"))
        preavvisoAcquetorsie(ctx, s);
    unisciRifilato(s);
}

void dorsedo(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("acc_nuova"), accessoNuovoOVecchio(l));
    const bool letta = !Vuoto(l[QStringLiteral("lettura")]);
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    if (Vuoto(l[QStringLiteral("Nota")]) && segn1 == u"3" && !letta)
        l.Imposta(QStringLiteral("Nota"), QStringLiteral("UTENTE ASSENTE "));
    s.Set(QStringLiteral("NEW_tentativo_fallito"), letta ? QStringLiteral("N") : QStringLiteral("S"));
    s.Set(QStringLiteral("NEW_note_mancata_lettura"), letta ? QString() : l[QStringLiteral("Nota")]);
    if (!letta) {
        static const Conversione cause[] = {{"2", "2"}, {"5", "2"},  {"6", "2"},  {"12", "2"}, {"15", "2"},
                                            {"3", "1"}, {"8A", "2"}, {"8U", "1"}, {"9A", "2"}, {"9U", "1"}};
        const QString causa = Converti(cause, segn1, QString());
        if (!causa.isEmpty())
            s.Set(QStringLiteral("NEW_causa_mancata_lettura"), causa);
        if (segn1.size() == 2 && (segn1[0] == u'8' || segn1[0] == u'9') && !causa.isEmpty())
            s.Set(QStringLiteral("segn1"), segn1.left(1));
    }
    s.Set(QStringLiteral("NEW_data_notifica"), QString());
    s.Set(QStringLiteral("data_lettura"), conTrattini(l[QStringLiteral("data_lettura")]));
    const QString acc = l[QStringLiteral("ACC")];
    if (acc != u"A" && !acc.isEmpty()) {
        const double m = Valore(l[QStringLiteral("modalita_preavviso")]);
        if (l[QStringLiteral("contatto_preavviso")].isEmpty() || !(m > 0)) {
            const QString data = l[QStringLiteral("data_primo_passaggio")],
                          ora = l[QStringLiteral("ora_primo_passaggio")];
            if (Fuzioni::IsData(data) && EData(data) && !FormatoOra(ora, QStringLiteral("HH:mm")).isEmpty()) {
                s.Set(QStringLiteral("NEW_data_ora_avvenuto_avviso"), conTrattini(data) + QLatin1Char(' ') + ora);
                s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), QStringLiteral("AVV_CART"));
            }
        } else if (const std::optional<QString> momento = MomentoPreavviso(ctx, false)) {
            s.Set(QStringLiteral("NEW_data_ora_avvenuto_avviso"),
                  giornoAlRovescio(*momento) + QLatin1Char(' ') + momento->mid(11, 8));
            const QString modo = l[QStringLiteral("modalita_preavviso")];
            if (modo == u"1")
                s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), QStringLiteral("SMS"));
            else if (modo == u"2")
                s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), QStringLiteral("E-MAIL"));
            else if (modo == u"3")
                s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"),
                      Car(l[QStringLiteral("extra")], 71, 30).toLower().contains(u"telefono")
                          ? QStringLiteral("TELEFONO")
                          : QStringLiteral("MOBILE"));
        }
    } else {
        s.Set(QStringLiteral("NEW_data_ora_avvenuto_avviso"), QString());
        s.Set(QStringLiteral("NEW_modalita_avvenuto_avviso"), QString());
    }
    const QString cifre = l[QStringLiteral("cifre_nuove")];
    s.Set(QStringLiteral("cifre_nuove"), Numerico(cifre) && Valore(cifre) > 0 ? cifre : QString());
    s.Set(QStringLiteral("data_primo_passaggio"), conTrattini(l[QStringLiteral("data_primo_passaggio")]));
    unisciRifilato(s);
}

} // namespace

void RegistraCon_Esito_Preavviso(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TULB_2014"), tulb2014);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ORU2017"), oru2017);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ACQUE_DEL_DORSEDO"), dorsedo);
}

} // namespace esportazione::regole
