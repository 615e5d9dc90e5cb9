// What both mapping writers of client PRUV share: the tail of the L record, the P line, writing
// the L record once per reading, and the statements they run.

#include "export/census/Censimento_Pruv.h"

#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace esportazione::pruv {

Coda CodaVuota(const QString &targhetta)
{
    // The tail is 3 + 8 + 1 = 12 characters, the same split as in CodaPresa, so either can replace
    // the end of the L record without changing its length.
    return {QString(3, QLatin1Char(' ')), QString(7, QLatin1Char(' ')) + QLatin1Char('0'), targhetta};
}

Coda CodaPresa(const QString &presa, const QString &targhetta)
{
    return {QStringLiteral("PRE"), Campo(presa, "SS", 8), targhetta};
}

QString RigaP(const DatiRigaP &d)
{
    auto sd = [](const QString &v, int n) { return Campo(v, "SD", n); };
    // The widths add up to LunghezzaP: 1 + 11 + 3 + 8 + 4 + 150 + 1 + 3 + 10 + 8 + 8 + 1 = 208.
    // Changing one means changing the constant too, or ScriviP drops the line.
    return QLatin1Char('P') + sd(d.stacco, 11) + QStringLiteral("PRE") + Campo(d.presa, "SS", 8) + sd(d.locazione, 4) +
           sd(d.ubicazione, 150) + sd(d.acc, 1) + sd(d.marca, 3) + sd(d.matricola, 10) + sd(d.data, 8) +
           sd(d.lettura, 8) + (d.targhettaMancante ? QLatin1Char('S') : QLatin1Char(' '));
}

QString DataSenzaBarre(const QString &data)
{
    const QDate d = Fuzioni::ValoreData(data);
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

void ScrittoreMappature::ScriviL(const Coda &coda)
{
    // The mapping writers call this for every row they read, so the first row's tail is the one
    // that goes out and later ones are ignored.
    if (scrittoL_)
        return;
    if (recordL_.size() == LunghezzaL) {
        recordL_ = recordL_.left(LunghezzaL - 12) + coda.Testo();
        if (recordL_.size() == LunghezzaL)
            Scrivi(recordL_);
        scrittoL_ = true;
        return;
    }
    // The reading would be missing from the file: the file must not go out unseen.
    if (!segnalato_) {
        // After a wrong length scrittoL_ stays false and the next row tries again; this flag keeps
        // the warning to one per reading.
        segnalato_ = true;
        const QString testo = "Il record L della lettura con sequenza " + ctx_.lettura[QStringLiteral("sequenza")] +
                              " è lungo " + QString::number(recordL_.size()) + " caratteri invece di " +
                              QString::number(LunghezzaL) + " e non è stato scritto";
        main_prg::ScriviLog("### " + testo);
        ctx_.avvisa(testo, true);
    }
}

void ScrittoreMappature::ScriviP(const QString &rigaP)
{
    // Callers pass an empty string for rows that need no P line, and it is dropped here without
    // notice.
    if (!Fuzioni::Trim(rigaP).isEmpty() && rigaP.size() == LunghezzaP)
        Scrivi(rigaP);
}

void ScrittoreMappature::Scrivi(const QString &riga)
{
    ctx_.scriviRiga(Fuzioni::ValoreInRiga(riga));
}

QString StaccoCliente(const RecordLettura &l)
{
    // mid() counts from 0, so this takes characters 18-28 of the client's record, the same ones
    // the terminal writer's SQL reads with substr(extra, 18, 11).
    return Fuzioni::Trim(l[QStringLiteral("extra")].mid(17, 11));
}

QString PresaCliente(const RecordLettura &l)
{
    // Characters 469-476 counted from 1.
    return Fuzioni::Trim(l[QStringLiteral("extra")].mid(468, 8));
}

namespace {

[[noreturn]] void fermaMappature()
{
    throw ArrestoEsportazione(QStringLiteral("SPEDIZIONE LETTURE"),
                              "Errore imprevisto durante la spedizione delle letture alla fase 411 [ " +
                                  MySql::UltimoErrore + " ]");
}

} // namespace

MySql::Recordset Righe(const QString &sql, const QVariantList &valori)
{
    MySql::Recordset rs;
    // Finding no rows is not a failure: the caller gets an empty set and tests Eof() itself.
    if (!MySql::Esegui(1, rs, sql, valori, QStringLiteral("Mappature PRUV")))
        fermaMappature();
    return rs;
}

void Istruzione(const QString &sql, const QVariantList &valori)
{
    if (!MySql::Esegui(1, sql, valori, QStringLiteral("Mappature PRUV")))
        fermaMappature();
}

void AvvisoMappatureIncomplete(ContestoRegola &ctx, const QString &testo)
{
    main_prg::ScriviLog("### " + testo);
    main_prg::MostraMessaggio(QStringLiteral("!"), QStringLiteral("Zux 4"), testo);
    // The run goes on after the message; only the automatic sending of the file is held back.
    ctx.nonInviare = true;
}

} // namespace esportazione::pruv
