// JYZ_GAS_2022 (delimited), HULM (fixed width by field), ALTRI_COMUNI (fixed width by column) and
// FRASPEL (delimited, no separator after the last field).

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>

namespace esportazione::regole {

namespace {

void jyzGas2022(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    s.Set(QStringLiteral("pdr"), Riempi(l[QStringLiteral("pdr")], "N", 14));
    // SI needs a reading and a truly empty segn1. The test is isEmpty, so even a code of 0 leaves
    // the field empty.
    s.Set(QStringLiteral("NEW_esito_tentativo_positivo"),
          l[QStringLiteral("segn1")].isEmpty() && !l[QStringLiteral("lettura")].isEmpty() ? QStringLiteral("SI")
                                                                                          : QString());
    // Cleared in every case, so a failed attempt shows only as the absence of SI in the positive
    // field.
    s.Set(QStringLiteral("NEW_esito_tentativo_negativo"), QString());
    s.Ricomponi();
}

// The client's place of that id; none without a row.
std::optional<std::pair<QString, QString>> locazioneCliente(ContestoRegola &ctx, qint64 id)
{
    // The query is bound to the client as well as to the id, so a place of another client counts
    // as not found.
    MySql::Recordset rs =
        LeggiPerRecord(1, QStringLiteral("select codice, descrizione from locazioni where id=? and ente_id=?"),
                       {id, ctx.appalto.ente_id}, QStringLiteral("locazione HULM"));
    if (rs.Eof())
        return std::nullopt;
    return std::pair{rs.Txt(QStringLiteral("codice")), rs.Txt(QStringLiteral("descrizione"))};
}

// Fills the record in place through r, so the early return at the end loses nothing already
// written. The place found for the note is used again for NEW_posizione.
void hulm(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordFisso r(ctx.record, ctx.tracciato);
    // Each part ends with a comma and the last comma is cut when the note is written: a note and a
    // new position give "[NOTA LETTURISTA: cane],[UBICAZIONE NUOVA: cortile]". With no part at all
    // NEW_nota is not touched, which also keeps chopped away from an empty string.
    QString sintesi;
    if (!Vuoto(l[QStringLiteral("Nota")]))
        sintesi += "[NOTA LETTURISTA: " + Tr(l[QStringLiteral("Nota")]) + "],";
    if (!Vuoto(l[QStringLiteral("ubicazione_nuova")]))
        sintesi += "[UBICAZIONE NUOVA: " + Tr(l[QStringLiteral("ubicazione_nuova")]) + "],";
    const qint64 nuova = l.Intero(QStringLiteral("locazione_nuova"));
    // An id of 0 means no new place and spares the query. An id without a row ends the same way,
    // with no value.
    const auto luogo = nuova != 0 ? locazioneCliente(ctx, nuova) : std::nullopt;
    if (luogo)
        sintesi += "[LOCAZIONE NUOVA:" + luogo->first + "=" + luogo->second + "],";
    if (!sintesi.isEmpty())
        r.Inserisci(QStringLiteral("NEW_nota"), sintesi.chopped(1));
    const QString segn1 = Tr(l[QStringLiteral("segn1")]);
    // A 0 counts as no code. A code without a row for this client leaves the reason field as it
    // was.
    if (!segn1.isEmpty() && segn1 != u"0") {
        const MySql::Recordset rs =
            LeggiPerRecord(0, QStringLiteral("select descrizione from segnalazioni where codice=? and ente_id=?"),
                           {segn1, ctx.appalto.ente_id}, QStringLiteral("segnalazione HULM"));
        if (!rs.Eof())
            r.Inserisci(QStringLiteral("NEW_lettura_nuova_motivo"), rs.Txt(QStringLiteral("descrizione")));
    }
    // The time loses its colons so that date and time run together: pdr 123 on 5 March 2022 at
    // 09:41:00 gives 123_20220305094100.
    const QString base = l[QStringLiteral("pdr")] + QLatin1Char('_') +
                         FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd")) +
                         QString(l[QStringLiteral("ora_lettura")]).remove(QLatin1Char(':'));
    QString foto = base;
    if (l.Intero(QStringLiteral("flag_foto_1")) != 0)
        foto = base + "_1.jpg";
    // Photos 2 and 3 are appended with a leading comma, so flags 1 and 3 give
    // base_1.jpg,base_3.jpg. Any value other than 0 counts as a photo.
    for (int i = 2; i <= 3; ++i)
        if (l.Intero(QStringLiteral("flag_foto_") + QString::number(i)) != 0)
            foto += "," + base + "_" + QString::number(i) + ".jpg";
    r.Inserisci(QStringLiteral("NEW_nome_foto"), foto);
    r.Inserisci(QStringLiteral("latitudine"), ConPunto(l[QStringLiteral("latitudine")]));
    r.Inserisci(QStringLiteral("longitudine"), ConPunto(l[QStringLiteral("longitudine")]));
    const QString acc = l[QStringLiteral("acc_nuova")];
    // The new value decides when there is one, and ACC is looked at only when it is empty. A gives
    // E; everything else, including both columns empty, gives I.
    const QString lettera =
        acc == u"A" || (acc.isEmpty() && l[QStringLiteral("ACC")] == u"A") ? QStringLiteral("E") : QStringLiteral("I");
    r.Inserisci(QStringLiteral("NEW_posizione"), lettera);
    // Overwrites the letter just written with the letter and the place, as in "E,[Cortile]". It
    // needs both a place that was found and a reading.
    if (luogo && !Vuoto(l[QStringLiteral("lettura")]))
        r.Inserisci(QStringLiteral("NEW_posizione"), lettera + ",[" + luogo->second + "]");
    // Without a new value NEW_accessibile keeps its content; otherwise A becomes S and other codes
    // pass unchanged.
    if (Vuoto(acc))
        return;
    r.Inserisci(QStringLiteral("NEW_accessibile"), acc == u"A" ? QStringLiteral("S") : acc);
}

void altriComuni(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    // The record is rebuilt below from slices by position. QString returns shorter slices without
    // complaint when the text ends early, so a short record would come out with its columns
    // shifted; it is reported and left unchanged instead.
    if (ctx.record.size() < 514) {
        const QString testo = "Errore nelle operazioni finali per ente ALTRI_COMUNI [ record di " +
                              QString::number(ctx.record.size()) +
                              " caratteri, ne servono 514 ] lettura id=" + l[QStringLiteral("id")];
        main_prg::ScriviLog("### " + testo);
        ctx.avvisa(testo);
        return;
    }
    QString nota = Tr(l[QStringLiteral("Nota")]);
    // The standard text stands in only when there is neither a note nor a reading, and only for
    // the listed codes. The reader's own note has precedence.
    if (nota.isEmpty() && Vuoto(l[QStringLiteral("lettura")]))
        nota = InElenco(QStringLiteral("|14|12|06|GG|16|BB|30|11|HH|"), l[QStringLiteral("segn1")])
                   ? QStringLiteral("Rilevamento impossibile")
                   : QString();
    // A reading without its date or time ships the moment of the export, as the client expects one.
    const QDateTime adesso = QDateTime::currentDateTime();
    QString data = FormatoData(l[QStringLiteral("data_lettura")], QStringLiteral("yyyyMMdd"));
    QString ora = FormatoOra(l[QStringLiteral("ora_lettura")], QStringLiteral("HHmmss"));
    // Logged before the replacement, while it can still be seen which value was absent.
    if (data.isEmpty() || ora.isEmpty())
        main_prg::ScriviLog("ALTRI_COMUNI: data o ora della lettura id=" + l[QStringLiteral("id")] +
                            " sostituite da quelle della spedizione");
    // Date and time are replaced separately, so a reading with a date but no time keeps its date.
    // Both come from the one instant in adesso, so they cannot fall on two sides of midnight.
    if (data.isEmpty())
        data = adesso.toString(QStringLiteral("yyyyMMdd"));
    if (ora.isEmpty() || Vuoto(l[QStringLiteral("ora_lettura")]))
        ora = adesso.toString(QStringLiteral("HHmmss"));
    QString &s = ctx.record;
    // The slices keep every column in place: 275 + 8 + 2 reaches 285, the 10 kept reach 295, date
    // and time 309, the 5 kept 314 and the note 514, where the old tail resumes.
    s = s.left(275) + Riempi(l[QStringLiteral("lettura")], "N", 8) + "00" + s.mid(285, 10) +
        Riempi(data + ora, "SD", 14) + s.mid(309, 5) + Riempi(nota, "SD", 200) + s.mid(514);
}

void fraspel(ContestoRegola &ctx)
{
    const RecordLettura &l = ctx.lettura;
    RecordDelimitato s(ctx.record, ctx.appalto.appalto_separatore_out, ctx.tracciato);
    // Cut to hours and minutes before the colon goes: 09:41:00 gives 0941.
    s.Set(QStringLiteral("ora_lettura"), l[QStringLiteral("ora_lettura")].left(5).remove(QLatin1Char(':')));
    // A class of 0 means none was recorded, so the field is emptied.
    if (l.Intero(QStringLiteral("classe_nuova")) == 0)
        s.Set(QStringLiteral("classe_nuova"), QString());
    // Without a new serial the current one is repeated in the field.
    if (Vuoto(l[QStringLiteral("matricola_nuova")]))
        s.Set(QStringLiteral("matricola_nuova"), l[QStringLiteral("matricola")]);
    const QString segn1 = l[QStringLiteral("segn1")];
    if (segn1 == u"3G" || segn1 == u"3F")
        s.Set(QStringLiteral("NEW_letto_da_cartolina"), QStringLiteral("X"));
    // Two conditions guard the notice fields: a mode above 0 and a moment that MomentoPreavviso
    // can supply. If either fails, both fields keep their content.
    if (Valore(l[QStringLiteral("modalita_preavviso")]) > 0)
        if (const std::optional<QString> momento = MomentoPreavviso(ctx, true)) {
            // The slices rely on the form "2022-03-05 09:41", which gives 20220305 here and 0941
            // for the time.
            s.Set(QStringLiteral("NEW_data_esecuzione_preavviso"), momento->left(10).remove(QLatin1Char('-')));
            s.Set(QStringLiteral("NEW_ora_preavviso"), momento->mid(11, 5).remove(QLatin1Char(':')));
        }
    s.Set(QStringLiteral("NEW_diluition"), l[QStringLiteral("numero_satelliti")]);
    s.Set(QStringLiteral("NEW_quota"), ConVirgola(l[QStringLiteral("altitudine")]));
    s.Ricomponi(RecordDelimitato::Chiusura::TogliUltimo); // the separator between the fields only
}

} // namespace

void RegistraPosizione_e_Tentativi(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_JYZ_GAS_2022"), jyzGas2022);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_HULM"), hulm);
    // This key has no underscore, unlike the ALTRI_COMUNI written in the messages of altriComuni.
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_ALTRICOMUNI"), altriComuni);
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_FRASPEL"), fraspel);
}

} // namespace esportazione::regole
