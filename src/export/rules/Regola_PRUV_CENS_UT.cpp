// PRUV_CENS_UT: the census of users. The answers taken at the supply point fill the record's
// fields with their totals, the user's signature is fetched from the web back end and a
// self-certification sheet is printed for every reading with a value.

#include "export/Smistamento.h"
#include "export/census/Censimento_Utenti.h"
#include "export/rules/Regole_Clienti.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace esportazione::regole {

namespace {

using censimento::RisposteCensimento;
using censimento::Somma;

// The answers of the reading into the record and the sheet's data; false when it has none.
bool leggiRisposte(ContestoRegola &ctx, RecordDelimitato &s, RisposteCensimento &r)
{
    MySql::Recordset rs =
        LeggiPerRecord(1, QStringLiteral("select * from letture_attivita where id_lettura = ?"),
                       {ctx.lettura.Intero(QStringLiteral("id"))}, QStringLiteral("censimento utenti PRUV"));
    if (rs.Eof())
        return false;
    QHash<QString, const censimento::Domanda *> domande;
    for (const censimento::Domanda &d : censimento::Domande())
        domande.insert(QLatin1String(d.nome), &d);
    double residenti = 0, nonDomestiche = 0, unita = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.Txt(QStringLiteral("act_name"));
        const censimento::Domanda *d = domande.value(nome);
        if (!d)
            continue;
        if (nome == u"flag_societa") {
            if (rs.Txt(QStringLiteral("act_description")).toUpper() == u"SOCIETA")
                r.flag_societa = true;
            continue;
        }
        if (!d->conteggio) {
            const QString testo = rs.Txt(QStringLiteral("act_description"));
            r.testi.insert(nome, testo);
            if (d->campo)
                s.Set(QLatin1String(d->campo), testo);
            continue;
        }
        const double numero = Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(rs.Field(QStringLiteral("act_description"))));
        const qint32 conteggio = censimento::Arrotonda(numero);
        r.conteggi.insert(nome, conteggio);
        s.Set(QLatin1String(d->campo), QString::number(conteggio));
        if (d->somma == Somma::Residenti)
            residenti = censimento::Arrotonda(residenti + numero);
        else if (d->somma == Somma::NonDomestiche)
            nonDomestiche = censimento::Arrotonda(nonDomestiche + numero);
        unita = censimento::Arrotonda(unita + numero);
    }
    r.totale_residenti = qint32(residenti);
    r.totale_non_domestiche = qint32(nonDomestiche);
    r.totale_unita = qint32(unita);
    s.Set(QStringLiteral("NEW_totale_unita_residenti"), QString::number(r.totale_residenti));
    // The record carries the total of all units; the sheet shows both sums.
    s.Set(QStringLiteral("NEW_Totale_unita_non_domestiche"), QString::number(r.totale_unita));
    s.Set(QStringLiteral("NEW_data"), ctx.lettura[QStringLiteral("data_lettura")]);
    return true;
}

void avvisa(ContestoRegola &ctx, const QString &testo)
{
    main_prg::ScriviLog("### " + testo);
    ctx.avvisa(testo);
}

// The self-certification sheet in the shipment's sheet folder; a sheet that cannot be made is
// named in the run's summary and the record still ships.
void stampaScheda(ContestoRegola &ctx, schede::Foglio &f, const RisposteCensimento &r)
{
    const censimento::Servizi &s = censimento::ServiziScheda;
    try {
        censimento::ComponiScheda(f.doc, r, ctx.lettura, f.FileFoto(QStringLiteral("F")));
        f.Concludi(censimento::NomeScheda(ctx.lettura), s.pdf);
    } catch (const schede::SchedaFallita &e) {
        avvisa(ctx, "Scheda di autocertificazione della lettura id=" + ctx.lettura[QStringLiteral("id")] +
                        " non prodotta [ " + e.testo + " ]");
    }
    // The folder's downloaded images go once a signed sheet has used its signature.
    if (r.firma)
        f.CancellaImmagini();
}

void pruvCensimentoUtenti(ContestoRegola &ctx)
{
    const censimento::Servizi &servizi = censimento::ServiziScheda;
    schede::Foglio f(ctx.lettura, ctx.numeroInvio, servizi.rete);
    bool cartella = true;
    try {
        f.PreparaCartella();
    } catch (const schede::SchedaFallita &e) {
        cartella = false;
        avvisa(ctx, "Censimento utenti della lettura id=" + ctx.lettura[QStringLiteral("id")] + ": " + e.testo);
    }
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    RisposteCensimento r;
    if (leggiRisposte(ctx, s, r)) {
        if (cartella && servizi.rete.get) {
            try {
                r.firma = f.FotoRest(QStringLiteral("F"));
            } catch (const schede::SchedaFallita &e) {
                avvisa(ctx, "Firma della lettura id=" + ctx.lettura[QStringLiteral("id")] + " non salvata [ " +
                                e.testo + " ]");
            }
        }
        s.Set(QStringLiteral("NEW_firma"), r.firma ? QStringLiteral("Sì") : QStringLiteral("No"));
    }
    if (cartella && !Fuzioni::Trim(ctx.lettura[QStringLiteral("lettura")]).isEmpty())
        stampaScheda(ctx, f, r);
    for (const QString &a : f.Avvisi())
        avvisa(ctx, a);
    for (QString &c : s.Campi())
        c = Fuzioni::Trim(c);
    s.Ricomponi(RecordDelimitato::Chiusura::OgniCampo);
}

} // namespace

void RegistraPRUV_CENS_UT(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_PRUV_CENSIMENTO_UTENTI"), pruvCensimentoUtenti);
}

} // namespace esportazione::regole
