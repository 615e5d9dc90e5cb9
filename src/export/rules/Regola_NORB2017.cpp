// NORB2017 and ILVO VASTRONE 2017: a delimited record with the outcome, the first visit of a
// revisited reading, the position in the installation's form and the mandatory notice.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace esportazione::regole {

namespace {

bool installazioneConVirgola()
{
    static const QStringList elenco = {"NORB_TEST", "NORB_PROD",      "NORB",          "NORB_GOOGLE",
                                       "GPS",       "DORVASCO",       "DORVASCO_TEST", "BOFU",
                                       "HOVU",      "TRUMELA_GOOGLE", "ILVOVASTRONE",  "ILVOVASTRONE_TEST"};
    return elenco.contains(main_prg::Azienda);
}

// A reading not carried out takes the date and time of its first visit, when that visit has no
// reading of its own.
void primoPassaggio(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const MySql::Recordset rs =
        LeggiPerRecord(1,
                       QStringLiteral("SELECT data_primo_passaggio, ora_primo_passaggio, lettura FROM archivio_ripassi "
                                      "WHERE lavorazione_id=? AND sequenza=? ORDER BY ID asc"),
                       {l.Intero(QStringLiteral("Lavorazione_id")), l.Intero(QStringLiteral("sequenza"))},
                       QStringLiteral("passaggi NORB2017"));
    if (rs.Eof() || !rs.Txt(QStringLiteral("lettura")).isEmpty())
        return;
    const QString data = rs.Txt(QStringLiteral("data_primo_passaggio")),
                  ora = rs.Txt(QStringLiteral("ora_primo_passaggio"));
    if (!EData(data) || FormatoOra(ora, QStringLiteral("HHmm")).isEmpty())
        return;
    s.Set(QStringLiteral("data_lettura"), FormatoData(data, QStringLiteral("yyyyMMdd")));
    s.Set(QStringLiteral("ora_lettura"), FormatoOra(ora, QStringLiteral("HHmm")));
}

QString interoPrimaDellaVirgola(const QString &v)
{
    return v.contains(QLatin1Char(',')) ? v.section(QLatin1Char(','), 0, 0) : v;
}

QString coordinataCompatta(const QString &valore)
{
    const QString v = ConPunto(valore);
    if (!v.contains(QLatin1Char('.')))
        return Riempi(v, "SS", 9);
    return Riempi(v.section(QLatin1Char('.'), 0, 0), "N", 2) +
           (v.section(QLatin1Char('.'), 1, 1) + QStringLiteral("0000000")).left(7);
}

QString coordinataConVirgola(const QString &v, bool longitudineDelCliente)
{
    if (!v.contains(QLatin1Char(',')))
        return v;
    const double intera = Fuzioni::ValoreTesto(v.section(QLatin1Char(','), 0, 0));
    const QString decimali = (v.section(QLatin1Char(','), 1, 1) + QStringLiteral("0000000")).left(7);
    if (longitudineDelCliente && intera > 70)
        return Fuzioni::NumeroInTesto(intera / 10) + decimali;
    return QString::number(qint64(intera)) + QLatin1Char(',') + decimali;
}

void posizione(const RecordLettura &l, RecordDelimitato &s)
{
    const QString lat = Tr(l[QStringLiteral("latitudine")]), lon = Tr(l[QStringLiteral("longitudine")]);
    if (!Numerico(lat) || !Numerico(lon))
        return;
    if (!installazioneConVirgola()) {
        s.Set(QStringLiteral("latitudine"), coordinataCompatta(lat));
        s.Set(QStringLiteral("longitudine"), coordinataCompatta(lon));
        return;
    }
    const bool dalCliente = lat == u"-1,0" || lon == u"-1,0";
    const QString extra = l[QStringLiteral("extra")];
    s.Set(QStringLiteral("latitudine"), coordinataConVirgola(dalCliente ? Tr(Car(extra, 268, 15)) : lat, false));
    s.Set(QStringLiteral("longitudine"), coordinataConVirgola(dalCliente ? Tr(Car(extra, 253, 15)) : lon, dalCliente));
}

void svuotaAvviso(RecordDelimitato &s)
{
    for (const char *c : {"data_fine", "NEW_fascia_oraria_passaggio_da_ora", "NEW_fascia_oraria_passaggio_a_ora",
                          "NEW_data_esecuzione_preavviso", "NEW_ora_esecuzione_preavviso"})
        s.Set(QLatin1String(c), QString());
}

// The time band of the notice; false when no band applies (the notice fields then empty).
bool fasciaPreavviso(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const QString fascia = l[QStringLiteral("fascia_oraria")], fine = l[QStringLiteral("data_fine")];
    const QString padre = l[QStringLiteral("matricola_contatore_padre")];
    const bool applica = Valore(l[QStringLiteral("modalita_preavviso")]) > 0 && !fascia.isEmpty() && !fine.isEmpty() &&
                         ctx.nomeFile.mid(4, 1).toUpper() != u"R" && !padre.startsWith(u"900") &&
                         !padre.startsWith(u"901");
    const QString giorno = QString(fine).remove(QLatin1Char('-'));
    const bool valida = applica && QDate::fromString(giorno.left(8), QStringLiteral("yyyyMMdd")).isValid() &&
                        Numerico(fascia.left(2)) && Numerico(fascia.right(2));
    if (!valida) {
        svuotaAvviso(s);
        return false;
    }
    QString inizio, termine;
    const qsizetype trattino = fascia.indexOf(QLatin1Char('-'));
    if (trattino >= 0) {
        const QString prima = fascia.left(trattino);
        inizio = prima.size() == 2 ? prima + QStringLiteral("00") : prima.left(4);
        termine = trattino == 2 ? fascia.right(2) + QStringLiteral("00") : fascia.right(4);
    }
    const QString acc = l[QStringLiteral("ACC")];
    if ((acc != u"P" && acc != u"N") || ctx.appalto.fornitura_tipo == u"R") {
        s.Set(QStringLiteral("data_fine"), QString());
        inizio.clear();
        termine.clear();
    }
    s.Set(QStringLiteral("NEW_fascia_oraria_passaggio_da_ora"), inizio);
    s.Set(QStringLiteral("NEW_fascia_oraria_passaggio_a_ora"), termine);
    return true;
}

void esecuzionePreavviso(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const double m = Valore(l[QStringLiteral("modalita_preavviso")]);
    if (m < 4) {
        const std::optional<QString> momento = MomentoPreavviso(ctx, true);
        if (!momento) {
            PreavvisoMancante(ctx, Mancante609, LogMancante609);
        } else if (Fuzioni::IsData(momento->left(10))) {
            s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"), momento->left(10).remove(QLatin1Char('-')));
            s.Set(QStringLiteral("NEW_ora_esecuzione_preavviso"), momento->right(8).left(5).remove(QLatin1Char(':')));
        } else {
            DataPreavvisoMancante(ctx, DataMancante609);
        }
        return;
    }
    const QString esito = l[QStringLiteral("esito_contatto")];
    if (Vuoto(esito)) {
        PreavvisoMancante(
            ctx, QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE "),
            QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazione con progressivo: "));
    } else if (!Fuzioni::IsData(esito.left(10))) {
        DataPreavvisoMancante(
            ctx, QStringLiteral("DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: "));
    } else {
        s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"), Car(esito, 7, 4) + Car(esito, 4, 2) + Car(esito, 1, 2));
        // the time that follows the date, as HHMM
        s.Set(QStringLiteral("NEW_ora_esecuzione_preavviso"), FormatoOra(esito, QStringLiteral("HHmm")));
    }
}

QString senzaACapo(QString testo)
{
    return testo.remove(QStringLiteral("\r\n"))
        .remove(QLatin1Char('\r'))
        .remove(QLatin1Char('\n'))
        .remove(QLatin1Char(';'));
}

void norb2017(ContestoRegola &ctx)
{
    RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    l.Imposta(QStringLiteral("segn1"), Tr(l[QStringLiteral("segn1")]));
    const QString segn1 = l[QStringLiteral("segn1")];
    static const Conversione stati[] = {{"A", "attivo"}, {"C", "chiuso"}};
    s.Set(QStringLiteral("NEW_STATO_CONTATORE"),
          Converti(stati, l[QStringLiteral("stato_contatore")].toUpper(), QString()));
    if (!ctx.appalto.flag_gestione_pdp)
        s.Set(QStringLiteral("pdr"), l[QStringLiteral("matricola_contatore_padre")]);
    const QString accNuova = l[QStringLiteral("acc_nuova")];
    if (accNuova != l[QStringLiteral("ACC")] && !accNuova.isEmpty()) {
        static const Conversione parole[] = {{"A", "ACC"}, {"N", "NACC"}, {"P", "PACC"}};
        const QString parola = Converti(parole, accNuova.toUpper(), QString());
        l.Imposta(QStringLiteral("acc_nuova"), parola);
        s.Set(QStringLiteral("acc_nuova"), parola);
    } else {
        s.Set(QStringLiteral("acc_nuova"), QString());
    }
    s.Set(QStringLiteral("fornitura"), QStringLiteral("H"));
    if (l[QStringLiteral("Lettura_Eseguita")] != u"N" && Numerico(l[QStringLiteral("lettura")])) {
        s.Set(QStringLiteral("lettura_eseguita"), QStringLiteral("E"));
    } else {
        s.Set(QStringLiteral("lettura_eseguita"), QStringLiteral("N"));
        primoPassaggio(ctx, s);
    }
    const QString nuova = Tr(l[QStringLiteral("matricola_nuova")]);
    if (!nuova.isEmpty() && (segn1 == u"M" || segn1 == u"C")) {
        s.Set(QStringLiteral("NEW_matricola_rilevata"), nuova);
        s.Set(QStringLiteral("segn1"), QString());
    } else {
        s.Set(QStringLiteral("NEW_matricola_rilevata"), l[QStringLiteral("matricola")]);
    }
    const QString cifre = Tr(l[QStringLiteral("cifre_nuove")]);
    s.Set(QStringLiteral("NEW_cifre_rilevate"),
          Riempi(Numerico(cifre) ? cifre : Tr(l[QStringLiteral("CIFRE")]), "N", 1));
    s.Set(QStringLiteral("NEW_LETTA_DA_CARTOLINA"), segn1 == u"U" ? QStringLiteral("X") : QString());
    const QString quota = Tr(l[QStringLiteral("altitudine")]).remove(QLatin1Char('-'));
    if (Numerico(quota))
        s.Set(QStringLiteral("NEW_quota"), interoPrimaDellaVirgola(quota));
    const QString dop = Tr(l[QStringLiteral("accuratezza_gps")]);
    if (Numerico(dop))
        s.Set(QStringLiteral("NEW_dop"), interoPrimaDellaVirgola(dop));
    posizione(l, s);
    const QString acc = l[QStringLiteral("ACC")];
    if (fasciaPreavviso(ctx, s) && (acc == u"P" || acc == u"N") && ctx.appalto.legge_609)
        esecuzionePreavviso(ctx, s);
    l.Imposta(QStringLiteral("Nota"), senzaACapo(l[QStringLiteral("Nota")]));
    s.Set(QStringLiteral("nota"), l[QStringLiteral("Nota")]);
    l.Imposta(QStringLiteral("ubicazione_nuova"), senzaACapo(l[QStringLiteral("ubicazione_nuova")]));
    s.Set(QStringLiteral("ubicazione_nuova"), l[QStringLiteral("ubicazione_nuova")]);
    const QString azienda = main_prg::Azienda.toUpper();
    if ((azienda == u"DORVASCO" || azienda == u"DORVASCO_TEST") && segn1 == u"AU") {
        const QString nota = Tr(l[QStringLiteral("Nota")]);
        const QString marca = QStringLiteral("[LETTURA AUTORIZZATA DA UTENTE]");
        s.Set(QStringLiteral("nota"),
              (nota.isEmpty() ? marca : marca + QLatin1Char(' ') + l[QStringLiteral("Nota")]).left(255));
        s.Set(QStringLiteral("segn1"), QString());
    }
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

} // namespace

void RegistraNORB2017(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_NORB2017"), norb2017);
}

} // namespace esportazione::regole
