// CUVELSTO2000_SOSTITUZIONI and CUVELSTO2000_SOST_2023: meter replacements in delimited records,
// the removed brand from the catalogue, the installed one from the terminal's answers.

#include "export/Smistamento.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

namespace esportazione::regole {

namespace {

// The description of the removed meter's brand; none when the catalogue has no such row.
std::optional<QString> marcaRimossa(ContestoRegola &ctx, const QString &condizione, const QVariant &valore)
{
    // The condition is joined to the statement as text, so callers pass a literal with exactly one
    // "?"; the value is bound to it, after the brand's id.
    MySql::Recordset rs =
        LeggiPerRecord(1, "select codice, descrizione from cataloghi where id=? and " + condizione,
                       {ctx.lettura.Intero(QStringLiteral("marca")), valore}, QStringLiteral("marca rimossa"));
    // Keeps a missing row apart from a row with a blank description: cuvelsto2023 treats the two
    // differently, cuvelsto does not.
    if (rs.Eof())
        return std::nullopt;
    return Tr(rs.Txt(QStringLiteral("descrizione")));
}

// The reading's answers of the named activities with a value, in the order of their names (of the
// reading's own work order: the one being exported).
MySql::Recordset risposte(ContestoRegola &ctx, const QStringList &nomi)
{
    MySql::Recordset rs;
    QVariantList valori{ctx.lettura.Intero(QStringLiteral("id")), ctx.lettura.Intero(QStringLiteral("Progressivo"))};
    QStringList segnaposto;
    // One "?" goes with each name, so the list and the values grow together: two names give "?,?"
    // and four values. At least one name is needed, as "in ()" is not valid SQL.
    for (const QString &n : nomi) {
        segnaposto << QStringLiteral("?");
        valori << n;
    }
    // Blank answers are left out by the statement, so callers need no test on act_value. A failed
    // query goes to ctx.arresta with the database's message, so that it is not taken for a reading
    // without answers.
    if (!MySql::Esegui(1, rs,
                       "select act_name, act_value, act_description from letture_attivita where id_lettura=? and "
                       "progressivo=? and act_name in (" +
                           segnaposto.join(QLatin1Char(',')) + ") and trim(act_value)<>'' order by act_name, id",
                       valori, QStringLiteral("attività sostituzione")))
        ctx.arresta(QStringLiteral("ERRORE IN SPEDIZIONE LETTURE"),
                    "Le attività della lettura non si possono leggere:\r\n" + MySql::UltimoErrore);
    return rs;
}

// Closing part of both rules. It must be called last, because it ends with Ricomponi, which here
// also drops the last separator. The planned date and time are those of the reading itself, and
// the user's progressive is characters 78 to 80 of extra.
void comuni(ContestoRegola &ctx, RecordDelimitato &s)
{
    const RecordLettura &l = ctx.lettura;
    const QString extra = l[QStringLiteral("extra")];
    s.Set(QStringLiteral("NEW_ProgressivoUtenza"), Car(extra, 78, 3));
    s.Set(QStringLiteral("NEW_DataPrevistaLavoro"), Tr(l[QStringLiteral("data_lettura")]));
    s.Set(QStringLiteral("NEW_OraPrevistaLavoro"), Tr(l[QStringLiteral("ora_lettura")]));
    s.Set(QStringLiteral("NEW_TipoLavoroEseguito"), QStringLiteral("SC"));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo);
}

// The outer trim removes the joining space when the description or the note is empty: no
// description and " ok " give "ok".
QString notaCuvelsto(const RecordLettura &l)
{
    return Tr(Fuzioni::GetDescrizioneSegnalazione(l[QStringLiteral("segn1")]) + QLatin1Char(' ') +
              Tr(l[QStringLiteral("nota")]));
}

// Here the removed brand must belong to ente_id 1, and a brand not found gives an empty field.
void cuvelsto(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("nota"), notaCuvelsto(l));
    s.Set(QStringLiteral("NEW_Stacco"), Tr(Car(l[QStringLiteral("extra")], 142, 8)));
    s.Set(QStringLiteral("NEW_MarcaContatoreRimosso"),
          marcaRimossa(ctx, QStringLiteral("ente_id=?"), 1).value_or(QString()));
    // Stays empty unless the reading is marked "E" and has a brand answer, and is written in
    // either case. Of several answers the one with the lowest id is used, since only the first row
    // is read.
    QString installata;
    if (l[QStringLiteral("Lettura_Eseguita")] == u"E") {
        MySql::Recordset rs = risposte(ctx, {QStringLiteral("marca")});
        if (!rs.Eof())
            installata = Riempi(MySql::TrascodificaCatalogo(
                                    QStringLiteral("marca"), rs.Txt(QStringLiteral("act_value")), QStringLiteral("<"),
                                    int(l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("CODICE")),
                                "SS", 3);
    }
    s.Set(QStringLiteral("NEW_MarcaContatoreInstallato"), installata);
    comuni(ctx, s);
}

// Differs from cuvelsto in three ways: the removed brand is looked up by nome_campo, the answers
// are read whatever Lettura_Eseguita holds, and their act_description is written instead of a
// transcoded act_value.
void cuvelsto2023(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("nota"), notaCuvelsto(l));
    const QString stacco = Tr(Car(l[QStringLiteral("extra")], 142, 8));
    // Passing through a number drops leading zeros: "00000123" becomes "123". A text that is not
    // an integer is only reported, and the field is not set.
    if (Fuzioni::IsIntero(stacco))
        s.Set(QStringLiteral("NEW_Stacco"), QString::number(stacco.toLongLong()));
    else
        ValoreNonUsabile(ctx, QStringLiteral("NEW_Stacco"), stacco);
    // Three cases: no catalogue row empties the field, a row with a blank description leaves it
    // untouched, and a description is written.
    const std::optional<QString> rimossa = marcaRimossa(ctx, QStringLiteral("nome_campo=?"), QStringLiteral("marca"));
    if (!rimossa)
        s.Set(QStringLiteral("NEW_MarcaContatoreRimosso"), QString());
    else if (!rimossa->isEmpty())
        s.Set(QStringLiteral("NEW_MarcaContatoreRimosso"), *rimossa);
    // Rows come by name and then by id, so with repeated answers the last Set for a name carries
    // the one with the highest id. A name without answers sets nothing.
    for (MySql::Recordset rs = risposte(ctx, {QStringLiteral("matricola_radio"), QStringLiteral("marca")}); !rs.Eof();
         rs.MoveNext())
        s.Set(rs.Txt(QStringLiteral("act_name")) == u"marca" ? QStringLiteral("NEW_MarcaContatoreInstallato")
                                                             : QStringLiteral("NEW_matricola_radio"),
              rs.Txt(QStringLiteral("act_description")));
    comuni(ctx, s);
}

} // namespace

// The two keys differ only in their ending, and each must stay paired with its own function: the
// rules read the removed brand and the answers differently.
void RegistraCUVELSTO2000(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_CUVELSTO2000_SOSTITUZIONI"), cuvelsto);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_CUVELSTO2000_SOST_2023"), cuvelsto2023);
}

} // namespace esportazione::regole
